#include "FrameDecoder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include "DBCFileParsa.h"
#include "Prefetch.h"
#include "SignalLayout.h"

namespace {

constexpr std::string_view kIndependentSignals = "VECTOR__INDEPENDENT_SIG_MSG";
constexpr int64_t kExtendedFlag = 0x80000000;
// The largest payload DecodeWith reads through a padded copy: a CAN FD frame's.
constexpr std::size_t kMaxPadded = 64;
// Following a chain of multiplexors ends, since the reader refuses loops; the
// bound only guards against a database built some other way.
constexpr int kMaxMuxDepth = 64;

bool IsIntegral(double d) {
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0;  // 2^53
}

// The payload bit that holds bit i (0 the least significant) of a field.
int64_t PayloadBit(const BitField& f, int64_t i) {
    if (f.bLittleEndian) return f.nStartBit + i;
    return SigSawtooth(SigSawtooth(f.nStartBit) + f.nBitLen - 1 - i);
}

// The bytes of a field longer than 64 bits, as DECODEDFRAME_T::m_strBytes keeps them.
bool ReadLongField(const uint8_t* pData, std::size_t nBytes, const BitField& f, std::string& out) {
    if (f.nBitLen < 1 || f.nStartBit < 0) return false;
    SigBitSpan span = GetSigBitSpan(f.nStartBit, f.nBitLen, f.bLittleEndian ? 1 : 0);
    if (span.high / 8 >= static_cast<int64_t>(nBytes)) return false;
    const int64_t nCount = (f.nBitLen + 7) / 8;
    const std::size_t nFirst = out.size();
    out.append(static_cast<std::size_t>(nCount), '\0');
    for (int64_t i = 0; i < f.nBitLen; ++i) {
        int64_t nBit = PayloadBit(f, i);
        if (!(pData[nBit / 8] >> (nBit % 8) & 1)) continue;
        // Byte k of the value holds its bits 8k to 8k + 7; a big-endian
        // field's most significant byte comes first.
        int64_t k = i / 8;
        std::size_t nAt = nFirst + static_cast<std::size_t>(f.bLittleEndian ? k : nCount - 1 - k);
        out[nAt] = static_cast<char>(static_cast<uint8_t>(out[nAt]) | 1 << (i % 8));
    }
    return true;
}

// Decimals of a number's shortest form: 0.0625 has 4, 2.5e-07 has 8.
int DecimalsOf(double d) {
    char buf[40];
    char* pEnd = std::to_chars(buf, buf + sizeof buf, d).ptr;
    std::string_view s(buf, static_cast<std::size_t>(pEnd - buf));
    int nExp = 0;
    std::size_t nE = s.find('e');
    if (nE != std::string_view::npos) {
        std::from_chars(s.data() + nE + (s[nE + 1] == '+' ? 2 : 1), pEnd, nExp);
        s = s.substr(0, nE);
    }
    std::size_t nDot = s.find('.');
    int nDecimals = nDot == std::string_view::npos ? 0 : static_cast<int>(s.size() - nDot - 1);
    return std::max(nDecimals - nExp, 0);
}

// Sorts a signal's value descriptions by value, the first description of a
// value kept, as in a list read top down. Writers list them in one order or
// the other: those need no sorting, which would allocate a buffer each time.
void SortValueDescs(std::vector<DBCVALUEDESC_T>& vec) {
    auto Less = [](const DBCVALUEDESC_T& a, const DBCVALUEDESC_T& b) { return a.m_nValue < b.m_nValue; };
    auto Same = [](const DBCVALUEDESC_T& a, const DBCVALUEDESC_T& b) { return a.m_nValue == b.m_nValue; };
    auto Greater = [](const DBCVALUEDESC_T& a, const DBCVALUEDESC_T& b) { return a.m_nValue > b.m_nValue; };
    if (std::is_sorted(vec.begin(), vec.end(), Less)) {
        vec.erase(std::unique(vec.begin(), vec.end(), Same), vec.end());
        return;
    }
    // Falling strictly: no value twice, so turning it round keeps every first.
    if (std::adjacent_find(vec.begin(), vec.end(), std::not_fn(Greater)) == vec.end()) {
        std::reverse(vec.begin(), vec.end());
        return;
    }
    std::stable_sort(vec.begin(), vec.end(), Less);
    vec.erase(std::unique(vec.begin(), vec.end(), Same), vec.end());
}

}  // namespace

