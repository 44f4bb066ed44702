// What one thread reads of a part of a log: frames, payloads, the pairs and
// channels they name (numbered in the part's own order), problems and counts.
// The reader merges the parts in file order into a CLogStore.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "LogStore.h"

class CLogChunk {
public:
    CLogChunk();

    // The channel of that name, added when new.
    uint16_t Channel(std::string_view strName) {
        // Mostly the name of the line before, and short ("can0"): compared
        // here rather than by a call.
        if (strName.size() == m_strLastChannel.size() && !m_vecChannel.empty()) {
            std::size_t i = 0;
            while (i < strName.size() && strName[i] == m_strLastChannel[i]) ++i;
            if (i == strName.size()) return m_nLastChannel;
        }
        return FindChannel(strName);
    }
    // The channel of a number as a log writes it ("1"), added when new.
    uint16_t Channel(uint32_t nNumber) {
        if (nNumber == m_nLastNumber) return m_nLastNumberChannel;
        m_nLastNumberChannel = NumberChannel(nNumber);
        m_nLastNumber = nNumber;
        return m_nLastNumberChannel;
    }

    // Adds a frame of nLength bytes at pData (at most 64).
    void Add(int64_t nTime, uint16_t nChannel, uint32_t nId, bool bExtended, uint8_t nFlags,
             const uint8_t* pData, uint8_t nLength) {
        if (nLength <= 8) {
            AddWord(nTime, nChannel, nId, bExtended, nFlags, SmallPayload(pData, nLength), nLength);
            return;
        }
        LOGFRAME_T* pFrame = Next(nTime, nChannel, nId, bExtended, nFlags, nLength);
        if (!pFrame) return;
        pFrame->m_nData = m_vecPayload.size();
        m_vecPayload.Append(pData, nLength);
    }
    // Adds a frame of at most 8 bytes given as its payload word: the bytes
    // as they lie in memory, the rest 0.
    void AddWord(int64_t nTime, uint16_t nChannel, uint32_t nId, bool bExtended, uint8_t nFlags,
                 uint64_t nData, uint8_t nLength) {
        if (LOGFRAME_T* pFrame = Next(nTime, nChannel, nId, bExtended, nFlags, nLength))
            pFrame->m_nData = nData;
    }
    void Problem(uint64_t nWhere, CEngineText reason) {
        if (m_vecProblem.size() < CLogStore::kMaxProblems)
            m_vecProblem.push_back({nWhere, std::move(reason)});
        ++m_nProblems;
    }

    // Frames go into [pFrames, + nCount) of an array shared by the parts of
    // a log, rather than into m_vecFrame: each part has room there for as
    // many frames as its bytes could hold lines, so that the parts are read
    // in one pass and the first needs no copying when they are merged.
    void SetWindow(LOGFRAME_T* pFrames, std::size_t nCount) {
        m_pWindow = pFrames;
        m_nWindow = nCount;
        m_nInWindow = 0;
    }
    std::size_t FrameCount() const { return m_pWindow ? m_nInWindow : m_vecFrame.size(); }
    LOGFRAME_T* Frames() { return m_pWindow ? m_pWindow : m_vecFrame.data(); }

    uint32_t Pair(uint16_t nChannel, uint32_t nId, bool bExtended) {
        const uint64_t nKey = (uint64_t{nChannel} << 32 | uint64_t{bExtended} << 31 | nId) + 1;
        uint64_t nAt = Hash(nKey);
        for (;; nAt = (nAt + 1) & m_nMask) {
            Slot& s = m_vecSlot[nAt];
            if (s.nKey == nKey) return s.nPair;
            if (s.nKey == 0) return AddPair(s, nKey, nChannel, nId, bExtended);
        }
    }

    CBigArray<LOGFRAME_T> m_vecFrame;
    CBigArray<uint8_t> m_vecPayload;
    std::vector<LOGPAIR_T> m_vecPair;
    std::vector<std::string> m_vecChannel;
    std::vector<LOGPROBLEM_T> m_vecProblem;  // lines counted from the part's start
    uint64_t m_nProblems = 0;
    uint64_t m_nErrorFrames = 0;
    uint64_t m_nIgnored = 0;
    uint64_t m_nLines = 0;     // lines in the part
    uint64_t m_nOverflow = 0;  // frames a full window had no room for
    // A log whose times count from the line before (ASC "timestamps
    // relative") is read in parts that each count from 0: the time the part
    // reached is added to the next part's frames.
    int64_t m_nTimeCarry = 0;
    bool m_bSorted = true;
    int64_t m_nLastTime = INT64_MIN;

private:
    // The next frame, all but its payload filled in; null when the window is full.
    LOGFRAME_T* Next(int64_t nTime, uint16_t nChannel, uint32_t nId, bool bExtended, uint8_t nFlags,
                     uint8_t nLength) {
        LOGFRAME_T* pFrame =
            m_pWindow ? (m_nInWindow < m_nWindow ? m_pWindow + m_nInWindow++ : nullptr) : m_vecFrame.Grow(1);
        if (!pFrame) {
            // A window holds a frame for each line the part could have;
            // counted all the same, never dropped unsaid.
            ++m_nOverflow;
            return nullptr;
        }
        pFrame->m_nTime = nTime;
        pFrame->m_nPair = Pair(nChannel, nId, bExtended);
        pFrame->m_nLength = nLength;
        pFrame->m_nFlags = nFlags;
        pFrame->m_nReserved = 0;
        m_bSorted = m_bSorted && nTime >= m_nLastTime;
        m_nLastTime = nTime;
        return pFrame;
    }
    // The nLength (at most 8) bytes at p in a word, in their order in
    // memory, the rest 0: loads that overlap rather than a copy of a length
    // known only now, which is slow for so few bytes.
    static uint64_t SmallPayload(const uint8_t* p, unsigned nLength) {
        uint64_t n = 0;
        if constexpr (std::endian::native == std::endian::little) {
            if (nLength >= 4) {
                uint32_t nLow, nHigh;
                std::memcpy(&nLow, p, 4);
                std::memcpy(&nHigh, p + nLength - 4, 4);
                n = nLow | uint64_t{nHigh} << (8 * (nLength - 4));
            } else if (nLength) {
                n = p[0] | uint64_t{p[nLength / 2]} << (8 * (nLength / 2)) |
                    uint64_t{p[nLength - 1]} << (8 * (nLength - 1));
            }
        } else {
            std::memcpy(&n, p, nLength);
        }
        return n;
    }

    struct Slot {
        uint64_t nKey = 0;  // 0 for an empty slot
        uint32_t nPair = 0;
    };
    uint64_t Hash(uint64_t nKey) const { return (nKey * 0x9E3779B97F4A7C15ull) >> 32 & m_nMask; }
    uint16_t FindChannel(std::string_view strName);
    uint16_t NumberChannel(uint32_t nNumber);
    uint32_t AddPair(Slot& s, uint64_t nKey, uint16_t nChannel, uint32_t nId, bool bExtended);

    LOGFRAME_T* m_pWindow = nullptr;
    std::size_t m_nWindow = 0, m_nInWindow = 0;
    std::vector<Slot> m_vecSlot;
    uint64_t m_nMask = 0;
    std::string m_strLastChannel;
    uint64_t m_nLastNumber = UINT64_MAX;
    uint16_t m_nLastNumberChannel = 0;
    uint16_t m_nLastChannel = 0;
};
