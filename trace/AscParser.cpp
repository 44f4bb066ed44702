#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

bool CAscParser::Header(std::string_view) {
    return false;
}
void CAscParser::Line(std::string_view, uint64_t, CLogChunk&) {}
