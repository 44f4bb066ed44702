#include "FrameLine.h"

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kMaxBytes = 64;

constexpr auto kHexDigits = [] {
    std::array<int8_t, 256> a{};
    a.fill(-1);
    for (int c = '0'; c <= '9'; ++c) a[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) a[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) a[static_cast<std::size_t>(c)] = static_cast<int8_t>(c - 'A' + 10);
    return a;
}();

int HexDigit(char c) {
    return kHexDigits[static_cast<uint8_t>(c)];
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A part of the line as an error quotes it: its start where it is long.
std::string Shown(std::string_view s) {
    constexpr std::size_t kShown = 20;
    return std::string(s.substr(0, kShown)) + (s.size() > kShown ? "..." : "");
}

// The last blank-separated word of s; empty when s is blank.
std::string_view LastWord(std::string_view s) {
    std::size_t nEnd = s.size();
    while (nEnd > 0 && IsSpace(s[nEnd - 1])) --nEnd;
    std::size_t nStart = nEnd;
    while (nStart > 0 && !IsSpace(s[nStart - 1])) --nStart;
    return s.substr(nStart, nEnd - nStart);
}

// The first word of s at or after nFrom; empty when there is none. nFrom is
// left just past it.
std::string_view NextWord(std::string_view s, std::size_t& nFrom) {
    while (nFrom < s.size() && IsSpace(s[nFrom])) ++nFrom;
    std::size_t nStart = nFrom;
    while (nFrom < s.size() && !IsSpace(s[nFrom])) ++nFrom;
    return s.substr(nStart, nFrom - nStart);
}

bool ReadId(std::string_view strText, FrameLine& f, CEngineText& rError) {
    std::string_view strDigits = strText;
    if (strDigits.size() > 2 && strDigits[0] == '0' && (strDigits[1] == 'x' || strDigits[1] == 'X'))
        strDigits.remove_prefix(2);
    if (strDigits.empty() || strDigits.size() > 8) {
        rError = {QT_TRANSLATE_NOOP("CEngineText", "identifier '%1' is not 1 to 8 hex digits"),
                  Shown(strText)};
        return false;
    }
    uint32_t nId = 0;
    for (char c : strDigits) {
        int d = HexDigit(c);
        if (d < 0) {
            rError = {QT_TRANSLATE_NOOP("CEngineText", "identifier '%1' is not hexadecimal"), Shown(strText)};
            return false;
        }
        nId = nId << 4 | static_cast<uint32_t>(d);
    }
    if (nId > 0x1FFFFFFF) {
        rError = {QT_TRANSLATE_NOOP("CEngineText", "identifier '%1' is above 0x1FFFFFFF"), Shown(strText)};
        return false;
    }
    f.bHasId = true;
    f.nId = nId;
    f.bExtended = strDigits.size() == 8 || nId > 0x7FF;
    return true;
}

bool AddByte(FrameLine& f, int nHigh, int nLow, CEngineText& rError) {
    if (f.nLength == kMaxBytes) {
        rError = QT_TRANSLATE_NOOP("CEngineText", "more than 64 data bytes");
        return false;
    }
    f.aData[f.nLength++] = static_cast<uint8_t>(nHigh << 4 | nLow);
    return true;
}

// Hex bytes: a run of digit pairs, pairs optionally split by '.', ' ' or ','
// (candump writes "01.02.03"), each pair optionally written "0x12".
bool ReadBytes(std::string_view strText, FrameLine& f, CEngineText& rError) {
    std::size_t i = 0;
    while (i < strText.size()) {
        char c = strText[i];
        if (IsSpace(c) || c == '.' || c == ',') {
            ++i;
            continue;
        }
        if (c == '0' && i + 1 < strText.size() && (strText[i + 1] == 'x' || strText[i + 1] == 'X')) {
            // "0x" is a prefix only where a byte follows it.
            if (i + 2 < strText.size() && HexDigit(strText[i + 2]) >= 0) {
                std::size_t nEnd = i + 2;
                while (nEnd < strText.size() && HexDigit(strText[nEnd]) >= 0) ++nEnd;
                if (nEnd - i - 2 > 2) {
                    rError = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a hex byte"),
                              Shown(strText.substr(i, nEnd - i))};
                    return false;
                }
                int nHigh = nEnd - i - 2 == 2 ? HexDigit(strText[i + 2]) : 0;
                if (!AddByte(f, nHigh, HexDigit(strText[nEnd - 1]), rError)) return false;
                i = nEnd;
                continue;
            }
        }
        std::size_t nEnd = i;
        while (nEnd < strText.size() && HexDigit(strText[nEnd]) >= 0) ++nEnd;
        if (nEnd == i) {
            std::size_t nBad = i;
            while (nBad < strText.size() && !IsSpace(strText[nBad])) ++nBad;
            rError = {QT_TRANSLATE_NOOP("CEngineText", "'%1' is not a hex byte"),
                      Shown(strText.substr(i, nBad - i))};
            return false;
        }
        if ((nEnd - i) % 2 != 0) {
            // A lone digit between separators is a byte of one digit ("1.2.3").
            bool bSeparated = nEnd - i == 1;
            if (!bSeparated) {
                rError = {QT_TRANSLATE_NOOP("CEngineText", "'%1' has an odd number of hex digits"),
                          Shown(strText.substr(i, nEnd - i))};
                return false;
            }
            if (!AddByte(f, 0, HexDigit(strText[i]), rError)) return false;
            i = nEnd;
            continue;
        }
        for (std::size_t k = i; k < nEnd; k += 2)
            if (!AddByte(f, HexDigit(strText[k]), HexDigit(strText[k + 1]), rError)) return false;
        i = nEnd;
    }
    return true;
}

