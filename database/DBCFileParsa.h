// The in-memory database of one DBC file, and the reader that fills it.
//
// Records refer to one another only by index into the lists of the
// CDBCFileParsa that holds them. Texts are kept whole and as written in the
// file (comments, units and attribute names keep their double quotes); they
// are bytes in the file's encoding and are decoded only where they are shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Archive.h"

// One attribute definition, or one attribute value: a value is a complete copy
// of its definition with m_szValue filled in.
struct DBCAttribute {
    std::string m_szName;     // with its double quotes
    int32_t m_nType = 0;      // 1 STRING, 2 ENUM, 3 FLOAT, 4 INT, 5 HEX, 0 other
    std::string m_szType;     // the type keyword as written
    std::string m_szRange;    // enumeration list or minimum and maximum; empty for STRING
    std::string m_szDefault;  // from BA_DEF_DEF_, as written
    std::string m_szValue;    // from BA_, as written
};

// One message that a node receives, with the signals of it that the node receives.
struct NODE_ReceMSG_T {
    int32_t m_nMsg = 0;
    std::vector<int32_t> m_vecSig;
};

struct DBCNODE_T {
    std::string m_szName;
    int32_t m_nFirstTxMsg = 0;
    int32_t m_nTxMsgCount = 0;
    std::vector<NODE_ReceMSG_T> m_vecReceMsg;
    std::string m_szComment;  // with its quotes
    std::vector<DBCAttribute> m_vecAttr;
    int32_t m_nAttrCount = 0;
};

struct DBCMSG_T {
    int64_t m_nID = 0;        // as written; bit 31 marks an extended frame
    std::string m_szName;     // without the colon that ends it in the file
    int32_t m_nDLC = 0;       // length in bytes as written
    int32_t m_nFirstSig = 0;
    int32_t m_nSigCount = 0;
    int32_t m_nTxNode = -1;   // index in m_vecNode, -1 when there is no transmitter
    std::string m_szComment;
    std::vector<DBCAttribute> m_vecAttr;
    int32_t m_nAttrCount = 0;
};

struct DBCSIG_T {
    std::string m_szName;
    uint8_t m_nMuxType = 0;   // 0 plain, 1 multiplexor (M), 2 multiplexed (mN)
    int32_t m_nMuxValue = 0;
    int32_t m_nStartBit = 0;
    int32_t m_nBitLen = 0;
    uint8_t m_nByteOrder = 0; // 1 little-endian (Intel), 0 big-endian (Motorola)
    uint8_t m_nValueType = 0; // 0 unsigned, 1 signed
    double m_dFactor = 0;
    double m_dOffset = 0;
    double m_dMin = 0;
    double m_dMax = 0;
    std::string m_szUnit;     // with its quotes
    std::string m_szReceiver; // receiver names as written, separated by commas
    std::vector<int32_t> m_vecRxNode;
    uint8_t m_nSigValType = 0; // 0 integer, 1 IEEE float, 2 IEEE double
    int32_t m_nMsg = 0;
    std::string m_szComment;
    std::string m_szValueDesc; // raw text of the VAL_ statement after the signal name
    std::vector<DBCAttribute> m_vecAttr;
    int32_t m_nAttrCount = 0;
};

// A statement the reader skipped or could only partly use.
struct DBCDIAG_T {
    int32_t m_nLine = 0; // 1-based line number in the file
    std::string m_strText;
};

class CDBCFileParsa {
public:
    CDBCFileParsa();
    virtual ~CDBCFileParsa();

    // Shows a text to the user with an OK button. The reader calls it for a
    // rejected signal layout and a malformed attribute definition.
    using MessageBoxFn = std::function<void(const std::string& strText)>;
    void SetMessageBox(MessageBoxFn fn) { m_fnMessageBox = std::move(fn); }

    // Reads the archive to its end. Returns 1 when the whole file was read,
    // 0 when a signal layout was rejected. Does not set m_bLoaded.
    int Load(CArchive& ar);

    void Clear();
    void Reset();

    // Post-load steps, in this order, once per successful load.
    void GroupMessagesByNode();
    void ReorderSignals();
    void CountTxMessages();
    void BuildReceiveLists();
    void BuildReceiveList(int nNode);
    // Gives nodes, messages and signals the full names that the file keeps in
    // the System*LongSymbol attributes. Runs after the four steps above.
    void ApplyLongNames();
    // All of the above, in order.
    void RunPostLoad();

    // Lookups through the indexes built while reading; -1 when not found.
    int FindNode(std::string_view strName) const;
    int FindMsg(int64_t nID) const;
    // The signal of that name in the message of that identifier.
    int FindSig(int64_t nMsgID, std::string_view strName) const;

    static const char* SkipBlanks(const char* p);
    // Copies the token at p into strOut: a quoted string runs to its closing
    // quote (a quote escaped with a backslash does not close it), anything else
    // to the next separator. Returns 0 for an unterminated quoted string or a null p.
    static int GetField(std::string& strOut, const char* p, int nField, char chSep);
    static int GetKeywordCode(std::string_view strToken);
    static int64_t ParseID(std::string_view strText);
    static int GetAttrType(std::string_view strKeyword);

public:
    int32_t m_bLoaded = 0;
    std::vector<DBCAttribute> m_vecDbAttrDef;
    std::vector<DBCAttribute> m_vecNodeAttrDef;
    std::vector<DBCAttribute> m_vecMsgAttrDef;
    std::vector<DBCAttribute> m_vecSigAttrDef;
    std::vector<DBCNODE_T> m_vecNode;
    std::vector<DBCMSG_T> m_vecMsg;
    std::vector<DBCSIG_T> m_vecSig;
    std::vector<DBCAttribute> m_vecDbAttr;
    int32_t m_nDbAttrCount = 0;
    std::string m_szDbComment;

    // Number of nodes that BU_ statements declared; nodes after them were
    // created for transmitter and receiver names that no BU_ declared.
    int32_t m_nDeclaredNodes = 0;
    // True when every byte of the file read so far is valid UTF-8.
    bool m_bUtf8 = true;
    std::vector<DBCDIAG_T> m_vecDiag;

private:
    // (implementation members: line buffer, scratch strings, hash indexes)
    MessageBoxFn m_fnMessageBox;
};
