#include "LogStats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "DBCFileParsa.h"
#include "FrameDecoder.h"

namespace {

// Frame bits on the bus without stuff bits: start, arbitration, control,
// data, CRC, delimiters, acknowledge, end of frame and interframe space.
uint64_t FrameBits(const LOGPAIR_T& pair, const LOGFRAME_T& f) {
    uint64_t nBits = (pair.m_bExtended ? 67 : 47) + 8u * f.m_nLength;
    if (f.m_nFlags & lfFd) nBits += f.m_nLength > 16 ? 6 : 2;  // the longer CRC
    return nBits;
}

}  // namespace

int64_t DatabaseBitrate(const CDBCFileParsa& db) {
    for (const DBCAttribute& a : db.m_vecDbAttr) {
        if (a.m_szName.view() != "\"Baudrate\"") continue;
        std::string_view s = a.m_szValue.view();
        if (s.empty()) s = a.m_szDefault.view();
        const double d = std::atof(std::string(s).c_str());
        if (d > 0) return static_cast<int64_t>(d);
    }
    for (const DBCAttribute& a : db.m_vecDbAttrDef) {
        if (a.m_szName.view() != "\"Baudrate\"") continue;
        const double d = std::atof(std::string(a.m_szDefault.view()).c_str());
        if (d > 0) return static_cast<int64_t>(d);
    }
    // BS_ gives kbit/s.
    if (db.m_bitTiming.m_nBaudrate > 0) return db.m_bitTiming.m_nBaudrate * 1000;
    return -1;
}

LOGSTATS_T ComputeLogStats(const CLogStore& rStore, const CDBCFileParsa* pDb, int64_t nBitrate) {
    LOGSTATS_T stats;
    const std::size_t nPairs = rStore.m_vecPair.size();
    stats.m_vecPair.resize(nPairs);
    stats.m_vecChannel.resize(rStore.m_vecChannel.size());
    stats.m_nFrames = rStore.FrameCount();
    stats.m_nStart = rStore.StartTime();
    stats.m_nEnd = rStore.EndTime();
    stats.m_dDuration = static_cast<double>(stats.m_nEnd - stats.m_nStart) / 1e9;
    if (stats.m_dDuration > 0)
        stats.m_dFramesPerSecond = static_cast<double>(stats.m_nFrames) / stats.m_dDuration;
    if (pDb) {
        CFrameDecoder decoder(*pDb);
        for (std::size_t i = 0; i < nPairs; ++i)
            stats.m_vecPair[i].m_nMsg =
                decoder.FindMessage(rStore.m_vecPair[i].m_nId, rStore.m_vecPair[i].m_bExtended);
    }

    // Periods are summed less the pair's first period: their squares then
    // stay small, and the variance keeps its digits.
    struct Acc {
        int64_t nLast = 0;
        int64_t nShift = 0;
        int64_t nMin = INT64_MAX, nMax = 0;
        double dSum = 0, dSumSq = 0;
        uint64_t nCount = 0;
        uint64_t nBits = 0;
    };
    std::vector<Acc> vecAcc(nPairs);
    const LOGFRAME_T* pFrame = rStore.m_vecFrame.data();
    const std::size_t nFrames = rStore.m_vecFrame.size();
    for (std::size_t i = 0; i < nFrames; ++i) {
        const LOGFRAME_T& f = pFrame[i];
        Acc& a = vecAcc[f.m_nPair];
        LOGPAIRSTATS_T& s = stats.m_vecPair[f.m_nPair];
        const unsigned nLen = std::min<unsigned>(f.m_nLength, 64);
        s.m_aLengths[nLen / 64] |= uint64_t{1} << (nLen % 64);
        a.nBits += FrameBits(rStore.m_vecPair[f.m_nPair], f);
        if (a.nCount == 0) {
            s.m_nFirst = f.m_nTime;
        } else {
            const int64_t nPeriod = f.m_nTime - a.nLast;
            if (a.nCount == 1) a.nShift = nPeriod;
            a.nMin = std::min(a.nMin, nPeriod);
            a.nMax = std::max(a.nMax, nPeriod);
            const double d = static_cast<double>(nPeriod - a.nShift);
            a.dSum += d;
            a.dSumSq += d * d;
        }
        a.nLast = f.m_nTime;
        ++a.nCount;
    }
    for (std::size_t i = 0; i < nPairs; ++i) {
        const Acc& a = vecAcc[i];
        LOGPAIRSTATS_T& s = stats.m_vecPair[i];
        s.m_nCount = a.nCount;
        s.m_nLast = a.nLast;
        LOGCHANNELSTATS_T& c = stats.m_vecChannel[rStore.m_vecPair[i].m_nChannel];
        c.m_nFrames += a.nCount;
        c.m_nBits += a.nBits;
        if (a.nCount < 2) continue;
        const double n = static_cast<double>(a.nCount - 1);
        const double dMean = a.dSum / n;
        s.m_dMeanPeriod = static_cast<double>(a.nShift) + dMean;
        s.m_dMinPeriod = static_cast<double>(a.nMin);
        s.m_dMaxPeriod = static_cast<double>(a.nMax);
        s.m_dJitter = std::sqrt(std::max(0.0, a.dSumSq / n - dMean * dMean));
    }
    stats.m_nBitrate = nBitrate > 0 ? nBitrate : pDb ? DatabaseBitrate(*pDb) : -1;
    if (stats.m_nBitrate > 0 && stats.m_dDuration > 0) {
        for (LOGCHANNELSTATS_T& c : stats.m_vecChannel)
            c.m_dLoad =
                static_cast<double>(c.m_nBits) / (stats.m_dDuration * static_cast<double>(stats.m_nBitrate));
    }
    return stats;
}

std::vector<uint32_t> CountBitChanges(const CLogStore& rStore, std::size_t nPair) {
    std::vector<uint32_t> vecCount(64 * 8);
    uint8_t aLast[64] = {};
    bool bFirst = true;
    for (const uint32_t nFrame : rStore.FramesOf(nPair)) {
        const LOGFRAME_T& f = rStore.m_vecFrame[nFrame];
        const uint8_t* p = rStore.Payload(f);
        const unsigned nLen = std::min<unsigned>(f.m_nLength, 64);
        for (unsigned b = 0; b < nLen; ++b) {
            unsigned nChanged = bFirst ? 0u : static_cast<unsigned>(p[b] ^ aLast[b]);
            for (; nChanged; nChanged &= nChanged - 1)
                ++vecCount[8 * b + static_cast<unsigned>(std::countr_zero(nChanged))];
            aLast[b] = p[b];
        }
        bFirst = false;
    }
    return vecCount;
}

std::vector<uint32_t> ListedPairs(const CLogStore& rStore) {
    std::vector<uint32_t> vec(rStore.m_vecPair.size());
    for (std::size_t i = 0; i < vec.size(); ++i) vec[i] = static_cast<uint32_t>(i);
    std::sort(vec.begin(), vec.end(), [&](uint32_t a, uint32_t b) {
        const LOGPAIR_T& pa = rStore.m_vecPair[a];
        const LOGPAIR_T& pb = rStore.m_vecPair[b];
        if (pa.m_nChannel != pb.m_nChannel)
            return rStore.m_vecChannel[pa.m_nChannel] < rStore.m_vecChannel[pb.m_nChannel];
        if (pa.m_bExtended != pb.m_bExtended) return pb.m_bExtended;
        return pa.m_nId < pb.m_nId;
    });
    return vec;
}
