// Emptying the database, and the steps that order and cross-index it after a load.
#include "DBCFileParsa.h"

#include <algorithm>
#include <span>
#include <utility>

#include "DBCLexer.h"
#include "LoadHeap.h"
#include "ParallelWork.h"

namespace {

// Receive lists are built on a thread per this many signals, up to one per
// processor the process may run on.
constexpr std::size_t kParallelSignals = 65536;

template <class T>
void Release(std::vector<T>& vec) {
    std::vector<T>().swap(vec);
}

// Puts the record at vecOldPos[i] to position i, moving each record once:
// it follows each cycle of the permutation from a hole that one saved record
// leaves. vecOldPos must hold each position once; it is used up.
template <class T>
void Permute(std::vector<T>& vec, std::vector<int32_t>& vecOldPos) {
    // The records come from all over the list: a cursor runs this many steps
    // ahead in the cycle and fetches them, so that their cache misses overlap
    // with the moves before them.
    constexpr int kAhead = 16;
    auto Fetch = [&](std::size_t nPos) {
        const char* p = reinterpret_cast<const char*>(&vec[nPos]);
        for (std::size_t nLine = 0; nLine < sizeof(T); nLine += 64) __builtin_prefetch(p + nLine, 1);
    };
    for (std::size_t i = 0; i < vec.size(); ++i) {
        if (vecOldPos[i] == static_cast<int32_t>(i)) continue;
        std::size_t nAhead = i;
        for (int k = 0; k < kAhead && (k == 0 || nAhead != i); ++k) {
            nAhead = static_cast<std::size_t>(vecOldPos[nAhead]);
            Fetch(nAhead);
        }
        T saved = std::move(vec[i]);
        std::size_t j = i;
        for (;;) {
            std::size_t nFrom = static_cast<std::size_t>(vecOldPos[j]);
            vecOldPos[j] = static_cast<int32_t>(j);
            if (nFrom == i) {
                vec[j] = std::move(saved);
                break;
            }
            if (nAhead != i) {
                nAhead = static_cast<std::size_t>(vecOldPos[nAhead]);
                Fetch(nAhead);
            }
            vec[j] = std::move(vec[nFrom]);
            j = nFrom;
        }
    }
}

// The name that a System*LongSymbol attribute gives, without its quotes;
// empty when the attributes give none. A later value overrides an earlier one.
std::string_view LongName(const std::vector<DBCAttribute>& vecAttr, std::string_view strAttrName) {
    for (auto it = vecAttr.rbegin(); it != vecAttr.rend(); ++it) {
        if (it->m_szName != strAttrName) continue;
        std::string_view strValue = dbclex::Trim(it->m_szValue);
        if (strValue.size() >= 2 && strValue.front() == '"' && strValue.back() == '"')
            strValue = strValue.substr(1, strValue.size() - 2);
        if (!strValue.empty()) return strValue;
    }
    return {};
}

}  // namespace

