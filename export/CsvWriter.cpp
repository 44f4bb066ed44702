#include "CsvWriter.h"

#include <vector>

void AppendCsvField(std::string& out, std::string_view s) {
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(s);
        return;
    }
    out += '"';
    for (char ch : s) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

bool WriteCsv(std::ostream& os, const CExportTable& table) {
    // Lines gather in a buffer handed to the stream in large pieces: the
    // signals of a large file make millions of them.
    constexpr std::size_t kFlushAt = 1 << 20;
    std::string out;
    out.reserve(kFlushAt + 4096);
    const std::vector<std::string>& vecColumns = table.Columns();
    for (std::size_t i = 0; i < vecColumns.size(); ++i) {
        if (i) out += ',';
        AppendCsvField(out, vecColumns[i]);
    }
    out += "\r\n";
    std::vector<ExportCell> vecCells;
    std::string number;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        table.FillRow(r, vecCells);
        for (std::size_t i = 0; i < vecCells.size(); ++i) {
            if (i) out += ',';
            AppendCsvField(out, vecCells[i].Text(number));
        }
        out += "\r\n";
        if (out.size() >= kFlushAt) {
            if (!os.write(out.data(), static_cast<std::streamsize>(out.size()))) return false;
            out.clear();
        }
    }
    os.write(out.data(), static_cast<std::streamsize>(out.size()));
    os.flush();
    return static_cast<bool>(os);
}
