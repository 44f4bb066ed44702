#include "XlsxWriter.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Columns are sized from the header and this many rows: in constant-memory
// mode the widths go before the rows, and the rows are read only once more.
constexpr std::size_t kSampleRows = 2000;
constexpr double kMinWidth = 6, kMaxWidth = 60;
// Longest text a cell holds.
constexpr std::size_t kMaxCellBytes = 32767;

// The width a text takes in a sheet's characters: wide (CJK) characters count two.
double TextWidth(std::string_view s) {
    double w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        w += n >= 3 ? 2 : 1;
        i += n;
    }
    return w;
}

// XML 1.0 allows no control characters but tab and line breaks, a cell
// breaks its lines with LF alone (a CR would show as _x000D_), and holds no
// more than kMaxCellBytes: a text that breaks any of these is mended in
// rBuffer.
const char* CellText(std::string_view s, std::string& rBuffer) {
    bool bClean = s.size() <= kMaxCellBytes;
    for (char ch : s)
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n') bClean = false;
    rBuffer.assign(s);
    if (bClean) return rBuffer.c_str();
    std::size_t n = 0;
    for (std::size_t i = 0; i < rBuffer.size(); ++i) {
        char ch = rBuffer[i];
        if (ch == '\r') {
            if (i + 1 < rBuffer.size() && rBuffer[i + 1] == '\n') continue;
            ch = '\n';
        } else if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n') {
            ch = ' ';
        }
        rBuffer[n++] = ch;
    }
    rBuffer.resize(n);
    if (rBuffer.size() > kMaxCellBytes) {
        std::size_t n = kMaxCellBytes;
        while (n > 0 && (static_cast<unsigned char>(rBuffer[n]) & 0xC0) == 0x80) --n;  // whole characters
        rBuffer.resize(n);
    }
    return rBuffer.c_str();
}

std::string SheetName(const std::string& strName, std::size_t nPart) {
    std::string name = strName.substr(0, 28);
    if (nPart > 0) name += "_" + std::to_string(nPart + 1);
    return name;
}

}  // namespace

bool WriteXlsx(const std::string& strPath, std::span<const CExportTable* const> tables, std::string& rError,
               ExportProgress* pProgress) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* pBook = workbook_new_opt(strPath.c_str(), &options);
    if (!pBook) {
        rError = "cannot create the workbook";
        return false;
    }
    if (pProgress) {
        uint64_t nRows = 0;
        for (const CExportTable* pTable : tables) nRows += pTable->RowCount();
        pProgress->nTotal = nRows;
    }
    lxw_format* pHeader = workbook_add_format(pBook);
    format_set_bold(pHeader);
    std::vector<ExportCell> vecCells;
    std::string text, number;
    lxw_error err = LXW_NO_ERROR;
    for (const CExportTable* pTable : tables) {
        if (ExportCancelled(pProgress)) {
            rError = "cancelled";
            workbook_close(pBook);
            return false;
        }
        const std::size_t nCols = std::min<std::size_t>(pTable->Columns().size(), LXW_COL_MAX);
        const std::size_t nParts =
            std::max<std::size_t>(1, (pTable->RowCount() + kXlsxMaxRows - 1) / kXlsxMaxRows);
        // 1. Widths from the header and the first rows.
        std::vector<double> vecWidth(nCols, kMinWidth);
        for (std::size_t c = 0; c < nCols; ++c)
            vecWidth[c] = std::max(vecWidth[c], TextWidth(pTable->Columns()[c]) + 2);
        for (std::size_t r = 0; r < std::min(kSampleRows, pTable->RowCount()); ++r) {
            pTable->FillRow(r, vecCells);
            for (std::size_t c = 0; c < nCols; ++c)
                vecWidth[c] = std::max(vecWidth[c], TextWidth(vecCells[c].Text(number)) + 1);
        }
        for (std::size_t nPart = 0; nPart < nParts && err == LXW_NO_ERROR; ++nPart) {
            lxw_worksheet* pSheet = workbook_add_worksheet(pBook, SheetName(pTable->Name(), nPart).c_str());
            if (!pSheet) {
                rError = "cannot add the sheet " + pTable->Name();
                workbook_close(pBook);
                return false;
            }
            const std::size_t nFirst = nPart * kXlsxMaxRows;
            const std::size_t nLast = std::min(pTable->RowCount(), nFirst + kXlsxMaxRows);
            // 2. What goes before the rows: widths, the frozen header, the filter.
            for (std::size_t c = 0; c < nCols; ++c)
                worksheet_set_column(pSheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                     std::min(vecWidth[c], kMaxWidth), nullptr);
            worksheet_freeze_panes(pSheet, 1, 0);
            if (nCols > 0)
                worksheet_autofilter(pSheet, 0, 0, static_cast<lxw_row_t>(nLast - nFirst),
                                     static_cast<lxw_col_t>(nCols - 1));
            // 3. The header, then the rows in order, as constant memory needs.
            for (std::size_t c = 0; c < nCols && !err; ++c)
                err = worksheet_write_string(pSheet, 0, static_cast<lxw_col_t>(c),
                                             CellText(pTable->Columns()[c], text), pHeader);
            for (std::size_t r = nFirst; r < nLast && !err; ++r) {
                if ((r & 4095) == 4095) {
                    ExportAdvance(pProgress, 4096);
                    if (ExportCancelled(pProgress)) {
                        rError = "cancelled";
                        workbook_close(pBook);
                        return false;
                    }
                }
                pTable->FillRow(r, vecCells);
                const auto row = static_cast<lxw_row_t>(r - nFirst + 1);
                for (std::size_t c = 0; c < nCols && !err; ++c) {
                    const ExportCell& cell = vecCells[c];
                    const auto col = static_cast<lxw_col_t>(c);
                    if (cell.bNumber && std::isfinite(cell.dNumber))
                        err = worksheet_write_number(pSheet, row, col, cell.dNumber, nullptr);
                    else if (cell.bNumber || !cell.strText.empty())
                        err = worksheet_write_string(pSheet, row, col, CellText(cell.Text(number), text),
                                                     nullptr);
                }
            }
        }
        if (err) break;
    }
    if (err) {
        rError = lxw_strerror(err);
        workbook_close(pBook);
        return false;
    }
    if (pProgress) pProgress->nTotal = 0;
    err = workbook_close(pBook);
    if (err) {
        rError = lxw_strerror(err);
        return false;
    }
    return true;
}
