#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

namespace {

constexpr uint32_t kErrorFlag = 0x20000000;

// Hex byte pairs from p, at most nMax bytes; candump -l writes them without
// separators, people sometimes with dots. Returns where they end.
const char* HexBytes(const char* p, const char* pEnd, uint8_t* pOut, int nMax, int& rCount) {
    int n = 0;
    // Whole words first: most data is 8 bytes in 16 digits.
    while (n + 8 <= nMax && pEnd - p >= 16 && HexBytes16(p, pOut + n)) {
        n += 8;
        p += 16;
    }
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

// The time "SECONDS.FRACTION)" of a candump -l line at p, read in one pass
// (it is most of the line); where it ends (at ')'), or null for a time of
// another form.
const char* Seconds(const char* p, const char* pEnd, int64_t& rNanos) {
    // candump writes "%010lu.%06lu": two words and two bytes.
    if (pEnd - p >= 24) {
        const uint64_t n0 = Load8(p), n1 = Load8(p + 8), n2 = Load8(p + 16);
        // Digits in bytes 0 to 9 and 11 to 16, '.' in byte 10 and ')' in byte 17.
        constexpr uint64_t kDot = uint64_t{0x80} << 16;
        if (Digits(n0) == kEach(0x80) && (Digits(n1) | kDot) == kEach(0x80) && p[10] == '.' &&
            (Digits(n2) & 0x80) && p[17] == ')') {
            const uint64_t nWhole = Value8(n0) * 100 + Value8(n1 << 48);
            const uint64_t nMicros = Value8((n1 >> 24 | n2 << 40) << 16);
            if (nWhole > 9000000000ull) return nullptr;
            rNanos = static_cast<int64_t>(nWhole * 1000000000 + nMicros * 1000);
            return p + 17;
        }
    }
    static constexpr uint64_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
    const std::size_t nDigits = DigitRun(p, pEnd, 12);
    const uint64_t nWhole = DigitsValue(p, nDigits);
    p += nDigits;
    if (nDigits == 0 || p == pEnd || nWhole > 9000000000ull) return nullptr;
    uint64_t nFrac = 0;
    if (*p == '.') {
        // Digits past the nanosecond are dropped.
        ++p;
        const std::size_t nFracDigits = DigitRun(p, pEnd, static_cast<std::size_t>(pEnd - p));
        const std::size_t nUsed = std::min<std::size_t>(nFracDigits, 9);
        nFrac = DigitsValue(p, nUsed) * kPow10[9 - nUsed];
        p += nFracDigits;
    }
    if (p == pEnd || *p != ')') return nullptr;
    rNanos = static_cast<int64_t>(nWhole * 1000000000 + nFrac);
    return p;
}

}  // namespace

const char* CCandumpParser::Fast(const char* p, const char* pEnd, CLogChunk& out) const {
    // "(SECONDS.FRACTION) INTERFACE ID#DATA" with classic data and nothing
    // after it but a direction. Any other line, or a line with any doubt
    // about it, is left to Line.
    if (!m_bLog || *p != '(') return nullptr;
    int64_t nTime = 0;
    const char* q = Seconds(p + 1, pEnd, nTime);
    if (!q || pEnd - q < 3 || q[1] != ' ') return nullptr;
    q += 2;
    const char* pIf = q;
    // An interface's name ends at a blank or a control character.
    auto InName = [](char c) { return static_cast<unsigned char>(c) > 0x20; };
    while (q < pEnd && InName(*q)) ++q;
    if (q == pIf || q == pEnd || *q != ' ') return nullptr;
    const std::string_view strIf(pIf, static_cast<std::size_t>(q - pIf));
    ++q;
    uint32_t nId = 0;
    std::size_t nDigits = 0;
    if (pEnd - q >= 9) {
        // 3 or 8 digits and '#' within a word and a byte.
        const uint64_t n = Load8(q);
        const uint64_t nHex = HexDigits(n);
        nDigits = static_cast<std::size_t>(std::countr_zero(~nHex & kEach(0x80))) / 8;
        if (nDigits == 0 || q[nDigits] != '#') return nullptr;
        nId = HexValue(n, nDigits);
    } else {
        while (nDigits < 9 && q + nDigits < pEnd && HexDigit(q[nDigits]) <= 15)
            nId = nId << 4 | HexDigit(q[nDigits++]);
        if (nDigits == 0 || nDigits > 8 || q + nDigits == pEnd || q[nDigits] != '#') return nullptr;
    }
    q += nDigits;
    const bool bExtended = nDigits > 3;
    if (nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu)) return nullptr;
    ++q;
    uint8_t aData[8];
    int nCount = 0;
    uint64_t nWord = 0;
    if (pEnd - q >= 16 && HexWord16(q, nWord)) {
        nCount = 8;
        q += 16;
    } else {
        while (nCount < 8 && pEnd - q >= 2 && (HexDigit(q[0]) | HexDigit(q[1])) <= 15) {
            aData[nCount++] = static_cast<uint8_t>(HexDigit(q[0]) << 4 | HexDigit(q[1]));
            q += 2;
        }
    }
    uint8_t nFlags = 0;
    if (pEnd - q >= 2 && q[0] == ' ' && (q[1] == 'R' || q[1] == 'T')) {
        if (q[1] == 'T') nFlags = lfTx;
        q += 2;
    }
    if (q < pEnd && *q == '\r') ++q;
    if (q < pEnd && *q != '\n') return nullptr;
    if (nCount == 8)
        out.AddWord(nTime, out.Channel(strIf), nId, bExtended, nFlags, BytesInMemoryOrder(nWord), 8);
    else
        out.Add(nTime, out.Channel(strIf), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return q < pEnd ? q + 1 : pEnd;
}

void CCandumpParser::Line(std::string_view strLine, uint64_t nLine, CLogChunk& out) {
    const char* p = strLine.data();
    const char* pEnd = p + strLine.size();
    if (pEnd > p && pEnd[-1] == '\r') --pEnd;
    const char* pFirst = SkipBlanks(p, pEnd);
    if (pFirst == pEnd) return;
    CEngineText why;
    p = pFirst;
    if (m_bLog ? LogLine(p, pEnd, out, why) : TextLine(p, pEnd, out, why)) return;
    // A line of the other candump form is read as well as the log's own;
    // not in a log of -t d, whose times count from the line before and the
    // other form's from 1970.
    CEngineText other;
    if (!m_bBoth || m_bDelta || !(m_bLog ? TextLine(p, pEnd, out, other) : LogLine(p, pEnd, out, other)))
        out.Problem(nLine, why);
}

bool CCandumpParser::LogLine(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy) {
    // (SECONDS.FRACTION), read in one pass: it is most of a log line.
    if (p == pEnd || *p != '(')
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no '(time)' at the start"), false;
    int64_t nTime = 0;
    const char* q = Seconds(p + 1, pEnd, nTime);
    if (!q) {
        // Anything else (a sign, a longer number) the general reader decides.
        q = static_cast<const char*>(std::memchr(p, ')', static_cast<std::size_t>(pEnd - p)));
        if (!q || !ParseTime({p + 1, static_cast<std::size_t>(q - p - 1)}, 1000000000, nTime))
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no time in '(...)'"), false;
    }
    p = q + 1;
    // Interface name.
    const std::string_view strIf = Token(p, pEnd);
    if (strIf.empty()) return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no interface after the time"), false;
    p = SkipBlanks(p, pEnd);
    // Identifier up to '#'.
    uint32_t nId = 0;
    const char* pId = p;
    while (p < pEnd && HexDigit(*p) <= 15 && p - pId < 9) nId = nId << 4 | HexDigit(*p++);
    const auto nDigits = p - pId;
    if (p == pEnd || *p != '#' || nDigits == 0 || nDigits > 8)
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no identifier of 1 to 8 hex digits followed by '#'"),
               false;
    ++p;
    const bool bExtended = nDigits > 3;
    if (bExtended && (nId & kErrorFlag)) {
        ++out.m_nErrorFrames;
        return true;
    }
    if (nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "identifier out of range"), false;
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
        if (nFd > 15) return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no CAN FD flags after '##'"), false;
        ++p;
        nFlags |= lfFd | (nFd & 1 ? lfBrs : 0) | (nFd & 2 ? lfEsi : 0);
        p = HexBytes(p, pEnd, aData, 64, nCount);
        if (nCount > 64) return rWhy = QT_TRANSLATE_NOOP("CEngineText", "more than 64 data bytes"), false;
    } else {
        p = HexBytes(p, pEnd, aData, 8, nCount);
        if (nCount > 8)
            return rWhy = QT_TRANSLATE_NOOP(
                       "CEngineText", "more than 8 data bytes in a classic frame (CAN FD is written '##')"),
                   false;
        // "_X": the length code of a classic frame of 8 bytes that said more.
        if (p + 1 < pEnd && *p == '_' && HexDigit(p[1]) <= 15) p += 2;
    }
    // A trailing direction flag, as some writers add.
    p = SkipBlanks(p, pEnd);
    if (p < pEnd) {
        if (pEnd - p == 1 && (*p == 'R' || *p == 'T')) {
            if (*p == 'T') nFlags |= lfTx;
        } else {
            return rWhy = {QT_TRANSLATE_NOOP("CEngineText", "unexpected '%1' after the data"),
                           std::string_view(p, pEnd)},
                   false;
        }
    }
    out.Add(nTime, out.Channel(strIf), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}

bool CCandumpParser::TextLine(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy) {
    // [(time)] interface identifier [length] bytes...
    int64_t nTime = 0;
    p = SkipBlanks(p, pEnd);
    if (p < pEnd && *p == '(') {
        const char* pClose =
            static_cast<const char*>(std::memchr(p, ')', static_cast<std::size_t>(pEnd - p)));
        // -t a, z and d write seconds, -t A a date and time.
        const std::string_view strTime =
            pClose ? std::string_view(p + 1, static_cast<std::size_t>(pClose - p - 1)) : std::string_view();
        if (!pClose || !(ParseTime(strTime, 1000000000, nTime) || ParseDateTime(strTime, nTime)))
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no time in '(...)'"), false;
        p = pClose + 1;
        // -t d: each time counts from the line before.
        if (m_bDelta) out.m_nTimeCarry = AddTimes(out.m_nTimeCarry, nTime);
    }
    // A line without a time in a log of -t d has the time of the one before.
    if (m_bDelta) nTime = out.m_nTimeCarry;
    const std::string_view strIf = Token(p, pEnd);
    std::string_view strId = Token(p, pEnd);
    // candump -x writes the direction and the CAN FD flags before the
    // identifier: "RX B E", "TX - -".
    uint8_t nFlags = 0;
    if (strId == "RX" || strId == "TX") {
        if (strId == "TX") nFlags |= lfTx;
        if (Token(p, pEnd) == "B") nFlags |= lfBrs;
        if (Token(p, pEnd) == "E") nFlags |= lfEsi;
        strId = Token(p, pEnd);
    }
    uint32_t nId = 0;
    int nDigits = 0;
    if (strIf.empty() || !ParseHex(strId, nId, &nDigits))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "not 'interface identifier [length] bytes'"), false;
    const std::string_view strLen = Token(p, pEnd);
    uint32_t nLen = 0;
    if (strLen.size() < 3 || strLen.front() != '[' || strLen.back() != ']' ||
        !ParseDec(strLen.substr(1, strLen.size() - 2), nLen) || nLen > 64)
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no '[length]' of 0 to 64 after the identifier"),
               false;
    const bool bExtended = nDigits > 3;
    if (bExtended && (nId & kErrorFlag)) {
        ++out.m_nErrorFrames;
        return true;
    }
    if (nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "identifier out of range"), false;
    // CAN FD lengths are written with two digits, "[08]".
    if (strLen.size() == 4 || nLen > 8) nFlags |= lfFd;
    if (!(nFlags & lfFd)) nFlags &= static_cast<uint8_t>(~(lfBrs | lfEsi));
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
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "fewer data bytes than the length says"), false;
        aData[nCount] = static_cast<uint8_t>(nByte);
    }
    // A byte more than the length says makes the line no frame (as --decode
    // has it); what follows the bytes otherwise (candump -a's ASCII column,
    // in quotes) is left aside.
    const char* pAfter = p;
    uint32_t nMore = 0;
    if (const std::string_view strMore = Token(pAfter, pEnd); strMore.size() == 2 && ParseHex(strMore, nMore))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "more data bytes than the length says"), false;
    out.Add(nTime, out.Channel(strIf), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}

