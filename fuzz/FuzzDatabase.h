// What the fuzz targets over a small database of their own share: loading it
// once, and stopping with the input that broke a check.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Archive.h"
#include "DBCFileParsa.h"

// The database of pszText, loaded and post-loaded; kept for the whole run.
inline const CDBCFileParsa& LoadFuzzDatabase(const char* pszText) {
    auto* p = new CDBCFileParsa;
    CArchive ar{std::string(pszText)};
    if (p->Load(ar) != 1) std::abort();
    p->RunPostLoad();
    return *p;
}

[[noreturn]] inline void FuzzFail(const char* pszWhat, std::string_view strInput) {
    std::fprintf(stderr, "%s: %.*s\n", pszWhat, static_cast<int>(strInput.size()), strInput.data());
    std::abort();
}
