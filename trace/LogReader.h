// Reads a recorded CAN log of any known format into a CLogStore: the file is
// mapped, its format detected from its content, a text log read in parts on
// several threads (split at line boundaries and merged in file order, with the
// same result as one thread's), then put in time order and indexed.
//
// Meant to run on a worker thread: it reports its progress and stops when
// asked to.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "LogStore.h"

enum class LogReadStatus {
    ok,             // read; the store's problems say what lines or objects were skipped
    unreadable,     // the file could not be opened or mapped
    unknownFormat,  // not a log of any format this reader knows
    cancelled,      // stopped on request; the store is empty
};

struct LogReadOptions {
    // Called now and then on the calling thread with the bytes read so far
    // and the size of the file (of the uncompressed data, for a BLF file).
    std::function<void(uint64_t nDone, uint64_t nTotal)> fnProgress;
    // Reading stops soon after this becomes true.
    const std::atomic<bool>* pCancel = nullptr;
    // Threads that read a text log; 0 for one per core the process may run on.
    int nThreads = 0;
    // A text log is read in parts of at least this many bytes (tests cut
    // small logs at awkward places with a small one).
    std::size_t nMinPart = std::size_t{4} << 20;
    // Lines of the usual shapes of a format are read by a faster way of its
    // own; false reads every line the general way (tests compare the two).
    bool bFast = true;
};

// Reads the file at strPath into rStore (emptied first). strError says why
// for unreadable and unknownFormat.
LogReadStatus ReadLogFile(const std::string& strPath, CLogStore& rStore, std::string& strError,
                          const LogReadOptions& options = {});

// The same for a log held in memory.
LogReadStatus ReadLogBytes(std::string_view bytes, CLogStore& rStore, std::string& strError,
                           const LogReadOptions& options = {});

// The format of a log from its first bytes; LogFormat::unknown for none.
LogFormat DetectLogFormat(std::string_view head);
