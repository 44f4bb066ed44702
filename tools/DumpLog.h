// velmora-dump --log: a recorded CAN log read against the loaded database,
// printed as its statistics (text or JSON) or as the CSV of chosen signals.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "DumpLoad.h"

// Exit status when some lines or objects of the log could not be read.
constexpr int kExitLogSkipped = 3;

struct DumpLogOptions {
    std::string strLog;
    bool bJson = false;
    // --signals M.S,...: the CSV of these signals instead of the statistics.
    bool bSignals = false;
    std::vector<std::string> vecSignal;
    bool bAbsolute = false;  // the log's own times in the CSV, not seconds from its start
    int64_t nBitrate = -1;   // --bitrate, for the bus load; -1 for the database's
};

// The signal names of --signals, split at commas.
std::vector<std::string> SplitSignalNames(const std::string& strList);

// Reads the log and prints what was asked. Skipped lines are said on err,
// each with its line (or byte offset). Returns 0, kExitLogSkipped, 1 for an
// unreadable log, 2 for a file of no known log format, kExitUsage for a
// signal the database does not have, kExitOutputFailed.
int RunLog(const DumpFile& file, const DumpLogOptions& options, std::ostream& out, std::ostream& err);
