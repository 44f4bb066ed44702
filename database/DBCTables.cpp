// VERSION, BS_, value tables (VAL_TABLE_), signal groups (SIG_GROUP_) and
// the further transmitters of a message (BO_TX_BU_), and the lookups over them.
#include "DBCTables.h"

#include <algorithm>

#include "DBCFileParsa.h"
#include "DBCLexer.h"
#include "TextForms.h"

using dbclex::npos;

// A number outside DBCFrameFormat gives an empty view, which no real format has.
std::string_view FrameFormatKey(int nFormat) {
    switch (nFormat) {
        case ffStandard:
            return "standard";
        case ffExtended:
            return "extended";
        case ffFdStandard:
            return "fd_standard";
        case ffFdExtended:
            return "fd_extended";
        case ffJ1939:
            return "j1939";
        default:
            return {};
    }
}

// For 0x98FEF100 the mask drops the extended marker and leaves 0x18FEF100: priority 6, PF 0xFE
// (254), source address 0 and PGN 0xFEF1 (65265). PF is not below 240, so the destination keeps
// its default of -1.
DBCJ1939_T J1939FromId(uint64_t nID) {
    const uint32_t n = static_cast<uint32_t>(nID & 0x1FFFFFFF);
    DBCJ1939_T j1939;
    j1939.m_nPriority = static_cast<int32_t>((n >> 26) & 7);
    j1939.m_nPF = static_cast<int32_t>((n >> 16) & 0xFF);
    j1939.m_nSourceAddr = static_cast<int32_t>(n & 0xFF);
    // Extended data page, data page, PF and PS; PS is the destination of a
    // PDU1 message and part of the number of a PDU2 one.
    j1939.m_nPGN = static_cast<int32_t>((n >> 8) & 0x3FFFF);
    // The PF must be set before this test, and the destination must be read before the next line
    // clears it. 0x18EAFF21 has PF 0xEA (234), so the PGN 0xEAFF splits into destination 255 and
    // PGN 0xEA00.
    if (j1939.IsPdu1()) {
        j1939.m_nDestAddr = j1939.m_nPGN & 0xFF;
        j1939.m_nPGN &= 0x3FF00;
    }
    return j1939;
}

std::string_view RelKindKeyword(int nKind) {
    switch (nKind) {
        case rkNodeSig:
            return "BU_SG_REL_";
        case rkNodeMsg:
            return "BU_BO_REL_";
        case rkNodeEnv:
            return "BU_EV_REL_";
        default:
            return {};
    }
}

namespace {

// The entries of a value list, in an order that does not depend on how the
// file ordered them, and a hash of them.
std::vector<DBCVALUEDESC_T> SortedEntries(std::string_view strList) {
    std::vector<DBCVALUEDESC_T> vec = ParseValueDescs(strList);
    // The text breaks ties between entries of equal value. Without it, two lists with the same
    // repeated value could sort differently, and then neither the hash nor the comparison by
    // position would match.
    std::sort(vec.begin(), vec.end(), [](const DBCVALUEDESC_T& a, const DBCVALUEDESC_T& b) {
        return a.m_nValue != b.m_nValue ? a.m_nValue < b.m_nValue : a.m_strText < b.m_strText;
    });
    return vec;
}

// The result depends on the order of the entries, so callers pass what SortedEntries returned.
// Starting from the size makes the number of entries count as well.
uint64_t HashEntries(const std::vector<DBCVALUEDESC_T>& vec) {
    uint64_t nHash = vec.size();
    for (const DBCVALUEDESC_T& entry : vec)
        nHash = dbclex::HashInt(nHash ^ static_cast<uint64_t>(entry.m_nValue)) ^
                dbclex::HashText(entry.m_strText);
    return nHash;
}

// Confirms a hash match entry by entry, as different lists can share a hash. Both sides must be
// sorted; with both ends given, lists of different length compare unequal.
bool SameEntries(const std::vector<DBCVALUEDESC_T>& a, const std::vector<DBCVALUEDESC_T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.m_nValue == y.m_nValue && x.m_strText == y.m_strText;
    });
}

}  // namespace

// ---- VERSION and BS_ ----

void CDBCFileParsa::ParseVersion(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strVersion;
    bool bComplete = false;
    // The first character is looked at only after Next has found a token. On any of these failures
    // m_szVersion stays as it was.
    if (!walk.Next(strVersion, &bComplete) || !bComplete || strVersion[0] != '"') {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "VERSION without a quoted text"));
        return;
    }
    // The text is kept with its quotes.
    m_szVersion = Keep(strVersion);
}

