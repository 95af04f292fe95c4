// Editing with the mouse on a large truss against a small one: one sketch step (erase the outline, make the
// new one, draw it) and one hover step must not grow with the truss; View Deflected and View Normal against
// one full repaint of the pane.

#include "BenchSupport.h"
#include "dialogs/QtUserInteraction.h"
#include "document/CommandIds.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "model/Element.h"
#include "model/Joint.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kColumns = 58;
constexpr int kRows = 57;
constexpr int kPaneWidth = 1000;
constexpr int kPaneHeight = 800;

// The ten-member truss: a chain along the bottom edge of where the lattice lies.
void BuildChain(CKestranaDoc& doc) {
    BuildLattice(doc, 0, 0);
    CTrussBuilder builder(doc);
    const double s = 5 * doc.Model().Settings().dGridScale;
    for (int i = 0; i < 10; ++i)
        builder.AddMember(i * s, 0, (i + 1) * s, 0);
}

// The lattice, held by a hinge and a roller at its bottom corners and loaded at its top middle, solved.
void BuildSolvedLattice(CKestranaDoc& doc) {
    BuildLattice(doc, kColumns, kRows);
    CTrussBuilder builder(doc);
    const double s = 5 * doc.Model().Settings().dGridScale;
    builder.AddHinge(0, 0);
    builder.AddRoller(kColumns * s, 0, 0.0);
    builder.AddForce(kColumns / 2 * s, kRows * s, 0, -1.0e6);
    doc.SolveTruss();
}

struct Scene {
    CQtUserInteraction ui;
    CKestranaDoc doc{ui};
    CKestranaView view;

    explicit Scene(const std::function<void(CKestranaDoc&)>& build) {
        doc.OnNewDocument();
        build(doc);
        doc.AddView(&view);
        view.resize(kPaneWidth, kPaneHeight);
        view.show();
        view.OnInitialUpdate();
        QApplication::processEvents();
        // The top-left corner of the pane at the truss's first joint, ten grid spaces in from the corner.
        const CPoint first = doc.Model().Joints().front()->GetPos();
        view.ScrollToPosition(CPoint(first.x - 50, first.y + 700));
        view.InvalidateAll();
        view.UpdateNow();
    }
    ~Scene() { doc.RemoveView(&view); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), button, held, {});
        QApplication::sendEvent(view.viewport(), &event);
    }
};

std::unique_ptr<Scene> g_pSmall;
std::unique_ptr<Scene> g_pLarge;

// Two pointer positions inside the lattice's cells, off every joint, each a sketch end of the same length
// from the press.
const QPoint kPress(203, 413);
const QPoint kEnds[2] = {QPoint(503, 213), QPoint(503, 613)};

void SketchStep(benchmark::State& state, Scene& scene) {
    scene.doc.OnCommand(ID_ADD_MEMBER);
    scene.Send(QEvent::MouseButtonPress, kPress, Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    for (auto _ : state)
        scene.Send(QEvent::MouseMove, kEnds[++i % 2], Qt::NoButton, Qt::LeftButton);
    QApplication::processEvents();
    // Escape ends the sketch without making a member.
    scene.view.CancelDrag();
    scene.Send(QEvent::MouseButtonRelease, kPress, Qt::LeftButton, Qt::NoButton);
    state.counters["members"] = static_cast<double>(scene.doc.Model().Members().size());
}

// Hovering in select mode, from a joint (marked) to empty space (mark taken away) and back.
void HoverStep(benchmark::State& state, Scene& scene) {
    scene.doc.OnCommand(ID_EDIT_SELECT);
    const CRect box = scene.view.ToDevice(scene.doc.Model().Joints()[1]->GetBox());
    const QPoint spots[2] = {QPoint(box.left + 10, box.top + 10), kPress};
    int i = 0;
    for (auto _ : state)
        scene.Send(QEvent::MouseMove, spots[++i % 2], Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    state.counters["members"] = static_cast<double>(scene.doc.Model().Members().size());
}

void FullRepaint(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        scene.view.InvalidateAll();
        scene.view.UpdateNow();
    }
}

void BM_SketchStepSmall(benchmark::State& state) { SketchStep(state, *g_pSmall); }
void BM_SketchStepLarge(benchmark::State& state) { SketchStep(state, *g_pLarge); }
void BM_HoverStepSmall(benchmark::State& state) { HoverStep(state, *g_pSmall); }
void BM_HoverStepLarge(benchmark::State& state) { HoverStep(state, *g_pLarge); }
void BM_FullRepaintLarge(benchmark::State& state) { FullRepaint(state, *g_pLarge); }

// The two commands alone, then with the repaint each one asks for.
void BM_DeflectedAndNormal(benchmark::State& state) {
    CKestranaDoc& doc = g_pLarge->doc;
    for (auto _ : state) {
        doc.OnCommand(ID_VIEW_DEFLECTED);
        doc.OnCommand(ID_VIEW_NORMAL);
    }
}

void BM_DeflectedAndNormalPainted(benchmark::State& state) {
    CKestranaDoc& doc = g_pLarge->doc;
    for (auto _ : state) {
        doc.OnCommand(ID_VIEW_DEFLECTED);
        g_pLarge->view.UpdateNow();
        doc.OnCommand(ID_VIEW_NORMAL);
        g_pLarge->view.UpdateNow();
    }
}

BENCHMARK(BM_SketchStepSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SketchStepLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverStepSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverStepLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRepaintLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeflectedAndNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeflectedAndNormalPainted)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const CBenchApplication application(argc, argv);
    g_pSmall = std::make_unique<Scene>(BuildChain);
    g_pLarge = std::make_unique<Scene>(BuildSolvedLattice);
    if (!g_pLarge->doc.Model().IsSolved()) {
        std::fprintf(stderr, "the lattice did not solve\n");
        return 1;
    }
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("sketch step, 10 033 members / 10 members", "BM_SketchStepLarge", "BM_SketchStepSmall");
    reporter.PrintRatio("hover step, 10 033 members / 10 members", "BM_HoverStepLarge", "BM_HoverStepSmall");
    reporter.PrintRatio("hover step / full repaint, 10 033 members", "BM_HoverStepLarge", "BM_FullRepaintLarge");
    reporter.PrintRatio("Deflected + Normal / full repaint", "BM_DeflectedAndNormal", "BM_FullRepaintLarge");
    reporter.PrintRatio("Deflected + Normal, painted / full repaint", "BM_DeflectedAndNormalPainted",
                        "BM_FullRepaintLarge");
    std::fflush(stdout);
    g_pLarge.reset();
    g_pSmall.reset();
    benchmark::Shutdown();
    return 0;
}
