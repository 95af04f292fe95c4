#pragma once

#include <QStringList>

// "check MODEL.trs --answers ANSWERS.csv [--store OUT.trs] [--json OUT.json]",
// "grade DIR --key KEY.trs --csv GRADES.csv [--json]" and "rules MODEL.trs [--correct PERCENT]
// [--close PERCENT] [--value-hints yes|no] [--save OUT.trs]": the arguments after the program's name.
// Returns the tool's exit code; -1 when the command is none of them.
int RunAnswerCommand(const QStringList& args);

// The usage lines of both commands.
extern const char* const kAnswerUsage;
