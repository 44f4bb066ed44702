// velmora-dump --find: the search engine's results for a query, one per line
// or as a JSON array.
#pragma once

#include <ostream>
#include <string>

#include "DBCFileParsa.h"

// Exit status of --find when nothing matched.
constexpr int kExitNothingFound = 3;

// Writes the results of strQuery over db in the engine's order: lines of
// kind, message identifier as on the bus ("-" where none), name, matched
// field and matched text, separated by tabs; with bJson an array of objects
// with those members. Returns 0 with results, kExitNothingFound without;
// a query that does not parse is said on err and gives kExitUsage.
// strLegacyEncoding is the code page of a file that is not UTF-8.
int WriteFindResults(std::ostream& os, std::ostream& err, const CDBCFileParsa& db,
                     const std::string& strLegacyEncoding, const std::string& strQuery, bool bJson);
