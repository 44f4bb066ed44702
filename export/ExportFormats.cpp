/*
 * Writes a database, or tables already built, to disk as CSV, XLSX, Markdown or HTML.
 * ExportDatabase picks the writer by format, and ExportTablesTo does the same for ready tables.
 * The file writers share one order: create the output file, write to its WritePath, check for
 * cancellation and errors, and commit last, so that output that failed or was cancelled is not
 * committed. The reason for a failure travels back in rError, with kCancelled standing for a
 * cancelled export.
 */
#include "ExportFormats.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "CsvWriter.h"
#include "DBCFileParsa.h"
#include "ExportTables.h"
#include "OutputFile.h"
#include "ReportWriter.h"
#include "TextDecoder.h"
#include "XlsxWriter.h"

namespace {

// Reads whatever errno holds at the moment, so callers set it to 0 before the stream work;
// otherwise an older, unrelated error could be reported. When errno is still 0 the given text is
// used.
std::string Reason(const char* pszElse) {
    return errno ? std::strerror(errno) : pszElse;
}

// A table into its file, which is left uncommitted. When the export was
// cancelled the reason is kCancelled.
bool WriteCsvFile(const CExportTable& table, COutputFile& file, ExportError& rError,
                  ExportProgress* pProgress) {
    if (!file.Create(rError)) return false;
    errno = 0;
    std::ofstream os(file.WritePath(), std::ios::binary | std::ios::trunc);
    if (!os) {
        rError = {file.Path(), Reason("cannot open for writing")};
        return false;
    }
    const bool bWritten = WriteCsv(os, table, pProgress);
    // WriteCsv returns false both for a cancelled export and for a failed stream, so cancellation
    // is looked at first to give the right reason.
    if (ExportCancelled(pProgress)) {
        rError = {file.Path(), kCancelled};
        return false;
    }
    // Closing flushes what the stream still buffers, so a late write error shows in the state of
    // os only after this.
    os.close();
    if (bWritten && os) return true;
    rError = {file.Path(), Reason("write failed")};
    return false;
}

// The tables each into a file of their own in strFolder, on two threads: the
// tables fall into two halves of about equal size (the signals and the value
// descriptions, the two largest, apart), each half with a decoder of its own.
bool WriteCsvFolder(const CDBCFileParsa& db, const CTextDecoder& dec, const std::string& strFolder,
                    ExportError& rError, ExportProgress* pProgress) {
    static const char* const kHalves[2][3] = {{"signals", "messages", "nodes"},
                                              {"value_descriptions", "attributes", "communication_matrix"}};
    const CTextDecoder dec2(dec.IsUtf8(), dec.GetName());
    struct Half {
        std::vector<CExportTable> vecTables;
        std::vector<COutputFile> vecFiles;
        ExportError error;
        bool bOk = true;
    } halves[2];
    uint64_t nRows = 0;
    for (int h = 0; h < 2; ++h)
        for (const char* pszName : kHalves[h]) {
            halves[h].vecTables.push_back(BuildExportTable(db, h == 0 ? dec : dec2, pszName));
            halves[h].vecFiles.emplace_back(
                (std::filesystem::path(strFolder) / (std::string(pszName) + ".csv")).string());
            nRows += halves[h].vecTables.back().RowCount();
        }
    // The total covers both halves and is set before the second thread starts, as both threads
    // report to the same progress object.
    if (pProgress) pProgress->nTotal = nRows;
    auto write = [pProgress](Half& half) {
        // A failure ends this half only; the other half goes on through its own tables.
        for (std::size_t i = 0; i < half.vecTables.size() && half.bOk; ++i)
            half.bOk = WriteCsvFile(half.vecTables[i], half.vecFiles[i], half.error, pProgress);
    };
    // Each thread writes only to its own Half, error included, so these need no lock. The results
    // may be read only after the join.
    std::thread second(write, std::ref(halves[1]));
    write(halves[0]);
    second.join();
    if (ExportCancelled(pProgress)) {
        rError = {strFolder, kCancelled};
        return false;
    }
    // When both halves failed, the error of the first is the one reported.
    for (const Half& half : halves)
        if (!half.bOk) {
            rError = half.error;
            return false;
        }
    // Only now do the files take their names (a file of the same name
    // that is a folder was refused when the hidden file was made).
    for (Half& half : halves)
        for (COutputFile& file : half.vecFiles)
            if (!file.Commit(rError)) return false;
    return true;
}

bool WriteXlsxFile(std::span<const CExportTable* const> tables, const std::string& strPath,
                   ExportError& rError, ExportProgress* pProgress = nullptr) {
    // Made first, so that an unwritable path is reported with its reason
    // before the library builds the workbook.
    COutputFile file(strPath);
    if (!file.Create(rError)) return false;
    std::string strReason;
    if (!WriteXlsx(file.WritePath(), tables, strReason, pProgress)) {
        rError = {strPath, ExportCancelled(pProgress) ? std::string(kCancelled) : strReason};
        return false;
    }
    // A cancel may arrive after the workbook was written in full; it still keeps the file from
    // being committed.
    if (ExportCancelled(pProgress)) {
        rError = {strPath, kCancelled};
        return false;
    }
    return file.Commit(rError);
}

bool WriteReportFile(const CDBCFileParsa& db, const CTextDecoder& dec, bool bHtml, const std::string& strPath,
                     const std::string& strTitle, ExportError& rError, ExportProgress* pProgress) {
    COutputFile file(strPath);
    if (!file.Create(rError)) return false;
    errno = 0;
    std::ofstream os(file.WritePath(), std::ios::binary | std::ios::trunc);
    if (!os) {
        rError = {strPath, Reason("cannot open for writing")};
        return false;
    }
    const bool bDone = bHtml ? WriteHtmlReport(os, db, dec, strTitle, pProgress)
                             : WriteMarkdownReport(os, db, dec, strTitle, pProgress);
    if (!bDone || ExportCancelled(pProgress)) {
        rError = {strPath, kCancelled};
        return false;
    }
    // Writing the report may have left a value in errno, so it is cleared again to let Reason tell
    // only of the close.
    errno = 0;
    os.close();
    if (!os) {
        rError = {strPath, Reason("write failed")};
        return false;
    }
    return file.Commit(rError);
}

}  // namespace

