// The in-memory database of one DBC file, and the reader that fills it.
//
// Records refer to one another only by index into the lists of the
// CDBCFileParsa that holds them. Texts are kept whole and as written in the
// file (comments, units and attribute names keep their double quotes); they
// are bytes in the file's encoding and are decoded only where they are shown.
// Their bytes live in the database's text pool (DBCText.h).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Archive.h"
#include "DBCDiag.h"
#include "DBCDiagCap.h"
#include "DBCIndex.h"
#include "DBCObjectRef.h"
#include "DBCTables.h"
#include "DBCText.h"
#include "IndexList.h"

// One message that a node receives, with the signals of it that the node receives.
struct NODE_ReceMSG_T {
    int32_t m_nMsg = 0;
    CIndexList<2> m_vecSig;
};

struct DBCNODE_T {
    CDBCText m_szName;
    int32_t m_nFirstTxMsg = 0;
    int32_t m_nTxMsgCount = 0;
    std::vector<NODE_ReceMSG_T> m_vecReceMsg;
    CDBCText m_szComment;  // with its quotes
    std::vector<DBCAttribute> m_vecAttr;
    int32_t m_nAttrCount = 0;
    int32_t m_nLine = 0;  // the BU_ line that declares it, else the line that first names it
};

struct DBCMSG_T {
    int64_t m_nID = 0;   // as written; bit 31 marks an extended frame
    CDBCText m_szName;   // without the colon that ends it in the file
    int32_t m_nDLC = 0;  // length in bytes as written
    int32_t m_nFirstSig = 0;
    int32_t m_nSigCount = 0;
    int32_t m_nTxNode = -1;  // index in m_vecNode, -1 when there is no transmitter
    CDBCText m_szComment;
    std::vector<DBCAttribute> m_vecAttr;
    int32_t m_nAttrCount = 0;
    // Set when the whole file has been read:
    // All its transmitters: m_nTxNode, then the nodes of BO_TX_BU_ in file
    // order, each once.
    CIndexList<2> m_vecTxNode;
    uint8_t m_nFrameFormat = ffStandard;  // DBCFrameFormat
    int32_t m_nCycleTime = -1;            // GenMsgCycleTime, its value else its default; -1 without either
    CDBCText m_szSendType;                // GenMsgSendType as its label, escapes decoded; empty without one
    int32_t m_nLine = 0;                  // of its BO_ statement
};

// The small members sit together and the texts and index lists pack to 4
// bytes, so that the record takes 160 bytes: a large file has a million of
// these.
struct DBCSIG_T {
    CDBCText m_szName;
    int32_t m_nMuxValue = 0;
    int32_t m_nStartBit = 0;
    int32_t m_nBitLen = 0;
    uint8_t m_nMuxType = 0;     // 0 plain, 1 multiplexor (M), 2 multiplexed (mN)
    uint8_t m_nByteOrder = 0;   // 1 little-endian (Intel), 0 big-endian (Motorola)
    uint8_t m_nValueType = 0;   // 0 unsigned, 1 signed
    uint8_t m_nSigValType = 0;  // 0 integer, 1 IEEE float, 2 IEEE double
    // Selects other signals of its message: written M, mNM, or (in some
    // files) a bare m. Fills room the alignment of m_dFactor leaves.
    bool m_bMultiplexor = false;
    double m_dFactor = 0;
    double m_dOffset = 0;
    double m_dMin = 0;
    double m_dMax = 0;
    CDBCText m_szUnit;      // with its quotes
    CDBCText m_szReceiver;  // receiver names as written, separated by commas
    CIndexList<3> m_vecRxNode;
    int32_t m_nMsg = 0;
    int32_t m_nAttrCount = 0;
    CDBCText m_szComment;
    CDBCText m_szValueDesc;  // raw text of the VAL_ statement after the signal name
    std::vector<DBCAttribute> m_vecAttr;
};
static_assert(sizeof(void*) != 8 || sizeof(DBCSIG_T) <= 160,
              "rare data goes into side tables, not the signal");

