// Differences between two databases as people read them: one line each, and
// release notes in Markdown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DBCCompare.h"

// "~ message 0x1A0 Engine_Data: cycle time 100 -> 50", "+ signal 0x1A0
// Engine_Data.Gear". Values that are empty or hold blanks are quoted, line
// ends in them escaped, so that each difference stays on one line.
std::string FormatDiffLine(const DBCDIFF_T& diff);

// A value as a line shows it: as it is when it is one plain word, else in
// double quotes with quotes, backslashes and line ends escaped.
std::string QuoteDiffValue(std::string_view strValue);

// Release notes: a heading naming both files, then one section per change
// of messages, signals and the rest, with a table of changed fields.
std::string FormatDiffMarkdown(const std::vector<DBCDIFF_T>& vecDiff, std::string_view strOldName,
                               std::string_view strNewName);
