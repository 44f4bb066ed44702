// Writing a database, or tables a caller made, to a file or folder in one of
// the export formats: what both velmora-dump and the viewer call.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ExportProgress.h"
#include "ExportTable.h"

class CDBCFileParsa;
class CTextDecoder;

enum class ExportFormat { csv, xlsx, markdown, html };

// "csv", "xlsx", "md", "html"; false for anything else.
bool ParseExportFormat(std::string_view strName, ExportFormat& rFormat);

// Why an export failed: the file or folder, and what went wrong with it.
struct ExportError {
    std::string strPath;
    std::string strReason;
};

// The whole database: CSV as one file per table (messages.csv, signals.csv…)
// in the folder strOut, made when missing; XLSX as one workbook with a sheet
// per table; Markdown and HTML as a report of the database. strTitle names
// the database in a report. False, with rError, when something cannot be
// written, or when pProgress->bCancel was set (the reason is then
// kCancelled). Files appear only when all of them are written: a failure
// or a cancel leaves what stood there before as it was.
inline constexpr const char* kCancelled = "cancelled";
bool ExportDatabase(const CDBCFileParsa& db, const CTextDecoder& dec, ExportFormat nFormat,
                    const std::string& strOut, const std::string& strTitle, ExportError& rError,
                    ExportProgress* pProgress = nullptr);

// Tables as a CSV file (the first table only) or an XLSX workbook, whole or
// not at all; pProgress as for ExportDatabase.
bool ExportTablesTo(std::span<const CExportTable* const> tables, ExportFormat nFormat,
                    const std::string& strOut, ExportError& rError, ExportProgress* pProgress = nullptr);