class CDBCFileParsa {
public:
    // Codes of the keyword table: the first token of a statement, and the
    // object kind inside CM_, BA_DEF_ and BA_ statements.
    enum KeywordCode {
        kwNone = -1,
        kwVersion = 0,
        kwBS = 1,
        kwNS = 2,
        kwBU = 3,
        kwBO = 4,
        kwSG = 5,
        kwBaDef = 6,
        kwBaDefDef = 7,
        kwBa = 8,
        kwVal = 12,
        kwCM = 14,
        kwEV = 17,
        kwSigValType = 18,
        kwValTable = 19,
        kwSgMulVal = 20,
        kwSigGroup = 21,
        kwBoTxBu = 22,
        kwEnvVarData = 23,
        kwBaDefRel = 24,
        kwBaDefDefRel = 25,
        kwBaRel = 26,
    };

    CDBCFileParsa();
    virtual ~CDBCFileParsa();
    // A database moves whole; a copy would share the texts of its pool.
    CDBCFileParsa(CDBCFileParsa&&) = default;
    CDBCFileParsa& operator=(CDBCFileParsa&&) = default;
    CDBCFileParsa(const CDBCFileParsa&) = delete;
    CDBCFileParsa& operator=(const CDBCFileParsa&) = delete;

    // Shows a text to the user with an OK button. The reader calls it for a
    // rejected signal layout and a malformed attribute definition.
    using MessageBoxFn = std::function<void(const std::string& strText)>;
    void SetMessageBox(MessageBoxFn fn) { m_fnMessageBox = std::move(fn); }

    // Reads the archive to its end. Returns 1 when the whole file was read,
    // 0 when a signal layout was rejected or reading the file failed (the
    // archive's IsError tells which). Does not set m_bLoaded.
    //
    // A large file (a regular file or a buffer, not a pipe) is cut into parts
    // at statement boundaries that are read on all the processors the process
    // may run on (DBCParallelLoad.cpp); the database, its diagnostics and the
    // messages shown are the same as from one reading in order. Wherever the
    // parts could not give exactly that, the file is read again in order.
    int Load(CArchive& ar);
    // The number of parts the next loads cut a file into: 0 (the default)
    // chooses from the file's size and the processors, 1 reads in order on
    // one thread, more cuts even a small file into that many (for tests).
    void SetLoadParts(int nParts) { m_nLoadParts = nParts; }
    // How the last Load read the file: the parts it read in parallel, 1 when
    // it read in order (also after the parts gave up).
    int GetLoadedParts() const { return m_nLoadedParts; }

    void Clear();
    void Reset();

    // Post-load steps, in this order, once per successful load.
    void GroupMessagesByNode();
    void ReorderSignals();
    void CountTxMessages();
    void BuildReceiveLists();
    void BuildReceiveList(int nNode);
    // Gives nodes, messages, signals and environment variables the full names
    // that the file keeps in the System*LongSymbol attributes. Runs after the
    // four steps above.
    void ApplyLongNames();
    // All of the above, in order.
    void RunPostLoad();
    // The name a node (DBCOBJ_NODE), message or signal has in the file where
    // a long name replaced it; empty where the object has one name only.
    std::string_view NameInFile(int nKind, int nObject) const;

    // Lookups through the indexes built while reading; -1 when not found.
    // After the post-load steps they find records by their new positions and
    // names.
    int FindNode(std::string_view strName) const;
    int FindMsg(int64_t nID) const;
    // The signal of that name in the message of that identifier.
    int FindSig(int64_t nMsgID, std::string_view strName) const;
    int FindValueTable(std::string_view strName) const;
    int FindEnvVar(std::string_view strName) const;

    // ---- Multiplexing (DBCMultiplex.cpp) ----
    // Every signal written mN or mNM has a DBCMUX_T in m_vecMux; multiplexors
    // are in the signal's own message, and following a signal's multiplexor,
    // its multiplexor's and so on always ends: the reader refuses an
    // SG_MUL_VAL_ that would close a loop. A signal written with a bare m is
    // read as m0 (m_nMuxType 2) by the plain reading, but taken here for
    // what the files that write it mean: its message's multiplexor, not
    // multiplexed itself.

