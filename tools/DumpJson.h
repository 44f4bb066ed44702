// The JSON document that velmora-dump --json prints for a loaded database.
#pragma once

#include <ostream>

#include "DBCFileParsa.h"
#include "TextDecoder.h"

// Every list of the database after the post-load steps, with records referring
// to one another by their index as the database does; texts as stored,
// decoded to UTF-8; numbers as JSON numbers.
void WriteJson(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec);
// One object as WriteJson writes it in its list: a node, a signal, or a
// message as {"message": {...}, "signals": [...]} with its signals.
void WriteObjectJson(std::ostream& os, const CDBCFileParsa& db, const DBCOBJREF_T& ref, const CTextDecoder& dec);
