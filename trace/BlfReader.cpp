#include "BlfReader.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextScan.h"

namespace {

constexpr uint32_t kLogContainer = 10;
constexpr uint32_t kCanMessage = 1;
constexpr uint32_t kCanError = 2;
constexpr uint32_t kCanOverload = 3;
constexpr uint32_t kCanErrorExt = 73;
constexpr uint32_t kCanMessage2 = 86;
constexpr uint32_t kCanFdMessage = 100;
constexpr uint32_t kCanFdMessage64 = 101;
constexpr uint32_t kCanFdError64 = 104;
constexpr uint32_t kExtendedFlag = 0x80000000;
// The file header's size field is trusted up to this; objects up to this.
constexpr uint32_t kMaxHeader = 1 << 16;
constexpr uint32_t kMaxObject = 1 << 26;
constexpr std::size_t kBaseHeader = 16;

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
    uint32_t n;
    std::memcpy(&n, p, 4);
    return n;
}
uint64_t U64(const uint8_t* p) {
    uint64_t n;
    std::memcpy(&n, p, 8);
    return n;
}

// Reads the objects of the uncompressed stream (the file's top level, or the
// data of its containers joined), one object at a time.
class CObjectReader {
public:
    CObjectReader(CLogChunk& out) : m_out(out) {}

    // Reads every whole object of [p, pEnd); nOffset is where p lies in the
    // stream. Returns the bytes read: an object cut at pEnd is left for the
    // next call, with the next container's data after it.
    std::size_t Read(const uint8_t* p, std::size_t nSize, uint64_t nOffset) {
        std::size_t nAt = 0;
        while (nAt + kBaseHeader <= nSize) {
            const uint8_t* q = p + nAt;
            if (std::memcmp(q, "LOBJ", 4) != 0) {
                // Objects are padded to 4 bytes; a writer that pads otherwise
                // is followed to the next signature within a few bytes.
                const std::size_t nSkip = Resync(p, nSize, nAt);
                if (nSkip == 0) return nAt;
                if (nSkip == SIZE_MAX) {
                    m_out.Problem(
                        nOffset + nAt,
                        QT_TRANSLATE_NOOP("CEngineText",
                                          "no object signature 'LOBJ'; the rest of this block is skipped"));
                    return nSize;
                }
                nAt += nSkip;
                continue;
            }
            const uint16_t nHeader = U16(q + 4);
            const uint16_t nVersion = U16(q + 6);
            const uint32_t nObject = U32(q + 8);
            const uint32_t nType = U32(q + 12);
            if (nObject < kBaseHeader || nObject > kMaxObject) {
                m_out.Problem(nOffset + nAt,
                              {QT_TRANSLATE_NOOP("CEngineText", "object size %1 out of range"), nObject});
                nAt += 4;
                continue;
            }
            if (nAt + nObject > nSize) return nAt;
            Object(q, nObject, nHeader, nVersion, nType, nOffset + nAt);
            nAt += nObject;
            // Padding to a multiple of 4, which the next signature shows.
            nAt += nObject % 4;
        }
        return std::min(nAt, nSize);
    }

private:
    // Bytes to skip to the next signature: 0 when more data is needed first,
    // SIZE_MAX when none is near.
    static std::size_t Resync(const uint8_t* p, std::size_t nSize, std::size_t nAt) {
        for (std::size_t k = 1; k <= 8; ++k) {
            if (nAt + k + 4 > nSize) return 0;
            if (std::memcmp(p + nAt + k, "LOBJ", 4) == 0) return k;
        }
        return SIZE_MAX;
    }

