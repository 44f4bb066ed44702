// The reader's tokenizer and keyword table, its lookups and indexes, and the
// node (BU_), message (BO_) and signal (SG_) statements.
#include "DBCFileParsa.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <cstring>

#include "DBCLexer.h"
#include "SignalLayout.h"

using dbclex::npos;

namespace {

struct Keyword {
    std::string_view strText;
    int nCode;
};

// The most frequent statements first: each line's first token is looked up.
constexpr Keyword kKeywords[] = {
    {"SG_", CDBCFileParsa::kwSG},
    {"BO_", CDBCFileParsa::kwBO},
    {"BA_", CDBCFileParsa::kwBa},
    {"CM_", CDBCFileParsa::kwCM},
    {"VAL_", CDBCFileParsa::kwVal},
    {"BU_", CDBCFileParsa::kwBU},
    {"BU_:", CDBCFileParsa::kwBU},
    {"BA_DEF_", CDBCFileParsa::kwBaDef},
    {"BA_REL_", CDBCFileParsa::kwBaRel},
    {"SG_MUL_VAL_", CDBCFileParsa::kwSgMulVal},
    {"BA_DEF_DEF_", CDBCFileParsa::kwBaDefDef},
    {"SIG_VALTYPE_", CDBCFileParsa::kwSigValType},
    {"BO_TX_BU_", CDBCFileParsa::kwBoTxBu},
    {"SIG_GROUP_", CDBCFileParsa::kwSigGroup},
    {"VAL_TABLE_", CDBCFileParsa::kwValTable},
    {"EV_", CDBCFileParsa::kwEV},
    {"ENVVAR_DATA_", CDBCFileParsa::kwEnvVarData},
    {"EV_DATA_", CDBCFileParsa::kwEnvVarData},
    {"BA_DEF_REL_", CDBCFileParsa::kwBaDefRel},
    {"BA_DEF_DEF_REL_", CDBCFileParsa::kwBaDefDefRel},
    {"NS_", CDBCFileParsa::kwNS},
    {"BS_:", CDBCFileParsa::kwBS},
    {"BS_", CDBCFileParsa::kwBS},
    {"VERSION", CDBCFileParsa::kwVersion},
};

constexpr std::string_view kPlaceholderNode = "Vector__XXX";
// The pseudo-message of length 0 that holds the signals of no message.
constexpr std::string_view kIndependentSignals = "VECTOR__INDEPENDENT_SIG_MSG";

// Signals of a message with up to this many are found by scanning the hashes
// of their names, which lie side by side: a cache line or two, and only the
// record that matches is read, where a probe of the index would miss the
// cache. Only the signals of bigger messages go into the signal index.
constexpr int32_t kScanSignals = 16;

// The key of a signal in the signal index: its message and the hash of its name.
uint64_t SigHash(int32_t nMsg, uint64_t nNameHash) {
    return nNameHash ^ dbclex::HashInt(static_cast<uint64_t>(nMsg) + 1);
}

}  // namespace

CDBCFileParsa::CDBCFileParsa() = default;
CDBCFileParsa::~CDBCFileParsa() = default;

// ---- Tokenizer and keyword table ----

const char* CDBCFileParsa::SkipBlanks(const char* p) {
    if (!p) return nullptr;
    while (dbclex::IsBlank(*p)) ++p;
    return (*p == '\0' || *p == '\n' || *p == '\r') ? nullptr : p;
}

int CDBCFileParsa::GetField(std::string& strOut, const char* p, int nField, char chSep) {
    if (!p) return 0;
    for (int i = 0; i < nField; ++i) {
        p = std::strchr(p, chSep);
        if (!p) {
            strOut.clear();
            return 0;
        }
        ++p;
    }
    std::string_view strText(p);
    if (strText.empty()) {
        strOut.clear();
        return 1;
    }
    std::string_view strToken;
    bool bComplete = dbclex::TokenAt(strText, 0, chSep, strToken);
    strOut.assign(strToken);
    return bComplete ? 1 : 0;
}

