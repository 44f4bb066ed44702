// The texts of decoded values: raw and physical values as velmora-dump
// prints them and the message page shows them.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "FrameDecoder.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr double kPow10[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                             1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

double Pow10(int n) {
    return kPow10[n];
}

// A value of this size or more has no n-th decimal in a double's 15
// significant digits.
constexpr auto kDecimalsLimit = [] {
    std::array<double, std::size(kPow10)> a{};
    for (std::size_t n = 0; n < a.size(); ++n) a[n] = 1e15 / kPow10[n];
    return a;
}();

// Writes a double to 15 significant digits, the shortest that shows them.
char* WriteNumber(char* p, double d) {
    if (std::isnan(d)) return std::copy_n("nan", 3, p);
    if (std::isinf(d)) return d < 0 ? std::copy_n("-inf", 4, p) : std::copy_n("inf", 3, p);
    if (std::fabs(d) < 1e15 && d == static_cast<double>(static_cast<int64_t>(d))) {
        // Integers, the commonest physical values, without the general
        // formatter; also makes -0 show as 0.
        return std::to_chars(p, p + kMaxNumberText, static_cast<int64_t>(d)).ptr;
    }
    return std::to_chars(p, p + kMaxNumberText, d, std::chars_format::general, 15).ptr;
}

char* WriteInt128(char* p, __int128 n) {
    char buf[48];
    char* q = buf + sizeof buf;
    const bool bNegative = n < 0;
    unsigned __int128 u =
        bNegative ? 0 - static_cast<unsigned __int128>(n) : static_cast<unsigned __int128>(n);
    do {
        *--q = static_cast<char>('0' + static_cast<int>(u % 10));
        u /= 10;
    } while (u);
    if (bNegative) *--q = '-';
    return std::copy(q, buf + sizeof buf, p);
}

// Numbers below 10^8 are written without a branch on their digits: a log's
// values are as good as random, and mispredicted branches on how many
// digits each has cost more than the digits.
constexpr uint32_t kSmall = 100000000;  // 10^8

// The 8 digits of n < 10^8, leading zeros included, one a byte, the first
// lowest: worked out in a register, four numbers and then eight at once.
uint64_t Digits8(uint32_t n) {
    uint64_t x = n / 10000 | uint64_t{n % 10000} << 32;                 // abcd, efgh in 32-bit lanes
    const uint64_t nHundreds = (x * 10486 >> 20) & 0x0000007F0000007F;  // ab, ef: x / 100
    x = nHundreds | (x - nHundreds * 100) << 16;                        // ab, cd, ef, gh in 16-bit lanes
    const uint64_t nTens = (x * 103 >> 10) & 0x000F000F000F000F;        // a, c, e, g: x / 10
    return nTens | (x - nTens * 10) << 8;                               // a, b, ..., h in bytes
}

