// The reader's line loop: Load, the lines read one by one, and the
// statement each line starts handed to its handler.
#include <algorithm>
#include <new>
#include <sys/resource.h>

#include "DBCFileParsa.h"
#include "DBCLexer.h"
#include "LoadHeap.h"

using dbclex::npos;

namespace {

// Bytes per signal and per message of a dense file, used to reserve the
// record lists up front. Reserved but unused capacity is never touched, so it
// costs address space, not memory (Load gives its pages back, in case the list
// was placed on memory that was used before); reserving saves the copies and
// the doubled peak of growing a list of a million signals. Denser files grow
// as usual.
constexpr std::size_t kBytesPerSignal = 48;
constexpr std::size_t kBytesPerMessage = 512;

// A file is read in parts from this size on, when the process may run on
// more than one processor: below it, starting the threads costs more than
// they save. Each thread takes several parts in turn, so that one whose
// parts hold more work than another's does not keep the others waiting.
constexpr std::size_t kPartsFrom = std::size_t{1} << 20;
constexpr std::size_t kMinPartBytes = std::size_t{256} << 10;
constexpr int kPartsPerThread = 16;
// The parts cost a pass to count them, a second reading of the lines they
// defer and a merge: measured on two processors, a file of 10 MB loads no
// faster in parts than in order, one of 100 MB a fifth faster. A thread per
// this many bytes at most, so files below twice this load in order.
constexpr std::size_t kBytesPerThread = std::size_t{16} << 20;

template <class T>
void Release(std::vector<T>& vec) {
    std::vector<T>().swap(vec);
}

}  // namespace

bool CDBCFileParsa::ReadLine(CArchive& ar, std::string_view& rLine) {
    if (!ar.ReadString(rLine)) return false;
    if (m_bUtf8 && !dbclex::IsUtf8(rLine)) m_bUtf8 = false;
    return true;
}

void CDBCFileParsa::AddDiag(CEngineText text, uint8_t nSeverity, uint8_t nObjKind, int32_t nObject) {
    m_diagCap.Add(m_vecDiag, {m_nLine, std::move(text), nSeverity, nObjKind, nObject});
}

void CDBCFileParsa::ShowMessage(const std::string& strText) {
    // A part would show it out of order and at no line of the archive: the
    // file is read again in order, and shows it then.
    if (m_bPartMode || m_bByLine) {
        m_bGiveUp = true;
        return;
    }
    if (m_fnMessageBox) m_fnMessageBox(strText);
}

int CDBCFileParsa::Load(CArchive& ar) {
    Clear();
    m_nLoadedParts = 1;
    CLoadHeap heap;
    std::string_view strData;
    const int nThreads =
        static_cast<int>(std::clamp<std::size_t>(ar.GetSize() / kBytesPerThread, 1, LoadThreads()));
    int nParts = m_nLoadParts;
    if (nParts == 0 && nThreads > 1 && ar.GetSize() >= kPartsFrom)
        nParts =
            static_cast<int>(std::min<std::size_t>(nThreads * kPartsPerThread, ar.GetSize() / kMinPartBytes));
    if (nParts > 1 && ar.MapWhole(strData) && !strData.empty()) {
        // Parts forced on a small file (by a test, the fuzzer) still run on
        // more than one thread, but on few: starting them is what costs.
        int nResult = LoadInParts(ar, strData, nParts,
                                  std::min(nParts, m_nLoadParts ? std::min(LoadThreads(), 4) : nThreads));
        if (nResult >= 0) return ar.IsError() ? 0 : nResult;
        // A file that shrank while its parts were read is not read again
        // from its mapping: the pages past its end are zeros now.
        if (ar.IsError()) return 0;
        Clear();
        m_nLoadedParts = 1;
        ar.Seek(0, 0);
    }
    // Under a limit of the address space (ulimit -v) the room reserved is a
    // quarter of it at most, as a file with few signals (one long VAL_ line)
    // would otherwise be refused for room it never uses. Where even that is
    // not there, the lists grow as they fill.
    std::size_t nRoom = ar.GetSize();
    if (rlimit limit{}; getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        nRoom = std::min<std::size_t>(nRoom, limit.rlim_cur / 4 / (sizeof(DBCSIG_T) + 8) * kBytesPerSignal);
    try {
        m_vecSig.reserve(nRoom / kBytesPerSignal + 16);
        m_vecSigHash.reserve(m_vecSig.capacity());
        m_vecSigLine.reserve(m_vecSig.capacity());
        m_vecMsg.reserve(nRoom / kBytesPerMessage + 16);
    } catch (const std::bad_alloc&) {
    }
    AdviseHugePages(m_vecSig.data(), m_vecSig.capacity() * sizeof(DBCSIG_T));
    AdviseHugePages(m_vecMsg.data(), m_vecMsg.capacity() * sizeof(DBCMSG_T));
    int nResult = ReadLines(ar, &heap);
    if (ar.IsError()) nResult = 0;
    if (nResult && ar.GetLineNumber() == 0) {
        m_nLine = 0;
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "empty file"), dsNote);
    }
    FinishLoad();
    return nResult;
}

