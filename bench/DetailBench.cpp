// Filling the detail pages from a large database, showing them, and scrolling
// their lists. Run offscreen with the file to load as the first argument:
//   QT_QPA_PLATFORM=offscreen velmora_detail_bench gen100.dbc
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

#include "DBCFileParsa.h"
#include "DownView.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "ReportModel.h"
#include "ReportTable.h"
#include "SIGTab.h"
#include "SigListModel.h"
#include "TabPage.h"

namespace {

CDBCFileParsa* g_pDB = nullptr;
CDownView* g_pView = nullptr;

void ShowTab(int nTab) {
    QTabBar* bar = g_pView->GetTabCtrl()->GetTabBar();
    bar->setCurrentIndex(nTab);
    QApplication::processEvents();
}

// FillDetails alone: the three pages take the database.
void BM_FillDetails(benchmark::State& state) {
    for (auto _ : state) {
        g_pView->FillDetails(g_pDB);
        state.PauseTiming();
        g_pView->ClearDetails();
        state.ResumeTiming();
    }
    state.counters["signals"] = static_cast<double>(g_pDB->m_vecSig.size());
}
BENCHMARK(BM_FillDetails)->Unit(benchmark::kMillisecond);

// FillDetails and the first picture of a page: what the user waits for
// after a load before the list shows its rows.
void BM_FillAndShowPage(benchmark::State& state) {
    int tab = static_cast<int>(state.range(0));
    ShowTab(tab);
    QAbstractItemView* list = tab == 2 ? static_cast<QAbstractItemView*>(g_pView->GetSigPage()->GetSigList())
                                       : g_pView->GetMsgPage()->GetMsgList();
    for (auto _ : state) {
        g_pView->FillDetails(g_pDB);
        QApplication::processEvents();
        list->viewport()->repaint();
        state.PauseTiming();
        g_pView->ClearDetails();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(tab == 2 ? "signal page" : "message page");
}
BENCHMARK(BM_FillAndShowPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One page down and its repaint, in the middle of the filled list.
void BM_ScrollPage(benchmark::State& state) {
    int tab = static_cast<int>(state.range(0));
    ShowTab(tab);
    g_pView->FillDetails(g_pDB);
    QApplication::processEvents();
    QAbstractItemView* list = tab == 2 ? static_cast<QAbstractItemView*>(g_pView->GetSigPage()->GetSigList())
                                       : g_pView->GetMsgPage()->GetMsgList();
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep());
        list->viewport()->repaint();
    }
    g_pView->ClearDetails();
    state.SetLabel(tab == 2 ? "signal list" : "message list");
}
BENCHMARK(BM_ScrollPage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The biggest message on the layout grid: laid out and painted.
void BM_GridShowMessage(benchmark::State& state) {
    ShowTab(1);
    g_pView->FillDetails(g_pDB);
    int biggest = 0;
    for (int i = 0; i < static_cast<int>(g_pDB->m_vecMsg.size()); ++i)
        if (g_pDB->m_vecMsg[i].m_nSigCount > g_pDB->m_vecMsg[biggest].m_nSigCount) biggest = i;
    CMSGSIGStatic* grid = g_pView->GetMsgPage()->GetGrid();
    for (auto _ : state) {
        grid->SetMessage(biggest);
        grid->viewport()->repaint();
    }
    state.counters["signals"] = g_pDB->m_vecMsg[biggest].m_nSigCount;
    g_pView->ClearDetails();
}
BENCHMARK(BM_GridShowMessage)->Unit(benchmark::kMicrosecond);

// The grid's tooltip text for a point in a row of the biggest message.
void BM_GridTip(benchmark::State& state) {
    ShowTab(1);
    g_pView->FillDetails(g_pDB);
    int biggest = 0;
    for (int i = 0; i < static_cast<int>(g_pDB->m_vecMsg.size()); ++i)
        if (g_pDB->m_vecMsg[i].m_nSigCount > g_pDB->m_vecMsg[biggest].m_nSigCount) biggest = i;
    CMSGSIGStatic* grid = g_pView->GetMsgPage()->GetGrid();
    grid->SetMessage(biggest);
    CRect row = grid->GetRowRect(3);
    QPoint p(grid->XOfBit(4), (row.top + row.bottom) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(grid->TipTextAt(p));
    g_pView->ClearDetails();
}
BENCHMARK(BM_GridTip)->Unit(benchmark::kMicrosecond);

// Sizing the signal list's columns to their texts: the rows in sight and a
// sample of the others, never the whole list.
void BM_FitSignalColumns(benchmark::State& state) {
    ShowTab(2);
    g_pView->FillDetails(g_pDB);
    QApplication::processEvents();
    CReportTable* table = CReportTable::Of(g_pView->GetSigPage()->GetSigList());
    for (auto _ : state) table->FitColumns(false);
    g_pView->ClearDetails();
}
BENCHMARK(BM_FitSignalColumns)->Unit(benchmark::kMillisecond);

// A click on a heading of the signal list: the sort and the repaint.
void BM_SortSignals(benchmark::State& state) {
    int column = static_cast<int>(state.range(0));
    ShowTab(2);
    g_pView->FillDetails(g_pDB);
    QApplication::processEvents();
    QTableView* list = g_pView->GetSigPage()->GetSigList();
    CReportTable* table = CReportTable::Of(list);
    for (auto _ : state) {
        table->SortByColumn(column);
        list->viewport()->repaint();
        state.PauseTiming();
        table->SortByColumn(-1);
        state.ResumeTiming();
    }
    state.SetLabel(table->Model()->Heading(column).toStdString());
    g_pView->ClearDetails();
}
BENCHMARK(BM_SortSignals)->Arg(2)->Arg(8)->Arg(13)->Unit(benchmark::kMillisecond);

// The same sort of a list model that no view shows: the sort alone.
void BM_SortSignalModel(benchmark::State& state) {
    int column = static_cast<int>(state.range(0));
    CSigListModel model;
    model.SetDatabase(g_pDB);
    for (auto _ : state) {
        model.Sort(column);
        state.PauseTiming();
        model.Sort(-1);
        state.ResumeTiming();
    }
    state.SetLabel(model.Heading(column).toStdString());
}
BENCHMARK(BM_SortSignalModel)->Arg(2)->Arg(8)->Arg(13)->Unit(benchmark::kMillisecond);

// The signal list's "Export…": every row it shows, as CSV and as XLSX.
void BM_ExportSignalList(benchmark::State& state) {
    const bool bXlsx = state.range(0) != 0;
    ShowTab(2);
    g_pView->FillDetails(g_pDB);
    QApplication::processEvents();
    CReportTable* table = CReportTable::Of(g_pView->GetSigPage()->GetSigList());
    const QString strPath = QDir::temp().filePath(bXlsx ? QStringLiteral("velmora_detail_bench.xlsx")
                                                        : QStringLiteral("velmora_detail_bench.csv"));
    QString strError;
    for (auto _ : state)
        if (!table->ExportTo(strPath, strError)) state.SkipWithError(strError.toStdString().c_str());
    QFile::remove(strPath);
    state.SetLabel(bXlsx ? "xlsx" : "csv");
    g_pView->ClearDetails();
}
BENCHMARK(BM_ExportSignalList)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Double-clicking a signal: its attributes, comment and value descriptions
// shown and painted.
void BM_ShowSignal(benchmark::State& state) {
    ShowTab(2);
    g_pView->FillDetails(g_pDB);
    QApplication::processEvents();
    CSIGTab* page = g_pView->GetSigPage();
    int row = static_cast<int>(g_pDB->m_vecSig.size()) / 2;
    for (auto _ : state) {
        page->OnDblclkSigList(row);
        page->repaint();
    }
    g_pView->ClearDetails();
}
BENCHMARK(BM_ShowSignal)->Unit(benchmark::kMillisecond);

// Double-clicking the biggest message: grid, attributes and comment shown
// and painted.
void BM_ShowMessage(benchmark::State& state) {
    ShowTab(1);
    g_pView->FillDetails(g_pDB);
    QApplication::processEvents();
    CMSGTab* page = g_pView->GetMsgPage();
    int biggest = 0;
    for (int i = 0; i < static_cast<int>(g_pDB->m_vecMsg.size()); ++i)
        if (g_pDB->m_vecMsg[i].m_nSigCount > g_pDB->m_vecMsg[biggest].m_nSigCount) biggest = i;
    page->GetMsgList()->setCurrentIndex(page->GetMsgList()->model()->index(biggest, 0));
    for (auto _ : state) {
        page->OnDblclkMsgList();
        page->repaint();
    }
    g_pView->ClearDetails();
}
BENCHMARK(BM_ShowMessage)->Unit(benchmark::kMillisecond);

// Copying a thousand selected rows of the signal list as text.
void BM_CopySignalRows(benchmark::State& state) {
    ShowTab(2);
    g_pView->FillDetails(g_pDB);
    QTableView* list = g_pView->GetSigPage()->GetSigList();
    QAbstractItemModel* model = list->model();
    list->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(999, 0)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    CReportTable* table = CReportTable::Of(list);
    for (auto _ : state) benchmark::DoNotOptimize(table->SelectionText());
    g_pView->ClearDetails();
}
BENCHMARK(BM_CopySignalRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.dbc [benchmark options]\n", argv[0]);
        return 2;
    }
    std::string error;
    CArchive ar;
    if (!ar.Open(argv[1], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    CDBCFileParsa db;
    if (!db.Load(ar)) {
        std::fprintf(stderr, "%s: %s\n", argv[1],
                     ar.IsError() ? ar.GetError().c_str() : "the load was rejected");
        return 1;
    }
    db.RunPostLoad();

    CDownView view;
    view.OnInitialUpdate();
    view.show();
    view.resize(1800, 330);
    QApplication::processEvents();
    g_pDB = &db;
    g_pView = &view;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
