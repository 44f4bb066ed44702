// Small scanners the text log readers share: hex digits and bytes, decimal
// numbers and times, and tokens, each reading from p up to pEnd and never
// past it.
#pragma once

#include <cstdint>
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
        s[16] != ':' || !Num(0, 4, y) || !Num(5, 2, mo) || !Num(8, 2, d) || !Num(11, 2, h) || !Num(14, 2, mi) ||
        mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59)
        return false;
    int64_t nSeconds = 0;
    if (!ParseTime(s.substr(17), 1000000000, nSeconds) || nSeconds < 0 || nSeconds >= 61 * int64_t{1000000000})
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
