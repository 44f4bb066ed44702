// Tells a DBC file from what is not one by its first bytes, before anything is loaded.
#pragma once

#include <cstddef>
#include <string_view>

class CArchive;

enum DBCRefusal {
    drNone,         // a DBC file, or an empty one
    drBinary,       // a NUL byte among the first bytes
    drNoStatement,  // no line starts with a DBC keyword
};

// How much of a file is looked at.
constexpr std::size_t kSniffBytes = std::size_t{64} << 10;

// Judges the first bytes of a file: a NUL byte makes it binary; otherwise one
// of its lines must start (after a UTF-8 byte order mark and blanks) with a
// keyword of the reader's table. No bytes at all is an empty DBC file.
DBCRefusal SniffDbc(std::string_view strHead);
// The same for the archive's next kSniffBytes, which it still hands out.
DBCRefusal SniffDbc(CArchive& ar);
// "binary file" or "no DBC statement found"; empty for drNone.
std::string_view RefusalReason(DBCRefusal nRefusal);