int CDBCFileParsa::ReadLines(CArchive& ar, CLoadHeap* pHeap) {
    int nResult = 1;
    bool bInNS = false;  // inside the indented list of names after NS_
    std::string_view strLine;
    for (uint32_t nRead = 1;; ++nRead) {
        if (pHeap && nRead % 256 == 0) pHeap->Advise();
        const std::size_t nLineStart = ar.Tell();
        if (m_bPartMode && nLineStart >= m_nPartEnd) {
            // The next part starts with a statement: the line that ends a
            // node list, as a line would that is read in order.
            if (m_bNodesPending) {
                ++m_nLine;
                NodesEnded();
            }
            break;
        }
        if (!nResult || !ReadLine(ar, strLine)) break;
        m_nLine = m_nLineBase + ar.GetLineNumber();
        // Editors on Windows may start the file with a UTF-8 byte order mark.
        if (m_nLine == 1 && m_bFirstPart && strLine.substr(0, 3) == "\xEF\xBB\xBF") strLine.remove_prefix(3);
        std::size_t nPos = dbclex::SkipBlanks(strLine, 0);
        bool bIndented = nPos != 0;
        if (bInNS) {
            if (bIndented) continue;  // blank lines too: nPos is npos there
            bInNS = false;
        }
        if (nPos == npos) {
            if (m_bNodesPending) NodesEnded();
            continue;
        }
        std::string_view strToken;
        bool bComplete = StatementToken(strLine, nPos, strToken);
        int nCode = bComplete ? GetKeywordCode(strToken) : kwNone;
        if (m_bNodesPending) {
            // Indented names right after a BU_ line continue its node list.
            if (bIndented && bComplete && nCode == kwNone) {
                if (m_bPartMode)
                    Defer(kwNodesMore, nLineStart);
                else
                    ParseNodes(strLine.substr(nPos));
                continue;
            }
            NodesEnded();
        }
        if (nCode == kwNS) {
            bInNS = true;
            continue;
        }
        nResult = Dispatch(nCode, strLine.substr(nPos + strToken.size()), ar, nLineStart);
    }
    return nResult;
}

bool CDBCFileParsa::StatementToken(std::string_view strLine, std::size_t nPos, std::string_view& rToken) {
    bool bComplete = dbclex::TokenAt(strLine, nPos, ' ', rToken);
    // A tab after the keyword ("BU_:\tA B", as some writers indent) ends it too.
    if (std::size_t nTab = rToken.find('\t'); nTab != npos && rToken[0] != '"')
        rToken = rToken.substr(0, nTab);
    return bComplete;
}

void CDBCFileParsa::NodesEnded() {
    if (m_bPartMode) {
        Defer(kwNodesEnd, 0);
        m_bNodesPending = false;
    } else {
        EndNodes();
    }
}

int CDBCFileParsa::Dispatch(int nCode, std::string_view strRest, CArchive& ar, std::size_t nLineStart) {
    if (m_bPartMode && nCode != kwBO && nCode != kwSG) {
        if (nCode == kwNone) return 1;
        Defer(nCode, nLineStart);
        // The lines of a comment are no statements; the names of a node
        // list may go on on the next lines.
        if (nCode == kwCM) SkipComment(strRest, ar);
        if (nCode == kwBU) m_bNodesPending = true;
        return 1;
    }
    switch (nCode) {
        case kwBU:
            ParseNodes(strRest);
            m_bNodesPending = true;
            break;
        case kwBO:
            ParseMessage(strRest);
            break;
        case kwSG:
            return ParseSignal(strRest);
        case kwCM:
            ParseComment(strRest, ar);
            break;
        case kwVal:
            ParseValueDesc(strRest);
            break;
        case kwSigValType:
            ParseSigValType(strRest);
            break;
        case kwBaDef:
            ParseAttrDef(strRest);
            break;
        case kwBaDefDef:
            ParseAttrDefault(strRest);
            break;
        case kwBa:
            ParseAttrValue(strRest);
            break;
        case kwBaRel:
            ParseRelAttrValue(strRest);
            break;
        case kwSgMulVal:
            ParseMuxValues(strRest);
            break;
        case kwBoTxBu:
            ParseTxNodes(strRest);
            break;
        case kwSigGroup:
            ParseSigGroup(strRest);
            break;
        case kwValTable:
            ParseValueTable(strRest);
            break;
        case kwEV:
            ParseEnvVar(strRest);
            break;
        case kwEnvVarData:
            ParseEnvVarData(strRest);
            break;
        case kwBaDefRel:
            ParseRelAttrDef(strRest);
            break;
        case kwBaDefDefRel:
            ParseRelAttrDefault(strRest);
            break;
        case kwVersion:
            ParseVersion(strRest);
            break;
        case kwBS:
            ParseBitTiming(strRest);
            break;
        default:
            break;  // everything unknown
    }
    return 1;
}

void CDBCFileParsa::FinishLoad() {
    if (m_bNodesPending) EndNodes();
    ResolveNames();
    ResolvePlainMux();
    ResolveMessageInfo();
    IndexValueTableContents();
    SortSigGroups();
    ReleaseUnusedCapacity(m_vecSig);
    ReleaseUnusedCapacity(m_vecSigHash);
    ReleaseUnusedCapacity(m_vecSigLine);
    ReleaseUnusedCapacity(m_vecMsg);
    m_diagCap.Finish(m_vecDiag);
    m_bSkipSignals = false;
    std::stable_sort(m_vecDiag.begin(), m_vecDiag.end(),
                     [](const DBCDIAG_T& a, const DBCDIAG_T& b) { return a.m_nLine < b.m_nLine; });
    for (auto& vec : m_vecAttrDefLine) Release(vec);
    for (auto& vec : m_vecAttrDefaultLine) Release(vec);
    Release(m_vecRelDefLine);
    Release(m_vecRelDefaultLine);
    Release(m_vecEnvVarLine);
}
