// velmora-dump --check: a file's problems in the form compilers use, or as JSON.
#pragma once

#include <ostream>
#include <string>

#include "DBCFileParsa.h"
#include "JsonWriter.h"
#include "TextDecoder.h"

// Status of a check that found a warning or an error.
constexpr int kExitProblems = 3;

// One problem as {"line","severity","object","text"}.
void WriteProblemJson(CJsonWriter& w, const CDBCFileParsa& db, const DBCDIAG_T& problem,
                      const CTextDecoder& dec);

// Writes one problem a line, "FILE:LINE: severity: text [object]" (no LINE
// for the file as a whole), or with bJson an array of
// {"line","severity","object","text"}. Returns kExitProblems when one of them
// is a warning or an error, else 0.
int WriteCheck(std::ostream& os, const std::string& strPath, const CDBCFileParsa& db, const CTextDecoder& dec,
               bool bJson);
