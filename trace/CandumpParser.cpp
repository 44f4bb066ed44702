#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

namespace {

constexpr uint32_t kErrorFlag = 0x20000000;

// Hex byte pairs from p, at most nMax bytes; candump -l writes them without
// separators, people sometimes with dots. Returns where they end.
const char* HexBytes(const char* p, const char* pEnd, uint8_t* pOut, int nMax, int& rCount) {
    int n = 0;
    while (p + 1 < pEnd && n <= nMax) {
        const uint8_t hi = HexDigit(p[0]), lo = HexDigit(p[1]);
        if ((hi | lo) > 15) {
            if (p[0] == '.' && n > 0) {
                ++p;
                continue;
            }
            break;
        }
        pOut[n < nMax ? n : nMax - 1] = static_cast<uint8_t>(hi << 4 | lo);
        ++n;
        p += 2;
    }
    rCount = n;
    return p;
}

}  // namespace

void CCandumpParser::Line(std::string_view strLine, uint64_t nLine, CLogChunk& out) {
    const char* p = strLine.data();
    const char* pEnd = p + strLine.size();
    if (pEnd > p && pEnd[-1] == '\r') --pEnd;
    const char* pFirst = SkipBlanks(p, pEnd);
    if (pFirst == pEnd) return;
    std::string strWhy;
    if (m_bLog ? LogLine(p, pEnd, out, strWhy) : TextLine(p, pEnd, out, strWhy)) return;
    // A line of the other candump form is read as well as the log's own.
    std::string strOther;
    if (!m_bBoth || !(m_bLog ? TextLine(p, pEnd, out, strOther) : LogLine(p, pEnd, out, strOther)))
        out.Problem(nLine, strWhy);
}

bool CCandumpParser::LogLine(const char* p, const char* pEnd, CLogChunk& out, std::string& strWhy) {
    // (SECONDS.FRACTION), read in one pass: it is most of a log line.
    if (p == pEnd || *p != '(') return strWhy = "no '(time)' at the start", false;
    int64_t nTime = 0;
    {
        const char* q = p + 1;
        uint64_t nWhole = 0, nFrac = 0, nScale = 1000000000;
        const char* pDigits = q;
        while (q < pEnd && IsDigit(*q) && q - pDigits < 12)
            nWhole = nWhole * 10 + static_cast<uint64_t>(*q++ - '0');
        bool bOk = q > pDigits && q < pEnd && nWhole <= 9000000000ull;
        if (bOk && *q == '.') {
            for (++q; q < pEnd && IsDigit(*q); ++q)
                if (nScale > 1) nScale /= 10, nFrac += static_cast<uint64_t>(*q - '0') * nScale;
        }
        if (!bOk || q == pEnd || *q != ')') {
            // Anything else (a sign, a longer number) the general reader decides.
            const char* pClose =
                static_cast<const char*>(std::memchr(p, ')', static_cast<std::size_t>(pEnd - p)));
            if (!pClose || !ParseTime({p + 1, static_cast<std::size_t>(pClose - p - 1)}, 1000000000, nTime))
                return strWhy = "no time in '(...)'", false;
            q = pClose;
        } else {
            nTime = static_cast<int64_t>(nWhole * 1000000000 + nFrac);
        }
        p = q + 1;
    }
    // Interface name.
    const std::string_view strIf = Token(p, pEnd);
    if (strIf.empty()) return strWhy = "no interface after the time", false;
    p = SkipBlanks(p, pEnd);
    // Identifier up to '#'.
    uint32_t nId = 0;
    const char* pId = p;
    while (p < pEnd && HexDigit(*p) <= 15 && p - pId < 9) nId = nId << 4 | HexDigit(*p++);
    const auto nDigits = p - pId;
    if (p == pEnd || *p != '#' || nDigits == 0 || nDigits > 8)
        return strWhy = "no identifier of 1 to 8 hex digits followed by '#'", false;
    ++p;
    const bool bExtended = nDigits > 3;
    if (bExtended && (nId & kErrorFlag)) {
        ++out.m_nErrorFrames;
        return true;
    }
    if (nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu)) return strWhy = "identifier out of range", false;
    uint8_t nFlags = 0;
    uint8_t aData[64];
    int nCount = 0;
    if (p < pEnd && (*p == 'R' || *p == 'r')) {
        // Remote request, with its length code or not.
        nFlags |= lfRemote;
        ++p;
        if (p < pEnd && HexDigit(*p) <= 15) ++p;
    } else if (p < pEnd && *p == '#') {
        // CAN FD: a flags nibble, then the data.
        ++p;
        const uint8_t nFd = p < pEnd ? HexDigit(*p) : 0xFF;
        if (nFd > 15) return strWhy = "no CAN FD flags after '##'", false;
        ++p;
        nFlags |= lfFd | (nFd & 1 ? lfBrs : 0) | (nFd & 2 ? lfEsi : 0);
        p = HexBytes(p, pEnd, aData, 64, nCount);
        if (nCount > 64) return strWhy = "more than 64 data bytes", false;
    } else {
        p = HexBytes(p, pEnd, aData, 8, nCount);
        if (nCount > 8)
            return strWhy = "more than 8 data bytes in a classic frame (CAN FD is written '##')", false;
        // "_X": the length code of a classic frame of 8 bytes that said more.
        if (p + 1 < pEnd && *p == '_' && HexDigit(p[1]) <= 15) p += 2;
    }
    // A trailing direction flag, as some writers add.
    p = SkipBlanks(p, pEnd);
    if (p < pEnd) {
        if (pEnd - p == 1 && (*p == 'R' || *p == 'T')) {
            if (*p == 'T') nFlags |= lfTx;
        } else {
            return strWhy = "unexpected '" + std::string(p, pEnd) + "' after the data", false;
        }
    }
    out.Add(nTime, out.Channel(strIf), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}

