// A list of record indices that keeps up to four of them inside itself.
//
// Each signal lists its receiving nodes, and each message that a node
// receives lists the node's signals of it: a large file has a million of these
// lists, nearly all of one to three entries. Kept in the record, they cost no
// allocation of their own; longer lists go to the heap as a vector's would.
// The list is used like a std::vector<int32_t>.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

class CIndexList {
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

    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    std::size_t capacity() const { return m_nCap == 0 ? kInline : m_nCap; }

    int32_t* data() { return m_nCap == 0 ? m_aInline : m_pHeap; }
    const int32_t* data() const { return m_nCap == 0 ? m_aInline : m_pHeap; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + m_nSize; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + m_nSize; }
    int32_t& operator[](std::size_t i) { return data()[i]; }
    int32_t operator[](std::size_t i) const { return data()[i]; }
    int32_t front() const { return data()[0]; }
    int32_t back() const { return data()[m_nSize - 1]; }

    void clear() { m_nSize = 0; }
    void reserve(std::size_t nCap) {
        if (nCap > capacity()) Grow(nCap);
    }
    void push_back(int32_t n) {
        if (m_nSize == capacity()) Grow(capacity() * 2);
        data()[m_nSize++] = n;
    }
    void assign(const int32_t* pBegin, const int32_t* pEnd) {
        std::size_t n = static_cast<std::size_t>(pEnd - pBegin);
        clear();
        reserve(n);
        if (n) std::memmove(data(), pBegin, n * sizeof(int32_t));
        m_nSize = static_cast<uint32_t>(n);
    }

    friend bool operator==(const CIndexList& a, const CIndexList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::size_t kInline = 4;

    void Grow(std::size_t nCap) {
        int32_t* pNew = new int32_t[nCap];
        if (m_nSize) std::memcpy(pNew, data(), m_nSize * sizeof(int32_t));
        Free();
        m_pHeap = pNew;
        m_nCap = static_cast<uint32_t>(nCap);
    }
    void Free() {
        if (m_nCap != 0) delete[] m_pHeap;
        m_nCap = 0;
    }
    void Take(CIndexList& other) {
        m_nSize = other.m_nSize;
        m_nCap = other.m_nCap;
        if (m_nCap == 0)
            std::memcpy(m_aInline, other.m_aInline, sizeof(m_aInline));
        else
            m_pHeap = other.m_pHeap;
        other.m_nSize = 0;
        other.m_nCap = 0;
    }

    uint32_t m_nSize = 0;
    uint32_t m_nCap = 0;  // 0 while the entries are kept inside
    union {
        int32_t m_aInline[kInline] = {};
        int32_t* m_pHeap;
    };
};