// Names must match exactly, in lower case: "md" is accepted, "markdown" and "CSV" are not. On
// false rFormat keeps its value.
bool ParseExportFormat(std::string_view strName, ExportFormat& rFormat) {
    if (strName == "csv")
        rFormat = ExportFormat::csv;
    else if (strName == "xlsx")
        rFormat = ExportFormat::xlsx;
    else if (strName == "md")
        rFormat = ExportFormat::markdown;
    else if (strName == "html")
        rFormat = ExportFormat::html;
    else
        return false;
    return true;
}

bool ExportDatabase(const CDBCFileParsa& db, const CTextDecoder& dec, ExportFormat nFormat,
                    const std::string& strOut, const std::string& strTitle, ExportError& rError,
                    ExportProgress* pProgress) {
    switch (nFormat) {
        case ExportFormat::csv: {
            std::error_code ec;
            std::filesystem::create_directories(strOut, ec);
            // For CSV strOut is a folder, for the other formats a file. A folder that already
            // exists is no error; if something else holds the name and ec is clear, the ENOTDIR
            // text is the reason.
            if (ec || !std::filesystem::is_directory(strOut)) {
                rError = {strOut, ec ? ec.message() : std::strerror(ENOTDIR)};
                return false;
            }
            return WriteCsvFolder(db, dec, strOut, rError, pProgress);
        }
        case ExportFormat::xlsx: {
            const std::vector<CExportTable> vecTables = BuildExportTables(db, dec);
            std::vector<const CExportTable*> vecPtr;
            // The pointers stay valid because vecTables is complete and const before the first is
            // taken.
            for (const CExportTable& t : vecTables) vecPtr.push_back(&t);
            return WriteXlsxFile(vecPtr, strOut, rError, pProgress);
        }
        case ExportFormat::markdown:
        case ExportFormat::html:
            return WriteReportFile(db, dec, nFormat == ExportFormat::html, strOut, strTitle, rError,
                                   pProgress);
    }
    // Reached only by a value that no case names; rError is left as it was.
    return false;
}

bool ExportTablesTo(std::span<const CExportTable* const> tables, ExportFormat nFormat,
                    const std::string& strOut, ExportError& rError, ExportProgress* pProgress) {
    if (nFormat == ExportFormat::xlsx) return WriteXlsxFile(tables, strOut, rError, pProgress);
    // Must come before the calls to front(), which is undefined on an empty span. Outside XLSX
    // only the first table is written.
    if (tables.empty()) {
        rError = {strOut, "nothing to export"};
        return false;
    }
    // WriteCsvFile advances the progress but does not set its total, so that is done here.
    if (pProgress) pProgress->nTotal = tables.front()->RowCount();
    COutputFile file(strOut);
    return WriteCsvFile(*tables.front(), file, rError, pProgress) && file.Commit(rError);
}
