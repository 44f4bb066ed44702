// The records of what a DBC file says beyond nodes, messages and signals:
// multiplexing, value tables, signal groups, environment variables, relation
// attributes, frame formats and the J1939 fields of an identifier.
//
// CDBCFileParsa holds them in side tables beside its record lists, so that a
// signal record does not grow for what few signals have. Entries refer to
// records by their position in the lists; the post-load steps move messages
// and signals and renumber these references with them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "DBCText.h"
#include "IndexList.h"

// One attribute definition, or one attribute value: a value is a complete copy
// of its definition with m_szValue filled in.
struct DBCAttribute {
    CDBCText m_szName;     // with its double quotes
    int32_t m_nType = 0;   // 1 STRING, 2 ENUM, 3 FLOAT, 4 INT, 5 HEX, 0 other
    CDBCText m_szType;     // the type keyword as written
    CDBCText m_szRange;    // enumeration list or minimum and maximum; empty for STRING
    CDBCText m_szDefault;  // from BA_DEF_DEF_, as written
    CDBCText m_szValue;    // from BA_, as written
};

// ---- Multiplexing ----

// Multiplexor values from m_nLo to m_nHi, both included, as raw values.
struct DBCMUXRANGE_T {
    int64_t m_nLo = 0;
    int64_t m_nHi = 0;

    bool Contains(int64_t nValue) const { return nValue >= m_nLo && nValue <= m_nHi; }
    friend bool operator==(const DBCMUXRANGE_T&, const DBCMUXRANGE_T&) = default;
    friend bool operator<(const DBCMUXRANGE_T& a, const DBCMUXRANGE_T& b) {
        return a.m_nLo != b.m_nLo ? a.m_nLo < b.m_nLo : a.m_nHi < b.m_nHi;
    }
};

// One multiplexed signal (written mN or mNM): the multiplexor that selects it
// and the values of that multiplexor that do. From SG_MUL_VAL_ when the file
// gives one for the signal; otherwise the plain reading: the message's first
// multiplexor that is not multiplexed itself (written M, or a bare m), value N.
struct DBCMUX_T {
    int32_t m_nSig = -1;         // the multiplexed signal
    int32_t m_nMuxSig = -1;      // its multiplexor, in the same message; -1 when there is none
    uint32_t m_nFirstRange = 0;  // its ranges: m_vecMuxRange[m_nFirstRange, + m_nRangeCount)
    uint32_t m_nRangeCount = 0;  // never 0
    bool m_bExtended = false;    // the multiplexor and ranges come from SG_MUL_VAL_
};

// The values of one multiplexor of a message that select its signals: each
// distinct range once, in ascending order.
struct DBCMUXUSE_T {
    int32_t m_nMuxSig = -1;
    std::vector<DBCMUXRANGE_T> m_vecRange;
};

// ---- Messages: frame format and J1939 ----

// How a message goes on the bus. From the message's VFrameFormat attribute
// (its value, else the definition's default) and the database's ProtocolType;
// whether the identifier is 29 bits always comes from the identifier itself.
enum DBCFrameFormat : uint8_t {
    ffStandard = 0,    // CAN, 11-bit identifier
    ffExtended = 1,    // CAN, 29-bit identifier
    ffFdStandard = 2,  // CAN FD, 11-bit identifier
    ffFdExtended = 3,  // CAN FD, 29-bit identifier
    ffJ1939 = 4,       // J1939 parameter group (29-bit identifier)
};

// A stable lower-case name of the format ("standard", "extended",
// "fd_standard", "fd_extended", "j1939"), for files and scripts.
std::string_view FrameFormatKey(int nFormat);

class CDBCFileParsa;
// Whether the file defines the VFrameFormat attribute. Many files written
// for CAN FD never say so: in a file that does not, a message longer than 8
// bytes is taken to be a CAN FD frame.
bool DeclaresFrameFormats(const CDBCFileParsa& db);
// Message nMsg is CAN FD by its length alone, as above.
bool IsFdByLength(const CDBCFileParsa& db, int nMsg);
// The format message nMsg goes on the bus with: its own, or CAN FD by its
// length (ffFdStandard, ffFdExtended).
int BusFrameFormat(const CDBCFileParsa& db, int nMsg);