// Bytes written as candump writes them, digit pairs and nothing else: most
// lines of a log, read without the checks ReadBytes needs for other forms.
// False, with f unchanged, for anything else.
bool ReadPlainBytes(std::string_view strText, FrameLine& f) {
    if (strText.size() % 2 != 0 || strText.size() > 2 * kMaxBytes) return false;
    uint8_t aData[kMaxBytes];
    for (std::size_t i = 0; i < strText.size(); i += 2) {
        const int nHigh = HexDigit(strText[i]), nLow = HexDigit(strText[i + 1]);
        if ((nHigh | nLow) < 0) return false;
        aData[i / 2] = static_cast<uint8_t>(nHigh << 4 | nLow);
    }
    f.nLength = static_cast<uint8_t>(strText.size() / 2);
    std::memcpy(f.aData, aData, f.nLength);
    return true;
}

// candump's compact form after the identifier: "#data", "#R", "##Fdata".
bool ReadCompactData(std::string_view strText, FrameLine& f, CEngineText& rError) {
    if (!strText.empty() && strText[0] == '#') {
        strText.remove_prefix(1);
        int nFlags = strText.empty() ? -1 : HexDigit(strText[0]);
        if (nFlags < 0) {
            rError = QT_TRANSLATE_NOOP("CEngineText", "CAN FD frame without its flags digit after '##'");
            return false;
        }
        f.bFd = true;
        f.nFdFlags = static_cast<uint8_t>(nFlags);
        strText.remove_prefix(1);
    } else if (!strText.empty() && (strText[0] == 'R' || strText[0] == 'r')) {
        f.bRemote = true;
        return true;
    }
    if (ReadPlainBytes(strText, f)) return true;
    if (strText.find_first_of(" \t") != std::string_view::npos) {
        rError = {QT_TRANSLATE_NOOP("CEngineText", "blank inside the data '%1'"), Shown(strText)};
        return false;
    }
    return ReadBytes(strText, f, rError);
}

}  // namespace

