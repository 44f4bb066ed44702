/*
 * Turns the typed query into terms that every result must match, in a single left-to-right pass.
 * Parse cuts off one word at a time, looks its prefix up in a table for a type and a mask of
 * object kinds, and reads the rest as a pattern, an attribute or a plain value. The kind masks are
 * then ANDed into one for the whole query, which the scan uses to choose the objects it visits.
 * Errors are stored in the query, not thrown: the first one ends the pass and empties the term
 * list, and ErrorText later words it for the user.
 */
#include "SearchQuery.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t Bit(DBCSearchKind nKind) {
    return static_cast<uint8_t>(1u << nKind);
}
// skKindCount is 7, so this is 0x7F. The masks are uint8_t, which leaves room for one more kind.
constexpr uint8_t kAllKinds = (1u << skKindCount) - 1;
// A pattern without a prefix is matched against names, so it leaves the database object out: 0x7F
// without bit 0 is 0x7E.
constexpr uint8_t kNamedKinds = kAllKinds & ~Bit(skDatabase);
constexpr uint8_t kInMessage = Bit(skMessage) | Bit(skSignal) | Bit(skSigGroup);
constexpr uint8_t kAttributed =
    Bit(skDatabase) | Bit(skNode) | Bit(skMessage) | Bit(skSignal) | Bit(skEnvVar);

struct Prefix {
    std::string_view strName;
    DBCSEARCHTERM_T::Type nType;
    uint8_t nKinds;
};
// The order is free, since the whole text before the colon must equal an entry. The array size
// must equal the number of entries: a spare one would have an empty name and so match a word that
// starts with a colon.
constexpr std::array<Prefix, 11> kPrefixes = {{
    {"node", DBCSEARCHTERM_T::ttName, Bit(skNode)},
    {"msg", DBCSEARCHTERM_T::ttName, Bit(skMessage)},
    {"sig", DBCSEARCHTERM_T::ttName, Bit(skSignal)},
    {"id", DBCSEARCHTERM_T::ttId, kInMessage},
    {"pgn", DBCSEARCHTERM_T::ttPgn, kInMessage},
    {"comment", DBCSEARCHTERM_T::ttComment, kAttributed},
    {"value", DBCSEARCHTERM_T::ttValue, Bit(skSignal) | Bit(skEnvVar) | Bit(skValueTable)},
    {"unit", DBCSEARCHTERM_T::ttUnit, Bit(skSignal) | Bit(skEnvVar)},
    {"attr", DBCSEARCHTERM_T::ttAttr, kAttributed},
    {"tx", DBCSEARCHTERM_T::ttTx, Bit(skMessage) | Bit(skSignal)},
    {"rx", DBCSEARCHTERM_T::ttRx, Bit(skMessage) | Bit(skSignal)},
}};

// Any control character: a pasted NUL or escape is no part of a word.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é" counts once although
// it takes two bytes.
std::size_t CountChars(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// At most this many characters of a pattern are echoed in an error message.
constexpr std::size_t kEchoChars = 80;

std::string Echo(std::string_view s) {
    std::size_t nEnd = 0, nChars = 0;
    while (nEnd < s.size()) {
        // The cut falls on the first byte of character 81, so no multi-byte character is split and
        // the ellipsis follows whole characters.
        if ((static_cast<unsigned char>(s[nEnd]) & 0xC0) != 0x80 && ++nChars > kEchoChars) break;
        ++nEnd;
    }
    return nEnd < s.size() ? std::string(s.substr(0, nEnd)) + "…" : std::string(s);
}

// Setting bit 0x20 folds ASCII letters but also pairs such as '@' and '`'. That does no harm here
// because the prefix names hold only lower-case letters, which nothing but their own two cases can
// equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
}

}  // namespace

std::string_view SearchKindKey(int nKind) {
    static constexpr std::array<std::string_view, skKindCount> kKeys = {
        "database", "node", "valuetable", "message", "signal", "siggroup", "envvar"};
    return nKind >= 0 && nKind < skKindCount ? kKeys[static_cast<std::size_t>(nKind)] : std::string_view();
}

std::string_view SearchFieldKey(int nField) {
    // Indexed by DBCSearchField, so the order must follow that enum. The enum has no count member:
    // a new field needs the size here raised too, or its key comes back empty.
    static constexpr std::array<std::string_view, 12> kKeys = {
        "name", "id", "pgn", "comment", "unit", "value", "attribute", "tx", "rx", "carrier", "receiver", "name_in_file"};
    return nField >= 0 && nField < static_cast<int>(kKeys.size()) ? kKeys[static_cast<std::size_t>(nField)]
                                                                  : std::string_view();
}

