// Reading a large file on several processors.
//
// The file is cut into parts at lines that start a statement, and the parts
// are read at once, each into records of its own. Most of a file is BO_ and
// SG_ lines, which need nothing of the lines before them but the BO_ that a
// part's SG_ lines follow: a part reads those, and leaves every other
// statement for later, with its line. The parts' records are then put after
// one another in file order (positions, lines and names renumbered); the
// statements that define what others refer to (nodes, attribute
// definitions, environment variables, multiplexor links) run next, in file
// order; last the statements that only refer to records (comments, values,
// attributes) run in parallel again, each seeing only the records of the
// lines before it, their changes buffered and applied in file order.
//
// Whatever the parts cannot give exactly as reading in order gives (a
// message box to show, a cut inside a comment that spans lines, a problem
// so frequent that it is counted rather than kept, a value that copies a
// definition changed later on), the load gives up and the file is read in
// order: the same database, problems and messages either way.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "DBCFileParsa.h"
#include "DBCLexer.h"
#include "ParallelWork.h"

using dbclex::npos;

namespace {

// Statements a part may start with: none of them goes on from the line
// before (SG_ lines follow their BO_, names their BU_).
bool IsCutCode(int nCode) {
    switch (nCode) {
        case CDBCFileParsa::kwBO:
        case CDBCFileParsa::kwCM:
        case CDBCFileParsa::kwBa:
        case CDBCFileParsa::kwVal:
        case CDBCFileParsa::kwBaRel:
        case CDBCFileParsa::kwSgMulVal:
        case CDBCFileParsa::kwSigValType:
        case CDBCFileParsa::kwBaDef:
        case CDBCFileParsa::kwBaDefDef:
        case CDBCFileParsa::kwValTable:
        case CDBCFileParsa::kwBoTxBu:
        case CDBCFileParsa::kwSigGroup:
            return true;
        default:
            return false;
    }
}

// Deferred statements that only refer to records, and change none that
// another statement looks at: they run on any thread.
bool RunsInParallel(int nCode) {
    switch (nCode) {
        case CDBCFileParsa::kwCM:
        case CDBCFileParsa::kwVal:
        case CDBCFileParsa::kwBa:
        case CDBCFileParsa::kwBaRel:
        case CDBCFileParsa::kwSigValType:
        case CDBCFileParsa::kwSigGroup:
            return true;
        default:
            return false;
    }
}

// The first line at or after nFrom, and before nLimit, that starts at its
// first column with a statement a part may start with; npos for none. Lines
// end as the archive ends them: at "\n", "\r\n" or a lone "\r".
std::size_t FindCut(std::string_view strData, std::size_t nFrom, std::size_t nLimit) {
    // From the line end before nFrom on: nFrom itself may start a line.
    for (std::size_t nSearch = nFrom - 1;;) {
        std::size_t nEnd = strData.find_first_of("\r\n", nSearch);
        if (nEnd == npos) return npos;
        std::size_t nPos = nEnd + 1;
        if (strData[nEnd] == '\r' && nPos < strData.size() && strData[nPos] == '\n') ++nPos;
        if (nPos >= nLimit) return npos;
        std::size_t nTokenEnd = strData.find_first_of(" \t\r\n", nPos);
        if (nTokenEnd != npos && (strData[nTokenEnd] == ' ' || strData[nTokenEnd] == '\t') &&
            IsCutCode(CDBCFileParsa::GetKeywordCode(strData.substr(nPos, nTokenEnd - nPos))))
            return nPos;
        nSearch = nPos;
    }
}

// Gives a mapped file's pages in [nFrom, nTo) back once read: they are read
// again from the file where a later step needs them, and the file does not
// sit in memory beside the records made of it.
void DropRead(const CArchive& ar, std::string_view strData, std::size_t nFrom, std::size_t nTo) {
#if defined(__linux__)
    if (ar.IsMapped() && nTo > nFrom)
        AdvisePagesInside(strData.data() + nFrom, strData.data() + std::min(nTo, strData.size()), 4096,
                          MADV_DONTNEED);
#else
    (void)ar, (void)strData, (void)nFrom, (void)nTo;
#endif
}

template <class T>
void Release(std::vector<T>& vec) {
    std::vector<T>().swap(vec);
}

template <class T>
void Append(std::vector<T>& vecTo, std::vector<T>& vecFrom) {
    vecTo.insert(vecTo.end(), std::make_move_iterator(vecFrom.begin()),
                 std::make_move_iterator(vecFrom.end()));
    std::vector<T>().swap(vecFrom);
}

}  // namespace