    void Object(const uint8_t* q, uint32_t nObject, uint16_t nHeader, uint16_t nVersion, uint32_t nType,
                uint64_t nOffset) {
        if (nType == kLogContainer) {
            m_out.Problem(nOffset, QT_TRANSLATE_NOOP("CEngineText", "a container inside a container"));
            return;
        }
        const bool bCan = nType == kCanMessage || nType == kCanMessage2 || nType == kCanFdMessage ||
                          nType == kCanFdMessage64;
        if (!bCan) {
            if (nType == kCanError || nType == kCanErrorExt || nType == kCanFdError64 ||
                nType == kCanOverload)
                ++m_out.m_nErrorFrames;
            else
                ++m_out.m_nIgnored;
            return;
        }
        // The header: the base, then version 1 (flags, client, object
        // version, time stamp) or 2 (flags, time stamp status, object version,
        // time stamp, original time stamp).
        if ((nVersion != 1 && nVersion != 2) || nHeader < kBaseHeader + 16 || nHeader > nObject) {
            m_out.Problem(nOffset,
                          {QT_TRANSLATE_NOOP("CEngineText", "object header of version %1 and size %2"),
                           nVersion, nHeader});
            return;
        }
        const uint32_t nFlags = U32(q + 16);
        const uint64_t nStamp = U64(q + 24);
        // Units of 10 µs (flag 1) or of 1 ns (flag 2).
        const int64_t nTime =
            (nFlags & 1) ? (nStamp > INT64_MAX / 10000 ? INT64_MAX : static_cast<int64_t>(nStamp * 10000))
                         : static_cast<int64_t>(std::min<uint64_t>(nStamp, INT64_MAX));
        const uint8_t* d = q + nHeader;
        const std::size_t nBody = nObject - nHeader;
        auto Short = [&] {
            m_out.Problem(nOffset,
                          {QT_TRANSLATE_NOOP("CEngineText", "CAN object of type %1 too short"), nType});
        };
        uint8_t nFrameFlags = 0;
        uint32_t nChannel = 0, nId = 0, nLength = 0;
        const uint8_t* pData = nullptr;
        switch (nType) {
            case kCanMessage:
            case kCanMessage2: {
                // channel u16, flags u8, dlc u8, id u32, data[8]
                if (nBody < 16) return Short();
                nChannel = U16(d);
                if (d[2] & 0x01) nFrameFlags |= lfTx;
                if (d[2] & 0x80) nFrameFlags |= lfRemote;
                nLength = d[3] > 8 ? 8 : d[3];
                nId = U32(d + 4);
                pData = d + 8;
                break;
            }
            case kCanFdMessage: {
                // channel u16, flags u8, dlc u8, id u32, frame length u32, bit
                // count u8, FD flags u8, valid bytes u8, 5 reserved, data[64]
                if (nBody < 20) return Short();
                nChannel = U16(d);
                if (d[2] & 0x01) nFrameFlags |= lfTx;
                if (d[2] & 0x80) nFrameFlags |= lfRemote;
                nId = U32(d + 4);
                const uint8_t nFd = d[13];
                if (nFd & 1) nFrameFlags |= lfFd;
                if (nFd & 2) nFrameFlags |= lfBrs;
                if (nFd & 4) nFrameFlags |= lfEsi;
                nLength = d[14] > 64 ? 64 : d[14];
                if (!(nFrameFlags & lfFd) && nLength > 8) nLength = 8;
                pData = d + 20;
                if (20 + nLength > nBody) return Short();
                break;
            }
            case kCanFdMessage64: {
                // channel u8, dlc u8, valid bytes u8, tx count u8, id u32,
                // frame length u32, flags u32, bit rates 2 × u32, time offsets
                // 2 × u32, bit count u16, direction u8, data offset u8, crc u32, data
                if (nBody < 40) return Short();
                nChannel = d[0];
                nLength = d[2] > 64 ? 64 : d[2];
                nId = U32(d + 4);
                const uint32_t nFd = U32(d + 12);
                if (nFd & 0x0010) nFrameFlags |= lfRemote;
                if (nFd & 0x1000) nFrameFlags |= lfFd;
                if (nFd & 0x2000) nFrameFlags |= lfBrs;
                if (nFd & 0x4000) nFrameFlags |= lfEsi;
                if (d[34]) nFrameFlags |= lfTx;
                // The data follows these fields; the data offset field says
                // where the extension after the data begins, not the data.
                if (40 + nLength > nBody) return Short();
                pData = d + 40;
                break;
            }
        }
        if (nFrameFlags & lfRemote) nLength = 0;
        const bool bExtended = (nId & kExtendedFlag) != 0;
        nId &= 0x1FFFFFFF;
        if (!bExtended && nId > 0x7FF) {
            m_out.Problem(nOffset, QT_TRANSLATE_NOOP("CEngineText", "standard identifier above 0x7FF"));
            return;
        }
        m_out.Add(nTime, m_out.Channel(nChannel), nId, bExtended, nFrameFlags, pData,
                  static_cast<uint8_t>(nLength));
    }