int CFrameDecoder::CachedDecimalsOf(double d) {
    // Files use a few factors and offsets over and over, and finding the
    // shortest form of a number is the dearest part of planning a signal.
    const auto nBits = std::bit_cast<uint64_t>(d);
    DecimalsSlot& slot = m_aDecimals[(nBits * 0x9E3779B97F4A7C15u) >> (64 - kDecimalsBits)];
    if (!slot.bSet || slot.nBits != nBits) slot = {nBits, static_cast<int16_t>(DecimalsOf(d)), true};
    return slot.nDecimals;
}

SigValueKind GetSigValueKind(const DBCSIG_T& sig) {
    if (sig.m_nBitLen < 1) return SigValueKind::invalid;
    if (sig.m_nSigValType == 1 && sig.m_nBitLen == 32) return SigValueKind::float32;
    if (sig.m_nSigValType == 2 && sig.m_nBitLen == 64) return SigValueKind::float64;
    if (sig.m_nBitLen > 64) return SigValueKind::bytes;
    return sig.m_nValueType ? SigValueKind::signedInt : SigValueKind::unsignedInt;
}

double DECODEDSIG_T::RawNumber() const {
    switch (m_kind) {
        case SigValueKind::signedInt:
            return static_cast<double>(static_cast<int64_t>(m_nRaw));
        case SigValueKind::float32:
            return std::bit_cast<float>(static_cast<uint32_t>(m_nRaw));
        case SigValueKind::float64:
            return std::bit_cast<double>(m_nRaw);
        default:
            return static_cast<double>(m_nRaw);
    }
}

// What decoding one signal needs, copied out of the database once so that a
// frame touches only this.
struct CFrameDecoder::SigPlan {
    double dFactor = 1, dOffset = 0;
    // [min, max] widened by their tolerance.
    double dLow = 0, dHigh = 0;
    // Value descriptions whose values lie close together, the common case,
    // are found straight from the value: m_vecDescAt[nFirstDescAt + value -
    // nDescLow] for values below nDescLow + nDescAtCount. Others are
    // searched for (SigMore).
    int32_t nDescLow = 0;
    uint32_t nFirstDescAt = 0;
    // Factor and offset times 10^nDecimals, whole numbers (bScaled).
    int32_t nScaledFactor = 0, nScaledOffset = 0;
    BitWindow window;  // of a field of 1 to 64 bits
    uint8_t nDescAtCount = 0;
    SigValueKind kind = SigValueKind::unsignedInt;
    int8_t nDecimals = -1;
    bool bRange : 1 = false;        // min and max are not both 0
    bool bExact : 1 = false;        // an integer read with integer factor and offset
    bool bMultiplexed : 1 = false;  // selected by a multiplexor
    bool bDescSearch : 1 = false;   // has value descriptions too far apart for m_vecDescAt
    bool bScaled : 1 = false;       // decimal factor and offset, see nScaledFactor
};
// What fewer signals need.
struct CFrameDecoder::SigMore {
    int32_t nMux = -1;  // position in the plan of the multiplexor that selects it; -1 for none
    uint32_t nFirstRange = 0, nRangeCount = 0;
    // Value descriptions: m_vecDesc[nFirstDesc, + nDescCount), sorted by value.
    uint32_t nFirstDesc = 0, nDescCount = 0;
    int32_t nStartBit = 0, nBitLen = 0;
    bool bLittleEndian = true;

    BitField Field() const { return {nStartBit, nBitLen, bLittleEndian}; }
};

struct CFrameDecoder::MsgPlan {
    int32_t nFirstSig = 0;  // the message's first signal in m_vecSig
    std::vector<SigPlan> vecSig;
    // Side by side with vecSig, for a message with a signal that needs it
    // (a long one, a multiplexed one, one with far-apart value
    // descriptions); empty for the others, most of a large file's.
    std::vector<SigMore> vecMore;
    std::vector<DBCMUXRANGE_T> vecRange;
    // The message's entries of m_vecDescAt, which BuildPlan puts side by side.
    uint32_t nFirstDescAt = 0, nDescAtCount = 0;
};