// A 0x prefix is tested before an h suffix, and only one of them is removed: "0x1A0" and "1A0h"
// both give 416, "0x1A0h" fails on the h. With bBareHex a single letter a to f makes the whole
// word hexadecimal, so "1A0" is 416 but "100" stays one hundred. rNumber is written only on
// success.
bool CSearchQuery::ParseNumber(std::string_view strWord, bool bBareHex, uint32_t& rNumber) {
    int nBase = 10;
    bool bLetter = false;
    if (strWord.size() > 2 && strWord[0] == '0' && (strWord[1] | 0x20) == 'x') {
        nBase = 16;
        strWord.remove_prefix(2);
    } else if (strWord.size() > 1 && (strWord.back() | 0x20) == 'h') {
        nBase = 16;
        strWord.remove_suffix(1);
    } else if (bBareHex) {
        for (char c : strWord) bLetter = bLetter || (HexDigit(c) >= 10);
        if (bLetter) nBase = 16;
    }
    if (strWord.empty()) return false;
    uint64_t n = 0;
    for (char c : strWord) {
        const int d = HexDigit(c);
        if (d < 0 || d >= nBase) return false;
        n = n * static_cast<uint64_t>(nBase) + static_cast<uint64_t>(d);
        // Tested after each digit, so n is below 2^32 before the next multiplication and the
        // 64-bit sum cannot wrap, however long the word is.
        if (n > 0xFFFFFFFFu) return false;
    }
    rNumber = static_cast<uint32_t>(n);
    return true;
}

void CSearchQuery::Fail(DBCSearchError nError, std::size_t nPos, std::string strWord) {
    // The first error wins; its position and word are not overwritten by a later call.
    if (m_nError != seNone) return;
    m_nError = nError;
    m_nErrorPos = nPos;
    m_strErrorWord = std::move(strWord);
}

