#include "BlfReader.h"

bool ReadBlf(std::string_view bytes, CLogChunk& rOut, CLogStore&, const LogReadOptions&) {
    rOut.Problem(0, "BLF is not read yet");
    (void)bytes;
    return true;
}
