/*
 * Streams a parsed database out as Markdown in one forward pass: title and summary, node table,
 * then for each message a heading, frame line, comment, layout grids, signals table and value
 * descriptions. Database texts are decoded first and escaped last, by Cell directly or through
 * Table and Row, which therefore take plain text. The signals table is built once before the
 * message loop and read by database-wide signal index. LayoutKey of a signal's position in its
 * message links its grid cells to its table row.
 */
#include <algorithm>
#include <vector>

#include "DBCFileParsa.h"
#include "ExportTables.h"
#include "MessageLayout.h"
#include "ReportParts.h"
#include "ReportWriter.h"
#include "TextDecoder.h"
#include "TextForms.h"

namespace {

// A text as one table cell or list item: pipes escaped, lines joined, and
// no markup of its own (a '<' would start HTML in most renderers).
std::string Cell(std::string_view s) {
    // For example "a|b\r\n<c" becomes "a\|b &lt;c": dropping the CR and turning the LF into a
    // space makes a CRLF one space, not two.
    std::string out;
    for (char ch : s) {
        if (ch == '|')
            out += "\\|";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '\r')
            continue;
        else if (ch == '\n')
            out += ' ';
        else
            out += ch;
    }
    return out;
}

// The delimiter row needs as many cells as the header, or renderers show plain text; the caller
// leaves a blank line before the table.
void Table(std::ostream& os, const std::vector<std::string>& vecHead) {
    os << '|';
    for (const std::string& h : vecHead) os << ' ' << Cell(h) << " |";
    os << "\n|";
    for (std::size_t i = 0; i < vecHead.size(); ++i) os << " --- |";
    os << '\n';
}

void Row(std::ostream& os, const std::vector<std::string>& vecCells) {
    os << '|';
    for (const std::string& c : vecCells) os << ' ' << Cell(c) << " |";
    os << '\n';
}

}  // namespace

bool WriteMarkdownReport(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec,
                         const std::string& strTitle, ExportProgress* pProgress) {
    if (pProgress) pProgress->nTotal = db.m_vecMsg.size();
    os << "# " << Cell(strTitle) << "\n\n";
    for (const auto& [label, text] : ReportSummary(db, dec))
        os << "- **" << label << "**: " << Cell(text) << '\n';

    os << "\n## Nodes\n\n";
    Table(os, {"Node", "Sends", "Receives", "Comment"});
    const std::vector<int32_t> vecSends = NodeSendCounts(db);
    for (std::size_t n = 0; n < db.m_vecNode.size(); ++n) {
        const DBCNODE_T& node = db.m_vecNode[n];
        Row(os, {dec.Decode(node.m_szName), std::to_string(vecSends[n]),
                 std::to_string(node.m_vecReceMsg.size()), dec.DecodeQuoted(node.m_szComment)});
    }

    os << "\n## Messages\n";
    const CExportTable signals = BuildExportTable(db, dec, "signals");
    std::vector<ExportCell> vecCells;
    std::string number;
    for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) {
        // Checked before the heading, so a cancelled report ends after a whole message; what has
        // already reached the stream stays there.
        if (ExportCancelled(pProgress)) return false;
        ExportAdvance(pProgress, 1);
        const DBCMSG_T& msg = db.m_vecMsg[m];
        os << "\n### " << BusIdText(msg.m_nID) << ' ' << Cell(dec.Decode(msg.m_szName)) << "\n\n"
           << Cell(ReportFrameText(db, static_cast<int>(m), dec)) << "\n";
        if (!Unquote(msg.m_szComment).empty())
            os << "\n> " << Cell(dec.DecodeQuoted(msg.m_szComment)) << '\n';
        if (msg.m_nSigCount <= 0) continue;

        // The grid as the text dump draws it, in a code block of its own.
        for (const REPORTGRID_T& grid : PlanReportGrids(db, static_cast<int>(m), dec)) {
            std::vector<LayoutSignal> vecSig;
            for (int32_t i : grid.vecSig) {
                // Positions in a grid count from the message's first signal: with m_nFirstSig 40,
                // position 2 is m_vecSig[42] and has the key C.
                const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + i)];
                vecSig.push_back({LayoutKey(i), sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder});
            }
            if (!grid.strTitle.empty()) os << "\nWhen " << Cell(grid.strTitle) << ":\n";
            // A DLC of 100 still draws only 64 rows. The drawn grid ends with a line feed, so the
            // closing fence starts on its own line.
            os << "\n```\n"
               << FormatLayoutGrid(std::min<int64_t>(msg.m_nDLC, kReportMaxGridBytes), vecSig, "") << "```\n";
        }
        os << "\nIn the grid KEY- marks a signal's least significant bit, KEY+ its most significant, "
              "* a bit of two signals.\n\n";
        std::vector<std::string> vecHead = {"Key"};
        // Header and rows walk the same column list, which keeps the cells under their headings
        // after the extra Key column.
        for (int c : kReportSignalColumns) vecHead.push_back(signals.Columns()[static_cast<std::size_t>(c)]);
        Table(os, vecHead);
        for (int i = 0; i < msg.m_nSigCount; ++i) {
            signals.FillRow(static_cast<std::size_t>(msg.m_nFirstSig + i), vecCells);
            std::vector<std::string> vecRow = {LayoutKey(i)};
            for (int c : kReportSignalColumns)
                vecRow.emplace_back(vecCells[static_cast<std::size_t>(c)].Text(number));
            Row(os, vecRow);
        }
        // Set by the first list, so the heading appears once, and not at all when no signal has
        // descriptions.
        bool bAny = false;
        ForEachValueDescList(db, static_cast<int>(m),
                             [&](const DBCSIG_T& sig, const std::vector<DBCVALUEDESC_T>& vecValues) {
                                 if (!bAny) os << "\nValue descriptions:\n\n";
                                 bAny = true;
                                 os << "- **" << Cell(dec.Decode(sig.m_szName)) << "**: ";
                                 for (std::size_t v = 0; v < vecValues.size(); ++v)
                                     os << (v ? ", " : "") << vecValues[v].m_nValue << " = "
                                        << Cell(dec.DecodeUnescaped(vecValues[v].m_strText));
                                 os << '\n';
                             });
    }
    // True means not cancelled; a failed write shows only in the state of os.
    return true;
}
