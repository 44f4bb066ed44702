// Writes tables as the sheets of one XLSX workbook, through libxlsxwriter in
// its constant-memory mode: each sheet with its header row frozen and
// filtered, its columns sized to what they hold, numbers kept as numbers.
#pragma once

#include <span>
#include <string>

#include "ExportProgress.h"
#include "ExportTable.h"

// A sheet holds at most this many rows below its header; a longer table goes
// on in sheets named "NAME_2", "NAME_3"…
constexpr std::size_t kXlsxMaxRows = 1048575;

// False with rError saying why when the workbook cannot be written. A
// cancel stops it (looked at every few thousand rows, when the rows written
// are counted); the library's packing of the workbook at the end cannot
// tell how far it is, and sets the total to 0.
bool WriteXlsx(const std::string& strPath, std::span<const CExportTable* const> tables, std::string& rError,
               ExportProgress* pProgress = nullptr);
