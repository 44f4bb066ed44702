/*
 * Turns the lines of a comma-separated CAN log into frames, error counts and problems in a
 * CLogChunk. IsHeader tells whether a line looks like a heading; Header takes the first line that
 * isn't blank as the heading and records what each column holds, the time unit and whether data is
 * base64. Line depends on that column map, so Header must have taken its line before: Row finds
 * each field's meaning by its position, and a row that fails becomes one problem.
 */
#include <algorithm>
#include <string>

#include "TextParsers.h"
#include "TextScan.h"

using namespace logscan;

namespace {

// Strips any mix of blanks, quotes and carriage returns from both ends. The result is a view into
// the caller's text, valid only as long as that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r' || s.front() == '"')) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r' || s.back() == '"')) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so each char passes through unsigned char first.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The fields of a line at its commas.
template <class Fn>
void Fields(std::string_view strLine, Fn fn) {
    std::size_t nAt = 0;
    // The end is tested after the call, so "a,,b" gives three fields, the middle one empty, and an
    // empty line still gives one.
    for (std::size_t i = 0;; ++i) {
        const std::size_t nComma = strLine.find(',', nAt);
        fn(i, Trim(strLine.substr(nAt,
                                  nComma == std::string_view::npos ? std::string_view::npos : nComma - nAt)));
        if (nComma == std::string_view::npos) return;
        nAt = nComma + 1;
    }
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Collects six bits a digit and writes a byte whenever eight are there. "AQI=" has digits 0, 16
// and 8: after two, 12 bits give byte 01 and leave 4; the third makes 10, giving 02 and leaving 2
// that are dropped. Reading stops at the first '='.
bool Base64(std::string_view s, uint8_t* pOut, uint32_t& rCount) {
    uint32_t nBits = 0, nAcc = 0, n = 0;
    for (char c : s) {
        if (c == '=') break;
        const int d = Base64Digit(c);
        if (d < 0) return false;
        nAcc = nAcc << 6 | static_cast<uint32_t>(d);
        nBits += 6;
        if (nBits >= 8) {
            nBits -= 8;
            // pOut has room for 64 bytes; a 65th fails the field rather than being cut off.
            if (n == 64) return false;
            pOut[n++] = static_cast<uint8_t>(nAcc >> nBits);
        }
    }
    rCount = n;
    return true;
}

bool HexData(std::string_view s, uint8_t* pOut, uint32_t& rCount) {
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    uint32_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (IsBlank(s[i])) {
            ++i;
            continue;
        }
        // Blanks may stand between bytes but a byte needs both its digits, so an odd digit at the
        // end fails.
        if (i + 1 >= s.size() || n == 64) return false;
        const uint8_t hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        // Two values of at most 15 never combine to more than 15, so one test covers both digits.
        if ((hi | lo) > 15) return false;
        pOut[n++] = static_cast<uint8_t>(hi << 4 | lo);
        i += 2;
    }
    rCount = n;
    return true;
}

bool IsTrue(std::string_view s) {
    return s == "1" || s == "true" || s == "True" || s == "TRUE";
}

}  // namespace

// Wants a time, an identifier and a data column together, so that a line with only one or two such
// names is not taken for a heading.
bool CCsvParser::IsHeader(std::string_view strLine) {
    bool bTime = false, bId = false, bData = false;
    Fields(strLine, [&](std::size_t, std::string_view f) {
        const std::string s = Lower(f);
        bTime = bTime || s == "time" || s == "timestamp" || s == "time stamp" || s == "ms";
        bId = bId || s == "addr" || s == "id" || s == "arbitration_id" || s == "identifier";
        bData = bData || s == "data" || s == "d1";
    });
    return bTime && bId && bData;
}

// True means the line was used up here: a blank line before the heading, or the heading itself.
// Every later call returns false, which leaves the line to be read as a row.
bool CCsvParser::Header(std::string_view strLine) {
    if (m_bHeader) return false;
    if (Trim(strLine).empty()) return true;
    m_bHeader = true;
    Fields(strLine, [&](std::size_t, std::string_view f) {
        const std::string s = Lower(f);
        Col c = cOther;
        uint8_t nByte = 0;
        if (s == "time" || s == "timestamp")
            c = cTime;
        else if (s == "time stamp")
            c = cTime, m_nNanosPerUnit = 1000;  // microseconds
        else if (s == "ms")
            c = cTime, m_nNanosPerUnit = 1000000;
        else if (s == "addr" || s == "id" || s == "arbitration_id" || s == "identifier")
            c = cId;
        else if (s == "extended" || s == "ext" || s == "is_extended_id")
            c = cExtended;
        else if (s == "bus" || s == "channel")
            c = cBus;
        else if (s == "len" || s == "length" || s == "dlc")
            c = cLength;
        else if (s == "data")
            c = cData;
        else if (s == "dir" || s == "direction")
            c = cDir;
        else if (s == "remote" || s == "rtr")
            c = cRemote;
        else if (s == "error")
            c = cError;
        else if (s.size() >= 2 && s[0] == 'd' && std::all_of(s.begin() + 1, s.end(), IsDigit)) {
            // Columns count from 1 and bytes from 0: "d1" is byte 0 and "d64" byte 63, while "d0"
            // stays cOther and is ignored.
            const int n = std::atoi(s.c_str() + 1);
            if (n >= 1 && n <= 64) c = cByte, nByte = static_cast<uint8_t>(n - 1);
        }
        // Holds for the data column wherever it stands, since rows are read after the whole
        // heading.
        if (s == "arbitration_id") m_bBase64 = true;
        // Both vectors grow by one for each field, so that one column index serves for both.
        m_vecCol.push_back(c);
        m_vecByte.push_back(nByte);
    });
    return true;
}

