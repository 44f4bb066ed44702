// Tells a DBC file from what is not one by its first bytes, before anything is loaded.
#pragma once

#include <cstddef>
#include <string_view>

class CArchive;

enum DBCRefusal {
    drNone,         // a DBC file
    drBinary,       // a NUL byte among the first bytes
    drNoStatement,  // no line starts with a DBC keyword
    drEmpty,        // no bytes, or white space only
};

// How much of a file is looked at.
constexpr std::size_t kSniffBytes = std::size_t{64} << 10;

// Judges the first bytes of a file: a NUL byte makes it binary; otherwise one
// of its lines must start (after a UTF-8 byte order mark and blanks) with a
// keyword of the reader's table. A head shorter than kSniffBytes is the whole
// file: with nothing but white space in it, the file is empty. An empty file
// is refused like any other that is no DBC file, as an editor truncates the
// file it is about to write and a reload must not take that for the content.
DBCRefusal SniffDbc(std::string_view strHead);
// The same for the archive's next kSniffBytes, which it still hands out;
// blank lines that fill them are looked past to the first line that is not
// blank (or the end: an empty file).
DBCRefusal SniffDbc(CArchive& ar);
// "binary file", "no DBC statement found" or "empty file"; empty for drNone.
std::string_view RefusalReason(DBCRefusal nRefusal);
