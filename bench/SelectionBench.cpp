// Times of a selection on a large database: from the moment something is
// selected (from outside, in the tree, in the diagram) until every linked
// pane (tree, diagram, node message lists, detail pages) has updated and
// painted; and of the diagram's hover tooltips.
//
// usage: velmora_selection_bench FILE.dbc [--benchmark_... flags]
// e.g. on the 100 MB file scripts/bench generates.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <random>

#include "BenchUtil.h"
#include "DBCListView.h"
#include "DBCTreeView.h"
#include "DownView.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"
#include "WinApp.h"

namespace {

CVelmoraDoc* g_doc = nullptr;

// The panes of the main window at the sizes they have in a 1600 x 1000 window.
struct Panes {
    CDBCTreeView tree;
    CDBCListView list;
    CDownView down;
    CVelmoraView diagram;
    Panes() {
        g_pTreeView = &tree;
        g_pListView = &list;
        tree.resize(240, 700);
        list.resize(420, 700);
        down.resize(1360, 250);
        diagram.resize(1000, 700);
        for (CView* v : std::initializer_list<CView*>{&tree, &list, &down, &diagram}) {
            v->AttachDocument(g_doc);
            v->GetWnd()->show();
            v->OnInitialUpdate();
        }
        down.resize(1360, 251);  // the pages are laid out at a size change
    }
    // Paints every pane now, as the window would after the selection.
    void Paint() {
        tree.viewport()->repaint();
        list.viewport()->repaint();
        down.repaint();
        diagram.viewport()->repaint();
    }
};
Panes* g_panes = nullptr;

const CDBCFileParsa& Db() {
    return g_doc->m_DBCFile;
}

// Selected from outside the panes (the command line, a search): random
// objects of one kind, every pane following.
void BM_SelectFromOutside(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    size_t count = kind == CDbObject::Node  ? Db().m_vecNode.size()
                   : kind == CDbObject::Msg ? Db().m_vecMsg.size()
                                            : Db().m_vecSig.size();
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    for (auto _ : state) {
        g_doc->m_selection.Select({kind, static_cast<int>(pick(rng))});
        g_panes->Paint();
    }
}

void BM_SelectBusiestReceiver(benchmark::State& state) {
    const int node = BusiestReceiver(Db());
    for (auto _ : state) {
        g_doc->m_selection.Select({CDbObject::Node, node});
        g_panes->Paint();
    }
}

// A signal clicked in the tree, as the user does it.
void BM_SelectSignalInTree(benchmark::State& state) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<size_t> pick(0, Db().m_vecSig.size() - 1);
    for (auto _ : state) {
        QModelIndex item = g_panes->tree.GetModel().IndexOf(CDbObject::Sig, static_cast<int>(pick(rng)));
        g_panes->tree.setCurrentIndex(item);
        g_panes->Paint();
    }
}

// A click in the diagram on a random signal.
void BM_ClickInDiagram(benchmark::State& state) {
    CVelmoraView& diagram = g_panes->diagram;
    const auto& sigs = diagram.GetSigs();
    std::mt19937 rng(5);
    std::uniform_int_distribution<size_t> pick(0, sigs.size() - 1);
    for (auto _ : state) {
        const CRect& rc = sigs[pick(rng)].m_rect;
        diagram.SelectAt(rc.left, rc.top);
        g_doc->m_selection.Select(CVelmoraView::ObjectOf(diagram.GetSelected()), CSelectionHub::Diagram);
        g_panes->Paint();
    }
}

// The tooltip of what is under the pointer: random signals, and the node
// that receives the most.
void BM_TooltipOfSignal(benchmark::State& state) {
    const auto& sigs = g_panes->diagram.GetSigs();
    std::mt19937 rng(9);
    std::uniform_int_distribution<size_t> pick(0, sigs.size() - 1);
    for (auto _ : state) {
        const CRect& rc = sigs[pick(rng)].m_rect;
        benchmark::DoNotOptimize(g_panes->diagram.TipAt(rc.left, rc.top));
    }
}

void BM_TooltipOfBusiestReceiver(benchmark::State& state) {
    const CRect& rc = g_panes->diagram.GetNodes()[BusiestReceiver(Db())].m_rect;
    for (auto _ : state) benchmark::DoNotOptimize(g_panes->diagram.TipAt(rc.left + 1, rc.top + 1));
}

}  // namespace

BENCHMARK(BM_SelectFromOutside)
    ->Arg(CDbObject::Node)
    ->Arg(CDbObject::Msg)
    ->Arg(CDbObject::Sig)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectBusiestReceiver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectSignalInTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickInDiagram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TooltipOfSignal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TooltipOfBusiestReceiver)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!TakeFileArgument(argc, argv)) return 2;
    int qargc = 1;
    QApplication app(qargc, argv);
    CWinApp winApp("Velmora");
    CVelmoraDoc doc;
    g_doc = &doc;
    Panes panes;
    g_panes = &panes;
    if (!doc.OnOpenDocument(QString::fromLocal8Bit(argv[1])) || !doc.m_DBCFile.m_bLoaded) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    for (CView* v : std::initializer_list<CView*>{&panes.tree, &panes.list, &panes.down, &panes.diagram})
        v->OnInitialUpdate();
    QApplication::processEvents();
    std::printf("%s: %zu nodes, %zu messages, %zu signals\n", argv[1], doc.m_DBCFile.m_vecNode.size(),
                doc.m_DBCFile.m_vecMsg.size(), doc.m_DBCFile.m_vecSig.size());
    return RunBenchmarksAfterFile(argc, argv);
}
