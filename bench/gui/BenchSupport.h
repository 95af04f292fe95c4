#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class CKestranaDoc;

// A lattice of columns x rows cells of 5 grid spaces on a 0.05-inch grid, each cell with a bottom, a left
// and a diagonal member, closed on the top and the right: 3 * columns * rows + columns + rows members
// (58 x 57 gives 10 033).
void BuildLattice(CKestranaDoc& doc, int columns, int rows);

// What every view benchmark starts with: a QApplication, on the offscreen platform unless another is asked
// for, whose profile (the recent files) stays in a folder of its own, and the benchmark library's arguments.
class CBenchApplication {
public:
    CBenchApplication(int& argc, char** argv);

private:
    static int& OffscreenByDefault(int& argc);

    QApplication m_application;
    QTemporaryDir m_profile;
};

// Keeps each benchmark's time so that the ratios can be printed at the end.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    CRatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void PrintRatio(const char* what, const std::string& a, const std::string& b) const;

private:
    std::map<std::string, double> m_times;
};
