// Times the log engine on a log: reading it (on one thread and on all), its
// statistics, and the series of signals with their min/max pyramids; reports
// CPU time beside the wall clock (the machine may be shared), memory per
// frame and the peak memory of the read.
// usage: velmora_log_bench FILE.dbc LOG [REPEAT]
// The log of 10 million frames of 500 messages of the 100 MB generated file:
//   bench/make_candump_log.py gen_seed3_100M.dbc 10000000 15 500 > log10m.log
// (bench/make_trace_logs.py log10m.log writes the same frames as ASC, TRC and
// BLF beside it); with 1 for 500, every frame is of one message, whose
// signal's series then has 10 million values.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CpuTime.h"
#include "DumpLoad.h"
#include "LogReader.h"
#include "LogStats.h"
#include "SignalSeries.h"

namespace {

// A field of /proc/self/status in kB.
long StatusKb(const char* pszField) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string strKey = std::string(pszField) + ":";
    while (std::getline(in, line))
        if (line.rfind(strKey, 0) == 0) return std::atol(line.c_str() + strKey.size());
    return 0;
}

// Resets the peak so that VmHWM then tells the peak of what follows.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_log_bench FILE.dbc LOG [REPEAT]\n");
        return 64;
    }
    DumpFile file;
    file.strPath = argv[1];
    if (int status = LoadDumpFile(file, "WINDOWS-1252")) return status;
    const int nRepeat = argc > 3 ? std::atoi(argv[3]) : 3;
    std::ifstream size(argv[2], std::ios::binary | std::ios::ate);
    const double dMb = static_cast<double>(size.tellg()) / 1e6;

    CLogStore store;
    for (int nThreads : {1, 0}) {
        double dBest = 1e30, dBestCpu = 0, dFirst = 0;
        long nPeakKb = 0, nKeptKb = 0;
        for (int i = 0; i < nRepeat; ++i) {
            store = CLogStore();
            const long nBeforeKb = StatusKb("VmRSS");
            ResetPeak();
            LogReadOptions options;
            options.nThreads = nThreads;
            std::string strError;
            const double t0 = Now(), c0 = CpuSeconds();
            const LogReadStatus status = ReadLogFile(argv[2], store, strError, options);
            const LOGSTATS_T stats = ComputeLogStats(store, &file.db);
            const double s = Now() - t0, c = CpuSeconds() - c0;
            if (status != LogReadStatus::ok) {
                std::fprintf(stderr, "log: %s\n", strError.c_str());
                return 1;
            }
            if (s < dBest) dBest = s, dBestCpu = c;
            if (i == 0) dFirst = s;
            nPeakKb = StatusKb("VmHWM") - nBeforeKb;
            nKeptKb = StatusKb("VmRSS") - nBeforeKb;
            (void)stats;
        }
        std::printf(
            "read + statistics (%s): %zu frames, %.1f MB: %.3f s wall (first %.3f), %.3f s CPU (best of %d): "
            "%.1f M frames/s, %.0f MB/s; peak +%.1f MB (%.2f x the file), kept %.1f MB = %.1f bytes/frame, "
            "%zu skipped\n",
            nThreads == 1 ? "1 thread" : "all cores", store.FrameCount(), dMb, dBest, dFirst, dBestCpu,
            nRepeat, static_cast<double>(store.FrameCount()) / dBest / 1e6, dMb / dBest, nPeakKb / 1e3,
            nPeakKb / 1e3 / dMb, nKeptKb / 1e3,
            nKeptKb * 1e3 / static_cast<double>(std::max<std::size_t>(store.FrameCount(), 1)),
            static_cast<std::size_t>(store.m_nProblems));
    }
    {
        const double t0 = Now(), c0 = CpuSeconds();
        const LOGSTATS_T stats = ComputeLogStats(store, &file.db);
        std::printf("statistics alone: %.3f s wall, %.3f s CPU, %zu pairs\n", Now() - t0, CpuSeconds() - c0,
                    stats.m_vecPair.size());
    }

    // One signal of the busiest message, then every signal of every message.
    const LOGSTATS_T stats = ComputeLogStats(store, &file.db);
    std::size_t nBusy = 0;
    for (std::size_t i = 0; i < stats.m_vecPair.size(); ++i)
        if (stats.m_vecPair[i].m_nMsg >= 0 && stats.m_vecPair[i].m_nCount > stats.m_vecPair[nBusy].m_nCount)
            nBusy = i;
    const int nMsg = stats.m_vecPair[nBusy].m_nMsg;
    if (nMsg >= 0 && file.db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nSigCount > 0) {
        const int nSig = file.db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nFirstSig;
        CSignalSeries series;
        std::string strError;
        const double t0 = Now();
        BuildSignalSeries(store, file.db, nSig, -1, series, strError);
        const double t1 = Now();
        series.BuildPyramid();
        const double t2 = Now();
        std::vector<SERIESCOLUMN_T> columns;
        series.Query(store.StartTime(), AddTimes(store.EndTime(), 1), 2000, columns);
        const double t3 = Now();
        std::printf(
            "one signal of the busiest message: %zu samples in %.4f s, pyramid %.4f s, 2000 columns %.5f s\n",
            series.size(), t1 - t0, t2 - t1, t3 - t2);
    }
    {
        std::size_t nValues = 0;
        double dSeries = 0, dPyramid = 0;
        const double c0 = CpuSeconds();
        for (std::size_t i = 0; i < stats.m_vecPair.size(); ++i) {
            const int m = stats.m_vecPair[i].m_nMsg;
            if (m < 0) continue;
            const DBCMSG_T& msg = file.db.m_vecMsg[static_cast<std::size_t>(m)];
            for (int s = msg.m_nFirstSig; s < msg.m_nFirstSig + msg.m_nSigCount; ++s) {
                CSignalSeries series;
                std::string strError;
                const double t0 = Now();
                if (!BuildSignalSeries(store, file.db, s, static_cast<int>(i), series, strError)) continue;
                const double t1 = Now();
                series.BuildPyramid();
                dSeries += t1 - t0;
                dPyramid += Now() - t1;
                nValues += series.size();
            }
        }
        std::printf(
            "every signal of every message: %zu values, series %.3f s (%.1f M values/s), pyramids %.3f s, "
            "%.3f s CPU\n",
            nValues, dSeries, static_cast<double>(nValues) / dSeries / 1e6, dPyramid, CpuSeconds() - c0);
    }
    return 0;
}
