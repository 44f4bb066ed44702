#include "ExportTable.h"

#include <charconv>
#include <cstdint>

std::string_view ExportCell::Text(std::string& rBuffer) const {
    if (!bNumber) return strText;
    char text[32];
    // A negative zero reads as a plain 0 in every spreadsheet. Whole numbers
    // below 100000 (bits, lengths, counts: most of them) take the faster
    // integer form, which is then the shortest form as well.
    const double d = dNumber == 0 ? 0.0 : dNumber;
    if (d > -100000.0 && d < 100000.0 && d == static_cast<double>(static_cast<int64_t>(d)))
        rBuffer.assign(text, std::to_chars(text, text + sizeof text, static_cast<int64_t>(d)).ptr);
    else
        rBuffer.assign(text, std::to_chars(text, text + sizeof text, d).ptr);
    return rBuffer;
}

void CExportTable::FillRow(std::size_t nRow, std::vector<ExportCell>& vecCells) const {
    vecCells.resize(m_vecColumns.size());
    for (ExportCell& cell : vecCells) cell.Clear();
    if (m_fnRow && nRow < m_nRows) m_fnRow(nRow, vecCells);
}
