// A table to export: named columns over rows whose cells are made one row at a
// time, so that the signals of a large file never sit in memory as texts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One cell: a text, or a number that a spreadsheet keeps as a number (its
// text is then made by the writer).
struct ExportCell {
    std::string strText;
    double dNumber = 0;
    bool bNumber = false;

    void SetText(std::string_view s) {
        strText.assign(s);
        bNumber = false;
    }
    void SetNumber(double d) {
        strText.clear();
        dNumber = d;
        bNumber = true;
    }
    void Clear() { SetText({}); }
    // The text a plain-text format writes: the text, or the number in the
    // shortest form that reads back the same.
    std::string_view Text(std::string& rBuffer) const;
};

class CExportTable {
public:
    // Fills the cells of row nRow, one per column; the vector is used again
    // for the next row, so a filler keeps its texts' room.
    using RowFiller = std::function<void(std::size_t nRow, std::vector<ExportCell>& vecCells)>;

    CExportTable() = default;
    CExportTable(std::string strName, std::vector<std::string> vecColumns, std::size_t nRows, RowFiller fn)
        : m_strName(std::move(strName)),
          m_vecColumns(std::move(vecColumns)),
          m_nRows(nRows),
          m_fnRow(std::move(fn)) {}

    // A name fit for a file or a sheet: "signals", "communication_matrix".
    const std::string& Name() const { return m_strName; }
    const std::vector<std::string>& Columns() const { return m_vecColumns; }
    std::size_t RowCount() const { return m_nRows; }
    // Row nRow into vecCells, which gets one cell per column.
    void FillRow(std::size_t nRow, std::vector<ExportCell>& vecCells) const;

private:
    std::string m_strName;
    std::vector<std::string> m_vecColumns;
    std::size_t m_nRows = 0;
    RowFiller m_fnRow;
};
