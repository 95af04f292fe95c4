/*
 * Compares a student's entries with the computed solution and words the outcome. Check copies the
 * document and passes the copy to Mark, which solves it and builds the CAnswerCheck; the text
 * functions then turn that result into lines and hints. They keep no state and take the force unit
 * from the caller, so it must match the units of the values.
 */
#include "document/AnswerSession.h"

#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "platform/Archive.h"

#include <QLocale>
#include <cmath>

namespace {

// A truss without joints counts as unsolved, whatever the validity flag says.
bool Solved(CKestranaDoc& doc) {
    doc.SolveTruss();
    return !doc.Model().Joints().empty() && doc.IsSolutionValid();
}

} // namespace

std::optional<CAnswerCheck> CAnswerSession::Mark(CKestranaDoc& doc, const CAnswerSheet& sheet) {
    if (!Solved(doc))
        return std::nullopt;
    return CAnswerCheck(doc.Model().Joints(), doc.Model().Members(), doc.Model().Reactions(),
                        doc.Model().Settings().nUnitSystem, sheet);
}

// The copy goes through the document's own Serialize, so it holds what a saved file would. It
// shares the original's UI, and the entries to mark come from the original's sheet. When solving
// fails, neither the sheet nor the modified flag is touched.
std::optional<CAnswerCheck> CAnswerSession::Check(CKestranaDoc& doc, const QDateTime& when) {
    CArchive stored = CArchive::ForStoring();
    doc.Serialize(stored);
    CKestranaDoc copy(doc.UI());
    CArchive loading = CArchive::ForLoading(stored.Buffer());
    copy.Serialize(loading);
    std::optional<CAnswerCheck> check = Mark(copy, doc.Model().Answers());
    if (check) {
        doc.Model().Answers().RecordCheck(check->Marks(), when);
        doc.SetModifiedFlag();
    }
    return check;
}

// Unchecked, and any value without a case, ends at the last line.
QString CAnswerSession::MarkWord(EAnswerMark mark) {
    switch (mark) {
    case EAnswerMark::Correct:
        return CoreMessage(ECoreMessage::MarkCorrect);
    case EAnswerMark::Close:
        return CoreMessage(ECoreMessage::MarkClose);
    case EAnswerMark::WrongSense:
        return CoreMessage(ECoreMessage::MarkWrongSense);
    case EAnswerMark::WrongUnits:
        return CoreMessage(ECoreMessage::MarkWrongUnits);
    case EAnswerMark::Wrong:
        return CoreMessage(ECoreMessage::MarkWrong);
    case EAnswerMark::Unchecked:
        break;
    }
    return CoreMessage(ECoreMessage::MarkUnchecked);
}

QString CAnswerSession::ForceText(double value, const QString& forceUnit) {
    const double magnitude = std::abs(value);
    // Counts the digits before the decimal point, at least 3, because 'g' would otherwise switch
    // to an exponent: 12345.6 gets 5 digits and reads "12346", not "1.23e+04". Magnitudes below 1
    // skip the logarithm, which has no finite value at 0.
    const int digits =
        magnitude >= 1.0 ? std::max(3, static_cast<int>(std::floor(std::log10(magnitude))) + 1) : 3;
    return QLocale::c().toString(value, 'g', digits) + QLatin1Char(' ') + forceUnit;
}

QStringList CAnswerSession::ImbalanceLines(const JointImbalance& off, const QString& forceUnit,
                                           bool nameJoint) {
    QStringList lines;
    auto line = [&](const char* component, double sum) {
        const QString by = ForceText(std::abs(sum), forceUnit);
        // Both arguments go in with one call to arg, so a "%1" inside a joint name is not taken
        // for a placeholder.
        return nameJoint ? CoreMessage(ECoreMessage::JointOffBy).arg(QLatin1String(component), off.joint, by)
                         : CoreMessage(ECoreMessage::ComponentOffBy).arg(QLatin1String(component), by);
    };
    if (off.bOffX)
        lines << line("Fx", off.dSumX);
    if (off.bOffY)
        lines << line("Fy", off.dSumY);
    return lines;
}

QStringList CAnswerSession::ImbalanceLines(const CAnswerCheck& check, const QString& forceUnit) {
    QStringList lines;
    for (const JointImbalance& off : check.Imbalances())
        lines << ImbalanceLines(off, forceUnit);
    return lines;
}

QString CAnswerSession::HintText(const CAnswerCheck& check, int level, const AnswerRules& rules,
                                 const QString& forceUnit) {
    const std::optional<CAnswerCheck::Hint>& hint = check.GetHint();
    if (!hint)
        return CoreMessage(ECoreMessage::HintNone);
    // Levels below 1 count as 1, and those above 2 ask for the value. The rules can withhold only
    // the value.
    if (level <= 1)
        return CoreMessage(ECoreMessage::HintJoint).arg(hint->joint);
    if (level == 2) {
        const QString what =
            CoreMessage(hint->bReaction ? ECoreMessage::HintReaction : ECoreMessage::HintMember)
                .arg(hint->item);
        return CoreMessage(ECoreMessage::HintItem).arg(what, hint->joint);
    }
    if (!rules.bValueHints)
        return CoreMessage(ECoreMessage::HintValueOff);
    // A reaction keeps its sign. A member's sign becomes the wording instead: -12.5 reads as 12.5
    // in compression, and 0 counts as tension.
    if (hint->bReaction)
        return CoreMessage(ECoreMessage::HintReactionValue)
            .arg(hint->item, ForceText(hint->dValue, forceUnit));
    const ECoreMessage sense =
        hint->dValue < 0.0 ? ECoreMessage::HintMemberCompression : ECoreMessage::HintMemberTension;
    return CoreMessage(sense).arg(hint->item, ForceText(std::abs(hint->dValue), forceUnit));
}
