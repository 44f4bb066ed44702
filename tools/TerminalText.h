// Texts of a file written to a terminal: a name or a frame line may hold
// control characters (an escape sequence that moves the cursor or retitles
// the window), which velmora-dump writes as \x1b rather than as themselves.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>
#include <string_view>

namespace termtext {

// C0 controls but line feed and tab (which the output's own lines and
// columns use), DEL, and the C1 controls in UTF-8 (C2 80 to C2 9F).
inline bool IsControl(unsigned char c) {
    return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F;
}

// The length of the control at s[i], 0 when there is none there.
inline std::size_t ControlAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (IsControl(c)) return 1;
    if (c == 0xC2 && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xE0) == 0x80) return 2;
    return 0;
}

inline bool HasControl(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (ControlAt(s, i)) return true;
    return false;
}

inline void AppendEscape(std::string& rOut, unsigned nCode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, nCode < 0x80 ? "\\x%02x" : "\\u%04x", nCode);
    rOut += buf;
}

// s with its controls written as escapes.
inline std::string Escaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = ControlAt(s, i);
        if (n == 0) {
            out += s[i++];
            continue;
        }
        AppendEscape(out, n == 1 ? static_cast<unsigned char>(s[i]) : static_cast<unsigned char>(s[i + 1]));
        i += n;
    }
    return out;
}

}  // namespace termtext

// A stream buffer that writes through to another with the controls of what
// passes escaped; a C2 byte at the end of one write waits for the next.
class CEscapingStreamBuf : public std::streambuf {
public:
    explicit CEscapingStreamBuf(std::streambuf* pTarget) : m_pTarget(pTarget) {}
    ~CEscapingStreamBuf() override { sync(); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* p, std::streamsize n) override {
        std::string_view s(p, static_cast<std::size_t>(n));
        std::size_t nStart = 0;
        auto Flush = [&](std::size_t nEnd) {
            return nEnd == nStart ||
                   m_pTarget->sputn(s.data() + nStart, static_cast<std::streamsize>(nEnd - nStart)) ==
                       static_cast<std::streamsize>(nEnd - nStart);
        };
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (m_bLeadPending) {
                m_bLeadPending = false;
                m_strEscape.clear();
                if ((c & 0xE0) == 0x80) {
                    termtext::AppendEscape(m_strEscape, c);
                    if (!Put(m_strEscape)) return 0;
                    nStart = i + 1;
                    continue;
                }
                if (!Put("\xC2")) return 0;
            }
            if (c == 0xC2 && i + 1 == s.size()) {
                if (!Flush(i)) return 0;
                m_bLeadPending = true;
                nStart = i + 1;
                continue;
            }
            const std::size_t nControl = termtext::ControlAt(s, i);
            if (nControl == 0) continue;
            if (!Flush(i)) return 0;
            m_strEscape.clear();
            termtext::AppendEscape(m_strEscape, nControl == 1 ? c : static_cast<unsigned char>(s[i + 1]));
            if (!Put(m_strEscape)) return 0;
            i += nControl - 1;
            nStart = i + 1;
        }
        return Flush(s.size()) ? n : 0;
    }
    int sync() override {
        if (m_bLeadPending) {
            m_bLeadPending = false;
            if (!Put("\xC2")) return -1;
        }
        return m_pTarget->pubsync();
    }

private:
    bool Put(std::string_view s) {
        return m_pTarget->sputn(s.data(), static_cast<std::streamsize>(s.size())) ==
               static_cast<std::streamsize>(s.size());
    }

    std::streambuf* m_pTarget;
    bool m_bLeadPending = false;
    std::string m_strEscape;
};
