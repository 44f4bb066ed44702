#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

bool CCsvParser::Header(std::string_view) {
    return false;
}
void CCsvParser::Line(std::string_view, uint64_t, CLogChunk&) {}
bool CCsvParser::IsHeader(std::string_view) {
    return false;
}