int CDBCFileParsa::GetKeywordCode(std::string_view strToken) {
    // Every keyword ends with '_' or ':' but VERSION: most other tokens fail
    // on that without a string comparison.
    if (strToken.size() < 3 || (strToken.back() != '_' && strToken.back() != ':' && strToken != "VERSION"))
        return kwNone;
    // Keywords are short: comparing them in place costs less than a call to memcmp.
    auto Same = [&](std::string_view strKeyword) {
        if (strKeyword.size() != strToken.size()) return false;
        for (std::size_t i = 0; i < strKeyword.size(); ++i)
            if (strKeyword[i] != strToken[i]) return false;
        return true;
    };
    for (const Keyword& kw : kKeywords)
        if (Same(kw.strText)) return kw.nCode;
    return kwNone;
}

int64_t CDBCFileParsa::ParseID(std::string_view strText) {
    std::size_t i = 0;
    bool bNegative = !strText.empty() && strText[0] == '-';
    if (bNegative) ++i;
    // Saturate instead of overflowing: the largest magnitude is 2^63 for a
    // negative number and 2^63 - 1 for a positive one.
    const uint64_t nLimit = bNegative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    auto IsDigit = [&](std::size_t n) {
        return n < strText.size() && strText[n] >= '0' && strText[n] <= '9';
    };
    // Eighteen digits cannot reach the limit: only longer numbers are checked.
    uint64_t nValue = 0;
    for (std::size_t nEnd = i + 18; i < nEnd && IsDigit(i); ++i)
        nValue = nValue * 10 + static_cast<unsigned>(strText[i] - '0');
    for (; IsDigit(i); ++i) {
        unsigned nDigit = static_cast<unsigned>(strText[i] - '0');
        nValue = nValue > (nLimit - nDigit) / 10 ? nLimit : nValue * 10 + nDigit;
    }
    return bNegative ? static_cast<int64_t>(0 - nValue) : static_cast<int64_t>(nValue);
}

// ---- Lookups ----

// The post-load steps move records and leave the indexes to the first
// lookup after them. Lookups may come from several threads at once (a search
// or a log read on a worker while the window looks up a name), so the first
// to come rebuilds and the others wait for it.
void CDBCFileParsa::EnsureIndexes() const {
    std::atomic_ref<bool> stale(m_bIndexStale);
    if (!stale.load(std::memory_order_acquire)) return;
    static std::mutex s_rebuild;
    std::lock_guard lock(s_rebuild);
    if (!stale.load(std::memory_order_relaxed)) return;
    RebuildIndexes();
    stale.store(false, std::memory_order_release);
}

int CDBCFileParsa::FindNode(std::string_view strName) const {
    EnsureIndexes();
    return m_idxNode.Find(dbclex::HashText(strName), [&](int32_t i) {
        return m_vecNode[static_cast<std::size_t>(i)].m_szName == strName;
    });
}

// HashInt is one to one: the same hash is the same identifier, and the
// message records need not be read to compare them.
int CDBCFileParsa::FindMsg(int64_t nID) const {
    EnsureIndexes();
    return m_idxMsg.Find(dbclex::HashInt(static_cast<uint64_t>(nID)), [](int32_t) { return true; });
}

int CDBCFileParsa::FindSig(int64_t nMsgID, std::string_view strName) const {
    int nMsg = FindMsg(nMsgID);
    return nMsg < 0 ? -1 : FindSigIn(nMsg, strName);
}

