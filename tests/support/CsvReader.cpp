/*
 * Splits CSV text into rows of fields in one pass, one character at a time, with a flag for being
 * inside quotes.
 */
#include "support/CsvReader.h"

#include <QFile>

std::vector<QStringList> ReadCsv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, commas and line ends are plain text and a doubled quote stands for one:
        // "a,""b""" in the input gives the single field a,"b".
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF is one row end; without this skip the LF would add a row with one empty field.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            rows.push_back(row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last row that has no line end, while text that ends with one gets no extra row.
    if (!field.isEmpty() || !row.isEmpty())
        rows.push_back(row << field);
    return rows;
}

std::vector<QStringList> ReadCsvFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadCsv(QString::fromUtf8(file.readAll()));
}
