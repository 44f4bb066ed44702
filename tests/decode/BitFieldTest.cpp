// A signal's raw bits read from and written to a payload, both byte orders,
// lengths 1 to 64, never past the bytes given.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "BitField.h"
#include "SignalLayout.h"

namespace {

// Bit by bit, straight from the definition of the two byte orders.
uint64_t ReferenceRead(const std::vector<uint8_t>& data, const BitField& f) {
    uint64_t n = 0;
    for (int64_t k = 0; k < f.nBitLen; ++k) {
        // SigSawtooth is applied twice: once to get a position that rises towards less significant
        // bits, then, after adding k, to get back to a bit number. From start bit 3, k = 4 goes 3
        // -> 4 -> 8 -> 15, bit 7 of the next byte.
        int64_t bit = f.bLittleEndian ? f.nStartBit + k : SigSawtooth(SigSawtooth(f.nStartBit) + k);
        uint64_t v = (data[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1;
        // The big-endian walk meets the most significant bit first, so k = 0 lands at nBitLen - 1.
        int64_t pos = f.bLittleEndian ? k : f.nBitLen - 1 - k;
        n |= v << pos;
    }
    return n;
}

TEST(BitField, HandCheckedFields) {
    const std::vector<uint8_t> data = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x11};
    struct Case {
        BitField f;
        uint64_t nRaw;
    } cases[] = {
        {{0, 8, true}, 0x12},
        {{7, 8, false}, 0x12},
        {{0, 16, true}, 0x3412},
        {{7, 16, false}, 0x1234},
        {{4, 12, true}, 0x341},   // upper nibble of byte 0, all of byte 1
        {{3, 12, false}, 0x234},  // low nibble of byte 0, then byte 1
        {{0, 64, true}, 0xF0DEBC9A78563412},
        {{7, 64, false}, 0x123456789ABCDEF0},
        {{4, 64, true}, 0x1F0DEBC9A7856341},   // nine bytes
        {{3, 64, false}, 0x23456789ABCDEF01},  // nine bytes, big-endian
        {{63, 1, true}, 1},
        {{71, 8, false}, 0x11},
        {{12, 1, false}, 1},
    };
    for (const Case& c : cases) {
        uint64_t n = 0;
        EXPECT_TRUE(ReadBits(data.data(), data.size(), c.f, n)) << c.f.nStartBit << "|" << c.f.nBitLen;
        // std::hex stays in force, so a failure prints the start bit and length in hex too.
        EXPECT_EQ(n, c.nRaw) << std::hex << c.f.nStartBit << "|" << c.f.nBitLen << "@" << c.f.bLittleEndian;
    }
}

TEST(BitField, NeverReadsOrWritesPastTheBytesOrOutsideTheLengths) {
    // With all bits set, a refused write of 0 that still touched a byte would show in the final
    // comparison.
    std::vector<uint8_t> data(8, 0xFF);
    // Some reach byte 8 of an 8-byte buffer, as 57|8 does with bit 64; others have a length
    // outside 1 to 64 or a negative start.
    const BitField bad[] = {
        {57, 8, true}, {56, 9, false}, {0, 65, true},  {0, 0, true},
        {-1, 4, true}, {64, 1, true},  {7, 72, false},
    };
    for (const BitField& f : bad) {
        // Starts non-zero to prove that a failed read sets the output to 0.
        uint64_t n = 1;
        EXPECT_FALSE(ReadBits(data.data(), data.size(), f, n)) << f.nStartBit << "|" << f.nBitLen;
        EXPECT_EQ(n, 0u);
        EXPECT_FALSE(WriteBits(data.data(), data.size(), f, 0));
    }
    EXPECT_EQ(data, std::vector<uint8_t>(8, 0xFF));
    uint64_t n = 0;
    EXPECT_FALSE(ReadBits(nullptr, 0, {0, 1, true}, n));
}

TEST(BitField, EveryFieldReadsAsBitByBitAndWritesOnlyItsOwnBits) {
    // The fixed seed repeats the same fields and bytes on every run.
    std::mt19937_64 rng(7);
    std::vector<uint8_t> data(64);
    for (int nRound = 0; nRound < 20000; ++nRound) {
        for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
        BitField f;
        f.bLittleEndian = rng() & 1;
        f.nBitLen = 1 + static_cast<int64_t>(rng() % 64);
        f.nStartBit = static_cast<int64_t>(rng() % 512);
        int64_t nFirst = 0, nLast = 0;
        ASSERT_TRUE(GetFieldBytes(f, nFirst, nLast));
        uint64_t n = 0;
        bool bInside = nLast < 64;
        ASSERT_EQ(ReadBits(data.data(), data.size(), f, n), bInside) << f.nStartBit << "|" << f.nBitLen;
        // ReferenceRead has no bounds check, so fields that run past the 64 bytes must stop here.
        if (!bInside) continue;
        ASSERT_EQ(n, ReferenceRead(data, f)) << f.nStartBit << "|" << f.nBitLen << "@" << f.bLittleEndian;

        // Writing a value changes the field to it and nothing else.
        std::vector<uint8_t> before = data;
        uint64_t nNew = rng();
        ASSERT_TRUE(WriteBits(data.data(), data.size(), f, nNew));
        // Shifting a 64-bit value by 64 is undefined, so the full length gets its own mask.
        uint64_t nMask = f.nBitLen == 64 ? ~uint64_t{0} : (uint64_t{1} << f.nBitLen) - 1;
        ASSERT_EQ(ReferenceRead(data, f), nNew & nMask);
        // Putting the old field value back must restore the whole buffer; a neighbouring bit
        // changed by the first write would remain different.
        ASSERT_TRUE(WriteBits(data.data(), data.size(), f, ReferenceRead(before, f)));
        ASSERT_EQ(data, before) << f.nStartBit << "|" << f.nBitLen << "@" << f.bLittleEndian;
    }
}

TEST(BitField, SignExtension) {
    EXPECT_EQ(SignExtend(0x7, 3), -1);
    EXPECT_EQ(SignExtend(0x3, 3), 3);
    // Binary 100 has its top bit set, so it reads as 4 - 8 = -4.
    EXPECT_EQ(SignExtend(0x4, 3), -4);
    EXPECT_EQ(SignExtend(0x1, 1), -1);
    EXPECT_EQ(SignExtend(0xFFFF, 16), -1);
    EXPECT_EQ(SignExtend(0x1FFFF, 16), -1);  // bits above the length are ignored
    EXPECT_EQ(SignExtend(0x8000000000000000ULL, 64), INT64_MIN);
    EXPECT_EQ(SignExtend(0x40000000, 31), -1073741824);
}

}  // namespace
