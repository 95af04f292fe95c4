#pragma once

#include "model/AnswerSheet.h"

#include <QString>
#include <vector>

class CKestranaDoc;
class CJsonWriter;

// An instructor's grade book over a folder of submissions: each file is opened, compared with the key's
// problem, solved and its stored answers marked under the key's rules. A file that cannot be read, is not
// the assignment or cannot be solved is a row that says so; it never stops the others.
class CGradeBook {
public:
    struct Row {
        QString id;
        QString name;
        QString file;
        bool bOpened = false;
        bool bGraded = false;
        bool bProblemChanged = false;
        int entries = 0;
        int counts[5] = {}; // correct, close, wrong sense, wrong units, wrong
        int attempts = 0;
        QString error;
    };

    explicit CGradeBook(CKestranaDoc& key);

    Row Grade(const QString& path) const;

    static QString Csv(const std::vector<Row>& rows);
    static void Json(CJsonWriter& json, const std::vector<Row>& rows);

private:
    CKestranaDoc& m_key;
};