void CDBCFileParsa::ParseBitTiming(std::string_view strText) {
    // "BS_:" or "BS_ :", then BAUDRATE : BTR1 , BTR2 or nothing, then maybe ';'.
    strText = dbclex::Trim(strText);
    if (!strText.empty() && strText[0] == ':') strText.remove_prefix(1);
    strText = dbclex::Trim(strText.substr(0, strText.find(';')));
    // Everything is reset first, so a later BS_ replaces an earlier one completely, even when the
    // later one is empty.
    m_bitTiming = {};
    if (strText.empty()) return;
    m_bitTiming.m_szText = Keep(strText);
    // Accepts plain digits only, so a sign or an inner blank fails and -1 stays free to mean "not
    // given". Any number of 18 digits fits an int64_t. On failure rOut is left alone.
    auto Number = [](std::string_view s, int64_t& rOut) {
        s = dbclex::Trim(s);
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != npos) return false;
        rOut = ParseID(s);
        return true;
    };
    std::size_t nColon = strText.find(':');
    // In "500000 : 1 , 2" the colon is at 7 and the comma at 11, so the three parts are "500000 ",
    // " 1 " and " 2", which Number trims. A baud rate without a colon is accepted alone; a comma
    // without a colon fails, because the whole text is then read as one number.
    std::size_t nComma = strText.find(',', nColon == npos ? 0 : nColon);
    bool bOk = Number(strText.substr(0, nColon), m_bitTiming.m_nBaudrate);
    if (bOk && nColon != npos)
        bOk = nComma != npos &&
              Number(strText.substr(nColon + 1, nComma - nColon - 1), m_bitTiming.m_nBTR1) &&
              Number(strText.substr(nComma + 1), m_bitTiming.m_nBTR2);
    // Number may have stored the baud rate before a later part failed, so all three are set back
    // together. m_szText still holds the text as written.
    if (!bOk) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BS_ with malformed bit timing '%1'"), strText});
        m_bitTiming.m_nBaudrate = m_bitTiming.m_nBTR1 = m_bitTiming.m_nBTR2 = -1;
    }
}

// ---- VAL_TABLE_ ----

void CDBCFileParsa::ParseValueTable(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strName;
    if (!walk.Next(strName) || strName[0] == '"' || strName == ";") {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "VAL_TABLE_ without a name"));
        return;
    }
    // The new table's position is taken before it is appended, so it equals the old size.
    const int32_t nNew = static_cast<int32_t>(m_vecValTable.size());
    DBCVALTABLE_T& table = m_vecValTable.emplace_back();
    table.m_szName = Keep(strName);
    table.m_szValueDesc = Keep(walk.After());
    const CDBCText strKept = table.m_szName;
    // A second table of the same name stays in m_vecValTable, but the name index goes on pointing
    // to the first, so FindValueTable gives the first.
    if (m_idxValTable.FindOrInsert(dbclex::HashText(strKept), nNew, [&](int32_t i) {
            return m_vecValTable[static_cast<std::size_t>(i)].m_szName == strKept;
        }) >= 0)
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "second VAL_TABLE_ named '%1'"), strName});
}

int CDBCFileParsa::FindValueTable(std::string_view strName) const {
    return m_idxValTable.Find(dbclex::HashText(strName), [&](int32_t i) {
        return m_vecValTable[static_cast<std::size_t>(i)].m_szName == strName;
    });
}

// Rebuilds the content index from the whole list, so it has to run after the last VAL_TABLE_ is
// read and before FindValueTableOf is used. Of several tables with equal contents, the first is
// the one indexed.
void CDBCFileParsa::IndexValueTableContents() {
    m_idxValTableContent.Clear();
    for (std::size_t i = 0; i < m_vecValTable.size(); ++i) {
        std::vector<DBCVALUEDESC_T> vec = SortedEntries(m_vecValTable[i].m_szValueDesc);
        // Tables without entries are left out; FindValueTableOf likewise gives up on a signal
        // without entries.
        if (vec.empty()) continue;
        m_idxValTableContent.FindOrInsert(HashEntries(vec), static_cast<int32_t>(i), [&](int32_t n) {
            return SameEntries(SortedEntries(m_vecValTable[static_cast<std::size_t>(n)].m_szValueDesc), vec);
        });
    }
}

