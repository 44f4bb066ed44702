// The checks that look for what is suspect in a loaded database: overlapping
// signals, duplicate names, identifiers and lengths the bus cannot carry,
// ranges and value descriptions the raw bits cannot reach, a factor of 0.
#pragma once

#include <vector>

#include "DBCFileParsa.h"

// Runs every check on a database after its post-load steps; each finding is a
// warning with the line of its object's statement. Time and memory grow with
// the size of the database: signals are compared with one another only
// within their message. What the reader finds while it reads (signals beyond
// their message, duplicate identifiers, multiplexed signals without a
// multiplexor, unknown objects) stays in m_vecDiag and is not repeated here.
std::vector<DBCDIAG_T> RunChecks(const CDBCFileParsa& db);
