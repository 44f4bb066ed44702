// Turns the bytes of a DBC file's texts into UTF-8, from UTF-8 or from a legacy code page, for
// output and for engines that compare what a user typed with the file's texts.
#pragma once

#include <string>
#include <string_view>

// Whether every byte is below 0x80: text that reads the same in UTF-8 and in
// every legacy code page the decoder is used with.
bool IsAscii(std::string_view s);

// A file that is valid UTF-8 throughout is read as UTF-8; any other is taken
// to be in one legacy code page (an iconv name such as WINDOWS-1252 or CP936).
// Bytes that do not decode become U+FFFD, so the output is always valid UTF-8.
class CTextDecoder {
public:
    CTextDecoder(bool bUtf8, std::string strLegacy);
    ~CTextDecoder();
    CTextDecoder(const CTextDecoder&) = delete;
    CTextDecoder& operator=(const CTextDecoder&) = delete;

    // False when the legacy code page is needed and iconv does not know it.
    bool IsValid() const { return m_bUtf8 || m_cd != kNoConverter; }
    // "UTF-8" or the legacy code page's name.
    const std::string& GetName() const { return m_strName; }
    // With GetName, what makes another decoder like this one (for another
    // thread: a decoder keeps the state of its conversion).
    bool IsUtf8() const { return m_bUtf8; }

    std::string Decode(std::string_view strText) const;
    // A quoted text of the file (a comment, a unit, an attribute string) as a
    // reader wants it: without its quotes, its escapes decoded (ReaderText).
    std::string DecodeQuoted(std::string_view strRaw) const;
    // A text already without its quotes (a value description's, an
    // enumeration label), its escapes decoded (Unescape).
    std::string DecodeUnescaped(std::string_view strText) const;

    // Whether iconv can convert from that code page to UTF-8.
    static bool IsKnownEncoding(const std::string& strName);
    // The code page to assume for a file that is not UTF-8, from the locale
    // variables in their order of precedence (each may be null): the first
    // one set decides, CP936 for a Chinese locale, WINDOWS-1252 otherwise.
    static std::string DefaultLegacyEncoding(const char* pszLcAll, const char* pszLcCtype,
                                             const char* pszLang);

private:
    // iconv_t is a pointer; kept as void* so that this header needs no <iconv.h>.
    static inline void* const kNoConverter = reinterpret_cast<void*>(-1);

    std::string DecodeLegacy(std::string_view strText) const;
    static std::string RepairUtf8(std::string_view strText);

    bool m_bUtf8;
    std::string m_strName;
    void* m_cd = kNoConverter;
};
