/*
 * Turns one message or the whole database into plain pieces that a report can lay out: grid plans,
 * summary lines, a frame description and value description lists. Texts come back decoded but not
 * escaped, so the report that prints them applies its own markup rules, EscapeHtml being those for
 * HTML. Message numbers index m_vecMsg unchecked, and a message's signals are the m_nSigCount
 * entries of m_vecSig from m_nFirstSig on.
 */
#include "ReportParts.h"

#include <algorithm>

#include "DBCFileParsa.h"
#include "MuxChoice.h"
#include "ExportTables.h"
#include "TextDecoder.h"
#include "TextForms.h"

std::vector<REPORTGRID_T> PlanReportGrids(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    std::vector<REPORTGRID_T> vecGrid;
    const std::vector<MUXBRANCH_T> vecBranch = GetMuxBranches(db, nMsg);
    if (vecBranch.empty()) {
        REPORTGRID_T grid;
        for (int i = 0; i < msg.m_nSigCount; ++i) grid.vecSig.push_back(i);
        vecGrid.push_back(std::move(grid));
        return vecGrid;
    }
    // Signals of different branches share bits by design: each branch gets
    // a grid of its own.
    for (const MUXBRANCH_T& branch : vecBranch) {
        std::vector<int32_t> vecChain;
        // Climbs from the branch's multiplexor to the outermost one: if signal 12 is switched by
        // signal 10, the chain is 12, 10. It ends at a negative index, so the links must not form
        // a loop.
        for (int n = branch.m_nMuxSig; n >= 0; n = db.GetMultiplexor(n)) vecChain.push_back(n);
        REPORTGRID_T grid;
        for (int i = 0; i < msg.m_nSigCount; ++i) {
            const int nSig = msg.m_nFirstSig + i;
            // Signals without a multiplexing entry go into each grid; the others need a place in
            // the chain or in this branch. The comparisons use database-wide indexes, while the
            // grid stores the position i.
            if (!db.FindMux(nSig) || std::find(vecChain.begin(), vecChain.end(), nSig) != vecChain.end() ||
                std::find(branch.m_vecSig.begin(), branch.m_vecSig.end(), nSig) != branch.m_vecSig.end())
                grid.vecSig.push_back(i);
        }
        // The ranges 1 to 1 and 4 to 5 give "1, 4..5".
        std::string strValues;
        for (const DBCMUXRANGE_T& r : branch.m_vecRange)
            strValues += (strValues.empty() ? "" : ", ") + std::to_string(r.m_nLo) +
                         (r.m_nHi != r.m_nLo ? ".." + std::to_string(r.m_nHi) : "");
        grid.strTitle = dec.Decode(db.m_vecSig[static_cast<std::size_t>(branch.m_nMuxSig)].m_szName) +
                        (branch.IsSingleValue() ? " = " : " in ") + strValues;
        vecGrid.push_back(std::move(grid));
    }
    return vecGrid;
}

// Works in one pass over the input, so the & of an inserted entity is not escaped again. Single
// quotes pass unchanged, so attribute values must stand in double quotes.
std::string EscapeHtml(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ReportSummary(const CDBCFileParsa& db,
                                                               const CTextDecoder& dec) {
    std::vector<std::pair<std::string, std::string>> vec;
    vec.emplace_back("Text encoding", dec.GetName());
    // Optional lines appear only when they have content; the encoding and the counts of nodes,
    // messages and signals are listed even at zero.
    if (!Unquote(db.m_szVersion).empty()) vec.emplace_back("Version", dec.DecodeQuoted(db.m_szVersion));
    if (!db.m_bitTiming.m_szText.empty()) vec.emplace_back("Bit timing", dec.Decode(db.m_bitTiming.m_szText));
    vec.emplace_back("Nodes", std::to_string(db.m_vecNode.size()));
    vec.emplace_back("Messages", std::to_string(db.m_vecMsg.size()));
    vec.emplace_back("Signals", std::to_string(db.m_vecSig.size()));
    if (!db.m_vecValTable.empty()) vec.emplace_back("Value tables", std::to_string(db.m_vecValTable.size()));
    if (!db.m_vecEnvVar.empty())
        vec.emplace_back("Environment variables", std::to_string(db.m_vecEnvVar.size()));
    if (!Unquote(db.m_szDbComment).empty()) vec.emplace_back("Comment", dec.DecodeQuoted(db.m_szDbComment));
    return vec;
}

std::string ReportFrameText(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    static const char* const kFormats[] = {"CAN standard", "CAN extended", "CAN FD standard",
                                           "CAN FD extended", "J1939 PG"};
    // The length test comes first and overrides the stored format; formats 0 to 4 pick a name from
    // kFormats, 5 and up read just "CAN".
    std::string out = IsFdByLength(db, nMsg)   ? "CAN FD (by its length)"
                      : msg.m_nFrameFormat < 5 ? kFormats[msg.m_nFrameFormat]
                                               : "CAN";
    out += " frame " + BusIdText(msg.m_nID) + ", " + std::to_string(msg.m_nDLC) + " bytes";
    // A negative cycle time leaves the phrase out; 0 is still printed.
    if (msg.m_nCycleTime >= 0) out += ", cycle time " + std::to_string(msg.m_nCycleTime) + " ms";
    if (!msg.m_szSendType.empty()) out += ", send type " + dec.Decode(msg.m_szSendType);
    for (std::size_t i = 0; i < msg.m_vecTxNode.size(); ++i) {
        const int32_t n = msg.m_vecTxNode[i];
        if (n < 0 || static_cast<std::size_t>(n) >= db.m_vecNode.size()) continue;
        out += (i ? ", " : ", sent by ") + dec.Decode(db.m_vecNode[static_cast<std::size_t>(n)].m_szName);
    }
    if (msg.m_vecTxNode.empty()) out += ", no transmitter";
    return out;
}

void ForEachValueDescList(
    const CDBCFileParsa& db, int nMsg,
    const std::function<void(const DBCSIG_T&, const std::vector<DBCVALUEDESC_T>&)>& fn) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    // One buffer serves all signals of the message, so fn must copy what it wants to keep. Signals
    // whose text yields no entries are skipped, so fn can count on at least one.
    std::vector<DBCVALUEDESC_T> vecValues;
    for (int i = 0; i < msg.m_nSigCount; ++i) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + i)];
        if (sig.m_szValueDesc.empty()) continue;
        ParseValueDescs(sig.m_szValueDesc, vecValues);
        if (!vecValues.empty()) fn(sig, vecValues);
    }
}