int CDBCFileParsa::FindSigIn(int nMsg, std::string_view strName) const {
    EnsureIndexes();
    const DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
    auto InMsg = [&](int32_t i) { return i >= msg.m_nFirstSig && i - msg.m_nFirstSig < msg.m_nSigCount; };
    const uint64_t nHash = dbclex::HashText(strName);
    if (msg.m_nSigCount > kScanSignals)
        return m_idxSig.Find(SigHash(nMsg, nHash), [&](int32_t i) {
            return InMsg(i) && m_vecSig[static_cast<std::size_t>(i)].m_szName == strName;
        });
    // The hashes of a message's names lie side by side: only a signal whose
    // hash is the same is read.
    const uint32_t nTag = static_cast<uint32_t>(nHash);
    for (int32_t i = msg.m_nFirstSig; InMsg(i) && static_cast<std::size_t>(i) < m_vecSigHash.size(); ++i) {
        if (m_vecSigHash[static_cast<std::size_t>(i)] != nTag) continue;
        const std::size_t n = static_cast<std::size_t>(i);
        if (m_vecSig[n].m_szName != strName) continue;
        // Comments, values and attributes mostly follow the signals' order:
        // the next name and the record after it are fetched while this
        // statement is handled.
        if (n + 2 < m_vecSig.size()) __builtin_prefetch(&m_vecSig[n + 2]);
        if (n + 1 < m_vecSig.size()) __builtin_prefetch(m_vecSig[n + 1].m_szName.data());
        return i;
    }
    return -1;
}

int32_t CDBCFileParsa::IndexNode(int32_t nNode) const {
    const CDBCText strName = m_vecNode[static_cast<std::size_t>(nNode)].m_szName;
    return m_idxNode.FindOrInsert(dbclex::HashText(strName), nNode, [&](int32_t i) {
        return m_vecNode[static_cast<std::size_t>(i)].m_szName == strName;
    });
}

int32_t CDBCFileParsa::IndexMsg(int32_t nMsg) const {
    uint64_t nID = static_cast<uint64_t>(m_vecMsg[static_cast<std::size_t>(nMsg)].m_nID);
    return m_idxMsg.FindOrInsert(dbclex::HashInt(nID), nMsg, [](int32_t) { return true; });
}

void CDBCFileParsa::IndexSig(int32_t nMsg, int32_t nSig) const {
    const DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
    const CDBCText strName = m_vecSig[static_cast<std::size_t>(nSig)].m_szName;
    m_idxSig.FindOrInsert(SigHash(nMsg, dbclex::HashText(strName)), nSig, [&](int32_t i) {
        return i >= msg.m_nFirstSig && i - msg.m_nFirstSig < msg.m_nSigCount &&
               m_vecSig[static_cast<std::size_t>(i)].m_szName == strName;
    });
}

void CDBCFileParsa::IndexSignalsOf(int32_t nMsg) const {
    const DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
    if (msg.m_nSigCount <= kScanSignals) return;
    for (int32_t k = 0; k < msg.m_nSigCount; ++k)
        if (static_cast<std::size_t>(msg.m_nFirstSig + k) < m_vecSig.size())
            IndexSig(nMsg, msg.m_nFirstSig + k);
}

void CDBCFileParsa::RebuildIndexes() const {
    m_idxNode.Clear();
    m_idxMsg.Clear();
    m_idxSig.Clear();
    m_vecSigHash.resize(m_vecSig.size());
    for (std::size_t i = 0; i < m_vecSig.size(); ++i)
        m_vecSigHash[i] = static_cast<uint32_t>(dbclex::HashText(m_vecSig[i].m_szName));
    for (std::size_t i = 0; i < m_vecNode.size(); ++i) IndexNode(static_cast<int32_t>(i));
    for (std::size_t i = 0; i < m_vecMsg.size(); ++i) IndexMsg(static_cast<int32_t>(i));
    for (std::size_t m = 0; m < m_vecMsg.size(); ++m) IndexSignalsOf(static_cast<int32_t>(m));
}

// ---- BU_ ----

// A name is one node however often the file names it: a second node of the
// same name would show twice and compare as removed and added at once.
int32_t CDBCFileParsa::AddNode(std::string_view strName) {
    if (int nNode = FindNode(strName); nNode >= 0) return nNode;
    DBCNODE_T& node = m_vecNode.emplace_back();
    node.m_szName = Keep(strName);
    node.m_nLine = m_nLine;
    IndexNode(static_cast<int32_t>(m_vecNode.size() - 1));
    return -1;
}

void CDBCFileParsa::ParseNodes(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName;
    while (walk.Next(strName)) {
        if (strName == ":") continue;  // "BU_ : A B" names A and B
        if (int32_t nNode = AddNode(strName); nNode >= 0)
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "node '%1' is declared again"), strName}, dsNote,
                    DBCOBJ_NODE, nNode);
    }
}

