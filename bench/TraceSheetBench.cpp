// The Trace sheet on a big log, in the viewer's own window: the longest the
// event loop goes unanswered while the log loads and its sheet opens, how
// long after reading ends the message table is full, the redraw of a plot of
// four signals over the whole log and after zooms and pans, a jump of the
// frames table to its middle, and the memory the open sheet keeps beside the
// log file's size. Run offscreen, pinned to the cores to measure on:
//   QT_QPA_PLATFORM=offscreen taskset -c 0,1 velmora_trace_bench FILE.dbc LOG
// (bench/make_candump_log.py makes a log from a generated DBC file).
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "MainFrm.h"
#include "MainTabView.h"
#include "PaneRegistry.h"
#include "TraceFrameModel.h"
#include "TraceFrameTable.h"
#include "TraceLoader.h"
#include "TraceMsgModel.h"
#include "TracePlot.h"
#include "TraceView.h"
#include "Velmora.h"
#include "VelmoraDoc.h"
#include "ViewerBench.h"

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_trace_bench FILE.dbc LOG\n");
        return 64;
    }
    CBenchViewer viewer(argv, "velmora_trace_bench");
    QApplication& app = viewer.App();
    if (!viewer.Start(1600, 1000)) return 1;
    auto* pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    QElapsedTimer clock;
    clock.start();
    if (!theApp.OpenDocumentFile(QString::fromLocal8Bit(argv[1]))) return 1;
    std::printf("database: %.2f s\n", Ms(clock) / 1e3);
    app.processEvents();
    const double dLogMb = static_cast<double>(QFileInfo(QString::fromLocal8Bit(argv[2])).size()) / 1e6;
    const long nBaseKb = StatusKb("VmRSS");

    // 1. Loading: a timer that should fire every 5 ms measures the gaps of
    //    the event loop, from the start of reading until the sheet is shown.
    QElapsedTimer gap;
    double dMaxGapMs = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        dMaxGapMs = std::max(dMaxGapMs, Ms(gap));
        gap.restart();
    });
    clock.restart();
    gap.start();
    tick.start();
    theApp.OpenLog(QString::fromLocal8Bit(argv[2]));
    auto* pLoader = pFrame->findChild<CTraceLoader*>(QStringLiteral("logLoader"));
    if (!pLoader) return 1;
    // Reading ends with a call queued to the loader on this thread, which
    // then hands the log to the sheet: from there the sheet's time counts.
    QElapsedTimer sinceRead;
    struct ReadEnd : QObject {
        QElapsedTimer* pTimer;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MetaCall) pTimer->start();
            return false;
        }
    } readEnd;
    readEnd.pTimer = &sinceRead;
    pLoader->installEventFilter(&readEnd);
    CTraceView* pView = nullptr;
    while (!(pView = g_pMainTabView->findChild<CTraceView*>()) || !pView->Store())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    const double dSheetMs = Ms(sinceRead), dLoadS = Ms(clock) / 1e3;
    app.processEvents();
    tick.stop();
    const CLogStore& store = *pView->Store();
    std::printf(
        "load: %.2f s for %zu frames (%.1f MB); longest event-loop gap %.1f ms; message table full %.1f ms "
        "after "
        "reading ended (%d rows)\n",
        dLoadS, store.FrameCount(), dLogMb, dMaxGapMs, dSheetMs, pView->MessageModel()->rowCount());

    // 2. Four signals of the busiest messages, plotted as the menu does.
    std::vector<std::pair<uint64_t, int>> busy;
    const CDBCFileParsa& db = g_pDoc->m_DBCFile;
    for (std::size_t p = 0; p < store.m_vecPair.size(); ++p) {
        const int nMsg = pView->Stats().m_vecPair[p].m_nMsg;
        if (nMsg >= 0 && db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nSigCount > 0)
            busy.emplace_back(pView->Stats().m_vecPair[p].m_nCount, nMsg);
    }
    std::sort(busy.rbegin(), busy.rend());
    CTracePlot& plot = *pView->Plot();
    clock.restart();
    for (std::size_t i = 0; i < busy.size() && plot.Lanes().size() < 4; ++i)
        pView->PlotSignal(db.m_vecMsg[static_cast<std::size_t>(busy[i].second)].m_nFirstSig);
    uint64_t nSamples = 0;
    for (const CTracePlot::Lane& lane : plot.Lanes()) nSamples += lane.vecTrace[0].pSeries->size();
    std::printf("4 plots: %.3f s, %llu samples\n", Ms(clock) / 1e3,
                static_cast<unsigned long long>(nSamples));
    app.processEvents();
    const long nKeptKb = StatusKb("VmRSS") - nBaseKb;

    // 3. The frames table jumps to its middle and paints.
    CTraceFrameTable* pFrames = pView->FrameTable();
    clock.restart();
    pFrames->SelectPos(pView->FrameModel()->Total() / 2);
    pFrames->View()->viewport()->repaint();
    std::printf("frames table: %zu frames, to the middle, decoded and painted in %.2f ms\n",
                pView->FrameModel()->Total(), Ms(clock));

    // 4. Redraws: the whole log, then zoomed in around the middle and
    //    panned; the paint's wall clock and the GUI thread's CPU time.
    std::printf("plot at %dx%d\n", plot.width(), plot.height());
    auto Measure = [&](const char* pszWhat) {
        double dWorst = 0, dSum = 0, dCpuWorst = 0, dCpuSum = 0;
        int nDraws = 0;
        auto Draw = [&] {
            const double dCpu = ThreadCpuMs();
            plot.repaint();
            const double dCpuMs = ThreadCpuMs() - dCpu;
            dWorst = std::max(dWorst, plot.LastPaintMs());
            dSum += plot.LastPaintMs();
            dCpuWorst = std::max(dCpuWorst, dCpuMs);
            dCpuSum += dCpuMs;
            ++nDraws;
        };
        plot.ShowAll();
        for (int i = 0; i < 5; ++i) Draw();
        const double dWhole = dSum / nDraws, dWholeCpu = dCpuSum / nDraws;
        int64_t nFrom = plot.ViewFrom(), nTo = plot.ViewTo();
        for (int z = 0; z < 20; ++z) {
            const int64_t nSpan = (nTo - nFrom) * 7 / 10, nMid = nFrom + (nTo - nFrom) / 2;
            nFrom = nMid - nSpan / 2;
            nTo = nMid + nSpan / 2;
            plot.SetView(nFrom, nTo);
            Draw();
            plot.SetView(nFrom + nSpan / 10, nTo + nSpan / 10);
            Draw();
        }
        std::printf(
            "redraw of %s: whole log %.2f ms (CPU %.2f ms); over %d draws with zooms and pans mean %.2f ms "
            "(CPU %.2f), worst %.2f ms (CPU %.2f)\n",
            pszWhat, dWhole, dWholeCpu, nDraws, dSum / nDraws, dCpuSum / nDraws, dWorst, dCpuWorst);
    };
    Measure("4 signals of the busiest messages, in the window");
    // The same plot on its own at a large size: the cost follows the width.
    plot.setParent(nullptr);
    plot.resize(1600, 900);
    plot.show();
    app.processEvents();
    std::printf("plot at %dx%d\n", plot.width(), plot.height());
    Measure("4 signals of the busiest messages");
    // The heaviest case: four series of a sample in every frame of the log
    // (its first four payload bytes), ten million samples each.
    plot.Clear();
    clock.restart();
    for (int nByte = 0; nByte < 4; ++nByte) {
        auto pSeries = std::make_shared<CSignalSeries>();
        pSeries->m_vecTime.reserve(store.FrameCount());
        pSeries->m_vecValue.reserve(store.FrameCount());
        for (std::size_t i = 0; i < store.FrameCount(); ++i) {
            const LOGFRAME_T& f = store.m_vecFrame[i];
            if (f.m_nLength <= nByte) continue;
            pSeries->m_vecTime.push_back(f.m_nTime);
            pSeries->m_vecValue.push_back(store.Payload(f)[nByte]);
        }
        pSeries->BuildPyramid();
        CTracePlot::Trace t;
        t.strName = QStringLiteral("byte %1").arg(nByte);
        t.pSeries = pSeries;
        plot.AddTrace(-1, std::move(t));
    }
    std::printf("4 series of every frame's bytes: %.2f s, %zu samples each\n", Ms(clock) / 1e3,
                plot.Lanes()[0].vecTrace[0].pSeries->size());
    Measure("4 series of 10 M samples");
    std::printf(
        "memory: %.1f MB kept for the open sheet with its 4 plots (%.2f x the log); peak RSS %.1f MB with "
        "the "
        "database\n",
        nKeptKb / 1024.0, nKeptKb / 1024.0 / (dLogMb / 1.048576), StatusKb("VmHWM") / 1024.0);
    // The figures are out; the window and the database need no tidy end.
    viewer.RemoveSettings();
    std::fflush(stdout);
    std::_Exit(0);
}
