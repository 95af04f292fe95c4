// The whole solution of generated trusses (ordering, assembly, factorization, solution) by the Solve
// command's factorizations against the elimination they replace and against Eigen (SparseLU,
// SimplicialLDLT), LAPACK (dgbsv, dpbsv) and CHOLMOD (supernodal, AMD and METIS orders) on the very same
// stiffness matrix, single-threaded, with the ratios, the peak heap use and how closely the solutions
// agree printed at the end for every truss.
#include "HeapCounter.h"
#include "References.h"
#include "TrussModels.h"
#include "TrussSystem.h"
#include "analysis/SparseSolver.h"
#include "analysis/StiffnessFactor.h"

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

// The other solvers, each on the matrix it builds from the same terms; the elimination is ours as it was.
struct CAnchor {
    const char* pName;
    std::vector<double> (*solve)(const CBenchTruss&);
    // Counts toward the fastest anchor (the elimination does not: it is what ours replaces).
    bool bLibrary;
};

std::vector<double> SolveWithElimination(const CBenchTruss& truss) {
    CSparseSolver solver;
    CSparseMatrix loads;
    const CJointOrder order = TrussJointOrder(truss);
    AssembleTrussStiffness(truss, order, solver);
    if (!solver.Factor())
        return {};
    BuildTrussLoadVector(truss, loads);
    const CSparseMatrix solution = order.ToListOrder(solver.Solve(order.ToMatrixOrder(loads)));
    std::vector<double> x(2 * truss.joints.size());
    for (unsigned i = 0; i < x.size(); ++i)
        x[i] = solution.GetAt(i + 1, 1);
    return x;
}

const CAnchor kAnchors[] = {
    {"elimination", SolveWithElimination, false},
    {"eigen-lu", SolveWithEigen, true},
    {"eigen-ldlt", SolveWithEigenLdlt, true},
    {"dgbsv", SolveWithDgbsv, true},
    {"dpbsv", SolveWithDpbsv, true},
    {"cholmod-amd", SolveWithCholmodAmd, true},
    {"cholmod-metis", SolveWithCholmodMetis, true},
};

struct CCase {
    std::string strName;
    CBenchTruss truss;
    unsigned nUnknowns;
    // The anchors that run on it: left out where they would take far too long or too much memory.
    std::vector<std::string> anchors;
};

struct CMeasure {
    double dMilliseconds = 0.0;
    double dPeakBytes = 0.0;
    std::vector<double> solution;
    // Our own time split into the terms, the factorization (order, assembly, factor) and the solution.
    double dParts[3] = {0.0, 0.0, 0.0};
    CStiffnessFactor::EMethod eMethod = CStiffnessFactor::EMethod::None;
    // Our smallest pivot over the elimination's threshold.
    double dMargin = 0.0;
};

std::map<std::string, CMeasure> g_Measures;

std::unique_ptr<CCase> MakeCase(CBenchTruss truss, std::vector<std::string> anchors) {
    auto c = std::make_unique<CCase>();
    c->strName = truss.strName + "-" + std::to_string(truss.joints.size());
    c->nUnknowns = static_cast<unsigned>(2 * truss.joints.size());
    c->truss = std::move(truss);
    c->anchors = std::move(anchors);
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
    std::vector<double> solution;
    double parts[3] = {0.0, 0.0, 0.0};
    std::size_t peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakOf([&] {
                            const CClock::time_point start = CClock::now();
                            const CStiffnessTerms terms = TrussTerms(c.truss);
                            parts[0] += Since(start);
                            const CClock::time_point factor = CClock::now();
                            CStiffnessFactor fast;
                            const bool factored = fast.Factor(terms);
                            measure.eMethod = fast.GetMethod();
                            measure.dMargin = fast.GetSmallestPivotRatio();
                            parts[1] += Since(factor);
                            const CClock::time_point solve = CClock::now();
                            // What the Solve command does when the fast path leaves the verdict to the
                            // elimination.
                            solution = factored ? fast.Solve(DenseLoadVector(c.truss))
                                                : SolveWithElimination(c.truss);
                            parts[2] += Since(solve);
                        }));
    }
    measure.dPeakBytes = static_cast<double>(peak);
    measure.solution = std::move(solution);
    for (int k = 0; k < 3; ++k)
        measure.dParts[k] = parts[k] / static_cast<double>(state.iterations());
}

void RunReference(benchmark::State& state, const CCase& c, const CAnchor& anchor) {
    CMeasure& measure = g_Measures[std::string(anchor.pName) + "/" + c.strName];
    std::vector<double> solution;
    std::size_t peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakOf([&] { solution = anchor.solve(c.truss); }));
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

const CMeasure* Find(const std::string& solver, const CCase& c) {
    const auto found = g_Measures.find(solver + "/" + c.strName);
    return found == g_Measures.end() ? nullptr : &found->second;
}

std::string Cell(const char* format, double value, bool present) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return present ? text : "-";
}

const char* MethodName(CStiffnessFactor::EMethod method) {
    switch (method) {
    case CStiffnessFactor::EMethod::Envelope:
        return "envelope";
    case CStiffnessFactor::EMethod::Sparse:
        return "cholmod";
    case CStiffnessFactor::EMethod::None:
        break;
    }
    return "elimination";
}

