#pragma once

#include "analysis/AnswerCheck.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class CKestranaDoc;

// Checking a student's hand results against the solution of their truss, and the words that tell them how
// it went; shared by the window's dialog and the command-line tool.
class CAnswerSession {
public:
    // Solves a copy of the document's truss, so that nothing of the solution shows in the window, marks the
    // document's entries and records the check in its sheet (the document is then modified). Empty, with the
    // user told why, when the truss cannot be solved.
    static std::optional<CAnswerCheck> Check(CKestranaDoc& doc, const QDateTime& when);
    // Solves the document itself and marks the sheet's entries under the sheet's rules; nothing is recorded.
    static std::optional<CAnswerCheck> Mark(CKestranaDoc& doc, const CAnswerSheet& sheet);

    static QString MarkWord(EAnswerMark mark);
    // "ΣFy at joint D is off by 4.2 kip", one line per component that fails, of one joint or of them all;
    // beside the joint in the drawing "ΣFy off by 4.2 kip".
    static QStringList ImbalanceLines(const JointImbalance& off, const QString& forceUnit,
                                      bool nameJoint = true);
    static QStringList ImbalanceLines(const CAnswerCheck& check, const QString& forceUnit);
    // The hint of the given level (1 the joint, 2 the entry, 3 the value) under the sheet's rules.
    static QString HintText(const CAnswerCheck& check, int level, const AnswerRules& rules,
                            const QString& forceUnit);
    // A force for the student: three significant digits or the whole number, whichever is longer, and its
    // unit.
    static QString ForceText(double value, const QString& forceUnit);
};
