// velmora-dump --diff: what changed from one DBC file to another, as lines or as JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "DBCCompare.h"

// Exit status when the two databases differ.
constexpr int kExitDiffer = 3;

// One line per difference, grouped by object.
void WriteDiffText(std::ostream& os, const std::vector<DBCDIFF_T>& vecDiff);
// {"old","new","differences":[{"change","kind","message_id","object","field","old","new"}]};
// message_id is the identifier as on the bus, null for objects of no message.
void WriteDiffJson(std::ostream& os, const std::string& strOld, const std::string& strNew,
                   const std::vector<DBCDIFF_T>& vecDiff);

// Loads both files and writes their differences. Returns 0 when they are the
// same, kExitDiffer when they differ, or the loading's exit status for the
// first file that could not be read or was rejected (said on stderr).
int RunDiff(std::ostream& os, const std::string& strOld, const std::string& strNew,
            const std::string& strEncoding, bool bJson, uint32_t nIgnore);
