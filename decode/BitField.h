// Reading and writing a signal's raw bits in a frame's payload, for both byte
// orders and any length from 1 to 64 bits. Bounds are checked: a field that
// reaches past the bytes given is reported as absent, never read or written.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Where a field's bits lie in the payload, worked out once for reading the
// field from many frames.
struct BitWindow {
    int32_t nFirstByte = 0;  // the bytes the field touches
    int32_t nLastByte = -1;
    uint8_t nShift = 0;  // position of the field's lowest bit in them, gathered as below
    uint8_t nBitLen = 0;
    bool bLittleEndian = true;
};

// False where ReadBits fails whatever the payload: a length not 1..64 or a
// negative start bit.
bool GetBitWindow(const BitField& field, BitWindow& rWindow);

// The field's raw bits, as ReadBits reads them, from a payload that the
// caller has checked reaches byte w.nLastByte.
inline uint64_t ReadWindow(const uint8_t* pData, const BitWindow& w) {
    // Little-endian fields gather their bytes with the first one lowest,
    // big-endian ones with the first one highest, so that in both the
    // field's bits are consecutive. A field of 64 bits may start anywhere in
    // its first byte and touch nine bytes: those take 128 bits.
    const uint64_t nMask = w.nBitLen >= 64 ? ~uint64_t{0} : (uint64_t{1} << w.nBitLen) - 1;
    if (w.nLastByte - w.nFirstByte < 8) {
        uint64_t acc = 0;
        if (w.bLittleEndian) {
            for (int32_t b = w.nLastByte; b >= w.nFirstByte; --b) acc = acc << 8 | pData[b];
        } else {
            for (int32_t b = w.nFirstByte; b <= w.nLastByte; ++b) acc = acc << 8 | pData[b];
        }
        return acc >> w.nShift & nMask;
    }
    unsigned __int128 acc = 0;
    if (w.bLittleEndian) {
        for (int32_t b = w.nLastByte; b >= w.nFirstByte; --b) acc = acc << 8 | pData[b];
    } else {
        for (int32_t b = w.nFirstByte; b <= w.nLastByte; ++b) acc = acc << 8 | pData[b];
    }
    return static_cast<uint64_t>(acc >> w.nShift) & nMask;
}

// ReadWindow for a payload with at least 8 readable bytes from
// w.nFirstByte on (pad it): one load instead of a byte at a time.
inline uint64_t ReadWindowPadded(const uint8_t* pData, const BitWindow& w) {
    const int32_t nSpan = w.nLastByte - w.nFirstByte + 1;
    if constexpr (std::endian::native != std::endian::little) return ReadWindow(pData, w);
    if (nSpan > 8) return ReadWindow(pData, w);
    uint64_t acc = 0;
    std::memcpy(&acc, pData + w.nFirstByte, sizeof acc);
    const uint64_t nMask = w.nBitLen >= 64 ? ~uint64_t{0} : (uint64_t{1} << w.nBitLen) - 1;
    // A big-endian field's first byte is its most significant: byte-swapped,
    // its nSpan bytes are the top ones.
    const uint64_t nSwapped = __builtin_bswap64(acc) >> (8 * (8 - nSpan));
    acc = w.bLittleEndian ? acc : nSwapped;
    return acc >> w.nShift & nMask;
}

// The raw value read as a two's-complement number of nBitLen bits.
inline int64_t SignExtend(uint64_t nRaw, int64_t nBitLen) {
    if (nBitLen >= 64 || nBitLen < 1) return static_cast<int64_t>(nRaw);
    const uint64_t nSign = uint64_t{1} << (nBitLen - 1);
    nRaw &= (uint64_t{1} << nBitLen) - 1;
    return static_cast<int64_t>((nRaw ^ nSign) - nSign);
}
