// Loading a DBC file for velmora-dump the way the viewer loads it, with what
// went wrong said on stderr and turned into the tool's exit status.
#pragma once

#include <memory>
#include <string>

#include "DBCFileParsa.h"
#include "TextDecoder.h"

// Exit statuses that scripts test for, shared by every mode.
constexpr int kExitUnreadable = 1;
constexpr int kExitRejected = 2;
constexpr int kExitUsage = 64;
constexpr int kExitOutputFailed = 74;

struct DumpFile {
    std::string strPath;
    CDBCFileParsa db;
    // Decodes the file's texts; valid once the file is loaded.
    std::unique_ptr<CTextDecoder> pDecoder;
};

// Loads rFile.strPath and runs the post-load steps. Returns 0, or
// kExitUnreadable / kExitRejected after saying why on stderr. strEncoding is
// the legacy code page for a file that is not UTF-8.
int LoadDumpFile(DumpFile& rFile, const std::string& strEncoding);
// Says that the memory ran out while reading strPath; returns kExitUnreadable.
int OutOfMemory(const std::string& strPath);
