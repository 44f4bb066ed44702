/*
 * Reads one line of text as a CAN frame, in candump's forms, as "ID: bytes" or as bare bytes.
 * ParseFrameLine drops a timestamp, then picks the form by the first '#', else the first ':', else
 * by whether the caller requires an identifier. ReadId and the byte readers fill the same
 * FrameLine, and the first of them that fails sets the error and ends the parse.
 */
#include "FrameLine.h"

#include <vector>

namespace {

// The largest payload of a CAN FD frame.
constexpr std::size_t kMaxBytes = 64;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view s) {
    constexpr std::size_t kShown = 20;
    return "'" + std::string(s.substr(0, kShown)) + (s.size() > kShown ? "...'" : "'");
}

std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> vec;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        std::size_t nStart = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > nStart) vec.push_back(s.substr(nStart, i - nStart));
    }
    return vec;
}

bool ReadId(std::string_view strText, FrameLine& f, std::string& strError) {
    std::string_view strDigits = strText;
    // "0x" alone keeps its prefix and is then refused for its 'x'.
    if (strDigits.size() > 2 && strDigits[0] == '0' && (strDigits[1] == 'x' || strDigits[1] == 'X'))
        strDigits.remove_prefix(2);
    // At most 8 digits, so the shifts below lose nothing in 32 bits.
    if (strDigits.empty() || strDigits.size() > 8) {
        strError = "identifier " + Quoted(strText) + " is not 1 to 8 hex digits";
        return false;
    }
    uint32_t nId = 0;
    for (char c : strDigits) {
        int d = HexDigit(c);
        if (d < 0) {
            strError = "identifier " + Quoted(strText) + " is not hexadecimal";
            return false;
        }
        nId = nId << 4 | static_cast<uint32_t>(d);
    }
    // An extended identifier has 29 bits.
    if (nId > 0x1FFFFFFF) {
        strError = "identifier " + Quoted(strText) + " is above 0x1FFFFFFF";
        return false;
    }
    f.bHasId = true;
    f.nId = nId;
    // The way it is written counts too: "123" is standard, "00000123" is extended with the same
    // value, and "800" is extended because a standard identifier ends at 0x7FF.
    f.bExtended = strDigits.size() == 8 || nId > 0x7FF;
    return true;
}

bool AddByte(FrameLine& f, int nHigh, int nLow, std::string& strError) {
    if (f.nLength == kMaxBytes) {
        strError = "more than 64 data bytes";
        return false;
    }
    f.aData[f.nLength++] = static_cast<uint8_t>(nHigh << 4 | nLow);
    return true;
}

// Hex bytes: a run of digit pairs, pairs optionally split by '.', ' ' or ','
// (candump writes "01.02.03"), each pair optionally written "0x12".
bool ReadBytes(std::string_view strText, FrameLine& f, std::string& strError) {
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
                // The run of digits is taken whole, so "0x123" is refused rather than split into
                // bytes.
                if (nEnd - i - 2 > 2) {
                    strError = Quoted(strText.substr(i, nEnd - i)) + " is not a hex byte";
                    return false;
                }
                // "0x5" is the byte 05: with a single digit the high half is 0, and the last digit
                // of the run is the low half.
                int nHigh = nEnd - i - 2 == 2 ? HexDigit(strText[i + 2]) : 0;
                if (!AddByte(f, nHigh, HexDigit(strText[nEnd - 1]), strError)) return false;
                i = nEnd;
                continue;
            }
        }
        std::size_t nEnd = i;
        while (nEnd < strText.size() && HexDigit(strText[nEnd]) >= 0) ++nEnd;
        if (nEnd == i) {
            std::size_t nBad = i;
            while (nBad < strText.size() && !IsSpace(strText[nBad])) ++nBad;
            strError = Quoted(strText.substr(i, nBad - i)) + " is not a hex byte";
            return false;
        }
        // "DEADBEEF" gives four bytes, but "123" is refused, as it could be split in two ways.
        if ((nEnd - i) % 2 != 0) {
            // A lone digit between separators is a byte of one digit ("1.2.3").
            bool bSeparated = nEnd - i == 1;
            if (!bSeparated) {
                strError = Quoted(strText.substr(i, nEnd - i)) + " has an odd number of hex digits";
                return false;
            }
            if (!AddByte(f, 0, HexDigit(strText[i]), strError)) return false;
            i = nEnd;
            continue;
        }
        for (std::size_t k = i; k < nEnd; k += 2)
            if (!AddByte(f, HexDigit(strText[k]), HexDigit(strText[k + 1]), strError)) return false;
        i = nEnd;
    }
    return true;
}

