// The report of a database, as Markdown and as one self-contained HTML file:
// the summary, the nodes, and per message its frame, its layout grid (a text
// grid in Markdown, an inline SVG picture in HTML), its signals and their
// value descriptions.
#pragma once

#include <ostream>
#include <string>

#include "ExportProgress.h"

class CDBCFileParsa;
class CTextDecoder;

// strTitle names the database (its file name) in the heading. The messages
// written are counted; a cancel stops the report between two of them, and
// it returns false.
bool WriteMarkdownReport(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec,
                         const std::string& strTitle, ExportProgress* pProgress = nullptr);
bool WriteHtmlReport(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec,
                     const std::string& strTitle, ExportProgress* pProgress = nullptr);
