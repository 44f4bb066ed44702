// The readable summary and the one-line counts that velmora-dump prints for a loaded database.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DBCFileParsa.h"
#include "DBCObjectRef.h"
#include "TextDecoder.h"

// Nodes with what each sends and receives, then every message with its
// layout grid, signals, comments, value descriptions and attributes, then the
// reader's diagnostics. Expects the post-load steps to have run.
void WriteSummary(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec);

// One node (what it sends and receives), message (with its layout and
// signals) or signal (under its message's line), as the summary shows it.
void WriteObject(std::ostream& os, const CDBCFileParsa& db, const DBCOBJREF_T& ref, const CTextDecoder& dec);

// "nodes=N messages=N signals=N attribute_values=N reader_problems=N problems=N": the
// reader's own problems, and all that --check lists (the reader's and the
// checks'), each with those that "and N more like it" stands for.
std::string FormatCounts(const CDBCFileParsa& db, uint64_t nReaderProblems, uint64_t nProblems);

// "0x1A0", or "0x18FEF100 (ext)" for an identifier with bit 31 set, which
// marks an extended frame and is not part of the identifier itself.
std::string FormatMessageId(int64_t nID);

// The grids of one message (one per multiplexor value when it has
// multiplexed signals) and the legend that maps keys to signal names.
std::string FormatMessageLayout(const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec);