bool CCandumpParser::DeltaTimes(std::string_view head) {
    // candump -t z and -t d both write "(000.000000)" from 0; -t z counts
    // from the first frame, so its times rise, -t d from the frame before,
    // so that its times go up and down. Times that often fail to rise are
    // taken for -t d; times since 1970 (-t a) are not.
    int nTimes = 0, nNotRising = 0;
    int64_t nLast = 0;
    for (std::size_t nAt = 0; nAt < head.size() && nTimes < 1000;) {
        std::size_t nEnd = head.find('\n', nAt);
        if (nEnd == std::string_view::npos) nEnd = head.size();
        std::string_view line = head.substr(nAt, nEnd - nAt);
        nAt = nEnd + 1;
        const std::size_t nOpen = line.find_first_not_of(" \t");
        if (nOpen == std::string_view::npos || line[nOpen] != '(') continue;
        const std::size_t nClose = line.find(')', nOpen);
        int64_t nTime = 0;
        if (nClose == std::string_view::npos ||
            !ParseTime(line.substr(nOpen + 1, nClose - nOpen - 1), 1000000000, nTime))
            continue;
        if (nTime >= int64_t{1000000} * 1000000000) return false;
        if (nTimes++ > 0 && nTime <= nLast) ++nNotRising;
        nLast = nTime;
    }
    return nTimes >= 3 && nNotRising * 4 >= nTimes - 1;
}
