// The pieces of CSearchRegex that its parser (SearchRegexParse.cpp) and its matcher (SearchRegex.cpp) share.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "SearchRegex.h"

namespace searchregex {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

enum Op : uint8_t { opClass, opSplit, opJmp, opMatch, opBol, opEol, opWordB, opNotWordB };

using Range = std::pair<char32_t, char32_t>;

}  // namespace searchregex

struct CSearchRegex::Inst {
    searchregex::Op op;
    int32_t x = 0;  // class, or the first target
    int32_t y = 0;  // the second target of a split
};

struct CSearchRegex::Class {
    std::vector<searchregex::Range> vecRange;  // sorted, not overlapping
    bool bNegated = false;
    uint64_t aAscii[2] = {0, 0};  // membership of ASCII before negation
};