// The fields of a J1939 identifier.
struct DBCJ1939_T {
    int32_t m_nPriority = 0;    // 0 (highest) to 7
    int32_t m_nPGN = 0;         // 18 bits; for PDU1 with the destination byte zeroed
    int32_t m_nPF = 0;          // PDU format: below 240 PDU1 (addressed), else PDU2 (broadcast)
    int32_t m_nSourceAddr = 0;  // 0 to 255
    int32_t m_nDestAddr = -1;   // PDU1: 0 to 255 (255 is global); PDU2: -1, none

    bool IsPdu1() const { return m_nPF < 240; }
    friend bool operator==(const DBCJ1939_T&, const DBCJ1939_T&) = default;
};

// The J1939 fields of the low 29 bits of an identifier (bit 31, which marks
// an extended identifier in a DBC file, and the bits above 28 are ignored).
DBCJ1939_T J1939FromId(uint64_t nID);

// ---- Value tables, signal groups ----

// VAL_TABLE_ NAME 1 "On" 0 "Off" ;
struct DBCVALTABLE_T {
    CDBCText m_szName;
    CDBCText m_szValueDesc;  // the raw list after the name, as a signal's m_szValueDesc
};

// SIG_GROUP_ ID NAME REPETITIONS : SIGNAL ... ;
struct DBCSIGGROUP_T {
    int32_t m_nMsg = -1;  // the message
    CDBCText m_szName;
    int32_t m_nRepetitions = 0;
    std::vector<int32_t> m_vecSig;  // its signals, in the order written; each in the message
};

// ---- Environment variables ----

// EV_ NAME : TYPE [MIN|MAX] "UNIT" INITIAL ID ACCESS_TYPE NODE,NODE ;
struct DBCENVVAR_T {
    CDBCText m_szName;
    int32_t m_nType = 0;  // 0 integer, 1 float, 2 string, as written
    double m_dMin = 0;
    double m_dMax = 0;
    CDBCText m_szUnit;  // with its quotes
    double m_dInitial = 0;
    int64_t m_nID = 0;
    CDBCText m_szAccessType;              // as written, DUMMY_NODE_VECTOR0 to 3, maybe with 8000 for strings
    int32_t m_nAccess = 0;                // 0 unrestricted, 1 read, 2 write, 3 read and write
    CDBCText m_szAccessNodes;             // the node list as written
    CIndexList<2> m_vecAccessNode;        // the nodes of that list that are known, in the order written
    int32_t m_nDataSize = -1;             // bytes, from ENVVAR_DATA_; -1 without one
    CDBCText m_szComment;                 // from CM_ EV_, with its quotes
    CDBCText m_szValueDesc;               // raw text of its VAL_ statement after the name
    std::vector<DBCAttribute> m_vecAttr;  // values of BA_ ... EV_, in file order
};

// ---- Relation attributes ----

// The objects a relation attribute is given to: a node and one of its
// signals, messages or environment variables.
enum DBCRelKind : int32_t {
    rkNodeSig = 0,  // BU_SG_REL_
    rkNodeMsg = 1,  // BU_BO_REL_
    rkNodeEnv = 2,  // BU_EV_REL_
};

// The keyword of a relation kind ("BU_SG_REL_"…), or an empty view.
std::string_view RelKindKeyword(int nKind);

// A relation attribute definition (BA_DEF_REL_, with its BA_DEF_DEF_REL_
// default; the objects are -1) or value (BA_REL_: a copy of its definition,
// as DBCAttribute values are, with the value and its objects).
struct DBCRELATTR_T {
    int32_t m_nKind = rkNodeSig;  // DBCRelKind
    int32_t m_nNode = -1;
    int32_t m_nMsg = -1;     // node–message and node–signal: the message
    int32_t m_nSig = -1;     // node–signal: the signal
    int32_t m_nEnvVar = -1;  // node–environment variable: the variable
    DBCAttribute m_attr;
};

// ---- Bit timing ----

// BS_: BAUDRATE : BTR1 , BTR2 ; most files leave it empty.
struct DBCBITTIMING_T {
    CDBCText m_szText;         // as written between "BS_:" and the ';', trimmed
    int64_t m_nBaudrate = -1;  // -1 when not given
    int64_t m_nBTR1 = -1;
    int64_t m_nBTR2 = -1;
};