int CDBCFileParsa::LoadThreads() {
    return UsableProcessors();
}

void CDBCFileParsa::Defer(int32_t nCode, std::size_t nOffset) {
    m_vecDeferred.push_back({m_nPartStart + nOffset, m_nLine, nCode});
}

void CDBCFileParsa::Write(const PendingWrite& write) {
    if (m_pBase)
        m_vecWrite.push_back(write);
    else
        ApplyWrite(write);
}

int CDBCFileParsa::SeenNode(std::string_view strName) const {
    const CDBCFileParsa& db = Db();
    int n = db.FindNode(strName);
    // The node a BU_ list's end makes is there for the statement on that line.
    return n >= 0 && m_bByLine && db.m_vecNode[static_cast<std::size_t>(n)].m_nLine > m_nLine ? -1 : n;
}

int CDBCFileParsa::SeenMsg(int64_t nID) const {
    const CDBCFileParsa& db = Db();
    int n = db.FindMsg(nID);
    return n >= 0 && m_bByLine && db.m_vecMsg[static_cast<std::size_t>(n)].m_nLine >= m_nLine ? -1 : n;
}

int CDBCFileParsa::SeenSigIn(int nMsg, std::string_view strName) const {
    const CDBCFileParsa& db = Db();
    int n = db.FindSigIn(nMsg, strName);
    return n >= 0 && m_bByLine && db.m_vecSigLine[static_cast<std::size_t>(n)] >= m_nLine ? -1 : n;
}

int CDBCFileParsa::SeenSig(int64_t nMsgID, std::string_view strName) const {
    int nMsg = SeenMsg(nMsgID);
    return nMsg < 0 ? -1 : SeenSigIn(nMsg, strName);
}

int CDBCFileParsa::SeenEnvVar(std::string_view strName) const {
    const CDBCFileParsa& db = Db();
    int n = db.FindEnvVar(strName);
    return n >= 0 && m_bByLine && db.m_vecEnvVarLine[static_cast<std::size_t>(n)] >= m_nLine ? -1 : n;
}

int CDBCFileParsa::SeenAttrDef(int nKind, std::string_view strName) const {
    const CDBCFileParsa& db = Db();
    int n = db.FindAttrDef(nKind, strName);
    return n >= 0 && m_bByLine && db.m_vecAttrDefLine[nKind][static_cast<std::size_t>(n)] >= m_nLine ? -1 : n;
}

int CDBCFileParsa::SeenRelAttrDef(std::string_view strName, int nKind) const {
    const CDBCFileParsa& db = Db();
    int n = db.FindRelAttrDef(strName, nKind);
    return n >= 0 && m_bByLine && db.m_vecRelDefLine[static_cast<std::size_t>(n)] >= m_nLine ? -1 : n;
}

void CDBCFileParsa::RunDeferred(const DeferredLine& line, CArchive& ar) {
    m_nLine = line.nLine;
    if (line.nCode == kwNodesEnd) {
        EndNodes();
        return;
    }
    ar.Seek(line.nOffset, line.nLine - 1);
    std::string_view strLine;
    if (!ReadLine(ar, strLine)) return;
    if (line.nLine == 1 && strLine.substr(0, 3) == "\xEF\xBB\xBF") strLine.remove_prefix(3);
    std::size_t nPos = dbclex::SkipBlanks(strLine, 0);
    if (nPos == npos) return;
    if (line.nCode == kwNodesMore) {
        ParseNodes(strLine.substr(nPos));
        return;
    }
    std::string_view strToken;
    StatementToken(strLine, nPos, strToken);
    Dispatch(line.nCode, strLine.substr(nPos + strToken.size()), ar, line.nOffset);
}