// How many digits n < 10^8 has; 1 for 0.
int DigitCount(uint32_t n) {
    static constexpr uint32_t kPow[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    n |= 1;  // no power of ten is odd but 1: the count stays, and 0 counts as 1
    const int nLog2 = 31 - __builtin_clz(n);
    const int nGuess = (nLog2 + 1) * 1233 >> 12;  // 1233 / 4096 is just above log10(2)
    return nGuess - (n < kPow[nGuess]) + 1;
}

// Writes n with nDecimals decimals, its trailing zeros dropped: 1250, 3 is
// 1.25; 5, 2 is 0.05. May write up to 16 characters past what it returns.
char* WriteScaled(char* p, uint64_t n, int nDecimals) {
    // The digits go to memory as the bytes of a word: first digit first on a
    // little-endian machine.
    if (std::endian::native == std::endian::little && n < kSmall && nDecimals < 8) {
        const uint64_t nDigits = Digits8(static_cast<uint32_t>(n));
        const uint64_t nText = nDigits | 0x3030303030303030;  // '0' + each
        const int nWhole = std::max(DigitCount(static_cast<uint32_t>(n)) - nDecimals, 1);
        // Trailing zeros among the decimals: the last digit is the highest byte.
        const int nZeros = nDigits ? __builtin_clzll(nDigits) / 8 : 8;
        const int nShown = nDecimals - std::min(nZeros, nDecimals);
        const uint64_t nWholeText = nText >> 8 * (8 - nDecimals - nWhole);
        std::memcpy(p, &nWholeText, 8);
        p += nWhole;
        *p = '.';
        // Past the end when there are no decimals to show.
        const uint64_t nDecimalText = nText >> std::min(8 * (8 - nDecimals), 63);
        std::memcpy(p + 1, &nDecimalText, 8);
        return p + nShown + (nShown != 0);
    }
    if (nDecimals == 0) return std::to_chars(p, p + kMaxNumberText, n).ptr;
    char aDigits[24];
    const int nLen = static_cast<int>(std::to_chars(aDigits, aDigits + sizeof aDigits, n).ptr - aDigits);
    const int nWhole = nLen - nDecimals;  // digits before the point; below 1 for a value below 1
    // Decimal k is the digit at nWhole + k, a leading zero where that is below 0.
    auto Decimal = [&](int k) { return nWhole + k >= 0 ? aDigits[nWhole + k] : '0'; };
    int nShown = nDecimals;
    while (nShown > 0 && Decimal(nShown - 1) == '0') --nShown;
    if (nWhole > 0) {
        for (int k = 0; k < nWhole; ++k) *p++ = aDigits[k];
    } else {
        *p++ = '0';
    }
    if (nShown == 0) return p;
    *p++ = '.';
    for (int k = 0; k < nShown; ++k) *p++ = Decimal(k);
    return p;
}

// An integer; as WriteScaled, may write past what it returns.
char* WriteInteger(char* p, uint64_t n) {
    return WriteScaled(p, n, 0);
}

// Writes d rounded to nDecimals decimals with its trailing zeros dropped, as
// the fixed formatter would, when the rounding is plain: the scaled value is
// not within its rounding error of a half. Null otherwise.
char* WriteFixedFast(char* p, double d, int nDecimals) {
    const double dScaled = std::fabs(d) * Pow10(nDecimals);
    // Below 2^52 the whole part and the fraction are exact.
    if (!(dScaled < 4503599627370496.0)) return nullptr;
    const auto nWhole = static_cast<uint64_t>(dScaled);
    const double dFraction = dScaled - static_cast<double>(nWhole);
    // The product is within half a unit in the last place of the exact one.
    if (std::fabs(dFraction - 0.5) <= dScaled * 2.3e-16 + 1e-300) return nullptr;
    const uint64_t n = nWhole + (dFraction > 0.5 ? 1 : 0);
    if (n == 0) {
        *p++ = '0';
        return p;
    }
    if (d < 0) *p++ = '-';
    return WriteScaled(p, n, nDecimals);
}

}  // namespace

void AppendNumber(std::string& out, double d) {
    char buf[kMaxNumberText];
    out.append(buf, WriteNumber(buf, d));
}

char* WriteHex(char* p, std::string_view strBytes) {
    for (char c : strBytes) {
        const auto b = static_cast<uint8_t>(c);
        *p++ = kHexDigits[b >> 4];
        *p++ = kHexDigits[b & 15];
    }
    return p;
}

char* WriteHexNumber(char* p, uint64_t n) {
    int nDigits = 1;
    while (nDigits < 16 && n >> (4 * nDigits)) ++nDigits;
    for (int k = nDigits - 1; k >= 0; --k, n >>= 4) p[k] = kHexDigits[n & 15];
    return p + nDigits;
}

void AppendHex(std::string& out, std::string_view strBytes) {
    const std::size_t nAt = out.size();
    out.resize(nAt + 2 * strBytes.size());
    WriteHex(out.data() + nAt, strBytes);
}

