/*
 * Matches a parsed query against the objects of a database, giving each match a rank and the place
 * that matched. Run prepares data for each term and an order of terms, cheapest first, then starts
 * Scan. Evaluate judges one object: it asks MatchTerm about term after term, gives up at the first
 * that fails and keeps the hit of the worst rank. Lower ranks are better: 0 to 2 for identifiers
 * and names, 3 for other fields, while kFilter marks terms that only narrow the result. The
 * matchers share member buffers, so a decoded view may last only until its buffer is used again.
 */
#include "SearchEngine.h"

#include <algorithm>
#include <cstdlib>

#include "TextDecoder.h"
#include "TextForms.h"

namespace {

// The bit of an object kind in a term's m_nKinds; kind 3 gives 8. The result has eight bits, so
// kinds have to stay below 8.
constexpr uint8_t Bit(int nKind) {
    return static_cast<uint8_t>(1u << nKind);
}

// Takes off spaces and tabs only, not line breaks. The result is a view into the same text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether a number typed by the user names the message identifier nID as the
// file writes it: the bus identifier with or without the extended flag, or
// the flagged form for an extended message only.
bool IdMatches(uint32_t nWord, int64_t nID) {
    // For a message stored as 0x98FEF100, both 0x98FEF100 and 0x18FEF100 match. For a stored
    // 0x100, a typed 0x80000100 does not, since a typed flag asks for an extended message.
    const auto nValue = static_cast<uint32_t>(nID);
    if (nValue == nWord) return true;
    if (nWord & 0x80000000u) return false;
    if (nValue & 0x60000000u) return false;  // not a bus identifier
    return (nValue & 0x1FFFFFFFu) == nWord;
}

// Succeeds only if the whole trimmed text is a number, so "10 km" fails. strtod needs a terminated
// string and a view has no terminator, hence the copy; the limit of 64 characters leaves room for
// the terminator in the buffer.
bool ParseDouble(std::string_view s, double& rOut) {
    s = Trim(s);
    if (s.empty() || s.size() > 64) return false;
    char buf[65];
    s.copy(buf, s.size());
    buf[s.size()] = '\0';
    char* pEnd = nullptr;
    rOut = std::strtod(buf, &pEnd);
    return pEnd == buf + s.size();
}

// Decimal digits with an optional minus sign, nothing else. At most 18 characters are taken, and
// 18 nines still fit in 64 bits, so the sum below can't overflow.
bool ParseInt(std::string_view s, int64_t& rOut) {
    s = Trim(s);
    if (s.empty() || s.size() > 18) return false;
    int64_t n = 0;
    bool bNeg = s.front() == '-';
    if (bNeg) s.remove_prefix(1);
    // A lone minus sign is not a number.
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    rOut = bNeg ? -n : n;
    return true;
}

// Whole and case-insensitive equality of a folded needle with a text.
bool EqualsFolded(const CFoldedNeedle& needle, std::string_view text, std::string& rScratch) {
    // With equal sizes, a match at position 0 covers the whole text. The size test comes first as
    // it is cheap and rules out most texts.
    return text.size() == needle.Size() && needle.Find(text, rScratch) == 0;
}

}  // namespace

// What a query needs to know of the database before it looks at objects.
struct CSearchEngine::Prepared {
    // Points to the caller's query, which must outlive this structure. The matchers also work out
    // a term's index from its address in this query's list.
    const CSearchQuery* pQuery = nullptr;
    std::vector<std::size_t> vecOrder;  // terms, cheapest first
    // Per term: for tx: and rx:, the matching node of each message and each
    // signal (-1 none); for attr:, the definition of each kind (-1 none).
    struct TermData {
        // A number that is no message's identifier, read as a 29-bit
        // identifier on the bus: its parameter group finds J1939 messages.
        bool bByPgn = false;
        uint32_t nPgn = 0;
        std::vector<int32_t> vecMsgNode, vecSigNode;
        // Each kind needs its own -1 here: a slot left out would start at 0, which MatchAttr takes
        // for the first definition.
        int aDef[skKindCount] = {-1, -1, -1, -1, -1, -1, -1};
    };
    std::vector<TermData> vecData;
};

