// What an autosave of a large truss costs the window: the document's serialization alone, the autosave step
// as the window waits for it, and the whole write of the recovery copy to disk, on the 10 033-member lattice
// and a ten-member chain.

#include "BenchSupport.h"
#include "app/Autosave.h"
#include "dialogs/QtUserInteraction.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "platform/Archive.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

struct Model {
    CQtUserInteraction ui;
    CKestranaDoc doc{ui};

    Model(int columns, int rows) {
        doc.OnNewDocument();
        BuildLattice(doc, columns, rows);
        doc.SetModifiedFlag();
    }
};

std::unique_ptr<Model> g_pChain;
std::unique_ptr<Model> g_pLattice;
std::unique_ptr<QTemporaryDir> g_pFolder;

void Serialize(benchmark::State& state, CKestranaDoc& doc) {
    for (auto _ : state) {
        CArchive ar = CArchive::ForStoring();
        doc.Serialize(ar);
        benchmark::DoNotOptimize(ar.Buffer().size());
    }
}

// Without a gap every change writes at once, as the first step after a quiet spell does. What the window
// waits for is the step alone; with the wait for the writer it is what a write on the window's thread took.
void Autosave(benchmark::State& state, CKestranaDoc& doc, bool toDisk) {
    CAutosave autosave(doc, g_pFolder->path(), {std::chrono::hours(1), std::chrono::milliseconds(0)});
    for (auto _ : state) {
        autosave.OnDocumentChanged();
        if (toDisk)
            autosave.WaitForWrite();
    }
    autosave.WaitForWrite();
}

void BM_SerializeLattice(benchmark::State& state) {
    Serialize(state, g_pLattice->doc);
}
void BM_AutosaveLattice(benchmark::State& state) {
    Autosave(state, g_pLattice->doc, false);
}
void BM_AutosaveLatticeToDisk(benchmark::State& state) {
    Autosave(state, g_pLattice->doc, true);
}
void BM_AutosaveChainToDisk(benchmark::State& state) {
    Autosave(state, g_pChain->doc, true);
}

BENCHMARK(BM_SerializeLattice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveLattice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveLatticeToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutosaveChainToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_pFolder = std::make_unique<QTemporaryDir>();
    g_pChain = std::make_unique<Model>(10, 0);
    g_pLattice = std::make_unique<Model>(58, 57);
    std::printf("lattice: %zu members, copy of %lld bytes\n", g_pLattice->doc.Model().Members().size(), [] {
        CArchive ar = CArchive::ForStoring();
        g_pLattice->doc.Serialize(ar);
        return static_cast<long long>(ar.Buffer().size());
    }());
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("window's wait / serialization, 10 033 members", "BM_AutosaveLattice",
                        "BM_SerializeLattice");
    reporter.PrintRatio("written to disk / window's wait, 10 033 members", "BM_AutosaveLatticeToDisk",
                        "BM_AutosaveLattice");
    reporter.PrintRatio("written to disk, 10 033 members / 10 members", "BM_AutosaveLatticeToDisk",
                        "BM_AutosaveChainToDisk");
    std::fflush(stdout);
    g_pLattice.reset();
    g_pChain.reset();
    benchmark::Shutdown();
    return 0;
}
