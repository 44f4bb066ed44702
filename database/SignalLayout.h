// Where a signal's bits lie in its message's payload, for both byte orders.
//
// Payload bit b is bit b % 8 of byte b / 8. A little-endian signal runs from
// its start bit (its least significant bit) up towards higher payload bits. A
// big-endian signal's start bit is its most significant bit; it runs down to
// bit 0 of that byte, then on from bit 7 of the next byte. All results are in
// 64 bits so that absurd lengths in a damaged file cannot overflow.
#pragma once

#include <algorithm>
#include <cstdint>

struct SigBitSpan {
    int64_t lsb = 0;   // payload bit of the least significant bit
    int64_t msb = 0;   // payload bit of the most significant bit
    int64_t low = 0;   // lowest payload bit the signal occupies
    int64_t high = 0;  // highest payload bit the signal occupies
};

// Position of a payload bit in "big-endian order", in which a big-endian
// signal's bits are consecutive: byte by byte, bit 7 first.
inline int64_t SigSawtooth(int64_t nBit) {
    return (nBit / 8) * 8 + (7 - nBit % 8);
}

// The span of a signal of nLen >= 1 bits starting at nStart >= 0.
inline SigBitSpan GetSigBitSpan(int64_t nStart, int64_t nLen, int nByteOrder) {
    SigBitSpan s;
    if (nByteOrder != 0) {
        s.lsb = nStart;
        s.msb = nStart + nLen - 1;
        s.low = s.lsb;
        s.high = s.msb;
        return s;
    }
    s.msb = nStart;
    int64_t lsbLinear = SigSawtooth(nStart) + nLen - 1;
    s.lsb = SigSawtooth(lsbLinear);
    // Within the first byte the signal holds bits msb%8 down to 0 (or fewer);
    // within the last byte bits 7 down to lsb%8.
    if (nStart / 8 == s.lsb / 8) {
        s.low = s.lsb;
        s.high = s.msb;
    } else {
        s.low = (nStart / 8) * 8;
        s.high = (s.lsb / 8) * 8 + 7;
    }
    return s;
}

// The payload bits of the signal's least and most significant bit, which a
// reader wants beside the start bit the file writes (one of the two, by byte
// order); false for a length below 1 or a negative start bit, which have none.
inline bool GetSigEnds(int64_t nStart, int64_t nLen, int nByteOrder, int64_t& rLsb, int64_t& rMsb) {
    if (nLen < 1 || nStart < 0) return false;
    const SigBitSpan s = GetSigBitSpan(nStart, nLen, nByteOrder);
    rLsb = s.lsb;
    rMsb = s.msb;
    return true;
}

// Number of payload bytes the signal reaches into (index of its last byte + 1).
inline int64_t GetSigByteReach(int64_t nStart, int64_t nLen, int nByteOrder) {
    return GetSigBitSpan(nStart, nLen, nByteOrder).high / 8 + 1;
}

// The bits the signal occupies in payload byte nByte, as a run [from, to] of
// bit numbers within that byte (0..7, from <= to); false when it has none.
inline bool GetSigBitsInByte(int64_t nStart, int64_t nLen, int nByteOrder, int64_t nByte, int& nFrom,
                             int& nTo) {
    int64_t first, last;  // payload bits in the signal's own running order
    if (nByteOrder != 0) {
        first = std::max(nStart, nByte * 8);
        last = std::min(nStart + nLen - 1, nByte * 8 + 7);
        if (first > last) return false;
        nFrom = static_cast<int>(first % 8);
        nTo = static_cast<int>(last % 8);
        return true;
    }
    int64_t msbLinear = SigSawtooth(nStart);
    int64_t lsbLinear = msbLinear + nLen - 1;
    first = std::max(msbLinear, nByte * 8);
    last = std::min(lsbLinear, nByte * 8 + 7);
    if (first > last) return false;
    nFrom = static_cast<int>(SigSawtooth(last) % 8);
    nTo = static_cast<int>(SigSawtooth(first) % 8);
    return true;
}
