/*
 * Writes a database as one HTML page with its style inside into a stream: a summary, a table of
 * nodes, then a section per message with its layout grids, signal table and value descriptions.
 * WriteHtmlReport runs top to bottom and hands each planned grid to WriteSvgGrid, which draws it
 * as inline SVG and has Fit shorten the signal names. Signal rows come from the same table that is
 * exported as "signals", so both show the same cells. Texts of the database are escaped with Esc
 * on their way into the page.
 */
#include <algorithm>
#include <vector>

#include "DBCFileParsa.h"
#include "ExportTables.h"
#include "MessageLayout.h"
#include "ReportParts.h"
#include "ReportWriter.h"
#include "SignalLayout.h"
#include "TextDecoder.h"
#include "TextForms.h"

namespace {

// Sizes of the grid picture, in pixels.
constexpr int kCellW = 56, kCellH = 22, kLabelW = 58, kLabelH = 18;
// Taken by a signal's position in its message modulo 8, so a signal keeps its colour in every grid
// of that message, and signal 8 looks like signal 0.
const char* const kPalette[] = {"#f4c27a", "#9fd4a3", "#a9c8f0", "#f0a9b8",
                                "#d3b8f0", "#f0e49a", "#9fe0dc", "#e0c0a0"};

std::string Esc(std::string_view s) {
    return EscapeHtml(s);
}

// A name cut to the characters that fit in nWidth pixels.
std::string Fit(const std::string& strName, int nWidth) {
    // Allows 7 pixels a character after 6 of margin: a 56-pixel cell gives 50 / 7 = 7 characters.
    const std::size_t nChars = static_cast<std::size_t>(std::max(0, nWidth - 6) / 7);
    if (nChars < 2) return {};
    std::size_t n = 0, i = 0;
    for (; i < strName.size() && n < nChars; ++n) {
        const auto c = static_cast<unsigned char>(strName[i]);
        // The first byte of a UTF-8 character gives its length, so i moves by whole characters and
        // n counts them. A name that ends within the limit is returned uncut.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    if (i >= strName.size()) return strName;
    // Room for the ellipsis: one character fewer.
    std::size_t j = 0;
    // Walks n - 1 characters again to find the cut: "EngineSpeed" in 56 pixels becomes "Engine"
    // and the ellipsis, 7 characters in all.
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const auto c = static_cast<unsigned char>(strName[j]);
        j += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    return strName.substr(0, j) + "\u2026";
}

// One layout grid as an SVG picture: bytes as rows, bit 7 on the left, each
// signal's cells in its colour with its name, its least and most
// significant bit marked, and its bits in its title (the tooltip).
void WriteSvgGrid(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec, int nMsg,
                  const REPORTGRID_T& grid) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nMsg)];
    // At least one row, even for a message of length 0, and no more than kReportMaxGridBytes; what
    // lies beyond is left out of the picture.
    const int64_t nRows = std::clamp<int64_t>(msg.m_nDLC, 1, kReportMaxGridBytes);
    // The extra pixel holds the closing line at the right and bottom: 8 rows make 507 by 195.
    const int w = kLabelW + 8 * kCellW + 1, h = kLabelH + static_cast<int>(nRows) * kCellH + 1;
    auto x = [](int bit) { return kLabelW + (7 - bit) * kCellW; };
    auto y = [](int64_t row) { return kLabelH + static_cast<int>(row) * kCellH; };
    os << "<svg class=\"grid\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w << ' ' << h
       << "\" role=\"img\">\n";
    for (int bit = 7; bit >= 0; --bit)
        os << "<text class=\"bit\" x=\"" << x(bit) + kCellW / 2 << "\" y=\"" << kLabelH - 5 << "\">" << bit
           << "</text>";
    for (int64_t row = 0; row < nRows; ++row)
        os << "<text class=\"byte\" x=\"4\" y=\"" << y(row) + kCellH / 2 + 4 << "\">byte " << row
           << "</text>";
    os << '\n';
    for (int32_t i : grid.vecSig) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(msg.m_nFirstSig + i)];
        int64_t nLsb = 0, nMsb = 0;
        // A signal whose ends cannot be worked out is left out of the picture; its row in the
        // signal table remains.
        if (!GetSigEnds(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, nLsb, nMsb)) continue;
        const std::string strName = dec.Decode(sig.m_szName);
        const SigBitSpan span = GetSigBitSpan(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder);
        os << "<g class=\"signal\" data-signal=\"" << Esc(strName) << "\"><title>" << Esc(strName)
           << ": start bit " << sig.m_nStartBit << ", lsb " << nLsb << ", msb " << nMsb << ", "
           << (sig.m_nByteOrder ? "little-endian" : "big-endian") << "</title>";
        // One rectangle per row the signal reaches inside the grid; the name
        // in the widest.
        int nBestW = 0, nBestX = 0, nBestY = 0;
        for (int64_t row = span.low / 8; row <= std::min(span.high / 8, nRows - 1); ++row) {
            int nFrom = 0, nTo = 0;
            if (!GetSigBitsInByte(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, row, nFrom, nTo))
                continue;
            // Higher bits are further left, so the rectangle starts at nTo: bits 2 to 5 start at
            // 170 and are 4 * 56 = 224 wide.
            const int rx = x(nTo), rw = (nTo - nFrom + 1) * kCellW;
            os << "<rect x=\"" << rx << "\" y=\"" << y(row) << "\" width=\"" << rw << "\" height=\"" << kCellH
               << "\" fill=\"" << kPalette[i % 8] << "\"/>";
            if (rw > nBestW) nBestW = rw, nBestX = rx, nBestY = y(row);
        }
        // nBestW is still 0 when no row was drawn, and Fit then gives an empty text, so no name is
        // written.
        const std::string strLabel = Fit(strName, nBestW);
        if (!strLabel.empty())
            os << "<text class=\"name\" x=\"" << nBestX + nBestW / 2 << "\" y=\"" << nBestY + kCellH / 2 + 4
               << "\">" << Esc(strLabel) << "</text>";
        // The ends, where they are inside the grid.
        auto mark = [&](int64_t nBit, const char* pszText, bool bTop) {
            if (nBit / 8 >= nRows) return;
            const int bit = static_cast<int>(nBit % 8);
            os << "<text class=\"end\" x=\"" << x(bit) + (bTop ? 3 : kCellW - 3) << "\" y=\""
               << y(nBit / 8) + (bTop ? 8 : kCellH - 2) << "\" text-anchor=\"" << (bTop ? "start" : "end")
               << "\">" << pszText << "</text>";
        };
        // One goes to the top and the other to the bottom of the cell, so both can be read when a
        // one-bit signal has them in the same cell.
        mark(nMsb, "msb", true);
        mark(nLsb, "lsb", false);
        os << "</g>\n";
    }
    // The cell lines over the colours.
    os << "<g class=\"lines\">";
    // SVG paints in document order, so these lines must come after the rectangles. One line more
    // than there are rows closes the bottom edge.
    for (int64_t row = 0; row <= nRows; ++row)
        os << "<line x1=\"" << kLabelW << "\" y1=\"" << y(row) << "\" x2=\"" << w - 1 << "\" y2=\"" << y(row)
           << "\"/>";
    for (int bit = 8; bit >= 0; --bit)
        os << "<line x1=\"" << kLabelW + bit * kCellW << "\" y1=\"" << kLabelH << "\" x2=\""
           << kLabelW + bit * kCellW << "\" y2=\"" << h - 1 << "\"/>";
    os << "</g>\n</svg>\n";
}