bool ParseFrameLine(std::string_view strLine, FrameLineIds ids, FrameLine& rFrame, CEngineText& rError) {
    rFrame = FrameLine();
    rError = {};
    std::string_view s = Trim(strLine);
    // candump -L: "(seconds) interface frame".
    if (!s.empty() && s[0] == '(') {
        std::size_t nClose = s.find(')');
        if (nClose == std::string_view::npos) {
            rError = QT_TRANSLATE_NOOP("CEngineText", "timestamp without its ')'");
            return false;
        }
        s = Trim(s.substr(nClose + 1));
    }
    if (s.empty()) {
        rError = QT_TRANSLATE_NOOP("CEngineText", "empty line");
        return false;
    }
    // A direction flag ends the line, a blank before it.
    if (s.size() > 2 && (s.back() == 'R' || s.back() == 'T') && IsSpace(s[s.size() - 2])) {
        rFrame.cDirection = s.back();
        s = Trim(s.substr(0, s.size() - 1));
    }

    std::size_t nHash = s.find('#');
    if (nHash != std::string_view::npos) {
        // An interface name may come before the frame: the identifier is the
        // last word before the '#'.
        const std::string_view strId = LastWord(s.substr(0, nHash));
        if (strId.empty() || s[nHash - 1] == ' ' || s[nHash - 1] == '\t') {
            rError = QT_TRANSLATE_NOOP("CEngineText", "no identifier before '#'");
            return false;
        }
        return ReadId(strId, rFrame, rError) && ReadCompactData(Trim(s.substr(nHash + 1)), rFrame, rError);
    }

    std::size_t nColon = s.find(':');
    if (nColon != std::string_view::npos) {
        // "ID: bytes"; the colon may stand alone or end the identifier.
        const std::string_view strId = LastWord(s.substr(0, nColon));
        if (strId.empty()) {
            rError = QT_TRANSLATE_NOOP("CEngineText", "no identifier before ':'");
            return false;
        }
        return ReadId(strId, rFrame, rError) && ReadBytes(s.substr(nColon + 1), rFrame, rError);
    }
    if (ids == FrameLineIds::required) {
        // "can0  123   [4]  DE AD BE EF" or "0x123 DE AD": an interface name
        // is a first word that is no identifier.
        std::size_t nAt = 0;
        std::string_view strId = NextWord(s, nAt);
        std::string_view strNext = NextWord(s, nAt);
        CEngineText ignored;
        FrameLine probe;
        if (!strNext.empty() && !ReadId(strId, probe, ignored)) {
            strId = strNext;
            strNext = NextWord(s, nAt);
        }
        if (!ReadId(strId, rFrame, rError)) return false;
        // candump's "[4]" says how many bytes follow.
        int nSaid = -1;
        if (!strNext.empty() && strNext.front() == '[') {
            const std::string_view strCount = strNext;
            nSaid = 0;
            std::size_t k = 1;
            for (; k < strCount.size() && strCount[k] >= '0' && strCount[k] <= '9' && nSaid <= 64; ++k)
                nSaid = nSaid * 10 + (strCount[k] - '0');
            if (k == 1 || k + 1 != strCount.size() || strCount[k] != ']' || nSaid > 64) {
                rError = {QT_TRANSLATE_NOOP("CEngineText", "length '%1' is not [0] to [64]"),
                          Shown(strCount)};
                return false;
            }
            strNext = NextWord(s, nAt);
        }
        if (!strNext.empty() &&
            !ReadBytes(s.substr(static_cast<std::size_t>(strNext.data() - s.data())), rFrame, rError))
            return false;
        if (nSaid >= 0 && nSaid != rFrame.nLength) {
            rError = {rFrame.nLength == 1
                          ? QT_TRANSLATE_NOOP("CEngineText", "length [%1] but %2 byte given")
                          : QT_TRANSLATE_NOOP("CEngineText", "length [%1] but %2 bytes given"),
                      nSaid, int{rFrame.nLength}};
            return false;
        }
        return true;
    }
    return ReadBytes(s, rFrame, rError);
}
