#include "SignalSeries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "BitField.h"
#include "DBCFileParsa.h"
#include "FrameDecoder.h"
#include "LogMerge.h"

namespace {

// Reading one field of a frame, worked out once.
struct FieldPlan {
    BitWindow window;
    SigValueKind kind = SigValueKind::unsignedInt;
    // A field within 8 bytes, on a little-endian machine, is read from a
    // word: the payload word of a classic frame itself.
    bool bWord = false;
    uint64_t nMask = 0;
    unsigned nSwapShift = 0;  // a big-endian field's bytes from the top of a swapped word

    void Prepare() {
        const int32_t nSpan = window.nLastByte - window.nFirstByte + 1;
        bWord = std::endian::native == std::endian::little && nSpan <= 8 && window.nFirstByte >= 0;
        nMask = window.nBitLen >= 64 ? ~uint64_t{0} : (uint64_t{1} << window.nBitLen) - 1;
        nSwapShift = bWord ? static_cast<unsigned>(8 * (8 - nSpan)) : 0;
    }
    // The raw value from the 8 bytes from the field's first byte on (0 past
    // the payload), as ReadWindowPadded reads it.
    uint64_t FromWord(uint64_t nWord) const {
        if (!window.bLittleEndian) nWord = __builtin_bswap64(nWord) >> nSwapShift;
        const uint64_t nBits = nWord >> window.nShift & nMask;
        return kind == SigValueKind::signedInt ? static_cast<uint64_t>(SignExtend(nBits, window.nBitLen))
                                               : nBits;
    }
    // From the payload word of a frame of at most 8 bytes that holds the field.
    uint64_t FromPayload(uint64_t nPayload) const {
        return FromWord(nPayload >> (8 * static_cast<unsigned>(window.nFirstByte)));
    }
    // The raw value from a payload padded to 8 readable bytes past it.
    uint64_t Raw(const uint8_t* pPadded) const {
        if (bWord) {
            uint64_t nWord;
            std::memcpy(&nWord, pPadded + window.nFirstByte, 8);
            return FromWord(nWord);
        }
        const uint64_t nBits = ReadWindowPadded(pPadded, window);
        return kind == SigValueKind::signedInt ? static_cast<uint64_t>(SignExtend(nBits, window.nBitLen))
                                               : nBits;
    }
    double Number(uint64_t nRaw) const {
        switch (kind) {
            case SigValueKind::signedInt:
                return static_cast<double>(static_cast<int64_t>(nRaw));
            case SigValueKind::float32:
                return std::bit_cast<float>(static_cast<uint32_t>(nRaw));
            case SigValueKind::float64:
                return std::bit_cast<double>(nRaw);
            default:
                return static_cast<double>(nRaw);
        }
    }
};

struct MuxStep {
    FieldPlan field;
    std::vector<DBCMUXRANGE_T> vecRange;
};

bool PlanField(const DBCSIG_T& sig, FieldPlan& rPlan) {
    rPlan.kind = GetSigValueKind(sig);
    if (rPlan.kind == SigValueKind::bytes || rPlan.kind == SigValueKind::invalid) return false;
    if (!GetBitWindow(BitField{sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder != 0}, rPlan.window))
        return false;
    rPlan.Prepare();
    return true;
}

// Whether the multiplexors up a signal's chain select it in a payload:
// read from the payload word of a classic frame, or the padded bytes.
bool Selected(const std::vector<MuxStep>& vecMux, const LOGFRAME_T& f, const uint8_t* pPadded) {
    for (const MuxStep& step : vecMux) {
        if (step.field.window.nLastByte >= f.m_nLength) return false;
        const auto nValue =
            static_cast<int64_t>(pPadded ? step.field.Raw(pPadded) : step.field.FromPayload(f.m_nData));
        bool bSelected = false;
        for (const DBCMUXRANGE_T& r : step.vecRange) bSelected = bSelected || r.Contains(nValue);
        if (!bSelected) return false;
    }
    return true;
}

}  // namespace

std::vector<uint32_t> PairsOfMessage(const CLogStore& rStore, const CDBCFileParsa& db, int nMsg) {
    CFrameDecoder decoder(db);
    std::vector<uint32_t> vec;
    for (std::size_t i = 0; i < rStore.m_vecPair.size(); ++i) {
        const LOGPAIR_T& p = rStore.m_vecPair[i];
        if (decoder.FindMessage(p.m_nId, p.m_bExtended) == nMsg) vec.push_back(static_cast<uint32_t>(i));
    }
    return vec;
}

