// How the panes name a branch of a multiplexor: "Mode = 3 – Gear data", the
// value's text from the multiplexor's value descriptions where it has one,
// or "Mode in 1–2, 7" for the ranges of extended multiplexing.
#pragma once

#include <QString>

#include "MuxChoice.h"

class CDBCFileParsa;

// The branch's values with their texts, without the multiplexor's name.
QString MuxBranchValues(const CDBCFileParsa& db, const MUXBRANCH_T& branch);
// The multiplexor's name, then its values.
QString MuxBranchText(const CDBCFileParsa& db, const MUXBRANCH_T& branch);
