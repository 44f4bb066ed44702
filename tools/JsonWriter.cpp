/*
 * Writes JSON as text into a buffer that is handed to the stream whenever it has grown large, so a
 * document need not fit in memory. Values pass through BeforeValue, which places the comma, and
 * most then through AfterValue, which flushes a full buffer. A stack with one flag per open object
 * or array, and a flag set by Key, are all the state that the commas need.
 */
#include "JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// 64 KiB: the fill at which the buffer is flushed, and also the size of the pieces long strings
// are cut into.
constexpr std::size_t kFlushSize = 1 << 16;
}

void CJsonWriter::BeforeValue() {
    // A value that follows its key needs no comma; the key placed it.
    if (m_bAfterKey) {
        m_bAfterKey = false;
        return;
    }
    // In {"a":1,"b":2} the key a finds true and adds nothing, 1 follows its key and returns above,
    // and the key b finds false and adds the comma. At the top level the stack is empty and no
    // comma is written.
    if (!m_vecFirst.empty()) {
        if (!m_vecFirst.back()) m_buf += ',';
        m_vecFirst.back() = false;
    }
}

void CJsonWriter::AfterValue() {
    if (m_buf.size() >= kFlushSize) Flush();
}

void CJsonWriter::BeginObject() {
    BeforeValue();
    m_buf += '{';
    m_vecFirst.push_back(true);
}

void CJsonWriter::EndObject() {
    m_vecFirst.pop_back();
    m_buf += '}';
    // Closing the outermost object ends the document with a line end; the flag must be popped
    // before this test.
    if (m_vecFirst.empty()) m_buf += '\n';
    AfterValue();
}

void CJsonWriter::BeginArray() {
    BeforeValue();
    m_buf += '[';
    m_vecFirst.push_back(true);
}

void CJsonWriter::EndArray() {
    m_vecFirst.pop_back();
    m_buf += ']';
    AfterValue();
}

void CJsonWriter::Key(std::string_view strKey) {
    BeforeValue();
    AppendString(m_buf, strKey);
    m_buf += ':';
    m_bAfterKey = true;
}

void CJsonWriter::String(std::string_view strText) {
    BeforeValue();
    if (strText.size() <= kFlushSize) {
        AppendString(m_buf, strText);
    } else {
        // A long text (a value list may be a gigabyte) goes out a piece at a
        // time: the buffer holds one piece's escaped form, not the whole.
        m_buf += '"';
        // Escaping looks at one byte at a time, so a cut in the middle of a UTF-8 character does
        // no harm: its bytes still come out in order.
        for (std::size_t n = 0; n < strText.size(); n += kFlushSize) {
            const std::string_view strPiece = strText.substr(n, kFlushSize);
            const std::size_t nAt = m_buf.size();
            // Makes room for the worst case, then cuts back to what was written.
            m_buf.resize(nAt + MaxStringText(strPiece.size()));
            m_buf.resize(static_cast<std::size_t>(WriteEscaped(m_buf.data() + nAt, strPiece) - m_buf.data()));
            Flush();
        }
        m_buf += '"';
    }
    AfterValue();
}

void CJsonWriter::Int(int64_t nValue) {
    BeforeValue();
    char text[24];
    auto res = std::to_chars(text, text + sizeof text, nValue);
    m_buf.append(text, res.ptr);
    AfterValue();
}

void CJsonWriter::Double(double dValue) {
    BeforeValue();
    AppendDouble(m_buf, dValue);
    AfterValue();
}

void CJsonWriter::Null() {
    BeforeValue();
    m_buf += "null";
    AfterValue();
}

void CJsonWriter::Bool(bool bValue) {
    BeforeValue();
    m_buf += bValue ? "true" : "false";
    AfterValue();
}

void CJsonWriter::Flush() {
    m_os.write(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
    m_buf.clear();
}

void CJsonWriter::AppendString(std::string& out, std::string_view strText) {
    const std::size_t nAt = out.size();
    out.resize(nAt + MaxStringText(strText.size()));
    out.resize(static_cast<std::size_t>(WriteString(out.data() + nAt, strText) - out.data()));
}

char* CJsonWriter::WriteString(char* p, std::string_view strText) {
    *p++ = '"';
    p = WriteEscaped(p, strText);
    *p++ = '"';
    return p;
}

char* CJsonWriter::WriteEscaped(char* p, std::string_view strText) {
    static const char kHex[] = "0123456789abcdef";
    for (char ch : strText) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != '"' && c != '\\') {
            *p++ = ch;
            continue;
        }
        *p++ = '\\';
        switch (c) {
            case '"':
            case '\\':
                *p++ = ch;
                break;
            case '\b':
                *p++ = 'b';
                break;
            case '\f':
                *p++ = 'f';
                break;
            case '\n':
                *p++ = 'n';
                break;
            case '\r':
                *p++ = 'r';
                break;
            case '\t':
                *p++ = 't';
                break;
            default:
                p = std::copy_n("u00", 3, p);
                *p++ = kHex[c >> 4];
                *p++ = kHex[c & 15];
        }
    }
    return p;
}

void CJsonWriter::AppendDouble(std::string& out, double dValue) {
    if (!std::isfinite(dValue)) {
        out += "null";
        return;
    }
    // to_chars without a format gives the shortest form that round-trips, in
    // plain or exponent notation, both of which are valid JSON numbers.
    char text[32];
    auto res = std::to_chars(text, text + sizeof text, dValue);
    out.append(text, res.ptr);
}
