/*
 * Resolves a textual reference such as "msg:0x1F4" or "sig:Engine.Speed" to an object kind and an
 * index into the database's record vectors. FindObjectRef cuts the text at its first colon and
 * hands the rest to the lookup for that kind, which reads the const database and changes nothing.
 * A miss comes back as DBCOBJ_NONE with index -1 and a code telling which step failed.
 */
#include "DBCObjectRef.h"

#include <algorithm>
#include <optional>

#include "DBCFileParsa.h"

namespace {

// "0x" or "0X" and one to eight hex digits.
std::optional<uint32_t> ParseHexId(std::string_view s) {
    // Eight digits at most fill 32 bits exactly, so the shifts below lose nothing: "0x1F4" goes 1,
    // 31, 500.
    if (s.size() < 3 || s.size() > 10 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return std::nullopt;
    uint32_t value = 0;
    for (char c : s.substr(2)) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

// Whether object nIndex of that kind has the name, as shown or as in the file.
bool HasName(const CDBCFileParsa& db, int nKind, int nIndex, std::string_view strShown, std::string_view strName) {
    if (strShown == strName) return true;
    const std::string_view strInFile = db.NameInFile(nKind, nIndex);
    // An empty in-file name counts as no match, not as a name to compare.
    return !strInFile.empty() && strInFile == strName;
}

int FindMsgByName(const CDBCFileParsa& db, std::string_view strName) {
    for (size_t i = 0; i < db.m_vecMsg.size(); ++i)
        if (HasName(db, DBCOBJ_MSG, static_cast<int>(i), db.m_vecMsg[i].m_szName, strName)) return static_cast<int>(i);
    return -1;
}

int FindMsgById(const CDBCFileParsa& db, uint32_t nBusId) {
    // The file writes an extended frame's identifier with bit 31 set; a small
    // identifier is a standard frame's unless only an extended one has it.
    const int64_t extended = static_cast<int64_t>(nBusId | 0x80000000u);
    // Widening from unsigned keeps bit 31 positive: 0x80000001 becomes 2147483649, not a negative
    // number.
    const int64_t plain = static_cast<int64_t>(nBusId);
    if (nBusId & 0x80000000u) return db.FindMsg(plain);
    if (nBusId <= 0x7FF) {
        int n = db.FindMsg(plain);
        return n >= 0 ? n : db.FindMsg(extended);
    }
    // Above 0x7FF the number no longer fits an 11-bit standard identifier, so the extended form
    // goes first: 0x18FF tries 0x800018FF, then 0x18FF.
    int n = db.FindMsg(extended);
    return n >= 0 ? n : db.FindMsg(plain);
}

int FindSigInMsg(const CDBCFileParsa& db, int nMsg, std::string_view strName) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<size_t>(nMsg)];
    // nMsg must be a valid index. The sum is taken in 64 bits so it cannot overflow, then capped
    // at the signals present.
    int end = std::min<int64_t>(static_cast<int64_t>(msg.m_nFirstSig) + msg.m_nSigCount,
                                static_cast<int64_t>(db.m_vecSig.size()));
    for (int i = std::max(0, msg.m_nFirstSig); i < end; ++i)
        if (HasName(db, DBCOBJ_SIG, i, db.m_vecSig[static_cast<size_t>(i)].m_szName, strName)) return i;
    return -1;
}

DBCOBJREF_T Found(int nKind, int nIndex) {
    return {nKind, nIndex, DBCREF_OK};
}

DBCOBJREF_T NotFound(DBCObjectRefError nError) {
    return {DBCOBJ_NONE, -1, nError};
}

}  // namespace

DBCOBJREF_T FindObjectRef(const CDBCFileParsa& db, std::string_view strWhat) {
    size_t colon = strWhat.find(':');
    if (colon == std::string_view::npos || colon + 1 == strWhat.size()) return NotFound(DBCREF_BAD_FORM);
    std::string_view kind = strWhat.substr(0, colon);
    std::string_view name = strWhat.substr(colon + 1);

    if (kind == "node") {
        int n = db.FindNode(name);
        // Runs only when FindNode missed, and stops at the first match because n is then no longer
        // negative.
        for (size_t i = 0; n < 0 && i < db.m_vecNode.size(); ++i)
            if (db.NameInFile(DBCOBJ_NODE, static_cast<int>(i)) == name) n = static_cast<int>(i);
        return n >= 0 ? Found(DBCOBJ_NODE, n) : NotFound(DBCREF_NO_NODE);
    }
    if (kind == "msg") {
        int n = -1;
        if (std::optional<uint32_t> id = ParseHexId(name)) n = FindMsgById(db, *id);
        // A message whose name looks like a hex number is still found, but an identifier that
        // matches wins.
        if (n < 0) n = FindMsgByName(db, name);
        return n >= 0 ? Found(DBCOBJ_MSG, n) : NotFound(DBCREF_NO_MSG);
    }
    if (kind == "sig") {
        // The first split whose message exists decides which error a miss gives.
        bool bMsgSeen = false;
        // Names may hold dots, so each is tried as the split, left to right: "A.B.C" gives A with
        // B.C, then A.B with C.
        for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
            std::string_view msgName = name.substr(0, dot), sigName = name.substr(dot + 1);
            if (msgName.empty() || sigName.empty()) continue;
            // Every message of that name, in order: names may repeat.
            for (size_t m = 0; m < db.m_vecMsg.size(); ++m) {
                if (!HasName(db, DBCOBJ_MSG, static_cast<int>(m), db.m_vecMsg[m].m_szName, msgName)) continue;
                bMsgSeen = true;
                int s = FindSigInMsg(db, static_cast<int>(m), sigName);
                if (s >= 0) return Found(DBCOBJ_SIG, s);
            }
        }
        // Only a name with no dot at all is malformed; "A." has one, but its empty half is
        // skipped, so it ends as DBCREF_NO_SIG_MSG.
        if (name.find('.') == std::string_view::npos) return NotFound(DBCREF_BAD_FORM);
        return NotFound(bMsgSeen ? DBCREF_NO_SIG : DBCREF_NO_SIG_MSG);
    }
    return NotFound(DBCREF_BAD_FORM);
}
