// The tables a database exports as: messages, signals, nodes, value
// descriptions, attributes and the communication matrix, each a CExportTable
// whose rows are read from the database as a writer asks for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ExportTable.h"

class CDBCFileParsa;
class CTextDecoder;

// The tables' names, in the order BuildExportTables gives them: the names
// of their CSV files and sheets.
inline constexpr const char* kExportTableNames[] = {
    "messages", "signals", "nodes", "value_descriptions", "attributes", "communication_matrix"};

// The database and decoder must outlive the tables; the database must have
// had its post-load steps.
std::vector<CExportTable> BuildExportTables(const CDBCFileParsa& db, const CTextDecoder& dec);

// One table of them by name ("signals"); an empty table without columns for
// an unknown name.
CExportTable BuildExportTable(const CDBCFileParsa& db, const CTextDecoder& dec, const std::string& strName);

// An identifier as on the bus: "0x1A0", "0x18FEF100" for an extended one
// (bit 31, which marks it in the file, taken off).
std::string BusIdText(int64_t nID);

// The number of messages each node sends: those the file gives it as their
// transmitter and those a BO_TX_BU_ statement adds (as the communication
// matrix has them).
std::vector<int32_t> NodeSendCounts(const CDBCFileParsa& db);

// "M", "m3", "m3M" or empty: how the file marks a signal's multiplexing.
std::string MultiplexingText(const CDBCFileParsa& db, int nSig);