void CCsvParser::Line(std::string_view strLine, uint64_t nLine, CLogChunk& out) {
    if (Trim(strLine).empty()) return;
    CEngineText why;
    if (!Row(strLine, out, why)) out.Problem(nLine, why);
}

bool CCsvParser::Row(std::string_view strLine, CLogChunk& out, CEngineText& rWhy) {
    int64_t nTime = 0;
    uint32_t nId = 0, nLength = 0, nData = 0, nBytes = 0;
    int nDigits = 0;
    bool bTime = false, bId = false, bExtended = false, bHaveExtended = false, bLength = false, bOk = true;
    bool bError = false;
    uint8_t nFlags = 0;
    uint8_t aData[64] = {};
    std::string_view strBus = "0";
    Fields(strLine, [&](std::size_t i, std::string_view f) {
        // After the first failure the other fields are skipped, so the reason kept is the
        // leftmost. Fields beyond the heading's columns are ignored.
        if (!bOk || i >= m_vecCol.size()) return;
        switch (m_vecCol[i]) {
            case cTime:
                bTime = ParseTime(f, m_nNanosPerUnit, nTime);
                if (!bTime) bOk = false, rWhy = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a time"), f};
                break;
            case cId:
                bId = ParseHex(f, nId, &nDigits);
                if (!bId)
                    bOk = false, rWhy = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a hex identifier"), f};
                break;
            case cExtended:
                bHaveExtended = true;
                bExtended = IsTrue(f);
                break;
            case cBus:
                if (!f.empty()) strBus = f;
                break;
            case cLength:
                bLength = ParseDec(f, nLength) && nLength <= 64;
                if (!bLength)
                    bOk = false,
                    rWhy = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a length of 0 to 64"), f};
                break;
            case cData:
                if (!(m_bBase64 ? Base64(f, aData, nData) : HexData(f, aData, nData)))
                    bOk = false, rWhy = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not data bytes"), f};
                break;
            case cByte: {
                uint32_t nByte = 0;
                // An empty cell adds no byte by itself, but one before a filled cell counts as 0:
                // 11 in d1 and 33 in d3 give three bytes, 11 00 33.
                if (f.empty()) break;
                if (f.size() > 2 || !ParseHex(f, nByte)) {
                    bOk = false, rWhy = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a hex byte"), f};
                    break;
                }
                aData[m_vecByte[i]] = static_cast<uint8_t>(nByte);
                nBytes = std::max<uint32_t>(nBytes, m_vecByte[i] + 1u);
                break;
            }
            case cDir:
                if (f == "Tx" || f == "TX" || f == "tx") nFlags |= lfTx;
                break;
            case cRemote:
                if (IsTrue(f)) nFlags |= lfRemote;
                break;
            case cError:
                bError = IsTrue(f);
                break;
            case cOther:
                break;
        }
    });
    if (!bOk) return false;
    if (!bTime || !bId) return rWhy = QT_TRANSLATE_NOOP("CEngineText", "no time or identifier"), false;
    // Error frames are only counted, not stored, and leave before the identifier's range is
    // checked.
    if (bError) {
        ++out.m_nErrorFrames;
        return true;
    }
    // Without a column that says so, the value decides: 7FF is a standard identifier, 800 an
    // extended one. With the column, 800 not marked extended is refused below.
    if (!bHaveExtended) bExtended = nId > 0x7FF;
    if (nId > (bExtended ? 0x1FFFFFFFu : 0x7FFu))
        return rWhy = QT_TRANSLATE_NOOP("CEngineText", "identifier out of range"), false;
    // The bytes given, as many as the length says where there is one.
    uint32_t nCount = std::max(nData, nBytes);
    if (bLength && !(nFlags & lfRemote)) {
        // A length of 3 with 8 bytes given keeps the first 3; a length of 8 with 2 given fails.
        // Remote frames skip this, as they carry no data whatever their length says.
        if (nLength > nCount)
            return rWhy = QT_TRANSLATE_NOOP("CEngineText", "fewer data bytes than the length says"), false;
        nCount = nLength;
    }
    if (nFlags & lfRemote) nCount = 0;
    if (nCount > 8) nFlags |= lfFd;
    uint32_t nBus = 0;
    // A bus written as a number is looked up by value, so "1" and "01" are one channel; other text
    // is looked up as a name.
    const uint16_t nChannel = ParseDec(strBus, nBus) ? out.Channel(nBus) : out.Channel(strBus);
    out.Add(nTime, nChannel, nId, bExtended, nFlags, aData, static_cast<uint8_t>(nCount));
    return true;
}
