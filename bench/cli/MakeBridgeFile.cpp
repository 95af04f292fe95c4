// Writes a Pratt bridge of the given number of panels to a ".trs" file through the document's editing rules,
// panel by panel along the span, so the joints are numbered along it: `kestrana-bench-make-bridge PANELS
// FILE`.
#include "cli/CliInteraction.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr double kPanel = 10;
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int panels = argc == 3 ? std::atoi(argv[1]) : 0;
    if (panels < 2) {
        std::fputs("usage: kestrana-bench-make-bridge PANELS FILE.trs\n", stderr);
        return 64;
    }
    CCliInteraction ui;
    CKestranaDoc doc(ui);
    doc.OnNewDocument();
    TrussSettings s = doc.Model().Settings();
    s.nUnitFamily = 3000;
    s.nUnitSystem = 4020;
    s.nModulusUnit = 7050;
    s.dDefaultModulus = 29000000.0;
    s.nAreaUnit = 7000;
    s.dDefaultArea = 6.0;
    s.dGridScale = 2.0;
    doc.Model().SetSettings(s);
    CTrussBuilder builder(doc);
    builder.AddPrattBridgeAlongSpan(panels, kPanel, kPanel);
    builder.AddHinge(0, 0);
    builder.AddRoller(kPanel * panels, 0, 0.0);
    for (int i = 1; i < panels; ++i)
        builder.AddForce(kPanel * i, 0, 0, -10);
    const CFileResult saved = doc.OnSaveDocument(QString::fromLocal8Bit(argv[2]));
    if (!saved.ok || !ui.Messages().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.ok ? ui.Messages().join('\n') : saved.message));
        return 1;
    }
    return 0;
}
