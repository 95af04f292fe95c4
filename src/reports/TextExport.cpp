/*
 * Builds a plain-text report of the truss and writes it to disk. Text() has three writers append
 * to one string in turn, the header, the members and the reactions, and then turns their bare "\n"
 * into CRLF in a single pass. WriteTo() converts that text to code page 1252 and hands it to a
 * CSafeFileWriter. Forces and reactions go through Result(), so they read "Unknown" while the
 * document's results are not valid; lengths are printed in either case.
 */
#include "reports/TextExport.h"

#include "document/KestranaDoc.h"
#include "model/Member.h"
#include "model/NameOrder.h"
#include "model/Reaction.h"
#include "platform/Archive.h"
#include "platform/FixedText.h"
#include "platform/SafeFileWriter.h"

#include <QLocale>

namespace {
const QString kCreditLine = QStringLiteral("Written by Kestrana, the truss solver for statics courses");
} // namespace

void CTextExport::WriteSolutionHeader(QString& out) const {
    // A fixed English locale keeps the names of day and month in English whatever the system's
    // language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime& time = m_doc.GetSolutionTime();
    out += QStringLiteral("Solution Time:  (%1)  %2\n")
               .arg(english.toString(time, QStringLiteral("HH:mm:ss")),
                    english.toString(time, QStringLiteral("dddd, MMMM dd, yyyy")));
    out += QStringLiteral("\t\t") + m_doc.GetVersion() + QStringLiteral("\n") + kCreditLine +
           QStringLiteral("\n");
    if (const QString why = m_doc.UnknownResultsReason(); !why.isEmpty())
        out += QStringLiteral("\n") + why + QStringLiteral("\n");
}

QString CTextExport::Result(double value, int decimals) const {
    return m_doc.AreResultsValid() ? FixedText(value, decimals) : QStringLiteral("Unknown");
}

void CTextExport::WriteMemberData(QString& out) const {
    // Borrowed pointers are sorted here, so the model keeps its own member order.
    std::vector<const CMember*> members;
    members.reserve(m_doc.Model().Members().size());
    for (const auto& m : m_doc.Model().Members())
        members.push_back(m.get());
    StableSortByName(members);
    out += QStringLiteral("\n=============TRUSS MEMBER DATA==============\n\n\n\n");
    const QString force = m_doc.GetForceUnitString();
    const QString length = m_doc.GetLengthUnitString();
    for (const CMember* m : members) {
        out +=
            QStringLiteral("---------------MEMBER: ") + m->GetName() + QStringLiteral(" ---------------\n");
        out += QStringLiteral("ACTUAL FORCE: ") + Result(m->GetForce(), 3) + QLatin1Char(' ') + force +
               QStringLiteral("\n");
        out += QStringLiteral("LENGTH:       ") + FixedText(m->GetLength(), 3) + QLatin1Char(' ') + length +
               QStringLiteral("\n");
        out += QStringLiteral("\n");
    }
    out += QStringLiteral("\n\n");
}

void CTextExport::WriteReactionData(QString& out) const {
    out += QStringLiteral("===========TRUSS REACTION DATA============\n\n\n\n");
    const QString force = m_doc.GetForceUnitString();
    for (const auto& r : m_doc.Model().Reactions()) {
        // Any kind other than the roller is written as a hinge. The order is the model's, not
        // sorted by name.
        out += r->GetKind() == KIND_ROLLER ? QStringLiteral("TYPE:       ROLLER SUPPORT\n")
                                           : QStringLiteral("TYPE:       HINGED SUPPORT\n");
        out += QStringLiteral("X REACTION: ") + Result(r->GetRx(), 6) + QLatin1Char(' ') + force +
               QStringLiteral("\n");
        out += QStringLiteral("Y REACTION: ") + Result(r->GetRy(), 6) + QLatin1Char(' ') + force +
               QStringLiteral("\n");
        out += QStringLiteral("\n");
    }
}

QString CTextExport::Text() const {
    QString text;
    WriteSolutionHeader(text);
    WriteMemberData(text);
    WriteReactionData(text);
    // Needs bare "\n" from the writers: a "\r\n" added by one of them would come out as "\r\r\n".
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

bool CTextExport::WriteTo(const QString& path, QString* error, bool* opened) const {
    CSafeFileWriter file(path);
    bool written = file.Open();
    // Set before anything is written, so the caller can tell a file that would not open from a
    // write that failed later.
    if (opened != nullptr)
        *opened = written;
    if (written) {
        const QByteArray bytes = CArchive::ToCodePage1252(Text());
        // Commit() runs only when the whole byte count was accepted; a short write skips it and is
        // reported below as a failure.
        written = file.write(bytes) == bytes.size() && file.Commit();
    }
    if (!written) {
        if (error != nullptr)
            *error = QStringLiteral("Cannot write the report %1: %2.").arg(path, file.ErrorString());
        return false;
    }
    return true;
}
