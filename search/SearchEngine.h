// The search engine: finds the objects of a loaded database that match a
// query (SearchQuery.h) and ranks them.
//
// Ranks, best first: an exact name (or the message identifier a number
// stands for), a name that starts with the word, a name that holds it, any
// other field. Within a rank, objects come in the database's order: the
// database itself, nodes, value tables, each message followed by its signals
// and signal groups, environment variables. With several words an object
// ranks as its weakest word, and the hit names that word's field; words that
// only filter (attr:, tx:, rx:, and id: or pgn: for a signal) do not rank.
//
// Texts are compared decoded: the database keeps the file's bytes, which are
// UTF-8 or a legacy code page; a text beyond ASCII in a legacy file is
// decoded before it is compared. Case is folded as TextFold.h says.
//
// No index is built: a search reads the names once to collect the ranked
// matches and then the other fields until it has the results asked for, or
// to the end for the count. The engine reads the database only (no lookup
// that rebuilds an index), so it may run on a worker thread while the
// database stays untouched; one engine serves one thread. In a large
// database the engine reads the second half of the messages on a thread of
// its own while the caller's thread reads the first, and puts what both
// found in order: the results are those of one thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DBCFileParsa.h"
#include "SearchQuery.h"
#include "TextDecoder.h"

// m_nItem of a message found "by PGN": a number that is no message's
// identifier but one of its parameter group's identifiers on the bus.
constexpr int32_t kByPgn = 1;

// One object that matched.
struct DBCSEARCHHIT_T {
    int32_t m_nObject = 0;  // position in the kind's list (0 for the database)
    // Which entry of the field: an attribute (its position in the object's
    // list; -1 - n for the n-th definition's default), a value description,
    // a node (tx, rx); -1 otherwise.
    // For a message found by the parameter group of a number given as an
    // identifier, kByPgn.
    int32_t m_nItem = -1;
    uint32_t m_nPos = 0;  // the matched bytes in the field's decoded text
    uint32_t m_nLen = 0;
    uint8_t m_nKind = skDatabase;  // DBCSearchKind
    uint8_t m_nField = sfName;     // DBCSearchField
    uint8_t m_nRank = 0;           // 0 exact name, 1 name prefix, 2 in a name, 3 other field
};

// What a hit shows of its field: the text around the match on one line, and
// where the match is in it (bytes).
struct DBCSEARCHCONTEXT_T {
    std::string m_strText;
    std::size_t m_nPos = 0;
    std::size_t m_nLen = 0;
};

struct DBCSEARCHOUTCOME_T {
    std::vector<DBCSEARCHHIT_T> m_vecHit;  // the first results, in order
    std::size_t m_nTotal = 0;              // all results; only at least this many when not counted
    bool m_bCounted = false;
    bool m_bCancelled = false;
};

class CSearchEngine {
public:
    // strLegacyEncoding: the code page of a database that is not UTF-8 (an
    // iconv name, as CTextDecoder takes).
    CSearchEngine(const CDBCFileParsa& db, const std::string& strLegacyEncoding);
    ~CSearchEngine();
    CSearchEngine(const CSearchEngine&) = delete;
    CSearchEngine& operator=(const CSearchEngine&) = delete;

    // The first nKeep results in order, and with bCount the number of all.
    // fnFirst, when given, is called once the first nKeep are known, before
    // the count goes on. pCancel, when set, abandons the search (the outcome
    // says so); it is looked at every few hundred objects. A query with an
    // error finds nothing.
    DBCSEARCHOUTCOME_T Run(const CSearchQuery& query, std::size_t nKeep, bool bCount = true,
                           const std::atomic<bool>* pCancel = nullptr,
                           const std::function<void(const DBCSEARCHOUTCOME_T&)>& fnFirst = {});

    // Objects (messages and signals) from which a search is shared with a
    // second thread; 0 never shares. Tests lower it to compare both ways.
    void SetSplitFrom(std::size_t nObjects) { m_nSplitFrom = nObjects; }
    static constexpr std::size_t kSplitFrom = 20000;

    // The matched field's text around the match, decoded.
    DBCSEARCHCONTEXT_T Describe(const DBCSEARCHHIT_T& hit);
    // The object's name, decoded; empty for the database.
    std::string Name(int nKind, int nObject);
    // The identifier of the message the object is or is in, as the file
    // writes it (bit 31 marks an extended frame); -1 for other objects.
    int64_t MessageId(int nKind, int nObject) const;

    // An identifier as on the bus: "0x1A0", "0x18FEF100"; an identifier
    // with bits 29 and 30 set (no bus identifier, such as the message of
    // independent signals) in all its 32 bits.
    static std::string BusIdText(int64_t nID);

private:
    struct Prepared;
    struct TermHit {
        int nRank = -1;  // -1 no match; kFilter a match that does not rank
        DBCSEARCHHIT_T hit;
    };
    static constexpr int kFilter = 4;
    // What Evaluate returns for an object that no reading of its fields can match.
    static constexpr int kNever = -2;

