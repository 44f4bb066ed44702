#include <cstring>

#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool StartsWithWord(std::string_view s, std::string_view strWord) {
    return s.size() >= strWord.size() && std::equal(strWord.begin(), strWord.end(), s.begin(),
                                                    [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

// Lines of the header and the frame of the trigger blocks, which say nothing about frames.
bool IsFrameworkLine(std::string_view s) {
    return s.starts_with("//") || StartsWithWord(s, "date ") || StartsWithWord(s, "base ") ||
           StartsWithWord(s, "internal events") || StartsWithWord(s, "no internal events") ||
           StartsWithWord(s, "Begin Triggerblock") || StartsWithWord(s, "End Triggerblock") ||
           StartsWithWord(s, "timestamps ");
}

}  // namespace

bool CAscParser::Header(std::string_view strLine) {
    const std::string_view s = Trim(strLine);
    if (s.empty()) return true;
    if (!IsFrameworkLine(s)) return false;
    // "base hex  timestamps absolute", on one line or two.
    if (StartsWithWord(s, "base ") || StartsWithWord(s, "timestamps ")) {
        const char* p = s.data();
        const char* pEnd = p + s.size();
        for (std::string_view tok = Token(p, pEnd); !tok.empty(); tok = Token(p, pEnd)) {
            if (tok == "dec") m_bHex = false;
            if (tok == "hex") m_bHex = true;
            if (tok == "relative") m_bRelative = true;
            if (tok == "absolute") m_bRelative = false;
        }
    }
    return true;
}

bool CAscParser::Number(std::string_view s, uint32_t& n) const {
    if (m_bHex) return ParseHex(s, n);
    return ParseDec(s, n);
}

bool CAscParser::Byte(const char*& p, const char* pEnd, uint8_t& rByte) const {
    // Mostly two hex digits; otherwise a number of the file's base.
    if (m_bHex && HexByteToken(p, pEnd, rByte)) return true;
    uint32_t n = 0;
    if (!Number(Token(p, pEnd), n) || n > 255) return false;
    rByte = static_cast<uint8_t>(n);
    return true;
}

const char* CAscParser::Fast(const char* p, const char* pEnd, CLogChunk& out) const {
    // "   1.015991 1  123x            Rx   d 8 00 11 22 33 44 55 66 77 ..." in
    // a file of base hex: a classic data frame, the bulk of a log. Any other
    // line, or one with any doubt about it, is left to Line.
    if (!m_bHex) return nullptr;
    const char* q = SkipBlanks(p, pEnd);
    int64_t nTime = 0;
    if (!FastTime(q, pEnd, 9, nTime) || q == pEnd || !IsBlank(*q)) return nullptr;
    q = SkipBlanks(q, pEnd);
    uint32_t nChannel = 0, nId = 0;
    if (!FastDecimal(q, pEnd, nChannel) || FastHexNumber(q, pEnd, nId) == 0 || q == pEnd) return nullptr;
    const bool bExtended = *q == 'x' || *q == 'X';
    if (bExtended) ++q;
    if (q == pEnd || !IsBlank(*q) || nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu)) return nullptr;
    q = SkipBlanks(q, pEnd);
    if (pEnd - q < 3 || (q[0] != 'R' && q[0] != 'T') || q[1] != 'x' || !IsBlank(q[2])) return nullptr;
    const uint8_t nFlags = q[0] == 'T' ? lfTx : 0;
    q = SkipBlanks(q + 3, pEnd);
    if (pEnd - q < 2 || q[0] != 'd' || !IsBlank(q[1])) return nullptr;
    q = SkipBlanks(q + 2, pEnd);
    if (q == pEnd || *q < '0' || *q > '8' || !TokenEnds(q + 1, pEnd)) return nullptr;
    const auto nCount = static_cast<unsigned>(*q++ - '0');
    uint8_t aData[8];
    if (!FastHexBytes(q, pEnd, aData, nCount)) return nullptr;
    // What follows the data (length, bit count...) is left aside, as by Line.
    const char* pNl = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(pEnd - q)));
    if (m_bRelative) {
        out.m_nTimeCarry = AddTimes(out.m_nTimeCarry, nTime);
        nTime = out.m_nTimeCarry;
    }
    out.Add(nTime, out.Channel(nChannel), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return pNl ? pNl + 1 : pEnd;
}

void CAscParser::Line(std::string_view strLine, uint64_t nLine, CLogChunk& out) {
    const std::string_view s = Trim(strLine);
    // Events begin with their time; the header's lines with a word.
    if (s.empty() || (!IsDigit(s[0]) && IsFrameworkLine(s))) return;
    const char* p = s.data();
    const char* pEnd = p + s.size();
    int64_t nTime = 0;
    if (!ParseTime(Token(p, pEnd), 1000000000, nTime)) {
        out.Problem(nLine, QT_TRANSLATE_NOOP("CEngineText", "no time at the start of the line"));
        return;
    }
    if (m_bRelative) {
        out.m_nTimeCarry = AddTimes(out.m_nTimeCarry, nTime);
        nTime = out.m_nTimeCarry;
    }
    const std::string_view strSecond = Token(p, pEnd);
    CEngineText why;
    uint32_t nChannel = 0;
    if (strSecond == "CANFD") {
        if (!FdFrame(p, pEnd, nTime, out, why)) out.Problem(nLine, why);
        return;
    }
    if (!ParseDec(strSecond, nChannel)) {
        // Events of other kinds: "Start of measurement", "CAN 1 Status:...",
        // system variables, other buses.
        ++out.m_nIgnored;
        return;
    }
    const char* pId = p;
    const std::string_view strThird = Token(p, pEnd);
    if (strThird == "ErrorFrame") {
        ++out.m_nErrorFrames;
        return;
    }
    if (strThird.ends_with(':') || strThird == "Statistic:" || strThird.starts_with("Status")) {
        ++out.m_nIgnored;
        return;
    }
    if (!Frame(pId, pEnd, nTime, nChannel, out, why)) {
        // A line that has the shape of a frame (direction, then d or r) but
        // cannot be read is a problem; anything else is another kind of event.
        const char* q = p;
        const std::string_view strDir = Token(q, pEnd);
        if (strDir == "Rx" || strDir == "Tx")
            out.Problem(nLine, why);
        else
            ++out.m_nIgnored;
    }
}

