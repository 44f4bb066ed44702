#include "SignalSeries.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "BitField.h"
#include "DBCFileParsa.h"
#include "FrameDecoder.h"

namespace {

// Reading one field of a frame, worked out once.
struct FieldPlan {
    BitWindow window;
    SigValueKind kind = SigValueKind::unsignedInt;

    // The raw value from a payload padded to 8 readable bytes past it.
    uint64_t Raw(const uint8_t* pPadded) const {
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
    return GetBitWindow(BitField{sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder != 0}, rPlan.window);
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
                       CSignalSeries& rOut, std::string& strError) {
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
    rOut.m_vecTime.resize(frames.size());
    rOut.m_vecValue.resize(frames.size());
    int64_t* pTime = rOut.m_vecTime.data();
    double* pValue = rOut.m_vecValue.data();
    std::size_t n = 0;
    const int32_t nNeed = std::max(plan.window.nLastByte, 0);
    const LOGFRAME_T* pFrames = rStore.m_vecFrame.data();
    alignas(8) uint8_t aPadded[72];
    for (const uint32_t nFrame : frames) {
        const LOGFRAME_T& f = pFrames[nFrame];
        if (f.m_nLength <= nNeed || (f.m_nFlags & lfRemote)) continue;
        if (f.m_nLength <= 8) {
            std::memcpy(aPadded, &f.m_nData, 8);
            std::memset(aPadded + 8, 0, 8);
        } else {
            std::memcpy(aPadded, rStore.Payload(f), f.m_nLength);
            std::memset(aPadded + f.m_nLength, 0, sizeof aPadded - f.m_nLength);
        }
        bool bIn = true;
        for (const MuxStep& step : vecMux) {
            if (step.field.window.nLastByte >= f.m_nLength) {
                bIn = false;
                break;
            }
            const auto nValue = static_cast<int64_t>(step.field.Raw(aPadded));
            bool bSelected = false;
            for (const DBCMUXRANGE_T& r : step.vecRange) bSelected = bSelected || r.Contains(nValue);
            if (!bSelected) {
                bIn = false;
                break;
            }
        }
        if (!bIn) continue;
        pTime[n] = f.m_nTime;
        pValue[n] = plan.Number(plan.Raw(aPadded)) * dFactor + dOffset;
        ++n;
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
    const auto nSpan = static_cast<unsigned __int128>(nTo - nFrom);
    auto Edge = [&](int c) {
        const int64_t t =
            nFrom + static_cast<int64_t>(nSpan * static_cast<unsigned>(c) / static_cast<unsigned>(nColumns));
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