CSearchQuery CSearchQuery::Parse(std::string_view s) {
    CSearchQuery query;
    // Checked before anything is read, so the length bounds all the work below. Exactly
    // kMaxQueryChars characters still pass.
    if (CountChars(s) > kMaxQueryChars) {
        query.Fail(seTooLong, kMaxQueryChars, {});
        return query;
    }
    std::size_t i = 0;
    std::size_t nWords = 0;
    std::vector<std::string_view> vecTyped;  // the words as typed, to drop repeats
    // A value: a quoted text, or what runs to the next blank (or to stop).
    auto ReadValue = [&](std::string& rOut, char chStop) -> bool {
        // A quote counts only at the start of a value; in a"b it is an ordinary character. The
        // closing quote ends the word even without a blank after it, so "a"b is read as two words.
        if (i < s.size() && s[i] == '"') {
            const std::size_t nClose = s.find('"', i + 1);
            if (nClose == std::string_view::npos) {
                // False is returned only after Fail has been called, so callers just leave the
                // loop.
                query.Fail(seUnterminatedQuote, i, {});
                return false;
            }
            rOut = s.substr(i + 1, nClose - i - 1);
            i = nClose + 1;
            return true;
        }
        const std::size_t nStart = i;
        while (i < s.size() && !IsBlank(s[i]) && s[i] != chStop) ++i;
        rOut = s.substr(nStart, i - nStart);
        return true;
    };
    while (query.m_nError == seNone) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        if (i >= s.size()) break;
        const std::size_t nWord = i;
        // Counts words as they are read, including repeats and empty quotes that are dropped
        // further down.
        if (++nWords > kMaxQueryWords) {
            query.Fail(seTooManyWords, nWord, {});
            break;
        }
        DBCSEARCHTERM_T term;
        term.m_nType = DBCSEARCHTERM_T::ttText;
        term.m_nKinds = kAllKinds;
        std::string_view strPrefix;
        // The first colon may lie in a later word. The text before it then holds a blank, equals
        // no prefix, and the word stays plain.
        const std::size_t nColon = s.find(':', i);
        if (nColon != std::string_view::npos) {
            const std::string_view strHead = s.substr(i, nColon - i);
            for (const Prefix& prefix : kPrefixes) {
                if (!EqualsIgnoringCase(strHead, prefix.strName)) continue;
                term.m_nType = prefix.nType;
                term.m_nKinds = prefix.nKinds;
                strPrefix = s.substr(i, nColon + 1 - i);
                i = nColon + 1;
                break;
            }
        }
        const bool bNameWord =
            term.m_nType == DBCSEARCHTERM_T::ttText || term.m_nType == DBCSEARCHTERM_T::ttName;
        if (bNameWord && i < s.size() && s[i] == '/') {
            // A pattern runs to the next '/' that no backslash escapes.
            std::size_t k = i + 1;
            while (k < s.size() && s[k] != '/') k += s[k] == '\\' ? 2 : 1;
            // A backslash skips two characters, so k can pass the end when the query stops right
            // after one; hence >= and not ==. In /a\/b/ the escaped slash is stepped over and the
            // pattern is a\/b, backslash included.
            if (k >= s.size()) {
                query.Fail(seUnterminatedRegex, i, std::string(s.substr(i)));
                break;
            }
            const std::string_view strPattern = s.substr(i + 1, k - i - 1);
            bool bIgnoreCase = false;
            std::size_t f = k + 1;
            for (; f < s.size() && !IsBlank(s[f]); ++f) {
                if (s[f] != 'i') {
                    query.Fail(seRegexFlag, f, std::string(s.substr(f, 1)));
                    break;
                }
                bIgnoreCase = true;
            }
            // The break above leaves only the loop over the flags; this one leaves the loop over
            // the words.
            if (query.m_nError != seNone) break;
            CSearchRegex::Error nError;
            std::size_t nPos;
            std::unique_ptr<CSearchRegex> pRegex =
                CSearchRegex::Compile(strPattern, bIgnoreCase, nError, nPos);
            if (!pRegex) {
                query.m_nRegexError = nError;
                // Compile counts from the start of the pattern. Adding the opening slash's
                // position and one turns that into a position in the query.
                query.Fail(seRegex, i + 1 + nPos, std::string(strPattern));
                break;
            }
            term.m_nType = DBCSEARCHTERM_T::ttName;
            // After node:, msg: or sig: the narrower mask from the table stays.
            if (strPrefix.empty()) term.m_nKinds = kNamedKinds;
            // SplitPoint looks at this pointer: a query with a pattern is scanned on one thread
            // only.
            term.m_pRegex = std::move(pRegex);
            term.m_strWord = strPattern;
            i = f;
        } else if (term.m_nType == DBCSEARCHTERM_T::ttAttr) {
            if (!ReadValue(term.m_strWord, '=')) break;
            if (term.m_strWord.empty()) {
                query.Fail(seNeedName, nWord, std::string(strPrefix));
                break;
            }
            if (i < s.size() && s[i] == '=') {
                ++i;
                // Keeps attr:NAME= with an empty value apart from attr:NAME, as m_strValue is
                // empty in both.
                term.m_bHasValue = true;
                if (!ReadValue(term.m_strValue, '\0')) break;
                term.m_value = CFoldedNeedle(term.m_strValue);
            }
            term.m_needle = CFoldedNeedle(term.m_strWord);
        } else {
            if (!ReadValue(term.m_strWord, '\0')) break;
            term.m_needle = CFoldedNeedle(term.m_strWord);
            switch (term.m_nType) {
                case DBCSEARCHTERM_T::ttText:
                    // A plain word takes no bare hex, so 1A0 is only text here while id:1A0 is a
                    // number. Failing is no error: the needle is already set.
                    term.m_bNumber = ParseNumber(term.m_strWord, false, term.m_nNumber);
                    break;
                case DBCSEARCHTERM_T::ttId:
                case DBCSEARCHTERM_T::ttPgn:
                    term.m_bNumber = ParseNumber(term.m_strWord, true, term.m_nNumber);
                    if (!term.m_bNumber) query.Fail(seNeedNumber, nWord, std::string(strPrefix));
                    break;
                case DBCSEARCHTERM_T::ttTx:
                case DBCSEARCHTERM_T::ttRx:
                    if (term.m_strWord.empty()) query.Fail(seNeedName, nWord, std::string(strPrefix));
                    break;
                default:
                    break;
            }
            if (query.m_nError != seNone) break;
        }
        // Every word moves on: a word that reads nothing would be read again.
        if (i == nWord) ++i;
        // "" alone asks for nothing; a word given again adds nothing but cost.
        if (term.m_nType == DBCSEARCHTERM_T::ttText && term.m_strWord.empty() && !term.m_pRegex) continue;
        // Repeats are compared as typed, with prefix, quotes and flags, so speed and "speed"
        // remain two terms.
        const std::string_view strTyped = s.substr(nWord, i - nWord);
        if (std::find(vecTyped.begin(), vecTyped.end(), strTyped) != vecTyped.end()) continue;
        vecTyped.push_back(strTyped);
        query.m_vecTerm.push_back(std::move(term));
    }
    if (query.m_nError != seNone) query.m_vecTerm.clear();
    // An empty or failed query gets mask 0. The AND can also reach 0 with valid terms: node:a
    // sig:b gives 0x02 & 0x10, and no object can match both.
    query.m_nKinds = query.m_vecTerm.empty() ? 0 : kAllKinds;
    for (const DBCSEARCHTERM_T& term : query.m_vecTerm) query.m_nKinds &= term.m_nKinds;
    return query;
}