// What Clear and Reset both empty: the record lists, the definitions, and
// what belongs to them. The memory goes back to the system, so that a large
// file closed leaves nothing behind.
void CDBCFileParsa::ReleaseRecords() {
    const bool bHadRecords = !m_vecNode.empty() || !m_vecMsg.empty() || !m_vecSig.empty();
    Release(m_vecNode);
    Release(m_vecMsg);
    Release(m_vecSig);
    Release(m_vecDbAttrDef);
    Release(m_vecNodeAttrDef);
    Release(m_vecMsgAttrDef);
    Release(m_vecSigAttrDef);
    Release(m_vecEvAttrDef);
    m_nDeclaredNodes = 0;
    Release(m_vecDiag);
    m_diagCap = {};
    m_bSkipSignals = false;
    Release(m_vecSigLine);
    m_szVersion = {};
    m_bitTiming = {};
    Release(m_vecValTable);
    Release(m_vecMux);
    Release(m_vecNameInFile);
    Release(m_vecMuxOfSig);
    Release(m_vecMuxRange);
    Release(m_vecMuxLine);
    Release(m_vecSigGroup);
    Release(m_vecEnvVar);
    Release(m_vecRelAttrDef);
    Release(m_vecRelAttr);
    m_idxValTable.Clear();
    m_idxValTableContent.Clear();
    m_idxEnvVar.Clear();
    m_idxRelAttrDef.Clear();
    m_idxNode.Clear();
    m_idxMsg.Clear();
    m_idxSig.Clear();
    Release(m_vecSigHash);
    for (CIndexTable& idx : m_idxAttrDef) idx.Clear();
    m_bIndexStale = false;
    // What a load in parts left, when it gave up.
    m_bPartMode = false;
    m_bFirstPart = true;
    m_nPartStart = m_nPartEnd = 0;
    m_nLineBase = m_nMsgBase = m_nSigNext = m_nSigEnd = 0;
    m_pSigOut = nullptr;
    m_pSigHashOut = nullptr;
    m_pSigLineOut = nullptr;
    m_pBase = nullptr;
    m_bByLine = m_bGiveUp = false;
    m_nLastUseLine = 0;
    Release(m_vecDeferred);
    Release(m_vecWrite);
    for (auto& vec : m_vecAttrDefLine) Release(vec);
    for (auto& vec : m_vecAttrDefaultLine) Release(vec);
    Release(m_vecRelDefLine);
    Release(m_vecRelDefaultLine);
    Release(m_vecEnvVarLine);
    Release(m_vecNameUse);
    m_idxNameUse.Clear();
    m_textLastReceivers = {};  // a view into the pool that goes
    m_bNodesPending = false;
    // The database's own attributes and comment stay through a Reset: their
    // texts move to a fresh pool, and the rest go with the old one.
    CDBCTextPool poolKept;
    auto Move = [&poolKept](CDBCText& text) { text = poolKept.Keep(text); };
    Move(m_szDbComment);
    for (DBCAttribute& attr : m_vecDbAttr) {
        Move(attr.m_szName);
        Move(attr.m_szType);
        Move(attr.m_szRange);
        Move(attr.m_szDefault);
        Move(attr.m_szValue);
    }
    m_textPool = std::move(poolKept);
    if (bHadRecords) CLoadHeap::GiveBack();
}

void CDBCFileParsa::Clear() {
    Release(m_vecDbAttr);
    m_nDbAttrCount = 0;
    m_szDbComment = {};
    m_bUtf8 = true;
    ReleaseRecords();
}

void CDBCFileParsa::Reset() {
    ReleaseRecords();
    m_bLoaded = 0;
}

void CDBCFileParsa::RunPostLoad() {
    GroupMessagesByNode();
    ReorderSignals();
    CountTxMessages();
    BuildReceiveLists();
    ApplyLongNames();
}

// Each node's messages form one run, nodes in list order, messages in file
// order within each run; messages without a known transmitter follow all runs
// in file order.
void CDBCFileParsa::GroupMessagesByNode() {
    const std::size_t nNodes = m_vecNode.size();
    auto NodeOf = [&](const DBCMSG_T& msg) {
        return msg.m_nTxNode >= 0 && static_cast<std::size_t>(msg.m_nTxNode) < nNodes
                   ? static_cast<std::size_t>(msg.m_nTxNode)
                   : nNodes;
    };
    // Counting sort: the slot after the last node collects the unknown ones.
    std::vector<int32_t> vecNext(nNodes + 1, 0);
    for (const DBCMSG_T& msg : m_vecMsg) ++vecNext[NodeOf(msg)];
    int32_t nStart = 0;
    for (std::size_t j = 0; j <= nNodes; ++j) {
        int32_t nCount = vecNext[j];
        if (j < nNodes && nCount > 0) m_vecNode[j].m_nFirstTxMsg = nStart;
        vecNext[j] = nStart;
        nStart += nCount;
    }
    std::vector<int32_t> vecOldPos(m_vecMsg.size());
    std::vector<int32_t> vecNewPos(m_vecMsg.size());
    for (std::size_t i = 0; i < m_vecMsg.size(); ++i) {
        vecNewPos[i] = vecNext[NodeOf(m_vecMsg[i])]++;
        vecOldPos[static_cast<std::size_t>(vecNewPos[i])] = static_cast<int32_t>(i);
    }
    Permute(m_vecMsg, vecOldPos);
    RemapMessages(vecNewPos);
    m_bIndexStale = true;
}

