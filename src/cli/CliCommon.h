#pragma once

#include "analysis/SolveOutcome.h"

#include <QString>

class CKestranaDoc;

// What every command of kestrana-cli shares: its exit codes, its error lines and its Solve.
enum EExit { EXIT_SOLVED = 0, EXIT_FILE = 1, EXIT_SINGULAR = 2, EXIT_USAGE = 64 };

// One line on standard error.
void Err(const QString& line);

// Solves as the Solve command does; false with the reason written when nothing was solved. A singular truss
// is solved too, with zero results.
bool SolveModel(CKestranaDoc& doc, const QString& model, ESolveOutcome& outcome);
// The solution ran but the truss was not held: the results are all zero.
bool SolutionFailed(ESolveOutcome outcome);
// For a command whose output is the results: EXIT_SOLVED when they stand, else EXIT_FILE or EXIT_SINGULAR
// with the reason written (the program's message for a truss that is not held).
int SolveForResults(CKestranaDoc& doc, const QString& model);
