// The buffers velmora-dump --decode streams a log through: lines read
// through one buffer of fixed size, output written through another.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A line longer than this is reported, not kept.
constexpr std::size_t kMaxLine = 4096;

// The lines of a stream through one buffer of fixed size.
class CLineReader {
public:
    explicit CLineReader(std::istream& in) : m_in(in), m_vecBuf(kMaxLine * 16) {}

    // The next line without its line end; false at the end of the stream.
    // rTooLong is set for a line longer than kMaxLine, which is skipped.
    bool Next(std::string_view& rLine, bool& rTooLong) {
        rTooLong = false;
        for (;;) {
            const char* pBegin = m_vecBuf.data() + m_nBegin;
            const char* pEnd = m_vecBuf.data() + m_nEnd;
            const char* pNewline =
                std::char_traits<char>::find(pBegin, static_cast<std::size_t>(pEnd - pBegin), '\n');
            if (pNewline) {
                m_nBegin = static_cast<std::size_t>(pNewline - m_vecBuf.data()) + 1;
                if (m_bSkipping || static_cast<std::size_t>(pNewline - pBegin) > kMaxLine) {
                    m_bSkipping = false;
                    rTooLong = true;
                    rLine = {};
                    return true;
                }
                rLine = Chomp({pBegin, static_cast<std::size_t>(pNewline - pBegin)});
                return true;
            }
            if (m_nEnd - m_nBegin > kMaxLine) {
                m_bSkipping = true;
                m_nBegin = m_nEnd;
            }
            if (m_bEof) {
                if (m_nEnd == m_nBegin && !m_bSkipping) return false;
                rTooLong = m_bSkipping;
                m_bSkipping = false;
                rLine = rTooLong ? std::string_view() : Chomp({pBegin, m_nEnd - m_nBegin});
                m_nBegin = m_nEnd;
                return true;
            }
            Refill();
        }
    }

    // What is read past the line last returned: the next lines, as far as
    // they are in the buffer (the last of them maybe cut). Valid until Next.
    std::string_view Ahead() const { return {m_vecBuf.data() + m_nBegin, m_nEnd - m_nBegin}; }

private:
    static std::string_view Chomp(std::string_view s) {
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        return s;
    }

    void Refill() {
        // The start of a line moves to the front, the rest fills up.
        std::copy(m_vecBuf.begin() + static_cast<std::ptrdiff_t>(m_nBegin),
                  m_vecBuf.begin() + static_cast<std::ptrdiff_t>(m_nEnd), m_vecBuf.begin());
        m_nEnd -= m_nBegin;
        m_nBegin = 0;
        m_in.read(m_vecBuf.data() + m_nEnd, static_cast<std::streamsize>(m_vecBuf.size() - m_nEnd));
        m_nEnd += static_cast<std::size_t>(m_in.gcount());
        if (!m_in) m_bEof = true;
    }

    std::istream& m_in;
    std::vector<char> m_vecBuf;
    std::size_t m_nBegin = 0, m_nEnd = 0;
    bool m_bEof = false;
    bool m_bSkipping = false;
};

// What is printed goes through one buffer written to the stream whenever it
// is full: a caller asks for room for what it will write, writes it
// unchecked and hands back the end.
class COutBuffer {
public:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 16;
    explicit COutBuffer(std::ostream& out) : m_out(out), m_vecBuf(kFlushAt) {}

    // Room for n characters, and kSlack more that may be overwritten.
    static constexpr std::size_t kSlack = 64;
    char* Room(std::size_t n) {
        if (m_vecBuf.size() - m_nUsed < n + kSlack) Grow(n + kSlack);
        return m_vecBuf.data() + m_nUsed;
    }
    void Done(const char* pEnd) { m_nUsed = static_cast<std::size_t>(pEnd - m_vecBuf.data()); }
    void Append(std::string_view s) { Done(std::copy(s.begin(), s.end(), Room(s.size()))); }

    bool Flush() {
        m_out.write(m_vecBuf.data(), static_cast<std::streamsize>(m_nUsed));
        m_nUsed = 0;
        return static_cast<bool>(m_out);
    }

    // While held, what is written stays in the buffer, which grows, until
    // Release writes it: for a thread that prints its part of a stream
    // before the parts ahead of it are out.
    void Hold() { m_bHold = true; }
    std::size_t Held() const { return m_nUsed; }
    bool Release() {
        m_bHold = false;
        return Flush();
    }

private:
    void Grow(std::size_t n) {
        if (!m_bHold) Flush();
        if (m_vecBuf.size() - m_nUsed < n) m_vecBuf.resize(std::max(2 * m_vecBuf.size(), m_nUsed + n));
    }

    std::ostream& m_out;
    std::vector<char> m_vecBuf;
    std::size_t m_nUsed = 0;
    bool m_bHold = false;
};

inline char* Put(char* p, std::string_view s) {
    return std::copy(s.begin(), s.end(), p);
}

// Put for a text followed by at least kPadding more readable
// characters, into room with COutBuffer::kSlack to spare: copied in blocks,
// which beats a call for the short texts of a frame, and for the commonest
// lengths without a branch on the length.
constexpr std::size_t kPadding = 48;
inline char* PutPadded(char* p, std::string_view s) {
    if (s.size() <= kPadding) {
        std::memcpy(p, s.data(), kPadding);
    } else {
        for (std::size_t i = 0; i < s.size(); i += 16) std::memcpy(p + i, s.data() + i, 16);
    }
    return p + s.size();
}
