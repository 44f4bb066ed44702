// A text that an engine writes for people (a problem with a file, why a frame
// line, a query or a line of a log could not be read), kept as a fixed
// English template and its arguments: velmora-dump prints the English, the
// viewer shows the template's translation with the same arguments.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// Every template is a literal marked with QT_TRANSLATE_NOOP("CEngineText",
// ...), which lupdate finds in any source; without Qt the mark is the
// literal itself, as Qt defines it.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

class CEngineText {
public:
    // One argument as it is kept: a text that stands as it is (a name from
    // the file, a number), or a text of the engine's own (a word, a phrase),
    // itself a template and its arguments, which is translated as well.
    struct Arg {
        std::string_view strText;  // the text; the template of an engine's text
        bool bEngine = false;
        std::string_view strArgs;  // an engine's text's arguments
    };

    CEngineText() = default;
    // pszTemplate: a marked literal (see above), whose %1 to %9 stand for
    // the arguments in order. Each argument is a text, a whole number or an
    // engine text. Not explicit, so that a text without arguments is
    // written as its template.
    template <class... Args>
    CEngineText(const char* pszTemplate, const Args&... args) : m_pszTemplate(pszTemplate) {
        (Append(args), ...);
    }

    // A text that stands as it is, such as a number or what was typed, where
    // an engine text could stand too.
    static CEngineText Verbatim(std::string_view s) { return {"%1", s}; }

    bool Empty() const { return m_pszTemplate == nullptr; }
    const char* Template() const { return m_pszTemplate ? m_pszTemplate : ""; }
    // The arguments as kept, for ArgAt.
    std::string_view Args() const { return m_strArgs; }

    // The English text: the template with its arguments in place.
    std::string English() const;
    void AppendEnglish(std::string& rOut) const { AppendEnglish(Template(), m_strArgs, rOut); }
    static void AppendEnglish(std::string_view strTemplate, std::string_view strArgs, std::string& rOut);

    // Argument n (0-based) of strArgs; false when there are fewer.
    static bool ArgAt(std::string_view strArgs, int n, Arg& rArg);
    // The position of %1 to %9 in a template: the argument's number (1 to 9)
    // when strTemplate[i] starts one, else 0.
    static int PlaceAt(std::string_view strTemplate, std::size_t i) {
        return strTemplate[i] == '%' && i + 1 < strTemplate.size() && strTemplate[i + 1] >= '1' &&
                       strTemplate[i + 1] <= '9'
                   ? strTemplate[i + 1] - '0'
                   : 0;
    }

    friend bool operator==(const CEngineText& a, const CEngineText& b) {
        return std::string_view(a.Template()) == b.Template() && a.m_strArgs == b.m_strArgs;
    }

private:
    template <class T>
    void Append(const T& value) {
        if constexpr (std::same_as<T, CEngineText>) {
            AppendEngine(value);
        } else if constexpr (std::integral<T>) {
            static_assert(!std::same_as<T, bool> && !std::same_as<T, char>,
                          "a number, not a flag or a letter");
            AppendPlain(std::to_string(value));
        } else {
            AppendPlain(std::string_view(value));
        }
    }
    void AppendPlain(std::string_view s);
    void AppendEngine(const CEngineText& text);
    void AppendHead(std::size_t nSize, bool bEngine);

    const char* m_pszTemplate = nullptr;
    // Each argument: its size in bytes, doubled and one added for an engine
    // text, in 7-bit groups (the high bit saying another follows), then its
    // bytes; an engine text's are its template, a NUL and its arguments.
    // Most arguments are short names and numbers, so that the whole stays
    // within std::string's own room, where a formatted text would not.
    std::string m_strArgs;
};
