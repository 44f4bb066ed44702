// Filling and showing the database tree and the node message lists for a
// large file. Run with the file in VELMORA_BENCH_DBC, for example:
//   python3 ../shared/tools/gen_dbc.py --seed 3 --target-size 100M --nodes 200
//       --signals-per-message 16 -o build/gen100.dbc
//   VELMORA_BENCH_DBC=build/gen100.dbc QT_QPA_PLATFORM=offscreen build/bench/browse_bench
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

#include "DBCListView.h"
#include "DBCTreeView.h"
#include "PaneRegistry.h"
#include "ReportTable.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// Measures the tree and list panes against one loaded document. main opens the file, points this
// global at the document on its stack, and then lets the library run the registered benchmarks one
// after another. Each benchmark builds its own pair of panes, does the filling it needs, and times
// a loop over fills, paints, sorts or selections. They all read the same database, so a benchmark
// that changes it has to put it back before returning.
CVelmoraDoc* g_pBenchDoc = nullptr;

const CDBCFileParsa& Db() {
    return g_pBenchDoc->m_DBCFile;
}

// The node that receives the most signals (the placeholder node in
// generated files).
int BusiestReceiver() {
    // The strict comparison below keeps the earliest node on a tie, and 0 is also the answer when
    // no node receives anything. The result is an index from 0, hence the + 1 where it goes to
    // FillLists.
    int best = 0;
    size_t most = 0;
    for (size_t i = 0; i < Db().m_vecNode.size(); ++i) {
        size_t n = 0;
        for (const NODE_ReceMSG_T& rec : Db().m_vecNode[i].m_vecReceMsg) n += rec.m_vecSig.size();
        if (n > most) most = n, best = static_cast<int>(i);
    }
    return best;
}

// Ranks by messages sent, not by signals as BusiestReceiver does; on a tie the earlier node stays.
int BusiestSender() {
    int best = 0;
    for (size_t i = 0; i < Db().m_vecNode.size(); ++i)
        if (Db().m_vecNode[i].m_nTxMsgCount > Db().m_vecNode[best].m_nTxMsgCount) best = static_cast<int>(i);
    return best;
}

// Both panes on the benchmark document, sized and initialised but never shown. Only one may exist
// at a time, because g_pListView holds the address of its list.
struct Panes {
    CDBCTreeView tree;
    CDBCListView list;
    Panes() {
        tree.AttachDocument(g_pBenchDoc);
        list.AttachDocument(g_pBenchDoc);
        tree.resize(400, 900);
        list.resize(600, 900);
        tree.OnInitialUpdate();
        list.OnInitialUpdate();
        g_pListView = &list;
    }
    // This body runs before the members are destroyed, so the global is already null when the list
    // goes away.
    ~Panes() { g_pListView = nullptr; }
};

CDBCFileParsa* MutableDb() {
    return &g_pBenchDoc->m_DBCFile;
}

