#include "LogMerge.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <unordered_map>

#include "ParallelWork.h"

namespace {

uint64_t PairKey(uint16_t nChannel, uint32_t nId, bool bExtended) {
    return uint64_t{nChannel} << 32 | uint64_t{bExtended} << 31 | nId;
}

// Numbers the channels and pairs of the parts after the first as the store
// numbers them, adding those the store has not seen.
class CJoin {
public:
    explicit CJoin(CLogStore& rStore) : m_store(rStore) {
        for (std::size_t i = 0; i < rStore.m_vecPair.size(); ++i) {
            const LOGPAIR_T& p = rStore.m_vecPair[i];
            m_mapPair.emplace(PairKey(p.m_nChannel, p.m_nId, p.m_bExtended), static_cast<uint32_t>(i));
        }
    }

    // The store's pair of each of the part's pairs.
    std::vector<uint32_t> Pairs(const CLogChunk& part) {
        std::vector<uint16_t> vecChannel(part.m_vecChannel.size());
        std::vector<std::string>& vecStore = m_store.m_vecChannel;
        for (std::size_t c = 0; c < part.m_vecChannel.size(); ++c) {
            auto it = std::find(vecStore.begin(), vecStore.end(), part.m_vecChannel[c]);
            // As CLogChunk does, a channel past the last that fits is read as the last.
            if (it == vecStore.end() && vecStore.size() < 0xFFFF) {
                vecStore.push_back(part.m_vecChannel[c]);
                it = vecStore.end() - 1;
            }
            vecChannel[c] = static_cast<uint16_t>(std::min<std::ptrdiff_t>(it - vecStore.begin(), 0xFFFE));
        }
        std::vector<uint32_t> vecPair(part.m_vecPair.size());
        for (std::size_t i = 0; i < part.m_vecPair.size(); ++i) {
            LOGPAIR_T p = part.m_vecPair[i];
            p.m_nChannel = vecChannel[p.m_nChannel];
            auto [it, bNew] = m_mapPair.emplace(PairKey(p.m_nChannel, p.m_nId, p.m_bExtended),
                                                static_cast<uint32_t>(m_store.m_vecPair.size()));
            if (bNew) m_store.m_vecPair.push_back(p);
            vecPair[i] = it->second;
        }
        return vecPair;
    }

private:
    CLogStore& m_store;
    std::unordered_map<uint64_t, uint32_t> m_mapPair;
};

// The part's problems at the file's lines (nLine: the file's line of the
// part's first), and its counts; nLine moves past the part.
void AddProblems(CLogChunk& part, uint64_t& nLine, CLogStore& rStore) {
    if (part.m_nOverflow) {
        // Never so: a part holds a frame for each line it could have.
        part.Problem(1,
                     {QT_TRANSLATE_NOOP("CEngineText", "%1 frames beyond the room of this part of the log"),
                      part.m_nOverflow});
    }
    for (LOGPROBLEM_T& problem : part.m_vecProblem) {
        if (rStore.m_vecProblem.size() >= CLogStore::kMaxProblems) break;
        problem.m_nWhere += nLine - 1;
        rStore.m_vecProblem.push_back(std::move(problem));
    }
    rStore.m_nProblems += part.m_nProblems;
    rStore.m_nErrorFrames += part.m_nErrorFrames;
    rStore.m_nIgnored += part.m_nIgnored;
    nLine += part.m_nLines;
}

void SortByTime(CLogStore& rStore) {
    std::stable_sort(rStore.m_vecFrame.begin(), rStore.m_vecFrame.end(),
                     [](const LOGFRAME_T& a, const LOGFRAME_T& b) { return a.m_nTime < b.m_nTime; });
}

}  // namespace

unsigned ReadingThreads(int nWanted) {
    if (nWanted > 0) return static_cast<unsigned>(nWanted);
    return static_cast<unsigned>(UsableProcessors());
}

