// The whole solution of generated trusses (assembly, factorization, solution) against Eigen's SparseLU and
// LAPACK's dgbsv on the very same stiffness matrix, with the ratios, the peak heap use and how closely the
// solutions agree printed at the end for every truss.
#include "HeapCounter.h"
#include "References.h"
#include "TrussModels.h"
#include "TrussSystem.h"
#include "analysis/SparseSolver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
using CClock = std::chrono::steady_clock;

struct CCase {
    std::string strName;
    CBenchTruss truss;
    unsigned nUnknowns;
    // The same truss numbered well, for a truss numbered as drawn or shuffled; empty for that one itself.
    std::string strBestNumbered;
    // False where the list order's band would take dgbsv far too long (and too much memory).
    bool bWithDgbsv = true;
};

struct CMeasure {
    double dMilliseconds = 0.0;
    double dPeakBytes = 0.0;
    std::vector<double> solution;
    // Our own time split into assembly (with the constraints), factorization, and load vector plus solution.
    double dParts[3] = {0.0, 0.0, 0.0};
};

std::map<std::string, CMeasure> g_Measures;

std::unique_ptr<CCase> MakeCase(CBenchTruss truss, const CCase* bestNumbered = nullptr,
                                bool withDgbsv = true) {
    auto c = std::make_unique<CCase>();
    c->strName = truss.strName + "-" + std::to_string(truss.joints.size());
    c->nUnknowns = static_cast<unsigned>(2 * truss.joints.size());
    c->truss = std::move(truss);
    if (bestNumbered)
        c->strBestNumbered = bestNumbered->strName;
    c->bWithDgbsv = withDgbsv;
    return c;
}

double Since(CClock::time_point start) {
    return std::chrono::duration<double, std::milli>(CClock::now() - start).count();
}

// Peak heap growth of one run of work, over the heap in use when it starts.
template <class F> std::size_t PeakOf(F work) {
    const std::size_t base = HeapCounter::Current();
    HeapCounter::ResetPeak();
    work();
    return HeapCounter::Peak() - base;
}

void RunKestrana(benchmark::State& state, const CCase& c) {
    CMeasure& measure = g_Measures["kestrana/" + c.strName];
    CSparseMatrix solution;
    double parts[3] = {0.0, 0.0, 0.0};
    std::size_t peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakOf([&] {
                            const CClock::time_point start = CClock::now();
                            CSparseSolver solver;
                            CSparseMatrix loads;
                            const CJointOrder order = TrussJointOrder(c.truss);
                            AssembleTrussStiffness(c.truss, order, solver);
                            parts[0] += Since(start);
                            const CClock::time_point factor = CClock::now();
                            solver.Factor();
                            parts[1] += Since(factor);
                            const CClock::time_point solve = CClock::now();
                            BuildTrussLoadVector(c.truss, loads);
                            solution = order.ToListOrder(solver.Solve(order.ToMatrixOrder(loads)));
                            parts[2] += Since(solve);
                        }));
    }
    measure.dPeakBytes = static_cast<double>(peak);
    measure.solution.assign(c.nUnknowns, 0.0);
    for (unsigned i = 1; i <= c.nUnknowns; ++i)
        measure.solution[i - 1] = solution.GetAt(i, 1);
    for (int k = 0; k < 3; ++k)
        measure.dParts[k] = parts[k] / static_cast<double>(state.iterations());
}

void RunReference(benchmark::State& state, const CCase& c, const std::string& strSolver,
                  std::vector<double> (*solve)(const CBenchTruss&)) {
    CMeasure& measure = g_Measures[strSolver + "/" + c.strName];
    std::vector<double> solution;
    std::size_t peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakOf([&] { solution = solve(c.truss); }));
        benchmark::DoNotOptimize(solution.data());
    }
    measure.dPeakBytes = static_cast<double>(peak);
    measure.solution = std::move(solution);
}

// Keeps the console output and takes each benchmark's time per iteration for the table.
class CTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                g_Measures[run.run_name.function_name].dMilliseconds = run.GetAdjustedRealTime();
        }
    }
};

// Largest difference relative to the largest magnitude of the reference; -1 when one is missing.
double Deviation(const std::vector<double>& x, const std::vector<double>& reference) {
    if (x.empty() || x.size() != reference.size())
        return -1.0;
    double difference = 0.0;
    double scale = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        difference = std::max(difference, std::fabs(x[i] - reference[i]));
        scale = std::max(scale, std::fabs(reference[i]));
    }
    return scale > 0.0 ? difference / scale : difference;
}

std::string Cell(const char* format, double value, bool present) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return present ? text : "-";
}

