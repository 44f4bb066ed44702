// Timed driver: how fast one DBC file loads and goes through the post-load steps, and the memory it takes.
//
// One file per process, so that the peak resident set size belongs to that
// file alone. usage: velmora_bench FILE.dbc [REPEAT]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Archive.h"
#include "DBCFileParsa.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_bench FILE.dbc [REPEAT]\n");
        return 64;
    }
    int repeat = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    // The best of several runs: the one least disturbed by the rest of the
    // machine. Each run reads the file as the viewer does, a chunk at a time,
    // and that reading counts as part of Load.
    double load = 1e300, post = 1e300;
    std::size_t size = 0, messages = 0, signals = 0;
    for (int i = 0; i < repeat; ++i) {
        CDBCFileParsa db;
        db.SetMessageBox([](const std::string&) {});
        CArchive ar;
        std::string error;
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
        load = std::min(load, Seconds(t1 - t0));
        post = std::min(post, Seconds(t2 - t1));
        size = ar.GetSize();
        messages = db.m_vecMsg.size();
        signals = db.m_vecSig.size();
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double mb = static_cast<double>(size) / 1e6;
    double rssMb = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;  // ru_maxrss is in KiB
    std::printf("%s: %.1f MB, %zu messages, %zu signals, best of %d\n", argv[1], mb, messages, signals,
                repeat);
    std::printf("  load       %8.3f s %8.1f MB/s\n", load, mb / load);
    std::printf("  post-load  %8.3f s %8.1f MB/s\n", post, mb / post);
    std::printf("  both       %8.3f s %8.1f MB/s\n", load + post, mb / (load + post));
    std::printf("  peak RSS   %8.1f MB, %.2f x the file size\n", rssMb, rssMb / mb);
    return 0;
}
