// A problem with a file, as the reader and the checks report it.
#pragma once

#include <cstdint>
#include <string>

#include "DBCObjectRef.h"
#include "EngineText.h"

// How much a problem with a file matters.
enum DBCSeverity : uint8_t {
    dsError,    // a statement skipped or cut
    dsWarning,  // loaded, but suspect
    dsNote,     // a guess, such as a node made for a name no BU_ declares
};

// A problem with the file: a statement the reader skipped, cut or had to
// guess at, or something the checks (DBCChecks.h) find suspect.
struct DBCDIAG_T {
    int32_t m_nLine = 0;  // 1-based line of the statement's first line; 0 for the file as a whole
    CEngineText m_text;   // names quoted as the file writes them
    uint8_t m_nSeverity = dsError;     // DBCSeverity
    uint8_t m_nObjKind = DBCOBJ_NONE;  // DBCObjectKind of the object it concerns
    int32_t m_nObject = -1;            // its position in the list of that kind; follows the post-load steps
    // For "and 1,234 more like it" (DBCDiagCap.h): the problems it stands for
    // beside itself, which are counted but not kept.
    uint64_t m_nMore = 0;

    // The text in English, as velmora-dump prints it.
    std::string Text() const { return m_text.English(); }
};
