// A flat array of plain records for logs of millions of frames: its room is
// reserved as address space only, so that it grows in place without copying
// and costs memory only for what is written.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Gives back the whole pages inside [p, pEnd) of a mapping of ours (a big
// array, or a mapped file) that are not needed again.
inline void DropPages(const void* p, const void* pEnd) {
    constexpr std::uintptr_t nPage = 4096;
    const std::uintptr_t nFrom = (reinterpret_cast<std::uintptr_t>(p) + nPage - 1) & ~(nPage - 1);
    const std::uintptr_t nTo = reinterpret_cast<std::uintptr_t>(pEnd) & ~(nPage - 1);
    if (nTo > nFrom) ::madvise(reinterpret_cast<void*>(nFrom), nTo - nFrom, MADV_DONTNEED);
}

template <class T>
class CBigArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CBigArray() = default;
    ~CBigArray() { Free(); }
    CBigArray(CBigArray&& o) noexcept { Swap(o); }
    CBigArray& operator=(CBigArray&& o) noexcept {
        if (this != &o) {
            Free();
            Swap(o);
        }
        return *this;
    }
    CBigArray(const CBigArray&) = delete;
    CBigArray& operator=(const CBigArray&) = delete;

    // Reserves room for nCount records. Pages are mapped only when first
    // written, so a generous bound costs nothing but address space. (Small
    // pages: asked for huge ones, a kernel that must first compact memory
    // to find them stalls the first writes for far longer than small pages
    // cost.)
    void Reserve(std::size_t nCount) {
        if (nCount <= m_nCapacity) return;
        const std::size_t nBytes = RoundUp(nCount * sizeof(T));
        void* p = MAP_FAILED;
        // Grown in place where the kernel can; pages moved into the array
        // from elsewhere (the log reader's merge) keep it from that, and
        // then the records are copied.
        if (m_p) p = ::mremap(m_p, RoundUp(m_nCapacity * sizeof(T)), nBytes, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) {
            p = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            if (m_p) {
                std::memcpy(p, m_p, m_nSize * sizeof(T));
                ::munmap(m_p, RoundUp(m_nCapacity * sizeof(T)));
            }
        }
        m_p = static_cast<T*>(p);
        m_nCapacity = nBytes / sizeof(T);
    }

    T* Grow(std::size_t nMore) {
        if (m_nSize + nMore > m_nCapacity) Reserve(std::max(m_nCapacity * 2, m_nSize + nMore + 4096));
        T* p = m_p + m_nSize;
        m_nSize += nMore;
        return p;
    }
    void Push(const T& t) { *Grow(1) = t; }
    void Append(const T* p, std::size_t n) {
        if (n) std::memcpy(Grow(n), p, n * sizeof(T));
    }
    void Resize(std::size_t n) {
        if (n > m_nSize) Grow(n - m_nSize);
        m_nSize = n;
    }
    // Gives back the pages past the records, once the array is full.
    void ReleaseUnused() {
        if (!m_p) return;
        const std::size_t nUsed = RoundUp(m_nSize * sizeof(T));
        const std::size_t nAll = RoundUp(m_nCapacity * sizeof(T));
        if (nAll > nUsed) {
            if (nUsed == 0) {
                Free();
                return;
            }
            ::munmap(reinterpret_cast<char*>(m_p) + nUsed, nAll - nUsed);
            m_nCapacity = nUsed / sizeof(T);
        }
    }
    // Gives back the pages of records [0, n) that are no longer needed (a
    // merge that has copied them elsewhere); their contents are lost.
    void Discard(std::size_t n) {
        const std::size_t nBytes = n * sizeof(T) & ~std::size_t{kPage - 1};
        if (m_p && nBytes) ::madvise(m_p, nBytes, MADV_DONTNEED);
    }
    void Clear() { Free(); }
    // Gives up the array whose first nBytes (whole pages) were moved
    // elsewhere (mremap): the rest is given back, and the place of those
    // left alone, as another thread may map something there meanwhile.
    void Forget(std::size_t nBytes) {
        const std::size_t nAll = RoundUp(m_nCapacity * sizeof(T));
        if (m_p && nAll > nBytes) ::munmap(reinterpret_cast<char*>(m_p) + nBytes, nAll - nBytes);
        m_p = nullptr;
        m_nSize = m_nCapacity = 0;
    }

    T* data() { return m_p; }
    const T* data() const { return m_p; }
    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    T& operator[](std::size_t i) { return m_p[i]; }
    const T& operator[](std::size_t i) const { return m_p[i]; }
    T* begin() { return m_p; }
    T* end() { return m_p + m_nSize; }
    const T* begin() const { return m_p; }
    const T* end() const { return m_p + m_nSize; }

private:
    static constexpr std::size_t kPage = 4096;
    static std::size_t RoundUp(std::size_t n) {
        return (std::max<std::size_t>(n, 1) + kPage - 1) & ~(kPage - 1);
    }
    void Free() {
        if (m_p) ::munmap(m_p, RoundUp(m_nCapacity * sizeof(T)));
        m_p = nullptr;
        m_nSize = m_nCapacity = 0;
    }
    void Swap(CBigArray& o) {
        std::swap(m_p, o.m_p);
        std::swap(m_nSize, o.m_nSize);
        std::swap(m_nCapacity, o.m_nCapacity);
    }

    T* m_p = nullptr;
    std::size_t m_nSize = 0;
    std::size_t m_nCapacity = 0;
};
