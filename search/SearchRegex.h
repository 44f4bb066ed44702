// A regular expression in the ECMAScript syntax, matched against names in
// time linear in the name whatever the pattern.
//
// A backtracking matcher (std::regex among them) takes exponential time on
// patterns such as /(a+)+b/, and a search runs the pattern over every name of
// a database, half a million in a large file. This one compiles the pattern
// to an automaton and runs it as a DFA built lazily from the automaton's
// state sets, so each character of a name costs one table lookup once the
// states it meets are known. What cannot be matched that way is refused with
// an error: back-references and look-around. Patterns are limited in size.
//
// Supported: alternation, groups (capturing, (?:...) and (?<name>...) alike),
// * + ? {n} {n,} {n,m} and their lazy forms (which match the same names),
// . [...] [^...] \d \D \w \W \s \S, ^ $ \b \B, the escapes \t \n \v \f \r \0
// \cX \xHH \uHHHH \u{H...}, and an escaped character meaning itself. Texts
// are UTF-8 and matched by code point. With bIgnoreCase, letters match
// whatever their case in the sense of TextFold.h.
//
// Matching keeps a cache: one object is not to be used by two threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSearchRegex {
public:
    enum Error {
        reNone,
        reNothingToRepeat,    // a quantifier after nothing, or after an assertion
        reUnmatchedOpen,      // a '(' without its ')'
        reUnmatchedClose,     // a ')' without its '('
        reUnterminatedClass,  // a '[' without its ']'
        reBadRange,           // [z-a]
        reBadEscape,          // \x, \u or \c without what they need, or a '\' at the end
        reBackReference,      // \1, \k<name>
        reLookAround,         // (?=, (?!, (?<=, (?<!
        reBadRepeat,          // {n,m} with m < n or a count above kMaxRepeat
        reTooLarge,           // the compiled pattern would be too large
        reTooDeep,            // groups nested too deeply
        reBadGroup,           // (? followed by something unknown
    };
    static constexpr int kMaxRepeat = 1000;

    ~CSearchRegex();
    CSearchRegex(const CSearchRegex&) = delete;
    CSearchRegex& operator=(const CSearchRegex&) = delete;

    // The compiled pattern, or null with rError and the byte position in the
    // pattern where the fault was found.
    static std::unique_ptr<CSearchRegex> Compile(std::string_view pattern, bool bIgnoreCase, Error& rError,
                                                 std::size_t& rPos);

    // Whether the pattern matches somewhere in text.
    bool Search(std::string_view text);
    // The leftmost match in text and, among those that start there, the
    // longest: byte position and length. False when there is none.
    bool Find(std::string_view text, std::size_t& rPos, std::size_t& rLength);

private:
    struct Inst;
    struct Class;
    struct State;
    class Parser;

    CSearchRegex();

    int Intern(std::vector<int32_t>& vecPending, uint8_t nFlags);
    // The instructions reached from the pending ones without reading; true
    // when the match is among them.
    bool Closure(const State& state, bool bNextWord, bool bAtEnd, std::vector<int32_t>* pConsumers);
    bool MatchBefore(int nState, bool bNextWord);
    bool MatchAtEnd(int nState);
    int Step(int nState, char32_t c);
    bool Accepts(const Class& cls, char32_t c) const;

    std::vector<Inst> m_vecInst;
    std::vector<Class> m_vecClass;
    bool m_bIgnoreCase = false;

    // The lazily built DFA: a state is the set of instructions waiting for the
    // next character, with what the assertions need to know of the text so far.
    std::vector<State> m_vecState;
    std::vector<int32_t> m_vecNext;  // 128 per state: the state after an ASCII character, -1 unknown
    std::unordered_map<std::string, int> m_mapState;
    std::vector<uint32_t> m_vecMark;
    uint32_t m_nMark = 0;
    std::vector<int32_t> m_vecStack, m_vecConsumers, m_vecPending;
};