void CDBCFileParsa::EndNodes() {
    AddNode(kPlaceholderNode);  // unless the file declares it
    m_bNodesPending = false;
    m_nDeclaredNodes = static_cast<int32_t>(m_vecNode.size());
}

// ---- Transmitter and receiver names ----

int32_t CDBCFileParsa::UseName(std::string_view strName) {
    uint64_t nHash = dbclex::HashText(strName);
    int32_t nNew = static_cast<int32_t>(m_vecNameUse.size());
    int32_t nUse = m_idxNameUse.FindOrInsert(
        nHash, nNew, [&](int32_t i) { return m_vecNameUse[static_cast<std::size_t>(i)].strName == strName; });
    // A name first used by a statement that a load in parts runs late would
    // take its place among the nodes too late.
    if (nUse >= 0) {
        if (m_bByLine && m_vecNameUse[static_cast<std::size_t>(nUse)].nLine > m_nLine) m_bGiveUp = true;
        return nUse;
    }
    if (m_bByLine && m_nLine < m_nLastUseLine) m_bGiveUp = true;
    m_nLastUseLine = std::max(m_nLastUseLine, m_nLine);
    m_vecNameUse.push_back({std::string(strName), m_nLine});
    return nNew;
}

CDBCText CDBCFileParsa::UseReceivers(std::string_view strList) {
    // Neighbouring signals often share their receivers: the names are known
    // already, and the text is kept once.
    if (strList == m_textLastReceivers) return m_textLastReceivers;
    m_textLastReceivers = Keep(strList);
    dbclex::ForEachListName(strList, [this](std::string_view strName) { UseName(strName); });
    return m_textLastReceivers;
}

void CDBCFileParsa::ResolveNames() {
    std::vector<int32_t> vecNodeOfUse(m_vecNameUse.size());
    for (std::size_t i = 0; i < m_vecNameUse.size(); ++i) {
        const NameUse& use = m_vecNameUse[i];
        int nNode = FindNode(use.strName);
        if (nNode < 0) {
            nNode = static_cast<int>(m_vecNode.size());
            m_nLine = use.nLine;
            AddNode(use.strName);
            AddDiag({QT_TRANSLATE_NOOP("CEngineText", "node '%1' is not declared by BU_"), use.strName},
                    dsNote, DBCOBJ_NODE, nNode);
        }
        vecNodeOfUse[i] = nNode;
    }
    // While reading, m_nTxNode holds the transmitter's name use, and
    // m_vecTxNode those of a message with BO_TX_BU_.
    for (DBCMSG_T& msg : m_vecMsg) {
        if (msg.m_nTxNode >= 0) msg.m_nTxNode = vecNodeOfUse[static_cast<std::size_t>(msg.m_nTxNode)];
        if (msg.m_vecTxNode.empty()) {
            if (msg.m_nTxNode >= 0) msg.m_vecTxNode = {msg.m_nTxNode};
        } else {
            for (int32_t& nNode : msg.m_vecTxNode) nNode = vecNodeOfUse[static_cast<std::size_t>(nNode)];
        }
    }
    m_vecNameUse.clear();
    m_idxNameUse.Clear();
    m_textLastReceivers = {};
}

// ---- BO_ ----

