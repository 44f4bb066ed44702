// Draws a message's payload as a text grid of bytes and bits with each signal's cells marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One signal to place on the grid, identified by a short key.
struct LayoutSignal {
    std::string strKey;
    int64_t nStartBit = 0;
    int64_t nBitLen = 0;
    int nByteOrder = 1;  // 1 little-endian, 0 big-endian
};

// Rows beyond this are left out of the grid: a damaged file can declare a
// length of millions of bytes.
constexpr int64_t kMaxLayoutBytes = 4096;

// One row per payload byte from byte 0 to nBytes - 1, bit 7 on the left.
// Each cell a signal occupies holds its key; the key is followed by '-' in the
// cell of the signal's least significant bit and by '+' in that of its most
// significant bit. A cell claimed by two signals shows '*'; a free cell '.'.
// Every line starts with strIndent and ends with a line feed.
std::string FormatLayoutGrid(int64_t nBytes, const std::vector<LayoutSignal>& vecSig,
                             const std::string& strIndent);

// Short keys in the order A..Z, AA..AZ, BA.., for signal number n (from 0).
std::string LayoutKey(int n);
