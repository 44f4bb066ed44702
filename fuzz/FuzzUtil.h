// What the fuzz targets over a small inline database share: loading it once,
// and failing loudly with the input that broke a check.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Archive.h"
#include "DBCFileParsa.h"

// The database of pszText, loaded and post-loaded; aborts when it does not load.
inline CDBCFileParsa* LoadFuzzDatabase(const char* pszText) {
    auto* p = new CDBCFileParsa;
    CArchive ar{std::string(pszText)};
    if (p->Load(ar) != 1) std::abort();
    p->RunPostLoad();
    return p;
}

// Tells libFuzzer that the check pszWhat failed on input.
[[noreturn]] inline void FuzzFail(const char* pszWhat, std::string_view input) {
    std::fprintf(stderr, "%s: %.*s\n", pszWhat, static_cast<int>(input.size()), input.data());
    std::abort();
}

// Calls fnCheck on each line of the input.
template <class Fn>
void ForEachFuzzLine(const uint8_t* data, std::size_t size, Fn fnCheck) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        fnCheck(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
}
