/*
 * Sets up Qt for a view benchmark, draws the lattice to measure, and keeps each reported time so
 * ratios can be printed after the run.
 */
#include "BenchSupport.h"

#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"

#include <QSettings>
#include <cstdio>

int& CBenchApplication::OffscreenByDefault(int& argc) {
    // QApplication picks its platform while being constructed, so this must run within
    // m_application's initializer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

CBenchApplication::CBenchApplication(int& argc, char** argv) : m_application(OffscreenByDefault(argc), argv) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_profile.path());
    benchmark::Initialize(&argc, argv);
}

void BuildLattice(CKestranaDoc& doc, int columns, int rows) {
    constexpr int kCellSpaces = 5;
    TrussSettings settings = doc.Model().Settings();
    settings.dGridResolution = 0.05;
    doc.Model().SetSettings(settings);
    doc.RefreshDrawingAids();
    CTrussBuilder builder(doc);
    const double s = kCellSpaces * doc.Model().Settings().dGridScale;
    // Both loops go one past the last cell: i = columns adds only verticals and j = rows only
    // horizontals, closing the outline. With 0 x 0 only the settings change.
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            if (i < columns)
                builder.AddMember(i * s, j * s, (i + 1) * s, j * s);
            if (j < rows)
                builder.AddMember(i * s, j * s, i * s, (j + 1) * s);
            if (i < columns && j < rows)
                builder.AddMember(i * s, j * s, (i + 1) * s, (j + 1) * s);
        }
    }
}

void CRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    // Times are in each benchmark's own unit, so a ratio needs the same unit on both sides.
    for (const Run& run : runs)
        m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void CRatioReporter::PrintRatio(const char* what, const std::string& a, const std::string& b) const {
    const auto x = m_times.find(a);
    const auto y = m_times.find(b);
    // A benchmark that was filtered out has no time, so its ratio is skipped.
    if (x != m_times.end() && y != m_times.end() && y->second > 0)
        std::printf("%-52s %8.2f\n", what, x->second / y->second);
}
