/*
 * Turns UTF-8 text into a small-letter form and finds a folded word in unfolded text. Folding
 * decodes, maps and encodes each non-ASCII character, while ASCII bytes go through a table. A
 * search takes one of three ways, chosen by the needle: fold the whole text into the caller's
 * scratch string, test both cases of a first letter, or look for a first byte that has no case.
 * All three need the needle folded beforehand, which its constructor does.
 */
#include "TextFold.h"

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::array<unsigned char, 256> MakeAsciiFold() {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    return table;
}
constexpr std::array<unsigned char, 256> kAsciiFold = MakeAsciiFold();

// p needs room for up to four bytes, and no terminator is written. U+03C3 takes the second branch
// and becomes CF 83.
std::size_t EncodeUtf8(char32_t c, char* p) {
    if (c < 0x80) {
        p[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        p[0] = static_cast<char>(0xC0 | (c >> 6));
        p[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        p[0] = static_cast<char>(0xE0 | (c >> 12));
        p[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    p[0] = static_cast<char>(0xF0 | (c >> 18));
    p[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    p[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    p[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Starts at 1 because each caller has already matched byte 0. p must have n readable bytes.
bool MatchesAt(const unsigned char* p, const unsigned char* pNeedle, std::size_t n) {
    for (std::size_t i = 1; i < n; ++i)
        if (kAsciiFold[p[i]] != pNeedle[i]) return false;
    return true;
}

}  // namespace

char32_t FoldCodePoint(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no small form.
    if (c < 0x100) return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 32 : c;
    if (c < 0x180) {
        if (c == 0x178) return 0xFF;  // Ÿ
        // In these two runs the capitals are odd (0x139 becomes 0x13A); in the rest of the block
        // they are even (0x100 becomes 0x101).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c & 1 ? c + 1 : c;
        // Must come before the parity rule, which would turn 0x130 into 0x131 and 0x138 into
        // 0x139.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;  // İ ı ĸ ŉ ſ
        return c & 1 ? c : c + 1;
    }
    if (c >= 0x370 && c < 0x400) {
        if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
        if (c == 0x3C2) return 0x3C3;  // final sigma
        if (c == 0x386) return 0x3AC;
        if (c >= 0x388 && c <= 0x38A) return c + 37;
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return c + 63;
        return c;
    }
    if (c >= 0x400 && c < 0x430) return c < 0x410 ? c + 80 : c + 32;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& rLength) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = b(0);
    // Set first, so that a caller advances one byte after any failed return.
    rLength = 1;
    if (c < 0x80) return c;
    std::size_t n;
    char32_t cp;
    // Bounds for the second byte; the narrowed ones refuse overlong forms, surrogates and values
    // above 0x10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0xFFFD;
    }
    if (text.size() < n || b(1) < lo || b(1) > hi) return 0xFFFD;
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    rLength = n;
    return cp;
}

void AppendFolded(std::string_view text, std::string& rOut) {
    std::size_t nAt = rOut.size();
    // Sized once, since folding keeps the length. text must not point into rOut, whose buffer may
    // move here.
    rOut.resize(nAt + text.size());
    char* pOut = rOut.data() + nAt;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            *pOut++ = static_cast<char>(kAsciiFold[c]);
            ++i;
            continue;
        }
        std::size_t n;
        const char32_t cp = DecodeUtf8(text.substr(i), n);
        // ASCII is done above, so a length of 1 means an invalid byte: it is copied raw, not as
        // U+FFFD.
        const char32_t folded = n > 1 ? FoldCodePoint(cp) : cp;
        if (n == 1 || folded == cp) {
            std::memcpy(pOut, text.data() + i, n);
        } else {
            EncodeUtf8(folded, pOut);  // the same length, see the header
        }
        pOut += n;
        i += n;
    }
}

CFoldedNeedle::CFoldedNeedle(std::string_view word) {
    AppendFolded(word, m_strFolded);
    for (char c : m_strFolded) m_bAscii = m_bAscii && static_cast<unsigned char>(c) < 0x80;
    m_bEscapable = m_strFolded.find_first_of("\"\\") != std::string::npos;
}

std::size_t CFoldedNeedle::Find(std::string_view text, std::string& rScratch) const {
    const std::size_t n = m_strFolded.size();
    if (n == 0) return 0;
    // Folding keeps lengths, so a shorter text cannot match; this also keeps pLast from falling
    // before the text.
    if (text.size() < n) return npos;
    if (!m_bAscii) {
        // Only a text with bytes beyond ASCII can hold the word.
        bool bWide = false;
        for (char c : text) bWide = bWide || static_cast<unsigned char>(c) >= 0x80;
        if (!bWide) return npos;
        rScratch.clear();
        AppendFolded(text, rScratch);
        return std::string_view(rScratch).find(m_strFolded);
    }
    const auto* pNeedle = reinterpret_cast<const unsigned char*>(m_strFolded.data());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* pLast = p + (text.size() - n);
    const unsigned char c0 = pNeedle[0];
    // Setting bit 0x20 joins 'A' (0x41) with 'a' (0x61), but it would also join 0x10 with '0', so
    // only letters go this way.
    if (c0 >= 'a' && c0 <= 'z') {
        // A letter: each byte is compared with both cases at once, sixteen
        // bytes at a time where there are that many places left.
#if defined(__SSE2__)
        const __m128i vCase = _mm_set1_epi8(0x20);
        const __m128i vFirst = _mm_set1_epi8(static_cast<char>(c0));
        // Sixteen starting places must remain up to pLast, which also keeps the sixteen-byte load
        // inside the text.
        for (; pLast - p >= 15; p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            auto nMask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(v, vCase), vFirst)));
            // Takes candidates from the lowest bit up, so the first match is the leftmost: mask
            // 1010 tries offset 1, then 3.
            for (; nMask; nMask &= nMask - 1) {
                const unsigned char* pAt = p + __builtin_ctz(nMask);
                if (MatchesAt(pAt, pNeedle, n))
                    return static_cast<std::size_t>(pAt -
                                                    reinterpret_cast<const unsigned char*>(text.data()));
            }
        }
#endif
        // Handles the places left over, or the whole text without SSE2.
        for (; p <= pLast; ++p)
            if ((*p | 0x20) == c0 && MatchesAt(p, pNeedle, n))
                return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(text.data()));
        return npos;
    }
    while (p <= pLast) {
        const void* pHit = std::memchr(p, c0, static_cast<std::size_t>(pLast - p) + 1);
        if (!pHit) return npos;
        p = static_cast<const unsigned char*>(pHit);
        if (MatchesAt(p, pNeedle, n))
            return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(text.data()));
        ++p;
    }
    return npos;
}
