/*
 * Turns pattern text into the instructions and character classes that the matcher runs. Compile
 * creates the object and hands it to a Parser, whose Run builds a tree by recursive descent,
 * measures it with Size and only then lets Emit write instructions. The parse methods share one
 * position and one error: the first failure is kept, More then answers false, and the calls unwind
 * without reading on. Classes are stored in the object while parsing, and Compile finally folds,
 * sorts and merges their ranges, which the matcher's lookup depends on.
 */
#include "SearchRegexParts.h"

#include <algorithm>

#include "TextFold.h"

using namespace searchregex;

namespace {

// Counts the final opMatch too, so the tree itself may take up to 4999.
constexpr std::size_t kMaxInsts = 5000;
// The top level has depth 0, so 100 nested groups pass and the 101st is refused. This bounds the
// recursion of the parse methods and also that of Size and Emit, which follow the same nesting.
constexpr int kMaxDepth = 100;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Parses the pattern into a tree and compiles the tree into instructions.
class CSearchRegex::Parser {
public:
    Parser(CSearchRegex& re, std::string_view pattern) : m_re(re), m_s(pattern) {}

    bool Run(Error& rError, std::size_t& rPos) {
        int nRoot = ParseAlternation(0);
        // ParseSequence stops at a ')' without consuming it, and at the top level no group is
        // there to take it, so leftover text means a stray one.
        if (m_error == reNone && m_i < m_s.size()) Fail(reUnmatchedClose);
        if (m_error == reNone && Size(nRoot) + 1 > kMaxInsts) Fail(reTooLarge);
        if (m_error != reNone) {
            rError = m_error;
            rPos = std::min(m_nErrorPos, m_s.size());
            return false;
        }
        Emit(nRoot);
        // Must come last: the matcher goes on to the instruction after a class or assertion, and
        // this one guarantees that there is such an instruction.
        m_re.m_vecInst.push_back({opMatch});
        return true;
    }

private:
    enum Kind { nEmpty, nClass, nCat, nAlt, nRepeat, nAssert };
    struct Node {
        Kind kind;
        // Index into m_vecClass for nClass, an Op value for nAssert.
        int32_t nValue = 0;          // class, or assertion op
        int32_t nMin = 0, nMax = 0;  // repeat; nMax -1 for no limit
        // Indices into m_vecNode rather than pointers, since the vector may move its nodes as it
        // grows.
        std::vector<int32_t> vecKid;
    };

    int Add(Kind kind, int32_t nValue = 0, int32_t nMin = 0, int32_t nMax = 0,
            std::vector<int32_t> vecKid = {}) {
        m_vecNode.push_back({kind, nValue, nMin, nMax, std::move(vecKid)});
        return static_cast<int>(m_vecNode.size()) - 1;
    }
    // Records the current position, so a caller that wants to blame an earlier place has to move
    // m_i back before calling.
    void Fail(Error error) {
        if (m_error != reNone) return;
        m_error = error;
        m_nErrorPos = m_i;
    }
    // False after a failure as well as at the end, which is what stops the parsing loops.
    bool More() const { return m_error == reNone && m_i < m_s.size(); }
    char Peek() const { return m_s[m_i]; }

    char32_t NextCodePoint() {
        std::size_t n;
        char32_t c = DecodeUtf8(m_s.substr(m_i), n);
        m_i += n;
        return c;
    }

    int ParseAlternation(int nDepth) {
        if (nDepth > kMaxDepth) {
            Fail(reTooDeep);
            return Add(nEmpty);
        }
        std::vector<int32_t> vecAlt{ParseSequence(nDepth)};
        while (More() && Peek() == '|') {
            ++m_i;
            vecAlt.push_back(ParseSequence(nDepth));
        }
        if (vecAlt.size() == 1) return vecAlt[0];
        return Add(nAlt, 0, 0, 0, std::move(vecAlt));
    }

    // An empty sequence is legal, as in "a|" or "()", and becomes an nEmpty node that compiles to
    // nothing.
    int ParseSequence(int nDepth) {
        std::vector<int32_t> vecItem;
        while (More() && Peek() != '|' && Peek() != ')') {
            bool bAssertion = false;
            int nAtom = ParseAtom(nDepth, bAssertion);
            if (m_error != reNone) break;
            nAtom = ParseQuantifier(nAtom, bAssertion);
            vecItem.push_back(nAtom);
        }
        if (vecItem.size() == 1) return vecItem[0];
        if (vecItem.empty()) return Add(nEmpty);
        return Add(nCat, 0, 0, 0, std::move(vecItem));
    }

