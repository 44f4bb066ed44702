// Where a signal's bits lie in the payload, for both byte orders.
#include <gtest/gtest.h>

#include "SignalLayout.h"

namespace {

struct SpanCase {
    int64_t nStart, nLen;
    int nOrder;
    SigBitSpan span;
    int64_t nReach;
};

TEST(SignalLayout, SpanAndReachInBothByteOrders) {
    const SpanCase cases[] = {
        // Little-endian: up from the start bit.
        {0, 8, 1, {0, 7, 0, 7}, 1},
        {4, 12, 1, {4, 15, 4, 15}, 2},
        {56, 8, 1, {56, 63, 56, 63}, 8},
        {57, 8, 1, {57, 64, 57, 64}, 9},
        // Big-endian: the start bit is the MSB; down to bit 0, then bit 7 of the next byte.
        {7, 8, 0, {0, 7, 0, 7}, 1},
        {7, 16, 0, {8, 7, 0, 15}, 2},
        {3, 12, 0, {8, 3, 0, 15}, 2},
        {56, 5, 0, {68, 56, 56, 71}, 9},  // runs from byte 7 into a ninth byte
        {5, 3, 0, {3, 5, 3, 5}, 1},
        // CAN FD and J1939 lengths.
        {416, 1, 0, {416, 416, 416, 416}, 53},
        {0, 1600, 1, {0, 1599, 0, 1599}, 200},
    };
    for (const SpanCase& c : cases) {
        SigBitSpan s = GetSigBitSpan(c.nStart, c.nLen, c.nOrder);
        EXPECT_EQ(s.lsb, c.span.lsb) << c.nStart << "|" << c.nLen << "@" << c.nOrder;
        EXPECT_EQ(s.msb, c.span.msb) << c.nStart << "|" << c.nLen << "@" << c.nOrder;
        EXPECT_EQ(s.low, c.span.low) << c.nStart << "|" << c.nLen << "@" << c.nOrder;
        EXPECT_EQ(s.high, c.span.high) << c.nStart << "|" << c.nLen << "@" << c.nOrder;
        EXPECT_EQ(GetSigByteReach(c.nStart, c.nLen, c.nOrder), c.nReach) << c.nStart << "|" << c.nLen;
    }
}

// The least and most significant bits that SigView, the grid, --json and the
// exports give beside the start bit as written, where mistakes happen: at byte
// edges, for one bit, and for a whole 64-bit payload.
TEST(SignalLayout, LeastAndMostSignificantBits) {
    struct Case {
        int64_t nStart, nLen;
        int nOrder;
        int64_t nLsb, nMsb;
    };
    const Case cases[] = {
        // Little-endian: the start bit is the least significant.
        {7, 1, 1, 7, 7},
        {8, 1, 1, 8, 8},
        {7, 2, 1, 7, 8},
        {0, 64, 1, 0, 63},
        {8, 8, 1, 8, 15},
        {15, 9, 1, 15, 23},
        {63, 1, 1, 63, 63},
        // Big-endian: the start bit is the most significant; crossing a byte edge
        // goes from bit 0 of one byte to bit 7 of the next.
        {7, 1, 0, 7, 7},
        {0, 1, 0, 0, 0},
        {0, 2, 0, 15, 0},
        {8, 2, 0, 23, 8},
        {7, 64, 0, 56, 7},
        {15, 16, 0, 16, 15},
        {0, 9, 0, 8, 0},
        {39, 8, 0, 32, 39},
        {63, 1, 0, 63, 63},
        {56, 8, 0, 65, 56},  // the last past byte 7
    };
    for (const Case& c : cases) {
        const SigBitSpan s = GetSigBitSpan(c.nStart, c.nLen, c.nOrder);
        EXPECT_EQ(s.lsb, c.nLsb) << c.nStart << "|" << c.nLen << "@" << c.nOrder;
        EXPECT_EQ(s.msb, c.nMsb) << c.nStart << "|" << c.nLen << "@" << c.nOrder;
    }
}

TEST(SignalLayout, BitsInEachByte) {
    struct ByteCase {
        int64_t nStart, nLen;
        int nOrder;
        int64_t nByte;
        bool bHas;
        int nFrom, nTo;
    };
    const ByteCase cases[] = {
        {4, 12, 1, 0, true, 4, 7}, {4, 12, 1, 1, true, 0, 7},  {4, 12, 1, 2, false, 0, 0},
        {3, 12, 0, 0, true, 0, 3}, {3, 12, 0, 1, true, 0, 7},  {3, 12, 0, 2, false, 0, 0},
        {13, 6, 0, 1, true, 0, 5}, {13, 6, 0, 0, false, 0, 0}, {10, 6, 0, 1, true, 0, 2},
        {10, 6, 0, 2, true, 5, 7},
    };
    for (const ByteCase& c : cases) {
        int nFrom = 0, nTo = 0;
        bool bHas = GetSigBitsInByte(c.nStart, c.nLen, c.nOrder, c.nByte, nFrom, nTo);
        EXPECT_EQ(bHas, c.bHas) << c.nStart << "|" << c.nLen << "@" << c.nOrder << " byte " << c.nByte;
        if (bHas && c.bHas) {
            EXPECT_EQ(nFrom, c.nFrom) << c.nStart << "|" << c.nLen << "@" << c.nOrder << " byte " << c.nByte;
            EXPECT_EQ(nTo, c.nTo) << c.nStart << "|" << c.nLen << "@" << c.nOrder << " byte " << c.nByte;
        }
    }
}

}  // namespace
