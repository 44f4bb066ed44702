// Runs the fuzz target once on each file given, and on each .dbc file in each
// folder given: the fuzzer's checks on real files, in builds without libFuzzer.
// usage: velmora_fuzz_replay FILE_OR_FOLDER...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

static bool Replay(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "velmora_fuzz_replay: cannot read %s\n", path.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_fuzz_replay FILE_OR_FOLDER...\n");
        return 64;
    }
    int nFiles = 0;
    bool bOk = true;
    auto Run = [&](const fs::path& path) {
        bOk = Replay(path) && bOk;
        ++nFiles;
    };
    for (int i = 1; i < argc; ++i) {
        fs::path path = argv[i];
        if (!fs::exists(path)) {
            // The folder of real files may be absent from a clone; the rest still runs.
            std::printf("skipped: no %s\n", path.c_str());
            continue;
        }
        if (!fs::is_directory(path)) {
            Run(path);
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file() && entry.path().extension() == ".dbc") Run(entry.path());
    }
    std::printf("%d inputs replayed\n", nFiles);
    return bOk && nFiles > 0 ? 0 : 1;
}
