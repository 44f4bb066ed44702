// One list of a loaded file's problems, the reader's and the checks', as the
// viewer and velmora-dump show them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DBCFileParsa.h"

// The reader's diagnostics and the checks' findings, ordered by line (the
// reader's first where they share one).
std::vector<DBCDIAG_T> CollectProblems(const CDBCFileParsa& db);

// "error", "warning" or "note".
std::string_view SeverityName(int nSeverity);

// The object a problem concerns as the command line names it
// ("node:ECU", "msg:Status", "sig:Status.Speed"), in the file's encoding;
// empty when it concerns none.
std::string ProblemObjectRef(const CDBCFileParsa& db, const DBCDIAG_T& problem);

// How many problems there are of each severity, by DBCSeverity.
std::array<int64_t, 3> CountBySeverity(const std::vector<DBCDIAG_T>& vecProblems);
// The problems in all, those that "and N more like it" stands for among them.
uint64_t CountProblems(const std::vector<DBCDIAG_T>& vecProblems);
