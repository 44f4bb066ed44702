#include "TextDecoder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

#include "TextForms.h"

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at the start of s, 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t Utf8SequenceLength(std::string_view s) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

bool IsAscii(std::string_view s) {
    // Eight bytes at a time: the high bits of all of them at once.
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t nWord;
        std::memcpy(&nWord, s.data() + i, sizeof nWord);
        if (nWord & 0x8080808080808080) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

CTextDecoder::CTextDecoder(bool bUtf8, std::string strLegacy) : m_bUtf8(bUtf8) {
    if (m_bUtf8) {
        m_strName = "UTF-8";
        return;
    }
    m_strName = std::move(strLegacy);
    m_cd = reinterpret_cast<void*>(iconv_open("UTF-8", m_strName.c_str()));
}

CTextDecoder::~CTextDecoder() {
    if (m_cd != kNoConverter) iconv_close(reinterpret_cast<iconv_t>(m_cd));
}

std::string CTextDecoder::Decode(std::string_view strText) const {
    if (IsAscii(strText)) return std::string(strText);
    if (m_bUtf8) return RepairUtf8(strText);
    if (m_cd == kNoConverter) return RepairUtf8(strText);
    return DecodeLegacy(strText);
}

std::string CTextDecoder::DecodeQuoted(std::string_view strRaw) const {
    std::string strBuffer;
    return Decode(ReaderText(strRaw, strBuffer));
}

std::string CTextDecoder::DecodeUnescaped(std::string_view strText) const {
    std::string strBuffer;
    return Decode(Unescape(strText, strBuffer));
}

std::string CTextDecoder::RepairUtf8(std::string_view strText) {
    std::string out;
    out.reserve(strText.size());
    while (!strText.empty()) {
        std::size_t n = Utf8SequenceLength(strText);
        if (n == 0) {
            out += kReplacement;
            n = 1;
        } else {
            out.append(strText.substr(0, n));
        }
        strText.remove_prefix(n);
    }
    return out;
}

std::string CTextDecoder::DecodeLegacy(std::string_view strText) const {
    iconv_t cd = reinterpret_cast<iconv_t>(m_cd);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(strText.data());
    std::size_t inLeft = strText.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t res = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (res != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A byte the code page does not define (EILSEQ), or a multi-byte
        // character cut off by the end of the text (EINVAL): mark it and go on
        // with the next byte.
        out += kReplacement;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

bool CTextDecoder::IsKnownEncoding(const std::string& strName) {
    iconv_t cd = iconv_open("UTF-8", strName.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

std::string CTextDecoder::DefaultLegacyEncoding(const char* pszLcAll, const char* pszLcCtype,
                                                const char* pszLang) {
    for (const char* value : {pszLcAll, pszLcCtype, pszLang}) {
        if (value && *value) return std::string_view(value).starts_with("zh") ? "CP936" : "WINDOWS-1252";
    }
    return "WINDOWS-1252";
}
