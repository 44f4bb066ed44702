// Matching the objects of two databases: messages by identifier, signals by
// name within their message, the rest by name; then renames among what is
// left unmatched on both sides.
#include "DBCCompare.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "DBCCompareImpl.h"
#include "DBCLexer.h"
#include "TextForms.h"

// DiffChangeSign uses the same order of values: 3 is "renamed" here and '>' there. Keep the two in
// step.
std::string_view DiffChangeKey(int nChange) {
    static constexpr std::string_view kKeys[] = {"added", "removed", "changed", "renamed"};
    return nChange >= 0 && nChange < 4 ? kKeys[nChange] : std::string_view();
}

char DiffChangeSign(int nChange) {
    return nChange >= 0 && nChange < 4 ? "+-~>"[nChange] : '?';
}

std::string_view DiffKindKey(int nKind) {
    static constexpr std::string_view kKeys[] = {
        "database",          "node",        "message", "signal",
        "signal_group",      "value_table", "env_var", "attribute_definition",
        "relation_attribute"};
    return nKind >= 0 && nKind < 9 ? kKeys[nKind] : std::string_view();
}

// The place of a name is its bit in the mask of ParseDiffTopics, index 0 for bit 0, so reordering
// the list or inserting into it changes what a mask means.
const std::vector<std::string_view>& DiffTopicNames() {
    static const std::vector<std::string_view> kNames = {"comments",      "attributes", "definitions",
                                                         "values",        "nodes",      "value-tables",
                                                         "signal-groups", "env-vars"};
    return kNames;
}

// Adds the bit of each known word to rMask without clearing it, so the caller must initialise it.
// The words "comments" and "values" sit at index 0 and 3 and give 1 | 8 = 9. An unknown word does
// not stop the scan: later known words still set their bits, while rBad keeps the first unknown
// one.
bool ParseDiffTopics(std::string_view strList, uint32_t& rMask, std::string& rBad) {
    const std::vector<std::string_view>& names = DiffTopicNames();
    bool bOk = true;
    dbclex::ForEachWord(strList, [&](std::string_view word) {
        auto it = std::find(names.begin(), names.end(), word);
        if (it == names.end()) {
            if (bOk) rBad = std::string(word);
            bOk = false;
        } else {
            rMask |= 1u << (it - names.begin());
        }
    });
    return bOk;
}

// Bit 31 marks an extended identifier, of which the low 29 bits are kept and padded to eight
// digits. So 0x80000123 becomes "0x00000123" and the standard 0x123 becomes "0x123", which keeps
// the two apart in a report.
std::string FormatBusId(int64_t nID) {
    char buf[32];
    if (nID >= 0 && (nID & 0x80000000) != 0)
        std::snprintf(buf, sizeof buf, "0x%08llX", static_cast<unsigned long long>(nID & 0x1FFFFFFF));
    else
        std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(nID));
    return buf;
}

std::vector<DBCDIFF_T> CompareDatabases(const DBCDiffSide& oldSide, const DBCDiffSide& newSide,
                                        uint32_t nIgnore) {
    return dbcdiff::CComparer(oldSide, newSide, nIgnore).Run();
}