CFrameDecoder::CFrameDecoder(const CDBCFileParsa& db) : m_db(db), m_vecPlanOf(db.m_vecMsg.size(), -1) {
    for (std::size_t i = 0; i < db.m_vecMsg.size(); ++i) {
        const DBCMSG_T& msg = db.m_vecMsg[i];
        DBCJ1939_T j1939;
        if (msg.m_szName != kIndependentSignals && db.GetJ1939(static_cast<int>(i), j1939))
            m_mapPgn.emplace(j1939.m_nPGN, static_cast<int32_t>(i));
    }
}

CFrameDecoder::~CFrameDecoder() = default;

int CFrameDecoder::FindMessage(uint32_t nId, bool bExtended) const {
    const int64_t nWide = nId;
    if (!bExtended) {
        int n = m_db.FindMsg(nWide);
        return n >= 0 ? n : m_db.FindMsg(nWide | kExtendedFlag);
    }
    int n = m_db.FindMsg(nWide | kExtendedFlag);
    if (n >= 0) return n;
    auto it = m_mapPgn.find(J1939FromId(nId).m_nPGN);
    if (it != m_mapPgn.end()) return it->second;
    // A file that writes an extended identifier without its flag.
    return nId > 0x7FF ? m_db.FindMsg(nWide) : -1;
}

std::string_view CFrameDecoder::FindValueText(const MsgPlan& plan, std::size_t nAtSig, int64_t nValue) const {
    const SigPlan& p = plan.vecSig[nAtSig];
    if (!p.bDescSearch) {
        const uint64_t nAt = static_cast<uint64_t>(nValue) - static_cast<uint64_t>(p.nDescLow);
        return nAt < p.nDescAtCount ? m_vecDescAt[p.nFirstDescAt + nAt] : std::string_view();
    }
    const SigMore& more = plan.vecMore[nAtSig];
    const DBCVALUEDESC_T* pBegin = m_vecDesc.data() + more.nFirstDesc;
    const DBCVALUEDESC_T* pEnd = pBegin + more.nDescCount;
    const DBCVALUEDESC_T* pAt = std::lower_bound(
        pBegin, pEnd, nValue, [](const DBCVALUEDESC_T& e, int64_t n) { return e.m_nValue < n; });
    return pAt != pEnd && pAt->m_nValue == nValue ? pAt->m_strText : std::string_view();
}

const CFrameDecoder::MsgPlan& CFrameDecoder::GetPlan(int nMsg) {
    int32_t& nPlan = m_vecPlanOf[static_cast<std::size_t>(nMsg)];
    if (nPlan < 0) {
        nPlan = static_cast<int32_t>(m_vecPlan.size());
        BuildPlan(nMsg, m_vecPlan.emplace_back());
    }
    return m_vecPlan[static_cast<std::size_t>(nPlan)];
}