// Matches by content, not by name or written order: a signal with 1 "On" 0 "Off" finds a table
// listing 0 "Off" 1 "On". The signal's list must go through the same sorting and hashing as
// IndexValueTableContents uses, or equal lists would be missed.
int CDBCFileParsa::FindValueTableOf(int nSig) const {
    if (nSig < 0 || static_cast<std::size_t>(nSig) >= m_vecSig.size() || m_vecValTable.empty()) return -1;
    std::vector<DBCVALUEDESC_T> vec = SortedEntries(m_vecSig[static_cast<std::size_t>(nSig)].m_szValueDesc);
    if (vec.empty()) return -1;
    return m_idxValTableContent.Find(HashEntries(vec), [&](int32_t n) {
        return SameEntries(SortedEntries(m_vecValTable[static_cast<std::size_t>(n)].m_szValueDesc), vec);
    });
}

// ---- SIG_GROUP_ ----

void CDBCFileParsa::ParseSigGroup(std::string_view strText) {
    // SIG_GROUP_ ID NAME REPETITIONS : SIGNAL SIGNAL ... ;
    dbclex::CTokenWalk walk(strText);
    std::string_view strID, strName;
    if (!walk.Next(strID) || !walk.Next(strName)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "SIG_GROUP_ without message and name"));
        return;
    }
    const int64_t nID = ParseID(strID);
    std::string_view strRest = walk.Rest();
    // For "100 Grp 1 : A B ;" the rest after the name is "1 : A B ;": the repetitions stand before
    // the colon and the signals after it.
    std::size_t nColon = strRest.find(':');
    std::string_view strRepetitions = dbclex::Trim(strRest.substr(0, nColon));
    // This check has to come before nColon + 1 is used below, since npos + 1 wraps to 0 and the
    // list would then start at the repetitions.
    if (nColon == npos || strRepetitions.empty()) {
        AddDiag(
            {QT_TRANSLATE_NOOP("CEngineText", "SIG_GROUP_ '%1' without its repetitions and ':'"), strName});
        return;
    }
    int nMsg = SeenMsg(nID);
    if (nMsg < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "SIG_GROUP_ '%1' for unknown message %2"), strName, nID});
        return;
    }
    DBCSIGGROUP_T group;
    group.m_nMsg = nMsg;
    group.m_szName = Keep(strName);
    group.m_nRepetitions = dbclex::ToInt(strRepetitions);
    std::string_view strList = strRest.substr(nColon + 1);
    // An unknown signal is reported and skipped, but the group is still stored, even if no signal
    // is left. A signal written twice is entered twice.
    dbclex::ForEachWord(strList.substr(0, strList.find(';')), [&](std::string_view strSig) {
        int nSig = SeenSigIn(nMsg, strSig);
        if (nSig >= 0)
            group.m_vecSig.push_back(nSig);
        else
            AddDiag(
                {QT_TRANSLATE_NOOP("CEngineText", "SIG_GROUP_ '%1' names unknown signal '%2' of message %3"),
                 strName, strSig, nID});
    });
    m_vecSigGroup.push_back(std::move(group));
}

// GetSigGroupsOf searches by bisection and relies on this order, so the sort must come first and
// must be repeated if m_nMsg values change. Being stable, it leaves the groups of one message in
// file order. Positions in m_vecSigGroup taken before the sort no longer hold.
void CDBCFileParsa::SortSigGroups() {
    std::stable_sort(m_vecSigGroup.begin(), m_vecSigGroup.end(),
                     [](const DBCSIGGROUP_T& a, const DBCSIGGROUP_T& b) { return a.m_nMsg < b.m_nMsg; });
}

// Returns positions in m_vecSigGroup, ascending. A group's signals all belong to its message, so
// only the run of groups for the signal's own message is searched.
std::vector<int32_t> CDBCFileParsa::GetSigGroupsOf(int nSig) const {
    std::vector<int32_t> vec;
    if (nSig < 0 || static_cast<std::size_t>(nSig) >= m_vecSig.size()) return vec;
    const int32_t nMsg = m_vecSig[static_cast<std::size_t>(nSig)].m_nMsg;
    auto it = std::lower_bound(m_vecSigGroup.begin(), m_vecSigGroup.end(), nMsg,
                               [](const DBCSIGGROUP_T& group, int32_t n) { return group.m_nMsg < n; });
    for (; it != m_vecSigGroup.end() && it->m_nMsg == nMsg; ++it)
        if (std::find(it->m_vecSig.begin(), it->m_vecSig.end(), nSig) != it->m_vecSig.end())
            vec.push_back(static_cast<int32_t>(it - m_vecSigGroup.begin()));
    return vec;
}

// ---- BO_TX_BU_ ----