namespace dbcdiff {

namespace {

// A message's identifier as the bus sees it: 29 bits and a flag for extended
// ones, so that sorting puts standard identifiers first.
int64_t BusKey(int64_t nID) {
    // 0x80000100 becomes 0x100000100, above any 32-bit value, so it sorts after the standard 0x7FF
    // although its low bits are smaller. Other values, negative ones included, are kept unchanged.
    return nID >= 0 && (nID & 0x80000000) != 0 ? (int64_t{1} << 32) | (nID & 0x1FFFFFFF) : nID;
}

template <class List>
std::vector<std::string> NodeNames(const DBCDiffSide& side, const List& list) {
    std::vector<std::string> out;
    for (int32_t n : list)
        if (n >= 0 && static_cast<std::size_t>(n) < side.db.m_vecNode.size())
            out.push_back(side.dec.Decode(side.db.m_vecNode[static_cast<std::size_t>(n)].m_szName));
    return out;
}

// An index means nothing in the other database, so the names behind the indexes are compared. This
// goes by bytes and by position: the same nodes in another order count as different, which only
// sends the caller on to NameSet.
template <class List>
bool SameNodeNames(const DBCDiffSide& a, const List& listA, const DBCDiffSide& b, const List& listB) {
    return std::equal(listA.begin(), listA.end(), listB.begin(), listB.end(), [&](int32_t x, int32_t y) {
        return a.db.m_vecNode[static_cast<std::size_t>(x)].m_szName ==
               b.db.m_vecNode[static_cast<std::size_t>(y)].m_szName;
    });
}

// The ranges 1 to 3 and 5 to 5 give "1-3,5"; the order is that of the input, with no merging or
// sorting.
std::string Ranges(std::span<const DBCMUXRANGE_T> ranges) {
    std::string out;
    for (const DBCMUXRANGE_T& range : ranges) {
        if (!out.empty()) out += ',';
        out += std::to_string(range.m_nLo);
        if (range.m_nHi != range.m_nLo) out += '-' + std::to_string(range.m_nHi);
    }
    return out;
}

// How a signal takes part in multiplexing, in one line: "multiplexor",
// "m3", "m1-3,5 of Mode multiplexor"; empty for a plain signal.
std::string MuxText(const DBCDiffSide& side, int nSig) {
    const CDBCFileParsa& db = side.db;
    std::string out;
    if (const DBCMUX_T* pMux = db.FindMux(nSig)) {
        out = "m" + Ranges(db.MuxRanges(*pMux));
        if (pMux->m_bExtended && pMux->m_nMuxSig >= 0)
            out += " of " + side.dec.Decode(db.m_vecSig[static_cast<std::size_t>(pMux->m_nMuxSig)].m_szName);
    }
    if (db.m_vecSig[static_cast<std::size_t>(nSig)].m_bMultiplexor)
        out += out.empty() ? "multiplexor" : " multiplexor";
    return out;
}

// What a signal must keep to be taken for a renamed one. Factor and offset are compared exactly.
// Range, unit, comment and m_nSigValType are left out, so CompareSignal can still find those
// changed on a renamed signal.
bool SameLayout(const DBCSIG_T& a, const DBCSIG_T& b) {
    return a.m_nStartBit == b.m_nStartBit && a.m_nBitLen == b.m_nBitLen && a.m_nByteOrder == b.m_nByteOrder &&
           a.m_nValueType == b.m_nValueType && a.m_dFactor == b.m_dFactor && a.m_dOffset == b.m_dOffset;
}

std::string Text(const DBCDiffSide& side, const CDBCText& text) {
    return side.dec.DecodeQuoted(dbclex::Trim(text.view()));
}

// Indexed by the stored field values, so the order is fixed: m_nByteOrder 1 is little-endian.
// kSign goes with m_nValueType and kValueType with m_nSigValType, in spite of the names.
constexpr std::string_view kByteOrder[] = {"big-endian", "little-endian"};
constexpr std::string_view kSign[] = {"unsigned", "signed"};
constexpr std::string_view kValueType[] = {"integer", "float", "double"};

template <std::size_t N>
std::string Pick(const std::string_view (&names)[N], int n) {
    return n >= 0 && static_cast<std::size_t>(n) < N ? std::string(names[n]) : std::to_string(n);
}

}  // namespace

CComparer::CComparer(const DBCDiffSide& oldSide, const DBCDiffSide& newSide, uint32_t nIgnore)
    : m_old(oldSide),
      m_new(newSide),
      m_nIgnore(nIgnore),
      m_bSameEncoding(oldSide.dec.GetName() == newSide.dec.GetName()) {
    auto Fill = [](std::array<AttrDefMap, asCount>& maps, const CDBCFileParsa& db) {
        // The place in this array is the index in the maps, so it has to agree with the as
        // constants passed to Attributes, and asCount must not exceed the five lists.
        const std::vector<DBCAttribute>* lists[] = {&db.m_vecDbAttrDef, &db.m_vecNodeAttrDef,
                                                    &db.m_vecMsgAttrDef, &db.m_vecSigAttrDef,
                                                    &db.m_vecEvAttrDef};
        // The maps store pointers to the definitions, so both databases must outlive the comparer
        // and keep their definition lists unchanged while it runs.
        for (std::size_t i = 0; i < asCount; ++i)
            for (const DBCAttribute& def : *lists[i]) maps[i].emplace(def.m_szName.view(), &def);
    };
    Fill(m_oldDefs, oldSide.db);
    Fill(m_newDefs, newSide.db);
}

// The database and the messages are compared in any case, and CompareMessage asks Wants itself for
// the parts that belong to a topic. The result is moved out of m_vecOut, so a comparer serves one
// run, as CompareDatabases uses it.
std::vector<DBCDIFF_T> CComparer::Run() {
    CompareDatabase();
    if (Wants(dtNodes)) CompareNodes();
    CompareMessages();
    if (Wants(dtValueTables)) CompareValueTables();
    if (Wants(dtEnvVars)) CompareEnvVars();
    if (Wants(dtDefinitions)) CompareAttrDefs();
    if (Wants(dtAttributes)) CompareRelAttrs();
    return std::move(m_vecOut);
}

void CComparer::CompareDatabase() {
    const CDBCFileParsa& a = m_old.db;
    const CDBCFileParsa& b = m_new.db;
    Begin(dkDatabase, -1, -1, {});
    Field("version", 0, Text(m_old, a.m_szVersion), Text(m_new, b.m_szVersion));
    // A negative m_nBaudrate gives an empty text, and the two BTR values are added only when
    // m_nBTR1 is not negative: 500 with 1 and 2 becomes "500 : 1,2".
    auto Timing = [](const DBCBITTIMING_T& bt) {
        if (bt.m_nBaudrate < 0) return std::string();
        std::string out = std::to_string(bt.m_nBaudrate);
        if (bt.m_nBTR1 >= 0) out += " : " + std::to_string(bt.m_nBTR1) + "," + std::to_string(bt.m_nBTR2);
        return out;
    };
    Field("bit timing", 0, Timing(a.m_bitTiming), Timing(b.m_bitTiming));
    Comment(a.m_szDbComment, b.m_szDbComment);
    Attributes(a.m_vecDbAttr, b.m_vecDbAttr, asDatabase);
}

void CComparer::CompareNodes() {
    const std::vector<DBCNODE_T>& vecOld = m_old.db.m_vecNode;
    const std::vector<DBCNODE_T>& vecNew = m_new.db.m_vecNode;
    std::unordered_map<std::string_view, int32_t> mapNew;
    // Filled from the back, so that of several records with one name the first overwrites the
    // others and is the one found. The keys are views into the database's own strings.
    for (std::size_t j = vecNew.size(); j-- > 0;) mapNew[vecNew[j].m_szName.view()] = static_cast<int32_t>(j);
    std::vector<char> vecMatched(vecNew.size(), 0);
    for (std::size_t i = 0; i < vecOld.size(); ++i) {
        const DBCNODE_T& a = vecOld[i];
        auto it = mapNew.find(a.m_szName.view());
        // A name is one node: a second record of it (a database made by other
        // means than the reader) is neither removed nor added.
        if (it != mapNew.end() && vecMatched[static_cast<std::size_t>(it->second)]) continue;
        if (it == mapNew.end()) {
            Begin(dkNode, static_cast<int32_t>(i), -1, DecodeOld(a.m_szName));
            Add(dcRemoved, dtNodes);
            continue;
        }
        const DBCNODE_T& b = vecNew[static_cast<std::size_t>(it->second)];
        vecMatched[static_cast<std::size_t>(it->second)] = 1;
        Begin(dkNode, static_cast<int32_t>(i), it->second, DecodeNew(b.m_szName));
        Comment(a.m_szComment, b.m_szComment);
        Attributes(a.m_vecAttr, b.m_vecAttr, asNode);
    }
    // Used as a set of the old names. vecMatched alone is not enough for the test below: a later
    // new record of a matched name has no mark there, and its name in this set keeps it from being
    // reported as added.
    std::unordered_map<std::string_view, int32_t> mapOld;
    for (std::size_t i = 0; i < vecOld.size(); ++i) mapOld.emplace(vecOld[i].m_szName.view(), 0);
    for (std::size_t j = 0; j < vecNew.size(); ++j) {
        if (vecMatched[j] || mapOld.count(vecNew[j].m_szName.view())) continue;
        Begin(dkNode, -1, static_cast<int32_t>(j), DecodeNew(vecNew[j].m_szName));
        Add(dcAdded, dtNodes);
    }
}

void CComparer::CompareMessages() {
    const std::vector<DBCMSG_T>& vecOld = m_old.db.m_vecMsg;
    const std::vector<DBCMSG_T>& vecNew = m_new.db.m_vecMsg;
    // Identifier -> the first new message of it not yet matched; a file that
    // repeats an identifier matches its messages in file order.
    std::unordered_map<int64_t, int32_t> mapNew;
    mapNew.reserve(vecNew.size());
    std::vector<int32_t> vecNext(vecNew.size(), -1);
    // Walking backwards makes mapNew hold the first message of each identifier and chains the
    // others in file order through vecNext. With the new identifiers 5, 7, 5 the map ends as 5 ->
    // 0 and 7 -> 1, and vecNext[0] is 2.
    for (std::size_t j = vecNew.size(); j-- > 0;) {
        auto [it, bNew] = mapNew.try_emplace(vecNew[j].m_nID, static_cast<int32_t>(j));
        if (!bNew) vecNext[j] = std::exchange(it->second, static_cast<int32_t>(j));
    }
    std::vector<int32_t> vecNewOf(vecOld.size(), -1), vecOldOf(vecNew.size(), -1);
    for (std::size_t i = 0; i < vecOld.size(); ++i) {
        auto it = mapNew.find(vecOld[i].m_nID);
        // A negative index means that the chain of this identifier is used up: a third old 5
        // against two new ones finds no partner here.
        if (it == mapNew.end() || it->second < 0) continue;
        const int32_t j = it->second;
        it->second = vecNext[static_cast<std::size_t>(j)];
        vecNewOf[i] = j;
        vecOldOf[static_cast<std::size_t>(j)] = static_cast<int32_t>(i);
    }

    // A message moved to a new identifier keeps its name and its signals.
    std::vector<char> vecRenamed(vecNew.size(), 0);
    std::unordered_map<std::string_view, int32_t> mapOldName;
    for (std::size_t i = 0; i < vecOld.size(); ++i)
        if (vecNewOf[i] < 0) mapOldName.try_emplace(vecOld[i].m_szName.view(), static_cast<int32_t>(i));
    for (std::size_t j = 0; j < vecNew.size() && !mapOldName.empty(); ++j) {
        if (vecOldOf[j] >= 0) continue;
        auto it = mapOldName.find(vecNew[j].m_szName.view());
        if (it == mapOldName.end()) continue;
        const DBCMSG_T& a = vecOld[static_cast<std::size_t>(it->second)];
        const DBCMSG_T& b = vecNew[j];
        // The name alone is not enough: the counts must agree, and each old signal needs a new one
        // of the same name, start bit, length and byte order, at any place in the message. Scaling
        // may differ and is left to CompareSignal. Two messages without signals pass on their name
        // alone.
        bool bSame = a.m_nSigCount == b.m_nSigCount;
        for (int32_t k = 0; bSame && k < a.m_nSigCount; ++k) {
            const DBCSIG_T& sa = m_old.db.m_vecSig[static_cast<std::size_t>(a.m_nFirstSig + k)];
            bool bFound = false;
            for (int32_t l = 0; !bFound && l < b.m_nSigCount; ++l) {
                const DBCSIG_T& sb = m_new.db.m_vecSig[static_cast<std::size_t>(b.m_nFirstSig + l)];
                bFound = sa.m_szName == sb.m_szName && sa.m_nStartBit == sb.m_nStartBit &&
                         sa.m_nBitLen == sb.m_nBitLen && sa.m_nByteOrder == sb.m_nByteOrder;
            }
            bSame = bFound;
        }
        if (!bSame) continue;
        vecNewOf[static_cast<std::size_t>(it->second)] = static_cast<int32_t>(j);
        vecOldOf[j] = it->second;
        vecRenamed[j] = 1;
        // Taken out so that a second new message of this name cannot claim the same old one; an
        // empty map also ends the loop early.
        mapOldName.erase(it);
    }

    // Every message once, by identifier as on the bus.
    struct Unit {
        int64_t nKey;
        int32_t nOld, nNew;
    };
    std::vector<Unit> vecUnit;
    vecUnit.reserve(std::max(vecOld.size(), vecNew.size()) + 16);
    for (std::size_t i = 0; i < vecOld.size(); ++i) {
        const int32_t j = vecNewOf[i];
        // A pair is filed under its new identifier: a message moved from 0x100 to 0x200 is listed
        // at 0x200.
        vecUnit.push_back({BusKey(j >= 0 ? vecNew[static_cast<std::size_t>(j)].m_nID : vecOld[i].m_nID),
                           static_cast<int32_t>(i), j});
    }
    for (std::size_t j = 0; j < vecNew.size(); ++j)
        if (vecOldOf[j] < 0) vecUnit.push_back({BusKey(vecNew[j].m_nID), -1, static_cast<int32_t>(j)});
    // The indexes break ties between equal keys. As no two units have the same pair of indexes,
    // the order is fully determined although std::sort is not stable; an added message, with nOld
    // -1, comes before the others of its identifier.
    std::sort(vecUnit.begin(), vecUnit.end(), [](const Unit& a, const Unit& b) {
        return a.nKey != b.nKey ? a.nKey < b.nKey : a.nOld != b.nOld ? a.nOld < b.nOld : a.nNew < b.nNew;
    });
    for (const Unit& unit : vecUnit) {
        if (unit.nOld >= 0 && unit.nNew >= 0) {
            CompareMessage(unit.nOld, unit.nNew, vecRenamed[static_cast<std::size_t>(unit.nNew)] != 0);
            continue;
        }
        // An unpaired message is reported as a whole, with no entries for its signals. It does not
        // pass through CompareMessage, so m_cur gets its indexes and identifier here and not from
        // BeginInMessage.
        const bool bOld = unit.nOld >= 0;
        const DBCMSG_T& msg =
            bOld ? vecOld[static_cast<std::size_t>(unit.nOld)] : vecNew[static_cast<std::size_t>(unit.nNew)];
        Begin(dkMessage, unit.nOld, unit.nNew, Decode(bOld ? m_old : m_new, msg.m_szName));
        m_cur.m_nOldMsg = unit.nOld;
        m_cur.m_nNewMsg = unit.nNew;
        m_cur.m_nMsgID = msg.m_nID;
        Add(bOld ? dcRemoved : dcAdded, 0);
    }
}

void CComparer::CompareMessage(int nOld, int nNew, bool bRenamed) {
    const DBCMSG_T& a = m_old.db.m_vecMsg[static_cast<std::size_t>(nOld)];
    const DBCMSG_T& b = m_new.db.m_vecMsg[static_cast<std::size_t>(nNew)];
    // Set before the first BeginInMessage, which copies the indexes and the identifier into the
    // current entry; CompareSignals and CompareSigGroups also build their object names from
    // m_strMsgName. The values hold until the next message is compared.
    m_strMsgName = DecodeNew(b.m_szName);
    m_nOldMsg = nOld;
    m_nNewMsg = nNew;
    m_nMsgID = b.m_nID;
    BeginInMessage(dkMessage, nOld, nNew, m_strMsgName);
    // A pair found by name has equal names and a pair found by identifier has equal identifiers,
    // so at most one of this line and the next reports.
    if (bRenamed) Add(dcRenamed, 0, "id", FormatBusId(a.m_nID), FormatBusId(b.m_nID));
    if (a.m_szName != b.m_szName) Add(dcChanged, 0, "name", DecodeOld(a.m_szName), m_strMsgName);
    Number("length", a.m_nDLC, b.m_nDLC);
    if (Wants(dtNodes) && !SameNodeNames(m_old, a.m_vecTxNode, m_new, b.m_vecTxNode))
        NameSet("transmitters", dtNodes, NodeNames(m_old, a.m_vecTxNode), NodeNames(m_new, b.m_vecTxNode));
    Field("frame format", 0, std::string(FrameFormatKey(a.m_nFrameFormat)),
          std::string(FrameFormatKey(b.m_nFrameFormat)));
    // A negative cycle time stands for none and becomes an empty text, so that 0 stays a value of
    // its own.
    auto Cycle = [](int32_t n) { return n < 0 ? std::string() : std::to_string(n); };
    Field("cycle time", 0, Cycle(a.m_nCycleTime), Cycle(b.m_nCycleTime));
    Comment(a.m_szComment, b.m_szComment);
    // Cycle time and frame format are fields of their own.
    Attributes(a.m_vecAttr, b.m_vecAttr, asMsg, {"GenMsgCycleTime", "VFrameFormat"});
    CompareSignals(nOld, nNew);
    if (Wants(dtSigGroups)) CompareSigGroups(nOld, nNew);
}

void CComparer::BeginInMessage(uint8_t nKind, int32_t nOld, int32_t nNew, std::string strObject) {
    Begin(nKind, nOld, nNew, std::move(strObject));
    m_cur.m_nOldMsg = m_nOldMsg;
    m_cur.m_nNewMsg = m_nNewMsg;
    m_cur.m_nMsgID = m_nMsgID;
}

void CComparer::CompareSignals(int nOldMsg, int nNewMsg) {
    const DBCMSG_T& ma = m_old.db.m_vecMsg[static_cast<std::size_t>(nOldMsg)];
    const DBCMSG_T& mb = m_new.db.m_vecMsg[static_cast<std::size_t>(nNewMsg)];
    // The signals of a message lie side by side in m_vecSig, from m_nFirstSig on. Here k and l are
    // places within the message; adding m_nFirstSig turns them back into the database-wide indexes
    // that CompareSignal takes.
    const DBCSIG_T* pOld = m_old.db.m_vecSig.data() + ma.m_nFirstSig;
    const DBCSIG_T* pNew = m_new.db.m_vecSig.data() + mb.m_nFirstSig;
    const std::size_t nOldCount = static_cast<std::size_t>(ma.m_nSigCount);
    const std::size_t nNewCount = static_cast<std::size_t>(mb.m_nSigCount);
    std::vector<int32_t> vecNewOf(nOldCount, -1), vecOldOf(nNewCount, -1);
    // Signals mostly keep their places; a long message gets an index.
    std::unordered_map<std::string_view, int32_t> mapNew;
    // Backwards again, so that the index finds the first signal of a name, as the plain search
    // below does for up to 32 signals.
    if (nNewCount > 32)
        for (std::size_t l = nNewCount; l-- > 0;) mapNew[pNew[l].m_szName.view()] = static_cast<int32_t>(l);
    for (std::size_t k = 0; k < nOldCount; ++k) {
        int32_t l = -1;
        if (k < nNewCount && pNew[k].m_szName == pOld[k].m_szName) {
            l = static_cast<int32_t>(k);
        } else if (nNewCount > 32) {
            auto it = mapNew.find(pOld[k].m_szName.view());
            if (it != mapNew.end()) l = it->second;
        } else {
            for (std::size_t m = 0; m < nNewCount && l < 0; ++m)
                if (pNew[m].m_szName == pOld[k].m_szName) l = static_cast<int32_t>(m);
        }
        // A new signal can be paired once. Where names repeat and the one found is taken, the old
        // signal stays unpaired and goes on to the layout test.
        if (l >= 0 && vecOldOf[static_cast<std::size_t>(l)] < 0) {
            vecNewOf[k] = l;
            vecOldOf[static_cast<std::size_t>(l)] = static_cast<int32_t>(k);
        }
    }
    // A signal under a new name keeps its bits and scaling: renamed when one
    // unmatched signal on each side has that layout.
    std::vector<char> vecRenamed(nNewCount, 0);
    auto Unmatched = [](const std::vector<int32_t>& vecOf) {
        return std::count(vecOf.begin(), vecOf.end(), -1);
    };
    if (Unmatched(vecNewOf) > 0 && Unmatched(vecOldOf) > 0) {
        for (std::size_t k = 0; k < nOldCount; ++k) {
            if (vecNewOf[k] >= 0) continue;
            // nRivals counts the old signal itself, so 1 means that no other unpaired one has this
            // layout. If two old signals share a layout with one new signal, nCandidates is 1 but
            // nRivals is 2, and all three are reported as removed or added.
            int32_t l = -1, nCandidates = 0, nRivals = 0;
            for (std::size_t m = 0; m < nNewCount; ++m)
                if (vecOldOf[m] < 0 && SameLayout(pOld[k], pNew[m]))
                    l = static_cast<int32_t>(m), ++nCandidates;
            if (nCandidates != 1) continue;
            for (std::size_t m = 0; m < nOldCount; ++m)
                if (vecNewOf[m] < 0 && SameLayout(pOld[m], pNew[l])) ++nRivals;
            if (nRivals != 1) continue;
            vecNewOf[k] = l;
            vecOldOf[static_cast<std::size_t>(l)] = static_cast<int32_t>(k);
            vecRenamed[static_cast<std::size_t>(l)] = 1;
        }
    }
    for (std::size_t k = 0; k < nOldCount; ++k) {
        const int32_t nOld = ma.m_nFirstSig + static_cast<int32_t>(k);
        if (vecNewOf[k] >= 0) {
            CompareSignal(nOld, mb.m_nFirstSig + vecNewOf[k],
                          vecRenamed[static_cast<std::size_t>(vecNewOf[k])] != 0);
        } else {
            BeginInMessage(dkSignal, nOld, -1, m_strMsgName + "." + DecodeOld(pOld[k].m_szName));
            Add(dcRemoved, 0);
        }
    }
    for (std::size_t l = 0; l < nNewCount; ++l) {
        if (vecOldOf[l] >= 0) continue;
        BeginInMessage(dkSignal, -1, mb.m_nFirstSig + static_cast<int32_t>(l),
                       m_strMsgName + "." + DecodeNew(pNew[l].m_szName));
        Add(dcAdded, 0);
    }
}

void CComparer::CompareSignal(int nOld, int nNew, bool bRenamed) {
    const DBCSIG_T& a = m_old.db.m_vecSig[static_cast<std::size_t>(nOld)];
    const DBCSIG_T& b = m_new.db.m_vecSig[static_cast<std::size_t>(nNew)];
    BeginInMessage(dkSignal, nOld, nNew, m_strMsgName + "." + DecodeNew(b.m_szName));
    if (bRenamed) Add(dcRenamed, 0, "name", DecodeOld(a.m_szName), DecodeNew(b.m_szName));
    Number("start bit", a.m_nStartBit, b.m_nStartBit);
    Number("length", a.m_nBitLen, b.m_nBitLen);
    Field("byte order", 0, Pick(kByteOrder, a.m_nByteOrder), Pick(kByteOrder, b.m_nByteOrder));
    Field("sign", 0, Pick(kSign, a.m_nValueType), Pick(kSign, b.m_nValueType));
    Field("value type", 0, Pick(kValueType, a.m_nSigValType), Pick(kValueType, b.m_nSigValType));
    Number("factor", a.m_dFactor, b.m_dFactor);
    Number("offset", a.m_dOffset, b.m_dOffset);
    Number("minimum", a.m_dMin, b.m_dMin);
    Number("maximum", a.m_dMax, b.m_dMax);
    // Equal bytes are not enough to skip the unit: SameBytesMeanSame must agree too, otherwise
    // both sides are decoded and passed on as text.
    if (a.m_szUnit != b.m_szUnit || !SameBytesMeanSame(a.m_szUnit))
        Field("unit", 0, Text(m_old, a.m_szUnit), Text(m_new, b.m_szUnit));
    if (Wants(dtNodes) && !SameNodeNames(m_old, a.m_vecRxNode, m_new, b.m_vecRxNode))
        NameSet("receivers", dtNodes, NodeNames(m_old, a.m_vecRxNode), NodeNames(m_new, b.m_vecRxNode));
    if (a.m_nMuxType != 0 || b.m_nMuxType != 0 || a.m_bMultiplexor || b.m_bMultiplexor)
        Field("multiplexing", 0, MuxText(m_old, nOld), MuxText(m_new, nNew));
    Comment(a.m_szComment, b.m_szComment);
    ValueDescs(a.m_szValueDesc, b.m_szValueDesc, dtValueDescs);
    Attributes(a.m_vecAttr, b.m_vecAttr, asSig);
}

void CComparer::CompareSigGroups(int nOldMsg, int nNewMsg) {
    auto Range = [](const CDBCFileParsa& db, int nMsg) {
        // The binary search needs m_vecSigGroup sorted by m_nMsg. With groups of the messages 0,
        // 2, 2, 3, message 2 gets the places 1 to 3, the end excluded, and message 1 gets the
        // empty range at place 1.
        auto first = std::lower_bound(db.m_vecSigGroup.begin(), db.m_vecSigGroup.end(), nMsg,
                                      [](const DBCSIGGROUP_T& g, int n) { return g.m_nMsg < n; });
        auto last = std::find_if(first, db.m_vecSigGroup.end(),
                                 [nMsg](const DBCSIGGROUP_T& g) { return g.m_nMsg != nMsg; });
        return std::pair(first, last);
    };
    auto [oldFirst, oldLast] = Range(m_old.db, nOldMsg);
    auto [newFirst, newLast] = Range(m_new.db, nNewMsg);
    if (oldFirst == oldLast && newFirst == newLast) return;
    auto SigNames = [](const DBCDiffSide& side, const DBCSIGGROUP_T& g) {
        std::vector<std::string> out;
        for (int32_t n : g.m_vecSig)
            out.push_back(side.dec.Decode(side.db.m_vecSig[static_cast<std::size_t>(n)].m_szName));
        return out;
    };
    auto Pos = [](const CDBCFileParsa& db, auto it) {
        return static_cast<int32_t>(it - db.m_vecSigGroup.begin());
    };
    for (auto it = oldFirst; it != oldLast; ++it) {
        // Groups are paired by name within the message; there is no search for renames, so a group
        // under a new name is reported as removed and added.
        auto match = std::find_if(newFirst, newLast,
                                  [&](const DBCSIGGROUP_T& g) { return g.m_szName == it->m_szName; });
        const bool bFound = match != newLast;
        BeginInMessage(dkSigGroup, Pos(m_old.db, it), bFound ? Pos(m_new.db, match) : -1,
                       m_strMsgName + "." + DecodeOld(it->m_szName));
        if (!bFound) {
            Add(dcRemoved, dtSigGroups);
            continue;
        }
        Number("repetitions", it->m_nRepetitions, match->m_nRepetitions);
        NameSet("signals", dtSigGroups, SigNames(m_old, *it), SigNames(m_new, *match));
    }
    for (auto it = newFirst; it != newLast; ++it) {
        if (std::any_of(oldFirst, oldLast,
                        [&](const DBCSIGGROUP_T& g) { return g.m_szName == it->m_szName; }))
            continue;
        BeginInMessage(dkSigGroup, -1, Pos(m_new.db, it), m_strMsgName + "." + DecodeNew(it->m_szName));
        Add(dcAdded, dtSigGroups);
    }
}

}  // namespace dbcdiff