void PrintTable(const std::vector<std::unique_ptr<CCase>>& cases) {
    std::printf(
        "\nWhole solution from the truss (order, assembly, factorization, solution) in ms, fastest of "
        "three runs, for ours (the method it chose), the elimination it replaces and every library "
        "(- where left out as far too slow). best: the fastest library; us/best and us/dpbsv: our time "
        "over theirs (below 1: we are faster). terms, fact, solve: our parts. MB: peak heap. vs chol, "
        "elim vs chol: largest difference of our displacements and of the elimination's from CHOLMOD-AMD's, "
        "relative to its largest (long bridges are ill-conditioned: there every solver differs from every "
        "other). margin: our smallest pivot over the elimination's threshold (the fast verdict needs %.0e; "
        "below it the elimination decides, and its time is ours).\n",
        CStiffnessFactor::kClearRatio);
    std::printf("%-24s %8s %10s %9s", "truss", "unknowns", "method", "ours");
    for (const CAnchor& a : kAnchors)
        std::printf(" %13s", a.pName);
    std::printf(" %13s %7s %8s %8s %8s %8s %8s %8s %9s %12s %8s\n", "best", "us/best", "us/dpbsv", "terms",
                "fact", "solve", "ours MB", "chol MB", "vs chol", "elim vs chol", "margin");
    for (const auto& c : cases) {
        const CMeasure* ours = Find("kestrana", *c);
        if (!ours)
            continue;
        std::printf("%-24s %8u %10s %9.2f", c->strName.c_str(), c->nUnknowns, MethodName(ours->eMethod),
                    ours->dMilliseconds);
        const CAnchor* best = nullptr;
        double bestTime = 0.0;
        for (const CAnchor& a : kAnchors) {
            const CMeasure* m = Find(a.pName, *c);
            std::printf(" %13s", Cell("%.2f", m ? m->dMilliseconds : 0.0, m != nullptr).c_str());
            if (m && a.bLibrary && (!best || m->dMilliseconds < bestTime)) {
                best = &a;
                bestTime = m->dMilliseconds;
            }
        }
        const CMeasure* dpbsv = Find("dpbsv", *c);
        const CMeasure* cholmod = Find("cholmod-amd", *c);
        const CMeasure* elimination = Find("elimination", *c);
        constexpr double kMB = 1024.0 * 1024.0;
        std::printf(
            " %13s %7.2f %8s %8.2f %8.2f %8.2f %8.1f %8s %9s %12s %8.1e\n", best ? best->pName : "-",
            best ? ours->dMilliseconds / bestTime : 0.0,
            Cell("%.2f", dpbsv ? ours->dMilliseconds / dpbsv->dMilliseconds : 0.0, dpbsv != nullptr).c_str(),
            ours->dParts[0], ours->dParts[1], ours->dParts[2], ours->dPeakBytes / kMB,
            Cell("%.1f", cholmod ? cholmod->dPeakBytes / kMB : 0.0, cholmod != nullptr).c_str(),
            Cell("%.1e", cholmod ? Deviation(ours->solution, cholmod->solution) : 0.0, cholmod != nullptr)
                .c_str(),
            Cell("%.1e", cholmod && elimination ? Deviation(elimination->solution, cholmod->solution) : 0.0,
                 cholmod && elimination)
                .c_str(),
            ours->dMargin);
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
    const std::vector<std::string> all = {"elimination", "eigen-lu",    "eigen-ldlt",   "dgbsv",
                                          "dpbsv",       "cholmod-amd", "cholmod-metis"};
    const std::vector<std::string> sparse = {"elimination", "eigen-lu", "eigen-ldlt", "cholmod-amd",
                                             "cholmod-metis"};
    const std::vector<std::string> fastest = {"eigen-ldlt", "cholmod-amd", "cholmod-metis"};
    std::vector<std::unique_ptr<CCase>> cases;
    for (unsigned joints : {1000u, 10000u, 100000u}) {
        cases.push_back(MakeCase(MakePrattBridge(joints, EPrattNumbering::AlongSpan), all));
        // Drawn, the larger bridges have a band in the list order that only an ordering solver can take.
        cases.push_back(
            MakeCase(MakePrattBridge(joints, EPrattNumbering::AsDrawn), joints == 1000u ? all : sparse));
    }
    cases.push_back(MakeCase(MakePrattBridge(1000000u, EPrattNumbering::AlongSpan),
                             {"dgbsv", "dpbsv", "cholmod-amd", "cholmod-metis", "eigen-ldlt"}));
    cases.push_back(MakeCase(MakeLattice(32, false), all));
    cases.push_back(MakeCase(MakeLattice(32, true), sparse));
    cases.push_back(MakeCase(MakeLattice(100, false), all));
    cases.push_back(
        MakeCase(MakeLattice(100, true), {"eigen-lu", "eigen-ldlt", "cholmod-amd", "cholmod-metis"}));
    cases.push_back(MakeCase(MakeLattice(316, false), fastest));
    cases.push_back(MakeCase(MakeLattice(316, true), fastest));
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
        for (const CAnchor& anchor : kAnchors) {
            if (std::find(work.anchors.begin(), work.anchors.end(), anchor.pName) == work.anchors.end())
                continue;
            setUp(benchmark::RegisterBenchmark(
                (std::string(anchor.pName) + "/" + work.strName).c_str(),
                [&work, &anchor](benchmark::State& state) { RunReference(state, work, anchor); }));
        }
    }
    CTableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(cases);
    benchmark::Shutdown();
    return 0;
}