void CFrameDecoder::BuildPlan(int nMsg, MsgPlan& plan) {
    // One cache line a signal: what every frame needs of a signal goes into
    // SigPlan, the rest into SigMore.
    static_assert(sizeof(void*) != 8 || sizeof(SigPlan) <= 64);
    const DBCMSG_T& msg = m_db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    const int64_t nSigs = static_cast<int64_t>(m_db.m_vecSig.size());
    const int64_t nFirst = std::clamp<int64_t>(msg.m_nFirstSig, 0, nSigs);
    const int64_t nEnd = std::clamp<int64_t>(int64_t{msg.m_nFirstSig} + msg.m_nSigCount, nFirst, nSigs);
    plan.nFirstSig = static_cast<int32_t>(nFirst);
    plan.vecSig.resize(static_cast<std::size_t>(nEnd - nFirst));
    std::vector<SigMore>& vecMore = m_vecMoreScratch;
    vecMore.assign(plan.vecSig.size(), SigMore());
    bool bMore = false;
    plan.nFirstDescAt = static_cast<uint32_t>(m_vecDescAt.size());
    const DBCMUX_T* pMuxEnd = m_db.m_vecMux.data() + m_db.m_vecMux.size();
    const DBCMUX_T* pNextMux = std::lower_bound(
        m_db.m_vecMux.data(), pMuxEnd, nFirst, [](const DBCMUX_T& mux, int64_t n) { return mux.m_nSig < n; });
    for (int64_t i = nFirst; i < nEnd; ++i) {
        const DBCSIG_T& sig = m_db.m_vecSig[static_cast<std::size_t>(i)];
        SigPlan& p = plan.vecSig[static_cast<std::size_t>(i - nFirst)];
        SigMore& more = vecMore[static_cast<std::size_t>(i - nFirst)];
        more.nStartBit = sig.m_nStartBit;
        more.nBitLen = sig.m_nBitLen;
        more.bLittleEndian = sig.m_nByteOrder != 0;
        p.kind = GetSigValueKind(sig);
        bMore = bMore || p.kind == SigValueKind::bytes;
        // A field no payload holds (a negative start bit) is never present.
        if (!GetBitWindow(more.Field(), p.window)) p.window.nLastByte = INT32_MAX;
        p.dFactor = sig.m_dFactor;
        p.dOffset = sig.m_dOffset;
        p.bRange = sig.m_dMin != 0 || sig.m_dMax != 0;
        // Scaling in binary leaves 3 × 0.1 a hair above 0.3: a bound is met
        // within a trillionth of its size.
        const double dTol = 1e-12 * std::max(std::fabs(sig.m_dMin), std::fabs(sig.m_dMax));
        p.dLow = sig.m_dMin - dTol;
        p.dHigh = sig.m_dMax + dTol;
        if (p.kind == SigValueKind::signedInt || p.kind == SigValueKind::unsignedInt) {
            p.bExact = IsIntegral(sig.m_dFactor) && IsIntegral(sig.m_dOffset);
            // Beyond 17 decimals a double has nothing to show.
            const int nDecimals = std::max(CachedDecimalsOf(sig.m_dFactor), CachedDecimalsOf(sig.m_dOffset));
            p.nDecimals = static_cast<int8_t>(nDecimals <= 17 ? nDecimals : -1);
            // A factor such as 0.05 and an offset such as -40 are whole
            // numbers of hundredths: the physical value too, computed exactly.
            constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
            const double dScale = kScale[std::clamp(nDecimals, 0, 9)];
            const double dFactor = std::round(sig.m_dFactor * dScale);
            const double dOffset = std::round(sig.m_dOffset * dScale);
            p.bScaled = nDecimals >= 0 && nDecimals <= 9 && std::fabs(dFactor) < 2147483648.0 &&
                        std::fabs(dOffset) < 2147483648.0 && dFactor / dScale == sig.m_dFactor &&
                        dOffset / dScale == sig.m_dOffset;
            if (p.bScaled) {
                p.nScaledFactor = static_cast<int32_t>(dFactor);
                p.nScaledOffset = static_cast<int32_t>(dOffset);
            }
        }
        // The records of multiplexed signals are ordered by signal: the
        // message's are walked rather than searched for one by one.
        while (pNextMux != pMuxEnd && pNextMux->m_nSig < i) ++pNextMux;
        if (pNextMux != pMuxEnd && pNextMux->m_nSig == i) {
            const DBCMUX_T* pMux = pNextMux;
            p.bMultiplexed = true;
            bMore = true;
            // The reader keeps a multiplexor in its signal's own message.
            if (pMux->m_nMuxSig >= nFirst && pMux->m_nMuxSig < nEnd)
                more.nMux = static_cast<int32_t>(pMux->m_nMuxSig - nFirst);
            more.nFirstRange = static_cast<uint32_t>(plan.vecRange.size());
            for (const DBCMUXRANGE_T& range : m_db.MuxRanges(*pMux)) plan.vecRange.push_back(range);
            more.nRangeCount = static_cast<uint32_t>(plan.vecRange.size()) - more.nFirstRange;
        }
        if (sig.m_szValueDesc.empty()) continue;
        std::vector<DBCVALUEDESC_T>& vec = m_vecDescScratch;
        vec.clear();
        // A list that repeats its values (a hostile file's may be a gigabyte
        // long) is cut down to its first descriptions as it is read, so that
        // the room taken follows the values it has, not its length.
        std::size_t nSortAt = kKeptScratch * 16;
        ForEachValueDesc(sig.m_szValueDesc, [&](const DBCVALUEDESC_T& desc) {
            vec.push_back(desc);
            if (vec.size() < nSortAt) return;
            SortValueDescs(vec);
            nSortAt = std::max(nSortAt, 2 * vec.size());
        });
        if (vec.empty()) continue;
        SortValueDescs(vec);
        // The texts as shown, escapes decoded; only the few that hold one are copied.
        for (DBCVALUEDESC_T& desc : vec)
            if (desc.m_strText.find('\\') != std::string_view::npos)
                desc.m_strText = m_unescaped.Keep(Unescape(desc.m_strText, m_strUnescape)).view();
        // Spans that fit nDescAtCount and nDescLow.
        constexpr uint64_t kMaxSpan = 255;
        const uint64_t nSpan =
            static_cast<uint64_t>(vec.back().m_nValue) - static_cast<uint64_t>(vec.front().m_nValue);
        if (nSpan < kMaxSpan && vec.front().m_nValue >= INT32_MIN && vec.front().m_nValue <= INT32_MAX) {
            p.nDescLow = vec.front().m_nValue;
            p.nFirstDescAt = static_cast<uint32_t>(m_vecDescAt.size());
            p.nDescAtCount = static_cast<uint8_t>(nSpan + 1);
            m_vecDescAt.resize(m_vecDescAt.size() + p.nDescAtCount);
            for (const DBCVALUEDESC_T& desc : vec)
                m_vecDescAt[p.nFirstDescAt + static_cast<uint64_t>(desc.m_nValue - p.nDescLow)] =
                    desc.m_strText;
        } else {
            p.bDescSearch = true;
            bMore = true;
            more.nFirstDesc = static_cast<uint32_t>(m_vecDesc.size());
            more.nDescCount = static_cast<uint32_t>(vec.size());
            m_vecDesc.insert(m_vecDesc.end(), vec.begin(), vec.end());
        }
    }
    plan.nDescAtCount = static_cast<uint32_t>(m_vecDescAt.size()) - plan.nFirstDescAt;
    if (bMore) plan.vecMore.assign(vecMore.begin(), vecMore.end());
    // The room of an uncommonly long list (a hostile file's may be a
    // gigabyte) is given back rather than kept for the next message.
    if (m_vecDescScratch.capacity() > kKeptScratch) m_vecDescScratch = {};
    if (m_vecMoreScratch.capacity() > kKeptScratch) m_vecMoreScratch = {};
}