const char* SearchRegexErrorText(CSearchRegex::Error nError) {
    switch (nError) {
        case CSearchRegex::reNone:
            return "";
        case CSearchRegex::reNothingToRepeat:
            return QT_TRANSLATE_NOOP("CEngineText", "nothing to repeat");
        case CSearchRegex::reUnmatchedOpen:
            return QT_TRANSLATE_NOOP("CEngineText", "'(' without its ')'");
        case CSearchRegex::reUnmatchedClose:
            return QT_TRANSLATE_NOOP("CEngineText", "')' without its '('");
        case CSearchRegex::reUnterminatedClass:
            return QT_TRANSLATE_NOOP("CEngineText", "'[' without its ']'");
        case CSearchRegex::reBadRange:
            return QT_TRANSLATE_NOOP("CEngineText", "range out of order");
        case CSearchRegex::reBadEscape:
            return QT_TRANSLATE_NOOP("CEngineText", "incomplete escape");
        case CSearchRegex::reBackReference:
            return QT_TRANSLATE_NOOP("CEngineText", "back-references are not supported");
        case CSearchRegex::reLookAround:
            return QT_TRANSLATE_NOOP("CEngineText", "look-ahead and look-behind are not supported");
        case CSearchRegex::reBadRepeat:
            return QT_TRANSLATE_NOOP("CEngineText", "repetition count out of order or above 1000");
        case CSearchRegex::reTooLarge:
            return QT_TRANSLATE_NOOP("CEngineText", "pattern too large");
        case CSearchRegex::reTooDeep:
            return QT_TRANSLATE_NOOP("CEngineText", "groups nested too deeply");
        case CSearchRegex::reBadGroup:
            return QT_TRANSLATE_NOOP("CEngineText", "unknown group");
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new error lacks its text.
    return "";
}

CEngineText CSearchQuery::ErrorText() const {
    // Shown counting from one: an error at the very start of the query is at character 1.
    const std::size_t nAt = m_nErrorPos + 1;
    switch (m_nError) {
        case seNone:
            return {};
        case seUnterminatedQuote:
            return {QT_TRANSLATE_NOOP("CEngineText", "'\"' without its closing quote (at character %1)"),
                    nAt};
        case seUnterminatedRegex:
            return {QT_TRANSLATE_NOOP("CEngineText",
                                      "regular expression without its closing '/' (at character %1)"),
                    nAt};
        case seRegexFlag:
            return {
                QT_TRANSLATE_NOOP("CEngineText", "unknown regular expression flag '%1' (at character %2)"),
                Echo(m_strErrorWord), nAt};
        case seRegex:
            return {QT_TRANSLATE_NOOP("CEngineText", "invalid regular expression /%1/: %2 (at character %3)"),
                    Echo(m_strErrorWord), CEngineText(SearchRegexErrorText(m_nRegexError)), nAt};
        case seNeedNumber:
            return {QT_TRANSLATE_NOOP("CEngineText",
                                      "'%1' needs a number such as 0x1A0, 1A0h or 416 (at character %2)"),
                    m_strErrorWord, nAt};
        case seNeedName:
            return {QT_TRANSLATE_NOOP("CEngineText", "'%1' needs a name (at character %2)"), m_strErrorWord,
                    nAt};
        case seTooLong:
            return {QT_TRANSLATE_NOOP("CEngineText", "query longer than %1 characters"), kMaxQueryChars};
        case seTooManyWords:
            return {QT_TRANSLATE_NOOP("CEngineText", "query of more than %1 words (at character %2)"),
                    kMaxQueryWords, nAt};
    }
    return {};
}