CSearchEngine::CSearchEngine(const CDBCFileParsa& db, const std::string& strLegacyEncoding)
    : m_db(db),
      m_strLegacy(strLegacyEncoding),
      m_pDecoder(std::make_unique<CTextDecoder>(db.m_bUtf8, strLegacyEncoding)) {}

CSearchEngine::~CSearchEngine() = default;

// The value as text of the file, without its quotes. An enumeration (type 2) stored as an index is
// turned into its label: with the labels Off and On, a stored 1 gives On. An index without a
// label, or a value that is no number, is kept as it stands.
std::string_view CSearchEngine::AttrValueInFile(const DBCAttribute& attr, bool bDefault) {
    std::string_view raw = Trim(bDefault ? attr.m_szDefault.view() : attr.m_szValue.view());
    int64_t nIndex;
    if (attr.m_nType == 2 && ParseInt(raw, nIndex)) {
        std::string_view strLabel = Label(attr.m_szRange, nIndex);
        if (!strLabel.empty()) raw = strLabel;
    }
    return Unquote(raw);
}

std::string_view CSearchEngine::AttrValueText(const DBCAttribute& attr, bool bDefault, std::string& rBuffer) {
    return Shown(AttrValueInFile(attr, bDefault), rBuffer);
}

// Gives the label at nIndex of an enumeration's range, or an empty view when there is none. While
// m_bLabelsKept is set, the split labels are kept in a map keyed by the address of the range text,
// so that text must stay in place as long as the map is used.
std::string_view CSearchEngine::Label(CDBCText strRange, int64_t nIndex) {
    if (!m_bLabelsKept || nIndex < 0) return EnumLabel(strRange, nIndex);
    // Values share the range text of their definition: its labels are read
    // once a search, not once an object.
    auto [it, bNew] = m_mapLabels.try_emplace(strRange.data());
    if (bNew) it->second = {strRange.size(), EnumLabels(strRange)};
    // The key is only an address, so a text that starts at the same place but has another length
    // must not use the kept labels. It is split afresh instead.
    if (it->second.first != strRange.size()) return EnumLabel(strRange, nIndex);
    const std::vector<std::string_view>& vec = it->second.second;
    return nIndex < static_cast<int64_t>(vec.size()) ? vec[static_cast<std::size_t>(nIndex)]
                                                     : std::string_view();
}

// Ranks a name by where the match lies: for the word "speed", the name Speed gets 0, SpeedLimit 1
// and VehSpeed 2. A regular expression is ranked in the same way by the span it finds.
bool CSearchEngine::MatchName(const DBCSEARCHTERM_T& term, std::string_view strName, TermHit& rOut) {
    std::size_t nPos, nLen;
    if (!term.m_pRegex && term.m_needle.IsEmpty()) {
        // node:, msg: or sig: alone: only the kind of object.
        rOut.nRank = kFilter;
        // The length of the match is not set here: Evaluate knows a term that only names a kind by
        // its length of 0.
        rOut.hit.m_nField = sfName;
        return true;
    }
    if (term.m_pRegex) {
        if (!term.m_pRegex->Find(strName, nPos, nLen)) return false;
    } else {
        nPos = term.m_needle.Find(strName, m_strScratch);
        if (nPos == CFoldedNeedle::npos) return false;
        nLen = term.m_needle.Size();
    }
    rOut.nRank = nPos > 0 ? 2 : nLen == strName.size() ? 0 : 1;
    rOut.hit.m_nField = sfName;
    rOut.hit.m_nPos = static_cast<uint32_t>(nPos);
    rOut.hit.m_nLen = static_cast<uint32_t>(nLen);
    return true;
}