void CDBCFileParsa::ResolveDeferred(std::string_view strData, const CArchive& arFile) {
    CArchive ar(strData.data(), strData.size());
    std::size_t nFrom = npos, nTo = 0;
    // Nearly every statement here changes a record.
    m_vecWrite.reserve(static_cast<std::size_t>(
        std::count_if(m_vecDeferred.begin(), m_vecDeferred.end(),
                      [](const DeferredLine& line) { return RunsInParallel(line.nCode); })));
    AdviseHugePages(m_vecWrite.data(), m_vecWrite.capacity() * sizeof(PendingWrite));
    for (const DeferredLine& line : m_vecDeferred) {
        if (!RunsInParallel(line.nCode)) continue;
        nFrom = std::min(nFrom, line.nOffset);
        RunDeferred(line, ar);
        nTo = std::max(nTo, ar.Tell());
    }
    if (nFrom != npos) DropRead(arFile, strData, nFrom, nTo);
}

namespace {

// What a part holds, counted before it is read: its lines, and the lines of
// its SG_ and BO_ statements, so that each part knows where its signals and
// messages go in the whole file's lists and which lines are its.
struct PartCount {
    int32_t nLines = 0;
    int32_t nSignals = 0;
    int32_t nMessages = 0;
    int32_t nOthers = 0;  // lines that start with another keyword: about as many are deferred
};

PartCount CountPart(std::string_view strPart, bool bFileStart) {
    PartCount count;
    CArchive ar(strPart.data(), strPart.size());
    std::string_view strLine, strToken;
    while (ar.ReadString(strLine)) {
        if (bFileStart && ar.GetLineNumber() == 1 && strLine.substr(0, 3) == "\xEF\xBB\xBF")
            strLine.remove_prefix(3);
        std::size_t nPos = dbclex::SkipBlanks(strLine, 0);
        if (nPos == npos || strLine[nPos] < 'A' || strLine[nPos] > 'Z') continue;
        if (!CDBCFileParsa::StatementToken(strLine, nPos, strToken)) continue;
        if (strToken == "SG_")
            ++count.nSignals;
        else if (strToken == "BO_")
            ++count.nMessages;
        else if (nPos == 0)
            ++count.nOthers;
    }
    count.nLines = ar.GetLineNumber();
    return count;
}

}  // namespace

