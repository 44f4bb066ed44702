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

bool Cancelled(const std::atomic<bool>* pCancel) {
    return pCancel && *pCancel;
}

// A file begun and not finished is not left behind.
bool Abandon(const std::string& strPath, ExportError& rError) {
    std::error_code ec;
    std::filesystem::remove(strPath, ec);
    rError = {strPath, kCancelled};
    return false;
}

bool WriteCsvFile(const CExportTable& table, const std::string& strPath, ExportError& rError,
                  const std::atomic<bool>* pCancel = nullptr) {
    std::ofstream os;
    if (!OpenOut(os, strPath, rError)) return false;
    if (!WriteCsv(os, table, pCancel)) {
        if (Cancelled(pCancel)) {
            os.close();
            return Abandon(strPath, rError);
        }
        rError = {strPath, errno ? std::strerror(errno) : "write failed"};
        return false;
    }
    return Finish(os, strPath, rError);
}

bool WriteXlsxFile(std::span<const CExportTable* const> tables, const std::string& strPath,
                   ExportError& rError, const std::atomic<bool>* pCancel = nullptr) {
    // Opened first so that an unwritable path is reported with its reason
    // before the library builds the workbook.
    {
        std::ofstream os;
        if (!OpenOut(os, strPath, rError)) return false;
    }
    std::string strReason;
    if (WriteXlsx(strPath, tables, strReason, pCancel)) return true;
    if (Cancelled(pCancel)) return Abandon(strPath, rError);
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
                    const std::string& strOut, const std::string& strTitle, ExportError& rError,
                    const std::atomic<bool>* pCancel) {
    switch (nFormat) {
        case ExportFormat::csv: {
            std::error_code ec;
            std::filesystem::create_directories(strOut, ec);
            if (ec || !std::filesystem::is_directory(strOut)) {
                rError = {strOut, ec ? ec.message() : "not a folder"};
                return false;
            }
            const std::vector<CExportTable> vecTables = BuildExportTables(db, dec);
            std::vector<std::string> vecDone;
            for (const CExportTable& table : vecTables) {
                const std::string strPath =
                    (std::filesystem::path(strOut) / (table.Name() + ".csv")).string();
                if (Cancelled(pCancel)) rError = {strOut, kCancelled};
                if (Cancelled(pCancel) || !WriteCsvFile(table, strPath, rError, pCancel)) {
                    // A cancelled export leaves none of its files.
                    if (Cancelled(pCancel))
                        for (const std::string& strDone : vecDone) std::filesystem::remove(strDone, ec);
                    return false;
                }
                vecDone.push_back(strPath);
            }
            return true;
        }
        case ExportFormat::xlsx: {
            const std::vector<CExportTable> vecTables = BuildExportTables(db, dec);
            std::vector<const CExportTable*> vecPtr;
            for (const CExportTable& t : vecTables) vecPtr.push_back(&t);
            return WriteXlsxFile(vecPtr, strOut, rError, pCancel);
        }
        case ExportFormat::markdown:
        case ExportFormat::html: {
            std::ofstream os;
            if (!OpenOut(os, strOut, rError)) return false;
            const bool bDone = nFormat == ExportFormat::html
                                   ? WriteHtmlReport(os, db, dec, strTitle, pCancel)
                                   : WriteMarkdownReport(os, db, dec, strTitle, pCancel);
            if (!bDone) {
                os.close();
                return Abandon(strOut, rError);
            }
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
