/*
 * Turns a physical value, a typed text or a raw value into the bits of one signal in a frame's
 * data. Each entry point looks up the signal by index, asks for its value kind and, when nothing
 * is refused, ends in Write, the one place that hands the data bytes on to be changed. EncodeText
 * tries exact integer arithmetic first, passes other numbers to EncodePhysical, and takes what is
 * no number as a value description. Integer values are compared with the signal's bounds in 128
 * bits, before they are cut to 64, so one too large is refused rather than wrapped.
 */
#include "SignalEncoder.h"

#include <bit>
#include <charconv>
#include <deque>
#include <cmath>
#include <limits>

#include "BitField.h"
#include "DBCFileParsa.h"
#include "FrameDecoder.h"
#include "SignalLayout.h"
#include "TextForms.h"

namespace {

using Int128 = __int128;

// The pointer goes into db.m_vecSig, so it holds only while that vector is left alone. Null means
// the index was out of range and rError is set.
const DBCSIG_T* GetSig(const CDBCFileParsa& db, int nSig, CEngineText& rError) {
    if (nSig < 0 || static_cast<std::size_t>(nSig) >= db.m_vecSig.size()) {
        rError = QT_TRANSLATE_NOOP("CEngineText", "no such signal");
        return nullptr;
    }
    return &db.m_vecSig[static_cast<std::size_t>(nSig)];
}

std::string Number(double d) {
    std::string s;
    AppendNumber(s, d);
    return s;
}

std::string Number(Int128 n) {
    // Every raw bound fits in 65 bits; print through a double only past int64.
    if (n >= std::numeric_limits<int64_t>::min() && n <= std::numeric_limits<int64_t>::max())
        return std::to_string(static_cast<int64_t>(n));
    // What gets here from HoldsText is the upper bound of a long unsigned signal, such as 2^64 - 1
    // for 64 bits, which uint64_t holds exactly.
    return std::to_string(static_cast<uint64_t>(n));
}

// The raw values an integer signal of nBits holds: [lo, hi].
void RawBounds(int64_t nBits, bool bSigned, Int128& rLo, Int128& rHi) {
    // For 64 bits the span is 2^64, which only the wider type can hold. With 8 bits it is 256,
    // giving -128 to 127 signed and 0 to 255 unsigned.
    const Int128 nSpan = Int128{1} << nBits;
    rLo = bSigned ? -nSpan / 2 : 0;
    rHi = bSigned ? nSpan / 2 - 1 : nSpan - 1;
}

// "the signal holds -12.8 to 12.7": the physical values of its raw bounds.
CEngineText HoldsText(const DBCSIG_T& sig, SigValueKind kind) {
    if (kind == SigValueKind::float32 || kind == SigValueKind::float64) {
        const double dMax = kind == SigValueKind::float32 ? std::numeric_limits<float>::max()
                                                          : std::numeric_limits<double>::max();
        double a = -dMax * sig.m_dFactor + sig.m_dOffset, b = dMax * sig.m_dFactor + sig.m_dOffset;
        if (a > b) std::swap(a, b);
        return {QT_TRANSLATE_NOOP("CEngineText", "the signal holds %1 to %2"), Number(a), Number(b)};
    }
    Int128 nLo, nHi;
    RawBounds(sig.m_nBitLen, kind == SigValueKind::signedInt, nLo, nHi);
    double a = static_cast<double>(nLo) * sig.m_dFactor + sig.m_dOffset;
    double b = static_cast<double>(nHi) * sig.m_dFactor + sig.m_dOffset;
    // A negative factor turns the order round: unsigned 8 bits with factor -0.5 and offset 0 run
    // from 0 down to -127.5. Only the physical ends are swapped; the raw ones already ascend.
    if (a > b) std::swap(a, b);
    return {QT_TRANSLATE_NOOP("CEngineText", "the signal holds %1 to %2 (raw %3 to %4)"), Number(a),
            Number(b), Number(nLo), Number(nHi)};
}

// Once this has passed, the kind is an integer or a float, which is what the callers' branches
// rely on.
bool CheckKind(const DBCSIG_T& sig, SigValueKind kind, CEngineText& rError) {
    if (kind == SigValueKind::bytes) {
        rError = QT_TRANSLATE_NOOP("CEngineText", "a signal longer than 64 bits is not set from a number");
        return false;
    }
    if (kind == SigValueKind::invalid) {
        rError = QT_TRANSLATE_NOOP("CEngineText", "the signal has no valid length");
        return false;
    }
    (void)sig;
    return true;
}

bool Write(const DBCSIG_T& sig, uint64_t nRaw, uint8_t* pData, std::size_t nBytes, CEngineText& rError) {
    const BitField field{sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder != 0};
    if (WriteBits(pData, nBytes, field, nRaw)) return true;
    rError = {QT_TRANSLATE_NOOP("CEngineText", "the signal needs %1 bytes; the frame has %2"),
              GetSigByteReach(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder), nBytes};
    return false;
}

// "%1 does not fit: the signal holds ...", of the value asked for.
CEngineText DoesNotFit(const CEngineText& asked, const DBCSIG_T& sig, SigValueKind kind) {
    return {QT_TRANSLATE_NOOP("CEngineText", "%1 does not fit: %2"), asked, HoldsText(sig, kind)};
}

// An integer raw value into the signal, refused outside its bounds; asked
// is the value as the error names it.
bool WriteInteger(const DBCSIG_T& sig, SigValueKind kind, Int128 nRaw, const CEngineText& asked,
                  uint8_t* pData, std::size_t nBytes, CEngineText& rError) {
    Int128 nLo, nHi;
    RawBounds(sig.m_nBitLen, kind == SigValueKind::signedInt, nLo, nHi);
    // The check must come before the cast below, which keeps the low 64 bits: 2^64 would turn into
    // 0 and look valid. A negative value within bounds becomes its 64-bit two's complement, -1
    // being all ones.
    if (nRaw < nLo || nRaw > nHi) {
        rError = DoesNotFit(asked, sig, kind);
        return false;
    }
    return Write(sig, static_cast<uint64_t>(nRaw), pData, nBytes, rError);
}

// Rounds a / b to the nearest integer, halves away from zero; b is not 0.
Int128 DivideRounded(Int128 a, Int128 b, bool& rRounded) {
    // Division truncates toward zero and the remainder takes the sign of a. For -7 / 2, q is -3
    // and r is -1; twice 1 reaches 2, so q moves on to -4. The direction comes from the signs of a
    // and b because q may be 0, as in 1 / -2, which gives -1.
    Int128 q = a / b, r = a % b;
    rRounded = r != 0;
    if (r != 0) {
        Int128 r2 = r < 0 ? -r : r, b2 = b < 0 ? -b : b;
        if (2 * r2 >= b2) q += (a < 0) == (b < 0) ? 1 : -1;
    }
    return q;
}

// An integer typed for an integer signal whose factor and offset are
// integers: no double in between, so 64-bit values stay exact. False, with
// nothing done, for any other text or signal.
bool ExactInteger(const DBCSIG_T& sig, SigValueKind kind, std::string_view strText, Int128& rRaw,
                  bool& rRounded) {
    if (kind != SigValueKind::signedInt && kind != SigValueKind::unsignedInt) return false;
    const double dFactor = sig.m_dFactor, dOffset = sig.m_dOffset;
    // Up to 9e15, which is below 2^53, a double holds each integer exactly and the casts to
    // int64_t lose nothing. NaN fails the comparison with its own floor, and infinity the limit.
    if (dFactor != std::floor(dFactor) || dOffset != std::floor(dOffset) || std::fabs(dFactor) > 9e15 ||
        std::fabs(dOffset) > 9e15 || dFactor == 0)
        return false;
    // Up to 36 digits: raw × factor + offset of 64-bit raw values.
    std::string_view s = strText;
    const bool bNegative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    // 36 digits stay below 10^36, far inside the range of Int128, so the loop below can't
    // overflow. A second sign is no digit and is turned down here too.
    if (s.empty() || s.size() > 36 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    Int128 nValue = 0;
    for (char c : s) nValue = nValue * 10 + (c - '0');
    if (bNegative) nValue = -nValue;
    // With factor 2 and offset 10, "25" gives 15 / 2, which is raw 8 with rRounded set. The result
    // isn't yet held against the signal's bounds; WriteInteger does that.
    rRaw = DivideRounded(nValue - static_cast<int64_t>(dOffset), static_cast<int64_t>(dFactor), rRounded);
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only; other bytes, such as those of an accented letter in UTF-8, have to be
// equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool EncodePhysical(const CDBCFileParsa& db, int nSig, double dPhysical, uint8_t* pData, std::size_t nBytes,
                    ENCODEDVALUE_T& rOut, CEngineText& rError) {
    // rOut is filled in along the way, in places before the write is known to succeed, so it means
    // something only when true is returned.
    rOut = ENCODEDVALUE_T();
    const DBCSIG_T* pSig = GetSig(db, nSig, rError);
    if (!pSig) return false;
    const DBCSIG_T& sig = *pSig;
    const SigValueKind kind = GetSigValueKind(sig);
    if (!CheckKind(sig, kind, rError)) return false;
    const CEngineText asked = CEngineText::Verbatim(Number(dPhysical));
    // Handled apart because the division below needs a factor other than 0. The comparison is
    // exact, and raw 0 stands for all the equivalent raw values.
    if (sig.m_dFactor == 0) {
        // Every raw value means the offset.
        if (dPhysical != sig.m_dOffset) {
            rError = {
                QT_TRANSLATE_NOOP("CEngineText",
                                  "%1 does not fit: the signal's factor is 0, so its value is always %2"),
                asked, Number(sig.m_dOffset)};
            return false;
        }
        rOut.m_nRaw = 0;
        return Write(sig, 0, pData, nBytes, rError);
    }
    const double dRaw = (dPhysical - sig.m_dOffset) / sig.m_dFactor;
    if (kind == SigValueKind::float32 || kind == SigValueKind::float64) {
        if (kind == SigValueKind::float32) {
            // A finite value past the float range is refused before the narrowing cast. Infinity
            // and NaN are let through, since a float signal can hold them.
            if (std::isfinite(dRaw) && std::fabs(dRaw) > std::numeric_limits<float>::max()) {
                rError = DoesNotFit(asked, sig, kind);
                return false;
            }
            const float f = static_cast<float>(dRaw);
            // The raw value of a float signal is its bit pattern, not its number: 1.0 is stored as
            // 0x3F800000.
            rOut.m_nRaw = std::bit_cast<uint32_t>(f);
            // The tolerance is relative: 0.5 is exact in a float, while 0.1 is off by about
            // 1.5e-9, more than the 1e-10 allowed, and counts as rounded.
            rOut.m_bRounded = std::isfinite(dRaw) && std::fabs(f - dRaw) > 1e-9 * std::fabs(dRaw);
        } else {
            rOut.m_nRaw = std::bit_cast<uint64_t>(dRaw);
        }
        return Write(sig, rOut.m_nRaw, pData, nBytes, rError);
    }
    // Infinity and NaN have to go before the conversion to an integer, which is undefined for
    // them.
    if (!std::isfinite(dRaw)) {
        rError = {QT_TRANSLATE_NOOP("CEngineText", "%1 is not a value an integer signal holds"), asked};
        return false;
    }
    // Halves go away from zero, as in DivideRounded, so both number paths settle a tie alike.
    const double dRounded = std::round(dRaw);
    // Beyond 2^65 nothing fits; keeps the conversion below defined.
    if (std::fabs(dRounded) > 3.6e19) {
        rError = DoesNotFit(asked, sig, kind);
        return false;
    }
    // (0.3 − 0) / 0.1 is 2.9999999999999996 in binary: that is 3, not rounded.
    rOut.m_bRounded = std::fabs(dRounded - dRaw) > 1e-9 * std::max(1.0, std::fabs(dRaw));
    const Int128 nRaw = dRounded < 0 ? -static_cast<Int128>(static_cast<unsigned __int128>(-dRounded))
                                     : static_cast<Int128>(static_cast<unsigned __int128>(dRounded));
    // Bounds are checked on the rounded value: 127.4 fits a signed 8-bit signal with factor 1 and
    // offset 0, while 127.5 becomes 128 and is refused.
    if (!WriteInteger(sig, kind, nRaw, asked, pData, nBytes, rError)) return false;
    rOut.m_nRaw = static_cast<uint64_t>(nRaw);
    return true;
}

bool EncodeText(const CDBCFileParsa& db, int nSig, std::string_view strText, uint8_t* pData,
                std::size_t nBytes, ENCODEDVALUE_T& rOut, CEngineText& rError) {
    rOut = ENCODEDVALUE_T();
    const DBCSIG_T* pSig = GetSig(db, nSig, rError);
    if (!pSig) return false;
    const DBCSIG_T& sig = *pSig;
    const SigValueKind kind = GetSigValueKind(sig);
    strText = Trim(strText);

    Int128 nRaw = 0;
    bool bRounded = false;
    // Numbers come before descriptions, so "1" is the physical value 1 even where a description
    // reads "1". CheckKind isn't needed yet, as ExactInteger accepts integer kinds only.
    if (ExactInteger(sig, kind, strText, nRaw, bRounded)) {
        if (!WriteInteger(sig, kind, nRaw, CEngineText::Verbatim(strText), pData, nBytes, rError))
            return false;
        rOut.m_nRaw = static_cast<uint64_t>(nRaw);
        rOut.m_bRounded = bRounded;
        return true;
    }
    std::string_view s = strText;
    // from_chars takes a leading minus but no plus.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text has to be consumed: "12 km" stops at the blank and goes on to the
    // descriptions.
    if (!s.empty() && p == s.data() + s.size() && (ec == std::errc() || ec == std::errc::result_out_of_range))
        return EncodePhysical(db, nSig, d, pData, nBytes, rOut, rError);

    // Not a number: a value description's text, as it is shown (escapes decoded).
    std::vector<DBCVALUEDESC_T> vecDesc = ParseValueDescs(sig.m_szValueDesc);
    // A deque leaves its earlier strings in place as it grows, so descriptions that refer to them
    // stay valid. In a growing vector the strings would move, and short ones carry their
    // characters with them.
    std::deque<std::string> shown;
    for (DBCVALUEDESC_T& e : vecDesc)
        if (e.m_strText.find('\\') != std::string_view::npos)
            e.m_strText = Unescape(e.m_strText, shown.emplace_back());
    // An exact match anywhere in the list beats one that differs in case: with "ON" before "on",
    // typing "on" finds the second. Within each pass the first match wins.
    const DBCVALUEDESC_T* pFound = nullptr;
    for (const DBCVALUEDESC_T& e : vecDesc)
        if (e.m_strText == strText) {
            pFound = &e;
            break;
        }
    for (const DBCVALUEDESC_T& e : vecDesc)
        if (!pFound && EqualsIgnoringCase(e.m_strText, strText)) pFound = &e;
    if (!pFound) {
        rError = {QT_TRANSLATE_NOOP("CEngineText",
                                    "'%1' is neither a number nor one of the signal's value descriptions"),
                  strText};
        return false;
    }
    // The numeric paths have made their own check of the kind; a description gets it here, before
    // its value is written.
    if (!CheckKind(sig, kind, rError)) return false;
    if (kind == SigValueKind::float32 || kind == SigValueKind::float64) {
        // A description names a raw value, so factor and offset are not applied. For a float
        // signal that number is first converted to a float: 1 becomes the bits of 1.0.
        rOut.m_nRaw = kind == SigValueKind::float32
                          ? std::bit_cast<uint32_t>(static_cast<float>(pFound->m_nValue))
                          : std::bit_cast<uint64_t>(static_cast<double>(pFound->m_nValue));
        return Write(sig, rOut.m_nRaw, pData, nBytes, rError);
    }
    // The description's value is checked like any other: 9 is refused for an unsigned signal of 3
    // bits, which holds 0 to 7.
    if (!WriteInteger(sig, kind, pFound->m_nValue,
                      {QT_TRANSLATE_NOOP("CEngineText", "'%1' (raw %2)"), strText, pFound->m_nValue}, pData,
                      nBytes, rError))
        return false;
    rOut.m_nRaw = static_cast<uint64_t>(pFound->m_nValue);
    return true;
}

bool EncodeRaw(const CDBCFileParsa& db, int nSig, uint64_t nRaw, uint8_t* pData, std::size_t nBytes,
               CEngineText& rError) {
    const DBCSIG_T* pSig = GetSig(db, nSig, rError);
    if (!pSig) return false;
    const DBCSIG_T& sig = *pSig;
    const SigValueKind kind = GetSigValueKind(sig);
    if (!CheckKind(sig, kind, rError)) return false;
    // A signed raw value has to arrive sign-extended to 64 bits. For an 8-bit signal, -1 is all 64
    // bits set; 0xFF reads as 255 and is refused as above 127.
    if (kind == SigValueKind::signedInt)
        return WriteInteger(sig, kind, static_cast<int64_t>(nRaw),
                            {QT_TRANSLATE_NOOP("CEngineText", "raw %1"), static_cast<int64_t>(nRaw)}, pData,
                            nBytes, rError);
    if (kind == SigValueKind::unsignedInt)
        return WriteInteger(sig, kind, nRaw, {QT_TRANSLATE_NOOP("CEngineText", "raw %1"), nRaw}, pData,
                            nBytes, rError);
    if (kind == SigValueKind::float32 && nRaw > 0xFFFFFFFF) {
        rError = {QT_TRANSLATE_NOOP("CEngineText", "raw %1 is more than the 32 bits of a float"), nRaw};
        return false;
    }
    // Only the float kinds get here, and nRaw is already their bit pattern, so patterns for NaN
    // and infinity are written as given.
    return Write(sig, nRaw, pData, nBytes, rError);
}