int CDBCFileParsa::LoadInParts(CArchive& ar, std::string_view strData, int nParts, int nThreads) {
    // Cut where a statement starts a line near each equal share of the bytes.
    std::vector<std::size_t> vecStart{0};
    for (int i = 1; i < nParts; ++i) {
        std::size_t nTarget = strData.size() / static_cast<std::size_t>(nParts) * static_cast<std::size_t>(i);
        std::size_t nLimit = i + 1 < nParts ? strData.size() / static_cast<std::size_t>(nParts) *
                                                  static_cast<std::size_t>(i + 1)
                                            : strData.size();
        if (nTarget <= vecStart.back()) nTarget = vecStart.back() + 1;
        std::size_t nCut = FindCut(strData, std::max<std::size_t>(nTarget, 1), nLimit);
        if (nCut != npos && nCut > vecStart.back()) vecStart.push_back(nCut);
    }
    const std::size_t nCount = vecStart.size();
    if (nCount < 2) return -1;
    m_nLoadedParts = static_cast<int>(nCount);
    nThreads = std::min<int>(nThreads, static_cast<int>(nCount));
    auto PartText = [&](std::size_t p) {
        return strData.substr(vecStart[p], (p + 1 < nCount ? vecStart[p + 1] : strData.size()) - vecStart[p]);
    };

    // 0. What each part holds, in parallel.
    std::vector<PartCount> vecCount(nCount);
    RunOnThreads(static_cast<int>(nCount), nThreads, [&](int i) {
        const std::size_t p = static_cast<std::size_t>(i);
        vecCount[p] = CountPart(PartText(p), p == 0);
        DropRead(ar, strData, vecStart[p], vecStart[p] + PartText(p).size());
    });
    int64_t nSignals = 0, nMessages = 0, nLines = 0;
    for (const PartCount& count : vecCount)
        nSignals += count.nSignals, nMessages += count.nMessages, nLines += count.nLines;
    if (nSignals > INT32_MAX / 2 || nMessages > INT32_MAX / 2 || nLines > INT32_MAX / 2) return -1;
    // The whole file's signal lists, each part's signals at their place.
    m_vecSig.reserve(static_cast<std::size_t>(nSignals));
    AdviseHugePages(m_vecSig.data(), m_vecSig.capacity() * sizeof(DBCSIG_T));
    m_vecSig.resize(static_cast<std::size_t>(nSignals));
    m_vecSigHash.resize(static_cast<std::size_t>(nSignals));
    m_vecSigLine.resize(static_cast<std::size_t>(nSignals));
    m_vecMsg.reserve(static_cast<std::size_t>(nMessages));

    // Part 0 reads into this database, the others into their own.
    std::vector<std::unique_ptr<CDBCFileParsa>> vecOwned(nCount);
    auto Part = [&](std::size_t p) -> CDBCFileParsa& { return p == 0 ? *this : *vecOwned[p]; };
    std::vector<std::size_t> vecStop(nCount, 0);
    int32_t nLineBase = 0, nSigBase = 0, nMsgBase = 0;
    for (std::size_t p = 0; p < nCount; ++p) {
        if (p > 0) vecOwned[p] = std::make_unique<CDBCFileParsa>();
        CDBCFileParsa& part = Part(p);
        part.m_bPartMode = true;
        part.m_bFirstPart = p == 0;
        part.m_textPool.UseLargeBlocks();
        part.m_nPartStart = vecStart[p];
        part.m_nPartEnd = p + 1 < nCount ? vecStart[p + 1] - vecStart[p] : npos;
        part.m_nLineBase = nLineBase;
        part.m_nMsgBase = nMsgBase;
        part.m_pSigOut = m_vecSig.data();
        part.m_pSigHashOut = m_vecSigHash.data();
        part.m_pSigLineOut = m_vecSigLine.data();
        part.m_nSigNext = nSigBase;
        part.m_nSigEnd = nSigBase + vecCount[p].nSignals;
        if (p > 0) part.m_vecMsg.reserve(static_cast<std::size_t>(vecCount[p].nMessages));
        part.m_vecDeferred.reserve(static_cast<std::size_t>(vecCount[p].nOthers));
        AdviseHugePages(part.m_vecDeferred.data(), part.m_vecDeferred.capacity() * sizeof(DeferredLine));
        nLineBase += vecCount[p].nLines;
        nSigBase += vecCount[p].nSignals;
        nMsgBase += vecCount[p].nMessages;
    }

    // 1. The parts, in parallel: BO_ and SG_ read, the rest deferred.
    RunOnThreads(static_cast<int>(nCount), nThreads, [&](int i) {
        const std::size_t p = static_cast<std::size_t>(i);
        CDBCFileParsa& part = Part(p);
        CArchive arPart(strData.data() + vecStart[p], strData.size() - vecStart[p]);
        part.ReadLines(arPart);
        if (part.m_bNodesPending) part.NodesEnded();  // at the end of the file
        vecStop[p] = vecStart[p] + arPart.Tell();
        DropRead(ar, strData, vecStart[p], vecStop[p]);
    });
    for (std::size_t p = 0; p < nCount; ++p) {
        CDBCFileParsa& part = Part(p);
        // A part must end where the next begins: otherwise its last statement
        // went on into the next part (a comment over several lines), and the
        // next part started inside it. Its counts must be what it read.
        const std::size_t nEnd = p + 1 < nCount ? vecStart[p + 1] : strData.size();
        if (part.m_bGiveUp || part.m_diagCap.Overflowed() || vecStop[p] != nEnd ||
            part.m_nSigNext != part.m_nSigEnd ||
            part.m_vecMsg.size() != static_cast<std::size_t>(vecCount[p].nMessages))
            return -1;
    }

    // 2. The parts' messages after this database's, names and indexes merged.
    m_bPartMode = false;
    m_pSigOut = nullptr;
    std::vector<DBCDIAG_T> vecDiag = std::move(m_vecDiag);
    m_vecDiag.clear();
    m_diagCap = {};
    for (std::size_t p = 1; p < nCount; ++p) {
        CDBCFileParsa& part = *vecOwned[p];
        const uint32_t nRangeBase = static_cast<uint32_t>(m_vecMuxRange.size());
        // Names in order of first use: the part's new ones after the others.
        std::vector<int32_t> vecUse(part.m_vecNameUse.size());
        for (std::size_t i = 0; i < part.m_vecNameUse.size(); ++i) {
            NameUse& use = part.m_vecNameUse[i];
            const int32_t nNew = static_cast<int32_t>(m_vecNameUse.size());
            int32_t nUse = m_idxNameUse.FindOrInsert(dbclex::HashText(use.strName), nNew, [&](int32_t n) {
                return m_vecNameUse[static_cast<std::size_t>(n)].strName == use.strName;
            });
            if (nUse < 0) {
                nUse = nNew;
                m_vecNameUse.push_back({std::move(use.strName), use.nLine});
            }
            vecUse[i] = nUse;
        }
        for (std::size_t i = 0; i < part.m_vecMsg.size(); ++i) {
            DBCMSG_T& msg = part.m_vecMsg[i];
            // The part reported a second identifier of its own already.
            const bool bFirstInPart = part.FindMsg(msg.m_nID) == static_cast<int>(i);
            if (msg.m_nTxNode >= 0) msg.m_nTxNode = vecUse[static_cast<std::size_t>(msg.m_nTxNode)];
            m_vecMsg.push_back(std::move(msg));
            const int32_t nMsg = static_cast<int32_t>(m_vecMsg.size() - 1);
            if (IndexMsg(nMsg) >= 0 && bFirstInPart)
                vecDiag.push_back({m_vecMsg.back().m_nLine,
                                   {QT_TRANSLATE_NOOP("CEngineText", "duplicate message identifier %1"),
                                    m_vecMsg.back().m_nID},
                                   dsWarning,
                                   DBCOBJ_MSG,
                                   nMsg});
        }
        for (DBCMUX_T& mux : part.m_vecMux) {
            mux.m_nFirstRange += nRangeBase;
            m_vecMux.push_back(mux);
        }
        Append(m_vecMuxRange, part.m_vecMuxRange);
        Append(m_vecMuxLine, part.m_vecMuxLine);
        Append(vecDiag, part.m_vecDiag);
        part.m_diagCap = {};
        m_textPool.Absorb(std::move(part.m_textPool));
        m_bUtf8 = m_bUtf8 && part.m_bUtf8;
        // What is left of the part is its deferred statements.
        Release(part.m_vecMsg);
        Release(part.m_vecMux);
        Release(part.m_vecNameUse);
        part.m_idxNameUse.Clear();
        part.m_idxMsg.Clear();
        part.m_bPartMode = false;
        part.m_pSigOut = nullptr;
    }
    for (std::size_t i = 0; i < m_vecMsg.size(); ++i) IndexSignalsOf(static_cast<int32_t>(i));
    for (const NameUse& use : m_vecNameUse) m_nLastUseLine = std::max(m_nLastUseLine, use.nLine);

    // 3. The statements others refer to, in file order.
    m_bByLine = true;
    CArchive arAll(strData.data(), strData.size());
    for (std::size_t p = 0; p < nCount && !m_bGiveUp; ++p)
        for (const DeferredLine& line : Part(p).m_vecDeferred)
            if (!RunsInParallel(line.nCode)) RunDeferred(line, arAll);
    if (m_bGiveUp || m_diagCap.Overflowed()) return -1;
    Append(vecDiag, m_vecDiag);
    m_diagCap = {};

    // 4. The statements that only refer to records, in parallel: each part's
    // on a database of its own that resolves against this one.
    CDBCFileParsa first;
    first.m_vecDeferred = std::move(m_vecDeferred);
    auto Resolver = [&](std::size_t p) -> CDBCFileParsa& { return p == 0 ? first : *vecOwned[p]; };
    for (std::size_t p = 0; p < nCount; ++p) {
        CDBCFileParsa& resolver = Resolver(p);
        resolver.m_textPool.UseLargeBlocks();
        resolver.m_pBase = this;
        resolver.m_bByLine = true;
    }
    RunOnThreads(static_cast<int>(nCount), nThreads, [&](int i) {
        CDBCFileParsa& resolver = Resolver(static_cast<std::size_t>(i));
        resolver.ResolveDeferred(strData, ar);
        Release(resolver.m_vecDeferred);
    });
    for (std::size_t p = 0; p < nCount; ++p) {
        CDBCFileParsa& resolver = Resolver(p);
        if (resolver.m_bGiveUp || resolver.m_diagCap.Overflowed()) return -1;
        m_textPool.Absorb(std::move(resolver.m_textPool));
    }
    // The changes in file order; each thread makes those of its share of the
    // signals, the first also all others, so that the changes of one record
    // keep their order. A part's changes go once every thread is past them.
    const std::size_t nSigs = m_vecSig.size();
    std::vector<std::atomic<int>> vecPending(nCount);
    for (std::atomic<int>& nPending : vecPending) nPending = nThreads;
    RunOnThreads(nThreads, nThreads, [&](int t) {
        const std::size_t nFrom = nSigs * static_cast<std::size_t>(t) / static_cast<std::size_t>(nThreads);
        const std::size_t nTo = nSigs * static_cast<std::size_t>(t + 1) / static_cast<std::size_t>(nThreads);
        for (std::size_t p = 0; p < nCount; ++p) {
            std::vector<PendingWrite>& vecWrite = Resolver(p).m_vecWrite;
            for (const PendingWrite& write : vecWrite) {
                const std::size_t nObject = static_cast<std::size_t>(write.nObject);
                if (write.nKind == akSig ? nObject >= nFrom && nObject < nTo : t == 0) ApplyWrite(write);
            }
            if (vecPending[p].fetch_sub(1) == 1) Release(vecWrite);
        }
    });
    for (std::size_t p = 0; p < nCount; ++p) {
        CDBCFileParsa& resolver = Resolver(p);
        Append(m_vecRelAttr, resolver.m_vecRelAttr);
        Append(m_vecSigGroup, resolver.m_vecSigGroup);
        Append(vecDiag, resolver.m_vecDiag);
        vecOwned[p].reset();
    }
    m_bByLine = false;
    DropRead(ar, strData, 0, strData.size());

    // The problems of all steps in line order, as reading in order found them.
    std::stable_sort(vecDiag.begin(), vecDiag.end(),
                     [](const DBCDIAG_T& a, const DBCDIAG_T& b) { return a.m_nLine < b.m_nLine; });
    for (DBCDIAG_T& diag : vecDiag) m_diagCap.Add(m_vecDiag, std::move(diag));
    m_nLine = static_cast<int32_t>(nLines);
    FinishLoad();
    ar.Seek(strData.size(), static_cast<int>(nLines));
    return 1;
}
