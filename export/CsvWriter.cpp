#include "CsvWriter.h"

#include <vector>

namespace {

// Whether a field must be quoted: one pass over it, not one search per
// special character (millions of fields go through here).
bool NeedsQuotes(std::string_view s) {
    for (char ch : s)
        if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') return true;
    return false;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view s) {
    if (!NeedsQuotes(s)) {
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

bool WriteCsv(std::ostream& os, const CExportTable& table, ExportProgress* pProgress) {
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
        if ((r & 4095) == 4095) {
            ExportAdvance(pProgress, 4096);
            if (ExportCancelled(pProgress)) return false;
        }
        if (out.size() >= kFlushAt) {
            if (!os.write(out.data(), static_cast<std::streamsize>(out.size()))) return false;
            out.clear();
        }
    }
    ExportAdvance(pProgress, table.RowCount() % 4096);
    os.write(out.data(), static_cast<std::streamsize>(out.size()));
    os.flush();
    return static_cast<bool>(os);
}
