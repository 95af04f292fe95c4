#pragma once

#include <QString>

class CCliInteraction;
class CKestranaDoc;

// What every command of kestrana-cli shares: its exit codes, its error lines and its Solve.
enum EExit { EXIT_SOLVED = 0, EXIT_FILE = 1, EXIT_SINGULAR = 2, EXIT_USAGE = 64 };

// One line on standard error.
void Err(const QString& line);

// Solves as the Solve command does; EXIT_FILE with the messages written when it could not. A singular truss
// is solved too, with zero results: the caller tells it by the interaction.
int SolveModel(CKestranaDoc& doc, CCliInteraction& ui, const QString& model);
