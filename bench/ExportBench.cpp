// Timed driver: exporting a loaded DBC file as CSV (every table into a
// folder) or XLSX, set against loading it, with the peak memory of each.
//
// usage: velmora_export_bench FILE.dbc csv|xlsx|md|html OUT
// One format per run, so that the peak memory is that format's own.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "Archive.h"
#include "CpuTime.h"
#include "DBCFileParsa.h"
#include "ExportFormats.h"
#include "TextDecoder.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The peak resident memory of the process so far, in MB.
double PeakMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ExportFormat format = ExportFormat::csv;
    if (argc != 4 || !ParseExportFormat(argv[2], format)) {
        std::fprintf(stderr, "usage: velmora_export_bench FILE.dbc csv|xlsx|md|html OUT\n");
        return 64;
    }
    CDBCFileParsa db;
    db.SetMessageBox([](const std::string&) {});
    auto t0 = std::chrono::steady_clock::now();
    double c0 = CpuSeconds();
    CArchive ar;
    std::string error;
    if (!ar.Open(argv[1], error) || !db.Load(ar) || ar.IsError()) {
        std::fprintf(stderr, "velmora_export_bench: cannot load %s\n", argv[1]);
        return 1;
    }
    db.RunPostLoad();
    const double dLoad = Seconds(std::chrono::steady_clock::now() - t0), dLoadCpu = CpuSeconds() - c0;
    const double dLoadPeak = PeakMb();

    CTextDecoder dec(db.m_bUtf8, "WINDOWS-1252");
    t0 = std::chrono::steady_clock::now();
    c0 = CpuSeconds();
    ExportError fail;
    if (!ExportDatabase(db, dec, format, argv[3], "bench", fail)) {
        std::fprintf(stderr, "velmora_export_bench: %s: %s\n", fail.strPath.c_str(), fail.strReason.c_str());
        return 74;
    }
    const double dExport = Seconds(std::chrono::steady_clock::now() - t0), dExportCpu = CpuSeconds() - c0;
    const double dPeak = PeakMb();
    std::printf("%s: %zu messages, %zu signals\n", argv[1], db.m_vecMsg.size(), db.m_vecSig.size());
    std::printf("load %.2f s (cpu %.2f s), peak %.0f MB\n", dLoad, dLoadCpu, dLoadPeak);
    std::printf(
        "export %s %.2f s (cpu %.2f s) = %.2f x the load (cpu %.2f x), peak %.0f MB (+%.0f MB over the "
        "load)\n",
        argv[2], dExport, dExportCpu, dExport / dLoad, dExportCpu / dLoadCpu, dPeak, dPeak - dLoadPeak);
    return 0;
}