// An identifier as ASC writes it, "123" or "18FEF100x" for an extended one.
bool CAscParser::Identifier(std::string_view strId, uint32_t& rId, bool& rExtended, CEngineText& rWhy) const {
    rExtended = !strId.empty() && (strId.back() == 'x' || strId.back() == 'X');
    if (rExtended) strId.remove_suffix(1);
    if (Number(strId, rId) && rId <= (rExtended ? 0x1FFFFFFFu : 0x7FFu)) return true;
    rWhy = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a frame identifier"), strId};
    return false;
}

bool CAscParser::Frame(const char* p, const char* pEnd, int64_t nTime, uint32_t nChannel, CLogChunk& out,
                       CEngineText& rWhy) {
    // Time and channel are read: ID[x] Rx|Tx d DLC BYTES... | r [DLC]
    std::string_view strId = Token(p, pEnd);
    bool bExtended = false;
    uint32_t nId = 0;
    if (!Identifier(strId, nId, bExtended, rWhy)) return false;
    const std::string_view strDir = Token(p, pEnd);
    if (strDir != "Rx" && strDir != "Tx")
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no Rx or Tx after the identifier"), false;
    uint8_t nFlags = strDir == "Tx" ? lfTx : 0;
    const std::string_view strKind = Token(p, pEnd);
    uint8_t aData[8] = {};
    if (strKind == "r") {
        nFlags |= lfRemote;
        out.Add(nTime, out.Channel(nChannel), nId, bExtended, nFlags, aData, 0);
        return true;
    }
    if (strKind != "d")
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no 'd' (data) or 'r' (remote) after the direction"),
               false;
    uint32_t nDlc = 0;
    if (!Number(Token(p, pEnd), nDlc) || nDlc > 15)
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no length code of 0 to 15"), false;
    const uint32_t nCount = nDlc > 8 ? 8 : nDlc;
    for (uint32_t i = 0; i < nCount; ++i)
        if (!Byte(p, pEnd, aData[i]))
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "fewer data bytes than the length says"), false;
    out.Add(nTime, out.Channel(nChannel), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}

bool CAscParser::FdFrame(const char* p, const char* pEnd, int64_t nTime, CLogChunk& out, CEngineText& rWhy) {
    // CANFD CHANNEL Rx|Tx ID[x] [NAME] BRS ESI DLC LENGTH BYTES... DURATION BITS FLAGS ...
    uint32_t nChannel = 0;
    if (!ParseDec(Token(p, pEnd), nChannel))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no channel after CANFD"), false;
    const std::string_view strDir = Token(p, pEnd);
    if (strDir != "Rx" && strDir != "Tx")
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no Rx or Tx after the channel"), false;
    std::string_view strId = Token(p, pEnd);
    if (strId == "ErrorFrame") {
        ++out.m_nErrorFrames;
        return true;
    }
    bool bExtended = false;
    uint32_t nId = 0;
    if (!Identifier(strId, nId, bExtended, rWhy)) return false;
    std::string_view strBrs = Token(p, pEnd);
    // A symbolic name may stand between the identifier and the flags.
    if (!strBrs.empty() && !IsDigit(strBrs[0])) strBrs = Token(p, pEnd);
    const std::string_view strEsi = Token(p, pEnd);
    uint32_t nDlc = 0, nLength = 0;
    if ((strBrs != "0" && strBrs != "1") || (strEsi != "0" && strEsi != "1"))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no bit rate switch and error state flags (0 or 1)"),
               false;
    // The length code in hex ("a") or, in a file of base dec, perhaps in decimal ("10").
    const std::string_view strDlc = Token(p, pEnd);
    if (!(ParseHex(strDlc, nDlc) && nDlc <= 15) && !(ParseDec(strDlc, nDlc) && nDlc <= 15))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no length code of 0 to 15"), false;
    if (!ParseDec(Token(p, pEnd), nLength) || nLength > 64)
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no data length of 0 to 64"), false;
    uint8_t aData[64] = {};
    for (uint32_t i = 0; i < nLength; ++i)
        if (!Byte(p, pEnd, aData[i]))
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "fewer data bytes than the length says"), false;
    uint8_t nFlags =
        (strDir == "Tx" ? lfTx : 0) | lfFd | (strBrs == "1" ? lfBrs : 0) | (strEsi == "1" ? lfEsi : 0);
    // The message flags after duration and bit count say whether the frame
    // is CAN FD at all (0x1000) and a remote request (0x10).
    Token(p, pEnd);
    Token(p, pEnd);
    uint32_t nMsgFlags = 0;
    if (ParseHex(Token(p, pEnd), nMsgFlags)) {
        if (!(nMsgFlags & 0x1000)) nFlags &= static_cast<uint8_t>(~(lfFd | lfBrs | lfEsi));
        if (nMsgFlags & 0x10) nFlags |= lfRemote, nLength = 0;
    }
    out.Add(nTime, out.Channel(nChannel), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nLength));
    return true;
}