    // The record of a multiplexed signal; nullptr for any other.
    const DBCMUX_T* FindMux(int nSig) const;
    // The multiplexor that selects signal nSig: -1 for a signal that is not
    // multiplexed, and for a multiplexed one whose message has no multiplexor.
    int GetMultiplexor(int nSig) const;
    // The multiplexor values that select signal nSig; empty when it is not
    // multiplexed. Without SG_MUL_VAL_ that is [N, N] for a signal written mN.
    std::span<const DBCMUXRANGE_T> GetMuxRanges(int nSig) const;
    // True for a signal written M, mNM or a bare m (m_bMultiplexor).
    bool IsMultiplexor(int nSig) const;
    // True when signal nSig is in a frame whose multiplexors have the raw
    // values that fnRaw(int nMuxSig) -> int64_t gives: a plain signal always
    // is; a multiplexed one when its multiplexor is in the frame and has one
    // of the signal's values. A multiplexed signal without a multiplexor never
    // is. fnRaw is asked only for the multiplexors on the signal's chain.
    template <class GetRaw>
    bool IsSignalActive(int nSig, GetRaw fnRaw) const {
        for (const DBCMUX_T* pMux = FindMux(nSig); pMux; pMux = FindMux(pMux->m_nMuxSig)) {
            if (pMux->m_nMuxSig < 0) return false;
            const int64_t nValue = fnRaw(pMux->m_nMuxSig);
            bool bIn = false;
            for (const DBCMUXRANGE_T& range : MuxRanges(*pMux)) bIn = bIn || range.Contains(nValue);
            if (!bIn) return false;
        }
        return true;
    }
    // Each multiplexor of message nMsg, in signal order, with the distinct
    // ranges that select its signals (empty for a multiplexor that selects
    // none).
    std::vector<DBCMUXUSE_T> GetMuxUses(int nMsg) const;
    std::span<const DBCMUXRANGE_T> MuxRanges(const DBCMUX_T& mux) const {
        return {m_vecMuxRange.data() + mux.m_nFirstRange, mux.m_nRangeCount};
    }

    // ---- Messages, value tables, signal groups (DBCTables.cpp) ----
    // The J1939 fields of message nMsg when its frame format is ffJ1939;
    // false, and rOut untouched, for any other.
    bool GetJ1939(int nMsg, DBCJ1939_T& rOut) const;
    // The value table whose entries are the signal's value descriptions
    // exactly (the same values with the same texts, in any order): writers
    // copy a table into a signal's VAL_, and the file keeps no other link.
    // The first such table, or -1.
    int FindValueTableOf(int nSig) const;
    // Positions in m_vecSigGroup of the groups that hold signal nSig.
    std::vector<int32_t> GetSigGroupsOf(int nSig) const;

    static const char* SkipBlanks(const char* p);
    // Copies the token at p into strOut: a quoted string runs to its closing
    // quote (a quote escaped with a backslash does not close it), anything else
    // to the next separator. Returns 0 for an unterminated quoted string or a null p.
    static int GetField(std::string& strOut, const char* p, int nField, char chSep);
    static int GetKeywordCode(std::string_view strToken);
    // The keyword token of the statement at strLine[nPos]; false when it is
    // a quoted string that does not close.
    static bool StatementToken(std::string_view strLine, std::size_t nPos, std::string_view& rToken);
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
    CDBCText m_szDbComment;
    // Holds the bytes of every text above; emptied with the records.
    CDBCTextPool m_textPool;
    // A text of this database: the bytes are copied into its pool.
    CDBCText Keep(std::string_view s) { return m_textPool.Keep(s); }

    // Number of nodes that BU_ statements declared; nodes after them were
    // created for transmitter and receiver names that no BU_ declared.
    int32_t m_nDeclaredNodes = 0;
    // True when every byte of the file read so far is valid UTF-8.
    bool m_bUtf8 = true;
    // Ordered by line.
    std::vector<DBCDIAG_T> m_vecDiag;
    // The line of each signal's SG_ statement, by position in m_vecSig.
    std::vector<int32_t> m_vecSigLine;

