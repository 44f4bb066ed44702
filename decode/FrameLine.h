// The text forms in which people paste CAN frames, read into an identifier and
// payload bytes: candump's compact form, "ID: bytes" and "ID bytes", and bare
// bytes for a message chosen otherwise.
//
//   123#DEADBEEF   18FEF100#01.02.03   123##1AABB (CAN FD, flags nibble first)
//   (1436509052.249713) can0 123#DEADBEEF    candump -L log lines
//   (1436509052.249713) can0 123#DEADBEEF R  the same with its direction (R or T)
//   can0  123   [4]  DE AD BE EF             candump's default output
//   1A0: 01 02 03    0x1A0 01 02 03          identifier in hex, 0x optional
//   DE AD BE EF   DEADBEEF   de.ad.be.ef     bare bytes
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "EngineText.h"

struct FrameLine {
    bool bHasId = false;
    uint32_t nId = 0;        // without flags: 11 or 29 bits
    bool bExtended = false;  // written with 8 hex digits, or above 0x7FF
    bool bFd = false;        // candump's "##" form
    uint8_t nFdFlags = 0;    // the flags nibble of the "##" form
    bool bRemote = false;    // "#R": a remote request, no data
    // 'R' received or 'T' transmitted, as python-can and newer candump end a
    // log line ("... 123#DEADBEEF R"); 0 when the line does not say.
    char cDirection = 0;
    uint8_t nLength = 0;     // number of bytes in aData
    uint8_t aData[64] = {};
};

enum class FrameLineIds {
    // An identifier is optional: a line without '#' or ':' is bare bytes.
    optional,
    // An identifier is required: the first token of a line without '#' or ':'
    // is the identifier.
    required,
};

// Reads one line. On failure returns false with a short text saying what was
// wrong ("'XY' is not a hex byte"); rFrame is then unspecified.
bool ParseFrameLine(std::string_view strLine, FrameLineIds ids, FrameLine& rFrame, CEngineText& rError);
