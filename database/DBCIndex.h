// A hash index from keys to positions in one of the database's lists.
//
// The index stores positions only; the caller hashes its key and says whether
// the record at a position matches it. So the index holds no copy of any name,
// costs 12 bytes a slot, and stays valid when the records move in memory (a
// vector that grows), as long as their positions stay the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__linux__)
// Gives the system advice on the whole pages of nAlign bytes that lie inside
// [pBegin, pEnd): never on a page that the range only shares with memory of
// someone else's.
inline void AdvisePagesInside(const void* pBegin, const void* pEnd, std::uintptr_t nAlign, int nAdvice) {
    std::uintptr_t nBegin = (reinterpret_cast<std::uintptr_t>(pBegin) + nAlign - 1) & ~(nAlign - 1);
    std::uintptr_t nEnd = reinterpret_cast<std::uintptr_t>(pEnd) & ~(nAlign - 1);
    if (nEnd > nBegin) ::madvise(reinterpret_cast<void*>(nBegin), nEnd - nBegin, nAdvice);
}
#endif

// Asks the system to back the 2 MB pages inside a large buffer with huge
// pages. Filling a list of a million records otherwise takes one page fault
// per 4 KB, which costs more than the parsing on virtual machines, and the
// random lookups of an index miss the TLB on nearly every probe.
inline void AdviseHugePages(const void* pData, std::size_t nBytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    if (nBytes >= 2 * kHuge)
        AdvisePagesInside(pData, static_cast<const char*>(pData) + nBytes, kHuge, MADV_HUGEPAGE);
#else
    (void)pData;
    (void)nBytes;
#endif
}

// Gives the system back the pages between the end of a list's records and
// the end of its capacity. Lists reserved for the densest file have room
// that a sparser one leaves unused; that room costs nothing while it is
// untouched, but may have been placed on memory that an earlier load used,
// whose pages stay resident until they are given back. The range must lie
// in one allocation of the caller's; its contents are lost.
inline void ReleaseUnusedPages(const void* pUsedEnd, const void* pEnd) {
#if defined(__linux__)
    AdvisePagesInside(pUsedEnd, pEnd, 4096, MADV_DONTNEED);
#else
    (void)pUsedEnd;
    (void)pEnd;
#endif
}

// Maps the pages of a fresh buffer that is about to be filled, in one call
// rather than one page fault per 4 KB. For buffers too small for huge pages
// but too large for the heap, such as each node's receive list.
inline void PopulatePages(const void* pData, std::size_t nBytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    AdvisePagesInside(pData, static_cast<const char*>(pData) + nBytes, 4096, MADV_POPULATE_WRITE);
#else
    (void)pData;
    (void)nBytes;
#endif
}

template <class T>
void ReleaseUnusedCapacity(std::vector<T>& vec) {
    ReleaseUnusedPages(vec.data() + vec.size(), vec.data() + vec.capacity());
}

class CIndexTable {
public:
    void Clear() { std::vector<Slot>().swap(m_vecSlot), m_nCount = 0; }
    std::size_t Size() const { return m_nCount; }

    // The position whose record matches, or -1. bMatch(nPos) compares the
    // key; it is asked only when the whole hash is the same, so for keys that
    // the hash stands for one to one (integers through HashInt) it can say
    // yes without looking at the record.
    template <class Match>
    int32_t Find(uint64_t nHash, Match bMatch) const {
        if (m_vecSlot.empty()) return -1;
        std::size_t nMask = m_vecSlot.size() - 1;
        uint32_t nTag = static_cast<uint32_t>(nHash >> 32);
        for (std::size_t i = nHash & nMask;; i = (i + 1) & nMask) {
            const Slot& slot = m_vecSlot[i];
            if (slot.nPos < 0) return -1;
            if (slot.nTag == nTag && slot.nLow == static_cast<uint32_t>(nHash) && bMatch(slot.nPos))
                return slot.nPos;
        }
    }

    // The position whose record matches (bMatch as for Find); when there is
    // none, adds nPos and returns -1. So each key keeps the first position
    // given for it.
    template <class Match>
    int32_t FindOrInsert(uint64_t nHash, int32_t nPos, Match bMatch) {
        if ((m_nCount + 1) * 2 > m_vecSlot.size()) Grow();
        std::size_t nMask = m_vecSlot.size() - 1;
        uint32_t nTag = static_cast<uint32_t>(nHash >> 32);
        std::size_t i = nHash & nMask;
        for (;; i = (i + 1) & nMask) {
            const Slot& slot = m_vecSlot[i];
            if (slot.nPos < 0) break;
            if (slot.nTag == nTag && slot.nLow == static_cast<uint32_t>(nHash) && bMatch(slot.nPos))
                return slot.nPos;
        }
        m_vecSlot[i] = Slot{nTag, nPos, static_cast<uint32_t>(nHash)};
        ++m_nCount;
        return -1;
    }

private:
    struct Slot {
        uint32_t nTag = 0;  // high half of the hash; the low half picks the slot
        int32_t nPos = -1;
        uint32_t nLow = 0;  // low half, kept so that growing needs no rehash
    };

    void Place(const Slot& slot) {
        std::size_t nMask = m_vecSlot.size() - 1;
        std::size_t i = slot.nLow & nMask;
        while (m_vecSlot[i].nPos >= 0) i = (i + 1) & nMask;
        m_vecSlot[i] = slot;
    }

    void Grow() {
        std::vector<Slot> vecOld;
        vecOld.reserve(m_vecSlot.empty() ? 16 : m_vecSlot.size() * 2);
        AdviseHugePages(vecOld.data(), vecOld.capacity() * sizeof(Slot));
        vecOld.resize(vecOld.capacity());
        vecOld.swap(m_vecSlot);
        for (const Slot& slot : vecOld)
            if (slot.nPos >= 0) Place(slot);
    }

    std::vector<Slot> m_vecSlot;
    std::size_t m_nCount = 0;
};
