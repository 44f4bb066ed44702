// Reads Vector BLF files: the file header, LOBJ containers (zlib-compressed
// or not) whose objects may span containers, and the CAN objects
// CAN_MESSAGE (1), CAN_MESSAGE2 (86), CAN_FD_MESSAGE (100) and
// CAN_FD_MESSAGE_64 (101); other objects are counted and left aside.
#pragma once

#include <string_view>

#include "LogChunk.h"
#include "LogReader.h"

// Reads the whole file into rOut (problems at byte offsets of the file, or
// of the uncompressed data for an object inside a container); sets the
// store's start time from the header. False when cancelled.
bool ReadBlf(std::string_view bytes, CLogChunk& rOut, CLogStore& rStore, const LogReadOptions& options);
