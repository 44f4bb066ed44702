// Timed driver: loading two DBC files and comparing them, the comparison's
// time set against the loading of both.
//
// usage: velmora_compare_bench OLD.dbc NEW.dbc [REPEAT]
// Make NEW.dbc from a generated file with bench/make_changed_copy.py.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Archive.h"
#include "DBCCompare.h"
#include "DBCFileParsa.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Loads and runs the post-load steps; the seconds it took, or -1.
double Load(const char* pszPath, CDBCFileParsa& db) {
    auto t0 = std::chrono::steady_clock::now();
    db.SetMessageBox([](const std::string&) {});
    CArchive ar;
    std::string error;
    if (!ar.Open(pszPath, error) || !db.Load(ar) || ar.IsError()) {
        std::fprintf(stderr, "velmora_compare_bench: cannot load %s\n", pszPath);
        return -1;
    }
    db.RunPostLoad();
    return Seconds(std::chrono::steady_clock::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_compare_bench OLD.dbc NEW.dbc [REPEAT]\n");
        return 64;
    }
    const int repeat = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    // The best of several runs is the one least disturbed by the rest of the machine.
    double bestLoad = 1e9, bestCompare = 1e9;
    std::size_t nDiffs = 0;
    std::map<std::string, int> mapCount;
    for (int i = 0; i < repeat; ++i) {
        CDBCFileParsa a, b;
        const double dA = Load(argv[1], a), dB = Load(argv[2], b);
        if (dA < 0 || dB < 0) return 1;
        CTextDecoder decA(a.m_bUtf8, "WINDOWS-1252"), decB(b.m_bUtf8, "WINDOWS-1252");
        auto t0 = std::chrono::steady_clock::now();
        const std::vector<DBCDIFF_T> vecDiff = CompareDatabases({a, decA}, {b, decB});
        const double dCompare = Seconds(std::chrono::steady_clock::now() - t0);
        bestLoad = std::min(bestLoad, dA + dB);
        bestCompare = std::min(bestCompare, dCompare);
        nDiffs = vecDiff.size();
        mapCount.clear();
        for (const DBCDIFF_T& diff : vecDiff)
            ++mapCount[std::string(DiffChangeKey(diff.m_nChange)) + " " + std::string(DiffKindKey(diff.m_nKind))];
    }
    std::printf("%s -> %s: %zu differences\n", argv[1], argv[2], nDiffs);
    for (const auto& [what, n] : mapCount) std::printf("  %6d %s\n", n, what.c_str());
    std::printf("best of %d: loading both %.3f s, comparing %.3f s (%.2f x the loading; the target is at most 2.5 x)\n",
                repeat, bestLoad, bestCompare, bestCompare / bestLoad);
    return 0;
}