    CLogChunk& m_out;
};

// Inflates a zlib stream of nData bytes into exactly nOut bytes. Its
// checksum is not verified: the objects are checked one by one as they
// are read, and the sum costs as much as a tenth of the reading.
// rProduced: the bytes it gave, all of them or as far as it could go.
bool Inflate(const uint8_t* pData, std::size_t nData, uint8_t* pOut, std::size_t nOut, z_stream& zs,
             std::size_t& rProduced) {
    rProduced = 0;
    // A zlib header (method 8, a check that divides by 31), then raw deflate.
    if (nData < 2 || (pData[0] & 0x0F) != 8 || ((pData[0] << 8) | pData[1]) % 31 != 0 || (pData[1] & 0x20))
        return false;
    if (inflateReset(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(pData + 2);
    zs.avail_in = static_cast<uInt>(nData - 2);
    zs.next_out = pOut;
    zs.avail_out = static_cast<uInt>(nOut);
    const int nZ = inflate(&zs, Z_FINISH);
    rProduced = nOut - zs.avail_out;
    return nZ == Z_STREAM_END && zs.avail_out == 0;
}

}  // namespace

bool ReadBlf(std::string_view bytes, CLogChunk& rOut, CLogStore& rStore, const LogReadOptions& options,
             bool bDropPages) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::size_t nSize = bytes.size();
    // LOGG, header size, versions, file size, uncompressed size, object
    // count, objects read, start and stop time (SYSTEMTIME).
    if (nSize < 72) {
        rOut.Problem(0, QT_TRANSLATE_NOOP("CEngineText", "file header cut short"));
        return true;
    }
    const uint32_t nHeader = U32(p + 4);
    const uint64_t nUncompressed = U64(p + 24);
    if (nHeader < 72 || nHeader > kMaxHeader || nHeader > nSize) {
        rOut.Problem(4, {QT_TRANSLATE_NOOP("CEngineText", "file header size %1 out of range"), nHeader});
        return true;
    }
    {
        const uint8_t* t = p + 40;
        const unsigned nYear = U16(t), nMonth = U16(t + 2), nDay = U16(t + 6);
        if (nYear >= 1970 && nYear < 3000 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 && nDay <= 31) {
            const int64_t nSeconds = logscan::DaysFromCivil(nYear, nMonth, nDay) * 86400 + U16(t + 8) * 3600 +
                                     U16(t + 10) * 60 + U16(t + 12);
            rStore.m_nStartEpoch = (nSeconds * 1000 + U16(t + 14)) * 1000000;
            rStore.m_bHasStartEpoch = true;
        }
    }
    // The header's size is a hint: room for as many frames as the file could
    // hold at a compression far beyond CAN traffic's, the rest grown as read.
    rOut.m_vecFrame.Reserve(std::min<uint64_t>(nUncompressed, uint64_t{nSize} * 16) / 48 + 1024);
    CObjectReader reader(rOut);
    // The data of the containers, joined: an object may begin in one and end
    // in the next.
    std::vector<uint8_t> vecStream;
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
        rOut.Problem(0, QT_TRANSLATE_NOOP("CEngineText", "zlib cannot start"));
        return true;
    }
    struct EndZ {
        z_stream& zs;
        ~EndZ() { inflateEnd(&zs); }
    } endZ{zs};
    uint64_t nStreamOffset = 0;  // of vecStream[0] in the joined data
    std::size_t nAt = nHeader;
    std::size_t nReported = 0;
    while (nAt + kBaseHeader <= nSize) {
        const uint8_t* q = p + nAt;
        if (std::memcmp(q, "LOBJ", 4) != 0) {
            std::size_t k = 1;
            while (k <= 8 && nAt + k + 4 <= nSize && std::memcmp(q + k, "LOBJ", 4) != 0) ++k;
            if (k <= 8 && nAt + k + 4 <= nSize) {
                nAt += k;
                continue;
            }
            // Find the next container further on; what lies between is lost.
            const void* pNext = memmem(q + 1, nSize - nAt - 1, "LOBJ", 4);
            rOut.Problem(
                nAt, QT_TRANSLATE_NOOP("CEngineText", "no object signature 'LOBJ'; skipped to the next one"));
            if (!pNext) break;
            nAt = static_cast<std::size_t>(static_cast<const uint8_t*>(pNext) - p);
            continue;
        }
        const uint32_t nObject = U32(q + 8);
        const uint32_t nType = U32(q + 12);
        // A file whose writer stopped in the middle of an object: what a
        // container holds so far is read, any other object is lost.
        const bool bCut = nObject >= kBaseHeader && nObject <= kMaxObject && nObject > nSize - nAt;
        if (bCut && (nType != kLogContainer || nSize - nAt < 32)) {
            rOut.Problem(
                nAt, {QT_TRANSLATE_NOOP("CEngineText", "object of %1 bytes cut short at the end of the file"),
                      nObject});
            break;
        }
        if (!bCut && (nObject < kBaseHeader || nObject > nSize - nAt)) {
            rOut.Problem(nAt, {QT_TRANSLATE_NOOP("CEngineText", "object size %1 out of range"), nObject});
            nAt += 4;
            continue;
        }
        if (nType != kLogContainer) {
            reader.Read(q, nObject, nAt);
        } else if (nObject < 32) {
            rOut.Problem(nAt, QT_TRANSLATE_NOOP("CEngineText", "container too short"));
        } else {
            // The container header: method u16, 6 reserved, size u32, 4 reserved.
            const uint16_t nMethod = U16(q + 16);
            const uint32_t nInflated = U32(q + 24);
            const uint8_t* pData = q + 32;
            const std::size_t nData = (bCut ? nSize - nAt : nObject) - 32;
            bool bOk = true;
            if (nMethod == 0) {
                vecStream.insert(vecStream.end(), pData, pData + nData);
            } else if (nMethod == 2 && nInflated <= kMaxObject) {
                // Inflated straight behind what is left of the container before.
                const std::size_t nKept = vecStream.size();
                vecStream.resize(nKept + nInflated);
                std::size_t nProduced = 0;
                if (!Inflate(pData, nData, vecStream.data() + nKept, nInflated, zs, nProduced) && !bCut) {
                    rOut.Problem(
                        nAt, {QT_TRANSLATE_NOOP("CEngineText", "container does not inflate to its %1 bytes"),
                              nInflated});
                    vecStream.resize(nKept);
                    bOk = false;
                } else {
                    vecStream.resize(nKept + nProduced);
                }
            } else {
                rOut.Problem(
                    nAt, {QT_TRANSLATE_NOOP("CEngineText", "container of compression method %1 or size %2"),
                          nMethod, nInflated});
                bOk = false;
            }
            if (!bOk) {
                // What was begun cannot be finished.
                nStreamOffset += vecStream.size();
                vecStream.clear();
            } else {
                const std::size_t nUsed = reader.Read(vecStream.data(), vecStream.size(), nStreamOffset);
                vecStream.erase(vecStream.begin(), vecStream.begin() + static_cast<std::ptrdiff_t>(nUsed));
                nStreamOffset += nUsed;
            }
            if (bCut) {
                // Said once: as the object cut short, or else as the container.
                if (vecStream.empty())
                    rOut.Problem(nAt,
                                 {QT_TRANSLATE_NOOP("CEngineText",
                                                    "container of %1 bytes cut short at the end of the file"),
                                  nObject});
                break;
            }
        }
        nAt += nObject + nObject % 4;
        if (nAt - nReported >= (std::size_t{8} << 20)) {
            if (bDropPages) DropPages(p + nReported, p + std::min(nAt, nSize));
            nReported = nAt;
            if (options.fnProgress) options.fnProgress(nAt, nSize);
            if (options.pCancel && options.pCancel->load(std::memory_order_relaxed)) return false;
        }
    }
    if (!vecStream.empty())
        rOut.Problem(nStreamOffset,
                     QT_TRANSLATE_NOOP("CEngineText", "object cut short at the end of the file"));
    return true;
}
