// Writes one compact JSON document to a stream, value by value, without building it in memory first.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The caller is trusted to nest calls correctly (a key before each member
// value, every Begin matched by its End); the writer only places the commas.
// Strings must already be UTF-8.
class CJsonWriter {
public:
    explicit CJsonWriter(std::ostream& os) : m_os(os) {}
    ~CJsonWriter() { Flush(); }
    CJsonWriter(const CJsonWriter&) = delete;
    CJsonWriter& operator=(const CJsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view strKey);
    void String(std::string_view strText);
    void Int(int64_t nValue);
    void Double(double dValue);
    void Null();
    void Bool(bool bValue);

    // Key and value in one call, for the common case of a plain member.
    void Field(std::string_view strKey, std::string_view strText) { Key(strKey), String(strText); }
    void Field(std::string_view strKey, const char* pszText) { Key(strKey), String(pszText); }
    void Field(std::string_view strKey, int64_t nValue) { Key(strKey), Int(nValue); }
    void Field(std::string_view strKey, double dValue) { Key(strKey), Double(dValue); }

    // Hands what is buffered to the stream; also done when the buffer grows
    // large and on destruction.
    void Flush();

    // A JSON string literal, quotes included.
    static void AppendString(std::string& out, std::string_view strText);
    // The same written at p, which has room for MaxStringText(strText.size())
    // characters; returns the end.
    static char* WriteString(char* p, std::string_view strText);
    static constexpr std::size_t MaxStringText(std::size_t nLength) { return 6 * nLength + 2; }
    // The text's characters as a JSON string holds them, without the quotes.
    static char* WriteEscaped(char* p, std::string_view strText);
    // The shortest text that reads back as the same double; null for NaN and
    // the infinities, which JSON cannot express.
    static void AppendDouble(std::string& out, double dValue);

private:
    void BeforeValue();
    void AfterValue();

    std::ostream& m_os;
    std::string m_buf;
    // One entry per open object or array: true until its first member is written.
    std::vector<bool> m_vecFirst;
    bool m_bAfterKey = false;
};