// candump's compact form after the identifier: "#data", "#R", "##Fdata".
bool ReadCompactData(std::string_view strText, FrameLine& f, std::string& strError) {
    // The caller has cut the first '#', so "123##1AABB" arrives here as "#1AABB": flags 1, data AA
    // BB.
    if (!strText.empty() && strText[0] == '#') {
        strText.remove_prefix(1);
        int nFlags = strText.empty() ? -1 : HexDigit(strText[0]);
        if (nFlags < 0) {
            strError = "CAN FD frame without its flags digit after '##'";
            return false;
        }
        f.bFd = true;
        f.nFdFlags = static_cast<uint8_t>(nFlags);
        strText.remove_prefix(1);
    } else if (!strText.empty() && (strText[0] == 'R' || strText[0] == 'r')) {
        f.bRemote = true;
        return true;
    }
    // ReadBytes would skip blanks, so they must be refused here: in this form the data is one
    // word.
    if (strText.find_first_of(" \t") != std::string_view::npos) {
        strError = "blank inside the data " + Quoted(strText);
        return false;
    }
    return ReadBytes(strText, f, strError);
}

}  // namespace

// On failure rFrame may already hold the identifier and some bytes, so it counts only when the
// result is true.
bool ParseFrameLine(std::string_view strLine, FrameLineIds ids, FrameLine& rFrame, std::string& strError) {
    rFrame = FrameLine();
    strError.clear();
    std::string_view s = Trim(strLine);
    // candump -L: "(seconds) interface frame".
    if (!s.empty() && s[0] == '(') {
        std::size_t nClose = s.find(')');
        if (nClose == std::string_view::npos) {
            strError = "timestamp without its ')'";
            return false;
        }
        s = Trim(s.substr(nClose + 1));
    }
    if (s.empty()) {
        strError = "empty line";
        return false;
    }

    std::size_t nHash = s.find('#');
    if (nHash != std::string_view::npos) {
        // An interface name may come before the frame: the identifier is the
        // last word before the '#'.
        std::vector<std::string_view> vecHead = Split(s.substr(0, nHash));
        // A blank right before '#' means the last word is not joined to it, as in "can0 #11". The
        // empty test comes first and ensures that nHash is above 0.
        if (vecHead.empty() || s[nHash - 1] == ' ' || s[nHash - 1] == '\t') {
            strError = "no identifier before '#'";
            return false;
        }
        return ReadId(vecHead.back(), rFrame, strError) &&
               ReadCompactData(Trim(s.substr(nHash + 1)), rFrame, strError);
    }

    std::size_t nColon = s.find(':');
    if (nColon != std::string_view::npos) {
        // "ID: bytes"; the colon may stand alone or end the identifier.
        std::vector<std::string_view> vecHead = Split(s.substr(0, nColon));
        if (vecHead.empty()) {
            strError = "no identifier before ':'";
            return false;
        }
        return ReadId(vecHead.back(), rFrame, strError) && ReadBytes(s.substr(nColon + 1), rFrame, strError);
    }
    if (ids == FrameLineIds::required) {
        // "can0  123   [4]  DE AD BE EF" or "0x123 DE AD": an interface name
        // is a first word that is no identifier.
        std::vector<std::string_view> vecTokens = Split(s);
        std::size_t nNext = 0;
        std::string strIgnored;
        FrameLine probe;
        // The probe keeps this trial away from rFrame and strError. "can0" fails for its 'n', so
        // the identifier is the second word; at least two words are asked for, so that one exists.
        if (vecTokens.size() >= 2 && !ReadId(vecTokens[0], probe, strIgnored)) nNext = 1;
        if (!ReadId(vecTokens[nNext], rFrame, strError)) return false;
        ++nNext;
        // The length in brackets is skipped, not compared with the bytes that follow.
        if (nNext < vecTokens.size() && vecTokens[nNext].front() == '[') ++nNext;  // candump's "[4]"
        // An identifier alone is a frame without data.
        if (nNext == vecTokens.size()) return true;
        // The words are views into s, so the difference of the pointers is where the data begins.
        return ReadBytes(s.substr(static_cast<std::size_t>(vecTokens[nNext].data() - s.data())), rFrame,
                         strError);
    }
    // Without an identifier, DecodeLine decodes the bytes as its default message.
    return ReadBytes(s, rFrame, strError);
}