void PrintTable(const std::vector<std::unique_ptr<CCase>>& cases) {
    std::printf("\nWhole solution from the truss (assembly, factorization, solution) for every solver, each "
                "building its own matrix from the same terms in the same order. Ours orders the joints as the "
                "Solve command does (order: list, or rcm for reverse Cuthill-McKee; band in joints). "
                "Eigen/us: how many times faster we are; us/dgbsv: how many times slower; dgbsv is left out "
                "(-) where the drawn numbering's band would take it far too long. asm, fact, solve: our parts. "
                "MB: peak heap. vs: largest difference of the displacements relative to the largest one.\n");
    std::printf("%-24s %8s %5s %6s %9s %9s %9s %8s %8s %8s %8s %8s %8s %8s %8s %8s %9s %9s\n", "truss",
                "unknowns", "order", "band", "ours ms", "Eigen ms", "dgbsv ms", "Eigen/us", "us/dgbsv",
                "us/joint", "asm ms", "fact ms", "solve ms", "ours MB", "Eigen MB", "dgbsv MB", "vs dgbsv",
                "vs Eigen");
    for (const auto& c : cases) {
        const auto ours = g_Measures.find("kestrana/" + c->strName);
        const auto eigen = g_Measures.find("eigen/" + c->strName);
        const auto lapack = g_Measures.find("dgbsv/" + c->strName);
        if (ours == g_Measures.end() || eigen == g_Measures.end())
            continue;
        const bool withDgbsv = lapack != g_Measures.end();
        const CMeasure& o = ours->second;
        const CMeasure& e = eigen->second;
        const CMeasure l = withDgbsv ? lapack->second : CMeasure{};
        const CJointOrder order = TrussJointOrder(c->truss);
        constexpr double kMB = 1024.0 * 1024.0;
        std::printf("%-24s %8u %5s %6u %9.2f %9.2f %9s %8.2f %8s %8.3f %8.2f %8.2f %8.2f %8.1f %8.1f %8s %9s "
                    "%9.1e\n",
                    c->strName.c_str(), c->nUnknowns, order.IsReordered() ? "rcm" : "list", order.GetBand(),
                    o.dMilliseconds, e.dMilliseconds, Cell("%.2f", l.dMilliseconds, withDgbsv).c_str(),
                    e.dMilliseconds / o.dMilliseconds,
                    Cell("%.2f", o.dMilliseconds / l.dMilliseconds, withDgbsv).c_str(),
                    1000.0 * o.dMilliseconds / static_cast<double>(c->truss.joints.size()), o.dParts[0],
                    o.dParts[1], o.dParts[2], o.dPeakBytes / kMB, e.dPeakBytes / kMB,
                    Cell("%.1f", l.dPeakBytes / kMB, withDgbsv).c_str(),
                    Cell("%.1e", Deviation(o.solution, l.solution), withDgbsv).c_str(),
                    Deviation(o.solution, e.solution));
    }
    std::printf("\nNumbered as drawn or shuffled against the same truss numbered well: our time over our "
                "time.\n");
    for (const auto& c : cases) {
        const auto drawn = g_Measures.find("kestrana/" + c->strName);
        const auto best = g_Measures.find("kestrana/" + c->strBestNumbered);
        if (!c->strBestNumbered.empty() && drawn != g_Measures.end() && best != g_Measures.end())
            std::printf("%-24s / %-24s %8.2f\n", c->strName.c_str(), c->strBestNumbered.c_str(),
                        drawn->second.dMilliseconds / best->second.dMilliseconds);
    }
}
} // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process, so that later runs reuse it: the times then compare the work,
    // not the first touch of fresh pages, which in a virtual machine costs more than the solution itself.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<std::unique_ptr<CCase>> cases;
    for (unsigned joints : {1000u, 10000u, 100000u}) {
        cases.push_back(MakeCase(MakePrattBridge(joints, EPrattNumbering::AlongSpan)));
        const CCase* alongSpan = cases.back().get();
        // Drawn, the larger bridges have a band in the list order that only the reordered solve can take.
        cases.push_back(
            MakeCase(MakePrattBridge(joints, EPrattNumbering::AsDrawn), alongSpan, joints == 1000u));
    }
    cases.push_back(MakeCase(MakeLattice(100, false)));
    cases.push_back(MakeCase(MakeLattice(32, false)));
    cases.push_back(MakeCase(MakeLattice(32, true), cases.back().get()));
    // Each benchmark runs three times and the table takes the fastest, which is the least disturbed by
    // whatever else the machine does.
    auto setUp = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    };
    for (const auto& c : cases) {
        const CCase& work = *c;
        setUp(benchmark::RegisterBenchmark(("kestrana/" + work.strName).c_str(),
                                           [&work](benchmark::State& state) { RunKestrana(state, work); }));
        setUp(
            benchmark::RegisterBenchmark(("eigen/" + work.strName).c_str(), [&work](benchmark::State& state) {
                RunReference(state, work, "eigen", SolveWithEigen);
            }));
        if (work.bWithDgbsv)
            setUp(benchmark::RegisterBenchmark(("dgbsv/" + work.strName).c_str(),
                                               [&work](benchmark::State& state) {
                                                   RunReference(state, work, "dgbsv", SolveWithDgbsv);
                                               }));
    }
    CTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(cases);
    benchmark::Shutdown();
    return 0;
}