// Tries the name as the file writes it, where NameInFile gives one. Only nodes, messages and
// signals are asked. The ranking is MatchName's; the field is then changed so that the position is
// read against this name and not the shown one.
bool CSearchEngine::MatchNameInFile(const DBCSEARCHTERM_T& term, int nKind, int nObject, TermHit& rOut) {
    const int nRefKind = nKind == skNode ? DBCOBJ_NODE : nKind == skMessage ? DBCOBJ_MSG
                         : nKind == skSignal                              ? DBCOBJ_SIG
                                                                          : DBCOBJ_NONE;
    if (nRefKind == DBCOBJ_NONE) return false;
    const std::string_view raw = m_db.NameInFile(nRefKind, nObject);
    if (raw.empty() || !MatchName(term, Decoded(raw, m_strName), rOut)) return false;
    rOut.hit.m_nField = sfNameInFile;
    return true;
}

// Finds the needle in the text as shown, and tries the text as written first to spare the
// unescaping. In a\"b the needle b is at 3 as written but at 2 as shown; the backslash before the
// end of the match gives this away and the text is searched again in its shown form. A needle that
// holds a character an escape may stand for skips the first try, as it could be missed there.
inline std::size_t CSearchEngine::FindShown(const CFoldedNeedle& needle, std::string_view text) {
    if (!needle.HasEscapable()) {
        const std::size_t nPos = needle.Find(Decoded(text, m_strField), m_strScratch);
        // Without an escape before its end, the place found as written is
        // the place shown. A text decoded from a code page is no shorter
        // than its bytes: the first nPos + Size() of them hold the match.
        if (nPos == CFoldedNeedle::npos ||
            std::string_view(text.data(), std::min(text.size(), nPos + needle.Size())).find('\\') ==
                std::string_view::npos)
            return nPos;
    }
    return needle.Find(Shown(text, m_strField), m_strScratch);
}

// Looks for the needle in one field other than the name and stops at the first item that has it.
// For attributes and value descriptions m_nItem tells which item, and the position counts within
// that item's text. The rank and field are written before the search, so rOut has changed even
// when the result is false.
bool CSearchEngine::MatchInField(const CFoldedNeedle& needle, int nKind, int nObject, int nField,
                                 TermHit& rOut) {
    rOut.nRank = 3;
    rOut.hit.m_nField = static_cast<uint8_t>(nField);
    if (nField == sfAttr) {
        const std::vector<DBCAttribute>* pAttrs = Attributes(nKind, nObject);
        if (!pAttrs) return false;
        for (std::size_t a = 0; a < pAttrs->size(); ++a) {
            const std::string_view strValue = AttrValueInFile((*pAttrs)[a], false);
            const std::size_t nPos = FindShown(needle, strValue);
            // An empty needle is found in any text, so it has to be kept from matching attributes
            // that have no value.
            if (nPos == CFoldedNeedle::npos || (needle.IsEmpty() && strValue.empty())) continue;
            rOut.hit.m_nItem = static_cast<int32_t>(a);
            rOut.hit.m_nPos = static_cast<uint32_t>(nPos);
            rOut.hit.m_nLen = static_cast<uint32_t>(needle.Size());
            return true;
        }
        return false;
    }
    const CDBCText raw = RawField(nKind, nObject, nField);
    // An absent field doesn't match even an empty needle.
    if (raw.empty()) return false;
    if (nField == sfValue) {
        // A list without the needle has no entry with it, unless the needle
        // holds what an escape of the list may stand for.
        if (needle.Find(Decoded(raw, m_strField), m_strScratch) == CFoldedNeedle::npos &&
            (!needle.HasEscapable() || raw.view().find('\\') == std::string_view::npos))
            return false;
        // Splitting the list is the costly part, so it is done only once the test above has found
        // that an entry may match.
        const std::vector<DBCVALUEDESC_T> vecEntry = ParseValueDescs(raw);
        for (std::size_t e = 0; e < vecEntry.size(); ++e) {
            const std::size_t nPos = FindShown(needle, vecEntry[e].m_strText);
            if (nPos == CFoldedNeedle::npos) continue;
            rOut.hit.m_nItem = static_cast<int32_t>(e);
            rOut.hit.m_nPos = static_cast<uint32_t>(nPos);
            rOut.hit.m_nLen = static_cast<uint32_t>(needle.Size());
            return true;
        }
        return false;
    }
    const std::string_view strText = Unquote(raw);
    if (strText.empty()) return false;
    const std::size_t nPos = FindShown(needle, strText);
    if (nPos == CFoldedNeedle::npos) return false;
    rOut.hit.m_nPos = static_cast<uint32_t>(nPos);
    rOut.hit.m_nLen = static_cast<uint32_t>(needle.Size());
    return true;
}