bool BuildSignalSeries(const CLogStore& rStore, const CDBCFileParsa& db, int nSig, int nPair,
                       CSignalSeries& rOut, std::string& strError, std::size_t nMinRange) {
    rOut = CSignalSeries();
    if (nSig < 0 || static_cast<std::size_t>(nSig) >= db.m_vecSig.size()) {
        strError = "no such signal";
        return false;
    }
    const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nSig)];
    FieldPlan plan;
    if (!PlanField(sig, plan)) {
        strError = "not a number of 1 to 64 bits";
        return false;
    }
    const double dFactor = sig.m_dFactor, dOffset = sig.m_dOffset;
    // The multiplexors up the signal's chain and the values that select the
    // step below.
    std::vector<MuxStep> vecMux;
    bool bNever = false;
    for (const DBCMUX_T* pMux = db.FindMux(nSig); pMux && vecMux.size() < 64;
         pMux = db.FindMux(pMux->m_nMuxSig)) {
        MuxStep& step = vecMux.emplace_back();
        if (pMux->m_nMuxSig < 0 ||
            !PlanField(db.m_vecSig[static_cast<std::size_t>(pMux->m_nMuxSig)], step.field) ||
            step.field.kind == SigValueKind::float32 || step.field.kind == SigValueKind::float64) {
            bNever = true;
            break;
        }
        auto ranges = db.MuxRanges(*pMux);
        step.vecRange.assign(ranges.begin(), ranges.end());
    }
    if (bNever) return true;

    std::vector<uint32_t> vecPair;
    if (nPair >= 0)
        vecPair.push_back(static_cast<uint32_t>(nPair));
    else
        vecPair = PairsOfMessage(rStore, db, sig.m_nMsg);
    // Frames of several pairs (the message on several channels) in time
    // order: positions in the store are.
    std::vector<uint32_t> vecMerged;
    std::span<const uint32_t> frames;
    if (vecPair.size() == 1) {
        frames = rStore.FramesOf(vecPair[0]);
    } else {
        for (uint32_t p : vecPair) {
            auto f = rStore.FramesOf(p);
            vecMerged.insert(vecMerged.end(), f.begin(), f.end());
        }
        std::sort(vecMerged.begin(), vecMerged.end());
        frames = vecMerged;
    }
    // Room for a sample per frame: the two arrays' memory taken (and
    // cleared) at once on two threads for a long series.
    const std::size_t nFrames = frames.size();
    const bool bLong = nFrames / std::max<std::size_t>(nMinRange, 1) >= 2;
    OnThreads(bLong ? 2 : 1, [&](std::size_t k) {
        if (k == 0) rOut.m_vecTime.resize(nFrames);
        if (k == 1 || !bLong) rOut.m_vecValue.resize(nFrames);
    });
    int64_t* const pTime = rOut.m_vecTime.data();
    double* const pValue = rOut.m_vecValue.data();
    const int32_t nNeed = std::max(plan.window.nLastByte, 0);
    const LOGFRAME_T* pFrames = rStore.m_vecFrame.data();
    // Classic frames read the field from their payload word, where its
    // window and the multiplexors' allow; others from padded bytes.
    bool bWords = plan.bWord;
    for (const MuxStep& step : vecMux) bWords = bWords && step.field.bWord;
    // The samples of frames [nBegin, nEnd) from position nBegin on; how many.
    auto Samples = [&](std::size_t nBegin, std::size_t nEnd) {
        std::size_t n = nBegin;
        alignas(8) uint8_t aPadded[72];
        // A message's frames lie far apart among the others': each is
        // fetched well before it is read, so that the fetches overlap.
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = nBegin; i < nEnd; ++i) {
            if (i + kAhead < nEnd) __builtin_prefetch(pFrames + frames[i + kAhead]);
            const LOGFRAME_T& f = pFrames[frames[i]];
            if (f.m_nLength <= nNeed || (f.m_nFlags & lfRemote)) continue;
            uint64_t nRaw;
            if (bWords && f.m_nLength <= 8) {
                if (!vecMux.empty() && !Selected(vecMux, f, nullptr)) continue;
                nRaw = plan.FromPayload(f.m_nData);
            } else {
                if (f.m_nLength <= 8) {
                    std::memcpy(aPadded, &f.m_nData, 8);
                    std::memset(aPadded + 8, 0, 8);
                } else {
                    std::memcpy(aPadded, rStore.Payload(f), f.m_nLength);
                    std::memset(aPadded + f.m_nLength, 0, sizeof aPadded - f.m_nLength);
                }
                if (!Selected(vecMux, f, aPadded)) continue;
                nRaw = plan.Raw(aPadded);
            }
            pTime[n] = f.m_nTime;
            pValue[n] = plan.Number(nRaw) * dFactor + dOffset;
            ++n;
        }
        return n - nBegin;
    };
    // A long series in ranges on several threads, then closed up.
    const std::size_t nRanges =
        std::clamp<std::size_t>(nFrames / std::max<std::size_t>(nMinRange, 1), 1, ReadingThreads(0));
    std::vector<std::size_t> vecCount(nRanges);
    OnThreads(nRanges, [&](std::size_t r) {
        vecCount[r] = Samples(nFrames * r / nRanges, nFrames * (r + 1) / nRanges);
    });
    std::size_t n = 0;
    for (std::size_t r = 0; r < nRanges; ++r) {
        const std::size_t nFrom = nFrames * r / nRanges;
        if (n != nFrom) {
            std::memmove(pTime + n, pTime + nFrom, vecCount[r] * sizeof *pTime);
            std::memmove(pValue + n, pValue + nFrom, vecCount[r] * sizeof *pValue);
        }
        n += vecCount[r];
    }
    rOut.m_vecTime.resize(n);
    rOut.m_vecValue.resize(n);
    return true;
}

