// velmora-dump --decode: frame lines decoded against the loaded database,
// printed as text or as JSON Lines, one line or a whole stream of them.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "DumpLoad.h"

// Exit status when some line could not be decoded.
constexpr int kExitSomeUndecoded = 3;

// Decodes strLine, or every line of in when strLine is "-" (in constant
// memory: a line longer than 4 KiB is reported, not kept). Lines that cannot
// be decoded are reported in place. Returns 0 when every line decoded,
// kExitSomeUndecoded when some did not, kExitOutputFailed when out failed.
int RunDecode(const DumpFile& file, const std::string& strLine, bool bJson, std::istream& in,
              std::ostream& out);
