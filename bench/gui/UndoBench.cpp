// Undo on a large truss: taking the model after a step, and one undo with the lists' rows made and the
// drawing painted, against one full repaint of the pane.

#include "BenchSupport.h"
#include "dialogs/QtUserInteraction.h"
#include "document/KestranaDoc.h"
#include "model/Member.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

struct Scene {
    CQtUserInteraction ui;
    CKestranaDoc doc{ui};
    CKestranaView view;
    CKestranaTabbedListView list;

    Scene() {
        doc.OnNewDocument();
        BuildLattice(doc, 58, 57);
        doc.AddView(&list);
        doc.AddView(&view);
        view.resize(1000, 800);
        list.resize(230, 800);
        view.show();
        list.show();
        list.OnInitialUpdate();
        view.OnInitialUpdate();
        QApplication::processEvents();
        doc.CommitStep();
        // One step to take back and do again: a member deleted.
        doc.AddToSelection(doc.Model().Members().front().get());
        doc.OnEditDelete();
        doc.CommitStep();
        view.UpdateNow();
    }
    ~Scene() {
        doc.RemoveView(&view);
        doc.RemoveView(&list);
    }
};

std::unique_ptr<Scene> g_pScene;

void BM_TakeSnapshot(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_pScene->doc.TakeSnapshot());
}

// An undo and a redo, each painted: the time of one undo step is half of it.
void BM_UndoAndRedoPainted(benchmark::State& state) {
    Scene& s = *g_pScene;
    for (auto _ : state) {
        s.doc.OnEditUndo();
        s.view.UpdateNow();
        s.doc.OnEditRedo();
        s.view.UpdateNow();
    }
}

void BM_FullRepaint(benchmark::State& state) {
    Scene& s = *g_pScene;
    for (auto _ : state) {
        s.view.InvalidateAll();
        s.view.UpdateNow();
    }
}

BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoAndRedoPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CBenchApplication application(argc, argv);
    g_pScene = std::make_unique<Scene>();
    if (!g_pScene->doc.UndoHistory().CanUndo()) {
        std::fprintf(stderr, "the delete made no step\n");
        return 1;
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("snapshot after a step / full repaint, 10 033 members", "BM_TakeSnapshot", "BM_FullRepaint");
    reporter.PrintRatio("undo + redo, painted / full repaint", "BM_UndoAndRedoPainted", "BM_FullRepaint");
    std::fflush(stdout);
    g_pScene.reset();
    return 0;
}