    // A {n}, {n,} or {n,m} at the parser's position: its counts, and the
    // parser moved past it. False, and the position unchanged, when there is
    // none (a '{' that opens none stands for itself).
    bool ParseBraces(int& rMin, int& rMax) {
        std::size_t i = m_i + 1;
        auto Number = [&](int& rOut) {
            std::size_t nStart = i;
            long long n = 0;
            while (i < m_s.size() && m_s[i] >= '0' && m_s[i] <= '9') {
                // Clamped at each digit so that a long run of digits cannot overflow, while the
                // digits are still all consumed.
                n = std::min<long long>(n * 10 + (m_s[i] - '0'), 1LL << 40);
                ++i;
            }
            // Any larger count becomes kMaxRepeat + 1, enough for ParseQuantifier to refuse it:
            // {5000} arrives as 1001.
            rOut = static_cast<int>(std::min<long long>(n, kMaxRepeat + 1));
            return i > nStart;
        };
        // A minimum is required, so "{,5}" is no quantifier and its '{' is matched literally.
        if (!Number(rMin)) return false;
        rMax = rMin;
        if (i < m_s.size() && m_s[i] == ',') {
            ++i;
            if (!Number(rMax)) rMax = -1;
        }
        if (i >= m_s.size() || m_s[i] != '}') return false;
        m_i = i + 1;
        return true;
    }

    // Takes one quantifier at most. In "a**" the second '*' reaches ParseAtom as the start of a
    // new item and fails there.
    int ParseQuantifier(int nAtom, bool bAssertion) {
        if (!More()) return nAtom;
        int nMin, nMax;
        const std::size_t nAt = m_i;
        switch (Peek()) {
            case '*':
                nMin = 0, nMax = -1, ++m_i;
                break;
            case '+':
                nMin = 1, nMax = -1, ++m_i;
                break;
            case '?':
                nMin = 0, nMax = 1, ++m_i;
                break;
            case '{':
                if (!ParseBraces(nMin, nMax)) return nAtom;
                break;
            default:
                return nAtom;
        }
        // bAssertion is set for a bare ^, $, \b or \B only. A group around one, as in (^)*, does
        // not set it and may be repeated.
        if (bAssertion) {
            m_i = nAt;
            Fail(reNothingToRepeat);
            return nAtom;
        }
        // A maximum of -1 means no limit, so it must not be compared with the minimum.
        if (nMin > kMaxRepeat || nMax > kMaxRepeat || (nMax >= 0 && nMax < nMin)) {
            m_i = nAt;
            Fail(reBadRepeat);
            return nAtom;
        }
        // The automaton follows sets of instructions with no preference among them, so laziness
        // would change nothing and the mark is just skipped.
        if (More() && Peek() == '?') ++m_i;  // lazy: matches the same texts
        return Add(nRepeat, 0, nMin, nMax, {nAtom});
    }

    int ClassNode(Class cls) {
        m_re.m_vecClass.push_back(std::move(cls));
        return Add(nClass, static_cast<int32_t>(m_re.m_vecClass.size()) - 1);
    }
    int SingleNode(char32_t c) {
        Class cls;
        cls.vecRange.push_back({c, c});
        return ClassNode(std::move(cls));
    }

    // ParseSequence calls this only when a character is left and it is neither '|' nor ')'.
    // rAssertion is set for items that read no character, which tells ParseQuantifier to refuse a
    // repeat.
    int ParseAtom(int nDepth, bool& rAssertion) {
        const char c = Peek();
        switch (c) {
            case '^':
            case '$':
                ++m_i;
                rAssertion = true;
                return Add(nAssert, c == '^' ? opBol : opEol);
            case '.': {
                ++m_i;
                Class cls;
                cls.bNegated = true;
                cls.vecRange = {{'\n', '\n'}, {'\r', '\r'}, {0x2028, 0x2029}};
                return ClassNode(std::move(cls));
            }
            case '(':
                return ParseGroup(nDepth);
            case '[':
                return ParseClass();
            case '*':
            case '+':
            case '?':
                Fail(reNothingToRepeat);
                return Add(nEmpty);
            case '{': {
                int nMin, nMax;
                // With counts that parse, as in "{2}" at the start of a sequence, there is nothing
                // to repeat. Otherwise the position has not moved and the '{' is taken as a
                // character.
                if (ParseBraces(nMin, nMax)) {
                    Fail(reNothingToRepeat);
                    return Add(nEmpty);
                }
                ++m_i;
                return SingleNode('{');
            }
            case '\\':
                return ParseEscapeAtom(rAssertion);
            default:
                return SingleNode(NextCodePoint());
        }
    }