namespace {

// A number as the file format writes it: decimal digits, a minus sign at most.
bool IsDecimal(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A token of the file as a problem's text shows it: cut where it is long,
// since the whole line may be one token.
std::string Shown(std::string_view s) {
    constexpr std::size_t kMax = 80;
    return s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
}

}  // namespace

void CDBCFileParsa::ParseMessage(std::string_view strText) {
    // A statement that is refused keeps nothing, and its signals go with it.
    m_bSkipSignals = true;
    dbclex::CTokenWalk walk(strText);
    std::string_view strToken;
    if (!walk.Next(strToken)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BO_ without identifier, skipped"));
        return;
    }
    if (!IsDecimal(strToken)) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BO_ identifier '%1' is not a decimal number, skipped"),
                 Shown(strToken)});
        return;
    }
    const int64_t nID = ParseID(strToken);
    // The name ends at its colon, written with or without a space before it.
    std::string_view strName, strAfterColon;
    if (!walk.Next(strToken)) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BO_ %1 without a name, skipped"), nID});
        return;
    }
    std::size_t nColon = strToken.find(':');
    strName = strToken.substr(0, nColon);
    if (nColon != npos) {
        strAfterColon = strToken.substr(nColon + 1);
    } else {
        std::string_view strNext = walk.Rest();
        if (!strNext.empty() && strNext[0] == ':') {
            walk.Next(strToken);
            strAfterColon = strToken.substr(1);
        }
    }
    std::string_view strLength = strAfterColon;
    if (strLength.empty() && !walk.Next(strLength)) strLength = {};
    if (!strLength.empty() && !IsDecimal(strLength)) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BO_ %1 length '%2' is not a decimal number, skipped"), nID,
                 Shown(strLength)});
        return;
    }
    m_bSkipSignals = false;
    DBCMSG_T& msg = m_vecMsg.emplace_back();
    msg.m_nFirstSig = m_pSigOut ? m_nSigNext : static_cast<int32_t>(m_vecSig.size());
    msg.m_nLine = m_nLine;
    msg.m_nID = nID;
    msg.m_szName = Keep(strName);
    if (!strLength.empty()) msg.m_nDLC = dbclex::ToInt(strLength);
    if (walk.Next(strToken)) msg.m_nTxNode = UseName(strToken);

    if (IndexMsg(static_cast<int32_t>(m_vecMsg.size() - 1)) >= 0)
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "duplicate message identifier %1"), msg.m_nID}, dsWarning,
                DBCOBJ_MSG, m_nMsgBase + static_cast<int32_t>(m_vecMsg.size() - 1));
}

// ---- SG_ ----

namespace {

// The bit layout token, such as 0|16@1+.
void ReadLayout(DBCSIG_T& sig, std::string_view strToken) {
    std::size_t nBar = strToken.find('|');
    std::size_t nAt = strToken.find('@');
    sig.m_nStartBit = nBar != npos ? dbclex::ToInt(strToken.substr(0, nBar)) : 0;
    // The length's digits end at the '@'; without an '@' there is no length.
    sig.m_nBitLen = nAt != npos ? dbclex::ToInt(strToken.substr(nBar != npos ? nBar + 1 : 0)) : 0;
    char chOrder = nAt != npos ? (nAt + 1 < strToken.size() ? strToken[nAt + 1] : '\0') : strToken[0];
    sig.m_nByteOrder = static_cast<uint8_t>(chOrder >= '0' && chOrder <= '9' ? chOrder - '0' : 0);
    sig.m_nValueType = strToken.back() == '+' ? 0 : 1;
}

}  // namespace

