/*
 * Opens a model and draws it to one SVG or PDF file, solving it first only when the picture shows
 * member forces or colours by force. The options are parsed in full before a document is made, and
 * the first step to fail decides the exit code.
 */
#include "cli/PictureCommand.h"

#include "cli/CliCommon.h"
#include "cli/CliInteraction.h"
#include "document/KestranaDoc.h"
#include "reports/PictureExport.h"

#include <optional>

namespace {

struct PictureOptions {
    QString model;
    QString path;
    PictureLayout layout;
    ResultsDisplay display;
};

std::optional<PictureOptions> Parse(const QStringList& args) {
    if (args.size() < 2)
        return std::nullopt;
    PictureOptions o;
    o.model = args[1];
    o.layout.bLabelAllJoints = true;
    bool format = false;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        // Each option is matched only while it is still unset, so a repeat falls to the refusal at
        // the end, as does a format without a path after it.
        if (a == "--forces" && !o.display.bShowMemberForces) {
            o.display.bShowMemberForces = true;
        } else if (a == "--colour-by-force" && !o.display.bColorByForce) {
            o.display.bColorByForce = true;
        } else if ((a == "--svg" || a == "--pdf") && !format && i + 1 < args.size()) {
            format = true;
            o.layout.eFormat = a == "--pdf" ? PictureLayout::EFormat::Pdf : PictureLayout::EFormat::Svg;
            // Steps over the path, so that the loop does not read it as an option.
            o.path = args[++i];
        } else {
            return std::nullopt;
        }
    }
    if (!format)
        return std::nullopt;
    return o;
}

int Draw(CKestranaDoc& doc, const PictureOptions& o) {
    doc.SetResultsDisplay(o.display);
    if (o.display.bShowMemberForces || o.display.bColorByForce) {
        // A code other than EXIT_SOLVED is passed on and nothing is drawn.
        if (const int solved = SolveForResults(doc, o.model); solved != EXIT_SOLVED)
            return solved;
    }
    QString error;
    if (CPictureExport(doc, o.layout).Write(o.path, &error))
        return EXIT_SOLVED;
    Err(error);
    return EXIT_FILE;
}

} // namespace

int PictureCommand(const QStringList& args) {
    const std::optional<PictureOptions> options = Parse(args);
    if (!options)
        return EXIT_USAGE;
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    doc.OnNewDocument();
    const CFileResult opened = doc.OnOpenDocument(options->model);
    if (!opened.ok) {
        Err(opened.message);
        return EXIT_FILE;
    }
    try {
        return Draw(doc, *options);
    } catch (const CFatalError& fatal) {
        Err(fatal.message);
        return EXIT_FILE;
    }
}
