/*
 * Reads one cell as text and fills one table row, starting from emptied cells, for the writers.
 */
#include "ExportTable.h"

#include <charconv>

std::string_view ExportCell::Text(std::string& rBuffer) const {
    if (!bNumber) return strText;
    char text[32];
    // A negative zero reads as a plain 0 in every spreadsheet.
    const double d = dNumber == 0 ? 0.0 : dNumber;
    rBuffer.assign(text, std::to_chars(text, text + sizeof text, d).ptr);
    return rBuffer;
}

void CExportTable::FillRow(std::size_t nRow, std::vector<ExportCell>& vecCells) const {
    vecCells.resize(m_vecColumns.size());
    for (ExportCell& cell : vecCells) cell.Clear();
    // A table without a filler leaves its cells blank.
    if (m_fnRow && nRow < m_nRows) m_fnRow(nRow, vecCells);
}
