// Small scanners the text log readers share: hex digits and bytes, decimal
// numbers and times, and tokens, each reading from p up to pEnd and never
// past it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace logscan {

// The value of a hex digit, 0xFF for any other character.
struct HexTable {
    uint8_t a[256];
    constexpr HexTable() : a() {
        for (int i = 0; i < 256; ++i) a[i] = 0xFF;
        for (int i = 0; i < 10; ++i) a['0' + i] = static_cast<uint8_t>(i);
        for (int i = 0; i < 6; ++i) a['a' + i] = a['A' + i] = static_cast<uint8_t>(10 + i);
    }
};
inline constexpr HexTable kHex;

inline uint8_t HexDigit(char c) {
    return kHex.a[static_cast<uint8_t>(c)];
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

inline const char* SkipBlanks(const char* p, const char* pEnd) {
    while (p < pEnd && IsBlank(*p)) ++p;
    return p;
}
// The token at p (after blanks) up to the next blank; p moves past it.
inline std::string_view Token(const char*& p, const char* pEnd) {
    p = SkipBlanks(p, pEnd);
    const char* pStart = p;
    while (p < pEnd && !IsBlank(*p)) ++p;
    return {pStart, static_cast<std::size_t>(p - pStart)};
}

// Eight characters at a time, for the long runs of digits of a log's times
// and data: a 64-bit word holds them, the first in its lowest byte.
inline uint64_t Load8(const char* p) {
    uint64_t n;
    std::memcpy(&n, p, 8);
    if constexpr (std::endian::native == std::endian::big) n = __builtin_bswap64(n);
    return n;
}
constexpr uint64_t kEach(uint8_t n) {
    return 0x0101010101010101ull * n;
}
// The high bit of each byte whose low seven bits are at least c (c at most
// 0x80), with no borrow from byte to byte.
constexpr uint64_t AtLeast(uint64_t n, uint8_t c) {
    return ((n | kEach(0x80)) - kEach(c)) & kEach(0x80);
}
// The high bit of each byte that is a decimal digit.
constexpr uint64_t Digits(uint64_t n) {
    return AtLeast(n, '0') & ~AtLeast(n, '9' + 1) & ~n;
}
// The high bit of each byte that is no decimal digit.
constexpr uint64_t NotDigits(uint64_t n) {
    return ~Digits(n) & kEach(0x80);
}
// The digits at p, up to pEnd and at most nMax.
inline std::size_t DigitRun(const char* p, const char* pEnd, std::size_t nMax) {
    std::size_t n = 0;
    while (n < nMax && pEnd - p >= static_cast<std::ptrdiff_t>(n + 8)) {
        const uint64_t nMarks = NotDigits(Load8(p + n));
        if (nMarks) return std::min(nMax, n + static_cast<std::size_t>(std::countr_zero(nMarks)) / 8);
        n += 8;
    }
    while (n < nMax && p + n < pEnd && IsDigit(p[n])) ++n;
    return std::min(n, nMax);
}
// The value of the 8 decimal digits of a word, the first in its lowest byte
// (bytes of 0 stand for leading zeros).
constexpr uint64_t Value8(uint64_t n) {
    n &= kEach(0x0F);
    n = (n * 10 + (n >> 8)) & 0x00FF00FF00FF00FFull;
    n = (n * 100 + (n >> 16)) & 0x0000FFFF0000FFFFull;
    return (n * 10000 + (n >> 32)) & 0xFFFFFFFFull;
}
// The value of the nDigits (at most 19) decimal digits at p.
inline uint64_t DigitsValue(const char* p, std::size_t nDigits) {
    uint64_t nValue = 0;
    for (; nDigits >= 8; nDigits -= 8, p += 8) nValue = nValue * 100000000 + Value8(Load8(p));
    for (; nDigits; --nDigits) nValue = nValue * 10 + static_cast<uint64_t>(*p++ - '0');
    return nValue;
}
// The high bit of each byte that is a hex digit, of either case.
constexpr uint64_t HexDigits(uint64_t n) {
    const uint64_t nLower = n | kEach(0x20);
    return Digits(n) | (AtLeast(nLower, 'a') & ~AtLeast(nLower, 'f' + 1) & ~n);
}
// The hex digits of a word (checked) as the 4 bytes they write, the first
// two digits in the lowest byte.
constexpr uint32_t HexPairs(uint64_t n) {
    // '0'..'9' are 0x30..0x39, letters 0x41..0x46 and 0x61..0x66.
    uint64_t v = (n & kEach(0x0F)) + (n >> 6 & kEach(1)) * 9;
    v = (v & 0x000F000F000F000Full) << 4 | (v >> 8 & 0x000F000F000F000Full);
    v = (v | v >> 8) & 0x0000FFFF0000FFFFull;
    return static_cast<uint32_t>(v | v >> 16);
}
// The value of the first nDigits (1 to 8, checked) hex digits of a word.
constexpr uint32_t HexValue(uint64_t n, std::size_t nDigits) {
    // Moved up so that bytes of 0, which read as 0, lead.
    const uint32_t nPairs = HexPairs(n << (8 * (8 - nDigits)));
    return (nPairs & 0xFF) << 24 | (nPairs >> 8 & 0xFF) << 16 | (nPairs >> 16 & 0xFF) << 8 | nPairs >> 24;
}
// A time of 1 to 9 whole digits and a fraction ("1.015991", "100.250") in
// units of 10^nUnitDigits nanoseconds (9: seconds, 6: milliseconds), read
// fast; p moves past it. False, p unmoved, for any other form (ParseTime
// reads those).
inline bool FastTime(const char*& p, const char* pEnd, int nUnitDigits, int64_t& rNanos) {
    static constexpr uint64_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
    const char* q = p;
    const std::size_t nWhole = DigitRun(q, pEnd, 10);
    if (nWhole == 0 || nWhole > 9) return false;
    uint64_t nValue = DigitsValue(q, nWhole) * kPow10[nUnitDigits];
    q += nWhole;
    if (q < pEnd && *q == '.') {
        ++q;
        const std::size_t nFrac = DigitRun(q, pEnd, static_cast<std::size_t>(pEnd - q));
        const std::size_t nUsed = std::min<std::size_t>(nFrac, static_cast<std::size_t>(nUnitDigits));
        nValue += DigitsValue(q, nUsed) * kPow10[static_cast<std::size_t>(nUnitDigits) - nUsed];
        q += nFrac;
    }
    rNanos = static_cast<int64_t>(nValue);
    p = q;
    return true;
}
// The 8 bytes that the 16 hex digits at p write, the first in the lowest
// byte of rBytes; false when one is no hex digit.
inline bool HexWord16(const char* p, uint64_t& rBytes) {
    const uint64_t n0 = Load8(p), n1 = Load8(p + 8);
    if ((HexDigits(n0) & HexDigits(n1)) != kEach(0x80)) return false;
    rBytes = HexPairs(n0) | uint64_t{HexPairs(n1)} << 32;
    return true;
}
// The same bytes at pOut.
inline bool HexBytes16(const char* p, uint8_t* pOut) {
    uint64_t n;
    if (!HexWord16(p, n)) return false;
    for (int b = 0; b < 8; ++b) pOut[b] = static_cast<uint8_t>(n >> (8 * b));
    return true;
}
// Bytes held first in the lowest byte of a word as they lie in memory.
inline uint64_t BytesInMemoryOrder(uint64_t n) {
    if constexpr (std::endian::native == std::endian::big) n = __builtin_bswap64(n);
    return n;
}

// Whether a token ends at q of a line read up to its line end or pEnd, as
// the general readers see it in a line without its line end and trailing
// blanks: a blank, or the line end ("\n", "\r\n").
inline bool TokenEnds(const char* q, const char* pEnd) {
    return q == pEnd || IsBlank(*q) || *q == '\n' || (*q == '\r' && (q + 1 == pEnd || q[1] == '\n'));
}
// A decimal number of 1 to 9 digits and the blanks after it, for the fast
// ways (a channel, a bus); p moves past them. False for any other form.
inline bool FastDecimal(const char*& p, const char* pEnd, uint32_t& rValue) {
    const std::size_t nDigits = DigitRun(p, pEnd, 10);
    if (nDigits == 0 || nDigits > 9 || p + nDigits == pEnd || !IsBlank(p[nDigits])) return false;
    rValue = static_cast<uint32_t>(DigitsValue(p, nDigits));
    p = SkipBlanks(p + nDigits, pEnd);
    return true;
}
// The 1 to 8 hex digits of an identifier, for the fast ways; p moves past
// them. The count of digits, 0 for none or more than 8.
inline int FastHexNumber(const char*& p, const char* pEnd, uint32_t& rValue) {
    uint32_t n = 0;
    int nDigits = 0;
    for (; nDigits < 9 && p < pEnd && HexDigit(*p) <= 15; ++nDigits) n = n << 4 | HexDigit(*p++);
    rValue = n;
    return nDigits <= 8 ? nDigits : 0;
}
// nCount data bytes of two hex digits each after blanks, each ending its
// token (TokenEnds), for the fast ways; p moves past them. False for any
// other form.
inline bool FastHexBytes(const char*& p, const char* pEnd, uint8_t* pOut, unsigned nCount) {
    const char* q = p;
    for (unsigned i = 0; i < nCount; ++i) {
        q = SkipBlanks(q, pEnd);
        if (pEnd - q < 2 || (HexDigit(q[0]) | HexDigit(q[1])) > 15 || !TokenEnds(q + 2, pEnd)) return false;
        pOut[i] = static_cast<uint8_t>(HexDigit(q[0]) << 4 | HexDigit(q[1]));
        q += 2;
    }
    p = q;
    return true;
}
// A data byte of two hex digits after blanks ("0A"), as a whole token, as
// the text logs write their data; p moves past it. False for anything else,
// p unmoved.
inline bool HexByteToken(const char*& p, const char* pEnd, uint8_t& rByte) {
    const char* q = SkipBlanks(p, pEnd);
    if (pEnd - q < 2) return false;
    const uint8_t nHigh = HexDigit(q[0]), nLow = HexDigit(q[1]);
    if ((nHigh | nLow) > 15 || (pEnd - q > 2 && !IsBlank(q[2]))) return false;
    rByte = static_cast<uint8_t>(nHigh << 4 | nLow);
    p = q + 2;
    return true;
}
// A hex number of 1 to 8 digits (an optional "0x" first); false for anything else.
inline bool ParseHex(std::string_view s, uint32_t& rValue, int* pDigits = nullptr) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty() || s.size() > 8) return false;
    uint32_t n = 0;
    for (char c : s) {
        const uint8_t d = HexDigit(c);
        if (d > 15) return false;
        n = n << 4 | d;
    }
    rValue = n;
    if (pDigits) *pDigits = static_cast<int>(s.size());
    return true;
}
// A decimal number of 1 to 9 digits.
inline bool ParseDec(std::string_view s, uint32_t& rValue) {
    if (s.empty() || s.size() > 9) return false;
    uint32_t n = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    rValue = n;
    return true;
}
// A time in seconds with decimals ("1700000000.000100", "0.5", "-0.1") as
// nanoseconds times nScale (1 for seconds, 1000 for a count of milliseconds
// ...: the unit's nanoseconds are 1e9 / nUnitsPerSecond); digits past a
// nanosecond are dropped. False for anything else or a time beyond ±292 years.
inline bool ParseTime(std::string_view s, int64_t nNanosPerUnit, int64_t& rNanos) {
    bool bNeg = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) bNeg = s[0] == '-', s.remove_prefix(1);
    std::size_t i = 0;
    uint64_t nWhole = 0;
    while (i < s.size() && IsDigit(s[i])) {
        if (nWhole > 1000000000000000ull) return false;
        nWhole = nWhole * 10 + static_cast<uint64_t>(s[i++] - '0');
    }
    if (i == 0 && (i == s.size() || s[i] != '.')) return false;
    uint64_t nFrac = 0, nScale = static_cast<uint64_t>(nNanosPerUnit);
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            if (nScale % 10 == 0) {
                nScale /= 10;
                nFrac += static_cast<uint64_t>(s[i] - '0') * nScale;
            }
        }
    }
    if (i != s.size()) return false;
    const unsigned __int128 nAll =
        static_cast<unsigned __int128>(nWhole) * static_cast<uint64_t>(nNanosPerUnit) + nFrac;
    if (nAll > static_cast<unsigned __int128>(INT64_MAX)) return false;
    rNanos = bNeg ? -static_cast<int64_t>(nAll) : static_cast<int64_t>(nAll);
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
inline int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// A date and time "2023-11-14 22:13:20.500000" (as candump -t A writes it,
// in the recorder's local time, taken as UTC) as nanoseconds since 1970.
inline bool ParseDateTime(std::string_view s, int64_t& rNanos) {
    auto Num = [&](std::size_t nAt, std::size_t nLen, unsigned& r) {
        if (nAt + nLen > s.size()) return false;
        r = 0;
        for (std::size_t i = nAt; i < nAt + nLen; ++i) {
            if (!IsDigit(s[i])) return false;
            r = r * 10 + static_cast<unsigned>(s[i] - '0');
        }
        return true;
    };
    unsigned y, mo, d, h, mi;
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' ||
        s[16] != ':' || !Num(0, 4, y) || !Num(5, 2, mo) || !Num(8, 2, d) || !Num(11, 2, h) ||
        !Num(14, 2, mi) || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59)
        return false;
    int64_t nSeconds = 0;
    if (!ParseTime(s.substr(17), 1000000000, nSeconds) || nSeconds < 0 ||
        nSeconds >= 61 * int64_t{1000000000})
        return false;
    rNanos = ((DaysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * int64_t{60000000000} + nSeconds;
    return true;
}

// The CAN FD payload length of a DLC code (0..15).
inline uint8_t FdLength(uint32_t nDlc) {
    constexpr uint8_t kLen[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
    return nDlc < 16 ? kLen[nDlc] : 0;
}

}  // namespace logscan
