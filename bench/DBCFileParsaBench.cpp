// Timed driver: how fast one DBC file loads and goes through the post-load steps, and the memory it takes.
//
// One file per process, so that the peak resident set size belongs to that
// file alone. usage: velmora_bench FILE.dbc [REPEAT]
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Archive.h"
#include "CpuTime.h"
#include "DBCFileParsa.h"
#include "DBCProblems.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Wall-clock seconds of each step of one run, and the CPU seconds of load
// and post-load; the problems list (the reader's diagnostics and the checks)
// is timed on its own, after them.
struct Run {
    double load = 0, post = 0, cpu = 0, problems = 0, problemsCpu = 0;
    double Both() const { return load + post; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_bench FILE.dbc [REPEAT]\n");
        return 64;
    }
    int repeat = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    // The best of several runs is the one least disturbed by the rest of the
    // machine; the first run is what a user who opens the file gets, with
    // every page of memory touched for the first time. Each run reads the
    // file as the viewer does, a chunk at a time, and that counts as Load.
    Run first, best;
    std::vector<double> vecBoth;  // load and post-load of each run
    std::size_t size = 0, messages = 0, signals = 0, problems = 0;
    for (int i = 0; i < repeat; ++i) {
        CDBCFileParsa db;
        db.SetMessageBox([](const std::string&) {});
        CArchive ar;
        std::string error;
        double c0 = CpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        if (!ar.Open(argv[1], error)) {
            std::fprintf(stderr, "velmora_bench: cannot read %s: %s\n", argv[1], error.c_str());
            return 1;
        }
        int loaded = db.Load(ar);
        auto t1 = std::chrono::steady_clock::now();
        if (ar.IsError()) {
            std::fprintf(stderr, "velmora_bench: cannot read %s: %s\n", argv[1], ar.GetError().c_str());
            return 1;
        }
        if (!loaded) {
            std::fprintf(stderr, "velmora_bench: %s: load rejected\n", argv[1]);
            return 2;
        }
        db.RunPostLoad();
        auto t2 = std::chrono::steady_clock::now();
        const double cpu = CpuSeconds() - c0;
        problems = CollectProblems(db).size();
        auto t3 = std::chrono::steady_clock::now();
        Run run{Seconds(t1 - t0), Seconds(t2 - t1), cpu, Seconds(t3 - t2), CpuSeconds() - c0 - cpu};
        vecBoth.push_back(run.Both());
        if (i == 0) first = best = run;
        if (run.Both() < best.Both()) best = run;
        size = ar.GetSize();
        messages = db.m_vecMsg.size();
        signals = db.m_vecSig.size();
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double mb = static_cast<double>(size) / 1e6;
    double rssMb = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;  // ru_maxrss is in KiB
    std::printf("%s: %.1f MB, %zu messages, %zu signals, %zu problems\n", argv[1], mb, messages, signals,
                problems);
    std::printf("             best of %-2d              first run\n", repeat);
    auto Line = [&](const char* pszWhat, double dBest, double dFirst) {
        std::printf("  %-10s %7.3f s %7.1f MB/s   %7.3f s %7.1f MB/s\n", pszWhat, dBest, mb / dBest, dFirst,
                    mb / dFirst);
    };
    Line("load", best.load, first.load);
    Line("post-load", best.post, first.post);
    Line("both", best.Both(), first.Both());
    Line("both, CPU", best.cpu, first.cpu);
    Line("problems", best.problems, first.problems);
    Line("probs, CPU", best.problemsCpu, first.problemsCpu);
    std::printf(
        "  problems   %6.1f %% of load + post-load (best run, CPU %.1f %%), %.1f %% (first run, CPU %.1f "
        "%%)\n",
        100 * best.problems / best.Both(), 100 * best.problemsCpu / best.cpu,
        100 * first.problems / first.Both(), 100 * first.problemsCpu / first.cpu);
    std::sort(vecBoth.begin(), vecBoth.end());
    double dMedian = vecBoth[vecBoth.size() / 2];
    std::printf("  median     %7.3f s %7.1f MB/s   (both, of the %d runs)\n", dMedian, mb / dMedian, repeat);
    std::printf("  peak RSS   %7.1f MB, %.2f x the file size\n", rssMb, rssMb / mb);
    return 0;
}
