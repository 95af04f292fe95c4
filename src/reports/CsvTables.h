#pragma once

#include <QString>
#include <QStringList>

class CKestranaDoc;

// The solution's three tables as comma-separated text for spreadsheets: joints (name, x, y, dx, dy),
// members (name, joints, force, stress, area, modulus, length) and reactions (joint, kind, rx, ry). Each
// starts with a header row that names the units; numbers have every digit needed to read them back exactly
// and never depend on the locale. Rows follow the document's lists, which are left as they are.
class CCsvTables {
public:
    explicit CCsvTables(const CKestranaDoc& doc) : m_doc(doc) {}

    QString Joints() const;
    QString Members() const;
    QString Reactions() const;

    // The three files for a folder and a name stem: "stem-joints.csv", "stem-members.csv",
    // "stem-reactions.csv".
    static QStringList FilePaths(const QString& folder, const QString& stem);
    // Writes the three files; false with a message naming the file that could not be written.
    bool WriteFiles(const QString& folder, const QString& stem, QString* error) const;

    // The pieces of every table the program writes: a number, a text field made safe for spreadsheets, a row.
    static QString Number(double v);
    static QString Text(QString field);
    static QString Row(const QStringList& fields);

private:
    const CKestranaDoc& m_doc;
};
