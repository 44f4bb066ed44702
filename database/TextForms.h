// The forms in which a reader of a DBC file wants the texts that the database
// keeps as written: quotes taken off, value descriptions and enumerations
// split into their entries, escapes decoded. Views into the text given;
// nothing is copied but a text whose escapes are decoded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// s without the double quotes that enclose it; s itself when it has none.
std::string_view Unquote(std::string_view s);
// A text inside quotes as a reader wants it: an escaped quote or backslash
// (\" and \\) as itself. A backslash before any other character, or at the
// end, stays as written: the reader only takes it to keep the character after
// it from closing the text. s itself, nothing copied, when it holds no
// backslash; else the decoded text, kept in rBuffer.
std::string_view Unescape(std::string_view s, std::string& rBuffer);
// A quoted text (a comment, a unit, an attribute string) as a reader wants
// it: without its quotes, its escapes decoded. A view into s or rBuffer.
std::string_view ReaderText(std::string_view s, std::string& rBuffer);

// One entry of a VAL_ or VAL_TABLE_ list: a raw value and its text.
struct DBCVALUEDESC_T {
    int64_t m_nValue = 0;
    std::string_view m_strText;  // without its quotes; escapes as written (see Unescape)
};

// The entries of a value-description list as the database keeps it
// (`3 "Three" 2 "Two" ;`), in file order. The list ends at a ';' or at the
// first token that is not a number followed by a quoted text.
std::vector<DBCVALUEDESC_T> ParseValueDescs(std::string_view strList);
// The same into vec, whose room is used again: for reading many lists.
void ParseValueDescs(std::string_view strList, std::vector<DBCVALUEDESC_T>& vec);
// The same, one entry at a time, without keeping them: a list may be a
// gigabyte long.
void ForEachValueDesc(std::string_view strList, const std::function<void(const DBCVALUEDESC_T&)>& fn);

// The labels of an ENUM attribute's range as written (`"A","B", "C"`), in
// order and without their quotes, escapes as written; label n is the value n.
std::vector<std::string_view> EnumLabels(std::string_view strRange);
// Label nIndex of the range, or an empty view when there is none.
std::string_view EnumLabel(std::string_view strRange, int64_t nIndex);

// d in the shortest form that reads back as the same double: 0.25, -200,
// 1e-05. Zero is "0" whatever its sign.
std::string ShortestNumber(double d);
