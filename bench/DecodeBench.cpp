// Times velmora-dump --decode on a log: the database is loaded first (not
// timed), then the whole log is decoded as velmora-dump streams it (a log of
// more than a few thousand lines on two threads), as text and as JSON
// Lines, into nothing. Frames per second, and per CPU second.
// usage: velmora_decode_bench FILE.dbc LOG [REPEAT [text|json]]
// (make the log with bench/make_candump_log.py)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "CpuTime.h"
#include "DumpDecode.h"
#include "DumpLoad.h"

namespace {

// A stream that counts what it is given and keeps none of it.
class CNullBuf : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        m_nBytes += n;
        return n;
    }
    int overflow(int c) override {
        ++m_nBytes;
        return c;
    }

public:
    long long m_nBytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora_decode_bench FILE.dbc LOG [REPEAT [text|json]]\n");
        return 64;
    }
    DumpFile file;
    file.strPath = argv[1];
    if (int status = LoadDumpFile(file, "WINDOWS-1252")) return status;
    long long nLines = 0;
    {
        std::ifstream in(argv[2], std::ios::binary);
        std::string line;
        while (std::getline(in, line)) ++nLines;
    }
    const int nRepeat = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::string strOnly = argc > 4 ? argv[4] : "";
    for (bool bJson : {false, true}) {
        if (!strOnly.empty() && strOnly != (bJson ? "json" : "text")) continue;
        double dBest = 0, dBestCpu = 0;
        long long nOut = 0;
        for (int i = 0; i < nRepeat; ++i) {
            std::ifstream in(argv[2], std::ios::binary);
            CNullBuf buf;
            std::ostream out(&buf);
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = CpuSeconds();
            const int status = RunDecode(file, "-", bJson, in, out);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const double c = CpuSeconds() - c0;
            if (status != 0) std::fprintf(stderr, "decode: some lines not decoded (status %d)\n", status);
            dBest = i == 0 ? s : std::min(dBest, s);
            dBestCpu = i == 0 ? c : std::min(dBestCpu, c);
            nOut = buf.m_nBytes;
        }
        std::printf(
            "%s: %lld frames in %.3f s wall, %.3f s CPU (best of %d): %.2f million frames/s wall, %.2f "
            "per CPU second, %.1f MB out\n",
            bJson ? "json" : "text", nLines, dBest, dBestCpu, nRepeat, nLines / dBest / 1e6,
            nLines / dBestCpu / 1e6, nOut / 1e6);
    }
    return 0;
}
