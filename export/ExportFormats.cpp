#include "ExportFormats.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CsvWriter.h"
#include "ExportTables.h"
#include "ReportWriter.h"
#include "XlsxWriter.h"

namespace {

// Opens strPath for writing, or says why it cannot.
bool OpenOut(std::ofstream& os, const std::string& strPath, ExportError& rError) {
    errno = 0;
    os.open(strPath, std::ios::binary | std::ios::trunc);
    if (os) return true;
    rError = {strPath, errno ? std::strerror(errno) : "cannot open for writing"};
    return false;
}

bool Finish(std::ofstream& os, const std::string& strPath, ExportError& rError) {
    os.close();
    if (os) return true;
    rError = {strPath, errno ? std::strerror(errno) : "write failed"};
    return false;
}

bool WriteCsvFile(const CExportTable& table, const std::string& strPath, ExportError& rError) {
    std::ofstream os;
    if (!OpenOut(os, strPath, rError)) return false;
    if (!WriteCsv(os, table)) {
        rError = {strPath, errno ? std::strerror(errno) : "write failed"};
        return false;
    }
    return Finish(os, strPath, rError);
}

bool WriteXlsxFile(std::span<const CExportTable* const> tables, const std::string& strPath,
                   ExportError& rError) {
    // Opened first so that an unwritable path is reported with its reason
    // before the library builds the workbook.
    {
        std::ofstream os;
        if (!OpenOut(os, strPath, rError)) return false;
    }
    std::string strReason;
    if (WriteXlsx(strPath, tables, strReason)) return true;
    rError = {strPath, strReason};
    return false;
}

}  // namespace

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
                    const std::string& strOut, const std::string& strTitle, ExportError& rError) {
    switch (nFormat) {
        case ExportFormat::csv: {
            std::error_code ec;
            std::filesystem::create_directories(strOut, ec);
            if (ec || !std::filesystem::is_directory(strOut)) {
                rError = {strOut, ec ? ec.message() : "not a folder"};
                return false;
            }
            for (const CExportTable& table : BuildExportTables(db, dec))
                if (!WriteCsvFile(table, (std::filesystem::path(strOut) / (table.Name() + ".csv")).string(),
                                  rError))
                    return false;
            return true;
        }
        case ExportFormat::xlsx: {
            const std::vector<CExportTable> vecTables = BuildExportTables(db, dec);
            std::vector<const CExportTable*> vecPtr;
            for (const CExportTable& t : vecTables) vecPtr.push_back(&t);
            return WriteXlsxFile(vecPtr, strOut, rError);
        }
        case ExportFormat::markdown:
        case ExportFormat::html: {
            std::ofstream os;
            if (!OpenOut(os, strOut, rError)) return false;
            if (nFormat == ExportFormat::html)
                WriteHtmlReport(os, db, dec, strTitle);
            else
                WriteMarkdownReport(os, db, dec, strTitle);
            return Finish(os, strOut, rError);
        }
    }
    return false;
}

bool ExportTablesTo(std::span<const CExportTable* const> tables, ExportFormat nFormat,
                    const std::string& strOut, ExportError& rError) {
    if (nFormat == ExportFormat::xlsx) return WriteXlsxFile(tables, strOut, rError);
    if (tables.empty()) {
        rError = {strOut, "nothing to export"};
        return false;
    }
    return WriteCsvFile(*tables.front(), strOut, rError);
}
