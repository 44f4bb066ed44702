/*
 * Turns the bytes of a frame into signal values and writes those values as text. DecodeLine parses
 * a line, finds its message and calls Decode, which builds a plan of the message at first use and
 * from then on reads only plans. Decode first computes the signals as if all were in the frame,
 * then marks those inactive whose multiplexors do not select them. The text functions work on the
 * decoded result; AppendPhysicalText also needs the database it was decoded with, because it reads
 * factor and offset from there.
 */
#include "FrameDecoder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "DBCFileParsa.h"
#include "SignalLayout.h"

namespace {

constexpr std::string_view kIndependentSignals = "VECTOR__INDEPENDENT_SIG_MSG";
// Held in 64 bits, so that an identifier with the flag set stays positive.
constexpr int64_t kExtendedFlag = 0x80000000;
// Following a chain of multiplexors ends, since the reader refuses loops; the
// bound only guards against a database built some other way.
constexpr int kMaxMuxDepth = 64;

bool IsIntegral(double d) {
    // Infinity equals its own floor, so finiteness is tested first. Below 2^53 a double holds
    // whole numbers exactly, and the casts to int64_t that rely on this test cannot overflow.
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0;  // 2^53
}

// The payload bit that holds bit i (0 the least significant) of a field.
int64_t PayloadBit(const BitField& f, int64_t i) {
    if (f.bLittleEndian) return f.nStartBit + i;
    // A big-endian field starts at its most significant bit: for i = nBitLen - 1 nothing is added,
    // and the outer SigSawtooth undoes the inner one, giving nStartBit again.
    return SigSawtooth(SigSawtooth(f.nStartBit) + f.nBitLen - 1 - i);
}

// The bytes of a field longer than 64 bits, as DECODEDFRAME_T::m_strBytes keeps them.
bool ReadLongField(const uint8_t* pData, std::size_t nBytes, const BitField& f, std::string& out) {
    if (f.nBitLen < 1 || f.nStartBit < 0) return false;
    SigBitSpan span = GetSigBitSpan(f.nStartBit, f.nBitLen, f.bLittleEndian ? 1 : 0);
    // Checked before anything is appended: a field that does not fit leaves out as it was, so the
    // offsets Decode takes from its size stay right.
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
        // In a big-endian field of 72 bits nCount is 9: bit 71 has k = 8 and lands in the first
        // byte, bit 0 in the last.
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
        // from_chars takes a minus sign but no plus, so a '+' is stepped over.
        std::from_chars(s.data() + nE + (s[nE + 1] == '+' ? 2 : 1), pEnd, nExp);
        s = s.substr(0, nE);
    }
    std::size_t nDot = s.find('.');
    int nDecimals = nDot == std::string_view::npos ? 0 : static_cast<int>(s.size() - nDot - 1);
    return std::max(nDecimals - nExp, 0);
}

// n must be 0 to 17. AppendPhysicalText keeps to that because BuildPlan stores no larger count of
// decimals.
double Pow10(int n) {
    static const double kPow[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                  1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    return kPow[n];
}

void AppendInt128(std::string& out, __int128 n) {
    char buf[48];
    char* p = buf + sizeof buf;
    bool bNegative = n < 0;
    // Negated as unsigned, since the smallest __int128 has no positive counterpart. The digits are
    // then written backwards from the end of the buffer, which has room for the 39 digits and the
    // sign.
    unsigned __int128 u =
        bNegative ? 0 - static_cast<unsigned __int128>(n) : static_cast<unsigned __int128>(n);
    do {
        *--p = static_cast<char>('0' + static_cast<int>(u % 10));
        u /= 10;
    } while (u);
    if (bNegative) *--p = '-';
    out.append(p, buf + sizeof buf);
}

}  // namespace

// A float type counts only with its matching length: a signal marked as float but 16 bits long is
// read as an integer. The lengths below 1 are sorted out first, and a length above 64 no longer
// fits m_nRaw.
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
            // Relies on Decode having sign-extended m_nRaw; an 8-bit 0xFF not extended would read
            // as 255 instead of -1.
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
    // Index in the database's m_vecSig, whereas nMux counts from the message's first signal.
    int32_t nSig = -1;
    BitField field;
    SigValueKind kind = SigValueKind::unsignedInt;
    bool bRange = false;     // min and max are not both 0
    bool bIntegral = false;  // integer factor and offset
    bool bMultiplexed = false;
    int32_t nMux = -1;  // position in the plan of the multiplexor that selects it; -1 for none
    // Positions in the message's own vecRange. They are indices, not pointers, because the vector
    // still grows while the plan is built.
    uint32_t nFirstRange = 0, nRangeCount = 0;
    // Positions in m_vecDesc, which the plans of all messages share.
    uint32_t nFirstDesc = 0, nDescCount = 0;
    // Decimals that show any value of an integer signal in full; -1 where no such count applies,
    // as for floats, and AppendPhysicalText then uses AppendNumber.
    int8_t nDecimals = -1;
    double dFactor = 1, dOffset = 0, dMin = 0, dMax = 0;
};