bool CSearchEngine::MatchText(const Prepared& prep, const DBCSEARCHTERM_T& term, int nKind, int nObject,
                              bool bNamesOnly, TermHit& rOut) {
    if (m_bFieldsFirst && !bNamesOnly) {
        // The names were looked at already, and an object whose name or
        // identifier matches has its rank: only one that some other field
        // matches need be asked about them again.
        const TermHit start = rOut;
        // MatchInField writes to rOut even when it fails, so the state on entry is kept and put
        // back before the names are tried. If they don't match either, the hit in the field is
        // restored.
        bool bField = false;
        for (int nField : {sfComment, sfUnit, sfValue, sfAttr})
            if (!bField && MatchInField(term.m_needle, nKind, nObject, nField, rOut)) bField = true;
        if (!bField) return false;
        const TermHit fieldHit = rOut;
        rOut = start;
        if (MatchIdOrName(prep, term, nKind, nObject, rOut)) return true;
        rOut = fieldHit;
        return true;
    }
    if (MatchIdOrName(prep, term, nKind, nObject, rOut)) return true;
    if (bNamesOnly) return false;
    // The first field that matches gives the hit, so a word found in both comment and unit is
    // reported in the comment.
    for (int nField : {sfComment, sfUnit, sfValue, sfAttr})
        if (MatchInField(term.m_needle, nKind, nObject, nField, rOut)) return true;
    return false;
}

// Tries the strongest evidence first: the message's identifier, its parameter group, its shown
// name, then its name in the file. The first that matches decides the rank, so a number that is a
// message's identifier ranks 0 even if it is also part of the name.
bool CSearchEngine::MatchIdOrName(const Prepared& prep, const DBCSEARCHTERM_T& term, int nKind, int nObject,
                                  TermHit& rOut) {
    if (term.m_bNumber && nKind == skMessage &&
        IdMatches(term.m_nNumber, m_db.m_vecMsg[static_cast<std::size_t>(nObject)].m_nID)) {
        rOut.nRank = 0;
        rOut.hit.m_nField = sfId;
        return true;
    }
    // The index comes from the term's address, so the caller has to pass the element of the
    // query's own list; a copy of the term would give a wrong index.
    const Prepared::TermData& data = prep.vecData[static_cast<std::size_t>(&term - prep.pQuery->Terms().data())];
    DBCJ1939_T j1939;
    if (data.bByPgn && nKind == skMessage && m_db.GetJ1939(nObject, j1939) &&
        static_cast<uint32_t>(j1939.m_nPGN) == data.nPgn) {
        // Ranked below an exact identifier, as only the parameter group agrees.
        rOut.nRank = 1;
        rOut.hit.m_nField = sfPgn;
        rOut.hit.m_nItem = kByPgn;
        return true;
    }
    if (nKind != skDatabase && MatchName(term, Decoded(RawName(nKind, nObject), m_strName), rOut))
        return true;
    return MatchNameInFile(term, nKind, nObject, rOut);
}

