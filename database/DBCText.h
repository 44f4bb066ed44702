// The texts of a database, and the pool that keeps their bytes.
//
// A large file holds millions of names, receiver lists, comments, value
// descriptions and attribute texts. Kept as a std::string each, every one is
// an allocation of its own and 32 bytes in its record, and reading the file
// spent more time on allocating and first touching that memory than on
// parsing. A CDBCText is a view of 12 bytes; its bytes live in the
// CDBCTextPool of the database that holds the record, a few large blocks that
// are freed together when the database is emptied. Copying a text copies the
// view only, so an attribute value shares the texts of its definition.
//
// A text is valid as long as the pool that made it is neither cleared nor
// destroyed: code that keeps a text beyond that (a view that must survive a
// reload) copies it into a std::string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Packed to 12 bytes: a signal record holds five of these.
#pragma pack(push, 4)
class CDBCText {
public:
    CDBCText() = default;
    // From a constant such as a string literal: its bytes live for the whole
    // run. consteval keeps a buffer of the stack from ever becoming a text.
    consteval CDBCText(const char* psz)
        : m_p(psz), m_n(static_cast<uint32_t>(std::char_traits<char>::length(psz))) {}

    const char* c_str() const { return m_p; }  // always ends with a NUL
    const char* data() const { return m_p; }
    std::size_t size() const { return m_n; }
    std::size_t length() const { return m_n; }
    bool empty() const { return m_n == 0; }
    const char* begin() const { return m_p; }
    const char* end() const { return m_p + m_n; }
    char operator[](std::size_t i) const { return m_p[i]; }
    char front() const { return m_p[0]; }
    char back() const { return m_p[m_n - 1]; }

    std::string_view view() const { return {m_p, m_n}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(m_p, m_n); }

    friend bool operator==(const CDBCText& a, const CDBCText& b) { return a.view() == b.view(); }
    friend bool operator==(const CDBCText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CDBCText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const CDBCText& a, const char* b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& os, const CDBCText& text);

private:
    friend class CDBCTextPool;
    CDBCText(const char* p, uint32_t n) : m_p(p), m_n(n) {}

    const char* m_p = "";
    uint32_t m_n = 0;
};
#pragma pack(pop)

class CDBCTextPool {
public:
    CDBCTextPool() = default;
    CDBCTextPool(CDBCTextPool&& other) noexcept { *this = std::move(other); }
    CDBCTextPool& operator=(CDBCTextPool&& other) noexcept;
    ~CDBCTextPool() { Clear(); }
    // A copied pool would hand out views of the other's blocks.
    CDBCTextPool(const CDBCTextPool&) = delete;
    CDBCTextPool& operator=(const CDBCTextPool&) = delete;

    // Copies the bytes into the pool, with a NUL after them.
    CDBCText Keep(std::string_view s);
    // Frees every block: all texts of this pool become invalid.
    void Clear();
    // Takes over the blocks of another pool: its texts stay valid, and live
    // as long as this pool's. The other is left empty.
    void Absorb(CDBCTextPool&& other);
    // Takes large blocks from the start: for a pool filled on a thread of
    // its own, whose heap would keep the small blocks' memory after they
    // are freed.
    void UseLargeBlocks() { m_bLarge = true; }
    // Bytes held in blocks, for tests and measurements.
    std::size_t GetBytes() const { return m_nBytes; }

private:
    // A block from the heap, or one mapped on its own (the large blocks of
    // a large pool).
    struct Block {
        char* p = nullptr;
        std::size_t nBytes = 0;
        bool bMapped = false;
    };
    char* Allocate(std::size_t nBytes);
    static void Free(const Block& block);

    std::vector<Block> m_vecBlock;
    char* m_pFree = nullptr;
    std::size_t m_nLeft = 0;
    std::size_t m_nBytes = 0;
    bool m_bLarge = false;
};
