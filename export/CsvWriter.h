// Writes a table as CSV: UTF-8, a header line, fields quoted as RFC 4180 says
// (only where they hold a comma, a quote or a line break), lines ended by CRLF.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "ExportProgress.h"
#include "ExportTable.h"

// False when the stream failed, or when the export was cancelled (looked
// at every few thousand rows, when the rows written are counted).
bool WriteCsv(std::ostream& os, const CExportTable& table, ExportProgress* pProgress = nullptr);

// One field as it goes into a line.
void AppendCsvField(std::string& out, std::string_view strField);
