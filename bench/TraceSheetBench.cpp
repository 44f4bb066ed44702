// The Trace sheet on a big log: the longest the event loop goes unanswered
// while the log loads on its worker thread, the redraw of a plot of four
// signals over the whole log and after zooms and pans, and the memory kept
// beside the log file's size. Run offscreen:
//   QT_QPA_PLATFORM=offscreen velmora_trace_bench FILE.dbc LOG
// (bench/make_candump_log.py makes a log from a generated DBC file).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "DumpLoad.h"
#include "FrameDecoder.h"
#include "SignalSeries.h"
#include "TraceLoader.h"
#include "TracePlot.h"

namespace {

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

long StatusKb(const char* pszField) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string strKey = std::string(pszField) + ":";
    while (std::getline(in, line))
        if (line.rfind(strKey, 0) == 0) return std::atol(line.c_str() + strKey.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_trace_bench FILE.dbc LOG\n");
        return 64;
    }
    DumpFile file;
    file.strPath = argv[1];
    if (int status = LoadDumpFile(file, "WINDOWS-1252")) return status;
    std::ifstream size(argv[2], std::ios::binary | std::ios::ate);
    const double dLogMb = static_cast<double>(size.tellg()) / 1e6;
    const long nBaseKb = StatusKb("VmRSS");

    // Loading: a timer that should fire every 5 ms measures the gaps.
    CTraceLoader loader;
    QElapsedTimer clock, gap;
    double dMaxGapMs = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        dMaxGapMs = std::max(dMaxGapMs, static_cast<double>(gap.nsecsElapsed()) / 1e6);
        gap.restart();
    });
    bool bDone = false;
    QObject::connect(&loader, &CTraceLoader::finished, [&] { bDone = true; });
    clock.start();
    gap.start();
    tick.start();
    loader.Start(QString::fromLocal8Bit(argv[2]), -1);
    while (!bDone) app.processEvents(QEventLoop::WaitForMoreEvents);
    tick.stop();
    const double dLoadS = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    auto pStore = loader.TakeStore();
    if (loader.Status() != LogReadStatus::ok) {
        std::fprintf(stderr, "velmora_trace_bench: cannot read the log\n");
        return 1;
    }
    std::printf("load: %.2f s for %zu frames (%.1f MB); longest event-loop gap %.1f ms\n", dLoadS,
                pStore->FrameCount(), dLogMb, dMaxGapMs);

    // Four signals of the busiest messages.
    LOGSTATS_T stats = loader.TakeStats();
    std::vector<std::pair<uint64_t, int>> busy;
    CFrameDecoder decoder(file.db);
    for (std::size_t p = 0; p < pStore->m_vecPair.size(); ++p) {
        const int nMsg = decoder.FindMessage(pStore->m_vecPair[p].m_nId, pStore->m_vecPair[p].m_bExtended);
        if (nMsg >= 0 && file.db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nSigCount > 0)
            busy.emplace_back(stats.m_vecPair[p].m_nCount, nMsg);
    }
    std::sort(busy.rbegin(), busy.rend());
    CTracePlot plot;
    plot.resize(1600, 900);
    plot.SetExtent(pStore->StartTime(), pStore->EndTime(), pStore->StartTime());
    clock.restart();
    uint64_t nSamples = 0;
    for (std::size_t i = 0; i < busy.size() && plot.Lanes().size() < 4; ++i) {
        auto pSeries = std::make_shared<CSignalSeries>();
        std::string strError;
        const int nSig = file.db.m_vecMsg[static_cast<std::size_t>(busy[i].second)].m_nFirstSig;
        if (!BuildSignalSeries(*pStore, file.db, nSig, -1, *pSeries, strError)) continue;
        pSeries->BuildPyramid();
        nSamples += pSeries->size();
        CTracePlot::Trace t;
        t.nSig = nSig;
        t.strName = QString::number(nSig);
        t.pSeries = pSeries;
        plot.AddTrace(-1, std::move(t));
    }
    std::printf("4 series with pyramids: %.3f s, %llu samples\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e9, static_cast<unsigned long long>(nSamples));
    plot.show();
    app.processEvents();
    const long nKeptKb = StatusKb("VmRSS") - nBaseKb, nPeakKb = StatusKb("VmHWM");
    // Redraws: the whole log, then zoomed in around the middle and panned;
    // wall clock and the GUI thread's CPU time (the machine may be shared).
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
            "redraw of %s at 1600x900: whole log %.2f ms (CPU %.2f ms); over %d draws with zooms and pans "
            "mean %.2f ms (CPU %.2f), worst %.2f ms (CPU %.2f)\n",
            pszWhat, dWhole, dWholeCpu, nDraws, dSum / nDraws, dCpuSum / nDraws, dWorst, dCpuWorst);
    };
    Measure("4 signals of the busiest messages");
    // The heaviest case: four series of a sample in every frame of the log
    // (its first four payload bytes), ten million samples each.
    plot.Clear();
    clock.restart();
    for (int nByte = 0; nByte < 4; ++nByte) {
        auto pSeries = std::make_shared<CSignalSeries>();
        pSeries->m_vecTime.reserve(pStore->FrameCount());
        pSeries->m_vecValue.reserve(pStore->FrameCount());
        for (std::size_t i = 0; i < pStore->FrameCount(); ++i) {
            const LOGFRAME_T& f = pStore->m_vecFrame[i];
            if (f.m_nLength <= nByte) continue;
            pSeries->m_vecTime.push_back(f.m_nTime);
            pSeries->m_vecValue.push_back(pStore->Payload(f)[nByte]);
        }
        pSeries->BuildPyramid();
        CTracePlot::Trace t;
        t.strName = QStringLiteral("byte %1").arg(nByte);
        t.pSeries = pSeries;
        plot.AddTrace(-1, std::move(t));
    }
    std::printf("4 series of every frame's bytes: %.2f s, %zu samples each\n",
                static_cast<double>(clock.nsecsElapsed()) / 1e9, plot.Lanes()[0].vecTrace[0].pSeries->size());
    Measure("4 series of 10 M samples");
    std::printf(
        "memory: %.1f MB kept for the log and 4 signals (%.2f x the log), peak RSS %.1f MB (%.2f x)\n",
        nKeptKb / 1024.0, nKeptKb / 1024.0 / (dLogMb / 1.048576), nPeakKb / 1024.0,
        nPeakKb / 1024.0 / (dLogMb / 1.048576));
    return 0;
}
