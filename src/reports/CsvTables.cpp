#include "reports/CsvTables.h"

#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/Reaction.h"
#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QLocale>

namespace {

// Rows end in CR LF, as RFC 4180 has it.
const QString kRowEnd = QStringLiteral("\r\n");

QString WithUnit(const char* name, const QString& unit) {
    return CCsvTables::Text(QString::fromLatin1(name) + QStringLiteral(" (") + unit + QLatin1Char(')'));
}

} // namespace

// The shortest text that reads back as the same double, always with a full stop; -0 is written as 0.
QString CCsvTables::Number(double v) {
    return QString::number(v == 0.0 ? 0.0 : v, 'g', QLocale::FloatingPointShortest);
}

// A text field is quoted when it holds a comma, a quote or a line break; quotes inside are doubled. Names
// come from files, and a spreadsheet would run one that starts like a formula: such a name gets a leading
// apostrophe, which the spreadsheet shows as text.
QString CCsvTables::Text(QString field) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (!field.isEmpty() && kFormulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString CCsvTables::Row(const QStringList& fields) {
    return fields.join(QLatin1Char(',')) + kRowEnd;
}

QString CCsvTables::Joints() const {
    const QString length = m_doc.GetLengthUnitString();
    QString out = Row({"name", WithUnit("x", length), WithUnit("y", length), WithUnit("dx", length),
                       WithUnit("dy", length)});
    for (const auto& j : m_doc.Model().Joints())
        out += Row({Text(j->GetName()), Number(j->GetX()), Number(j->GetY()), Number(j->GetDispX()),
                    Number(j->GetDispY())});
    return out;
}

QString CCsvTables::Members() const {
    const QString modulus = m_doc.GetModulusUnitString();
    QString out = Row({"name", "joint 1", "joint 2", WithUnit("force", m_doc.GetForceUnitString()),
                       WithUnit("stress", modulus), WithUnit("area", m_doc.GetAreaUnitString()),
                       WithUnit("modulus", modulus), WithUnit("length", m_doc.GetLengthUnitString())});
    for (const auto& m : m_doc.Model().Members())
        out += Row({Text(m->GetName()), Text(m->GetJoint1()->GetName()), Text(m->GetJoint2()->GetName()),
                    Number(m->GetForce()), Number(m->GetStress()), Number(m->GetArea()),
                    Number(m->GetModulus()), Number(m->GetLength())});
    return out;
}

QString CCsvTables::Reactions() const {
    const QString force = m_doc.GetForceUnitString();
    QString out = Row({"joint", "kind", WithUnit("rx", force), WithUnit("ry", force)});
    for (const auto& r : m_doc.Model().Reactions())
        out += Row({Text(r->GetJoint()->GetName()), r->GetKind() == KIND_ROLLER ? "roller" : "hinge",
                    Number(r->GetRx()), Number(r->GetRy())});
    return out;
}

QStringList CCsvTables::FilePaths(const QString& folder, const QString& stem) {
    const QDir dir(folder);
    QStringList paths;
    for (const char* table : {"joints", "members", "reactions"})
        paths << dir.filePath(stem + QLatin1Char('-') + QString::fromLatin1(table) + QStringLiteral(".csv"));
    return paths;
}

bool CCsvTables::WriteFiles(const QString& folder, const QString& stem, QString* error) const {
    // Tables of zeros would read as a solution.
    if (!m_doc.AreResultsValid()) {
        if (error != nullptr)
            *error = CoreMessage(ECoreMessage::TablesWithoutResults).arg(m_doc.UnknownResultsReason());
        return false;
    }
    const QStringList paths = FilePaths(folder, stem);
    const QString tables[] = {Joints(), Members(), Reactions()};
    for (int i = 0; i < 3; ++i) {
        QString reason;
        if (!CSafeFileWriter::Write(paths[i], tables[i].toUtf8(), &reason)) {
            if (error != nullptr)
                *error = CoreMessage(ECoreMessage::TableNotWritten).arg(paths[i], reason);
            return false;
        }
    }
    return true;
}
