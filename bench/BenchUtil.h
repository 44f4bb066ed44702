// Pieces the GUI benchmarks share: the node that receives the most signals,
// and running the registered benchmarks once the DBC file of argv[1] is open.
#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>
#include <cstddef>
#include <cstdio>

#include "DBCFileParsa.h"

// The node receiving the most signals (the placeholder node in generated
// files): the longest lists and the most connectors.
inline int BusiestReceiver(const CDBCFileParsa& db) {
    int best = 0;
    size_t most = 0;
    for (size_t i = 0; i < db.m_vecNode.size(); ++i) {
        size_t n = 0;
        for (const NODE_ReceMSG_T& rec : db.m_vecNode[i].m_vecReceMsg) n += rec.m_vecSig.size();
        if (n > most) most = n, best = static_cast<int>(i);
    }
    return best;
}

// Whether the command line names the DBC file first (it says how to run the
// benchmark when not); the benchmarks run offscreen unless told otherwise.
inline bool TakeFileArgument(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s FILE.dbc [benchmark flags]\n", argv[0]);
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

// Runs the benchmarks with the arguments after the file (argv[1]), which
// are the benchmark library's own.
inline int RunBenchmarksAfterFile(int argc, char** argv) {
    argv[1] = argv[0];
    int bargc = argc - 1;
    benchmark::Initialize(&bargc, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
