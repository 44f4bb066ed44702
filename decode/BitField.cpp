#include "BitField.h"

#include "SignalLayout.h"

namespace {

using Wide = unsigned __int128;

// A field of 64 bits may start anywhere in its first byte, so it can touch
// nine bytes: the bytes are gathered into 128 bits and the field cut out.
struct Window {
    int64_t nFirst = 0;  // first byte, in the order the bytes are gathered
    int64_t nLast = 0;
    int nShift = 0;  // position of the field's lowest bit in the window
};

bool GetWindow(const BitField& f, Window& w) {
    if (f.nBitLen < 1 || f.nStartBit < 0) return false;
    SigBitSpan span = GetSigBitSpan(f.nStartBit, f.nBitLen, f.bLittleEndian ? 1 : 0);
    w.nFirst = span.low / 8;
    w.nLast = span.high / 8;
    w.nShift = static_cast<int>(span.lsb % 8);
    return true;
}

// Little-endian fields gather their bytes with the first one lowest;
// big-endian ones with the first one highest, so that in both the field's
// bits are consecutive and its lowest bit sits nShift bits up.
Wide Gather(const uint8_t* pData, const Window& w, bool bLittle) {
    Wide acc = 0;
    if (bLittle) {
        for (int64_t b = w.nLast; b >= w.nFirst; --b) acc = (acc << 8) | pData[b];
    } else {
        for (int64_t b = w.nFirst; b <= w.nLast; ++b) acc = (acc << 8) | pData[b];
    }
    return acc;
}

void Scatter(uint8_t* pData, const Window& w, bool bLittle, Wide acc) {
    if (bLittle) {
        for (int64_t b = w.nFirst; b <= w.nLast; ++b, acc >>= 8) pData[b] = static_cast<uint8_t>(acc);
    } else {
        for (int64_t b = w.nLast; b >= w.nFirst; --b, acc >>= 8) pData[b] = static_cast<uint8_t>(acc);
    }
}

uint64_t Mask(int64_t nBitLen) {
    return nBitLen >= 64 ? ~uint64_t{0} : (uint64_t{1} << nBitLen) - 1;
}

bool Fits(const BitField& f, std::size_t nBytes, Window& w) {
    return f.nBitLen >= 1 && f.nBitLen <= 64 && GetWindow(f, w) && w.nLast < static_cast<int64_t>(nBytes);
}

}  // namespace

bool GetFieldBytes(const BitField& field, int64_t& nFirstByte, int64_t& nLastByte) {
    Window w;
    if (!GetWindow(field, w)) return false;
    nFirstByte = w.nFirst;
    nLastByte = w.nLast;
    return true;
}

bool GetBitWindow(const BitField& field, BitWindow& rWindow) {
    Window w;
    // Bytes past 2^31 are no payload's.
    if (field.nBitLen > 64 || !GetWindow(field, w) || w.nLast > INT32_MAX) return false;
    rWindow = {static_cast<int32_t>(w.nFirst), static_cast<int32_t>(w.nLast), static_cast<uint8_t>(w.nShift),
               static_cast<uint8_t>(field.nBitLen), field.bLittleEndian};
    return true;
}

bool ReadBits(const uint8_t* pData, std::size_t nBytes, const BitField& field, uint64_t& rRaw) {
    rRaw = 0;
    BitWindow w;
    if (!GetBitWindow(field, w) || w.nLastByte >= static_cast<int64_t>(nBytes)) return false;
    rRaw = ReadWindow(pData, w);
    return true;
}

bool WriteBits(uint8_t* pData, std::size_t nBytes, const BitField& field, uint64_t nRaw) {
    Window w;
    if (!Fits(field, nBytes, w)) return false;
    Wide mask = Wide{Mask(field.nBitLen)} << w.nShift;
    Wide acc = Gather(pData, w, field.bLittleEndian);
    acc = (acc & ~mask) | ((Wide{nRaw} << w.nShift) & mask);
    Scatter(pData, w, field.bLittleEndian, acc);
    return true;
}
