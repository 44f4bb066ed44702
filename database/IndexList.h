// A list of record indices that keeps its first few inside itself.
//
// Each signal lists its receiving nodes, and each message that a node
// receives lists the node's signals of it: a large file has a million of these
// lists, nearly all of one to three entries. Kept in the record, they cost no
// allocation of their own; longer lists go to the heap as a vector's would.
// The list is used like a std::vector<int32_t>.
//
// The list is aligned to 4 bytes, so that it packs tightly beside 32-bit
// members: CIndexList<3> takes 16 bytes, CIndexList<2> 12 (the least that
// holds the heap pointer). A list on the heap keeps its capacity in front of
// its entries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

template <std::size_t kInline = 3>
class CIndexList {
    static_assert(kInline * sizeof(int32_t) >= sizeof(int32_t*), "the inline room holds the heap pointer");

public:
    using value_type = int32_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    CIndexList() = default;
    CIndexList(std::initializer_list<int32_t> init) { assign(init.begin(), init.end()); }
    CIndexList(const CIndexList& other) { assign(other.begin(), other.end()); }
    CIndexList(CIndexList&& other) noexcept { Take(other); }
    CIndexList& operator=(const CIndexList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    CIndexList& operator=(CIndexList&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    ~CIndexList() { Free(); }

    std::size_t size() const { return m_nSize & kSizeMask; }
    bool empty() const { return size() == 0; }
    std::size_t capacity() const { return OnHeap() ? static_cast<std::size_t>(Block()[0]) : kInline; }
    int32_t* data() { return OnHeap() ? Block() + 1 : m_aInline; }
    const int32_t* data() const { return OnHeap() ? Block() + 1 : m_aInline; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + size(); }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + size(); }
    int32_t& operator[](std::size_t i) { return data()[i]; }
    int32_t operator[](std::size_t i) const { return data()[i]; }
    int32_t front() const { return data()[0]; }
    int32_t back() const { return data()[size() - 1]; }

    void clear() { m_nSize &= kHeapFlag; }
    void reserve(std::size_t nCap) {
        if (nCap > capacity()) Grow(nCap);
    }
    void push_back(int32_t n) {
        const std::size_t nSize = size();
        if (nSize == capacity()) Grow(nSize * 2);
        data()[nSize] = n;
        ++m_nSize;
    }
    void assign(const int32_t* pBegin, const int32_t* pEnd) {
        std::size_t n = static_cast<std::size_t>(pEnd - pBegin);
        clear();
        reserve(n);
        if (n) std::memmove(data(), pBegin, n * sizeof(int32_t));
        m_nSize = (m_nSize & kHeapFlag) | static_cast<uint32_t>(n);
    }

    friend bool operator==(const CIndexList& a, const CIndexList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr uint32_t kHeapFlag = 0x80000000u;
    static constexpr uint32_t kSizeMask = ~kHeapFlag;

    bool OnHeap() const { return (m_nSize & kHeapFlag) != 0; }
    // The heap block: its capacity, then the entries. The pointer sits in the
    // inline room, which is only 4-byte aligned.
    int32_t* Block() const {
        int32_t* p;
        std::memcpy(&p, m_aInline, sizeof(p));
        return p;
    }
    void Grow(std::size_t nCap) {
        nCap = std::min<std::size_t>(nCap, kSizeMask);
        int32_t* pNew = new int32_t[nCap + 1];
        pNew[0] = static_cast<int32_t>(nCap);
        const std::size_t nSize = size();
        if (nSize) std::memcpy(pNew + 1, data(), nSize * sizeof(int32_t));
        Free();
        std::memcpy(m_aInline, &pNew, sizeof(pNew));
        m_nSize = kHeapFlag | static_cast<uint32_t>(nSize);
    }
    void Free() {
        if (OnHeap()) delete[] Block();
        m_nSize = 0;
    }
    void Take(CIndexList& other) {
        m_nSize = other.m_nSize;
        std::memcpy(m_aInline, other.m_aInline, sizeof(m_aInline));
        other.m_nSize = 0;
    }

    uint32_t m_nSize = 0;  // the top bit is set while the entries are on the heap
    int32_t m_aInline[kInline] = {};
};