bool IsPrintable(std::string_view strBytes) {
    return !strBytes.empty() &&
           std::all_of(strBytes.begin(), strBytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

char* WriteRawNumber(char* p, const DECODEDSIG_T& d) {
    if (d.IsInteger()) {
        // Signed or not chosen, not branched on (see kSmall).
        const bool bNegative = d.m_kind == SigValueKind::signedInt && d.RawSigned() < 0;
        *p = '-';
        return WriteInteger(p + bNegative, bNegative ? 0 - d.m_nRaw : d.m_nRaw);
    }
    switch (d.m_kind) {
        case SigValueKind::float32: {
            const float f = std::bit_cast<float>(static_cast<uint32_t>(d.m_nRaw));
            return std::isfinite(f) ? std::to_chars(p, p + kMaxNumberText, f).ptr : WriteNumber(p, f);
        }
        case SigValueKind::float64: {
            const double f = std::bit_cast<double>(d.m_nRaw);
            return std::isfinite(f) ? std::to_chars(p, p + kMaxNumberText, f).ptr : WriteNumber(p, f);
        }
        case SigValueKind::unsignedInt:
        case SigValueKind::signedInt:
        case SigValueKind::bytes:
        case SigValueKind::invalid:
            break;
    }
    return p;
}

char* WritePhysicalNumber(char* p, const DECODEDSIG_T& d) {
    if (d.m_bScaled) {
        *p = '-';
        p += d.m_nScaled < 0;
        const uint64_t nMagnitude =
            d.m_nScaled < 0 ? 0 - static_cast<uint64_t>(d.m_nScaled) : static_cast<uint64_t>(d.m_nScaled);
        return WriteScaled(p, nMagnitude, d.m_nDecimals);
    }
    if (d.m_kind == SigValueKind::bytes || d.m_kind == SigValueKind::invalid) return p;
    if (d.m_bExact) {
        const auto nFactor = static_cast<int64_t>(d.m_dFactor);
        const auto nOffset = static_cast<int64_t>(d.m_dOffset);
        int64_t nProduct = 0, nPhysical = 0;
        if ((d.m_kind == SigValueKind::signedInt || d.m_nRaw <= static_cast<uint64_t>(INT64_MAX)) &&
            !__builtin_mul_overflow(d.RawSigned(), nFactor, &nProduct) &&
            !__builtin_add_overflow(nProduct, nOffset, &nPhysical))
            return std::to_chars(p, p + kMaxNumberText, nPhysical).ptr;
        const __int128 nRaw =
            d.m_kind == SigValueKind::signedInt ? __int128{d.RawSigned()} : __int128{d.m_nRaw};
        return WriteInt128(p, nRaw * nFactor + nOffset);
    }
    const double dPhysical = d.m_dPhysical;
    if (d.m_nDecimals < 0 || !(std::fabs(dPhysical) < 1e15)) return WriteNumber(p, dPhysical);
    // The double keeps about 15 significant digits of the larger of the two
    // terms it summed: no decimals beyond those.
    int nDecimals = d.m_nDecimals;
    const double dLargest = std::max(std::fabs(dPhysical - d.m_dOffset), std::fabs(d.m_dOffset));
    while (nDecimals > 0 && dLargest >= kDecimalsLimit[nDecimals]) --nDecimals;
    if (char* pEnd = WriteFixedFast(p, dPhysical, nDecimals)) return pEnd;
    char buf[kMaxNumberText];
    char* pEnd = std::to_chars(buf, buf + sizeof buf, dPhysical, std::chars_format::fixed, nDecimals).ptr;
    if (nDecimals > 0) {
        while (pEnd[-1] == '0') --pEnd;
        if (pEnd[-1] == '.') --pEnd;
    }
    const std::string_view s(buf, static_cast<std::size_t>(pEnd - buf));
    return s == "-0" ? std::copy_n("0", 1, p) : std::copy(s.begin(), s.end(), p);
}

void AppendRawText(std::string& out, const DECODEDFRAME_T& frame, const DECODEDSIG_T& d) {
    if (d.m_kind == SigValueKind::bytes) {
        out += "0x";
        AppendHex(out, frame.Bytes(d));
        return;
    }
    char buf[kMaxNumberText];
    out.append(buf, WriteRawNumber(buf, d));
}

void AppendPhysicalText(std::string& out, const DECODEDFRAME_T& frame, const DECODEDSIG_T& d) {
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
    char buf[kMaxNumberText];
    out.append(buf, WritePhysicalNumber(buf, d));
}
