#include "cli/CliCommon.h"

#include "cli/CliInteraction.h"
#include "document/KestranaDoc.h"
#include "model/Element.h"

#include <cstdio>

void Err(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

int SolveModel(CKestranaDoc& doc, CCliInteraction& ui, const QString& model) {
    doc.SolveTruss();
    if (!ui.Messages().isEmpty() && !ui.SolutionFailed()) {
        for (const QString& m : ui.Messages())
            Err(m);
        return EXIT_FILE;
    }
    if (!CElement::IsSolved()) {
        Err(QStringLiteral("%1 holds no joints: there is nothing to solve.").arg(model));
        return EXIT_FILE;
    }
    return EXIT_SOLVED;
}
