// Finds the node, message or signal a person names in text ("node:ECU",
// "msg:Speed", "msg:0x18FEF100", "sig:Speed.Value"), as the command line and
// other front ends take them.
#pragma once

#include <cstdint>
#include <string_view>

class CDBCFileParsa;

// Kinds of object; the values are the diagram's entity kinds.
enum DBCObjectKind { DBCOBJ_NONE = 0, DBCOBJ_NODE = 2, DBCOBJ_MSG = 3, DBCOBJ_SIG = 4 };

// Why a reference found nothing.
enum DBCObjectRefError {
    DBCREF_OK = 0,
    DBCREF_BAD_FORM,    // not "node:", "msg:" or "sig:" followed by a name
    DBCREF_NO_NODE,     // no node of that name
    DBCREF_NO_MSG,      // no message of that name or identifier
    DBCREF_NO_SIG,      // the message exists, the signal does not
    DBCREF_NO_SIG_MSG,  // no message of the name before the signal's
};

struct DBCOBJREF_T {
    int m_nKind = DBCOBJ_NONE;
    int m_nIndex = -1;  // in the database's list of that kind
    DBCObjectRefError m_nError = DBCREF_OK;
};

// The object strWhat names, the first one in database order where names
// repeat. A message is named by its name or by its identifier as it goes on
// the bus ("0x" and hex digits; one above 0x7FF is an extended frame, and a
// small one is looked for among the standard frames first). A signal is
// named by its message's name, a dot and its own name; names holding dots
// are tried at each dot in turn.
DBCOBJREF_T FindObjectRef(const CDBCFileParsa& db, std::string_view strWhat);

// The identifier a message has on the bus: the DBC identifier without the
// bit that marks an extended frame.
constexpr uint32_t BusIdentifier(int64_t nID) {
    return static_cast<uint32_t>(nID) & 0x7FFFFFFFu;
}
constexpr bool IsExtendedFrame(int64_t nID) {
    return (static_cast<uint32_t>(nID) & 0x80000000u) != 0;
}