void BM_FillTree(benchmark::State& state) {
    Panes panes;
    for (auto _ : state) {
        panes.tree.FillTree(MutableDb());
        state.PauseTiming();
        // Emptied with the clock stopped, so each timed fill starts from an empty tree and the
        // clearing is not counted.
        panes.tree.ClearTree();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(Db().m_vecNode.size());
    state.counters["signals"] = static_cast<double>(Db().m_vecSig.size());
}

// Filled, the root expanded by the first update, and the first picture.
void BM_FillTreeAndShow(benchmark::State& state) {
    Panes panes;
    for (auto _ : state) {
        panes.tree.FillTree(MutableDb());
        panes.tree.OnInitialUpdate();
        // The pane is never shown, so grab() is what makes it paint.
        benchmark::DoNotOptimize(panes.tree.grab());
        state.PauseTiming();
        panes.tree.ClearTree();
        state.ResumeTiming();
    }
}

// Opening the node that sends the most messages, and one of its messages.
void BM_ExpandBusiestNodeAndShow(benchmark::State& state) {
    Panes panes;
    panes.tree.FillTree(MutableDb());
    panes.tree.OnInitialUpdate();
    // Taken once, before the loop: the loop only expands and collapses, and does not refill the
    // model the index belongs to.
    QModelIndex node = panes.tree.GetModel().index(BusiestSender(), 0, panes.tree.GetRootItem());
    for (auto _ : state) {
        panes.tree.expand(node);
        panes.tree.expand(panes.tree.GetModel().index(0, 0, node));
        benchmark::DoNotOptimize(panes.tree.grab());
        state.PauseTiming();
        panes.tree.collapseAll();
        // collapseAll closes the root too; opening it again gives every iteration the same start,
        // with the nodes in sight.
        panes.tree.expand(panes.tree.GetRootItem());
        state.ResumeTiming();
    }
    state.counters["messages"] = Db().m_vecNode[BusiestSender()].m_nTxMsgCount;
}

void BM_FillLists(benchmark::State& state) {
    Panes panes;
    int node = BusiestReceiver();
    for (auto _ : state) {
        // Unlike in BM_FillTree, the clearing is inside the timed part.
        panes.list.ClearLists();
        panes.list.FillLists(MutableDb(), node + 1);
    }
    state.counters["rows"] = panes.list.GetModel().rowCount();
}

void BM_FillListsAndShow(benchmark::State& state) {
    Panes panes;
    int node = BusiestReceiver();
    for (auto _ : state) {
        panes.list.ClearLists();
        panes.list.FillLists(MutableDb(), node + 1);
        benchmark::DoNotOptimize(panes.list.grab());
    }
    state.counters["rows"] = panes.list.GetModel().rowCount();
}

// A node that receives every signal of the file, for the worst case.
void BM_FillListsEverySignal(benchmark::State& state) {
    Panes panes;
    CDBCFileParsa* pDB = MutableDb();
    // The node is added to the shared database itself. The reference holds only while m_vecNode
    // does not grow again.
    DBCNODE_T& all = pDB->m_vecNode.emplace_back();
    all.m_szName = "Everyone";
    for (size_t m = 0; m < pDB->m_vecMsg.size(); ++m) {
        NODE_ReceMSG_T& rec = all.m_vecReceMsg.emplace_back();
        rec.m_nMsg = static_cast<int32_t>(m);
        // A message's signals are consecutive in the file's signal list: with m_nFirstSig 40 and
        // m_nSigCount 3 this adds 40, 41 and 42.
        for (int k = 0; k < pDB->m_vecMsg[m].m_nSigCount; ++k)
            rec.m_vecSig.push_back(pDB->m_vecMsg[m].m_nFirstSig + k);
    }
    // FillLists counts nodes from 1, so the size is the number of the node just added: after 200
    // nodes it has index 200 and number 201.
    int node = static_cast<int>(pDB->m_vecNode.size());
    for (auto _ : state) {
        panes.list.ClearLists();
        panes.list.FillLists(pDB, node);
        benchmark::DoNotOptimize(panes.list.grab());
    }
    state.counters["rows"] = panes.list.GetModel().rowCount();
    // The lists are emptied while their node still exists. Removing the node then matters to later
    // runs: left in, it would win BusiestReceiver and change what BM_SortLists measures.
    panes.list.ClearLists();
    pDB->m_vecNode.pop_back();
}

// A click on the SIG heading of the busiest receiver's lists: the sort and
// the repaint.
void BM_SortLists(benchmark::State& state) {
    Panes panes;
    panes.list.FillLists(MutableDb(), BusiestReceiver() + 1);
    CReportTable* table = CReportTable::Of(&panes.list);
    for (auto _ : state) {
        table->SortByColumn(CNodeRxModel::kColSig);
        benchmark::DoNotOptimize(panes.list.grab());
        state.PauseTiming();
        table->SortByColumn(-1);
        state.ResumeTiming();
    }
    state.counters["rows"] = panes.list.GetModel().rowCount();
}

// Selecting the last signal of the last node: the diagram base walk over
// every message and the refill of the lists.
void BM_SelectLastSignal(benchmark::State& state) {
    Panes panes;
    panes.tree.FillTree(MutableDb());
    panes.tree.OnInitialUpdate();
    const CDBCTreeModel& model = panes.tree.GetModel();
    // Starts at the last node and keeps stepping to the last child until a row has none.
    QModelIndex node = model.index(static_cast<int>(Db().m_vecNode.size()) - 1, 0, panes.tree.GetRootItem());
    while (model.rowCount(node) > 0) node = model.index(model.rowCount(node) - 1, 0, node);
    for (auto _ : state) {
        panes.tree.selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
        state.PauseTiming();
        panes.tree.selectionModel()->clearSelection();
        state.ResumeTiming();
    }
}

}  // namespace

// The macros register before main starts, and the benchmarks run in this order.
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTreeAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandBusiestNodeAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListsAndShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListsEverySignal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectLastSignal)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt chooses its platform plugin;
    // a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CWinApp winApp("Velmora");
    const char* path = std::getenv("VELMORA_BENCH_DBC");
    if (!path) {
        std::fprintf(stderr, "Set VELMORA_BENCH_DBC to the DBC file to measure.\n");
        return 1;
    }
    CVelmoraDoc doc;
    g_pBenchDoc = &doc;
    QElapsedTimer timer;
    timer.start();
    if (!doc.OnOpenDocument(QString::fromLocal8Bit(path)) || !doc.m_DBCFile.m_bLoaded) {
        std::fprintf(stderr, "%s: not loaded\n", path);
        return 1;
    }
    std::fprintf(stderr, "%s: %zu nodes, %zu messages, %zu signals, loaded in %lld ms\n", path,
                 doc.m_DBCFile.m_vecNode.size(), doc.m_DBCFile.m_vecMsg.size(), doc.m_DBCFile.m_vecSig.size(),
                 static_cast<long long>(timer.elapsed()));
    std::fprintf(stderr, "busiest receiver: %s; busiest sender: %s\n",
                 doc.m_DBCFile.m_vecNode[BusiestReceiver()].m_szName.c_str(),
                 doc.m_DBCFile.m_vecNode[BusiestSender()].m_szName.c_str());
    // QApplication has already taken Qt's own options out of argv; this takes the library's, such
    // as --benchmark_filter.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