    // The names that long names replaced, by kind (DBCObjectKind) and position.
    struct NameInFileEntry {
        int32_t nKind = 0;
        int32_t nObject = 0;
        CDBCText strName;
        auto Key() const { return std::pair(nKind, nObject); }
    };
    std::vector<NameInFileEntry> m_vecNameInFile;

    // What the file says beyond nodes, messages and signals (DBCTables.h).
    CDBCText m_szVersion;  // the VERSION text, with its quotes
    DBCBITTIMING_T m_bitTiming;
    std::vector<DBCVALTABLE_T> m_vecValTable;  // file order
    std::vector<DBCMUX_T> m_vecMux;            // one per multiplexed signal, ordered by m_nSig
    std::vector<DBCMUXRANGE_T> m_vecMuxRange;  // the ranges of m_vecMux
    // Position in m_vecMux of each signal's record, -1 for none; empty while
    // the file is read.
    std::vector<int32_t> m_vecMuxOfSig;
    // Ordered by message, file order within a message.
    std::vector<DBCSIGGROUP_T> m_vecSigGroup;
    std::vector<DBCENVVAR_T> m_vecEnvVar;       // file order
    std::vector<DBCAttribute> m_vecEvAttrDef;   // BA_DEF_ EV_
    std::vector<DBCRELATTR_T> m_vecRelAttrDef;  // BA_DEF_REL_, file order
    std::vector<DBCRELATTR_T> m_vecRelAttr;     // BA_REL_, file order

private:
    // The object kinds that attributes are defined for, in the order in which
    // a default looks for its definition.
    enum AttrKind { akDatabase, akNode, akMsg, akSig, akEnv, akCount };

    // A transmitter or receiver name as first used in the file. Names are
    // resolved to nodes when the whole file has been read, so that a BU_ after
    // the first use still declares the node.
    struct NameUse {
        std::string strName;
        int32_t nLine = 0;
    };

    // Line loop and the BU_, BO_ and SG_ statements (DBCFileParsa.cpp)
    // Reads lines from the archive's position; the end of a part stops it.
    int ReadLines(CArchive& ar, class CLoadHeap* pHeap = nullptr);
    // The processors this process may run on.
    static int LoadThreads();
    // Handles the statement of keyword code nCode, the rest of its line strRest.
    int Dispatch(int nCode, std::string_view strRest, CArchive& ar, std::size_t nLineStart);
    // What follows the line loop: names resolved, side tables ordered.
    void FinishLoad();
    bool ReadLine(CArchive& ar, std::string_view& rLine);
    void AddDiag(CEngineText text, uint8_t nSeverity = dsError, uint8_t nObjKind = DBCOBJ_NONE,
                 int32_t nObject = -1);
    void ShowMessage(const std::string& strText);
    void ParseNodes(std::string_view strText);
    void EndNodes();
    void ParseMessage(std::string_view strText);
    int ParseSignal(std::string_view strText);
    int32_t UseName(std::string_view strName);
    CDBCText UseReceivers(std::string_view strList);
    void ResolveNames();
    // Returns the node that has the name already, else -1 after adding it.
    int32_t AddNode(std::string_view strName);

    void ReleaseRecords();  // DBCPostLoad.cpp, beside Clear and Reset

    // Comments, value descriptions, value types (DBCComments.cpp)
    void ParseComment(std::string_view strText, CArchive& ar);
    CDBCText ReadCommentText(std::string_view strText, CArchive& ar);
    // Reads on past the lines of a comment without keeping it, as
    // ParseComment would: the lines a part defers are not statements.
    void SkipComment(std::string_view strText, CArchive& ar);
    void ParseValueDesc(std::string_view strText);
    void ParseSigValType(std::string_view strText);

