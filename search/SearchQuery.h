// A search query as the user types it, split into the words that every
// result must match: plain words, numbers, field prefixes and /regex/ words.
//
//   speed              a plain word: names, comments, units, value texts and
//                      attribute values that hold it, case-insensitively
//   0x1A0 1A0h 416     a number: also message identifiers as on the bus,
//                      with or without the extended flag (bit 31)
//   "gear data"        quotes keep blanks inside a word
//   node: msg: sig:    names of nodes / messages / signals only
//   id:0x1A0 pgn:0xF004 a message by identifier, a J1939 message by parameter
//                      group (and the signals of such messages)
//   comment: value: unit:   that field only
//   attr:NAME=VALUE    objects whose attribute NAME has the value VALUE
//                      (given or by default); attr:NAME those that give one
//   tx:NODE rx:NODE    messages and signals that NODE sends / receives
//   /regex/ /regex/i   names by a regular expression (SearchRegex.h); also
//                      after node:, msg:, sig:
//
// Control characters (a NUL too) separate words as blanks do. A word given
// twice is one word. A prefix is known whatever its case; an unknown one is
// part of a plain word. A field prefix with nothing after it asks for objects whose field is
// not empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineText.h"
#include "SearchRegex.h"
#include "TextFold.h"

// The kinds of object a search finds, in the order a database lists them.
enum DBCSearchKind : uint8_t {
    skDatabase = 0,  // the database's own comment and attributes
    skNode,
    skValueTable,
    skMessage,
    skSignal,
    skSigGroup,
    skEnvVar,
    skKindCount
};
// "database", "node", "valuetable", "message", "signal", "siggroup", "envvar".
std::string_view SearchKindKey(int nKind);

// The field of an object that a word matched.
// sfCarrier and sfReceiver come from FindUsedBy (UsedBy.h) only.
enum DBCSearchField : uint8_t {
    sfName,
    sfId,
    sfPgn,
    sfComment,
    sfUnit,
    sfValue,
    sfAttr,
    sfTx,
    sfRx,
    sfCarrier,
    sfReceiver,
    sfNameInFile,  // the file's name of an object that a long name renamed
};
// "name", "id", "pgn", "comment", "unit", "value", "attribute", "tx", "rx",
// "carrier", "receiver", "name_in_file".
std::string_view SearchFieldKey(int nField);

struct DBCSEARCHTERM_T {
    enum Type : uint8_t { ttText, ttName, ttId, ttPgn, ttComment, ttUnit, ttValue, ttAttr, ttTx, ttRx };
    Type m_nType = ttText;
    uint8_t m_nKinds = 0;   // bit (1 << DBCSearchKind) for each kind of object the word can match
    std::string m_strWord;  // as typed, without prefix and quotes; for attr: the attribute's name
    CFoldedNeedle m_needle;
    std::shared_ptr<CSearchRegex> m_pRegex;  // names by a pattern instead of m_needle
    // A number: the word read as one (ttText, ttId, ttPgn).
    bool m_bNumber = false;
    uint32_t m_nNumber = 0;
    // attr:NAME=VALUE
    bool m_bHasValue = false;
    std::string m_strValue;
    CFoldedNeedle m_value;
};

enum DBCSearchError : uint8_t {
    seNone,
    seUnterminatedQuote,  // a '"' without its closing one
    seUnterminatedRegex,  // a '/' without its closing one
    seRegexFlag,          // a flag other than i after a /regex/
    seRegex,              // the pattern itself: see m_nRegexError
    seNeedNumber,         // id: or pgn: without a number
    seNeedName,           // attr:, tx: or rx: without a name
    seTooLong,            // more than kMaxQueryChars characters
    seTooManyWords,       // more than kMaxQueryWords words
};

// A query's cost grows with its words: these bound it (and what an error
// message echoes of it).
constexpr std::size_t kMaxQueryChars = 1000;
constexpr std::size_t kMaxQueryWords = 64;

class CSearchQuery {
public:
    // Never fails to return: a query that does not parse says why in
    // GetError() and finds nothing.
    static CSearchQuery Parse(std::string_view strText);

    bool IsEmpty() const { return m_vecTerm.empty(); }
    DBCSearchError GetError() const { return m_nError; }
    std::size_t GetErrorPos() const { return m_nErrorPos; }  // byte position in the query
    CSearchRegex::Error GetRegexError() const { return m_nRegexError; }
    const std::string& GetErrorWord() const { return m_strErrorWord; }  // the prefix or pattern at fault
    // What is wrong; empty when nothing is.
    CEngineText ErrorText() const;

    const std::vector<DBCSEARCHTERM_T>& Terms() const { return m_vecTerm; }
    // The kinds that every word can match.
    uint8_t Kinds() const { return m_nKinds; }

    // The number a word stands for: 0x1A0, 1A0h or 416; with bBareHex also
    // 1A0 (hex digits with at least one letter). False for anything else and
    // for numbers beyond 32 bits.
    static bool ParseNumber(std::string_view strWord, bool bBareHex, uint32_t& rNumber);

private:
    void Fail(DBCSearchError nError, std::size_t nPos, std::string strWord);

    std::vector<DBCSEARCHTERM_T> m_vecTerm;
    uint8_t m_nKinds = 0;
    DBCSearchError m_nError = seNone;
    std::size_t m_nErrorPos = 0;
    CSearchRegex::Error m_nRegexError = CSearchRegex::reNone;
    std::string m_strErrorWord;
};

// A regular expression fault ("nothing to repeat"): an engine text's
// template, empty for reNone.
const char* SearchRegexErrorText(CSearchRegex::Error nError);