void CDBCFileParsa::ParseTxNodes(std::string_view strText) {
    // BO_TX_BU_ ID : NODE,NODE ;
    std::size_t nColon = strText.find(':');
    std::string_view strID = dbclex::Trim(strText.substr(0, nColon));
    if (nColon == npos || strID.empty()) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "BO_TX_BU_ without message and ':'"));
        return;
    }
    const int64_t nID = ParseID(strID);
    int nMsg = SeenMsg(nID);
    if (nMsg < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BO_TX_BU_ for unknown message %1"), nID});
        return;
    }
    // While the file is read, the list holds name uses, as m_nTxNode does.
    DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
    // The transmitter named by the message itself goes first, and only while the list is empty, so
    // a second BO_TX_BU_ for the same message adds to what the first one collected.
    if (msg.m_vecTxNode.empty() && msg.m_nTxNode >= 0) msg.m_vecTxNode = {msg.m_nTxNode};
    std::string_view strList = strText.substr(nColon + 1);
    bool bAny = false;
    dbclex::ForEachWord(strList.substr(0, strList.find(';')), [&](std::string_view strName) {
        bAny = true;
        int32_t nUse = UseName(strName);
        // A use already in the list is not added again, including the message's own transmitter
        // placed there above.
        if (std::find(msg.m_vecTxNode.begin(), msg.m_vecTxNode.end(), nUse) == msg.m_vecTxNode.end())
            msg.m_vecTxNode.push_back(nUse);
    });
    if (!bAny) AddDiag({QT_TRANSLATE_NOOP("CEngineText", "BO_TX_BU_ for message %1 without nodes"), nID});
}

// ---- Frame format, cycle time, send type ----

namespace {

// Reads one attribute of many objects: the text an object's value
// (else the definition's default) stands for. A quoted text loses its
// quotes; for an enumeration a number gives its label. The labels are split
// once, not once per message.
class CAttrReader {
public:
    // A null definition is allowed and makes Text return an empty view. The reader holds on to the
    // pointer, so the vector containing the definition must not be resized while the reader is in
    // use.
    explicit CAttrReader(const DBCAttribute* pDef) : m_pDef(pDef) {
        if (pDef && pDef->m_nType == 2) m_vecLabel = EnumLabels(pDef->m_szRange);
    }

    std::string_view Text(const std::vector<DBCAttribute>& vecAttr) const {
        if (!m_pDef) return {};
        // The last value counts. A value shares its definition's name text.
        const CDBCText* pValue = &m_pDef->m_szDefault;
        for (auto it = vecAttr.rbegin(); it != vecAttr.rend(); ++it) {
            // Comparing the addresses settles the usual case without reading the text; the full
            // comparison catches equal names stored separately.
            if (it->m_szName.data() == m_pDef->m_szName.data() || it->m_szName == m_pDef->m_szName) {
                pValue = &it->m_szValue;
                break;
            }
        }
        // A value that is present but empty gives an empty result; the default is used only when
        // the object has no value at all.
        std::string_view strValue = dbclex::Trim(*pValue);
        if (!strValue.empty() && strValue[0] == '"') return Unquote(strValue);
        // An unquoted number counts labels from 0: with the labels A, B, C the value 1 gives B. A
        // number past the last label gives an empty view rather than the digits.
        if (m_pDef->m_nType == 2 && !strValue.empty() && strValue.find_first_not_of("0123456789") == npos) {
            const int32_t n = dbclex::ToInt(strValue);
            return static_cast<std::size_t>(n) < m_vecLabel.size() ? m_vecLabel[static_cast<std::size_t>(n)]
                                                                   : std::string_view();
        }
        return strValue;
    }

private:
    const DBCAttribute* m_pDef;
    std::vector<std::string_view> m_vecLabel;
};

}  // namespace

