// Writes the example models through the document's own editing rules: `kestrana-make-examples DIR`.
#include "cli/CliInteraction.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

void Settle(CKestranaDoc& doc, int32_t system, int32_t modulusUnit, double modulus, int32_t areaUnit, double area,
            double gridScale) {
    TrussSettings s = doc.Settings();
    s.nUnitFamily = system < 5000 ? 3000 : 3010;
    s.nUnitSystem = system;
    s.nModulusUnit = modulusUnit;
    s.dDefaultModulus = modulus;
    s.nAreaUnit = areaUnit;
    s.dDefaultArea = area;
    s.dGridScale = gridScale;
    doc.SetSettings(s);
}

// Six 10 ft panels, 10 ft deep, 10 kip at each inner bottom joint; hinge left, roller right.
void PrattBridge(CKestranaDoc& doc) {
    Settle(doc, 4020, 7050, 29000000.0, 7000, 6.0, 2.0);
    doc.StudentInfo().SetProblem("Pratt bridge, six panels");
    CTrussBuilder b(doc);
    const int panels = 6;
    b.AddPrattBridge(panels, 10, 10);
    b.AddHinge(0, 0);
    b.AddRoller(10 * panels, 0, 0.0);
    for (int i = 1; i < panels; ++i)
        b.AddForce(10 * i, 0, 0, -10);
}

// A Howe roof truss of 12 m span and 3 m rise, on a hinge and a roller whose surface is tilted 30 degrees.
void RoofTruss(CKestranaDoc& doc) {
    Settle(doc, 5030, 7080, 200.0, 7010, 20.0, 0.5);
    doc.StudentInfo().SetProblem("Roof truss on an inclined roller");
    CTrussBuilder b(doc);
    for (int i = 0; i < 4; ++i)
        b.AddMember(3 * i, 0, 3 * (i + 1), 0);
    const double rise[] = {0, 1.5, 3, 1.5, 0};
    for (int i = 0; i < 4; ++i)
        b.AddMember(3 * i, rise[i], 3 * (i + 1), rise[i + 1]);
    for (int i = 1; i < 4; ++i)
        b.AddMember(3 * i, 0, 3 * i, rise[i]);
    b.AddMember(3, 1.5, 6, 0);
    b.AddMember(9, 1.5, 6, 0);
    b.AddHinge(0, 0);
    b.AddRoller(12, 0, M_PI / 6);
    for (int i = 1; i < 4; ++i)
        b.AddForce(3 * i, rise[i], 0, -8, true);
    b.AddForce(0, 0, 2, 0);
}

// Three 3 ft bays out from a wall, held by two hinges, with 500 lb at the tip.
void Cantilever(CKestranaDoc& doc) {
    Settle(doc, 4000, 7050, 29500000.0, 7000, 2.0, 0.5);
    doc.StudentInfo().SetProblem("Cantilever on two hinges");
    CTrussBuilder b(doc);
    for (int i = 0; i < 3; ++i) {
        b.AddMember(3 * i, 0, 3 * (i + 1), 0);
        b.AddMember(3 * i, 3, 3 * (i + 1), 3);
        b.AddMember(3 * (i + 1), 0, 3 * (i + 1), 3);
        b.AddMember(3 * i, 3, 3 * (i + 1), 0);
    }
    b.AddHinge(0, 0);
    b.AddHinge(0, 3);
    b.AddForce(9, 0, 0, -500);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("examples"));
    const std::pair<const char*, std::function<void(CKestranaDoc&)>> models[] = {
        {"bridge.trs", PrattBridge}, {"roof.trs", RoofTruss}, {"cantilever.trs", Cantilever}};
    for (const auto& [name, build] : models) {
        CCliInteraction ui;
        CKestranaDoc doc(ui);
        doc.OnNewDocument();
        build(doc);
        const CFileResult saved = doc.OnSaveDocument(dir.filePath(QString::fromLatin1(name)));
        if (!saved.ok || !ui.Messages().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.ok ? ui.Messages().join('\n') : saved.message));
            return 1;
        }
    }
    return 0;
}
