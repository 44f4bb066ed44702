// What one thread reads of a part of a log: frames, payloads, the pairs and
// channels they name (numbered in the part's own order), problems and counts.
// The reader merges the parts in file order into a CLogStore.
#pragma once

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
        if (strName == m_strLastChannel && !m_vecChannel.empty()) return m_nLastChannel;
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
        LOGFRAME_T* pFrame =
            m_pWindow ? (m_nInWindow < m_nWindow ? m_pWindow + m_nInWindow++ : nullptr) : m_vecFrame.Grow(1);
        if (!pFrame) return;  // a window holds a frame per line: never full
        LOGFRAME_T& f = *pFrame;
        f.m_nTime = nTime;
        f.m_nPair = Pair(nChannel, nId, bExtended);
        f.m_nLength = nLength;
        f.m_nFlags = nFlags;
        f.m_nReserved = 0;
        f.m_nData = 0;
        if (nLength <= 8) {
            std::memcpy(&f.m_nData, pData, nLength);
        } else {
            f.m_nData = m_vecPayload.size();
            m_vecPayload.Append(pData, nLength);
        }
        m_bSorted = m_bSorted && nTime >= m_nLastTime;
        m_nLastTime = nTime;
    }
    void Problem(uint64_t nWhere, CEngineText reason) {
        if (m_vecProblem.size() < CLogStore::kMaxProblems)
            m_vecProblem.push_back({nWhere, std::move(reason)});
        ++m_nProblems;
    }

    // Frames go into [pFrames, + nCount) of an array shared by the parts of
    // a log, rather than into m_vecFrame: a part's place in it is known
    // from the lines before it, so the parts need no copying when merged.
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
    uint64_t m_nLines = 0;  // lines in the part
    // A log whose times count from the line before (ASC "timestamps
    // relative") is read in parts that each count from 0: the time the part
    // reached is added to the next part's frames.
    int64_t m_nTimeCarry = 0;
    bool m_bSorted = true;
    int64_t m_nLastTime = INT64_MIN;

private:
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