struct CFrameDecoder::MsgPlan {
    std::vector<SigPlan> vecSig;
    std::vector<DBCMUXRANGE_T> vecRange;
};

// Plans are left at -1 until a message is first decoded. Where several messages share a PGN,
// emplace keeps the first, so FindMessage returns the earliest in the file.
CFrameDecoder::CFrameDecoder(const CDBCFileParsa& db) : m_db(db), m_vecPlanOf(db.m_vecMsg.size(), -1) {
    for (std::size_t i = 0; i < db.m_vecMsg.size(); ++i) {
        const DBCMSG_T& msg = db.m_vecMsg[i];
        DBCJ1939_T j1939;
        if (msg.m_szName != kIndependentSignals && db.GetJ1939(static_cast<int>(i), j1939))
            m_mapPgn.emplace(j1939.m_nPGN, static_cast<int32_t>(i));
    }
}

CFrameDecoder::~CFrameDecoder() = default;

// Tries the exact identifier before any looser match. A standard one falls back on the flagged
// form; an extended one on the message with its PGN, then on the unflagged form. That last step is
// barred up to 0x7FF, where an unflagged entry may be a true standard identifier: an extended
// 0x123 does not match a standard 0x123.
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

// Returns the cached plan or builds it. Later changes to the message in the database do not reach
// a plan that exists.
const CFrameDecoder::MsgPlan& CFrameDecoder::GetPlan(int nMsg) {
    int32_t& nPlan = m_vecPlanOf[static_cast<std::size_t>(nMsg)];
    if (nPlan < 0) {
        // Taken before emplace_back, so it is the index of the new plan; being a reference, nPlan
        // records it in m_vecPlanOf.
        nPlan = static_cast<int32_t>(m_vecPlan.size());
        BuildPlan(nMsg, m_vecPlan.emplace_back());
    }
    return m_vecPlan[static_cast<std::size_t>(nPlan)];
}

void CFrameDecoder::BuildPlan(int nMsg, MsgPlan& plan) {
    const DBCMSG_T& msg = m_db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    const int64_t nSigs = static_cast<int64_t>(m_db.m_vecSig.size());
    const int64_t nFirst = std::clamp<int64_t>(msg.m_nFirstSig, 0, nSigs);
    // Cuts the message's signals to those that exist: with 10 signals, a first of 8 and a count of
    // 5 give 8 and 9. The sum is made in 64 bits so that it cannot overflow, and a negative count
    // gives no signals.
    const int64_t nEnd = std::clamp<int64_t>(int64_t{msg.m_nFirstSig} + msg.m_nSigCount, nFirst, nSigs);
    plan.vecSig.resize(static_cast<std::size_t>(nEnd - nFirst));
    for (int64_t i = nFirst; i < nEnd; ++i) {
        const DBCSIG_T& sig = m_db.m_vecSig[static_cast<std::size_t>(i)];
        SigPlan& p = plan.vecSig[static_cast<std::size_t>(i - nFirst)];
        p.nSig = static_cast<int32_t>(i);
        p.field = {sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder != 0};
        p.kind = GetSigValueKind(sig);
        p.dFactor = sig.m_dFactor;
        p.dOffset = sig.m_dOffset;
        p.dMin = sig.m_dMin;
        p.dMax = sig.m_dMax;
        p.bRange = sig.m_dMin != 0 || sig.m_dMax != 0;
        p.bIntegral = IsIntegral(sig.m_dFactor) && IsIntegral(sig.m_dOffset);
        if (p.kind == SigValueKind::signedInt || p.kind == SigValueKind::unsignedInt) {
            // Beyond 17 decimals a double has nothing to show.
            const int nDecimals = std::max(DecimalsOf(sig.m_dFactor), DecimalsOf(sig.m_dOffset));
            p.nDecimals = static_cast<int8_t>(nDecimals <= 17 ? nDecimals : -1);
        }
        if (const DBCMUX_T* pMux = m_db.FindMux(p.nSig)) {
            p.bMultiplexed = true;
            // The reader keeps a multiplexor in its signal's own message.
            if (pMux->m_nMuxSig >= nFirst && pMux->m_nMuxSig < nEnd)
                p.nMux = static_cast<int32_t>(pMux->m_nMuxSig - nFirst);
            p.nFirstRange = static_cast<uint32_t>(plan.vecRange.size());
            for (const DBCMUXRANGE_T& range : m_db.MuxRanges(*pMux)) plan.vecRange.push_back(range);
            p.nRangeCount = static_cast<uint32_t>(plan.vecRange.size()) - p.nFirstRange;
        }
        if (!sig.m_szValueDesc.empty()) {
            std::vector<DBCVALUEDESC_T> vec = ParseValueDescs(sig.m_szValueDesc);
            // The first description of a value counts, as in a list read top down.
            std::stable_sort(vec.begin(), vec.end(), [](const DBCVALUEDESC_T& a, const DBCVALUEDESC_T& b) {
                return a.m_nValue < b.m_nValue;
            });
            // unique keeps the first of each run of equal values, which the stable sort left in
            // written order. Decode's binary search needs the result sorted and finds one text for
            // a value.
            vec.erase(std::unique(vec.begin(), vec.end(),
                                  [](const DBCVALUEDESC_T& a, const DBCVALUEDESC_T& b) {
                                      return a.m_nValue == b.m_nValue;
                                  }),
                      vec.end());
            p.nFirstDesc = static_cast<uint32_t>(m_vecDesc.size());
            p.nDescCount = static_cast<uint32_t>(vec.size());
            m_vecDesc.insert(m_vecDesc.end(), vec.begin(), vec.end());
        }
    }
}