    // Returns the node of the contents without a node for the group itself, as captures are not
    // recorded. The parentheses matter only in that a quantifier then applies to the whole of it.
    int ParseGroup(int nDepth) {
        const std::size_t nOpen = m_i;
        ++m_i;
        if (m_i < m_s.size() && m_s[m_i] == '?') {
            std::string_view rest = m_s.substr(m_i);
            if (rest.starts_with("?:")) {
                m_i += 2;
            } else if (rest.starts_with("?=") || rest.starts_with("?!") || rest.starts_with("?<=") ||
                       rest.starts_with("?<!")) {
                Fail(reLookAround);
                return Add(nEmpty);
            } else if (rest.starts_with("?<")) {
                std::size_t nClose = rest.find('>');
                // The offset counts from the '?', so 2 means "?<>", an empty name. Otherwise the
                // name is passed over without being checked or kept.
                if (nClose == std::string_view::npos || nClose == 2) {
                    Fail(reBadGroup);
                    return Add(nEmpty);
                }
                m_i += nClose + 1;
            } else {
                Fail(reBadGroup);
                return Add(nEmpty);
            }
        }
        int nInner = ParseAlternation(nDepth + 1);
        if (m_error != reNone) return nInner;
        if (m_i >= m_s.size() || m_s[m_i] != ')') {
            m_i = nOpen;
            Fail(reUnmatchedOpen);
            return nInner;
        }
        ++m_i;
        return nInner;
    }

    // \d \w \s and their capitals as a class; false for any other letter.
    static bool ShorthandClass(char c, Class& rClass) {
        rClass = Class();
        switch (c) {
            case 'd':
            case 'D':
                rClass.vecRange = {{'0', '9'}};
                break;
            case 'w':
            case 'W':
                rClass.vecRange = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
                break;
            case 's':
            case 'S':
                rClass.vecRange = {{'\t', '\r'},     {' ', ' '},       {0xA0, 0xA0},     {0x1680, 0x1680},
                                   {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F},
                                   {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
                break;
            default:
                return false;
        }
        rClass.bNegated = c == 'D' || c == 'W' || c == 'S';
        return true;
    }

    // The character of an escape other than a class or an assertion, with
    // the parser on the character after the backslash.
    char32_t EscapedCharacter(bool bInClass) {
        const char c = m_s[m_i];
        auto Hex = [&](std::size_t nDigits) -> char32_t {
            // m_i is on the 'x' or 'u', so the digits occupy m_i + 1 to m_i + nDigits. For \x41
            // the value grows from 4 to 4 * 16 + 1 = 65, which is 'A'.
            if (m_i + nDigits >= m_s.size()) {
                Fail(reBadEscape);
                return 0;
            }
            char32_t v = 0;
            for (std::size_t k = 1; k <= nDigits; ++k) {
                int h = HexValue(m_s[m_i + k]);
                if (h < 0) {
                    Fail(reBadEscape);
                    return 0;
                }
                v = v * 16 + static_cast<char32_t>(h);
            }
            m_i += nDigits + 1;
            return v;
        };
        switch (c) {
            case 't':
                ++m_i;
                return '\t';
            case 'n':
                ++m_i;
                return '\n';
            case 'v':
                ++m_i;
                return '\v';
            case 'f':
                ++m_i;
                return '\f';
            case 'r':
                ++m_i;
                return '\r';
            case 'b':
                // Only inside brackets does \b mean backspace; outside, ParseEscapeAtom has
                // already taken it as the word assertion.
                if (bInClass) {
                    ++m_i;
                    return '\b';
                }
                break;
            case '0':
                // \0 stands for the null character only when no digit follows; something like \01
                // is refused.
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] >= '0' && m_s[m_i + 1] <= '9') {
                    Fail(reBackReference);
                    return 0;
                }
                ++m_i;
                return 0;
            case 'c':
                // Setting bit 0x20 maps capitals to small letters for the test. The result is the
                // letter's place in the alphabet: \cJ gives 74 % 32 = 10, a line feed, and \cj
                // gives the same.
                if (m_i + 1 < m_s.size() && ((m_s[m_i + 1] | 0x20) >= 'a' && (m_s[m_i + 1] | 0x20) <= 'z')) {
                    m_i += 2;
                    return static_cast<char32_t>(m_s[m_i - 1] % 32);
                }
                Fail(reBadEscape);
                return 0;
            case 'x':
                return Hex(2);
            case 'u':
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == '{') {
                    std::size_t k = m_i + 2;
                    char32_t v = 0;
                    // Stopping as soon as the value exceeds the limit keeps it from overflowing,
                    // however many digits are written. Leading zeros do no harm.
                    while (k < m_s.size() && HexValue(m_s[k]) >= 0 && v <= kMaxCodePoint)
                        v = v * 16 + static_cast<char32_t>(HexValue(m_s[k++]));
                    if (k == m_i + 2 || k >= m_s.size() || m_s[k] != '}' || v > kMaxCodePoint) {
                        Fail(reBadEscape);
                        return 0;
                    }
                    m_i = k + 1;
                    return v;
                }
                return Hex(4);
            default:
                break;
        }
        if (c >= '1' && c <= '9') {
            Fail(reBackReference);
            return 0;
        }
        // Any other character stands for itself, read as a whole code point so that an escaped
        // non-ASCII character is not split.
        return NextCodePoint();
    }

