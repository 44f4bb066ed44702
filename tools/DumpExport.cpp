/*
 * Sends an export down one of two paths: without an output path the format's writer prints to the
 * stream, otherwise the export engine writes to the path and reports its own error.
 */
#include "DumpExport.h"

#include <filesystem>

#include "CsvWriter.h"
#include "ExportTables.h"
#include "ReportWriter.h"

int RunExport(const DumpFile& file, ExportFormat nFormat, const std::string& strOut, std::ostream& os,
              std::ostream& err) {
    // Only the last component serves as the title: "cars/a.dbc" gives "a.dbc".
    const std::string strTitle = std::filesystem::path(file.strPath).filename().string();
    if (strOut.empty()) {
        switch (nFormat) {
            case ExportFormat::csv:
                WriteCsv(os, BuildExportTable(file.db, *file.pDecoder, "signals"));
                break;
            case ExportFormat::markdown:
                WriteMarkdownReport(os, file.db, *file.pDecoder, strTitle);
                break;
            case ExportFormat::html:
                WriteHtmlReport(os, file.db, *file.pDecoder, strTitle);
                break;
            case ExportFormat::xlsx:
                break;
        }
        // Buffered output may fail only when it is written out, so the flush has to come before
        // the stream's state is tested.
        os.flush();
        if (os) return 0;
        err << "velmora-dump: standard output: write failed\n";
        return kExitOutputFailed;
    }
    ExportError error;
    if (ExportDatabase(file.db, *file.pDecoder, nFormat, strOut, strTitle, error)) return 0;
    err << "velmora-dump: " << error.strPath << ": " << error.strReason << '\n';
    return kExitOutputFailed;
}