void OnThreads(std::size_t nCount, const std::function<void(std::size_t)>& fn) {
    const int n = static_cast<int>(nCount);
    RunOnThreads(n, n, [&fn](int k) { fn(static_cast<std::size_t>(k)); });
}

void MergeParts(std::vector<CLogChunk>& vecPart, uint64_t nFirstLine, CLogStore& rStore) {
    CLogChunk& first = vecPart[0];
    rStore.m_vecFrame = std::move(first.m_vecFrame);
    rStore.m_vecPayload = std::move(first.m_vecPayload);
    rStore.m_vecPair = std::move(first.m_vecPair);
    rStore.m_vecChannel = std::move(first.m_vecChannel);
    CJoin join(rStore);
    bool bSorted = first.m_bSorted;
    int64_t nLast = first.m_nLastTime;
    int64_t nCarry = first.m_nTimeCarry;
    uint64_t nLine = nFirstLine;
    AddProblems(first, nLine, rStore);
    for (std::size_t k = 1; k < vecPart.size(); ++k) {
        CLogChunk& part = vecPart[k];
        const std::vector<uint32_t> vecPair = join.Pairs(part);
        const uint64_t nPayloadBase = rStore.m_vecPayload.size();
        rStore.m_vecPayload.Append(part.m_vecPayload.data(), part.m_vecPayload.size());
        part.m_vecPayload.Clear();
        // Copied a block at a time, each block's pages given back once
        // copied, so that the merge needs little more memory than the frames.
        constexpr std::size_t kBlock = std::size_t{1} << 16;
        const std::size_t nCount = part.m_vecFrame.size();
        if (nCount && AddTimes(part.m_vecFrame[0].m_nTime, nCarry) < nLast) bSorted = false;
        bSorted = bSorted && part.m_bSorted;
        rStore.m_vecFrame.Reserve(rStore.m_vecFrame.size() + nCount);
        for (std::size_t nAt = 0; nAt < nCount; nAt += kBlock) {
            const std::size_t nEnd = std::min(nCount, nAt + kBlock);
            LOGFRAME_T* pOut = rStore.m_vecFrame.Grow(nEnd - nAt);
            for (std::size_t i = nAt; i < nEnd; ++i) {
                LOGFRAME_T f = part.m_vecFrame[i];
                f.m_nPair = vecPair[f.m_nPair];
                f.m_nTime = AddTimes(f.m_nTime, nCarry);
                if (f.m_nLength > 8) f.m_nData += nPayloadBase;
                *pOut++ = f;
            }
            part.m_vecFrame.Discard(nEnd);
        }
        if (nCount) nLast = AddTimes(part.m_nLastTime, nCarry);
        part.m_vecFrame.Clear();
        nCarry = AddTimes(nCarry, part.m_nTimeCarry);
        AddProblems(part, nLine, rStore);
    }
    if (!bSorted) SortByTime(rStore);
}

// A part after the first reads into an array of its own from its second
// page on; when merged, its frames are moved down to where they begin within
// a page of the store's array, and its pages then put there whole.
constexpr std::size_t kPage = 4096;

LOGFRAME_T* OwnWindow(CBigArray<LOGFRAME_T>& own) {
    return reinterpret_cast<LOGFRAME_T*>(reinterpret_cast<char*>(own.data()) + kPage);
}

std::vector<CBigArray<LOGFRAME_T>> OpenWindows(std::vector<CLogChunk>& vecPart,
                                               const std::vector<std::size_t>& vecBound, CLogStore& rStore) {
    std::size_t nAll = 0;
    for (const std::size_t n : vecBound) nAll += n;
    // Address space only: memory is taken by the frames read.
    rStore.m_vecFrame.Resize(nAll + 2 * kPage / sizeof(LOGFRAME_T));
    vecPart[0].SetWindow(rStore.m_vecFrame.data(), vecBound[0]);
    std::vector<CBigArray<LOGFRAME_T>> vecOwn(vecPart.size());
    for (std::size_t k = 1; k < vecPart.size(); ++k) {
        vecOwn[k].Resize(vecBound[k] + kPage / sizeof(LOGFRAME_T) + 1);
        vecPart[k].SetWindow(OwnWindow(vecOwn[k]), vecBound[k]);
    }
    return vecOwn;
}