int CDBCFileParsa::ParseSignal(std::string_view strText) {
    if (m_vecMsg.empty() && !m_bSkipSignals) {
        // In a part that does not start the file, the message it belongs to
        // may be in the part before.
        if (m_bPartMode && !m_bFirstPart) m_bGiveUp = true;
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "SG_ before any BO_"));
        return 1;
    }
    if (m_bSkipSignals) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "SG_ of a skipped BO_, skipped"));
        return 1;
    }
    // A part writes its signals where the whole file's list has room for them.
    const bool bOut = m_pSigOut != nullptr;
    if (bOut && m_nSigNext == m_nSigEnd) {
        m_bGiveUp = true;
        return 0;
    }
    const int32_t nMsg = m_nMsgBase + static_cast<int32_t>(m_vecMsg.size() - 1);
    const int32_t nSig = bOut ? m_nSigNext++ : static_cast<int32_t>(m_vecSig.size());
    DBCSIG_T& sig = bOut ? m_pSigOut[nSig] : m_vecSig.emplace_back();
    dbclex::CTokenWalk walk(strText);
    std::string_view strToken;
    int nPos = 0;
    bool bBareM = false;  // a multiplexer token m without its value
    // Positions: 0 name, 1 the colon (a multiplexer token before it keeps the
    // position at 1), 2 layout, 3 scaling, 4 range, 5 unit, 6 receivers.
    while (nPos < 6 && walk.Next(strToken)) {
        switch (nPos) {
            case 0:
                sig.m_szName = Keep(strToken), nPos = 1;
                break;
            case 1:
                if (strToken == ":") {
                    nPos = 2;
                } else if (strToken == "M") {
                    sig.m_nMuxType = 1;
                    sig.m_bMultiplexor = true;
                } else {
                    sig.m_nMuxType = 2;
                    sig.m_nMuxValue = dbclex::ToInt(strToken.substr(1));
                    // m3M: selected by value 3, and a multiplexor itself.
                    sig.m_bMultiplexor = strToken.size() > 2 && strToken.back() == 'M';
                    bBareM = strToken == "m";
                }
                break;
            case 2:
                ReadLayout(sig, strToken);
                if (sig.m_nStartBit < 0 || sig.m_nBitLen == 0) {
                    ShowMessage(sig.m_szName.str() +
                                (sig.m_nStartBit < 0 ? " Sig out of range" : " size is zero"));
                    if (bOut) {
                        sig = DBCSIG_T();
                        --m_nSigNext;
                    } else {
                        m_vecSig.pop_back();
                    }
                    return 0;
                }
                nPos = 3;
                break;
            case 3:
                dbclex::ReadPair(strToken, ',', ')', sig.m_dFactor, sig.m_dOffset), nPos = 4;
                break;
            case 4:
                dbclex::ReadPair(strToken, '|', ']', sig.m_dMin, sig.m_dMax), nPos = 5;
                break;
            case 5:
                sig.m_szUnit = Keep(strToken), nPos = 6;
                break;
        }
    }
    // The receivers run to the end of the line: "A, B" has a blank after its comma.
    std::string_view strReceivers = dbclex::TrimRight(walk.Rest());
    sig.m_szReceiver = UseReceivers(strReceivers);

    DBCMSG_T& msg = m_vecMsg.back();
    sig.m_nMsg = nMsg;
    ++msg.m_nSigCount;
    if (bOut)
        m_pSigLineOut[nSig] = m_nLine;
    else
        m_vecSigLine.push_back(m_nLine);
    if (bBareM) {
        sig.m_bMultiplexor = true;
        AddDiag(
            {QT_TRANSLATE_NOOP("CEngineText",
                               "signal '%1' written with a bare m is taken to be its message's multiplexor"),
             sig.m_szName},
            dsNote, DBCOBJ_SIG, nSig);
    } else if (sig.m_nMuxType == 2) {
        AddMux(nSig, sig.m_nMuxValue);
    }
    const uint32_t nHash = static_cast<uint32_t>(dbclex::HashText(sig.m_szName));
    if (bOut) {
        // The signal index of the whole file is made once the parts are merged.
        m_pSigHashOut[nSig] = nHash;
    } else {
        m_vecSigHash.push_back(nHash);
        // A message that grows past the scan limit gets its signals indexed.
        if (msg.m_nSigCount == kScanSignals + 1)
            for (int32_t i = msg.m_nFirstSig; i < msg.m_nFirstSig + msg.m_nSigCount; ++i) IndexSig(nMsg, i);
        else if (msg.m_nSigCount > kScanSignals)
            IndexSig(nMsg, nSig);
    }

    if (nPos < 3) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "SG_ '%1' without bit layout"), sig.m_szName}, dsError,
                DBCOBJ_SIG, nSig);
    } else if (sig.m_nBitLen < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "signal '%1' has a negative length"), sig.m_szName},
                dsWarning, DBCOBJ_SIG, nSig);
    } else if (GetSigByteReach(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder) > msg.m_nDLC &&
               msg.m_szName != kIndependentSignals) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "signal '%1' reaches beyond the %2 bytes of message %3"),
                 sig.m_szName, msg.m_nDLC, msg.m_nID},
                dsWarning, DBCOBJ_SIG, nSig);
    }
    return 1;
}
