/*
 * Holds the slower paths of CLogChunk's lookups: a channel name other than the last one used, and
 * a pair not yet in the hash table.
 */
#include "LogChunk.h"

#include <cstdio>

// The mask is the table's size less one, which reaches every slot only while the size is a power
// of two.
CLogChunk::CLogChunk() : m_vecSlot(1024), m_nMask(1023) {}

uint16_t CLogChunk::FindChannel(std::string_view strName) {
    std::size_t i = 0;
    while (i < m_vecChannel.size() && m_vecChannel[i] != strName) ++i;
    // A log names a few channels; one that names more than fit is garbage,
    // read as the last channel rather than growing without end.
    if (i == m_vecChannel.size()) {
        if (i == 0xFFFF)
            --i;
        else
            m_vecChannel.emplace_back(strName);
    }
    // The inline Channel compares with this name and returns this index, so the two change
    // together.
    m_strLastChannel = strName;
    m_nLastChannel = static_cast<uint16_t>(i);
    return m_nLastChannel;
}

uint16_t CLogChunk::Channel(uint32_t nNumber) {
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%u", nNumber);
    return Channel(std::string_view(buf, static_cast<std::size_t>(n)));
}

uint32_t CLogChunk::AddPair(Slot& s, uint64_t nKey, uint16_t nChannel, uint32_t nId, bool bExtended) {
    const auto nPair = static_cast<uint32_t>(m_vecPair.size());
    LOGPAIR_T& p = m_vecPair.emplace_back();
    p.m_nId = nId;
    p.m_bExtended = bExtended;
    p.m_nChannel = nChannel;
    // Filled before the table may grow, so that the loop below moves the new pair along with the
    // rest.
    s.nKey = nKey;
    s.nPair = nPair;
    // At most half full, so a probe always meets an empty slot: the 513th pair doubles 1024 slots
    // to 2048.
    if (m_vecPair.size() * 2 > m_vecSlot.size()) {
        std::vector<Slot> vecOld(m_vecSlot.size() * 2);
        vecOld.swap(m_vecSlot);
        m_nMask = m_vecSlot.size() - 1;
        for (const Slot& old : vecOld) {
            if (!old.nKey) continue;
            uint64_t nAt = Hash(old.nKey);
            while (m_vecSlot[nAt].nKey) nAt = (nAt + 1) & m_nMask;
            m_vecSlot[nAt] = old;
        }
    }
    return nPair;
}