    int ParseEscapeAtom(bool& rAssertion) {
        ++m_i;
        if (m_i >= m_s.size()) {
            --m_i;
            Fail(reBadEscape);
            return Add(nEmpty);
        }
        const char c = m_s[m_i];
        if (c == 'b' || c == 'B') {
            ++m_i;
            rAssertion = true;
            return Add(nAssert, c == 'b' ? opWordB : opNotWordB);
        }
        if (c == 'k') {
            Fail(reBackReference);
            return Add(nEmpty);
        }
        Class cls;
        if (ShorthandClass(c, cls)) {
            ++m_i;
            return ClassNode(std::move(cls));
        }
        const std::size_t nAt = m_i - 1;
        char32_t ch = EscapedCharacter(false);
        // Moves the reported position from inside the escape back to its backslash.
        if (m_error != reNone && m_nErrorPos > nAt) m_nErrorPos = nAt;
        return SingleNode(ch);
    }

    // A ']' right after the opening closes the class, so [] accepts nothing and [^] accepts every
    // character. Ranges are collected as written, possibly overlapping, and are put in order later
    // by Compile.
    int ParseClass() {
        const std::size_t nOpen = m_i;
        ++m_i;
        Class cls;
        if (m_i < m_s.size() && m_s[m_i] == '^') {
            cls.bNegated = true;
            ++m_i;
        }
        std::vector<Range> vecRange;
        // One member: a character (bSingle) or a shorthand class merged into vecRange.
        auto Member = [&](char32_t& rChar) -> bool {
            if (m_s[m_i] != '\\') {
                rChar = NextCodePoint();
                return true;
            }
            ++m_i;
            if (m_i >= m_s.size()) {
                Fail(reUnterminatedClass);
                return false;
            }
            Class shorthand;
            if (ShorthandClass(m_s[m_i], shorthand)) {
                ++m_i;
                std::vector<Range> vecAdd = shorthand.vecRange;
                // The bracket has a single bNegated for all its members, so a negated shorthand is
                // added as the ranges between its own: \D becomes 0 to '/' and ':' to the highest
                // code point.
                if (shorthand.bNegated) {
                    std::vector<Range> vecInverse;
                    char32_t nNext = 0;
                    for (const Range& r : vecAdd) {
                        if (r.first > nNext) vecInverse.push_back({nNext, r.first - 1});
                        nNext = r.second + 1;
                    }
                    vecInverse.push_back({nNext, kMaxCodePoint});
                    vecAdd.swap(vecInverse);
                }
                vecRange.insert(vecRange.end(), vecAdd.begin(), vecAdd.end());
                return false;
            }
            // Handled apart so that an escaped '-' is a plain member and not a range sign.
            if (m_s[m_i] == '-') {
                ++m_i;
                rChar = '-';
                return true;
            }
            rChar = EscapedCharacter(true);
            return m_error == reNone;
        };
        while (true) {
            // Member returns false for a failure as well as for a shorthand, and this test at the
            // head of the loop tells the two apart.
            if (m_error != reNone) return Add(nEmpty);
            if (m_i >= m_s.size()) {
                m_i = nOpen;
                Fail(reUnterminatedClass);
                return Add(nEmpty);
            }
            if (m_s[m_i] == ']') {
                ++m_i;
                break;
            }
            const std::size_t nAt = m_i;
            char32_t lo;
            if (!Member(lo)) continue;
            // A '-' just before the ']' is a member itself, as in [a-]. After a shorthand it is
            // one too: in [\d-z] the loop has started over, so '-' is read as a first character.
            if (m_i + 1 < m_s.size() && m_s[m_i] == '-' && m_s[m_i + 1] != ']') {
                ++m_i;
                char32_t hi;
                if (!Member(hi)) {
                    // [a-\d]: the '-' and the first character stand for themselves.
                    vecRange.push_back({lo, lo});
                    vecRange.push_back({'-', '-'});
                    continue;
                }
                if (hi < lo) {
                    m_i = nAt;
                    Fail(reBadRange);
                    return Add(nEmpty);
                }
                vecRange.push_back({lo, hi});
            } else {
                vecRange.push_back({lo, lo});
            }
        }
        cls.vecRange = std::move(vecRange);
        return ClassNode(std::move(cls));
    }

