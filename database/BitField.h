// Reading and writing a signal's raw bits in a frame's payload, for both byte
// orders and any length from 1 to 64 bits. Bounds are checked: a field that
// reaches past the bytes given is reported as absent, never read or written.
#pragma once

#include <cstddef>
#include <cstdint>

// Where a field lies: its start bit as a DBC file writes it and its length.
// Little-endian (Intel) fields start at their least significant bit and run
// up; big-endian (Motorola) fields start at their most significant bit and
// run down to bit 0 of that byte, then on from bit 7 of the next.
struct BitField {
    int64_t nStartBit = 0;
    int64_t nBitLen = 0;  // 1..64 for ReadBits/WriteBits
    bool bLittleEndian = true;
};

// The payload bytes [first, last] that the field occupies; false for a length
// below 1 or a negative start bit.
bool GetFieldBytes(const BitField& field, int64_t& nFirstByte, int64_t& nLastByte);

// The field's raw bits as an unsigned number (bit 0 the field's least
// significant bit). False when the length is not 1..64 or the field reaches
// past nBytes; rRaw is then 0.
bool ReadBits(const uint8_t* pData, std::size_t nBytes, const BitField& field, uint64_t& rRaw);

// Sets the field's bits to the low nBitLen bits of nRaw and leaves every other
// bit as it was. False, with nothing changed, where ReadBits would fail.
bool WriteBits(uint8_t* pData, std::size_t nBytes, const BitField& field, uint64_t nRaw);

// The raw value read as a two's-complement number of nBitLen bits.
int64_t SignExtend(uint64_t nRaw, int64_t nBitLen);
