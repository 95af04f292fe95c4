#pragma once

#include <QString>

class CKestranaDoc;

// "Export Data...": the solution time, the member forces and lengths in name order, and the support
// reactions, as text with CRLF line ends. Reads the document and never changes it.
class CTextExport {
public:
    explicit CTextExport(const CKestranaDoc& doc) : m_doc(doc) {}

    QString Text() const;
    // Writes the report in the file's code page and replaces an older one only once it is written whole.
    // False with a message naming the file when it cannot be written; opened tells whether it could be
    // opened at all.
    bool WriteTo(const QString& path, QString* error, bool* opened = nullptr) const;

private:
    void WriteSolutionHeader(QString& out) const;
    void WriteMemberData(QString& out) const;
    void WriteReactionData(QString& out) const;
    // The number, or "Unknown" unless valid results stand.
    QString Result(double value, int decimals) const;

    const CKestranaDoc& m_doc;
};