void MergeWindows(std::vector<CLogChunk>& vecPart, std::vector<CBigArray<LOGFRAME_T>>& vecOwn,
                  uint64_t nFirstLine, CLogStore& rStore, std::size_t nMinRange) {
    CLogChunk& first = vecPart[0];
    rStore.m_vecPayload = std::move(first.m_vecPayload);
    rStore.m_vecPair = std::move(first.m_vecPair);
    rStore.m_vecChannel = std::move(first.m_vecChannel);
    CJoin join(rStore);
    const std::size_t nParts = vecPart.size();
    // A slice longer than the frames kept aside of the one before.
    nMinRange = std::max(nMinRange, 2 * kPage / sizeof(LOGFRAME_T));
    char* const pAll = reinterpret_cast<char*>(rStore.m_vecFrame.data());
    std::size_t nAt = first.FrameCount();
    int64_t nCarry = first.m_nTimeCarry;
    bool bSorted = first.m_bSorted;
    for (std::size_t k = 1; k < nParts; ++k) {
        CLogChunk& part = vecPart[k];
        const std::vector<uint32_t> vecPair = join.Pairs(part);
        const uint64_t nPayloadBase = rStore.m_vecPayload.size();
        rStore.m_vecPayload.Append(part.m_vecPayload.data(), part.m_vecPayload.size());
        part.m_vecPayload.Clear();
        const int64_t nAdd = nCarry;
        nCarry = AddTimes(nCarry, part.m_nTimeCarry);
        const std::size_t nCount = part.FrameCount();

        // Down from the second page to where the frames begin within a page
        // of the store's array, renumbered on the way, by all threads at
        // once: a slice of frames moves onto the last frames of the slice
        // before, so that those are kept aside first and put in place after.
        const std::size_t nDest = nAt * sizeof(LOGFRAME_T);
        const std::size_t nOffset = nDest % kPage;
        char* const pOwn = reinterpret_cast<char*>(vecOwn[k].data());
        const char* const pFrom = pOwn + kPage;
        char* const pTo = pOwn + nOffset;
        auto Move = [&](const char* pSource, std::size_t nBegin, std::size_t nEnd) {
            for (std::size_t i = nBegin; i < nEnd; ++i) {
                LOGFRAME_T f;
                std::memcpy(&f, pSource + (i - nBegin) * sizeof f, sizeof f);
                f.m_nPair = vecPair[f.m_nPair];
                f.m_nTime = AddTimes(f.m_nTime, nAdd);
                if (f.m_nLength > 8) f.m_nData += nPayloadBase;
                std::memcpy(pTo + i * sizeof f, &f, sizeof f);
            }
        };
        const std::size_t nOverlap = (kPage - nOffset + sizeof(LOGFRAME_T) - 1) / sizeof(LOGFRAME_T);
        const std::size_t nSlices = std::clamp<std::size_t>(nCount / nMinRange, 1, nParts);
        std::vector<std::size_t> vecCut(nSlices + 1), vecKeptFrom(nSlices);
        for (std::size_t t = 0; t <= nSlices; ++t) vecCut[t] = nCount * t / nSlices;
        std::vector<LOGFRAME_T> vecKept;
        for (std::size_t t = 0; t < nSlices; ++t) {
            vecKeptFrom[t] = t + 1 < nSlices ? vecCut[t + 1] - nOverlap : vecCut[t + 1];
            vecKept.insert(vecKept.end(), reinterpret_cast<const LOGFRAME_T*>(pFrom) + vecKeptFrom[t],
                           reinterpret_cast<const LOGFRAME_T*>(pFrom) + vecCut[t + 1]);
        }
        OnThreads(nSlices, [&](std::size_t t) {
            Move(pFrom + vecCut[t] * sizeof(LOGFRAME_T), vecCut[t], vecKeptFrom[t]);
        });
        const LOGFRAME_T* pKept = vecKept.data();
        for (std::size_t t = 0; t < nSlices; ++t) {
            Move(reinterpret_cast<const char*>(pKept), vecKeptFrom[t], vecCut[t + 1]);
            pKept += vecCut[t + 1] - vecKeptFrom[t];
        }
        // The first page takes the store's frames before these; the pages
        // then replace the store's from that page on. Where the kernel
        // refuses, the frames are copied.
        std::memcpy(pOwn, pAll + nDest - nOffset, nOffset);
        const std::size_t nBytes = (nOffset + nCount * sizeof(LOGFRAME_T) + kPage - 1) & ~(kPage - 1);
        if (nCount && ::mremap(pOwn, nBytes, nBytes, MREMAP_MAYMOVE | MREMAP_FIXED, pAll + nDest - nOffset) !=
                          MAP_FAILED) {
            vecOwn[k].Forget(nBytes);
        } else {
            std::memcpy(pAll + nDest, pTo, nCount * sizeof(LOGFRAME_T));
            vecOwn[k].Clear();
        }
        const LOGFRAME_T* pFrame = rStore.m_vecFrame.data();
        if (nCount && nAt && pFrame[nAt].m_nTime < pFrame[nAt - 1].m_nTime) bSorted = false;
        bSorted = bSorted && part.m_bSorted;
        nAt += nCount;
    }
    uint64_t nLine = nFirstLine;
    for (CLogChunk& part : vecPart) AddProblems(part, nLine, rStore);
    rStore.m_vecFrame.Resize(nAt);
    rStore.m_vecFrame.ReleaseUnused();
    if (!bSorted) SortByTime(rStore);
}

