// velmora-dump --log: a recorded CAN log read against the loaded database,
// printed as its statistics (text or JSON) or as the CSV of chosen signals.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "DumpLoad.h"
#include "LogReader.h"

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

// The log read on a thread of its own while the database loads: neither
// needs the other until the statistics. Stops reading when destroyed first.
class CLogReadAhead {
public:
    explicit CLogReadAhead(const std::string& strPath);
    ~CLogReadAhead();
    CLogReadAhead(const CLogReadAhead&) = delete;
    CLogReadAhead& operator=(const CLogReadAhead&) = delete;

    // Waits for the read to end.
    void Wait();

    CLogStore m_store;
    std::string m_strError;
    LogReadStatus m_status = LogReadStatus::ok;

private:
    std::atomic<bool> m_bCancel{false};
    std::thread m_thread;  // last: started once the rest is there
};

// The signal names of --signals, split at commas.
std::vector<std::string> SplitSignalNames(const std::string& strList);

// Reads the log and prints what was asked. Skipped lines are said on err,
// each with its line (or byte offset). Returns 0, kExitLogSkipped, 1 for an
// unreadable log, 2 for a file of no known log format, kExitUsage for a
// signal the database does not have, kExitOutputFailed.
// pAhead: the log read already (or being read), else it is read here.
int RunLog(const DumpFile& file, const DumpLogOptions& options, std::ostream& out, std::ostream& err,
           CLogReadAhead* pAhead = nullptr);
