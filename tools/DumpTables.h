// The parts of velmora-dump's summary beyond nodes, messages and signals: value tables, environment
// variables, relation attributes, and the multiplexing, frame and J1939 texts of messages and signals.
#pragma once

#include <ostream>
#include <string>

#include "DBCFileParsa.h"
#include "TextDecoder.h"

// "1", "3..5": the values of a range.
std::string FormatMuxRange(const DBCMUXRANGE_T& range);

// "S0 = 1" or "S0 in 1, 3..5": what selects a multiplexed signal; empty for
// any other signal.
std::string FormatMuxCondition(const CDBCFileParsa& db, int nSig, const CTextDecoder& dec);

// "CAN FD standard", "J1939 PG"…
std::string FormatFrameFormat(int nFormat);

// The lines under a message's title: frame format, cycle time, send type,
// further transmitters and J1939 fields.
void WriteMessageInfo(std::ostream& os, const CDBCFileParsa& db, int nMsg, const CTextDecoder& dec);

// Value tables, environment variables and relation attributes, each a
// section of its own when the file has any.
void WriteTables(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec);
