// BLF files made byte by byte: the CAN objects, containers compressed and not,
// objects that span containers, objects of other kinds and broken ones.
#include <zlib.h>

#include <cstring>

#include "TraceTestUtil.h"

namespace {

using Bytes = std::string;

void Put(Bytes& b, uint64_t n, int nBytes) {
    for (int i = 0; i < nBytes; ++i) b += static_cast<char>(n >> (8 * i) & 0xFF);
}

// An object with a header of version 1, time stamp in nanoseconds, padded.
Bytes Object(uint32_t nType, uint64_t nTime, const Bytes& body, bool bTenMicros = false) {
    Bytes b = "LOBJ";
    Put(b, 32, 2);
    Put(b, 1, 2);
    Put(b, 32 + body.size(), 4);
    Put(b, nType, 4);
    Put(b, bTenMicros ? 1 : 2, 4);  // flags: time stamp unit
    Put(b, 0, 2);
    Put(b, 0, 2);
    Put(b, nTime, 8);
    b += body;
    b.append(b.size() % 4, '\0');
    return b;
}

Bytes CanMessage(uint16_t nChannel, uint8_t nFlags, uint32_t nId, const Bytes& data) {
    Bytes b;
    Put(b, nChannel, 2);
    Put(b, nFlags, 1);
    Put(b, data.size(), 1);
    Put(b, nId, 4);
    b += data;
    b.append(8 - data.size(), '\0');
    return b;
}

Bytes CanFd(uint16_t nChannel, uint32_t nId, uint8_t nFdFlags, const Bytes& data) {
    Bytes b;
    Put(b, nChannel, 2);
    Put(b, 0, 1);
    Put(b, 0, 1);  // dlc (not read)
    Put(b, nId, 4);
    Put(b, 0, 4);
    Put(b, 0, 1);
    Put(b, nFdFlags, 1);
    Put(b, data.size(), 1);
    b.append(5, '\0');
    b += data;
    b.append(64 - data.size(), '\0');
    return b;
}

// nExtAt: the offset of the extension data a recorder puts after the data (0 for none).
Bytes CanFd64(uint8_t nChannel, uint32_t nId, uint32_t nFlags, uint8_t nDir, const Bytes& data,
              uint8_t nExtAt = 0) {
    Bytes b;
    Put(b, nChannel, 1);
    Put(b, 0, 1);
    Put(b, data.size(), 1);
    Put(b, 0, 1);
    Put(b, nId, 4);
    Put(b, 0, 4);
    Put(b, nFlags, 4);
    b.append(16, '\0');
    Put(b, 0, 2);
    Put(b, nDir, 1);
    Put(b, nExtAt, 1);
    Put(b, 0, 4);
    b += data;
    if (nExtAt) b.append(12, '\x5A');
    return b;
}

Bytes Container(const Bytes& data, bool bZlib) {
    Bytes payload = data;
    if (bZlib) {
        uLongf n = compressBound(data.size());
        payload.resize(n);
        compress2(reinterpret_cast<Bytef*>(payload.data()), &n, reinterpret_cast<const Bytef*>(data.data()),
                  data.size(), 6);
        payload.resize(n);
    }
    Bytes b = "LOBJ";
    Put(b, 16, 2);
    Put(b, 1, 2);
    Put(b, 32 + payload.size(), 4);
    Put(b, 10, 4);
    Put(b, bZlib ? 2 : 0, 2);
    b.append(6, '\0');
    Put(b, data.size(), 4);
    b.append(4, '\0');
    b += payload;
    b.append(b.size() % 4, '\0');
    return b;
}

Bytes FileHeader() {
    Bytes b = "LOGG";
    Put(b, 144, 4);
    b.append(8, '\0');
    Put(b, 0, 8);  // file size
    Put(b, 0, 8);  // uncompressed size
    Put(b, 0, 4);
    Put(b, 0, 4);
    // Start: 2023-11-14 (a Tuesday) 22:13:20.500
    for (int n : {2023, 11, 2, 14, 22, 13, 20, 500}) Put(b, static_cast<uint64_t>(n), 2);
    b.append(144 - b.size(), '\0');
    return b;
}

constexpr uint32_t kExt = 0x80000000;

TEST(BlfReader, ReadsCanObjectsInContainersOfBothKinds) {
    const Bytes objects = Object(1, 1000, CanMessage(1, 0, 0x123, "\x01\x02")) +
                          Object(86, 2000, CanMessage(2, 0x01, kExt | 0x18FEF100, "\xAA")) +
                          Object(1, 3, CanMessage(1, 0x80, 0x55, ""), true) +
                          Object(100, 4000, CanFd(1, 0x200, 0x3, Bytes(12, '\x07'))) +
                          Object(101, 5000, CanFd64(2, kExt | 0x1234, 0x1000, 1, Bytes(16, '\x09'))) +
                          Object(101, 5500, CanFd64(1, 0x77, 0x1000, 0, "\x01\x02\x03", 43)) +
                          Object(96, 6000, Bytes(40, '\0'));  // a marker: counted, left aside
    const std::vector<TestFrame> expect = {
        {1000, "1", 0x123, false, 0, "0102"},
        {2000, "2", 0x18FEF100, true, lfTx, "AA"},
        {4000, "1", 0x200, false, lfFd | lfBrs, "070707070707070707070707"},
        {5000, "2", 0x1234, true, lfFd | lfTx, "09090909090909090909090909090909"},
        {5500, "1", 0x77, false, lfFd, "010203"},
        {30000, "1", 0x55, false, lfRemote, ""},
    };
    for (bool bZlib : {false, true}) {
        SCOPED_TRACE(bZlib);
        // The objects split over three containers, cut inside objects.
        const Bytes file = FileHeader() + Container(objects.substr(0, 50), bZlib) +
                           Container(objects.substr(50, 200), bZlib) + Container(objects.substr(250), bZlib);
        const CLogStore store = ReadText(file);
        EXPECT_EQ(store.m_strFormat, "BLF");
        EXPECT_EQ(store.m_nProblems, 0u);
        for (const LOGPROBLEM_T& p : store.m_vecProblem)
            ADD_FAILURE() << p.m_nWhere << ": " << p.m_reason.English();
        EXPECT_EQ(Frames(store), expect);
        EXPECT_EQ(store.m_nIgnored, 1u);
        EXPECT_TRUE(store.m_bHasStartEpoch);
        EXPECT_EQ(store.m_nStartEpoch, 1700000000500000000);
    }
}

TEST(BlfReader, ReportsBrokenObjectsAtTheirOffsetAndReadsOn) {
    const Bytes good = Object(1, 1000, CanMessage(1, 0, 0x100, "\x01"));
    Bytes broken = Object(1, 1500, CanMessage(1, 0, 0x900, "\x02"));  // a standard identifier too big
    const Bytes after = Object(1, 2000, CanMessage(1, 0, 0x101, "\x03"));
    const Bytes head = FileHeader() + good;
    const CLogStore store = ReadText(head + broken + after);
    ASSERT_EQ(store.m_nProblems, 1u);
    EXPECT_EQ(store.m_vecProblem[0].m_nWhere, head.size());
    EXPECT_TRUE(store.m_bOffsets);
    EXPECT_EQ(store.FrameCount(), 2u);

    // A container whose data is damaged: a problem; the next container is read.
    Bytes bad = Container(good, true);
    bad[40] ^= 0x55;
    const CLogStore store2 = ReadText(FileHeader() + bad + Container(after, true));
    EXPECT_GE(store2.m_nProblems, 1u);
    ASSERT_GE(store2.FrameCount(), 1u);
    EXPECT_EQ(Frames(store2).back().nId, 0x101u);

    // Cut short, in a container of either kind: what was whole is kept, the
    // cut said once.
    for (bool bZlib : {false, true}) {
        SCOPED_TRACE(bZlib);
        const Bytes whole = FileHeader() + Container(good + after + good, bZlib);
        const CLogStore cut = ReadText(whole.substr(0, whole.size() - 10));
        EXPECT_GE(cut.FrameCount(), bZlib ? 1u : 2u);
        EXPECT_EQ(cut.m_nProblems, 1u);
        for (const LOGPROBLEM_T& p : cut.m_vecProblem)
            EXPECT_NE(p.m_reason.English().find("cut short"), std::string::npos);
    }
    // A file cut in the middle of an object outside a container.
    const Bytes plain = FileHeader() + good + after;
    const CLogStore cutPlain = ReadText(plain.substr(0, plain.size() - 10));
    EXPECT_EQ(cutPlain.FrameCount(), 1u);
    ASSERT_EQ(cutPlain.m_vecProblem.size(), 1u);
    EXPECT_EQ(cutPlain.m_vecProblem[0].m_nWhere, FileHeader().size() + good.size());
}

}  // namespace