// Puts the signals in message order, each message's in file order, moving the
// records in place. A message's signals are the run that m_nFirstSig and
// m_nSigCount give; indices outside the list or already taken by an earlier
// message are left out of its run.
void CDBCFileParsa::ReorderSignals() {
    const std::size_t nSigs = m_vecSig.size();
    std::vector<int32_t> vecOldPos;
    vecOldPos.reserve(nSigs);
    std::vector<bool> vecTaken(nSigs);
    for (DBCMSG_T& msg : m_vecMsg) {
        int32_t nFirst = static_cast<int32_t>(vecOldPos.size());
        int64_t nBegin = std::max<int64_t>(msg.m_nFirstSig, 0);
        int64_t nEnd =
            std::min<int64_t>(int64_t{msg.m_nFirstSig} + msg.m_nSigCount, static_cast<int64_t>(nSigs));
        for (int64_t nOld = nBegin; nOld < nEnd; ++nOld) {
            if (vecTaken[static_cast<std::size_t>(nOld)]) continue;
            vecTaken[static_cast<std::size_t>(nOld)] = true;
            vecOldPos.push_back(static_cast<int32_t>(nOld));
        }
        msg.m_nFirstSig = nFirst;
        msg.m_nSigCount = static_cast<int32_t>(vecOldPos.size()) - nFirst;
    }
    // Signals of no message go to the end and are dropped.
    std::size_t nKept = vecOldPos.size();
    for (std::size_t i = 0; i < nSigs; ++i)
        if (!vecTaken[i]) vecOldPos.push_back(static_cast<int32_t>(i));
    // The side tables that refer to signals follow them. The hashes of the
    // signals' names are stale once the signals move, and rebuilt at the next
    // lookup: their room holds each old position's new one meanwhile, rather
    // than megabytes of fresh memory.
    const bool bRemap = !m_vecMux.empty() || !m_vecSigGroup.empty() || !m_vecRelAttr.empty() ||
                        std::any_of(m_vecDiag.begin(), m_vecDiag.end(),
                                    [](const DBCDIAG_T& diag) { return diag.m_nObjKind == DBCOBJ_SIG; });
    std::span<int32_t> newPos;
    if (bRemap) {
        m_vecSigHash.resize(nSigs);
        newPos = {reinterpret_cast<int32_t*>(m_vecSigHash.data()), nSigs};
        std::fill(newPos.begin(), newPos.end(), -1);
        for (std::size_t i = 0; i < nKept; ++i)
            newPos[static_cast<std::size_t>(vecOldPos[i])] = static_cast<int32_t>(i);
    }
    if (m_vecSigLine.size() == nSigs) {
        std::vector<int32_t> vecLine(nKept);
        for (std::size_t i = 0; i < nKept; ++i)
            vecLine[i] = m_vecSigLine[static_cast<std::size_t>(vecOldPos[i])];
        m_vecSigLine = std::move(vecLine);
    } else {
        m_vecSigLine.assign(nKept, 0);  // records made by hand, not read from a file
    }
    Permute(m_vecSig, vecOldPos);
    m_vecSig.resize(nKept);
    if (bRemap) RemapSignals(newPos);
    // Set in list order, which is message order now, rather than while the
    // signals are still all over the list.
    for (std::size_t j = 0; j < m_vecMsg.size(); ++j) {
        const DBCMSG_T& msg = m_vecMsg[j];
        for (int32_t k = 0; k < msg.m_nSigCount; ++k)
            m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + k)].m_nMsg = static_cast<int32_t>(j);
    }
    m_bIndexStale = true;
}

void CDBCFileParsa::CountTxMessages() {
    for (DBCNODE_T& node : m_vecNode) node.m_nTxMsgCount = 0;
    for (const DBCMSG_T& msg : m_vecMsg)
        if (msg.m_nTxNode >= 0 && static_cast<std::size_t>(msg.m_nTxNode) < m_vecNode.size())
            ++m_vecNode[static_cast<std::size_t>(msg.m_nTxNode)].m_nTxMsgCount;
}