    // Attributes (DBCAttributes.cpp)
    // The attribute object kind that a keyword code names.
    static int KindOfCode(int nCode);
    std::vector<DBCAttribute>& AttrDefs(int nKind);
    const std::vector<DBCAttribute>& AttrDefs(int nKind) const;
    int FindAttrDef(int nKind, std::string_view strName) const;
    void ParseAttrDef(std::string_view strText);
    void ReadAttrDef(DBCAttribute& attr, std::string_view strText, std::string_view strKeyword = "BA_DEF_");
    void ParseAttrDefault(std::string_view strText);
    void ParseAttrValue(std::string_view strText);
    // Relation attributes (DBCRelations.cpp)
    int FindRelAttrDef(std::string_view strName, int nKind) const;
    void ParseRelAttrDef(std::string_view strText);
    void ParseRelAttrDefault(std::string_view strText);
    void ParseRelAttrValue(std::string_view strText);

    // Version, bit timing, value tables, signal groups, transmitters,
    // environment variables, message formats (DBCTables.cpp)
    void ParseVersion(std::string_view strText);
    void ParseBitTiming(std::string_view strText);
    void ParseValueTable(std::string_view strText);
    void ParseSigGroup(std::string_view strText);
    void ParseTxNodes(std::string_view strText);
    void ParseEnvVar(std::string_view strText);
    void ParseEnvVarData(std::string_view strText);
    // Frame format, cycle time and send type of every message, from the
    // attributes once the whole file has been read.
    void ResolveMessageInfo();
    void IndexValueTableContents();

    // Multiplexing (DBCMultiplex.cpp)
    void AddMux(int32_t nSig, int32_t nValue);
    void ParseMuxValues(std::string_view strText);
    // Gives the signals written mN without an SG_MUL_VAL_ their message's M signal.
    void ResolvePlainMux();
    void LimitMuxDepth();
    // Fills m_vecMuxOfSig from m_vecMux.
    void IndexMux();

    // The side tables follow the records that the post-load steps move:
    // vecNewPos maps each old position to the new one, -1 for a dropped record.
    void RemapMessages(std::span<const int32_t> vecNewPos);
    void RemapSignals(std::span<const int32_t> vecNewPos);
    void SortSigGroups();

    // Lookups and indexes (DBCFileParsa.cpp)
    int FindSigIn(int nMsg, std::string_view strName) const;
    // Index the record at a position unless its key is indexed already; return
    // the position that has the key, or -1 when it is the new one.
    int32_t IndexNode(int32_t nNode) const;
    int32_t IndexMsg(int32_t nMsg) const;
    void IndexSig(int32_t nMsg, int32_t nSig) const;
    void RebuildIndexes() const;
    void EnsureIndexes() const;

    MessageBoxFn m_fnMessageBox;

    // ---- A load in parts (DBCParallelLoad.cpp) ----
    // A statement that a part leaves for later: BO_ and SG_ are read in the
    // part, everything else once all parts are merged, in file order.
    struct DeferredLine {
        std::size_t nOffset = 0;  // of the line's start in the whole data
        int32_t nLine = 0;
        int32_t nCode = kwNone;  // a keyword code, or one of the codes below
    };
    // The indented names that go on a BU_ statement, and the line that ends it.
    static constexpr int32_t kwNodesMore = 100;
    static constexpr int32_t kwNodesEnd = 101;
    // What a deferred statement writes into a record: buffered while the
    // statements are resolved on several threads, applied in file order.
    enum WriteOp : uint8_t { woComment, woValueDesc, woValueType, woAttr };
    struct PendingWrite {
        uint8_t nOp = woComment;
        uint8_t nKind = 0;    // AttrKind of the object
        int32_t nObject = 0;  // its position; unused for the database
        int32_t nValue = 0;   // woAttr: the definition; woValueType: the type
        CDBCText text;
    };
    int LoadInParts(CArchive& ar, std::string_view strData, int nParts, int nThreads);
    // Resolves this part's deferred statements of the kinds that may run on
    // any thread, against m_pBase.
    void ResolveDeferred(std::string_view strData, const CArchive& arFile);
    void RunDeferred(const DeferredLine& line, CArchive& ar);
    void Defer(int32_t nCode, std::size_t nOffset);
    void Write(const PendingWrite& write);
    void ApplyWrite(const PendingWrite& write);
    // Ends a BU_ statement's node list at the current line.
    void NodesEnded();
    // Indexes the signals of a message that has too many to scan.
    void IndexSignalsOf(int32_t nMsg) const;

