/*
 * Prints error lines for the command-line tool and runs the solve for its commands, turning the
 * outcome into a true or false and then into an exit code.
 */
#include "cli/CliCommon.h"

#include "analysis/TrussAnalysis.h"
#include "document/CoreMessages.h"
#include "document/KestranaDoc.h"
#include "model/Member.h"

#include <cstdio>

void Err(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// True does not mean that the results stand: Singular and NonFinite pass too, so callers test the
// outcome with SolutionFailed. The outcome is set even when false comes back.
bool SolveModel(CKestranaDoc& doc, const QString& model, ESolveOutcome& outcome) {
    outcome = doc.SolveTruss();
    switch (outcome) {
    case ESolveOutcome::NoJoints:
        Err(QStringLiteral("%1 holds no joints: there is nothing to solve.").arg(model));
        return false;
    case ESolveOutcome::ZeroLengthMember:
        Err(CoreMessage(ECoreMessage::ZeroLengthMember).arg(doc.Analysis().GetZeroLengthMember()->GetName()));
        return false;
    case ESolveOutcome::Singular:
    case ESolveOutcome::NonFinite:
    case ESolveOutcome::Solved:
        break;
    }
    return true;
}

bool SolutionFailed(ESolveOutcome outcome) {
    return outcome == ESolveOutcome::Singular || outcome == ESolveOutcome::NonFinite;
}

int SolveForResults(CKestranaDoc& doc, const QString& model) {
    ESolveOutcome outcome{};
    if (!SolveModel(doc, model, outcome))
        return EXIT_FILE;
    // Reached only after SolveModel returned true, so a model without joints gives EXIT_FILE and
    // not EXIT_SINGULAR.
    if (SolutionFailed(outcome)) {
        Err(CoreMessage(ECoreMessage::SolutionError));
        return EXIT_SINGULAR;
    }
    return EXIT_SOLVED;
}