// A node receives a signal when its name is one of the signal's receivers.
// Each receiver name is looked up once per signal; nodes that share a name
// (the "Vector__XXX" of each BU_ statement) all receive it. The lists are
// sized before they are filled, so that none grows by copying. A large file's
// messages are shared out in runs over the processors: each run's entries
// go to their places in each node's list, which the runs before it fill up
// to.
void CDBCFileParsa::BuildReceiveLists() {
    const std::size_t nNodes = m_vecNode.size();
    for (DBCNODE_T& node : m_vecNode) node.m_vecReceMsg.clear();

    // Nodes by name: the first of each name in the index, the others chained.
    CIndexTable idxName;
    std::vector<int32_t> vecSameName(nNodes, -1);
    std::vector<int32_t> vecLastOfName(nNodes, -1);
    for (std::size_t i = 0; i < nNodes; ++i) {
        const CDBCText strName = m_vecNode[i].m_szName;
        int32_t nNode = static_cast<int32_t>(i);
        int32_t nFirst = idxName.FindOrInsert(dbclex::HashText(strName), nNode, [&](int32_t n) {
            return m_vecNode[static_cast<std::size_t>(n)].m_szName == strName;
        });
        std::size_t nHead = nFirst < 0 ? i : static_cast<std::size_t>(nFirst);
        if (nFirst >= 0) vecSameName[static_cast<std::size_t>(vecLastOfName[nHead])] = nNode;
        vecLastOfName[nHead] = nNode;
    }

    // Runs of messages with about the same number of signals each.
    const int nRuns =
        static_cast<int>(std::clamp<std::size_t>(m_vecSig.size() / kParallelSignals, 1, LoadThreads()));
    std::vector<std::size_t> vecRunStart{0};
    for (std::size_t m = 0, nSigs = 0; m < m_vecMsg.size(); ++m) {
        nSigs += static_cast<std::size_t>(std::max(m_vecMsg[m].m_nSigCount, 0));
        if (nSigs * static_cast<std::size_t>(nRuns) >= m_vecSig.size() * vecRunStart.size() &&
            vecRunStart.size() < static_cast<std::size_t>(nRuns))
            vecRunStart.push_back(m + 1);
    }
    vecRunStart.push_back(m_vecMsg.size());
    const std::size_t nRunCount = vecRunStart.size() - 1;

    // 1. Each signal's receiving nodes, in node order; each run counts its
    // messages per node.
    std::vector<std::vector<int32_t>> vecMsgCount(nRunCount, std::vector<int32_t>(nNodes, 0));
    RunOnThreads(static_cast<int>(nRunCount), nRuns, [&](int r) {
        std::vector<int32_t>& vecCount = vecMsgCount[static_cast<std::size_t>(r)];
        std::vector<int32_t> vecRx;
        const CDBCText* pLastList = nullptr;  // neighbours often share their receivers
        std::vector<int32_t> vecLastMsg(nNodes, -1);
        for (std::size_t m = vecRunStart[static_cast<std::size_t>(r)];
             m < vecRunStart[static_cast<std::size_t>(r) + 1]; ++m) {
            const DBCMSG_T& msg = m_vecMsg[m];
            for (int32_t k = 0; k < msg.m_nSigCount; ++k) {
                DBCSIG_T& sig = m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + k)];
                if (!pLastList || sig.m_szReceiver != *pLastList) {
                    vecRx.clear();
                    dbclex::ForEachListName(sig.m_szReceiver, [&](std::string_view strName) {
                        int32_t nNode = idxName.Find(dbclex::HashText(strName), [&](int32_t n) {
                            return m_vecNode[static_cast<std::size_t>(n)].m_szName == strName;
                        });
                        for (; nNode >= 0; nNode = vecSameName[static_cast<std::size_t>(nNode)])
                            vecRx.push_back(nNode);
                    });
                    if (vecRx.size() > 1) {  // most signals have one receiver
                        std::sort(vecRx.begin(), vecRx.end());
                        vecRx.erase(std::unique(vecRx.begin(), vecRx.end()), vecRx.end());
                    }
                    pLastList = &sig.m_szReceiver;
                }
                sig.m_vecRxNode.assign(vecRx.data(), vecRx.data() + vecRx.size());
                for (int32_t nNode : vecRx) {
                    std::size_t n = static_cast<std::size_t>(nNode);
                    if (vecLastMsg[n] != static_cast<int32_t>(m)) ++vecCount[n];
                    vecLastMsg[n] = static_cast<int32_t>(m);
                }
            }
        }
    });
    // Each node's list sized to all its entries; each run's first entry per
    // node follows those of the runs before.
    std::vector<std::vector<int32_t>>& vecNext = vecMsgCount;
    for (std::size_t n = 0; n < nNodes; ++n) {
        int32_t nTotal = 0;
        for (std::size_t r = 0; r < nRunCount; ++r) nTotal += std::exchange(vecNext[r][n], nTotal);
        std::vector<NODE_ReceMSG_T>& vecRece = m_vecNode[n].m_vecReceMsg;
        vecRece.reserve(static_cast<std::size_t>(nTotal));
        PopulatePages(vecRece.data(), vecRece.capacity() * sizeof(NODE_ReceMSG_T));
        vecRece.resize(static_cast<std::size_t>(nTotal));
    }

    // 2. Message by message: an entry for each receiving node, sized to the
    // number of its signals, then the signals in order.
    RunOnThreads(static_cast<int>(nRunCount), nRuns, [&](int r) {
        std::vector<int32_t>& vecEntry = vecNext[static_cast<std::size_t>(r)];
        std::vector<int32_t> vecSigCount(nNodes, 0);
        std::vector<NODE_ReceMSG_T*> vecCurrent(nNodes, nullptr);
        std::vector<int32_t> vecTouched;
        for (std::size_t m = vecRunStart[static_cast<std::size_t>(r)];
             m < vecRunStart[static_cast<std::size_t>(r) + 1]; ++m) {
            const DBCMSG_T& msg = m_vecMsg[m];
            const int32_t nEnd = msg.m_nFirstSig + msg.m_nSigCount;
            for (int32_t nSig = msg.m_nFirstSig; nSig < nEnd; ++nSig)
                for (int32_t nNode : m_vecSig[static_cast<std::size_t>(nSig)].m_vecRxNode)
                    if (vecSigCount[static_cast<std::size_t>(nNode)]++ == 0) vecTouched.push_back(nNode);
            for (int32_t nNode : vecTouched) {
                const std::size_t n = static_cast<std::size_t>(nNode);
                NODE_ReceMSG_T& entry = m_vecNode[n].m_vecReceMsg[static_cast<std::size_t>(vecEntry[n]++)];
                entry.m_nMsg = static_cast<int32_t>(m);
                entry.m_vecSig.reserve(static_cast<std::size_t>(vecSigCount[n]));
                vecCurrent[n] = &entry;
                vecSigCount[n] = 0;
            }
            vecTouched.clear();
            for (int32_t nSig = msg.m_nFirstSig; nSig < nEnd; ++nSig)
                for (int32_t nNode : m_vecSig[static_cast<std::size_t>(nSig)].m_vecRxNode)
                    vecCurrent[static_cast<std::size_t>(nNode)]->m_vecSig.push_back(nSig);
        }
    });
}