void CFrameDecoder::Decode(int nMsg, const uint8_t* pData, std::size_t nBytes, DECODEDFRAME_T& rOut) {
    rOut.m_nMsg = nMsg;
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= m_vecPlanOf.size()) {
        rOut.m_vecSig.clear();
        rOut.m_strBytes.clear();
        return;
    }
    DecodeWith(GetPlan(nMsg), pData, nBytes, rOut);
}

void CFrameDecoder::DecodeWith(const MsgPlan& plan, const uint8_t* pData, std::size_t nBytes,
                               DECODEDFRAME_T& rOut) {
    rOut.m_strBytes.clear();
    // A payload of a CAN frame's size is read from a copy with room to spare
    // behind it, eight bytes at a time.
    uint8_t aPadded[kMaxPadded + 8];
    const bool bPadded = nBytes <= kMaxPadded;
    if (bPadded) {
        if (nBytes) std::memcpy(aPadded, pData, nBytes);
        std::memset(aPadded + nBytes, 0, sizeof aPadded - nBytes);
    }
    const std::size_t nCount = plan.vecSig.size();
    // A log of a bus switches between some hundreds of messages, whose plans
    // are not all in the nearest caches: fetching the whole of one at once
    // beats waiting for each part as the loop reaches it.
    PrefetchRange(plan.vecSig.data(), nCount * sizeof(SigPlan));
    PrefetchRange(m_vecDescAt.data() + plan.nFirstDescAt, plan.nDescAtCount * sizeof(std::string_view));
    // Every element is written below: kept ones need no clearing first.
    rOut.m_vecSig.resize(nCount);

    // 1. Every signal's raw and physical value, as if all were in the frame:
    // the multiplexors' values decide which are.
    for (std::size_t i = 0; i < nCount; ++i) {
        const SigPlan& p = plan.vecSig[i];
        DECODEDSIG_T& d = rOut.m_vecSig[i];
        d = DECODEDSIG_T();
        d.m_nSig = plan.nFirstSig + static_cast<int32_t>(i);
        d.m_kind = p.kind;
        d.m_state = SigState::notPresent;
        if (p.kind == SigValueKind::invalid) continue;
        if (p.kind == SigValueKind::bytes) {
            d.m_nFirstByte = static_cast<uint32_t>(rOut.m_strBytes.size());
            if (!ReadLongField(pData, nBytes, plan.vecMore[i].Field(), rOut.m_strBytes)) continue;
            d.m_nByteCount = static_cast<uint32_t>(rOut.m_strBytes.size()) - d.m_nFirstByte;
            d.m_state = SigState::active;
            continue;
        }
        if (p.window.nLastByte >= static_cast<int64_t>(nBytes)) continue;
        d.m_state = SigState::active;
        // What differs from one signal to the next (signed or not, scaled
        // or not, in range or not) is chosen below rather than branched on:
        // a log's signals follow no pattern a branch predictor could learn.
        const uint64_t nBits = bPadded ? ReadWindowPadded(aPadded, p.window) : ReadWindow(pData, p.window);
        const bool bSigned = p.kind == SigValueKind::signedInt;
        const uint64_t nRaw = bSigned ? static_cast<uint64_t>(SignExtend(nBits, p.window.nBitLen)) : nBits;
        d.m_nRaw = nRaw;
        double dRaw;
        if (p.kind == SigValueKind::float32 || p.kind == SigValueKind::float64) {
            dRaw = d.RawNumber();
        } else {
            const double dSigned = static_cast<double>(static_cast<int64_t>(nRaw));
            const double dUnsigned = static_cast<double>(nRaw);
            dRaw = bSigned ? dSigned : dUnsigned;
        }
        d.m_dPhysical = dRaw * p.dFactor + p.dOffset;
        d.m_dFactor = p.dFactor;
        d.m_dOffset = p.dOffset;
        d.m_bExact = p.bExact;
        d.m_nDecimals = p.nDecimals;
        if (p.bScaled) {
            // Up to 10^14 units the double computed above is within a
            // thirtieth of a unit of this, so both show the same text.
            constexpr int64_t kMaxScaled = 100000000000000;  // 10^14
            constexpr int64_t kMaxRaw = int64_t{1} << 32;
            const auto nSigned = static_cast<int64_t>(nRaw);
            const bool bSmall =
                bSigned ? (nSigned > -kMaxRaw) & (nSigned < kMaxRaw) : nRaw < static_cast<uint64_t>(kMaxRaw);
            // Wraps, unused, where the raw value is not small.
            const auto nProduct =
                static_cast<int64_t>(nRaw * static_cast<uint64_t>(int64_t{p.nScaledFactor}));
            d.m_bScaled = bSmall & (nProduct > -kMaxScaled) & (nProduct < kMaxScaled);
            d.m_nScaled = static_cast<int64_t>(static_cast<uint64_t>(nProduct) +
                                               static_cast<uint64_t>(int64_t{p.nScaledOffset}));
        }
        d.m_bInRange = (!p.bRange) | ((d.m_dPhysical >= p.dLow) & (d.m_dPhysical <= p.dHigh));
        if (p.nDescAtCount || p.bDescSearch) {
            int64_t nValue = 0;
            bool bValue = true;
            if (p.kind == SigValueKind::signedInt)
                nValue = d.RawSigned();
            else if (p.kind == SigValueKind::unsignedInt)
                bValue = d.m_nRaw <= static_cast<uint64_t>(INT64_MAX),
                nValue = static_cast<int64_t>(d.m_nRaw);
            else
                bValue = IsIntegral(dRaw), nValue = bValue ? static_cast<int64_t>(dRaw) : 0;
            if (bValue) d.m_strValueText = FindValueText(plan, i, nValue);
            // Whoever asked for the frame is likely to read the text next.
            __builtin_prefetch(d.m_strValueText.data());
        }
    }

    // 2. A multiplexed signal is in the frame when every multiplexor up its
    // chain is in the frame, with an integer value among those that select
    // the signal below it.
    for (std::size_t i = 0; i < nCount; ++i) {
        if (!plan.vecSig[i].bMultiplexed) continue;
        bool bIn = true;
        std::size_t nAt = i;
        for (int nDepth = 0; bIn && plan.vecSig[nAt].bMultiplexed; ++nDepth) {
            const SigMore& more = plan.vecMore[nAt];
            if (more.nMux < 0 || nDepth == kMaxMuxDepth) {
                bIn = false;
                break;
            }
            const DECODEDSIG_T& mux = rOut.m_vecSig[static_cast<std::size_t>(more.nMux)];
            bIn = mux.IsActive() && mux.IsInteger();
            const int64_t nValue = mux.RawSigned();
            bool bSelected = false;
            for (uint32_t r = more.nFirstRange; bIn && r < more.nFirstRange + more.nRangeCount; ++r)
                bSelected = bSelected || plan.vecRange[r].Contains(nValue);
            bIn = bIn && bSelected;
            nAt = static_cast<std::size_t>(more.nMux);
        }
        if (!bIn) rOut.m_vecSig[i].m_state = SigState::inactive;
    }
}

