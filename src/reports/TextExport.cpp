// "Export Data...": the solution time, the member forces and lengths, and the support reactions as text.
#include "analysis/Reaction.h"
#include "document/KestranaDoc.h"
#include "document/UserInteraction.h"
#include "model/Member.h"
#include "platform/Archive.h"

#include <QLocale>
#include <QSaveFile>

namespace {
const QString kCreditLine = QStringLiteral("Written by Kestrana, the truss solver for statics courses");
} // namespace

void CKestranaDoc::WriteSolutionHeader(QString& out) const {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    out += QStringLiteral("Solution Time:  (%1)  %2\n")
               .arg(english.toString(m_SolutionTime, QStringLiteral("HH:mm:ss")),
                    english.toString(m_SolutionTime, QStringLiteral("dddd, MMMM dd, yyyy")));
    out += QStringLiteral("\t\t") + m_strVersion + QStringLiteral("\n") + kCreditLine + QStringLiteral("\n");
}

void CKestranaDoc::WriteMemberData(QString& out) {
    SortMemberList();
    out += QStringLiteral("\n=============TRUSS MEMBER DATA==============\n\n\n\n");
    const QString force = GetForceUnitString();
    const QString length = GetLengthUnitString();
    for (const auto& m : m_MemberList) {
        out += QStringLiteral("---------------MEMBER: ") + m->GetName() + QStringLiteral(" ---------------\n");
        out += QString::asprintf("ACTUAL FORCE: %.3f ", m->GetForce()) + force + QStringLiteral("\n");
        out += QString::asprintf("LENGTH:       %.3f ", m->GetLength()) + length + QStringLiteral("\n");
        out += QStringLiteral("\n");
    }
    out += QStringLiteral("\n\n");
}

void CKestranaDoc::WriteReactionData(QString& out) const {
    out += QStringLiteral("===========TRUSS REACTION DATA============\n\n\n\n");
    const QString force = GetForceUnitString();
    for (const auto& r : m_ReactionList) {
        out += r->GetKind() == KIND_ROLLER ? QStringLiteral("TYPE:       ROLLER SUPPORT\n")
                                            : QStringLiteral("TYPE:       HINGED SUPPORT\n");
        out += QString::asprintf("X REACTION: %f ", r->GetRx()) + force + QStringLiteral("\n");
        out += QString::asprintf("Y REACTION: %f ", r->GetRy()) + force + QStringLiteral("\n");
        out += QStringLiteral("\n");
    }
}

QString CKestranaDoc::ExportText() {
    QString text;
    WriteSolutionHeader(text);
    WriteMemberData(text);
    WriteReactionData(text);
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

bool CKestranaDoc::ExportTo(const QString& path, QString* error) {
    // The report replaces an older one only once it is written whole; the members are sorted only once
    // the file could be opened.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const QByteArray bytes = CArchive::ToCodePage1252(ExportText());
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written) {
        if (error != nullptr)
            *error = QStringLiteral("Cannot write the report %1: %2.").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString CKestranaDoc::ProposedFileName(const QString& extension) const {
    const QString title = GetTitle();
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    return dot > 0 ? title.left(dot) + QLatin1Char('.') + extension : title;
}

void CKestranaDoc::OnExportData() {
    const std::optional<QString> path = m_ui.GetSaveFileName(ProposedFileName("txt"), QStringLiteral("txt"));
    if (!path)
        return;
    QString error;
    if (!ExportTo(*path, &error))
        m_ui.MessageBox(error, MB_OK);
}