void CDBCFileParsa::BuildReceiveList(int nNode) {
    if (nNode < 0 || static_cast<std::size_t>(nNode) >= m_vecNode.size()) return;
    DBCNODE_T& node = m_vecNode[static_cast<std::size_t>(nNode)];
    for (std::size_t m = 0; m < m_vecMsg.size(); ++m) {
        const DBCMSG_T& msg = m_vecMsg[m];
        for (int32_t k = 0; k < msg.m_nSigCount; ++k) {
            int32_t nSig = msg.m_nFirstSig + k;
            DBCSIG_T& sig = m_vecSig[static_cast<std::size_t>(nSig)];
            bool bReceives = false;
            dbclex::ForEachListName(sig.m_szReceiver,
                                    [&](std::string_view strName) { bReceives |= strName == node.m_szName; });
            if (!bReceives) continue;
            sig.m_vecRxNode.push_back(nNode);
            if (node.m_vecReceMsg.empty() || node.m_vecReceMsg.back().m_nMsg != static_cast<int32_t>(m))
                node.m_vecReceMsg.push_back(NODE_ReceMSG_T{static_cast<int32_t>(m), {}});
            node.m_vecReceMsg.back().m_vecSig.push_back(nSig);
        }
    }
}

void CDBCFileParsa::ApplyLongNames() {
    // The file's own name is kept beside the long one: people and tools
    // that know the file by its names look for those.
    m_vecNameInFile.clear();
    auto Apply = [this](int nKind, std::size_t nObject, CDBCText& strName,
                        const std::vector<DBCAttribute>& vecAttr, std::string_view strAttr) {
        if (vecAttr.empty()) return;
        std::string_view strLong = LongName(vecAttr, strAttr);
        if (strLong.empty() || strLong == strName) return;
        if (nKind != DBCOBJ_NONE) m_vecNameInFile.push_back({nKind, static_cast<int32_t>(nObject), strName});
        strName = Keep(strLong);
    };
    for (std::size_t i = 0; i < m_vecNode.size(); ++i)
        Apply(DBCOBJ_NODE, i, m_vecNode[i].m_szName, m_vecNode[i].m_vecAttr, "\"SystemNodeLongSymbol\"");
    for (std::size_t i = 0; i < m_vecMsg.size(); ++i)
        Apply(DBCOBJ_MSG, i, m_vecMsg[i].m_szName, m_vecMsg[i].m_vecAttr, "\"SystemMessageLongSymbol\"");
    for (std::size_t i = 0; i < m_vecSig.size(); ++i)
        Apply(DBCOBJ_SIG, i, m_vecSig[i].m_szName, m_vecSig[i].m_vecAttr, "\"SystemSignalLongSymbol\"");
    for (DBCENVVAR_T& var : m_vecEnvVar)
        Apply(DBCOBJ_NONE, 0, var.m_szName, var.m_vecAttr, "\"SystemEnvVarLongSymbol\"");
    m_bIndexStale = true;
    if (m_vecEnvVar.empty()) return;
    m_idxEnvVar.Clear();
    for (std::size_t i = 0; i < m_vecEnvVar.size(); ++i) {
        const CDBCText strName = m_vecEnvVar[i].m_szName;
        m_idxEnvVar.FindOrInsert(dbclex::HashText(strName), static_cast<int32_t>(i), [&](int32_t n) {
            return m_vecEnvVar[static_cast<std::size_t>(n)].m_szName == strName;
        });
    }
}

