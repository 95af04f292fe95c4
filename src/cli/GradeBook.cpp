/*
 * Marks student files against a key document and writes the results as CSV or JSON. Grade turns
 * one path into one Row by opening the file, comparing its truss with the key's and marking its
 * answers, and returns early with the error text at the first stage that fails. The row's flags
 * record how far it came: Csv uses them to leave figures blank, while Json writes the figures as
 * they are beside the flags.
 */
#include "cli/GradeBook.h"

#include "analysis/ProblemMatch.h"
#include "cli/CliInteraction.h"
#include "cli/JsonWriter.h"
#include "document/AnswerSession.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "reports/CsvTables.h"

#include <QFileInfo>

namespace {

// Same order as kCountNames and Row::counts: index 2 is WrongSense here and "wrong sense" there.
// Change them together.
constexpr EAnswerMark kCounted[5] = {EAnswerMark::Correct, EAnswerMark::Close, EAnswerMark::WrongSense,
                                     EAnswerMark::WrongUnits, EAnswerMark::Wrong};
const char* const kCountNames[5] = {"correct", "close", "wrong sense", "wrong units", "wrong"};

CProblemMatch::Truss TrussOf(const CKestranaDoc& doc) {
    return {doc.Model().Joints(), doc.Model().Members(), doc.Model().Settings().nUnitSystem};
}

QString ChangeText(const CProblemMatch::Change& change) {
    // The change kind is used as the index, so the texts must stay in the order of that enum.
    static const ECoreMessage kTexts[] = {
        ECoreMessage::ProblemJointCount,    ECoreMessage::ProblemJointMissing,
        ECoreMessage::ProblemJointMoved,    ECoreMessage::ProblemMemberCount,
        ECoreMessage::ProblemMemberMissing, ECoreMessage::ProblemSupportChanged,
        ECoreMessage::ProblemLoadChanged};
    QString text = CoreMessage(kTexts[static_cast<int>(change.kind)]);
    return change.name.isEmpty() ? text : text.arg(change.name);
}

} // namespace

CGradeBook::CGradeBook(CKestranaDoc& key) : m_key(key) {}

CGradeBook::Row CGradeBook::Grade(const QString& path) const {
    Row row;
    row.file = QFileInfo(path).fileName();
    // Declared before the document that is built on it, so that it is destroyed after the
    // document.
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    const CFileResult opened = doc.OnOpenDocument(path);
    if (!opened.ok) {
        row.error = opened.message;
        return row;
    }
    row.bOpened = true;
    // A message that comes with a successful open stays in the row unless a later stage replaces
    // it.
    row.error = opened.message;
    row.id = doc.Model().StudentInfo().GetIdString();
    row.name = doc.Model().StudentInfo().GetName();
    const CAnswerSheet& stored = doc.Model().Answers();
    row.entries = static_cast<int>(stored.Entries().size());
    row.attempts = static_cast<int>(stored.Checks().size());
    // Comes before marking, since answers to another truss cannot be held against the key's
    // problem. Such a row keeps its entries and attempts, with the counts left at zero.
    if (const auto change = CProblemMatch::Compare(TrussOf(m_key), TrussOf(doc))) {
        row.bProblemChanged = true;
        row.error = CoreMessage(ECoreMessage::ProblemChanged).arg(row.file, ChangeText(*change));
        return row;
    }
    // The key's rules mark every submission alike, whatever a student's file says.
    CAnswerSheet sheet = stored;
    sheet.SetRules(m_key.Model().Answers().Rules());
    const std::optional<CAnswerCheck> check = CAnswerSession::Mark(doc, sheet);
    if (!check) {
        row.error = CoreMessage(ECoreMessage::ProblemUnsolvable).arg(row.file);
        return row;
    }
    row.bGraded = true;
    // A mark that is not in kCounted adds to no column, so the counts can sum to less than the
    // number of marks.
    for (const EAnswerMark mark : check->Marks()) {
        for (int i = 0; i < 5; ++i)
            row.counts[i] += mark == kCounted[i] ? 1 : 0;
    }
    return row;
}

QString CGradeBook::Csv(const std::vector<Row>& rows) {
    QStringList header{"id", "name", "file", "entries"};
    for (const char* name : kCountNames)
        header << name;
    header << "attempts"
           << "problem changed"
           << "error";
    QString out = CCsvTables::Row(header);
    for (const Row& r : rows) {
        QStringList fields{CCsvTables::Text(r.id), CCsvTables::Text(r.name), CCsvTables::Text(r.file)};
        // A blank is a figure that was not reached, a zero is a real count: a file that did not
        // open has blanks throughout, one with a changed problem shows entries and attempts but
        // blank counts.
        const bool read = r.bOpened;
        fields << (read ? QString::number(r.entries) : QString());
        for (const int count : r.counts)
            fields << (r.bGraded ? QString::number(count) : QString());
        fields << (read ? QString::number(r.attempts) : QString());
        fields << (read ? (r.bProblemChanged ? "yes" : "no") : QString()) << CCsvTables::Text(r.error);
        out += CCsvTables::Row(fields);
    }
    return out;
}

// No blanks here: an ungraded file has counts of 0, so a reader must look at "graded" before using
// them.
void CGradeBook::Json(CJsonWriter& json, const std::vector<Row>& rows) {
    json.BeginArray();
    for (const Row& r : rows) {
        json.BeginObject();
        json.Key("id");
        json.Value(r.id);
        json.Key("name");
        json.Value(r.name);
        json.Key("file");
        json.Value(r.file);
        json.Key("graded");
        json.Value(r.bGraded);
        json.Key("problem_changed");
        json.Value(r.bProblemChanged);
        json.Key("entries");
        json.Value(r.entries);
        for (int i = 0; i < 5; ++i) {
            // The CSV heading serves as the key once its spaces are replaced: "wrong sense"
            // becomes wrong_sense.
            json.Key(QByteArray(kCountNames[i]).replace(' ', '_').toStdString());
            json.Value(r.counts[i]);
        }
        json.Key("attempts");
        json.Value(r.attempts);
        json.Key("error");
        json.Value(r.error);
        json.EndObject();
    }
    json.EndArray();
}
