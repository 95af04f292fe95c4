// The printed report of a 10 033-member lattice: laying out its pages, and previewing every page as Print
// Preview does, against one full repaint of the drawing view showing the same truss.

#include "BenchSupport.h"
#include "dialogs/QtUserInteraction.h"
#include "document/KestranaDoc.h"
#include "platform/DC.h"
#include "reports/PrintReport.h"
#include "views/KestranaView.h"

#include <QApplication>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

struct Scene {
    CQtUserInteraction ui;
    CKestranaDoc doc{ui};
    CKestranaView view;

    Scene() {
        doc.OnNewDocument();
        BuildLattice(doc, 58, 57);
        doc.AddView(&view);
        view.resize(1400 + view.verticalScrollBar()->width(), 1000 + view.horizontalScrollBar()->height());
        view.show();
        view.OnInitialUpdate();
        QApplication::processEvents();
    }
    ~Scene() { doc.RemoveView(&view); }
};

Scene* g_pScene = nullptr;

void BM_FullRepaint(benchmark::State& state) {
    CKestranaView& view = g_pScene->view;
    for (auto _ : state) {
        view.InvalidateAll();
        view.UpdateNow();
    }
    state.counters["members"] = static_cast<double>(g_pScene->doc.Model().Members().size());
}

// The layout alone, on a letter page of a PDF kept in memory at the writer's 1200 dots per inch.
void BM_Paginate(benchmark::State& state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    CPrintReport::SetPageLayout(writer);
    QPainter painter(&writer);
    CDC dc(&painter, true);
    dc.SetMapModeLoEnglish(writer.logicalDpiX(), writer.logicalDpiY());
    int pages = 0;
    for (auto _ : state) {
        CPrintReport report(g_pScene->doc, dc);
        pages = report.Paginate();
    }
    state.counters["pages"] = pages;
}

// What Print Preview does each time it shows the report: the view's print job on the preview's printer,
// every page recorded.
void BM_Preview(benchmark::State& state) {
    QPrinter printer(QPrinter::HighResolution);
    g_pScene->view.OnPreparePrinting(printer);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                     [](QPrinter* p) { g_pScene->view.PrintPages(*p); });
    for (auto _ : state)
        preview.updatePreview();
    state.counters["pages"] = preview.pageCount();
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paginate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const CBenchApplication application(argc, argv);
    auto scene = std::make_unique<Scene>();
    g_pScene = scene.get();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("paginate / full repaint", "BM_Paginate", "BM_FullRepaint");
    reporter.PrintRatio("preview of every page / full repaint", "BM_Preview", "BM_FullRepaint");
    std::fflush(stdout);
    g_pScene = nullptr;
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