void CSignalSeries::BuildPyramid() {
    m_vecLevelMin.clear();
    m_vecLevelMax.clear();
    const double* pMin = m_vecValue.data();
    const double* pMax = m_vecValue.data();
    std::size_t nCount = m_vecValue.size();
    while (nCount > kFan) {
        const std::size_t nUp = (nCount + kFan - 1) / kFan;
        std::vector<double> vecMin(nUp), vecMax(nUp);
        for (std::size_t i = 0; i < nUp; ++i) {
            const std::size_t nEnd = std::min(nCount, (i + 1) * kFan);
            double dMin = pMin[i * kFan], dMax = pMax[i * kFan];
            for (std::size_t j = i * kFan + 1; j < nEnd; ++j) {
                dMin = std::min(dMin, pMin[j]);
                dMax = std::max(dMax, pMax[j]);
            }
            vecMin[i] = dMin;
            vecMax[i] = dMax;
        }
        m_vecLevelMin.push_back(std::move(vecMin));
        m_vecLevelMax.push_back(std::move(vecMax));
        pMin = m_vecLevelMin.back().data();
        pMax = m_vecLevelMax.back().data();
        nCount = nUp;
    }
}

void CSignalSeries::Range(std::size_t nBegin, std::size_t nEnd, double& rMin, double& rMax) const {
    rMin = std::numeric_limits<double>::infinity();
    rMax = -rMin;
    const double* pMin = m_vecValue.data();
    const double* pMax = m_vecValue.data();
    // Climb while whole blocks lie inside the range: the ragged ends at
    // each level are read there, the middle one level up.
    for (std::size_t nLevel = 0;; ++nLevel) {
        if (nEnd - nBegin <= 2 * kFan || nLevel == m_vecLevelMin.size()) {
            for (std::size_t i = nBegin; i < nEnd; ++i) {
                rMin = std::min(rMin, pMin[i]);
                rMax = std::max(rMax, pMax[i]);
            }
            return;
        }
        const std::size_t nUpBegin = (nBegin + kFan - 1) / kFan, nUpEnd = nEnd / kFan;
        for (std::size_t i = nBegin; i < nUpBegin * kFan; ++i) {
            rMin = std::min(rMin, pMin[i]);
            rMax = std::max(rMax, pMax[i]);
        }
        for (std::size_t i = nUpEnd * kFan; i < nEnd; ++i) {
            rMin = std::min(rMin, pMin[i]);
            rMax = std::max(rMax, pMax[i]);
        }
        pMin = m_vecLevelMin[nLevel].data();
        pMax = m_vecLevelMax[nLevel].data();
        nBegin = nUpBegin;
        nEnd = nUpEnd;
    }
}

void CSignalSeries::Query(int64_t nFrom, int64_t nTo, int nColumns, std::vector<SERIESCOLUMN_T>& rOut) const {
    rOut.assign(static_cast<std::size_t>(std::max(nColumns, 0)), SERIESCOLUMN_T());
    if (nColumns <= 0 || nTo <= nFrom) return;
    const auto nSpan = static_cast<unsigned __int128>(TimeSpan(nFrom, nTo));
    auto Edge = [&](int c) {
        const auto nStep =
            static_cast<uint64_t>(nSpan * static_cast<unsigned>(c) / static_cast<unsigned>(nColumns));
        const auto t = static_cast<int64_t>(static_cast<uint64_t>(nFrom) + nStep);
        return static_cast<std::size_t>(std::lower_bound(m_vecTime.begin(), m_vecTime.end(), t) -
                                        m_vecTime.begin());
    };
    std::size_t nBegin = Edge(0);
    for (int c = 0; c < nColumns; ++c) {
        const std::size_t nEnd = c + 1 == nColumns ? Edge(nColumns) : Edge(c + 1);
        SERIESCOLUMN_T& col = rOut[static_cast<std::size_t>(c)];
        if (nEnd > nBegin) {
            col.m_nCount = nEnd - nBegin;
            col.m_dFirst = m_vecValue[nBegin];
            col.m_dLast = m_vecValue[nEnd - 1];
            Range(nBegin, nEnd, col.m_dMin, col.m_dMax);
        }
        nBegin = nEnd;
    }
}
