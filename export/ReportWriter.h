// The report of a database, as Markdown and as one self-contained HTML file:
// the summary, the nodes, and per message its frame, its layout grid (a text
// grid in Markdown, an inline SVG picture in HTML), its signals and their
// value descriptions.
#pragma once

#include <atomic>
#include <ostream>
#include <string>

class CDBCFileParsa;
class CTextDecoder;

// strTitle names the database (its file name) in the heading. *pCancel,
// when set, stops the report between two messages; false then.
bool WriteMarkdownReport(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec,
                         const std::string& strTitle, const std::atomic<bool>* pCancel = nullptr);
bool WriteHtmlReport(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec,
                     const std::string& strTitle, const std::atomic<bool>* pCancel = nullptr);