// Tests an attribute by its name and, if the term gives one, its value. The object's own value is
// used if it has one, else the default of the definition.
bool CSearchEngine::MatchAttr(const Prepared& prep, const DBCSEARCHTERM_T& term, int nKind, int nObject,
                              TermHit& rOut) {
    const std::size_t nTerm = static_cast<std::size_t>(&term - prep.pQuery->Terms().data());
    const int nDef = prep.vecData[nTerm].aDef[nKind];
    if (nDef < 0) return false;
    const DBCAttribute& def = (*AttributeDefs(nKind))[static_cast<std::size_t>(nDef)];
    const std::vector<DBCAttribute>& vecAttr = *Attributes(nKind, nObject);
    const DBCAttribute* pValue = &def;
    // A negative item stands for the default of a definition: definition 0 gives -1, definition 2
    // gives -3. Zero and up is an index into the object's own attributes.
    int32_t nItem = -1 - nDef;
    for (std::size_t a = 0; a < vecAttr.size(); ++a) {
        // Names that share the same stored text are equal at once; comparing the characters is the
        // slower second choice.
        if (vecAttr[a].m_szName.data() == def.m_szName.data() || vecAttr[a].m_szName == def.m_szName) {
            pValue = &vecAttr[a];
            nItem = static_cast<int32_t>(a);
            break;
        }
    }
    // Without a value the term asks which objects set the attribute themselves, so a default
    // doesn't count.
    if (!term.m_bHasValue && nItem < 0) return false;
    std::string_view strValue = AttrValueText(*pValue, nItem < 0, m_strValue);
    if (term.m_bHasValue && !EqualsFolded(term.m_value, strValue, m_strScratch)) {
        double dWant, dHave;
        // Compared as numbers, 10 matches a stored 10.0, which the text comparison above does not.
        bool bEqual = ParseDouble(term.m_strValue, dWant) && ParseDouble(strValue, dHave) && dWant == dHave;
        // An enumeration's value may be given by its index as well as its label.
        int64_t nWant, nHave;
        // The index is read from the raw value, because strValue already holds the label that took
        // its place.
        bEqual = bEqual || (def.m_nType == 2 && ParseInt(term.m_strValue, nWant) &&
                            ParseInt(nItem < 0 ? def.m_szDefault.view() : pValue->m_szValue.view(), nHave) &&
                            nWant == nHave);
        if (!bEqual) return false;
    }
    rOut.nRank = kFilter;
    rOut.hit.m_nField = sfAttr;
    rOut.hit.m_nItem = nItem;
    rOut.hit.m_nPos = 0;
    rOut.hit.m_nLen = static_cast<uint32_t>(strValue.size());
    return true;
}

