// Times of the bus diagram on a large database: building and linking its
// entities, one full repaint of an 1800 x 1100 window at scale 1, fitted to
// the window and in between, with and without a node selected, a click, and
// printing on A4: planning the pages, one tile and the overview page, each
// rendered into a PDF file.
//
// usage: velmora_diagram_bench FILE.dbc [--benchmark_... flags]
// e.g. on the file scripts/bench generates (200 nodes, 100 MB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "BenchUtil.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"

namespace {

CVelmoraDoc* g_doc = nullptr;
CVelmoraView* g_view = nullptr;

void Repaint() {
    g_view->Invalidate(1);
    g_view->viewport()->repaint();
}

void BM_BuildDiagram(benchmark::State& state) {
    for (auto _ : state) {
        g_view->ClearDiagram();
        g_view->BuildDiagram(&g_doc->m_DBCFile, g_doc->m_nDiagramWidth, g_doc->m_nDiagramHeight);
    }
    g_view->LinkDiagram();
    state.counters["signals"] = static_cast<double>(g_view->GetSigs().size());
}

void BM_LinkDiagram(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_view->ClearDiagram();
        g_view->BuildDiagram(&g_doc->m_DBCFile, g_doc->m_nDiagramWidth, g_doc->m_nDiagramHeight);
        state.ResumeTiming();
        g_view->LinkDiagram();
    }
}

// At scale 1 over the first nodes' lowest messages, the densest part of the
// picture: every row full of signals and labels.
void AtScaleOne() {
    g_view->SetZoomSizes(CSize(g_doc->m_nDiagramWidth, g_doc->m_nDiagramHeight));
    const CRect& bar = g_view->GetBus()->m_rect;
    g_view->CenterOnLogical({900, bar.top - 500});
}

void BM_RepaintScale1(benchmark::State& state) {
    g_view->SelectEntity(state.range(0) ? ENTITY_NODE : 0, 1);
    AtScaleOne();
    for (auto _ : state) Repaint();
}

void BM_RepaintFitted(benchmark::State& state) {
    g_view->SelectEntity(state.range(0) ? ENTITY_NODE : 0, 1);
    g_view->ZoomToFit();
    for (auto _ : state) Repaint();
}

// Outlines without labels: 0.3 shows about 20 node columns.
void BM_RepaintScale03(benchmark::State& state) {
    g_view->SelectEntity(state.range(0) ? ENTITY_NODE : 0, 1);
    AtScaleOne();
    g_view->ZoomOutAt(nullptr, 1 / 0.3f);
    for (auto _ : state) Repaint();
}

void BM_SelectAt(benchmark::State& state) {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> x(0, g_doc->m_nDiagramWidth - 1), y(0, g_doc->m_nDiagramHeight - 1);
    for (auto _ : state) benchmark::DoNotOptimize(g_view->SelectAt(x(rng), y(rng)));
}

// A printer writing a PDF file, its page planned for the diagram.
struct PdfPage {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    PdfPage() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        AtScaleOne();
        g_view->SetPageOrientation(&printer);
    }
    // Renders one page of the print, as printing does, into its own file.
    void Render(int nPage) {
        QPainter painter(&printer);
        CDC dc(&painter, true);
        QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        dc.SetDeviceCaps(page.width(), page.height(), printer.resolution(), printer.resolution());
        CPrintInfo info;
        info.m_pPrinter = &printer;
        info.m_nCurPage = nPage;
        g_view->OnPrepareDC(&dc, &info);
        g_view->OnPrint(&dc, &info);
    }
};

void BM_PlanPrint(benchmark::State& state) {
    PdfPage pdf;
    for (auto _ : state) benchmark::DoNotOptimize(g_view->PlanPrintOn(&pdf.printer, true));
    const PrintPlan& plan = g_view->GetPrintPlan();
    state.counters["pages"] = plan.PageCount();
    state.counters["pt_per_unit"] = plan.fTileScale * 72 / pdf.printer.resolution();
}

// The tile with the first node's lowest messages, the densest of all.
void BM_PrintTile(benchmark::State& state) {
    g_view->SelectEntity(0, 0);
    PdfPage pdf;
    const PrintPlan& plan = g_view->GetPrintPlan();
    const CRect& first = g_view->GetMsgs().front().m_rect;
    int page = 0;
    for (size_t i = 0; i < plan.tiles.size() && !page; ++i)
        if (plan.tiles[i].rcLogical.Intersects(first)) page = static_cast<int>(i) + (plan.bOverview ? 2 : 1);
    if (!page) {
        state.SkipWithError("no tile holds the first message");
        return;
    }
    for (auto _ : state) pdf.Render(page);
}

void BM_PrintOverview(benchmark::State& state) {
    g_view->SelectEntity(0, 0);
    PdfPage pdf;
    for (auto _ : state) pdf.Render(1);
}

}  // namespace

BENCHMARK(BM_BuildDiagram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinkDiagram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintScale1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintScale03)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFitted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOverview)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (!TakeFileArgument(argc, argv)) return 2;
    int qargc = 1;
    QApplication app(qargc, argv);
    CVelmoraView view;
    view.resize(1800, 1100);
    view.show();
    QApplication::processEvents();
    CVelmoraDoc doc;
    view.AttachDocument(&doc);
    g_doc = &doc;
    g_view = &view;
    if (!doc.OnOpenDocument(QString::fromLocal8Bit(argv[1])) || !doc.m_DBCFile.m_bLoaded) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu nodes, %zu messages, %zu signals, diagram %d x %d\n", argv[1],
                doc.m_DBCFile.m_vecNode.size(), doc.m_DBCFile.m_vecMsg.size(), doc.m_DBCFile.m_vecSig.size(),
                doc.m_nDiagramWidth, doc.m_nDiagramHeight);
    return RunBenchmarksAfterFile(argc, argv);
}