void BuildIndex(CLogStore& rStore, unsigned nThreads, std::size_t nMinRange) {
    // Counted and placed in ranges of frames on several threads: a range's
    // frames of a pair follow those of the ranges before.
    const std::size_t nPairs = rStore.m_vecPair.size();
    const std::size_t nFrames = rStore.m_vecFrame.size();
    const std::size_t nRanges =
        std::clamp<std::size_t>(nFrames / std::max<std::size_t>(nMinRange, 1), 1, std::max(nThreads, 1u));
    const LOGFRAME_T* pFrame = rStore.m_vecFrame.data();
    std::vector<std::vector<uint64_t>> vecNext(nRanges, std::vector<uint64_t>(nPairs));
    OnThreads(nRanges, [&](std::size_t r) {
        uint64_t* pCount = vecNext[r].data();
        for (std::size_t i = nFrames * r / nRanges, nEnd = nFrames * (r + 1) / nRanges; i < nEnd; ++i)
            ++pCount[pFrame[i].m_nPair];
    });
    uint64_t nAt = 0;
    for (std::size_t i = 0; i < nPairs; ++i) {
        LOGPAIR_T& p = rStore.m_vecPair[i];
        p.m_nFirst = nAt;
        for (std::vector<uint64_t>& vec : vecNext) {
            const uint64_t nCount = vec[i];
            vec[i] = nAt;
            nAt += nCount;
        }
        p.m_nCount = nAt - p.m_nFirst;
    }
    rStore.m_vecIndex.Resize(nFrames);
    uint32_t* pIndex = rStore.m_vecIndex.data();
    OnThreads(nRanges, [&](std::size_t r) {
        uint64_t* pNext = vecNext[r].data();
        for (std::size_t i = nFrames * r / nRanges, nEnd = nFrames * (r + 1) / nRanges; i < nEnd; ++i)
            pIndex[pNext[pFrame[i].m_nPair]++] = static_cast<uint32_t>(i);
    });
    rStore.m_vecFrame.ReleaseUnused();
    rStore.m_vecPayload.ReleaseUnused();
}