// Tests one term against one object. A rank of -1 in the result means no match, whatever else the
// hit holds.
CSearchEngine::TermHit CSearchEngine::MatchTerm(const Prepared& prep, std::size_t nTerm, int nKind,
                                                int nObject, bool bNamesOnly) {
    const DBCSEARCHTERM_T& term = prep.pQuery->Terms()[nTerm];
    TermHit th;
    th.hit.m_nKind = static_cast<uint8_t>(nKind);
    th.hit.m_nObject = nObject;
    // This mask also guards the array accesses below: tx: and rx: have data for messages and
    // signals only, so the query must not allow those terms any other kind.
    if (!(term.m_nKinds & Bit(nKind))) return th;
    const auto i = static_cast<std::size_t>(nObject);
    bool bMatch = false;
    switch (term.m_nType) {
        case DBCSEARCHTERM_T::ttText:
            bMatch = MatchText(prep, term, nKind, nObject, bNamesOnly, th);
            break;
        case DBCSEARCHTERM_T::ttName:
            bMatch = MatchName(term, Decoded(RawName(nKind, nObject), m_strName), th) ||
                     MatchNameInFile(term, nKind, nObject, th);
            break;
        case DBCSEARCHTERM_T::ttId:
        case DBCSEARCHTERM_T::ttPgn: {
            const int64_t nID = MessageId(nKind, nObject);
            // An object that belongs to no message has no identifier to compare.
            if (nID < 0 && nKind != skMessage) break;
            if (term.m_nType == DBCSEARCHTERM_T::ttId) {
                bMatch = IdMatches(term.m_nNumber, nID);
            } else {
                DBCJ1939_T j1939;
                const int nMsg = nKind == skMessage  ? nObject
                                 : nKind == skSignal ? m_db.m_vecSig[i].m_nMsg
                                                     : m_db.m_vecSigGroup[i].m_nMsg;
                bMatch = m_db.GetJ1939(nMsg, j1939) && static_cast<uint32_t>(j1939.m_nPGN) == term.m_nNumber;
            }
            // For a message the identifier is its own and ranks best. For a signal or signal group
            // it is only that of its message, so the term acts as a filter.
            th.nRank = nKind == skMessage ? 0 : kFilter;
            th.hit.m_nField = term.m_nType == DBCSEARCHTERM_T::ttId ? sfId : sfPgn;
            break;
        }
        case DBCSEARCHTERM_T::ttComment:
        case DBCSEARCHTERM_T::ttUnit:
        case DBCSEARCHTERM_T::ttValue: {
            const int nField = term.m_nType == DBCSEARCHTERM_T::ttComment ? sfComment
                               : term.m_nType == DBCSEARCHTERM_T::ttUnit  ? sfUnit
                                                                          : sfValue;
            // These terms can't match in a pass over the names; Evaluate then answers that the
            // object may still match later.
            bMatch = !bNamesOnly && MatchInField(term.m_needle, nKind, nObject, nField, th);
            break;
        }
        case DBCSEARCHTERM_T::ttAttr:
            bMatch = MatchAttr(prep, term, nKind, nObject, th);
            break;
        case DBCSEARCHTERM_T::ttTx:
        case DBCSEARCHTERM_T::ttRx: {
            const Prepared::TermData& data = prep.vecData[nTerm];
            const int32_t nNode = nKind == skMessage ? data.vecMsgNode[i] : data.vecSigNode[i];
            bMatch = nNode >= 0;
            th.nRank = kFilter;
            th.hit.m_nField = term.m_nType == DBCSEARCHTERM_T::ttTx ? sfTx : sfRx;
            th.hit.m_nItem = nNode;
            break;
        }
    }
    // A matcher may have set a rank before it failed, so the rank is put back here.
    if (!bMatch) th.nRank = -1;
    return th;
}

// Returns the object's rank, that of its worst term: terms ranked 0 and 2 give 2. If every term is
// only a filter, the rank is 3. A result of -1 means that the object failed in the names but may
// match once its fields are read; kNever means that no later pass can help.
int CSearchEngine::Evaluate(const Prepared& prep, int nKind, int nObject, bool bNamesOnly,
                            DBCSEARCHHIT_T& rHit) {
    int nWorst = -1;
    std::size_t nWorstTerm = 0;
    bool bFilter = false, bFilterKindOnly = false;
    for (std::size_t nTerm : prep.vecOrder) {
        TermHit th = MatchTerm(prep, nTerm, nKind, nObject, bNamesOnly);
        if (th.nRank < 0) {
            // Only a word that may be in a field other than the name can
            // still match when the other fields are read.
            const DBCSEARCHTERM_T::Type nType = prep.pQuery->Terms()[nTerm].m_nType;
            const bool bInField = nType == DBCSEARCHTERM_T::ttText || nType == DBCSEARCHTERM_T::ttComment ||
                                  nType == DBCSEARCHTERM_T::ttUnit || nType == DBCSEARCHTERM_T::ttValue;
            return bNamesOnly && bInField ? -1 : kNever;
        }
        if (th.nRank == kFilter) {
            // A word that only names the kind says least about the match.
            const bool bKindOnly = th.hit.m_nField == sfName && th.hit.m_nLen == 0;
            // A filter supplies the hit only while no ranked term has. Among filters the first
            // stands, unless it only named the kind and a later one says more.
            if (nWorst < 0 && (!bFilter || (bFilterKindOnly && !bKindOnly))) {
                rHit = th.hit;
                bFilterKindOnly = bKindOnly;
            }
            bFilter = true;
            continue;
        }
        // Terms come here by cost, not in the order typed, so on equal ranks the index is compared
        // to let the term typed first supply the hit.
        if (th.nRank > nWorst || (th.nRank == nWorst && nTerm < nWorstTerm)) {
            nWorst = th.nRank;
            nWorstTerm = nTerm;
            rHit = th.hit;
        }
    }
    return nWorst < 0 ? 3 : nWorst;
}