    // Instructions the node compiles to.
    std::size_t Size(int nNode) const {
        const Node& node = m_vecNode[static_cast<std::size_t>(nNode)];
        switch (node.kind) {
            case nEmpty:
                return 0;
            case nClass:
            case nAssert:
                return 1;
            case nCat:
            case nAlt: {
                // Every alternative but the last needs an opSplit before it and an opJmp after it.
                std::size_t n = node.kind == nAlt ? 2 * (node.vecKid.size() - 1) : 0;
                for (int32_t k : node.vecKid) n = std::min(n + Size(k), kMaxInsts + 1);
                return n;
            }
            case nRepeat: {
                const std::size_t nKid = Size(node.vecKid[0]);
                const std::size_t nCopies = node.nMax < 0 ? static_cast<std::size_t>(node.nMin) + 1
                                                          : static_cast<std::size_t>(node.nMax);
                // The 2 is charged even when the body is empty. This limits the time Emit spends
                // as well: (){1000} counts 2000, so repeating it 1000 times more is refused
                // although it would write nothing.
                return std::min(nCopies * (nKid + 2), kMaxInsts + 1);
            }
        }
        return 0;
    }

    int32_t Pc() const { return static_cast<int32_t>(m_re.m_vecInst.size()); }
    // Returns the index of the new instruction, so that a target not known yet can be filled in
    // later.
    int32_t EmitInst(Op op, int32_t x = 0, int32_t y = 0) {
        m_re.m_vecInst.push_back({op, x, y});
        return Pc() - 1;
    }

