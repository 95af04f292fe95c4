#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Reads comma-separated text as RFC 4180 describes it (quoted fields, doubled quotes, CR LF or LF row ends),
// so that the tables are checked by a reader that knows nothing of how they were written.
std::vector<QStringList> ReadCsv(const QString& text);
// The same for a file in UTF-8; no rows when it cannot be read.
std::vector<QStringList> ReadCsvFile(const QString& path);
