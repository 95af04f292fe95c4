#pragma once

#include "model/AnswerSheet.h"

#include <QString>
#include <optional>
#include <vector>

class CKestranaDoc;

// The answers a student gives the command-line tool: comma-separated rows "item,value,sense" (A-B,25,T;
// A-H,35.355 kip,C; A:ry,25000,), an optional header row starting with "item", fields quoted as RFC 4180
// has it. The file comes from outside: it is read within a size limit, every field is checked, and an item
// must name a member of the truss or a reaction component of one of its supports.
class CAnswerCsv {
public:
    // The entries, or empty with *error naming the file and the line that is wrong.
    static std::optional<std::vector<AnswerEntry>> Read(const QString& path, const CKestranaDoc& doc,
                                                        QString* error);

    // Rows of fields from the text, or empty with *error at the line where the quoting breaks.
    struct Row {
        int line = 0;
        QStringList fields;
    };
    static std::optional<std::vector<Row>> Split(const QString& text, int* badLine);

    static constexpr qint64 kMaxBytes = 16 << 20;
};