// Fills rOut anew, so one object can serve for many frames. A number that is no message leaves it
// without signals, though m_nMsg still holds that number. Data shorter than the message is no
// error: the signals that do not fit stay notPresent.
void CFrameDecoder::Decode(int nMsg, const uint8_t* pData, std::size_t nBytes, DECODEDFRAME_T& rOut) {
    rOut.m_nMsg = nMsg;
    rOut.m_vecSig.clear();
    rOut.m_strBytes.clear();
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= m_vecPlanOf.size()) return;
    const MsgPlan& plan = GetPlan(nMsg);
    const std::size_t nCount = plan.vecSig.size();
    rOut.m_vecSig.resize(nCount);

    // 1. Every signal's raw and physical value, as if all were in the frame:
    // the multiplexors' values decide which are.
    for (std::size_t i = 0; i < nCount; ++i) {
        const SigPlan& p = plan.vecSig[i];
        DECODEDSIG_T& d = rOut.m_vecSig[i];
        d = DECODEDSIG_T();
        d.m_nSig = p.nSig;
        d.m_kind = p.kind;
        d.m_state = SigState::notPresent;
        if (p.kind == SigValueKind::invalid) continue;
        if (p.kind == SigValueKind::bytes) {
            // An offset rather than a pointer, since m_strBytes may move as later signals append
            // to it.
            d.m_nFirstByte = static_cast<uint32_t>(rOut.m_strBytes.size());
            if (!ReadLongField(pData, nBytes, p.field, rOut.m_strBytes)) continue;
            d.m_nByteCount = static_cast<uint32_t>(rOut.m_strBytes.size()) - d.m_nFirstByte;
            d.m_state = SigState::active;
            continue;
        }
        if (!ReadBits(pData, nBytes, p.field, d.m_nRaw)) continue;
        d.m_state = SigState::active;
        // Must come before RawNumber and the description lookup, which read the raw value as
        // signed: 0xFFE in 12 bits becomes -2.
        if (p.kind == SigValueKind::signedInt)
            d.m_nRaw = static_cast<uint64_t>(SignExtend(d.m_nRaw, p.field.nBitLen));
        const double dRaw = d.RawNumber();
        // Raw 200 with factor 0.5 and offset -40 gives 60.
        d.m_dPhysical = dRaw * p.dFactor + p.dOffset;
        // Tells AppendPhysicalText that it can compute the value again in integers, without the
        // rounding of m_dPhysical.
        d.m_bExact = p.bIntegral && d.IsInteger();
        d.m_nDecimals = p.nDecimals;
        if (p.bRange) {
            // Scaling in binary leaves 3 × 0.1 a hair above 0.3: a bound
            // is met within a trillionth of its size.
            const double dTol = 1e-12 * std::max(std::fabs(p.dMin), std::fabs(p.dMax));
            d.m_bInRange = d.m_dPhysical >= p.dMin - dTol && d.m_dPhysical <= p.dMax + dTol;
        }
        if (p.nDescCount) {
            int64_t nValue = 0;
            bool bValue = true;
            // Descriptions are keyed by int64_t. An unsigned raw value above INT64_MAX is kept
            // from the lookup, or 2^64 - 1 would find the text of -1. A float finds one only when
            // whole: 2.0 can match 2, while 2.5 matches nothing.
            if (p.kind == SigValueKind::signedInt)
                nValue = d.RawSigned();
            else if (p.kind == SigValueKind::unsignedInt)
                bValue = d.m_nRaw <= static_cast<uint64_t>(INT64_MAX),
                nValue = static_cast<int64_t>(d.m_nRaw);
            else
                bValue = IsIntegral(dRaw), nValue = bValue ? static_cast<int64_t>(dRaw) : 0;
            const DBCVALUEDESC_T* pBegin = m_vecDesc.data() + p.nFirstDesc;
            const DBCVALUEDESC_T* pEnd = pBegin + p.nDescCount;
            const DBCVALUEDESC_T* pAt = std::lower_bound(
                pBegin, pEnd, nValue, [](const DBCVALUEDESC_T& e, int64_t n) { return e.m_nValue < n; });
            if (bValue && pAt != pEnd && pAt->m_nValue == nValue) d.m_strValueText = pAt->m_strText;
        }
    }

    // 2. A multiplexed signal is in the frame when every multiplexor up its
    // chain is in the frame, with an integer value among those that select
    // the signal below it.
    for (std::size_t i = 0; i < nCount; ++i) {
        if (!plan.vecSig[i].bMultiplexed) continue;
        bool bIn = true;
        std::size_t nAt = i;
        // Climbs from the signal to a multiplexor that is not itself multiplexed. With C under B
        // under A, the first round tests B's value against C's ranges, the second A's against B's.
        for (int nDepth = 0; bIn && plan.vecSig[nAt].bMultiplexed; ++nDepth) {
            const SigPlan& p = plan.vecSig[nAt];
            if (p.nMux < 0 || nDepth == kMaxMuxDepth) {
                bIn = false;
                break;
            }
            const DECODEDSIG_T& mux = rOut.m_vecSig[static_cast<std::size_t>(p.nMux)];
            bIn = mux.IsActive() && mux.IsInteger();
            const int64_t nValue = mux.RawSigned();
            bool bSelected = false;
            // A signal without ranges is never selected and ends up inactive.
            for (uint32_t r = p.nFirstRange; bIn && r < p.nFirstRange + p.nRangeCount; ++r)
                bSelected = bSelected || plan.vecRange[r].Contains(nValue);
            bIn = bIn && bSelected;
            nAt = static_cast<std::size_t>(p.nMux);
        }
        // Also replaces notPresent: a signal that is not selected is inactive even where the data
        // is too short for it.
        if (!bIn) rOut.m_vecSig[i].m_state = SigState::inactive;
    }
}

