// A recorded CAN log held in memory: its frames as compact records in time
// order, their payload bytes, the (channel, identifier) pairs they carry with
// an index of each pair's frames, and what could not be read.
//
// A frame takes 24 bytes (with up to 8 payload bytes inside it) and 4 more in
// its pair's index; a CAN FD payload beyond 8 bytes lies once in a shared
// arena. Nothing here depends on a database: the statistics (LogStats.h) and
// the signal series (SignalSeries.h) read a store against one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BigArray.h"
#include "EngineText.h"

// The file formats a log may be in; detected from its content (LogFormat.h).
enum class LogFormat : uint8_t { unknown, candumpLog, candumpText, asc, trc, csv, blf };

// Flags of a frame.
enum LogFrameFlag : uint8_t {
    lfFd = 1,      // CAN FD
    lfBrs = 2,     // CAN FD bit rate switch
    lfEsi = 4,     // CAN FD error state indicator
    lfRemote = 8,  // a remote request: no payload
    lfTx = 16,     // sent by the logging node, where the log says so
};

struct LOGFRAME_T {
    int64_t m_nTime = 0;  // nanoseconds, as the log counts them (LogStore::m_nTimeBase)
    // Up to 8 payload bytes themselves; for a longer payload, its offset in
    // the store's payload arena.
    uint64_t m_nData = 0;
    uint32_t m_nPair = 0;  // the (channel, identifier) pair: index in CLogStore::m_vecPair
    uint8_t m_nLength = 0;
    uint8_t m_nFlags = 0;  // LogFrameFlag
    uint16_t m_nReserved = 0;
};
static_assert(sizeof(LOGFRAME_T) == 24);

// One identifier on one channel, and its frames.
struct LOGPAIR_T {
    uint32_t m_nId = 0;  // 11 or 29 bits
    bool m_bExtended = false;
    uint16_t m_nChannel = 0;  // index in CLogStore::m_vecChannel
    // Its frames, in time order: CLogStore::m_vecIndex[m_nFirst, + m_nCount).
    uint64_t m_nFirst = 0;
    uint64_t m_nCount = 0;
};

// A line or object that could not be read; reading went on after it.
struct LOGPROBLEM_T {
    uint64_t m_nWhere = 0;  // 1-based line of a text log; byte offset in a binary one
    CEngineText m_reason;
};

class CLogStore {
public:
    LogFormat m_format = LogFormat::unknown;
    std::string m_strFormat;  // the format and its variant as shown: "candump -l", "TRC 2.1"...
    bool m_bOffsets = false;  // problems are at byte offsets (a binary log), not lines

    CBigArray<LOGFRAME_T> m_vecFrame;       // in time order; equal times in file order
    CBigArray<uint8_t> m_vecPayload;        // payloads longer than 8 bytes
    CBigArray<uint32_t> m_vecIndex;         // frame positions, pair by pair (LOGPAIR_T::m_nFirst)
    std::vector<LOGPAIR_T> m_vecPair;       // in the order of their first frame in the file
    std::vector<std::string> m_vecChannel;  // as the log names them: "can0", "1"...

    // Problems, in file order; at most kMaxProblems kept, all counted.
    static constexpr std::size_t kMaxProblems = 10000;
    std::vector<LOGPROBLEM_T> m_vecProblem;
    uint64_t m_nProblems = 0;
    // Lines or objects read and left aside on purpose: error frames, status
    // and event lines, objects of other buses.
    uint64_t m_nErrorFrames = 0;
    uint64_t m_nIgnored = 0;

    // The log's start as a Unix time in nanoseconds, where the log says it
    // (a header date); frame times count from it when m_bRelative.
    int64_t m_nStartEpoch = 0;
    bool m_bHasStartEpoch = false;
    bool m_bRelative = false;  // frame times count from the start of the recording, not the Unix epoch

    std::size_t FrameCount() const { return m_vecFrame.size(); }
    const uint8_t* Payload(const LOGFRAME_T& f) const {
        return f.m_nLength <= 8 ? reinterpret_cast<const uint8_t*>(&f.m_nData)
                                : m_vecPayload.data() + f.m_nData;
    }
    // The frame positions of pair nPair, in time order.
    std::span<const uint32_t> FramesOf(std::size_t nPair) const {
        const LOGPAIR_T& p = m_vecPair[nPair];
        return {m_vecIndex.data() + p.m_nFirst, static_cast<std::size_t>(p.m_nCount)};
    }
    // The pair of a channel name and identifier; -1 when the log has none.
    int FindPair(std::string_view strChannel, uint32_t nId, bool bExtended) const;
    int64_t StartTime() const { return m_vecFrame.empty() ? 0 : m_vecFrame[0].m_nTime; }
    int64_t EndTime() const { return m_vecFrame.empty() ? 0 : m_vecFrame[m_vecFrame.size() - 1].m_nTime; }
};

// a + b, held at the ends of the range rather than wrapping: times of a
// damaged log may be anything.
inline int64_t AddTimes(int64_t a, int64_t b) {
    int64_t n;
    if (!__builtin_add_overflow(a, b, &n)) return n;
    return b > 0 ? INT64_MAX : INT64_MIN;
}
// later - earlier for later >= earlier, which may exceed INT64_MAX.
inline uint64_t TimeSpan(int64_t nEarlier, int64_t nLater) {
    return static_cast<uint64_t>(nLater) - static_cast<uint64_t>(nEarlier);
}

// A short name of the format for messages and JSON ("candump", "asc"...).
std::string_view LogFormatKey(LogFormat f);
