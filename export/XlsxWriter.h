// Writes tables as the sheets of one XLSX workbook, through libxlsxwriter in
// its constant-memory mode: each sheet with its header row frozen and
// filtered, its columns sized to what they hold, numbers kept as numbers.
#pragma once

#include <span>
#include <string>

#include "ExportTable.h"

// A sheet holds at most this many rows below its header; a longer table goes
// on in sheets named "NAME_2", "NAME_3"…
constexpr std::size_t kXlsxMaxRows = 1048575;

// False with rError saying why when the workbook cannot be written.
bool WriteXlsx(const std::string& strPath, std::span<const CExportTable* const> tables, std::string& rError);
