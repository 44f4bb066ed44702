// The communication matrix of a database: for every message and node, whether
// the node sends it, receives it (and how many of its signals), or neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CDBCFileParsa;

// What one node does with one message.
struct COMMCELL_T {
    bool m_bTx = false;
    int32_t m_nRxSignals = 0;  // signals of the message the node receives; 0: it receives none

    bool IsEmpty() const { return !m_bTx && m_nRxSignals == 0; }
};

class CCommMatrix {
public:
    // Reads the transmitters and receive lists once; the database must have
    // had its post-load steps and must outlive nothing of this (the matrix
    // keeps positions only).
    explicit CCommMatrix(const CDBCFileParsa& db);
    CCommMatrix() = default;

    int MessageCount() const { return static_cast<int>(m_vecFirst.empty() ? 0 : m_vecFirst.size() - 1); }
    int NodeCount() const { return m_nNodes; }
    COMMCELL_T Cell(int nMsg, int nNode) const;
    // Nodes that send or receive message nMsg.
    int NodesOf(int nMsg) const;

    // Calls fn(nNode, cell) for the nodes that send or receive message
    // nMsg, in node order.
    template <class Fn>
    void ForEachCell(int nMsg, Fn fn) const {
        if (nMsg < 0 || nMsg >= MessageCount()) return;
        for (uint32_t i = m_vecFirst[static_cast<std::size_t>(nMsg)];
             i < m_vecFirst[static_cast<std::size_t>(nMsg) + 1]; ++i)
            fn(m_vecEntry[i].nNode, m_vecEntry[i].cell);
    }

    // "Tx", "Rx (3)", "Tx, Rx (1)" or empty: the cell as a table shows it.
    static std::string CellText(const COMMCELL_T& cell);

private:
    struct Entry {
        int32_t nNode = 0;
        COMMCELL_T cell;
    };
    int m_nNodes = 0;
    // The entries of message m are m_vecEntry[m_vecFirst[m], m_vecFirst[m + 1]),
    // ordered by node.
    std::vector<uint32_t> m_vecFirst;
    std::vector<Entry> m_vecEntry;
};