    void Emit(int nNode) {
        const Node& node = m_vecNode[static_cast<std::size_t>(nNode)];
        switch (node.kind) {
            case nEmpty:
                return;
            case nClass:
                EmitInst(opClass, node.nValue);
                return;
            case nAssert:
                EmitInst(static_cast<Op>(node.nValue));
                return;
            case nCat:
                for (int32_t k : node.vecKid) Emit(k);
                return;
            // For a|b this gives 0: split to 1 or 3, 1: a, 2: jump to 4, 3: b. The jump targets
            // are filled in at the end, when the address after the last alternative is known.
            case nAlt: {
                std::vector<int32_t> vecJump;
                for (std::size_t k = 0; k < node.vecKid.size(); ++k) {
                    int32_t nSplit = -1;
                    if (k + 1 < node.vecKid.size()) nSplit = EmitInst(opSplit, Pc() + 1);
                    Emit(node.vecKid[k]);
                    if (k + 1 < node.vecKid.size()) {
                        vecJump.push_back(EmitInst(opJmp));
                        m_re.m_vecInst[static_cast<std::size_t>(nSplit)].y = Pc();
                    }
                }
                for (int32_t j : vecJump) m_re.m_vecInst[static_cast<std::size_t>(j)].x = Pc();
                return;
            }
            case nRepeat: {
                const int32_t nKid = node.vecKid[0];
                // Each required copy is compiled anew from the same node, and the copies share the
                // class it refers to.
                for (int k = 0; k < node.nMin; ++k) Emit(nKid);
                if (node.nMax < 0) {
                    // The loop is one more copy behind a split: a+ gives 0: a, 1: split to 2 or 4,
                    // 2: a, 3: jump to 1.
                    const int32_t nSplit = EmitInst(opSplit, Pc() + 1);
                    Emit(nKid);
                    EmitInst(opJmp, nSplit);
                    m_re.m_vecInst[static_cast<std::size_t>(nSplit)].y = Pc();
                    return;
                }
                std::vector<int32_t> vecSplit;
                // Each optional copy has a split in front that can leave for the common end:
                // a{2,4} gives a, a, split to 3 or 6, a, split to 5 or 6, a.
                for (int k = node.nMin; k < node.nMax; ++k) {
                    vecSplit.push_back(EmitInst(opSplit, Pc() + 1));
                    Emit(nKid);
                }
                for (int32_t s : vecSplit) m_re.m_vecInst[static_cast<std::size_t>(s)].y = Pc();
                return;
            }
        }
    }

    CSearchRegex& m_re;
    std::string_view m_s;
    std::size_t m_i = 0;
    Error m_error = reNone;
    std::size_t m_nErrorPos = 0;
    std::vector<Node> m_vecNode;
};

std::unique_ptr<CSearchRegex> CSearchRegex::Compile(std::string_view pattern, bool bIgnoreCase, Error& rError,
                                                    std::size_t& rPos) {
    rError = reNone;
    rPos = 0;
    std::unique_ptr<CSearchRegex> pRe(new CSearchRegex);
    pRe->m_bIgnoreCase = bIgnoreCase;
    Parser parser(*pRe, pattern);
    // The partly filled object is released with pRe on this return.
    if (!parser.Run(rError, rPos)) return nullptr;

    for (Class& cls : pRe->m_vecClass) {
        // Folding comes before negation is applied, so [^A] holds both 'A' and 'a' here and turns
        // both down when matching.
        if (bIgnoreCase) {
            // Text is folded before it is matched, so a class holds the folded
            // form of each of its members; the fold changes nothing past U+FF3A
            // and nothing between U+0430 and U+FF21.
            std::vector<Range> vecFolded;
            for (const Range& r : cls.vecRange) {
                for (char32_t c = r.first; c <= std::min<char32_t>(r.second, 0x42F); ++c) {
                    const char32_t f = FoldCodePoint(c);
                    if (f != c) vecFolded.push_back({f, f});
                }
                for (char32_t c = std::max<char32_t>(r.first, 0xFF21);
                     c <= std::min<char32_t>(r.second, 0xFF3A); ++c)
                    vecFolded.push_back({c + 32, c + 32});
            }
            cls.vecRange.insert(cls.vecRange.end(), vecFolded.begin(), vecFolded.end());
        }
        // The lookup in Accepts examines one range only, the last that starts at or below the
        // character. With a-z and c-c left separate, 'x' would be tested against c-c and missed.
        // Neighbours such as a-c and d-f are joined as well.
        std::sort(cls.vecRange.begin(), cls.vecRange.end());
        std::vector<Range> vecMerged;
        for (const Range& r : cls.vecRange) {
            if (!vecMerged.empty() && r.first <= vecMerged.back().second + 1)
                vecMerged.back().second = std::max(vecMerged.back().second, r.second);
            else
                vecMerged.push_back(r);
        }
        cls.vecRange.swap(vecMerged);
        // Fills the bitmap from the merged ranges. A range starting above 127 adds nothing, and
        // negation is left to Accepts.
        for (const Range& r : cls.vecRange)
            for (char32_t c = r.first; c <= std::min<char32_t>(r.second, 127); ++c)
                cls.aAscii[c >> 6] |= uint64_t{1} << (c & 63);
    }
    // One mark for each instruction, so this has to wait until the parser has written them all.
    pRe->m_vecMark.assign(pRe->m_vecInst.size(), 0);
    return pRe;
}
