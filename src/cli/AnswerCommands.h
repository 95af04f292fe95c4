#pragma once

#include <QStringList>

// "check MODEL.trs --answers ANSWERS.csv [--store OUT.trs] [--json OUT.json]" and
// "grade DIR --key KEY.trs --csv GRADES.csv [--json]": the arguments after the program's name. Returns the
// tool's exit code; -1 when the command is neither.
int RunAnswerCommand(const QStringList& args);

// The usage lines of both commands.
extern const char* const kAnswerUsage;
