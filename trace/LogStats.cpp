#include "LogStats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "DBCFileParsa.h"
#include "FrameDecoder.h"
#include "LogMerge.h"

namespace {

// Frame bits on the bus without stuff bits: start, arbitration, control,
// data, CRC, delimiters, acknowledge, end of frame and interframe space;
// the bits of the frame's own, and of every frame of its pair.
uint64_t PayloadBits(const LOGFRAME_T& f) {
    const unsigned nCrc = (f.m_nFlags & lfFd) ? (f.m_nLength > 16 ? 6 : 2) : 0;  // CAN FD's longer CRC
    return 8u * f.m_nLength + nCrc;
}
uint64_t FrameBits(const LOGPAIR_T& pair) {
    return pair.m_bExtended ? 67 : 47;
}
// Of a CAN FD frame that switches its bit rate, the bits sent at the data
// phase's: error state, length code, data and CRC.
uint64_t DataPhaseBits(const LOGFRAME_T& f) {
    return (f.m_nFlags & lfBrs) ? 5u + 8u * f.m_nLength + (f.m_nLength > 16 ? 21 : 17) : 0;
}

}  // namespace

namespace {

// The value of a database attribute (quoted name), else its default; empty
// where there is neither.
std::string AttrText(const CDBCFileParsa& db, std::string_view strName) {
    for (const DBCAttribute& a : db.m_vecDbAttr) {
        if (a.m_szName.view() != strName) continue;
        std::string_view s = a.m_szValue.view();
        if (s.empty()) s = a.m_szDefault.view();
        if (!s.empty()) return std::string(s);
    }
    for (const DBCAttribute& a : db.m_vecDbAttrDef)
        if (a.m_szName.view() == strName) return std::string(a.m_szDefault.view());
    return {};
}

int64_t AttrRate(const CDBCFileParsa& db, std::string_view strName) {
    const double d = std::atof(AttrText(db, strName).c_str());
    return d > 0 ? static_cast<int64_t>(d) : -1;
}

}  // namespace

int64_t DatabaseBitrate(const CDBCFileParsa& db) {
    if (const int64_t n = AttrRate(db, "\"Baudrate\""); n > 0) return n;
    // BS_ gives kbit/s.
    if (db.m_bitTiming.m_nBaudrate > 0) return db.m_bitTiming.m_nBaudrate * 1000;
    return -1;
}

int64_t DatabaseDataBitrate(const CDBCFileParsa& db) {
    if (AttrText(db, "\"BusType\"").find("FD") == std::string::npos) return -1;
    return AttrRate(db, "\"BaudrateCANFD\"");
}

