// Reading logs held in strings for the trace tests, and their frames in a
// form that compares and prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "LogReader.h"

// Turns a CLogStore into plain values a test can compare and print. ReadText parses a string into
// a store, and Frames resolves the indices of its frames into names, identifiers and hex payloads.
struct TestFrame {
    int64_t nTime = 0;
    std::string strChannel;
    uint32_t nId = 0;
    bool bExtended = false;
    uint8_t nFlags = 0;
    std::string strData;  // hex

    friend bool operator==(const TestFrame&, const TestFrame&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TestFrame& f) {
        // The cast prints the flags as a number, since a uint8_t would go out as a character.
        return os << f.nTime << ' ' << f.strChannel << ' ' << std::hex << f.nId << std::dec
                  << (f.bExtended ? "x" : "") << " flags " << int(f.nFlags) << " [" << f.strData << "]";
    }
};

inline std::string Hex(const uint8_t* p, std::size_t n) {
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", p[i]);
        s += buf;
    }
    return s;
}

inline std::vector<TestFrame> Frames(const CLogStore& store) {
    std::vector<TestFrame> vec;
    for (const LOGFRAME_T& f : store.m_vecFrame) {
        // A frame refers to its pair, and the pair to its channel.
        const LOGPAIR_T& p = store.m_vecPair[f.m_nPair];
        vec.push_back({f.m_nTime, store.m_vecChannel[p.m_nChannel], p.m_nId, p.m_bExtended, f.m_nFlags,
                       Hex(store.Payload(f), f.m_nLength)});
    }
    return vec;
}

inline CLogStore ReadText(const std::string& strText, LogReadStatus expect = LogReadStatus::ok,
                          LogReadOptions options = {}) {
    CLogStore store;
    std::string strError;
    // EXPECT, as ASSERT cannot be used in a function that returns a value; after a mismatch the
    // caller still gets the store.
    EXPECT_EQ(ReadLogBytes(strText, store, strError, options), expect) << strError << "\n" << strText;
    return store;
}