    // A stretch of the objects of the kinds nKinds in the order a search
    // visits them: the messages [nMsgBegin, nMsgEnd) with their signals and
    // signal groups, after the database, nodes and value tables when bHead,
    // before the environment variables when bTail.
    struct Span {
        uint8_t nKinds = 0;
        std::size_t nMsgBegin = 0, nMsgEnd = 0;
        bool bHead = true, bTail = true;
    };
    // What the two passes over one span found; Run puts the spans' finds
    // one after the other.
    struct SpanFound {
        std::vector<uint8_t> vecSettled;               // by the names' pass, per object visited
        std::vector<DBCSEARCHHIT_T> vecBucket[3];      // its first ranked hits, per rank
        std::size_t nRanked = 0;                       // all its ranked hits
        std::vector<DBCSEARCHHIT_T> vecField;          // its first hits in other fields
        std::size_t nField = 0;                        // all of those, or those kept when not counting
        bool bNamesDone = false, bFieldsDone = false;  // not cancelled or stopped
    };
    // Where a scan stops early: the caller's cancel flag and the engine's own.
    struct StopFlags {
        const std::atomic<bool>* pCancel = nullptr;
        const std::atomic<bool>* pStop = nullptr;
        bool Raised() const {
            return (pCancel && pCancel->load(std::memory_order_relaxed)) ||
                   (pStop && pStop->load(std::memory_order_relaxed));
        }
    };

    // The passes over the objects of a prepared query (SearchEngineScan.cpp).
    // bNamesPass: the query has a word that ranks, so the names are read
    // first; bFieldsFirst: see MatchText.
    DBCSEARCHOUTCOME_T Scan(const CSearchQuery& query, const Prepared& prep, bool bNamesPass,
                            bool bFieldsFirst, std::size_t nKeep, bool bCount,
                            const std::atomic<bool>* pCancel,
                            const std::function<void(const DBCSEARCHOUTCOME_T&)>& fnFirst);
    // Where the messages are cut in two for a second thread; 0 not at all.
    std::size_t SplitPoint(const CSearchQuery& query) const;
    template <class Fn>
    bool ForEachObject(const Span& span, const StopFlags& stop, bool bFields, Fn fn) const;
    // Fetches ahead what visiting the signals after nSig reads: their names,
    // and with bFields their other texts.
    void PrefetchSignals(std::size_t nSig, bool bFields) const;
    void NamesPass(const Prepared& prep, const Span& span, std::size_t nKeep, const StopFlags& stop,
                   SpanFound& rFound);
    // Calls fnHit with each object of the span that only a field other than
    // the name matches, in order, until it returns false.
    template <class Fn>
    bool FieldsPass(const Prepared& prep, const Span& span, bool bAfterNames, const StopFlags& stop,
                    const SpanFound& found, Fn fnHit);
    // Readies the engine for the passes of one search, and undoes it.
    void BeginSearch(bool bFieldsFirst);
    void EndSearch();
    int Evaluate(const Prepared& prep, int nKind, int nObject, bool bNamesOnly, DBCSEARCHHIT_T& rHit);
    TermHit MatchTerm(const Prepared& prep, std::size_t nTerm, int nKind, int nObject, bool bNamesOnly);
    bool MatchText(const Prepared& prep, const DBCSEARCHTERM_T& term, int nKind, int nObject, bool bNamesOnly,
                   TermHit& rOut);
    bool MatchIdOrName(const Prepared& prep, const DBCSEARCHTERM_T& term, int nKind, int nObject,
                       TermHit& rOut);
    bool MatchName(const DBCSEARCHTERM_T& term, std::string_view strName, TermHit& rOut);
    // The name the file gives an object that a long name renamed.
    bool MatchNameInFile(const DBCSEARCHTERM_T& term, int nKind, int nObject, TermHit& rOut);
    bool MatchInField(const CFoldedNeedle& needle, int nKind, int nObject, int nField, TermHit& rOut);
    bool MatchAttr(const Prepared& prep, const DBCSEARCHTERM_T& term, int nKind, int nObject, TermHit& rOut);

    // A database text decoded: the bytes themselves when they need no
    // decoding, else a copy in rBuffer.
    std::string_view Decoded(std::string_view raw, std::string& rBuffer);
    // A text inside quotes as the panes show it: its escapes decoded
    // (Unescape), then decoded like any other. Valid until the next call.
    std::string_view Shown(std::string_view text, std::string& rBuffer);
    // Where the needle is in a text inside quotes as shown (Shown), or npos.
    // Most texts hold no escape: unless the needle could meet one, a text
    // without it is ruled out as written, with no copy.
    std::size_t FindShown(const CFoldedNeedle& needle, std::string_view text);
    std::string_view RawName(int nKind, int nObject) const;
    CDBCText RawField(int nKind, int nObject, int nField) const;
    const std::vector<DBCAttribute>* Attributes(int nKind, int nObject) const;
    const std::vector<DBCAttribute>* AttributeDefs(int nKind) const;
    // An attribute value as the file has it: an enumeration's label, a
    // string without its quotes; escapes and bytes as written.
    std::string_view AttrValueInFile(const DBCAttribute& attr, bool bDefault);
    // The same as shown: escapes and bytes decoded.
    std::string_view AttrValueText(const DBCAttribute& attr, bool bDefault, std::string& rBuffer);
    // Label nIndex of an enumeration's range text; empty when it has none.
    std::string_view Label(CDBCText strRange, int64_t nIndex);

    const CDBCFileParsa& m_db;
    std::string m_strLegacy;
    std::unique_ptr<CTextDecoder> m_pDecoder;
    std::size_t m_nSplitFrom = kSplitFrom;
    // The engine of the second thread, made when first needed.
    std::unique_ptr<CSearchEngine> m_pHelper;
    std::string m_strName, m_strField, m_strScratch, m_strValue, m_strUnescaped;
    // During a search: the labels of each enumeration's range text, by its bytes' address.
    bool m_bLabelsKept = false;
    std::unordered_map<const char*, std::pair<std::size_t, std::vector<std::string_view>>> m_mapLabels;
    // During the second pass of a search of one word (MatchText).
    bool m_bFieldsFirst = false;
};
