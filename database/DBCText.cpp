#include "DBCText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "DBCIndex.h"

namespace {
// Blocks stay below glibc's threshold for mapping an allocation on its own, so
// they come from the heap that a load grows in large steps; a text too long
// to share a block gets one of its own.
constexpr std::size_t kBlockBytes = 64 * 1024 - 64;
constexpr std::size_t kOwnBlockFrom = kBlockBytes / 4;
// A pool that has grown past this goes on in large blocks mapped on their
// own and backed by huge pages: a load on several threads fills pools from
// heaps that are not grown in large steps, where every 4 KB would cost a
// page fault of its own, and that keep memory freed in them.
constexpr std::size_t kLargeFrom = 16 * kBlockBytes;
constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;
}  // namespace

CDBCTextPool& CDBCTextPool::operator=(CDBCTextPool&& other) noexcept {
    if (this != &other) {
        Clear();
        m_vecBlock = std::move(other.m_vecBlock);
        m_pFree = other.m_pFree;
        m_nLeft = other.m_nLeft;
        m_nBytes = other.m_nBytes;
        m_bLarge = other.m_bLarge;
        other.m_vecBlock.clear();
        other.m_pFree = nullptr;
        other.m_nLeft = other.m_nBytes = 0;
    }
    return *this;
}

void CDBCTextPool::Free(const Block& block) {
#if defined(__linux__)
    if (block.bMapped) {
        ::munmap(block.p, block.nBytes);
        return;
    }
#endif
    delete[] block.p;
}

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
        if (m_vecBlock.size() == m_vecBlock.capacity()) m_vecBlock.reserve(m_vecBlock.size() * 2 + 8);
        m_vecBlock.push_back({new char[nBytes], nBytes, false});
        m_nBytes += nBytes;
        return m_vecBlock.back().p;
    }
    if (nBytes > m_nLeft) {
        // Room for the block's entry first: a block made cannot be lost.
        if (m_vecBlock.size() == m_vecBlock.capacity()) m_vecBlock.reserve(m_vecBlock.size() * 2 + 8);
        Block block{nullptr, kBlockBytes, false};
#if defined(__linux__)
        if (m_bLarge || m_nBytes >= kLargeFrom) {
            // A pool mapped from the start grows by doubling, so that a small
            // one stays small: only blocks of the largest size get huge pages.
            const std::size_t nMapped =
                m_nBytes >= kLargeFrom ? kLargeBlockBytes : std::max<std::size_t>(m_nBytes, kBlockBytes + 64);
            void* p = ::mmap(nullptr, nMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p != MAP_FAILED) {
                block = {static_cast<char*>(p), nMapped, true};
                if (nMapped == kLargeBlockBytes) AdviseHugePages(p, kLargeBlockBytes);
            }
        }
#endif
        if (!block.p) block.p = new char[kBlockBytes];
        m_vecBlock.push_back(block);
        m_nBytes += block.nBytes;
        m_pFree = block.p;
        m_nLeft = block.nBytes;
    }
    char* p = m_pFree;
    m_pFree += nBytes;
    m_nLeft -= nBytes;
    return p;
}

void CDBCTextPool::Clear() {
    for (const Block& block : m_vecBlock) Free(block);
    m_vecBlock.clear();
    m_vecBlock.shrink_to_fit();
    m_pFree = nullptr;
    m_nLeft = 0;
    m_nBytes = 0;
}

void CDBCTextPool::Absorb(CDBCTextPool&& other) {
    // This pool goes on filling its own block; the other's are kept only,
    // and the room left in the one it was filling goes back to the system.
    if (other.m_nLeft > 0) ReleaseUnusedPages(other.m_pFree, other.m_pFree + other.m_nLeft);
    m_vecBlock.insert(m_vecBlock.end(), other.m_vecBlock.begin(), other.m_vecBlock.end());
    m_nBytes += other.m_nBytes;
    other.m_vecBlock.clear();
    other.m_pFree = nullptr;
    other.m_nLeft = other.m_nBytes = 0;
}

std::ostream& operator<<(std::ostream& os, const CDBCText& text) {
    return os << text.view();
}
