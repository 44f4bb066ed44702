// velmora-dump --export: the export engine's tables and reports, to standard
// output or to the file or folder -o names.
#pragma once

#include <ostream>
#include <string>

#include "DumpLoad.h"
#include "ExportFormats.h"

// CSV without strOut writes the signals table to os, with it every table
// into the folder strOut; Markdown and HTML go to os or to the file strOut;
// XLSX needs strOut. Returns 0, or kExitOutputFailed after saying on err
// which path failed and why.
int RunExport(const DumpFile& file, ExportFormat nFormat, const std::string& strOut, std::ostream& os,
              std::ostream& err);