bool CCandumpParser::TextLine(const char* p, const char* pEnd, CLogChunk& out, std::string& strWhy) {
    // [(time)] interface identifier [length] bytes...
    int64_t nTime = 0;
    p = SkipBlanks(p, pEnd);
    if (p < pEnd && *p == '(') {
        const char* pClose =
            static_cast<const char*>(std::memchr(p, ')', static_cast<std::size_t>(pEnd - p)));
        if (!pClose || !ParseTime({p + 1, static_cast<std::size_t>(pClose - p - 1)}, 1000000000, nTime))
            return strWhy = "no time in '(...)'", false;
        p = pClose + 1;
    }
    const std::string_view strIf = Token(p, pEnd);
    std::string_view strId = Token(p, pEnd);
    // candump -x writes the direction and two more fields before the identifier.
    uint8_t nFlags = 0;
    if (strId == "RX" || strId == "TX") {
        if (strId == "TX") nFlags |= lfTx;
        Token(p, pEnd);
        Token(p, pEnd);
        strId = Token(p, pEnd);
    }
    uint32_t nId = 0;
    int nDigits = 0;
    if (strIf.empty() || !ParseHex(strId, nId, &nDigits))
        return strWhy = "not 'interface identifier [length] bytes'", false;
    const std::string_view strLen = Token(p, pEnd);
    uint32_t nLen = 0;
    if (strLen.size() < 3 || strLen.front() != '[' || strLen.back() != ']' ||
        !ParseDec(strLen.substr(1, strLen.size() - 2), nLen) || nLen > 64)
        return strWhy = "no '[length]' of 0 to 64 after the identifier", false;
    const bool bExtended = nDigits > 3;
    if (bExtended && (nId & kErrorFlag)) {
        ++out.m_nErrorFrames;
        return true;
    }
    if (nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu)) return strWhy = "identifier out of range", false;
    // CAN FD lengths are written with two digits, "[08]".
    if (strLen.size() == 4 || nLen > 8) nFlags |= lfFd;
    uint8_t aData[64];
    uint32_t nCount = 0;
    const char* pData = SkipBlanks(p, pEnd);
    if (std::string_view(pData, static_cast<std::size_t>(pEnd - pData)).starts_with("remote request")) {
        out.Add(nTime, out.Channel(strIf), nId, bExtended, nFlags | lfRemote, aData, 0);
        return true;
    }
    for (; nCount < nLen; ++nCount) {
        uint32_t nByte = 0;
        const std::string_view strByte = Token(p, pEnd);
        if (strByte.size() != 2 || !ParseHex(strByte, nByte))
            return strWhy = "fewer data bytes than the length says", false;
        aData[nCount] = static_cast<uint8_t>(nByte);
    }
    // A byte more than the length says makes the line no frame (as --decode
    // has it); what follows the bytes otherwise (candump -a's ASCII column,
    // in quotes) is left aside.
    const char* pAfter = p;
    uint32_t nMore = 0;
    if (const std::string_view strMore = Token(pAfter, pEnd); strMore.size() == 2 && ParseHex(strMore, nMore))
        return strWhy = "more data bytes than the length says", false;
    out.Add(nTime, out.Channel(strIf), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}