bool CFrameDecoder::DecodeLine(std::string_view strLine, FrameLineIds ids, int nDefaultMsg, FrameLine& rFrame,
                               DECODEDFRAME_T& rOut, CEngineText& rError) {
    auto Fail = [&rOut] {
        rOut.m_nMsg = -1;
        rOut.m_vecSig.clear();
        return false;
    };
    if (!ParseFrameLine(strLine, ids, rFrame, rError)) return Fail();
    auto Hex = [](uint32_t n) {
        char buf[16];
        return "0x" + std::string(buf, WriteHexNumber(buf, n));
    };
    if (rFrame.bRemote) {
        rError = {QT_TRANSLATE_NOOP("CEngineText", "a remote request (%1#R) carries no data"),
                  Hex(rFrame.nId)};
        return Fail();
    }
    if (!rFrame.bHasId) {
        if (nDefaultMsg < 0 || static_cast<std::size_t>(nDefaultMsg) >= m_db.m_vecMsg.size()) {
            rError = QT_TRANSLATE_NOOP("CEngineText",
                                       "bytes without an identifier, and no message to decode them as");
            return Fail();
        }
        Decode(nDefaultMsg, rFrame.aData, rFrame.nLength, rOut);
        return true;
    }
    // A log repeats the identifiers of one bus: the last message and plan
    // found for each are kept in a small table, which spares the lookups
    // into the database's large ones.
    const uint32_t nKey = IdKey(rFrame.nId, rFrame.bExtended);
    IdSlot& slot = m_vecIdSlot[SlotIndex(nKey)];
    if (slot.nKey != nKey) {
        const int nMsg = FindMessage(rFrame.nId, rFrame.bExtended);
        if (nMsg < 0) {
            rError = {rFrame.bExtended
                          ? QT_TRANSLATE_NOOP("CEngineText", "no message has the extended identifier %1")
                          : QT_TRANSLATE_NOOP("CEngineText", "no message has the standard identifier %1"),
                      Hex(rFrame.nId)};
            return Fail();
        }
        GetPlan(nMsg);
        slot = {nKey, nMsg, m_vecPlanOf[static_cast<std::size_t>(nMsg)]};
    }
    rOut.m_nMsg = slot.nMsg;
    DecodeWith(m_vecPlan[static_cast<std::size_t>(slot.nPlan)], rFrame.aData, rFrame.nLength, rOut);
    return true;
}

int CFrameDecoder::Prefetch(uint32_t nId, bool bExtended, int nStep) const {
    const uint32_t nKey = IdKey(nId, bExtended);
    const IdSlot& slot = m_vecIdSlot[SlotIndex(nKey)];
    if (nStep <= 0) {
        __builtin_prefetch(&slot);
        return -1;
    }
    if (slot.nKey != nKey) return -1;
    const MsgPlan& plan = m_vecPlan[static_cast<std::size_t>(slot.nPlan)];
    if (nStep == 1) {
        __builtin_prefetch(&plan);
    } else {
        PrefetchRange(plan.vecSig.data(), plan.vecSig.size() * sizeof(SigPlan));
        PrefetchRange(m_vecDescAt.data() + plan.nFirstDescAt, plan.nDescAtCount * sizeof(std::string_view));
    }
    return slot.nMsg;
}