// The default message serves only lines without an identifier; an identifier that no message has
// is an error, so that the bytes are not decoded as something else. True means that the line was
// decoded, even if the data was too short for some signals.
bool CFrameDecoder::DecodeLine(std::string_view strLine, FrameLineIds ids, int nDefaultMsg, FrameLine& rFrame,
                               DECODEDFRAME_T& rOut, std::string& strError) {
    rOut.m_nMsg = -1;
    rOut.m_vecSig.clear();
    if (!ParseFrameLine(strLine, ids, rFrame, strError)) return false;
    auto Hex = [](uint32_t n) {
        char buf[16];
        std::string s(buf, std::to_chars(buf, buf + sizeof buf, n, 16).ptr);
        for (char& c : s) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        return "0x" + s;
    };
    // Comes before the lookup, so a remote request gets this answer whether or not its message is
    // known.
    if (rFrame.bRemote) {
        strError = "a remote request (" + Hex(rFrame.nId) + "#R) carries no data";
        return false;
    }
    int nMsg = nDefaultMsg;
    if (rFrame.bHasId) {
        nMsg = FindMessage(rFrame.nId, rFrame.bExtended);
        if (nMsg < 0) {
            strError = std::string("no message has the ") + (rFrame.bExtended ? "extended" : "standard") +
                       " identifier " + Hex(rFrame.nId);
            return false;
        }
    } else if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= m_db.m_vecMsg.size()) {
        strError = "bytes without an identifier, and no message to decode them as";
        return false;
    }
    Decode(nMsg, rFrame.aData, rFrame.nLength, rOut);
    return true;
}

// ---- Texts ----

void AppendNumber(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "nan";
        return;
    }
    if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
        return;
    }
    char buf[40];
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        // Integers, the commonest physical values, without the general
        // formatter; also makes -0 show as 0.
        out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d)).ptr);
        return;
    }
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr);
}

