// Writing one signal's value into a frame's payload: a physical value, typed
// text or a value description's text becomes the raw value, whose bits are
// then set; every other bit of the payload stays as it was.
//
// A physical value becomes raw = (physical − offset) / factor, rounded to the
// nearest raw value the signal can hold (halves away from zero); the result
// says when that changed the value, and decoding the frame shows the value
// written. An integer typed for an integer signal with integer factor and
// offset is converted exactly, so all 64 bits can be set. A value outside
// what the signal's bits can hold is refused, with the range it can hold; a
// value outside the signal's [min, max] is written (to build a faulty frame
// on purpose), and decoding marks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "EngineText.h"

class CDBCFileParsa;

struct ENCODEDVALUE_T {
    uint64_t m_nRaw = 0;      // the bits written (a float's or double's IEEE bits)
    bool m_bRounded = false;  // the value was not one the signal holds: the nearest was written
};

// Each returns false, with the payload unchanged and a short text in rError,
// when the value cannot be written.
bool EncodePhysical(const CDBCFileParsa& db, int nSig, double dPhysical, uint8_t* pData, std::size_t nBytes,
                    ENCODEDVALUE_T& rOut, CEngineText& rError);
// A number (surrounding blanks allowed), else the text of one of the signal's
// value descriptions (as written, else ignoring ASCII case).
bool EncodeText(const CDBCFileParsa& db, int nSig, std::string_view strText, uint8_t* pData,
                std::size_t nBytes, ENCODEDVALUE_T& rOut, CEngineText& rError);
// A raw value: an integer for integer signals (two's complement for signed
// ones), the IEEE bits for floats and doubles.
bool EncodeRaw(const CDBCFileParsa& db, int nSig, uint64_t nRaw, uint8_t* pData, std::size_t nBytes,
               CEngineText& rError);
