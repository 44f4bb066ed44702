#include "TextForms.h"

#include <charconv>
#include <cmath>

#include "DBCLexer.h"

using dbclex::npos;

std::string_view Unquote(std::string_view s) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

std::string_view Unescape(std::string_view s, std::string& rBuffer) {
    std::size_t nSlash = s.find('\\');
    if (nSlash == npos) return s;
    rBuffer.reserve(s.size());
    rBuffer.assign(s.substr(0, nSlash));
    for (std::size_t i = nSlash; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
        rBuffer += s[i];
    }
    return rBuffer;
}

std::string_view ReaderText(std::string_view s, std::string& rBuffer) {
    return Unescape(Unquote(s), rBuffer);
}

namespace {

// A raw value as written: decimal, maybe negative; a value with a fraction or
// an exponent (rare, but written by some tools) counts by its integral part.
bool ReadValue(std::string_view strToken, int64_t& rValue) {
    const char* pEnd = strToken.data() + strToken.size();
    // Must consume the whole token: "2.7" stops at the point and goes on to the double path, which
    // cuts it to 2.
    auto [p, ec] = std::from_chars(strToken.data(), pEnd, rValue);
    if (ec == std::errc() && p == pEnd) return true;
    char c = strToken.empty() ? 0 : strToken[0];
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')) return false;
    double d = dbclex::ToDouble(strToken);
    // The limit lies just below 2^63, about 9.22e18, so the cast below cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return false;
    rValue = static_cast<int64_t>(d);
    return true;
}

}  // namespace

std::vector<DBCVALUEDESC_T> ParseValueDescs(std::string_view strList) {
    std::vector<DBCVALUEDESC_T> vec;
    ParseValueDescs(strList, vec);
    return vec;
}

void ParseValueDescs(std::string_view strList, std::vector<DBCVALUEDESC_T>& vec) {
    vec.clear();
    ForEachValueDesc(strList, [&vec](const DBCVALUEDESC_T& entry) { vec.push_back(entry); });
}

void ForEachValueDesc(std::string_view strList, const std::function<void(const DBCVALUEDESC_T&)>& fn) {
    dbclex::CTokenWalk walk(strList);
    std::string_view strValue, strText;
    bool bComplete = true;
    while (walk.Next(strValue) && strValue[0] != ';') {
        DBCVALUEDESC_T entry;
        if (!ReadValue(strValue, entry.m_nValue)) break;
        if (!walk.Next(strText, &bComplete) || strText[0] != '"' || !bComplete) break;
        entry.m_strText = Unquote(strText);
        fn(entry);
    }
}

std::vector<std::string_view> EnumLabels(std::string_view strRange) {
    std::vector<std::string_view> vec;
    std::size_t nPos = 0;
    while ((nPos = dbclex::SkipBlanks(strRange, nPos)) != npos) {
        std::string_view strLabel;
        dbclex::TokenAt(strRange, nPos, ',', strLabel);
        nPos += strLabel.size();
        // Blanks go first, because Unquote looks only at the outermost characters.
        vec.push_back(Unquote(dbclex::Trim(strLabel)));
        // Past the comma that ends this label, if any.
        nPos = strRange.find(',', nPos);
        if (nPos == npos) break;
        ++nPos;
    }
    return vec;
}

std::string_view EnumLabel(std::string_view strRange, int64_t nIndex) {
    if (nIndex < 0) return {};
    // Splits the whole range on each call; to look up many values, call EnumLabels once and index
    // its result.
    std::vector<std::string_view> vec = EnumLabels(strRange);
    return nIndex < static_cast<int64_t>(vec.size()) ? vec[static_cast<std::size_t>(nIndex)]
                                                     : std::string_view();
}

std::string ShortestNumber(double d) {
    if (d == 0) return "0";
    char buf[32];
    // to_chars adds no terminator, so the string is built from the end pointer. The longest
    // shortest form of a double takes 24 characters, so the buffer suffices.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}
