#include "DBCLexer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dbclex {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
}

}  // namespace

int32_t ToInt(std::string_view s) {
    std::size_t i = SkipSpace(s);
    bool bNegative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) bNegative = s[i++] == '-';
    // Accumulate in 64 bits and stop growing past the int32 range, so that any
    // number of digits is consumed without overflow.
    int64_t nValue = 0;
    const int64_t nCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        nValue = nValue * 10 + (s[i] - '0');
        if (nValue > nCap) nValue = nCap;
    }
    if (bNegative) return static_cast<int32_t>(-nValue);
    return static_cast<int32_t>(std::min<int64_t>(nValue, std::numeric_limits<int32_t>::max()));
}

// Up to 15 digits fit a double exactly; dividing them by an exact power of
// ten then rounds once, correctly, which gives the double from_chars gives.
std::size_t ReadPlainDecimal(std::string_view s, double& dValue) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    uint64_t nDigits = 0;
    int nCount = 0, nFraction = -1;  // digits after the point; -1 before it
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            nDigits = nDigits * 10 + static_cast<unsigned>(c - '0');
            ++nCount;
            if (nFraction >= 0) ++nFraction;
        } else if (c == '.' && nFraction < 0) {
            nFraction = 0;
        } else {
            break;
        }
    }
    if (nCount == 0 || nCount > 15 || (i < s.size() && (s[i] == 'e' || s[i] == 'E'))) return 0;
    dValue = static_cast<double>(nDigits) / kPow10[nFraction > 0 ? nFraction : 0];
    if (s[0] == '-') dValue = -dValue;
    return i;
}

double ToDouble(std::string_view s) {
    std::size_t i = SkipSpace(s);
    if (i + 1 < s.size() && s[i] == '+' && s[i + 1] != '-') ++i;  // from_chars takes no '+'
    double dValue = 0;
    if (ReadPlainDecimal(s.substr(i), dValue) > 0) return dValue;
    const char* pFirst = s.data() + i;
    const char* pLast = s.data() + s.size();
    auto [pEnd, ec] = std::from_chars(pFirst, pLast, dValue);
    if (ec == std::errc::result_out_of_range) {
        // Like strtod: too large gives infinity, too small gives zero.
        std::string_view strNumber(pFirst, static_cast<std::size_t>(pEnd - pFirst));
        bool bNegative = strNumber.front() == '-';
        std::size_t nExp = strNumber.find_first_of("eE");
        std::size_t nFirstDigit = strNumber.find_first_of("123456789");
        bool bTiny = nExp != npos ? strNumber.find('-', nExp) != npos
                                  : nFirstDigit != npos && nFirstDigit > strNumber.find('.');
        double dLimit = bTiny ? 0.0 : HUGE_VAL;
        return bNegative ? -dLimit : dLimit;
    }
    return ec == std::errc() ? dValue : 0.0;
}

bool IsUtf8(std::string_view s) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const unsigned char* pEnd = p + s.size();
    while (p < pEnd) {
        // Plain ASCII, sixteen or eight bytes at a time: nearly every line of
        // a DBC file.
#if defined(__SSE2__)
        if (pEnd - p >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0) {
            p += 16;
            continue;
        }
#endif
        if (pEnd - p >= 8) {
            uint64_t nWord;
            std::memcpy(&nWord, p, 8);
            if ((nWord & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int nMore;
        uint32_t nCode;
        if (c >= 0xC2 && c <= 0xDF) {
            nMore = 1;
            nCode = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nMore = 2;
            nCode = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nMore = 3;
            nCode = c & 0x07;
        } else {
            return false;
        }
        if (pEnd - p <= nMore) return false;
        for (int k = 1; k <= nMore; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            nCode = (nCode << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((nMore == 2 && nCode < 0x800) || (nMore == 3 && nCode < 0x10000) ||
            (nCode >= 0xD800 && nCode <= 0xDFFF) || nCode > 0x10FFFF)
            return false;
        p += nMore + 1;
    }
    return true;
}

uint64_t HashText(std::string_view s) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size();
    uint64_t nHash = 0x9E3779B97F4A7C15ULL ^ n;
    while (n >= 8) {
        uint64_t nWord;
        std::memcpy(&nWord, p, 8);
        nHash = (nHash ^ (nWord * 0xFF51AFD7ED558CCDULL));
        nHash = ((nHash << 31) | (nHash >> 33)) * 0xC4CEB9FE1A85EC53ULL;
        p += 8;
        n -= 8;
    }
    // The last bytes without a call to memcpy for a length only known now:
    // two overlapping words, or the first, middle and last byte.
    uint64_t nTail = 0;
    if (n >= 4) {
        uint32_t nFirst, nLast;
        std::memcpy(&nFirst, p, 4);
        std::memcpy(&nLast, p + n - 4, 4);
        nTail = (uint64_t{nFirst} << 32) | nLast;
    } else if (n > 0) {
        nTail = (uint64_t{p[0]} << 16) | (uint64_t{p[n / 2]} << 8) | p[n - 1];
    }
    nHash ^= nTail * 0xFF51AFD7ED558CCDULL;
    return HashInt(nHash);
}

}  // namespace dbclex
