// Case-insensitive comparison of UTF-8 texts without a Unicode library: the
// fold that search uses to find what a user typed in a database's texts.
//
// The fold maps the capital letters of ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic and the full-width Latin forms to their small letters (and
// final sigma to sigma); every other character stays itself. Each mapping
// keeps the length of the character's UTF-8 form, so a position in a folded
// text is the same position in the text it was folded from. Letters whose
// folding changes length (ß, ſ, the Kelvin sign) and the language-dependent
// ones (the Turkish dotted and dotless i) are left as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The small letter of a capital one that the fold knows; c itself otherwise.
char32_t FoldCodePoint(char32_t c);

// Appends the folded form of text (valid UTF-8 or not: a byte that starts no
// valid sequence is copied as it is) to rOut; rOut grows by text.size().
void AppendFolded(std::string_view text, std::string& rOut);

// The code point at the start of text and the bytes it takes; an invalid
// byte is read as itself (U+0080..U+00FF would be ambiguous, so it comes back
// as 0xFFFD) with a length of 1. text must not be empty.
char32_t DecodeUtf8(std::string_view text, std::size_t& rLength);

// A word to find in texts, case-insensitively and as a substring.
class CFoldedNeedle {
public:
    CFoldedNeedle() = default;
    explicit CFoldedNeedle(std::string_view word);

    const std::string& Folded() const { return m_strFolded; }
    bool IsEmpty() const { return m_strFolded.empty(); }
    std::size_t Size() const { return m_strFolded.size(); }
    // Whether the word holds a quote or a backslash: only such a word can be
    // in a DBC text as written and not with its escapes decoded, or the
    // other way round (a text's \" and \\ lose their backslash, nothing else).
    bool HasEscapable() const { return m_bEscapable; }

    // The byte position of the first place in text (UTF-8) where the word
    // occurs, or npos. rScratch holds a folded copy when the word has other
    // than ASCII letters, so that the needle itself stays read-only.
    std::size_t Find(std::string_view text, std::string& rScratch) const;

    static constexpr std::size_t npos = std::string_view::npos;

private:
    std::string m_strFolded;
    // Only ASCII: then no other character of a text can fold to one of the
    // word's, and texts are compared byte by byte with an ASCII fold.
    bool m_bAscii = true;
    bool m_bEscapable = false;
};