std::string_view CDBCFileParsa::NameInFile(int nKind, int nObject) const {
    auto it = std::lower_bound(m_vecNameInFile.begin(), m_vecNameInFile.end(), std::pair(nKind, nObject),
                               [](const NameInFileEntry& e, const std::pair<int, int>& key) {
                                   return e.Key() < std::pair<int32_t, int32_t>(key);
                               });
    return it != m_vecNameInFile.end() && it->Key() == std::pair<int32_t, int32_t>(nKind, nObject)
               ? std::string_view(it->strName)
               : std::string_view();
}

// ---- Side tables ----

namespace {

// A position through the map of a post-load step; -1 for a position that was
// not in the list or was dropped.
int32_t NewPos(std::span<const int32_t> vecNewPos, int32_t nOld) {
    return nOld >= 0 && static_cast<std::size_t>(nOld) < vecNewPos.size()
               ? vecNewPos[static_cast<std::size_t>(nOld)]
               : -1;
}

}  // namespace

void CDBCFileParsa::RemapMessages(std::span<const int32_t> vecNewPos) {
    for (DBCDIAG_T& diag : m_vecDiag)
        if (diag.m_nObjKind == DBCOBJ_MSG) diag.m_nObject = NewPos(vecNewPos, diag.m_nObject);
    for (DBCSIGGROUP_T& group : m_vecSigGroup) group.m_nMsg = NewPos(vecNewPos, group.m_nMsg);
    for (DBCRELATTR_T& rel : m_vecRelAttr)
        if (rel.m_nMsg >= 0) rel.m_nMsg = NewPos(vecNewPos, rel.m_nMsg);
    // A value whose message is gone has lost its object: it goes too.
    std::erase_if(m_vecSigGroup, [](const DBCSIGGROUP_T& group) { return group.m_nMsg < 0; });
    std::erase_if(m_vecRelAttr,
                  [](const DBCRELATTR_T& rel) { return rel.m_nKind != rkNodeEnv && rel.m_nMsg < 0; });
    SortSigGroups();
}

void CDBCFileParsa::RemapSignals(std::span<const int32_t> vecNewPos) {
    // A problem of a signal that is dropped stays, without its object.
    for (DBCDIAG_T& diag : m_vecDiag)
        if (diag.m_nObjKind == DBCOBJ_SIG) diag.m_nObject = NewPos(vecNewPos, diag.m_nObject);
    for (DBCMUX_T& mux : m_vecMux) {
        mux.m_nSig = NewPos(vecNewPos, mux.m_nSig);
        if (mux.m_nMuxSig >= 0) mux.m_nMuxSig = NewPos(vecNewPos, mux.m_nMuxSig);
    }
    std::erase_if(m_vecMux, [](const DBCMUX_T& mux) { return mux.m_nSig < 0; });
    std::sort(m_vecMux.begin(), m_vecMux.end(),
              [](const DBCMUX_T& a, const DBCMUX_T& b) { return a.m_nSig < b.m_nSig; });
    IndexMux();
    for (DBCSIGGROUP_T& group : m_vecSigGroup) {
        for (int32_t& nSig : group.m_vecSig) nSig = NewPos(vecNewPos, nSig);
        std::erase(group.m_vecSig, -1);
    }
    for (DBCRELATTR_T& rel : m_vecRelAttr)
        if (rel.m_nSig >= 0) rel.m_nSig = NewPos(vecNewPos, rel.m_nSig);
    std::erase_if(m_vecRelAttr,
                  [](const DBCRELATTR_T& rel) { return rel.m_nKind == rkNodeSig && rel.m_nSig < 0; });
}
