#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

bool CTrcParser::Header(std::string_view) {
    return false;
}
void CTrcParser::Line(std::string_view, uint64_t, CLogChunk&) {}
