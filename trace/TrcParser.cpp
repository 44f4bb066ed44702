/*
 * Turns the lines of a TRC log into frames in a CLogChunk. Header reads the ';' lines first and
 * keeps the version and column list, which decide how the later lines are read. Fast takes the
 * commonest 2.x line in one pass and returns nullptr for anything else, having added nothing, so
 * the same line can then go to Line. Line picks Line1 or Line2 by the major version and reports a
 * line neither can read, with its reason. Times become nanoseconds, and bus numbers go through
 * out.Channel.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

namespace {

// The result is a view into the same characters, so it lives only as long as s does. '\r' goes
// too, which clears what a "\r\n" line end leaves behind.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// TRC writes 11-bit identifiers with 4 digits and 29-bit ones with 8.
bool TrcId(std::string_view s, uint32_t& rId, bool& rExtended) {
    int nDigits = 0;
    if (!ParseHex(s, rId, &nDigits)) return false;
    // The digit count alone can make an identifier extended: "00000100" is extended 0x100, while
    // "0100" is standard. A short one above 0x7FF, such as "0800", is extended as well.
    rExtended = nDigits > 4 || rId > 0x7FF;
    return rId <= (rExtended ? 0x1FFFFFFFu : 0x7FFu);
}

// pOut must have room for nCount bytes. On failure the bytes read so far stay in pOut and p stands
// after them.
bool ReadBytes(const char*& p, const char* pEnd, uint32_t nCount, uint8_t* pOut) {
    for (uint32_t i = 0; i < nCount; ++i)
        if (!HexByteToken(p, pEnd, pOut[i])) return false;
    return true;
}

}  // namespace

// True for a blank or ';' line, false for the first line that is neither, which is left unread for
// the frame readers.
bool CTrcParser::Header(std::string_view strLine) {
    const std::string_view s = Trim(strLine);
    if (s.empty()) return true;
    if (s[0] != ';') return false;
    if (s.starts_with(";$FILEVERSION=")) {
        m_strVersion = std::string(Trim(s.substr(14)));
        // atoi stops at the dot, so "2.1" gives major 2 and the part after the dot gives minor 1.
        // Text without a number gives 0, which selects Line1.
        m_nMajor = std::atoi(m_strVersion.c_str());
        const std::size_t nDot = m_strVersion.find('.');
        m_nMinor = nDot == std::string::npos ? 0 : std::atoi(m_strVersion.c_str() + nDot + 1);
    } else if (s.starts_with(";$STARTTIME=")) {
        // The copy into a string gives atof the terminating zero that a view lacks.
        m_dStartDays = std::atof(std::string(s.substr(12)).c_str());
    } else if (s.starts_with(";$COLUMNS=")) {
        // "N,O,T,B" is kept as "NOTB", one letter a column. Case matters: 'L' is a length code and
        // 'l' a byte count, 'd' a direction and 'D' the data.
        m_strColumns.clear();
        for (char c : s.substr(10))
            if (c != ',' && !IsBlank(c)) m_strColumns += c;
    }
    // Worked out again after each ';' line, so the version and the columns may come in either
    // order.
    m_bFastColumns = m_nMajor >= 2 && m_strColumns == "NOTBIdRLD";
    return true;
}

// pEnd may lie beyond this line. Blanks do not include '\n', so a line that is too short fails a
// check instead of running on into the next. Returns the start of the next line.
const char* CTrcParser::Fast(const char* p, const char* pEnd, CLogChunk& out) const {
    // "      1         0.000 DT 1 0265EDE6 Rx - 8  62 D4 ..." of the columns
    // N,O,T,B,I,d,R,L,D (2.1 as PCAN-View writes it) and a data or CAN FD
    // frame. Any other line, or one with any doubt about it, is left to Line.
    if (!m_bFastColumns) return nullptr;
    const char* q = SkipBlanks(p, pEnd);
    // Only the form of the message number is checked; its value is not used.
    const std::size_t nNumber = DigitRun(q, pEnd, 20);
    if (nNumber == 0 || q + nNumber == pEnd || !IsBlank(q[nNumber])) return nullptr;
    q = SkipBlanks(q + nNumber, pEnd);
    int64_t nTime = 0;
    // 6 stands for milliseconds: "100.250" becomes 100250000 ns. A signed time is refused here and
    // left to ParseTime.
    if (!FastTime(q, pEnd, 6, nTime) || q == pEnd || !IsBlank(*q)) return nullptr;
    q = SkipBlanks(q, pEnd);
    if (pEnd - q < 3 || !IsBlank(q[2])) return nullptr;
    uint8_t nFlags = 0;
    if (q[0] == 'D' && q[1] == 'T')
        nFlags = 0;
    else if (q[0] == 'F' && q[1] == 'D')
        nFlags = lfFd;
    else if (q[0] == 'F' && q[1] == 'B')
        nFlags = lfFd | lfBrs;
    else if (q[0] == 'F' && q[1] == 'E')
        nFlags = lfFd | lfEsi;
    else if (q[0] == 'B' && q[1] == 'I')
        nFlags = lfFd | lfBrs | lfEsi;
    else
        return nullptr;
    q = SkipBlanks(q + 3, pEnd);
    uint32_t nBus = 0, nId = 0;
    if (!FastDecimal(q, pEnd, nBus)) return nullptr;
    const int nDigits = FastHexNumber(q, pEnd, nId);
    // The same rule as in TrcId; the two must agree, or a frame's kind would depend on which
    // reader took it.
    const bool bExtended = nDigits > 4 || nId > 0x7FF;
    if (nDigits == 0 || q == pEnd || !IsBlank(*q) || nId > 0x1FFFFFFF) return nullptr;
    q = SkipBlanks(q, pEnd);
    if (pEnd - q < 3 || (q[0] != 'R' && q[0] != 'T') || q[1] != 'x' || !IsBlank(q[2])) return nullptr;
    if (q[0] == 'T') nFlags |= lfTx;
    q = SkipBlanks(q + 3, pEnd);
    while (q < pEnd && !IsBlank(*q) && *q != '\r' && *q != '\n') ++q;  // reserved
    if (q == pEnd || !IsBlank(*q)) return nullptr;
    q = SkipBlanks(q, pEnd);
    const std::size_t nDlcDigits = DigitRun(q, pEnd, 3);
    // The line may end right after the length code, as it does for a frame without data.
    if (nDlcDigits == 0 || nDlcDigits > 2 || !TokenEnds(q + nDlcDigits, pEnd)) return nullptr;
    const auto nDlc = static_cast<uint32_t>(DigitsValue(q, nDlcDigits));
    if (nDlc > 15) return nullptr;
    q += nDlcDigits;
    // Code 9 means 12 bytes in a CAN FD frame but 8 in a classic one. The largest result, 64, is
    // the size of aData.
    const uint32_t nLength = (nFlags & lfFd) ? FdLength(nDlc) : std::min<uint32_t>(nDlc, 8);
    uint8_t aData[64];
    if (!FastHexBytes(q, pEnd, aData, nLength)) return nullptr;
    // What follows the data is left aside, as by Line.
    const char* pNl = static_cast<const char*>(std::memchr(q, '\n', static_cast<std::size_t>(pEnd - q)));
    // The only change to out, made after the last check, so a refused line cannot be counted
    // twice.
    out.Add(nTime, out.Channel(nBus), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nLength));
    return pNl ? pNl + 1 : pEnd;
}

void CTrcParser::Line(std::string_view strLine, uint64_t nLine, CLogChunk& out) {
    const std::string_view s = Trim(strLine);
    if (s.empty() || s[0] == ';') return;
    CEngineText why;
    const char* p = s.data();
    // Both readers set why before they return false, and Problem is called only then.
    if (!(m_nMajor >= 2 ? Line2(p, p + s.size(), out, why) : Line1(p, p + s.size(), out, why)))
        out.Problem(nLine, why);
}

// The minor version decides which columns exist: a type from 1, a bus from 2 and a reserved column
// from 3. Without a bus column the frame goes to bus 1.
bool CTrcParser::Line1(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy) {
    // N) TIME [BUS] [TYPE] ID [-] DLC BYTES... | RTR
    const std::string_view strNumber = Token(p, pEnd);
    // The comma operator stores the reason and then makes the return value false; the other
    // failures here and in Line2 do the same.
    if (strNumber.size() < 2 || strNumber.back() != ')')
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no message number 'N)' at the start"), false;
    int64_t nTime = 0;
    if (!ParseTime(Token(p, pEnd), 1000000, nTime))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no time offset in milliseconds"), false;
    uint32_t nBus = 1;
    if (m_nMinor >= 2 && !ParseDec(Token(p, pEnd), nBus))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no bus number"), false;
    uint8_t nFlags = 0;
    if (m_nMinor >= 1) {
        const std::string_view strType = Token(p, pEnd);
        // Error and warning lines are counted and left at once, before their remaining columns
        // could fail as an identifier or length.
        if (strType == "Error") {
            ++out.m_nErrorFrames;
            return true;
        }
        if (strType == "Warng") {
            ++out.m_nIgnored;
            return true;
        }
        if (strType == "Tx")
            nFlags |= lfTx;
        else if (strType != "Rx")
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no type Rx, Tx, Warng or Error"), false;
    }
    uint32_t nId = 0;
    bool bExtended = false;
    if (!TrcId(Token(p, pEnd), nId, bExtended))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no identifier of 4 or 8 hex digits"), false;
    if (m_nMinor >= 3) Token(p, pEnd);  // reserved
    uint32_t nDlc = 0;
    if (!ParseDec(Token(p, pEnd), nDlc) || nDlc > 15)
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no length of 0 to 15"), false;
    uint8_t aData[8] = {};
    // Looks ahead with a copy, so that p still stands at the first data byte when the token is not
    // "RTR".
    const char* pData = p;
    if (Token(pData, pEnd) == "RTR") {
        out.Add(nTime, out.Channel(nBus), nId, bExtended, nFlags | lfRemote, aData, 0);
        return true;
    }
    const uint32_t nCount = nDlc > 8 ? 8 : nDlc;
    if (!ReadBytes(p, pEnd, nCount, aData))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "fewer data bytes than the length says"), false;
    out.Add(nTime, out.Channel(nBus), nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}

// Walks the column letters and the line together, one token a column. Flags and lengths gathered
// on the way are used at 'D', so the type and length columns have to come before it.
bool CTrcParser::Line2(const char* p, const char* pEnd, CLogChunk& out, CEngineText& rWhy) {
    int64_t nTime = 0;
    uint32_t nBus = 1, nId = 0, nDlc = 0, nLength = 0;
    bool bExtended = false, bHaveLength = false, bHaveDlc = false;
    uint8_t nFlags = 0;
    for (const char c : m_strColumns) {
        switch (c) {
            case 'N':
                Token(p, pEnd);
                break;
            case 'O': {
                p = SkipBlanks(p, pEnd);
                const char* q = p;
                if (!(FastTime(q, pEnd, 6, nTime) && (q == pEnd || IsBlank(*q))) &&
                    !ParseTime(Token(p, pEnd), 1000000, nTime))
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no time offset in milliseconds"), false;
                // After a fast read q is ahead and p catches up. After ParseTime, which takes
                // forms such as "-0.5", Token has already moved p past the time and q is not
                // ahead.
                if (q > p) p = q;
                break;
            }
            case 'T': {
                const std::string_view strType = Token(p, pEnd);
                if (strType == "DT") {
                } else if (strType == "FD") {
                    nFlags |= lfFd;
                } else if (strType == "FB") {
                    nFlags |= lfFd | lfBrs;
                } else if (strType == "FE") {
                    nFlags |= lfFd | lfEsi;
                } else if (strType == "BI") {
                    nFlags |= lfFd | lfBrs | lfEsi;
                } else if (strType == "RR") {
                    nFlags |= lfRemote;
                } else if (strType == "ER") {
                    ++out.m_nErrorFrames;
                    // Left here, since no frame is added and the columns that follow need not be
                    // read.
                    return true;
                } else if (strType == "ST" || strType == "EC" || strType == "EV") {
                    // Status, error counter and user events.
                    ++out.m_nIgnored;
                    return true;
                } else {
                    return rWhy = {QT_TRANSLATE_NOOP("CEngineText", "unknown message type '%1'"), strType},
                           false;
                }
                break;
            }
            case 'B':
                if (!ParseDec(Token(p, pEnd), nBus))
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no bus number"), false;
                break;
            case 'I':
                if (!TrcId(Token(p, pEnd), nId, bExtended))
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no identifier of 4 or 8 hex digits"),
                           false;
                break;
            case 'd': {
                const std::string_view strDir = Token(p, pEnd);
                if (strDir == "Tx")
                    nFlags |= lfTx;
                else if (strDir != "Rx")
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no direction Rx or Tx"), false;
                break;
            }
            case 'R':
                Token(p, pEnd);
                break;
            case 'L':
                if (!ParseDec(Token(p, pEnd), nDlc) || nDlc > 15)
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no length code of 0 to 15"), false;
                bHaveDlc = true;
                break;
            case 'l':
                if (!ParseDec(Token(p, pEnd), nLength) || nLength > 64)
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no length of 0 to 64"), false;
                bHaveLength = true;
                break;
            case 'D': {
                // A byte count from 'l' wins over the code from 'L'. With the code alone, 13 gives
                // 32 bytes for CAN FD and 8 for a classic frame.
                if (!bHaveLength) nLength = (nFlags & lfFd) ? FdLength(nDlc) : (nDlc > 8 ? 8 : nDlc);
                if (!bHaveLength && !bHaveDlc)
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no length column"), false;
                // A remote frame carries no data, so no bytes are looked for whatever length its
                // line states.
                if (nFlags & lfRemote) nLength = 0;
                // Only an 'l' column can lead here, as a length code is already cut to 8 for
                // classic frames.
                if (!(nFlags & lfFd) && nLength > 8)
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "more than 8 bytes in a classic frame"),
                           false;
                uint8_t aData[64] = {};
                if (!ReadBytes(p, pEnd, nLength, aData))
                    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "fewer data bytes than the length says"),
                           false;
                out.Add(nTime, out.Channel(nBus), nId, bExtended, nFlags, aData,
                        static_cast<uint8_t>(nLength));
                // The data column ends the line; columns listed after it are not read.
                return true;
            }
            default:
                // A column of an unknown letter still uses up its token, which keeps the later
                // columns in step.
                Token(p, pEnd);
                break;
        }
    }
    // Reached when the list has no 'D'; an empty column list comes straight here.
    return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no data column"), false;
}
