#include "DBCText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>

namespace {
// Blocks stay below glibc's threshold for mapping an allocation on its own, so
// they come from the heap that a load grows in large steps; a text too long
// to share a block gets one of its own.
constexpr std::size_t kBlockBytes = 64 * 1024 - 64;
constexpr std::size_t kOwnBlockFrom = kBlockBytes / 4;
}  // namespace

CDBCText CDBCTextPool::Keep(std::string_view s) {
    if (s.empty()) return {};
    // A view's length is 32 bits; no line of a real file comes near 4 GB.
    std::size_t n = std::min<std::size_t>(s.size(), std::numeric_limits<uint32_t>::max() - 1);
    char* p = Allocate(n + 1);
    std::memcpy(p, s.data(), n);
    p[n] = '\0';
    return CDBCText(p, static_cast<uint32_t>(n));
}

char* CDBCTextPool::Allocate(std::size_t nBytes) {
    if (nBytes >= kOwnBlockFrom) {
        // The block being filled stays the one to fill: m_pFree points into it.
        m_vecBlock.emplace_back(new char[nBytes]);
        m_nBytes += nBytes;
        return m_vecBlock.back().get();
    }
    if (nBytes > m_nLeft) {
        m_vecBlock.emplace_back(new char[kBlockBytes]);
        m_nBytes += kBlockBytes;
        m_pFree = m_vecBlock.back().get();
        m_nLeft = kBlockBytes;
    }
    char* p = m_pFree;
    m_pFree += nBytes;
    m_nLeft -= nBytes;
    return p;
}

void CDBCTextPool::Clear() {
    m_vecBlock.clear();
    m_vecBlock.shrink_to_fit();
    m_pFree = nullptr;
    m_nLeft = 0;
    m_nBytes = 0;
}

void CDBCTextPool::Absorb(CDBCTextPool&& other) {
    // This pool goes on filling its own block; the other's are kept only.
    m_vecBlock.reserve(m_vecBlock.size() + other.m_vecBlock.size());
    for (auto& pBlock : other.m_vecBlock) m_vecBlock.push_back(std::move(pBlock));
    m_nBytes += other.m_nBytes;
    other.Clear();
}

std::ostream& operator<<(std::ostream& os, const CDBCText& text) {
    return os << text.view();
}
