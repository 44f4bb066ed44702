/*
 * Packs the arguments of an engine text into one byte string and turns them back into English.
 * Each append writes a head, then the bytes it measures. ArgAt steps from head to head to find an
 * argument, and AppendEnglish fills the template's places, calling itself for an argument that is
 * a template of its own.
 */
#include "EngineText.h"

namespace {

// Reads the head of the argument at rPos: its size and kind.
bool ReadHead(std::string_view strArgs, std::size_t& rPos, std::size_t& rSize, bool& rEngine) {
    uint64_t n = 0;
    for (int nShift = 0; rPos < strArgs.size() && nShift < 64; nShift += 7) {
        const auto c = static_cast<unsigned char>(strArgs[rPos++]);
        n |= static_cast<uint64_t>(c & 0x7F) << nShift;
        if (!(c & 0x80)) {
            rEngine = (n & 1) != 0;
            rSize = static_cast<std::size_t>(n >> 1);
            // A size beyond the bytes left is refused, which keeps ArgAt's steps inside the
            // string.
            return rSize <= strArgs.size() - rPos;
        }
    }
    return false;
}

}  // namespace

void CEngineText::AppendHead(std::size_t nSize, bool bEngine) {
    // A plain text of 100 bytes gives n = 200, written low group first as 0xC8 0x01.
    uint64_t n = (static_cast<uint64_t>(nSize) << 1) | (bEngine ? 1 : 0);
    do {
        const auto c = static_cast<char>(n & 0x7F);
        n >>= 7;
        m_strArgs += n ? static_cast<char>(c | 0x80) : c;
    } while (n);
}

void CEngineText::AppendPlain(std::string_view s) {
    AppendHead(s.size(), false);
    m_strArgs += s;
}

void CEngineText::AppendEngine(const CEngineText& text) {
    const std::string_view strTemplate = text.Template();
    AppendHead(strTemplate.size() + 1 + text.m_strArgs.size(), true);
    m_strArgs += strTemplate;
    m_strArgs += '\0';
    m_strArgs += text.m_strArgs;
}

bool CEngineText::ArgAt(std::string_view strArgs, int n, Arg& rArg) {
    std::size_t nPos = 0, nSize = 0;
    bool bEngine = false;
    for (int i = 0;; ++i) {
        if (!ReadHead(strArgs, nPos, nSize, bEngine)) return false;
        if (i == n) break;
        nPos += nSize;
    }
    const std::string_view strArg = strArgs.substr(nPos, nSize);
    rArg = {strArg, bEngine, {}};
    if (bEngine) {
        // The template ends at its NUL, which the arguments follow.
        const std::size_t nNul = strArg.find('\0');
        rArg.strText = strArg.substr(0, nNul);
        rArg.strArgs = nNul == std::string_view::npos ? std::string_view() : strArg.substr(nNul + 1);
    }
    return true;
}

void CEngineText::AppendEnglish(std::string_view strTemplate, std::string_view strArgs, std::string& rOut) {
    std::size_t nFrom = 0;
    for (std::size_t i = 0; i < strTemplate.size(); ++i) {
        const int nPlace = PlaceAt(strTemplate, i);
        Arg arg;
        // A place without an argument stays in the output as written, since nFrom does not move.
        if (!nPlace || !ArgAt(strArgs, nPlace - 1, arg)) continue;
        rOut.append(strTemplate.substr(nFrom, i - nFrom));
        if (arg.bEngine)
            AppendEnglish(arg.strText, arg.strArgs, rOut);
        else
            rOut.append(arg.strText);
        // Steps over both characters: a place at 5 leaves i on its digit at 6, and copying resumes
        // at 7.
        nFrom = ++i + 1;
    }
    rOut.append(strTemplate.substr(nFrom));
}

std::string CEngineText::English() const {
    std::string s;
    AppendEnglish(s);
    return s;
}
