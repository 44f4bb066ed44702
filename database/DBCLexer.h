// The tokenizer and text conversions that the reader's statement handlers share.
//
// Everything works on string_views into the line being read, so walking a
// statement allocates nothing; only what is stored in a record is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dbclex {

constexpr std::size_t npos = std::string_view::npos;

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Position of the first character at or after nPos that is not a blank, or
// npos when only blanks are left.
inline std::size_t SkipBlanks(std::string_view s, std::size_t nPos) {
    while (nPos < s.size() && IsBlank(s[nPos])) ++nPos;
    return nPos < s.size() ? nPos : npos;
}

// s without blanks at its end.
inline std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

inline std::string_view Trim(std::string_view s) {
    std::size_t nFirst = SkipBlanks(s, 0);
    return nFirst == npos ? std::string_view() : TrimRight(s.substr(nFirst));
}

// Position of the quote that closes the quoted string opened at s[nOpen], or
// npos. A backslash keeps the character after it from closing the string, so
// an escaped quote (\") stays inside it.
inline std::size_t FindClosingQuote(std::string_view s, std::size_t nOpen) {
    // Comments run long and rarely hold a backslash: the next quote closes the
    // string when no backslash comes before it.
    for (std::size_t i = nOpen + 1; i < s.size();) {
        std::size_t nQuote = s.find('"', i);
        std::size_t nEscape = s.substr(0, nQuote).find('\\', i);
        if (nEscape == npos) return nQuote;
        i = nEscape + 2;
    }
    return npos;
}

// Position of the first ';' that is not inside a quoted string, or npos.
inline std::size_t FindSemicolon(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ';') return i;
        if (s[i] == '"') {
            i = FindClosingQuote(s, i);
            if (i == npos) return npos;
        }
    }
    return npos;
}

// The token that starts at s[nPos]: a quoted string runs to its closing quote
// (included), anything else to the next separator (not included) or the end.
// Returns false for a quoted string that does not close; rToken then holds the
// rest of s.
inline bool TokenAt(std::string_view s, std::size_t nPos, char chSep, std::string_view& rToken) {
    if (s[nPos] == '"') {
        std::size_t nClose = FindClosingQuote(s, nPos);
        rToken = s.substr(nPos, nClose == npos ? npos : nClose - nPos + 1);
        return nClose != npos;
    }
    std::size_t nEnd = s.find(chSep, nPos);
    rToken = s.substr(nPos, nEnd == npos ? npos : nEnd - nPos);
    return true;
}

// Walks the tokens of one statement: tokens are separated by spaces, blanks
// before a token are skipped, and a quoted string with spaces is one token.
class CTokenWalk {
public:
    explicit CTokenWalk(std::string_view strText) : m_strText(strText) {}

    // The next token; false when only blanks are left. bComplete is false for
    // a quoted string that does not close on the line (the token is then the
    // rest of the line).
    bool Next(std::string_view& rToken, bool* pComplete = nullptr) {
        std::size_t nPos = SkipBlanks(m_strText, m_nPos);
        if (nPos == npos) {
            m_nPos = m_strText.size();
            return false;
        }
        bool bComplete = TokenAt(m_strText, nPos, ' ', rToken);
        if (pComplete) *pComplete = bComplete;
        m_nPos = nPos + rToken.size();
        return true;
    }

    // The text from the next token on, to the end of the line; empty when only
    // blanks are left.
    std::string_view Rest() const {
        std::size_t nPos = SkipBlanks(m_strText, m_nPos);
        return nPos == npos ? std::string_view() : m_strText.substr(nPos);
    }

    // The text right after the last token taken, blanks included.
    std::string_view After() const { return m_strText.substr(m_nPos); }

private:
    std::string_view m_strText;
    std::size_t m_nPos = 0;
};

// Calls fn with each name of a comma-separated list, blanks around it trimmed
// and empty names left out: "A, B,,C" gives A, B and C.
template <class Fn>
void ForEachListName(std::string_view strList, Fn fn) {
    while (!strList.empty()) {
        std::size_t nComma = strList.find(',');
        std::string_view strName = Trim(strList.substr(0, nComma));
        if (!strName.empty()) fn(strName);
        strList = nComma == npos ? std::string_view() : strList.substr(nComma + 1);
    }
}

// Like atoi: leading white space, an optional sign, decimal digits up to the
// first other character, 0 when nothing converts. Out-of-range values
// saturate to the int32 range instead of overflowing.
int32_t ToInt(std::string_view s);

// Like atof with '.' as the decimal point whatever the locale: leading white
// space, then the longest number that converts; 0 when nothing does.
double ToDouble(std::string_view s);

// The plain decimal that s starts with (an optional '-', at most 15 digits
// with an optional point, no exponent), with the value ToDouble gives it;
// returns its length, or 0 when s starts otherwise (ToDouble then reads it).
std::size_t ReadPlainDecimal(std::string_view s, double& dValue);

// Two numbers written as OPEN first SEP second CLOSE, such as (0.1,0) or
// [0|6553.5]; a missing separator or closing character gives 0 for the
// numbers next to it.
inline void ReadPair(std::string_view strToken, char chSep, char chClose, double& dFirst, double& dSecond) {
    // Plain decimals right after the opening character and before the
    // separator and the closing one, as nearly every file writes them, are
    // read in one pass.
    if (strToken.size() > 1 && strToken[0] != chSep && strToken[0] != chClose) {
        std::string_view strRest = strToken.substr(1);
        std::size_t nFirst = ReadPlainDecimal(strRest, dFirst);
        if (nFirst > 0 && nFirst < strRest.size() && strRest[nFirst] == chSep) {
            strRest.remove_prefix(nFirst + 1);
            std::size_t nSecond = ReadPlainDecimal(strRest, dSecond);
            if (nSecond > 0 && nSecond < strRest.size() && strRest[nSecond] == chClose) return;
        }
    }
    std::size_t nSep = strToken.find(chSep);
    std::size_t nClose = strToken.find(chClose);
    dFirst = nSep != npos ? ToDouble(strToken.substr(1, nSep - 1)) : 0;
    dSecond = nSep != npos && nClose != npos && nClose > nSep
                  ? ToDouble(strToken.substr(nSep + 1, nClose - nSep - 1))
                  : 0;
}

// Calls fn with each name of a list separated by commas or blanks, as the
// node and signal lists of BO_TX_BU_, SIG_GROUP_ and EV_ are written.
template <class Fn>
void ForEachWord(std::string_view strList, Fn fn) {
    std::size_t nPos = 0;
    while (nPos < strList.size()) {
        std::size_t nEnd = strList.find_first_of(", \t", nPos);
        if (nEnd == npos) nEnd = strList.size();
        if (nEnd > nPos) fn(strList.substr(nPos, nEnd - nPos));
        nPos = nEnd + 1;
    }
}

// True when s is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool IsUtf8(std::string_view s);

// Hashes for the reader's indexes.
uint64_t HashText(std::string_view s);
inline uint64_t HashInt(uint64_t n) {
    // splitmix64's finaliser: spreads consecutive identifiers over all bits.
    n ^= n >> 30;
    n *= 0xbf58476d1ce4e5b9ULL;
    n ^= n >> 27;
    n *= 0x94d049bb133111ebULL;
    return n ^ (n >> 31);
}

}  // namespace dbclex
