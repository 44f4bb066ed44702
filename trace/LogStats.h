// Statistics of a log: for each (channel, identifier) pair the message it
// decodes as, its count, times, periods, jitter and lengths; for the whole
// log its frames, channels, duration, rate and each channel's bus load where
// a bit rate is known. Computed in one pass over the frames in time order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "LogStore.h"

class CDBCFileParsa;

struct LOGPAIRSTATS_T {
    int32_t m_nMsg = -1;  // the message the pair decodes as, -1 for none (or without a database)
    uint64_t m_nCount = 0;
    int64_t m_nFirst = 0, m_nLast = 0;  // times of its first and last frame, nanoseconds
    // Periods between its frames in nanoseconds, 0 with fewer than two
    // frames; the jitter is their standard deviation.
    double m_dMeanPeriod = 0, m_dMinPeriod = 0, m_dMaxPeriod = 0, m_dJitter = 0;
    // Bit n set when a frame of n bytes was seen, for n from 0 to 64.
    std::array<uint64_t, 2> m_aLengths{};

    bool HasLength(int n) const { return m_aLengths[static_cast<unsigned>(n) / 64] >> (n % 64) & 1; }
};

struct LOGCHANNELSTATS_T {
    uint64_t m_nFrames = 0;
    uint64_t m_nBits = 0;      // frame bits on the bus, estimated (no stuff bits)
    uint64_t m_nDataBits = 0;  // of them, the bits of the data phases of CAN FD frames that switch the rate
    double m_dLoad = -1;       // share of the bus's capacity over the log's duration; -1 without a bit rate
};

struct LOGSTATS_T {
    std::vector<LOGPAIRSTATS_T> m_vecPair;        // by pair, as CLogStore::m_vecPair
    std::vector<LOGCHANNELSTATS_T> m_vecChannel;  // by channel, as CLogStore::m_vecChannel
    uint64_t m_nFrames = 0;
    int64_t m_nStart = 0, m_nEnd = 0;  // nanoseconds
    double m_dDuration = 0;            // seconds
    double m_dFramesPerSecond = 0;     // 0 for a log of no duration
    int64_t m_nBitrate = -1;           // bits per second used for the bus load, -1 for none
    int64_t m_nDataBitrate = -1;       // of the CAN FD data phase, -1 where the database gives none
};

// The statistics of rStore; messages are looked up in pDb (may be null).
// nBitrate in bits per second, or -1 for the database's (its Baudrate
// attribute, else the BS_ statement's, and the data phases of CAN FD frames
// that switch the rate at its BaudrateCANFD where it has one).
// The frames are read on one thread per core, at least nMinRange frames on
// each (tests cut small logs into ranges with a small one).
LOGSTATS_T ComputeLogStats(const CLogStore& rStore, const CDBCFileParsa* pDb, int64_t nBitrate = -1,
                           std::size_t nMinRange = std::size_t{1} << 20);

// The bit rate the database gives its bus, -1 when it gives none.
int64_t DatabaseBitrate(const CDBCFileParsa& db);
// The bit rate of the CAN FD data phase of a database whose BusType is CAN FD
// (its BaudrateCANFD attribute), -1 when it gives none.
int64_t DatabaseDataBitrate(const CDBCFileParsa& db);

// How many times each payload bit of a pair's frames changed from one frame
// to the next, bit b of byte n at [8 * n + b] (b = 0 the least significant),
// for a heat map; bytes missing from a frame count as no change.
std::vector<uint32_t> CountBitChanges(const CLogStore& rStore, std::size_t nPair);

// The pairs in the order they are listed: by channel name, then extended
// after standard, then identifier.
std::vector<uint32_t> ListedPairs(const CLogStore& rStore);