    // Lookups of the statement being read. In a load in parts they go to the
    // merged database and find only what the lines before the statement made.
    const CDBCFileParsa& Db() const { return m_pBase ? *m_pBase : *this; }
    int SeenNode(std::string_view strName) const;
    int SeenMsg(int64_t nID) const;
    int SeenSig(int64_t nMsgID, std::string_view strName) const;
    int SeenSigIn(int nMsg, std::string_view strName) const;
    int SeenEnvVar(std::string_view strName) const;
    int SeenAttrDef(int nKind, std::string_view strName) const;
    int SeenRelAttrDef(std::string_view strName, int nKind) const;

    int m_nLoadParts = 0;
    int m_nLoadedParts = 1;
    bool m_bPartMode = false;      // reading a part: statements but BO_ and SG_ are deferred
    bool m_bFirstPart = true;      // the part starts the file (its first line may carry a BOM)
    std::size_t m_nPartEnd = 0;    // where the next part starts, relative to the archive
    std::size_t m_nPartStart = 0;  // offset of the part in the whole data
    int32_t m_nLineBase = 0;       // lines before the part
    int32_t m_nMsgBase = 0;        // messages before the part
    // Where a part writes its signals, their hashes and lines: the whole
    // file's lists, at [m_nSigNext, m_nSigEnd).
    DBCSIG_T* m_pSigOut = nullptr;
    uint32_t* m_pSigHashOut = nullptr;
    int32_t* m_pSigLineOut = nullptr;
    int32_t m_nSigNext = 0;
    int32_t m_nSigEnd = 0;
    const CDBCFileParsa* m_pBase = nullptr;  // resolving against it: writes are buffered
    bool m_bByLine = false;                  // lookups find only records of lines before m_nLine
    bool m_bGiveUp = false;                  // the parts cannot give what reading in order gives
    int32_t m_nLastUseLine = 0;              // the latest line of a name use, while deferred ones run
    std::vector<DeferredLine> m_vecDeferred;
    std::vector<PendingWrite> m_vecWrite;
    // Lines of the definitions, for lookups by line; the line of the last
    // BA_DEF_DEF_ of each (0 for none), since values copy their definition.
    std::vector<int32_t> m_vecAttrDefLine[akCount];
    std::vector<int32_t> m_vecAttrDefaultLine[akCount];
    std::vector<int32_t> m_vecRelDefLine;
    std::vector<int32_t> m_vecRelDefaultLine;
    std::vector<int32_t> m_vecEnvVarLine;

    // Indexes of nodes by name, messages by identifier, and the signals of
    // messages with many by message position and name; each keeps the first
    // record of a key. The post-load steps move and rename records and mark
    // the indexes stale; the next lookup rebuilds them, so lookups are not
    // safe from several threads at once.
    mutable CIndexTable m_idxNode;
    mutable CIndexTable m_idxMsg;
    mutable CIndexTable m_idxSig;
    // The low half of the hash of each signal's name, by position: a
    // message's signals are found by scanning their hashes.
    mutable std::vector<uint32_t> m_vecSigHash;
    mutable bool m_bIndexStale = false;
    CIndexTable m_idxAttrDef[akCount];

    // State of one Load.
    int32_t m_nLine = 0;  // first line of the statement being read
    CDBCDiagCap m_diagCap;
    bool m_bSkipSignals = false;   // the last BO_ was refused: its SG_ lines go with it
    bool m_bNodesPending = false;  // a BU_ statement may go on on indented lines
    std::vector<NameUse> m_vecNameUse;
    CIndexTable m_idxNameUse;
    CDBCText m_textLastReceivers;       // receiver list of the last signal read
    std::vector<int32_t> m_vecMuxLine;  // line of each m_vecMux's signal, or of its SG_MUL_VAL_

    // Indexes of the side tables: value tables and environment variables by
    // name, value tables by their entries, relation attribute definitions by
    // name.
    CIndexTable m_idxValTable;
    CIndexTable m_idxValTableContent;
    CIndexTable m_idxEnvVar;
    CIndexTable m_idxRelAttrDef;
};