// Prepares what would be costly to work out for each object, then leaves the search to Scan. A
// query that is empty or in error gives an empty outcome that counts as complete, and fnFirst is
// still called, so a caller waiting for first results gets its answer.
DBCSEARCHOUTCOME_T CSearchEngine::Run(const CSearchQuery& query, std::size_t nKeep, bool bCount,
                                      const std::atomic<bool>* pCancel,
                                      const std::function<void(const DBCSEARCHOUTCOME_T&)>& fnFirst) {
    DBCSEARCHOUTCOME_T outcome;
    outcome.m_bCounted = true;
    if (query.GetError() != seNone || query.IsEmpty()) {
        if (fnFirst) fnFirst(outcome);
        return outcome;
    }
    const std::vector<DBCSEARCHTERM_T>& vecTerm = query.Terms();
    Prepared prep;
    prep.pQuery = &query;
    prep.vecData.resize(vecTerm.size());
    // bRanked: some term can match by name or identifier. bFieldOnly: some term can match only in
    // another field, so a pass over the names alone would find nothing.
    bool bRanked = false, bFieldOnly = false;
    for (std::size_t t = 0; t < vecTerm.size(); ++t) {
        const DBCSEARCHTERM_T& term = vecTerm[t];
        Prepared::TermData& data = prep.vecData[t];
        switch (term.m_nType) {
            case DBCSEARCHTERM_T::ttText:
                // A number that names no message exactly: as a 29-bit
                // identifier, whatever its priority and source (and, for a
                // PDU1 group, its destination), it names a parameter group.
                if (term.m_bNumber && term.m_nNumber > 0x7FF && term.m_nNumber <= 0x1FFFFFFF &&
                    std::none_of(m_db.m_vecMsg.begin(), m_db.m_vecMsg.end(),
                                 [&](const DBCMSG_T& msg) { return IdMatches(term.m_nNumber, msg.m_nID); })) {
                    data.bByPgn = true;
                    // 0x18FEF125 gives the group 65265 (0xFEF1), so a message 0x0CFEF100 is found
                    // too, though its priority and source differ.
                    data.nPgn = static_cast<uint32_t>(J1939FromId(term.m_nNumber).m_nPGN);
                }
                bRanked = true;
                break;
            case DBCSEARCHTERM_T::ttName:
            case DBCSEARCHTERM_T::ttId:
            case DBCSEARCHTERM_T::ttPgn:
                bRanked = true;
                break;
            case DBCSEARCHTERM_T::ttComment:
            case DBCSEARCHTERM_T::ttUnit:
            case DBCSEARCHTERM_T::ttValue:
                bFieldOnly = true;
                break;
            case DBCSEARCHTERM_T::ttAttr:
                // Each kind has its own definitions, so the same name may have a different index
                // in each, or none. The first definition with the name is taken.
                for (int k = 0; k < skKindCount; ++k) {
                    const std::vector<DBCAttribute>* pDefs = AttributeDefs(k);
                    for (std::size_t d = 0; pDefs && d < pDefs->size(); ++d) {
                        if (EqualsFolded(term.m_needle, Shown(Unquote((*pDefs)[d].m_szName), m_strName),
                                         m_strScratch)) {
                            data.aDef[k] = static_cast<int>(d);
                            break;
                        }
                    }
                }
                break;
            case DBCSEARCHTERM_T::ttTx:
            case DBCSEARCHTERM_T::ttRx: {
                // Marks the nodes that match by name once, so the loops below compare indexes and
                // not names. The name has to match as a whole, ignoring case.
                std::vector<char> vecNode(m_db.m_vecNode.size(), 0);
                for (std::size_t n = 0; n < m_db.m_vecNode.size(); ++n)
                    vecNode[n] = EqualsFolded(term.m_needle, Decoded(m_db.m_vecNode[n].m_szName, m_strName),
                                              m_strScratch);
                data.vecMsgNode.assign(m_db.m_vecMsg.size(), -1);
                data.vecSigNode.assign(m_db.m_vecSig.size(), -1);
                for (std::size_t m = 0; m < m_db.m_vecMsg.size(); ++m) {
                    const DBCMSG_T& msg = m_db.m_vecMsg[m];
                    int32_t nFound = -1;
                    if (term.m_nType == DBCSEARCHTERM_T::ttTx) {
                        for (int32_t nNode : msg.m_vecTxNode)
                            if (nFound < 0 && nNode >= 0 &&
                                static_cast<std::size_t>(nNode) < vecNode.size() &&
                                vecNode[static_cast<std::size_t>(nNode)])
                                nFound = nNode;
                        // The first matching transmitter stands for the message, and its signals
                        // below take over the same node, or -1.
                        data.vecMsgNode[m] = nFound;
                    }
                    // A message's signals lie side by side in m_vecSig. A negative start or count
                    // is taken as 0 and the end is held to the size of the list, so a wrong range
                    // in a message can't lead outside it.
                    const auto nFirst = static_cast<std::size_t>(std::max(msg.m_nFirstSig, 0));
                    const std::size_t nEnd =
                        std::min(nFirst + static_cast<std::size_t>(std::max(msg.m_nSigCount, 0)),
                                 m_db.m_vecSig.size());
                    for (std::size_t s = nFirst; s < nEnd; ++s) {
                        if (term.m_nType == DBCSEARCHTERM_T::ttTx) {
                            data.vecSigNode[s] = nFound;
                            continue;
                        }
                        for (int32_t nNode : m_db.m_vecSig[s].m_vecRxNode) {
                            if (nNode >= 0 && static_cast<std::size_t>(nNode) < vecNode.size() &&
                                vecNode[static_cast<std::size_t>(nNode)]) {
                                data.vecSigNode[s] = nNode;
                                // A message counts as received by a node when one of its signals
                                // is; the first such signal names the node.
                                if (data.vecMsgNode[m] < 0) data.vecMsgNode[m] = nNode;
                                break;
                            }
                        }
                    }
                }
                break;
            }
        }
    }
    // Filters that cost an array lookup first, then names, then whole fields.
    auto Cost = [&](std::size_t t) {
        switch (vecTerm[t].m_nType) {
            case DBCSEARCHTERM_T::ttTx:
            case DBCSEARCHTERM_T::ttRx:
            case DBCSEARCHTERM_T::ttId:
            case DBCSEARCHTERM_T::ttPgn:
                return 0;
            case DBCSEARCHTERM_T::ttName:
                return 1;
            case DBCSEARCHTERM_T::ttText:
                return 2;
            default:
                return 3;
        }
    };
    for (std::size_t t = 0; t < vecTerm.size(); ++t) prep.vecOrder.push_back(t);
    // The sort is stable, so terms of equal cost stay as typed. For a plain word followed by tx:,
    // the order becomes 1, 0.
    std::stable_sort(prep.vecOrder.begin(), prep.vecOrder.end(),
                     [&](std::size_t a, std::size_t b) { return Cost(a) < Cost(b); });

    // With one word, what the first pass did not rank is found by its other
    // fields or not at all (see MatchText).
    const bool bFieldsFirst =
        bRanked && !bFieldOnly && vecTerm.size() == 1 && vecTerm[0].m_nType == DBCSEARCHTERM_T::ttText;
    // The third argument asks for names first, which pays only if some term can match there and
    // none needs another field.
    return Scan(query, prep, bRanked && !bFieldOnly, bFieldsFirst, nKeep, bCount, pCancel, fnFirst);
}
