// Timed driver for the search engine: with the database loaded, how long the
// first results of a query take and how long counting all of them takes.
//
// usage: velmora_search_bench FILE.dbc [QUERY...] (a set of typical queries
// when none are given). Prints, per query, the best of five runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Archive.h"
#include "CpuTime.h"
#include "DBCFileParsa.h"
#include "SearchEngine.h"

namespace {

// The best wall time of five runs, and their best CPU time in rCpuMs: on a
// shared machine the CPU time says more.
template <class Fn>
double BestMs(Fn fn, double& rCpuMs) {
    double best = 1e100;
    rCpuMs = 1e100;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuSeconds();
        fn();
        rCpuMs = std::min(rCpuMs, (CpuSeconds() - c0) * 1e3);
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_search_bench FILE.dbc [QUERY...]\n");
        return 64;
    }
    CDBCFileParsa db;
    CArchive ar;
    std::string strError;
    if (!ar.Open(argv[1], strError)) {
        std::fprintf(stderr, "velmora_search_bench: cannot read %s: %s\n", argv[1], strError.c_str());
        return 1;
    }
    if (db.Load(ar) != 1) return 2;
    db.RunPostLoad();
    std::vector<std::string> vecQuery(argv + 2, argv + argc);
    if (vecQuery.empty())
        vecQuery = {"speed",           "e",          "sig:temp",
                    "0x1A0",           "pgn:0xF004", "comment:",
                    "unit:km",         "value:on",   "attr:GenMsgCycleTime=100",
                    "tx:Node_12 sig:", "/^Sig.*7$/", "zzzz"};
    CSearchEngine engine(db, "WINDOWS-1252");
    std::printf("%-28s %12s %12s %12s %10s\n", "query", "first 100 ms", "count ms", "count CPU ms",
                "results");
    for (const std::string& strQuery : vecQuery) {
        const CSearchQuery query = CSearchQuery::Parse(strQuery);
        std::size_t nTotal = 0;
        double dFirstCpu = 0, dCountCpu = 0;
        const double dFirst = BestMs([&] { engine.Run(query, 100, false); }, dFirstCpu);
        const double dCount = BestMs([&] { nTotal = engine.Run(query, 100, true).m_nTotal; }, dCountCpu);
        std::printf("%-28s %12.1f %12.1f %12.1f %10zu\n", strQuery.c_str(), dFirst, dCount, dCountCpu,
                    nTotal);
    }
    return 0;
}