const char kStyle[] =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "table{border-collapse:collapse;margin:0.5em 0}"
    "th,td{border:1px solid #bbb;padding:2px 6px;text-align:left;vertical-align:top}"
    "th{background:#eee}"
    "td.num{text-align:right}"
    "svg.grid{display:block;margin:0.5em 0}"
    "svg.grid text{font-size:11px;text-anchor:middle}"
    "svg.grid text.byte{text-anchor:start}"
    "svg.grid text.end{font-size:8px;fill:#444}"
    "svg.grid .lines line{stroke:#888;stroke-width:1}"
    ".frame{color:#555}";

}  // namespace

bool WriteHtmlReport(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec,
                     const std::string& strTitle, ExportProgress* pProgress) {
    // Set before the first message, so that a waiting thread can work out a share; each message
    // adds 1 to nDone.
    if (pProgress) pProgress->nTotal = db.m_vecMsg.size();
    os << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Esc(strTitle)
       << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>" << Esc(strTitle)
       << "</h1>\n<ul class=\"summary\">\n";
    for (const auto& [label, text] : ReportSummary(db, dec))
        os << "<li><b>" << Esc(label) << "</b>: " << Esc(text) << "</li>\n";
    os << "</ul>\n<h2>Nodes</h2>\n<table "
          "class=\"nodes\">\n<tr><th>Node</th><th>Sends</th><th>Receives</th><th>"
          "Comment</th></tr>\n";
    const std::vector<int32_t> vecSends = NodeSendCounts(db);
    for (std::size_t n = 0; n < db.m_vecNode.size(); ++n) {
        const DBCNODE_T& node = db.m_vecNode[n];
        os << "<tr><td>" << Esc(dec.Decode(node.m_szName)) << "</td><td class=\"num\">" << vecSends[n]
           << "</td><td class=\"num\">" << node.m_vecReceMsg.size() << "</td><td>"
           << Esc(dec.DecodeQuoted(node.m_szComment)) << "</td></tr>\n";
    }
    os << "</table>\n<h2>Messages</h2>\n";

    const CExportTable signals = BuildExportTable(db, dec, "signals");
    std::vector<ExportCell> vecCells;
    std::string number;
    for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) {
        // Stops between messages and leaves the page half written in os, so a caller must not keep
        // it when this returns false.
        if (ExportCancelled(pProgress)) return false;
        ExportAdvance(pProgress, 1);
        const DBCMSG_T& msg = db.m_vecMsg[m];
        os << "<section class=\"message\" id=\"msg-" << m << "\">\n<h3>" << BusIdText(msg.m_nID) << ' '
           << Esc(dec.Decode(msg.m_szName)) << "</h3>\n<p class=\"frame\">"
           << Esc(ReportFrameText(db, static_cast<int>(m), dec)) << "</p>\n";
        if (!Unquote(msg.m_szComment).empty())
            os << "<blockquote>" << Esc(dec.DecodeQuoted(msg.m_szComment)) << "</blockquote>\n";
        if (msg.m_nSigCount > 0) {
            for (const REPORTGRID_T& grid : PlanReportGrids(db, static_cast<int>(m), dec)) {
                if (!grid.strTitle.empty()) os << "<p>When " << Esc(grid.strTitle) << ":</p>\n";
                WriteSvgGrid(os, db, dec, static_cast<int>(m), grid);
            }
            os << "<table class=\"signals\">\n<tr>";
            for (int c : kReportSignalColumns)
                os << "<th>" << Esc(signals.Columns()[static_cast<std::size_t>(c)]) << "</th>";
            os << "</tr>\n";
            for (int i = 0; i < msg.m_nSigCount; ++i) {
                // A message's signals stand one after the other in m_vecSig, so this number is
                // also their row in the table. vecCells is refilled for each signal.
                signals.FillRow(static_cast<std::size_t>(msg.m_nFirstSig + i), vecCells);
                os << "<tr>";
                for (int c : kReportSignalColumns) {
                    const ExportCell& cell = vecCells[static_cast<std::size_t>(c)];
                    // For a number, Text returns a view of the shared buffer, which the next
                    // number overwrites; Esc has made its own string by then.
                    os << (cell.bNumber ? "<td class=\"num\">" : "<td>") << Esc(cell.Text(number)) << "</td>";
                }
                os << "</tr>\n";
            }
            os << "</table>\n";
            // The list is opened by the first signal that has descriptions and closed only then,
            // so a message without them gets no empty list.
            bool bAny = false;
            ForEachValueDescList(db, static_cast<int>(m),
                                 [&](const DBCSIG_T& sig, const std::vector<DBCVALUEDESC_T>& vecValues) {
                                     if (!bAny) os << "<p>Value descriptions:</p>\n<ul class=\"values\">\n";
                                     bAny = true;
                                     os << "<li><b>" << Esc(dec.Decode(sig.m_szName)) << "</b>: ";
                                     for (std::size_t v = 0; v < vecValues.size(); ++v)
                                         os << (v ? ", " : "") << vecValues[v].m_nValue << " = "
                                            << Esc(dec.DecodeUnescaped(vecValues[v].m_strText));
                                     os << "</li>\n";
                                 });
            if (bAny) os << "</ul>\n";
        }
        os << "</section>\n";
    }
    os << "</body>\n</html>\n";
    // True means that no cancel came; a failed write shows in the state of os instead.
    return true;
}
