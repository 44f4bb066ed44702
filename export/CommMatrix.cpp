/*
 * Turns the sender lists of the messages and the receive lists of the nodes into one sparse table
 * grouped by message. The constructor does the work in steps: it counts, places, sorts and merges,
 * leaving an offset array and an entry array that the lookups only read. Cell relies on the node
 * order set up there, NodesOf on a node appearing once per message.
 */
#include "CommMatrix.h"

#include <algorithm>

#include "DBCFileParsa.h"

CCommMatrix::CCommMatrix(const CDBCFileParsa& db) : m_nNodes(static_cast<int>(db.m_vecNode.size())) {
    const std::size_t nMsgs = db.m_vecMsg.size();
    // Counted first, then placed: two passes over the lists keep the matrix
    // in two flat arrays whatever the size of the file.
    std::vector<uint32_t> vecCount(nMsgs + 1, 0);
    // A receive entry whose message position lies outside the list is skipped. Counting and
    // placing must apply the same test, or the slots reserved would not match the entries written.
    auto validMsg = [&](int64_t m) { return m >= 0 && static_cast<std::size_t>(m) < nMsgs; };
    for (std::size_t m = 0; m < nMsgs; ++m)
        vecCount[m] += static_cast<uint32_t>(db.m_vecMsg[m].m_vecTxNode.size());
    for (const DBCNODE_T& node : db.m_vecNode)
        for (const NODE_ReceMSG_T& rx : node.m_vecReceMsg)
            if (validMsg(rx.m_nMsg)) ++vecCount[static_cast<std::size_t>(rx.m_nMsg)];
    m_vecFirst.assign(nMsgs + 1, 0);
    // Running sum: counts 2, 0, 3 give offsets 0, 2, 2, 5, so message 1 has an empty range and the
    // last offset is the total.
    for (std::size_t m = 0; m < nMsgs; ++m) m_vecFirst[m + 1] = m_vecFirst[m] + vecCount[m];
    m_vecEntry.resize(m_vecFirst[nMsgs]);
    std::vector<uint32_t> vecNext(m_vecFirst.begin(), m_vecFirst.end() - 1);
    for (std::size_t m = 0; m < nMsgs; ++m)
        for (int32_t n : db.m_vecMsg[m].m_vecTxNode) m_vecEntry[vecNext[m]++] = {n, {true, 0}};
    for (std::size_t n = 0; n < db.m_vecNode.size(); ++n)
        for (const NODE_ReceMSG_T& rx : db.m_vecNode[n].m_vecReceMsg)
            if (validMsg(rx.m_nMsg))
                m_vecEntry[vecNext[static_cast<std::size_t>(rx.m_nMsg)]++] = {
                    static_cast<int32_t>(n), {false, static_cast<int32_t>(rx.m_vecSig.size())}};
    // A node that both sends and receives a message gets one entry.
    for (std::size_t m = 0; m < nMsgs; ++m) {
        auto first = m_vecEntry.begin() + m_vecFirst[m], last = m_vecEntry.begin() + m_vecFirst[m + 1];
        std::stable_sort(first, last, [](const Entry& a, const Entry& b) { return a.nNode < b.nNode; });
    }
    std::vector<Entry> vecMerged;
    vecMerged.reserve(m_vecEntry.size());
    std::vector<uint32_t> vecFirst(nMsgs + 1, 0);
    for (std::size_t m = 0; m < nMsgs; ++m) {
        vecFirst[m] = static_cast<uint32_t>(vecMerged.size());
        for (uint32_t i = m_vecFirst[m]; i < m_vecFirst[m + 1]; ++i) {
            const Entry& e = m_vecEntry[i];
            // The size test keeps the merge inside one message; without it, a message's first
            // entry could join the previous message's last when both name the same node. Sending
            // plus receiving 3 signals becomes {true, 3}.
            if (vecMerged.size() > vecFirst[m] && vecMerged.back().nNode == e.nNode) {
                vecMerged.back().cell.m_bTx |= e.cell.m_bTx;
                vecMerged.back().cell.m_nRxSignals += e.cell.m_nRxSignals;
            } else {
                vecMerged.push_back(e);
            }
        }
    }
    vecFirst[nMsgs] = static_cast<uint32_t>(vecMerged.size());
    m_vecEntry = std::move(vecMerged);
    m_vecFirst = std::move(vecFirst);
}

COMMCELL_T CCommMatrix::Cell(int nMsg, int nNode) const {
    if (nMsg < 0 || nMsg >= MessageCount()) return {};
    auto first = m_vecEntry.begin() + m_vecFirst[static_cast<std::size_t>(nMsg)];
    auto last = m_vecEntry.begin() + m_vecFirst[static_cast<std::size_t>(nMsg) + 1];
    // A node number without an entry, even one out of range, ends in an empty cell.
    auto it = std::lower_bound(first, last, nNode, [](const Entry& e, int n) { return e.nNode < n; });
    return it != last && it->nNode == nNode ? it->cell : COMMCELL_T{};
}

int CCommMatrix::NodesOf(int nMsg) const {
    if (nMsg < 0 || nMsg >= MessageCount()) return 0;
    return static_cast<int>(m_vecFirst[static_cast<std::size_t>(nMsg) + 1] -
                            m_vecFirst[static_cast<std::size_t>(nMsg)]);
}

std::string CCommMatrix::CellText(const COMMCELL_T& cell) {
    std::string text = cell.m_bTx ? "Tx" : "";
    if (cell.m_nRxSignals > 0)
        text += (text.empty() ? "Rx (" : ", Rx (") + std::to_string(cell.m_nRxSignals) + ")";
    return text;
}