void AppendHex(std::string& out, std::string_view strBytes) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char c : strBytes) {
        // Unsigned, as a char of 0x80 or more may be negative and would index before the table.
        const auto b = static_cast<uint8_t>(c);
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
}

// An empty text is not printable, and neither is one padded with NULs; AppendPhysicalText shows
// both as hex.
bool IsPrintable(std::string_view strBytes) {
    return !strBytes.empty() &&
           std::all_of(strBytes.begin(), strBytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void AppendRawText(std::string& out, const DECODEDFRAME_T& frame, const DECODEDSIG_T& d) {
    char buf[40];
    switch (d.m_kind) {
        case SigValueKind::unsignedInt:
            out.append(buf, std::to_chars(buf, buf + sizeof buf, d.m_nRaw).ptr);
            break;
        case SigValueKind::signedInt:
            out.append(buf, std::to_chars(buf, buf + sizeof buf, d.RawSigned()).ptr);
            break;
        case SigValueKind::float32: {
            // Formatted as a float: its shortest form of 0.1 is 0.1, while widened to double it
            // would read 0.10000000149011612.
            const float f = std::bit_cast<float>(static_cast<uint32_t>(d.m_nRaw));
            if (std::isfinite(f))
                out.append(buf, std::to_chars(buf, buf + sizeof buf, f).ptr);
            else
                AppendNumber(out, f);
            break;
        }
        case SigValueKind::float64: {
            const double f = std::bit_cast<double>(d.m_nRaw);
            if (std::isfinite(f))
                out.append(buf, std::to_chars(buf, buf + sizeof buf, f).ptr);
            else
                AppendNumber(out, f);
            break;
        }
        case SigValueKind::bytes:
            out += "0x";
            AppendHex(out, frame.Bytes(d));
            break;
        case SigValueKind::invalid:
            break;
    }
}

void AppendPhysicalText(std::string& out, const CDBCFileParsa& db, const DECODEDFRAME_T& frame,
                        const DECODEDSIG_T& d) {
    if (d.m_kind == SigValueKind::bytes) {
        std::string_view strBytes = frame.Bytes(d);
        if (IsPrintable(strBytes)) {
            out += strBytes;
        } else {
            out += "0x";
            AppendHex(out, strBytes);
        }
        return;
    }
    if (d.m_bExact && d.m_nSig >= 0 && static_cast<std::size_t>(d.m_nSig) < db.m_vecSig.size()) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(d.m_nSig)];
        // In 128 bits nothing overflows: the raw value is below 2^64 and factor and offset below
        // 2^53, so the result stays under 2^118. A 64-bit raw value with factor 1 thus keeps its
        // last digits, which a double would round.
        const __int128 nRaw =
            d.m_kind == SigValueKind::signedInt ? __int128{d.RawSigned()} : __int128{d.m_nRaw};
        AppendInt128(out, nRaw * static_cast<int64_t>(sig.m_dFactor) + static_cast<int64_t>(sig.m_dOffset));
        return;
    }
    const double dPhysical = d.m_dPhysical;
    // Written as a negation so that NaN takes this way too.
    if (d.m_nDecimals < 0 || !(std::fabs(dPhysical) < 1e15)) {
        AppendNumber(out, dPhysical);
        return;
    }
    // The double keeps about 15 significant digits of the larger of the two
    // terms it summed: no decimals beyond those.
    int nDecimals = d.m_nDecimals;
    const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(d.m_nSig)];
    const double dLargest = std::max(std::fabs(dPhysical - sig.m_dOffset), std::fabs(sig.m_dOffset));
    // With 3 decimals and a largest term of 5e12, the limit 1e12 is reached and one decimal goes;
    // at 2 the limit is 1e13 and the loop stops. That makes 13 digits before the point and 2 after
    // it, 15 in all.
    for (const double dLimit = 1e15; nDecimals > 0 && dLargest >= dLimit / Pow10(nDecimals); --nDecimals) {
    }
    char buf[64];
    char* pEnd = std::to_chars(buf, buf + sizeof buf, dPhysical, std::chars_format::fixed, nDecimals).ptr;
    // Only with a decimal point may zeros go: "1.50" becomes "1.5" and "2.00" becomes "2", but
    // "100" must stay.
    if (nDecimals > 0) {
        while (pEnd[-1] == '0') --pEnd;
        if (pEnd[-1] == '.') --pEnd;
    }
    std::string_view s(buf, static_cast<std::size_t>(pEnd - buf));
    // A tiny negative value rounds to "-0.00", which the trimming leaves as "-0".
    out += s == "-0" ? "0" : s;
}
