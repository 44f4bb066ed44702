// The JSON document that velmora-dump --json prints for a loaded database.
#pragma once

#include <ostream>

#include "DBCFileParsa.h"
#include "TextDecoder.h"

// Every list of the database after the post-load steps, with records referring
// to one another by their index as the database does; texts as stored,
// decoded to UTF-8; numbers as JSON numbers.
void WriteJson(std::ostream& os, const CDBCFileParsa& db, const CTextDecoder& dec);
