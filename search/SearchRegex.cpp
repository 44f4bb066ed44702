/*
 * Runs a compiled instruction list over UTF-8 text as a DFA whose states are made on demand.
 * Search and Find get a start state from Intern, then for each character ask MatchBefore whether a
 * match ends in front of it and let Step move on; MatchAtEnd answers for the end of the text. All
 * of these rest on Closure, which follows the instructions that read nothing. State numbers index
 * both m_vecState and m_vecNext, and Intern may empty the two, so a number obtained before such a
 * call may be void after it.
 */
#include "SearchRegex.h"

#include <algorithm>
#include <cstring>

#include "SearchRegexParts.h"
#include "TextFold.h"

using namespace searchregex;

namespace {

// Bounds the transition table as well: 2000 states with 128 entries of four bytes come to
// 1,024,000 bytes.
constexpr std::size_t kMaxStates = 2000;

// Flags of a DFA state.
constexpr uint8_t kAtStart = 1;     // nothing read yet
constexpr uint8_t kPrevWord = 2;    // the last character read is a word character
constexpr uint8_t kUnanchored = 4;  // a match may start at every position: the start is added to each step

bool IsWord(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

struct CSearchRegex::State {
    // Sorted and without duplicates once interned. Jumps and assertions among them are not
    // followed yet, since \b and $ depend on what comes next.
    std::vector<int32_t> vecPending;
    uint8_t nFlags = 0;
    // Filled on first use: -1 not computed yet, otherwise 0 or 1.
    int8_t aMatch[3] = {-1, -1, -1};  // before a non-word character, before a word character, at the end
};

CSearchRegex::CSearchRegex() = default;
CSearchRegex::~CSearchRegex() = default;

// Expects c already folded when case is ignored, and the ranges sorted and merged as Compile
// leaves them. Negation is applied last, so bitmap and ranges both describe the class without its
// '^'.
bool CSearchRegex::Accepts(const Class& cls, char32_t c) const {
    bool bIn;
    if (c < 128) {
        bIn = (cls.aAscii[c >> 6] >> (c & 63)) & 1;
    } else {
        // Pairing c with the highest code point makes a range that starts at c sort no later than
        // the key, so the element before the result is the last range starting at or below c.
        auto it = std::upper_bound(cls.vecRange.begin(), cls.vecRange.end(), Range{c, kMaxCodePoint});
        bIn = it != cls.vecRange.begin() && std::prev(it)->second >= c;
    }
    return bIn != cls.bNegated;
}

// Equal sets must give equal keys, hence the sorting: {7, 3, 7} becomes {3, 7}, and the key is the
// flag byte followed by those two numbers. The caller's vector is changed.
int CSearchRegex::Intern(std::vector<int32_t>& vecPending, uint8_t nFlags) {
    std::sort(vecPending.begin(), vecPending.end());
    vecPending.erase(std::unique(vecPending.begin(), vecPending.end()), vecPending.end());
    std::string strKey(1 + vecPending.size() * sizeof(int32_t), '\0');
    strKey[0] = static_cast<char>(nFlags);
    if (!vecPending.empty())
        std::memcpy(strKey.data() + 1, vecPending.data(), vecPending.size() * sizeof(int32_t));
    auto it = m_mapState.find(strKey);
    if (it != m_mapState.end()) return it->second;
    if (m_vecState.size() >= kMaxStates) {
        // A pattern whose DFA would be huge: start the cache afresh rather than grow it.
        m_vecState.clear();
        m_vecNext.clear();
        m_mapState.clear();
    }
    const int nState = static_cast<int>(m_vecState.size());
    m_vecState.push_back({vecPending, nFlags});
    m_vecNext.resize(m_vecNext.size() + 128, -1);
    m_mapState.emplace(std::move(strKey), nState);
    return nState;
}

bool CSearchRegex::Closure(const State& state, bool bNextWord, bool bAtEnd,
                           std::vector<int32_t>* pConsumers) {
    // An instruction counts as visited when its mark equals the current number, so nothing is
    // cleared between calls. Only when the counter wraps to 0 could old marks look current, and
    // they are reset then.
    if (++m_nMark == 0) {
        std::fill(m_vecMark.begin(), m_vecMark.end(), 0);
        m_nMark = 1;
    }
    m_vecStack.assign(state.vecPending.rbegin(), state.vecPending.rend());
    if (state.nFlags & kUnanchored) m_vecStack.push_back(0);
    const bool bPrevWord = state.nFlags & kPrevWord;
    bool bMatch = false;
    while (!m_vecStack.empty()) {
        const int32_t pc = m_vecStack.back();
        m_vecStack.pop_back();
        // Also ends loops that read nothing, such as the one compiled from (a*)*.
        if (m_vecMark[static_cast<std::size_t>(pc)] == m_nMark) continue;
        m_vecMark[static_cast<std::size_t>(pc)] = m_nMark;
        const Inst& inst = m_vecInst[static_cast<std::size_t>(pc)];
        bool bPass = false;
        switch (inst.op) {
            case opClass:
                if (pConsumers) pConsumers->push_back(pc);
                break;
            case opMatch:
                bMatch = true;
                break;
            case opJmp:
                m_vecStack.push_back(inst.x);
                break;
            case opSplit:
                m_vecStack.push_back(inst.y);
                m_vecStack.push_back(inst.x);
                break;
            case opBol:
                bPass = state.nFlags & kAtStart;
                break;
            case opEol:
                bPass = bAtEnd;
                break;
            case opWordB:
                bPass = bPrevWord != bNextWord;
                break;
            case opNotWordB:
                bPass = bPrevWord == bNextWord;
                break;
        }
        if (bPass) m_vecStack.push_back(pc + 1);
    }
    return bMatch;
}

bool CSearchRegex::MatchBefore(int nState, bool bNextWord) {
    int8_t& rMatch = m_vecState[static_cast<std::size_t>(nState)].aMatch[bNextWord ? 1 : 0];
    // The reference stays valid across the call because Closure leaves m_vecState alone.
    if (rMatch < 0) rMatch = Closure(m_vecState[static_cast<std::size_t>(nState)], bNextWord, false, nullptr);
    return rMatch;
}

bool CSearchRegex::MatchAtEnd(int nState) {
    int8_t& rMatch = m_vecState[static_cast<std::size_t>(nState)].aMatch[2];
    if (rMatch < 0) rMatch = Closure(m_vecState[static_cast<std::size_t>(nState)], false, true, nullptr);
    return rMatch;
}

int CSearchRegex::Step(int nState, char32_t c) {
    const char32_t folded = m_bIgnoreCase ? FoldCodePoint(c) : c;
    // State 5 and 'a' (97) share slot 5 * 128 + 97 = 737. The index is meaningful for ASCII only;
    // other characters are worked out each time.
    const std::size_t nSlot = static_cast<std::size_t>(nState) * 128 + c;
    if (c < 128 && m_vecNext[nSlot] >= 0) return m_vecNext[nSlot];
    const bool bWord = IsWord(c);
    m_vecConsumers.clear();
    Closure(m_vecState[static_cast<std::size_t>(nState)], bWord, false, &m_vecConsumers);
    m_vecPending.clear();
    for (int32_t pc : m_vecConsumers)
        if (Accepts(m_vecClass[static_cast<std::size_t>(m_vecInst[static_cast<std::size_t>(pc)].x)], folded))
            m_vecPending.push_back(pc + 1);
    // kAtStart is dropped here, so '^' holds only before the first character.
    const uint8_t nFlags =
        (m_vecState[static_cast<std::size_t>(nState)].nFlags & kUnanchored) | (bWord ? kPrevWord : 0);
    const std::size_t nStates = m_vecState.size();
    const int nNext = Intern(m_vecPending, nFlags);
    // Interning may have emptied the cache, and nState with it.
    if (c < 128 && m_vecState.size() >= nStates) m_vecNext[nSlot] = nNext;
    return nNext;
}

bool CSearchRegex::Search(std::string_view text) {
    std::vector<int32_t> vecEmpty;
    int nState = Intern(vecEmpty, kAtStart | kUnanchored);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const char32_t c = static_cast<unsigned char>(text[i]) < 0x80 ? static_cast<unsigned char>(text[i])
                                                                      : DecodeUtf8(text.substr(i), n);
        if (MatchBefore(nState, IsWord(c))) return true;
        nState = Step(nState, c);
        i += n;
    }
    return MatchAtEnd(nState);
}

bool CSearchRegex::Find(std::string_view text, std::size_t& rPos, std::size_t& rLength) {
    // Settles the texts without a match in one pass, before the start positions are tried one by
    // one.
    if (!Search(text)) return false;
    bool bPrevWord = false;
    for (std::size_t nStart = 0; nStart <= text.size();) {
        std::vector<int32_t> vecStart{0};
        // These states lack kUnanchored, so a match found from them begins at nStart. The flags
        // still describe the text before nStart, which ^ and \b need.
        int nState = Intern(vecStart,
                            static_cast<uint8_t>((nStart == 0 ? kAtStart : 0) | (bPrevWord ? kPrevWord : 0)));
        std::size_t nEnd = std::string_view::npos;
        std::size_t i = nStart;
        for (; i < text.size();) {
            std::size_t n;
            const char32_t c = DecodeUtf8(text.substr(i), n);
            // Later ends overwrite earlier ones, which yields the longest match: a+ on "xaab"
            // records 2, then 3 from start 1, giving position 1 and length 2.
            if (MatchBefore(nState, IsWord(c))) nEnd = i;
            nState = Step(nState, c);
            i += n;
            if (m_vecState[static_cast<std::size_t>(nState)].vecPending.empty()) break;
        }
        // Skipped when the loop stopped early, because $ may hold only at the real end.
        if (i == text.size() && MatchAtEnd(nState)) nEnd = i;
        if (nEnd != std::string_view::npos) {
            rPos = nStart;
            rLength = nEnd - nStart;
            return true;
        }
        if (nStart == text.size()) break;
        std::size_t n;
        bPrevWord = IsWord(DecodeUtf8(text.substr(nStart), n));
        nStart += n;
    }
    return false;
}