LOGSTATS_T ComputeLogStats(const CLogStore& rStore, const CDBCFileParsa* pDb, int64_t nBitrate,
                           std::size_t nMinRange) {
    LOGSTATS_T stats;
    const std::size_t nPairs = rStore.m_vecPair.size();
    stats.m_vecPair.resize(nPairs);
    stats.m_vecChannel.resize(rStore.m_vecChannel.size());
    stats.m_nFrames = rStore.FrameCount();
    stats.m_nStart = rStore.StartTime();
    stats.m_nEnd = rStore.EndTime();
    stats.m_dDuration = static_cast<double>(TimeSpan(stats.m_nStart, stats.m_nEnd)) / 1e9;
    if (stats.m_dDuration > 0)
        stats.m_dFramesPerSecond = static_cast<double>(stats.m_nFrames) / stats.m_dDuration;
    if (pDb) {
        CFrameDecoder decoder(*pDb);
        for (std::size_t i = 0; i < nPairs; ++i)
            stats.m_vecPair[i].m_nMsg =
                decoder.FindMessage(rStore.m_vecPair[i].m_nId, rStore.m_vecPair[i].m_bExtended);
    }

    // The frames are read in ranges on several threads, each range's
    // periods summed per pair less the first period the range saw (their
    // squares then stay small, and the variance keeps its digits), and the
    // ranges joined in order, with the period across each join.
    struct Acc {
        int64_t nFirst = 0, nLast = 0;
        uint64_t nCount = 0;
        uint64_t nShift = 0;
        uint64_t nMin = UINT64_MAX, nMax = 0;
        uint64_t nPeriods = 0;
        double dSum = 0, dSumSq = 0;
        uint64_t nBits = 0, nDataBits = 0;
        std::array<uint64_t, 2> aLengths{};
    };
    const LOGFRAME_T* pFrame = rStore.m_vecFrame.data();
    const std::size_t nFrames = rStore.m_vecFrame.size();
    const std::size_t nRanges =
        std::clamp<std::size_t>(nFrames / std::max<std::size_t>(nMinRange, 1), 1, ReadingThreads(0));
    std::vector<std::vector<Acc>> vecRange(nRanges, std::vector<Acc>(nPairs));
    auto ReadRange = [&](std::size_t r) {
        std::vector<Acc>& vecAcc = vecRange[r];
        const std::size_t nEnd = nFrames * (r + 1) / nRanges;
        for (std::size_t i = nFrames * r / nRanges; i < nEnd; ++i) {
            const LOGFRAME_T& f = pFrame[i];
            Acc& a = vecAcc[f.m_nPair];
            const unsigned nLen = std::min<unsigned>(f.m_nLength, 64);
            a.aLengths[nLen / 64] |= uint64_t{1} << (nLen % 64);
            a.nBits += PayloadBits(f);
            a.nDataBits += DataPhaseBits(f);
            if (a.nCount == 0) {
                a.nFirst = f.m_nTime;
            } else {
                const uint64_t nPeriod = TimeSpan(a.nLast, f.m_nTime);
                if (a.nPeriods == 0) a.nShift = nPeriod;
                a.nMin = std::min(a.nMin, nPeriod);
                a.nMax = std::max(a.nMax, nPeriod);
                const double d = static_cast<double>(nPeriod) - static_cast<double>(a.nShift);
                a.dSum += d;
                a.dSumSq += d * d;
                ++a.nPeriods;
            }
            a.nLast = f.m_nTime;
            ++a.nCount;
        }
    };
    OnThreads(nRanges, ReadRange);

    for (std::size_t i = 0; i < nPairs; ++i) {
        LOGPAIRSTATS_T& s = stats.m_vecPair[i];
        // The periods as their count, mean and sum of squared deviations,
        // joined range by range (Chan et al.).
        double dCount = 0, dMean = 0, dM2 = 0;
        auto Join = [&](double n, double dMeanB, double dM2B) {
            if (n == 0) return;
            const double dAll = dCount + n, dDelta = dMeanB - dMean;
            dMean += dDelta * n / dAll;
            dM2 += dM2B + dDelta * dDelta * dCount * n / dAll;
            dCount = dAll;
        };
        uint64_t nMin = UINT64_MAX, nMax = 0, nBits = 0, nDataBits = 0;
        for (const std::vector<Acc>& vecAcc : vecRange) {
            const Acc& a = vecAcc[i];
            if (a.nCount == 0) continue;
            if (s.m_nCount == 0) {
                s.m_nFirst = a.nFirst;
            } else {
                const uint64_t nPeriod = TimeSpan(s.m_nLast, a.nFirst);
                nMin = std::min(nMin, nPeriod);
                nMax = std::max(nMax, nPeriod);
                Join(1, static_cast<double>(nPeriod), 0);
            }
            if (a.nPeriods) {
                const double n = static_cast<double>(a.nPeriods);
                Join(n, static_cast<double>(a.nShift) + a.dSum / n,
                     std::max(0.0, a.dSumSq - a.dSum * a.dSum / n));
                nMin = std::min(nMin, a.nMin);
                nMax = std::max(nMax, a.nMax);
            }
            s.m_nLast = a.nLast;
            s.m_nCount += a.nCount;
            s.m_aLengths[0] |= a.aLengths[0];
            s.m_aLengths[1] |= a.aLengths[1];
            nBits += a.nBits;
            nDataBits += a.nDataBits;
        }
        LOGCHANNELSTATS_T& c = stats.m_vecChannel[rStore.m_vecPair[i].m_nChannel];
        c.m_nFrames += s.m_nCount;
        c.m_nBits += nBits + s.m_nCount * FrameBits(rStore.m_vecPair[i]);
        c.m_nDataBits += nDataBits;
        if (s.m_nCount < 2) continue;
        s.m_dMeanPeriod = dMean;
        s.m_dMinPeriod = static_cast<double>(nMin);
        s.m_dMaxPeriod = static_cast<double>(nMax);
        s.m_dJitter = std::sqrt(dM2 / dCount);
    }
    stats.m_nBitrate = nBitrate > 0 ? nBitrate : pDb ? DatabaseBitrate(*pDb) : -1;
    // A bit rate given is the bus's only one.
    stats.m_nDataBitrate = pDb && nBitrate <= 0 && stats.m_nBitrate > 0 ? DatabaseDataBitrate(*pDb) : -1;
    if (stats.m_nBitrate > 0 && stats.m_dDuration > 0) {
        // The time the frames took on the bus, the data phases at their own rate where it is known.
        const auto dRate = static_cast<double>(stats.m_nBitrate);
        const double dDataRate = stats.m_nDataBitrate > 0 ? static_cast<double>(stats.m_nDataBitrate) : dRate;
        for (LOGCHANNELSTATS_T& c : stats.m_vecChannel) {
            const double dSeconds = static_cast<double>(c.m_nBits - c.m_nDataBits) / dRate +
                                    static_cast<double>(c.m_nDataBits) / dDataRate;
            c.m_dLoad = dSeconds / stats.m_dDuration;
        }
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
