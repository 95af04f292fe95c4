// Painting the drawing view through OnDraw against the same member polygons drawn straight with QPainter,
// a pane that shows a small part of the drawing, and opening large files with the window showing them.

#include "BenchSupport.h"
#include "app/KestranaApp.h"
#include "app/MainFrame.h"
#include "app/StartupSplash.h"
#include "dialogs/QtUserInteraction.h"
#include "document/KestranaDoc.h"
#include "document/TrussBuilder.h"
#include "model/Member.h"
#include "platform/DC.h"
#include "views/KestranaTabbedListView.h"
#include "views/KestranaView.h"
#include "views/ListCtrl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kColumns = 58;
constexpr int kRows = 57;

struct Scene {
    CQtUserInteraction ui;
    CKestranaDoc doc{ui};
    CKestranaView view;
    QTemporaryDir dir;
    QString path;

    Scene() {
        doc.OnNewDocument();
        BuildLattice(doc, kColumns, kRows);
        path = dir.filePath(QStringLiteral("lattice.trs"));
        doc.OnSaveDocument(path);
        doc.AddView(&view);
        view.show();
        view.OnInitialUpdate();
    }
    ~Scene() { doc.RemoveView(&view); }

    // The pane at the given size, scrolled so that the lattice's top-left corner is at its top-left corner.
    void ShowPane(int width, int height) {
        view.resize(width + view.verticalScrollBar()->width(), height + view.horizontalScrollBar()->height());
        QApplication::processEvents();
        CRect all;
        for (CElement* e : doc.DrawList())
            all.UnionRect(all, e->GetBoundingRect());
        view.ScrollToPosition(CPoint(all.left, std::max(all.top, all.bottom)));
    }
};

// Made and destroyed in main, while the application exists.
Scene* g_pScene = nullptr;

Scene& TheScene() { return *g_pScene; }

QImage Canvas(const CKestranaView& view) {
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void PaintThroughOnDraw(benchmark::State& state, int width, int height) {
    Scene& scene = TheScene();
    scene.ShowPane(width, height);
    QImage image = Canvas(scene.view);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        scene.view.OnDraw(dc);
    }
    state.counters["members"] = static_cast<double>(scene.doc.Model().Members().size());
}

// The member bodies and their pins drawn straight, with the mapping of the view, every member, no test of
// what is visible.
void PaintDirectly(benchmark::State& state, int width, int height) {
    Scene& scene = TheScene();
    scene.ShowPane(width, height);
    QImage image = Canvas(scene.view);
    const double scale = scene.view.PixelsPerInch() / 100.0;
    const int h = scene.view.horizontalScrollBar()->value();
    const int v = scene.view.verticalScrollBar()->value();
    const auto map = [&](CPoint p) {
        return QPointF(std::lround(p.x * scale) - h, std::lround(-p.y * scale) - v);
    };
    const QBrush body(QColor(200, 200, 255));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(body);
        for (const auto& member : scene.doc.Model().Members()) {
            QPolygonF polygon;
            polygon.reserve(CMember::kOutlinePoints);
            for (CPoint p : member->GetOutline())
                polygon.append(map(p));
            painter.drawPolygon(polygon);
            for (CPoint end : {member->GetEnd1(), member->GetEnd2()})
                painter.drawEllipse(QRectF(map(CPoint(end.x - 2, end.y + 2)), map(CPoint(end.x + 2, end.y - 2))));
        }
    }
}

void BM_OnDrawWholePane(benchmark::State& state) { PaintThroughOnDraw(state, 1400, 1400); }
void BM_DirectWholePane(benchmark::State& state) { PaintDirectly(state, 1400, 1400); }
void BM_OnDrawSmallPane(benchmark::State& state) { PaintThroughOnDraw(state, 300, 200); }
void BM_DirectSmallPane(benchmark::State& state) { PaintDirectly(state, 300, 200); }

// A 10^4-panel Pratt bridge (2 * 10^4 joints) numbered along the span, made and saved on first use beside
// the lattice. Sketching it through the editing rules takes a good many seconds: every new end looks for
// its joint among all the others.
const QString& BridgePath() {
    static const QString path = [] {
        const QString file = TheScene().dir.filePath(QStringLiteral("bridge.trs"));
        CQtUserInteraction ui;
        CKestranaDoc doc(ui);
        doc.OnNewDocument();
        TrussSettings settings = doc.Model().Settings();
        settings.dGridScale = 2.0;
        doc.Model().SetSettings(settings);
        CTrussBuilder builder(doc);
        builder.AddPrattBridgeAlongSpan(10000, 10, 10);
        builder.AddHinge(0, 0);
        builder.AddRoller(100000, 0, 0.0);
        doc.OnSaveDocument(file);
        return file;
    }();
    return path;
}

// Reading the file alone, for comparison with opening it in the window.
void LoadFile(benchmark::State& state, const QString& path) {
    CQtUserInteraction ui;
    CKestranaDoc doc(ui);
    for (auto _ : state) {
        const CFileResult result = doc.OnOpenDocument(path);
        if (!result.ok)
            state.SkipWithError(result.message.toStdString().c_str());
    }
}

// Open through the application: read, fill the three lists, initial update, and paint both panes.
void OpenAndShow(benchmark::State& state, const QString& path) {
    CStartupSplash::AllowSplash(false);
    CQtUserInteraction ui;
    CKestranaApp app(&ui);
    app.InitInstance({QStringLiteral("kestrana")});
    app.MainFrame()->resize(1280, 900);
    QApplication::processEvents();
    for (auto _ : state) {
        if (!app.OpenDocumentFile(path))
            state.SkipWithError("open failed");
        app.MainFrame()->GetDrawingView()->UpdateNow();
        app.MainFrame()->GetListView()->MembersList()->repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = app.MainFrame()->GetListView()->MembersList()->GetItemCount();
}

void BM_LoadFile(benchmark::State& state) { LoadFile(state, TheScene().path); }
void BM_OpenAndShow(benchmark::State& state) { OpenAndShow(state, TheScene().path); }
void BM_LoadBridge(benchmark::State& state) { LoadFile(state, BridgePath()); }
void BM_OpenAndShowBridge(benchmark::State& state) { OpenAndShow(state, BridgePath()); }

BENCHMARK(BM_OnDrawWholePane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectWholePane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnDrawSmallPane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSmallPane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBridge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowBridge)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CBenchApplication application(argc, argv);
    auto scene = std::make_unique<Scene>();
    g_pScene = scene.get();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("OnDraw / direct QPainter, whole pane", "BM_OnDrawWholePane", "BM_DirectWholePane");
    reporter.PrintRatio("OnDraw, small pane / whole pane", "BM_OnDrawSmallPane", "BM_OnDrawWholePane");
    reporter.PrintRatio("OnDraw / direct QPainter, small pane", "BM_OnDrawSmallPane", "BM_DirectSmallPane");
    reporter.PrintRatio("open and show / load alone", "BM_OpenAndShow", "BM_LoadFile");
    reporter.PrintRatio("bridge of 2 * 10^4 joints: open and show / load alone", "BM_OpenAndShowBridge",
                        "BM_LoadBridge");
    std::fflush(stdout);
    g_pScene = nullptr;
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