// Fills in frame format, cycle time and send type of each message from its attributes, so
// definitions, defaults and values must all have been read before. BusFrameFormat and GetJ1939
// depend on its result.
void CDBCFileParsa::ResolveMessageInfo() {
    // The database's protocol: its value, else the definition's default.
    bool bJ1939 = false;
    // Attribute names are stored with their double quotes, so the names looked up here carry them
    // too.
    int nProtocol = FindAttrDef(akDatabase, "\"ProtocolType\"");
    if (nProtocol >= 0)
        bJ1939 =
            CAttrReader(&m_vecDbAttrDef[static_cast<std::size_t>(nProtocol)]).Text(m_vecDbAttr) == "J1939";
    auto Def = [this](std::string_view strName) {
        int nDef = FindAttrDef(akMsg, strName);
        return nDef < 0 ? nullptr : &m_vecMsgAttrDef[static_cast<std::size_t>(nDef)];
    };
    // Where a definition is missing, its reader gives empty text for each message: the format then
    // follows from the identifier and protocol, the cycle time is -1 and the send type is not set.
    const CAttrReader format(Def("\"VFrameFormat\"")), cycle(Def("\"GenMsgCycleTime\"")),
        send(Def("\"GenMsgSendType\""));
    // Send types are a handful of labels: each is kept once.
    std::vector<CDBCText> vecSendType;
    std::string strSendBuffer;
    for (DBCMSG_T& msg : m_vecMsg) {
        // The sign is tested first because a negative number such as -1 also has bit 31 set and
        // would pass for an extended identifier.
        const bool bExtended = msg.m_nID >= 0 && (msg.m_nID & 0x80000000) != 0;
        const std::string_view strFormat = format.Text(msg.m_vecAttr);
        // The label decides only between CAN and CAN FD; the width comes from the identifier.
        // "StandardCAN_FD" on an extended identifier therefore becomes ffFdExtended.
        const bool bFd = strFormat == "StandardCAN_FD" || strFormat == "ExtendedCAN_FD";
        const bool bCan = strFormat == "StandardCAN" || strFormat == "ExtendedCAN";
        // A J1939 parameter group needs a 29-bit identifier; the protocol
        // makes one of every extended message whose format says nothing else.
        if (bExtended && (strFormat == "J1939PG" || (bJ1939 && !bFd && !bCan)))
            msg.m_nFrameFormat = ffJ1939;
        else if (bFd)
            msg.m_nFrameFormat = bExtended ? ffFdExtended : ffFdStandard;
        else
            msg.m_nFrameFormat = bExtended ? ffExtended : ffStandard;

        const std::string_view strCycle = cycle.Text(msg.m_vecAttr);
        // Only digits and dots are accepted, so a missing value, a sign or any other text gives
        // -1, which stays distinct from a written 0.
        msg.m_nCycleTime = !strCycle.empty() && strCycle.find_first_not_of("0123456789.") == npos
                               ? dbclex::ToInt(strCycle)
                               : -1;
        // Kept as shown: escapes decoded.
        const std::string_view strSend = Unescape(send.Text(msg.m_vecAttr), strSendBuffer);
        if (strSend.empty()) continue;
        auto it = std::find(vecSendType.begin(), vecSendType.end(), strSend);
        // The label is kept before it is stored, because strSendBuffer is used again for the next
        // message. Inserting can move the vector's elements, so the iterator is taken anew from
        // insert.
        if (it == vecSendType.end()) it = vecSendType.insert(it, Keep(strSend));
        msg.m_szSendType = *it;
    }
}

// The definition alone counts, even if no message has a value for it.
bool DeclaresFrameFormats(const CDBCFileParsa& db) {
    return std::any_of(db.m_vecMsgAttrDef.begin(), db.m_vecMsgAttrDef.end(),
                       [](const DBCAttribute& def) { return def.m_szName == "\"VFrameFormat\""; });
}

bool IsFdByLength(const CDBCFileParsa& db, int nMsg) {
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= db.m_vecMsg.size()) return false;
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    // The cheap tests come first, so the definitions are scanned only for long messages. With no
    // VFrameFormat defined, a 64-byte standard message gives true and an 8-byte one false; J1939
    // messages never count.
    return msg.m_nDLC > 8 && (msg.m_nFrameFormat == ffStandard || msg.m_nFrameFormat == ffExtended) &&
           !DeclaresFrameFormats(db);
}

int BusFrameFormat(const CDBCFileParsa& db, int nMsg) {
    // A position outside the list gives ffStandard, not an error value.
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= db.m_vecMsg.size()) return ffStandard;
    const int nFormat = db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nFrameFormat;
    if (!IsFdByLength(db, nMsg)) return nFormat;
    // IsFdByLength lets through only ffStandard and ffExtended, so these two cases are complete.
    return nFormat == ffExtended ? ffFdExtended : ffFdStandard;
}

// When it returns false, rOut is left unchanged.
bool CDBCFileParsa::GetJ1939(int nMsg, DBCJ1939_T& rOut) const {
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= m_vecMsg.size()) return false;
    const DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
    if (msg.m_nFrameFormat != ffJ1939) return false;
    // ResolveMessageInfo gives ffJ1939 only to identifiers that are not negative, so the cast
    // keeps the value.
    rOut = J1939FromId(static_cast<uint64_t>(msg.m_nID));
    return true;
}
