// The tokenizer, the keyword and type tables, and the number conversions.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "DBCFileParsa.h"
#include "DBCLexer.h"

namespace {

TEST(Lexer, SkipBlanksStopsAtTextOrLineEnd) {
    const char* pszText = " \t x";
    // The result points into the text passed in, here past a space, a tab and a space, so pointers
    // are compared.
    EXPECT_EQ(CDBCFileParsa::SkipBlanks(pszText), pszText + 3);
    // Line-end characters count as blanks, and a text of nothing else gives null, not a pointer to
    // its terminator. A caller must test the result before reading through it.
    for (const char* pszBlank : {"", "  ", " \t\r\n", "\t\n"})
        EXPECT_EQ(CDBCFileParsa::SkipBlanks(pszBlank), nullptr);
    EXPECT_EQ(CDBCFileParsa::SkipBlanks(nullptr), nullptr);
}

// The result is 1 when the field exists and 0 when it is missing or its quote never closes. An
// unclosed string still hands back the text read, while a missing field gives an empty one. Fields
// count from 0: field 2 of "a b c" is "c", and field 3 of "a b" does not exist.
TEST(Lexer, GetFieldTakesOneToken) {
    struct Case {
        const char* pszText;
        int nField;
        const char* pszToken;
        int nResult;
    };
    const Case cases[] = {
        {"BO_ 100 Name", 0, "BO_", 1},
        {"word", 0, "word", 1},
        {"\"km h\" ECU1", 0, "\"km h\"", 1},
        {"\"a\"b c", 0, "\"a\"", 1},
        // An escaped quote does not close the string and stays as written.
        {R"("fam \"1\"";)", 0, R"("fam \"1\"")", 1},
        {R"("C:\\" x)", 0, R"("C:\\")", 1},
        {"\"no end", 0, "\"no end", 0},
        {"\"ends in \\\"", 0, "\"ends in \\\"", 0},
        {"a\tb c", 0, "a\tb", 1},  // only the separator ends a plain token
        {"a b c", 2, "c", 1},
        {"a b", 3, "", 0},
        {"", 0, "", 1},
    };
    for (const Case& c : cases) {
        // The old value shows that the output is overwritten even when the field is missing or
        // empty.
        std::string strOut = "stale";
        EXPECT_EQ(CDBCFileParsa::GetField(strOut, c.pszText, c.nField, ' '), c.nResult) << c.pszText;
        EXPECT_EQ(strOut, c.pszToken) << c.pszText;
    }
    std::string strOut;
    // Null differs from empty text, which has an empty field 0 and returns 1.
    EXPECT_EQ(CDBCFileParsa::GetField(strOut, nullptr, 0, ' '), 0);
}

// Matching is exact and case-sensitive. A colon is accepted for BS_ and BU_ but not for BO_, and
// two spellings may share a code, as ENVVAR_DATA_ and EV_DATA_ do with 23. The codes are plain
// numbers here, so renumbering them fails this test.
TEST(Lexer, KeywordTable) {
    const std::pair<const char*, int> cases[] = {
        {"VERSION", 0},
        {"BS_:", 1},
        {"NS_", 2},
        {"BU_:", 3},
        {"BU_", 3},
        {"BO_", 4},
        {"SG_", 5},
        {"BA_DEF_", 6},
        {"BA_DEF_DEF_", 7},
        {"BA_", 8},
        {"VAL_", 12},
        {"CM_", 14},
        {"EV_", 17},
        {"SIG_VALTYPE_", 18},
        {"bo_", -1},
        {"BO", -1},
        {"BO_:", -1},
        {"BS_", 1},
        {"VAL_TABLE_", 19},
        {"SG_MUL_VAL_", 20},
        {"SIG_GROUP_", 21},
        {"BO_TX_BU_", 22},
        {"ENVVAR_DATA_", 23},
        {"EV_DATA_", 23},
        {"BA_DEF_REL_", 24},
        {"BA_DEF_DEF_REL_", 25},
        {"BA_REL_", 26},
        {"BU_SG_REL_", -1},
        {"", -1},
    };
    for (const auto& [pszToken, nCode] : cases)
        EXPECT_EQ(CDBCFileParsa::GetKeywordCode(pszToken), nCode) << pszToken;
}

// 0 stands for an unknown type. The word must arrive without punctuation, since "STRING;" is not
// recognised.
TEST(Lexer, AttributeTypes) {
    const std::pair<const char*, int> cases[] = {{"STRING", 1}, {"ENUM", 2}, {"FLOAT", 3}, {"INT", 4},
                                                 {"HEX", 5},    {"int", 0},  {"", 0},      {"STRING;", 0}};
    for (const auto& [pszType, nType] : cases)
        EXPECT_EQ(CDBCFileParsa::GetAttrType(pszType), nType) << pszType;
}

// Reading stops at the first non-digit, so "12abc" is 12 and text without leading digits is 0. A
// minus is accepted but a plus is not. 9223372036854775808 is one above the largest int64_t and
// stays at that limit instead of wrapping.
TEST(Lexer, ParseIDReadsDigitsAndSaturates) {
    const std::pair<const char*, int64_t> cases[] = {
        {"100", 100},
        {"2566844926", 2566844926},
        {"-5", -5},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"+7", 0},
        {"999999999999999999", 999999999999999999},
        {"1000000000000000000", 1000000000000000000},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<int64_t>::max()},
        {"99999999999999999999999999", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-99999999999999999999999999", std::numeric_limits<int64_t>::min()},
    };
    for (const auto& [pszText, nID] : cases) EXPECT_EQ(CDBCFileParsa::ParseID(pszText), nID) << pszText;
}

// Unlike ParseID, this accepts leading blanks and a plus sign. 2147483648 is one too many for
// int32_t and gives 2147483647, not a negative number.
TEST(Lexer, ToIntIsAtoiWithoutOverflow) {
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},
        {"  -17x", -17},
        {"+8", 8},
        {"\t 3", 3},
        {"", 0},
        {"-", 0},
        {"x1", 0},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<int32_t>::max()},
    };
    for (const auto& [pszText, nValue] : cases) EXPECT_EQ(dbclex::ToInt(pszText), nValue) << pszText;
}

TEST(Lexer, ToDoubleIsAtofWithAPoint) {
    const std::pair<const char*, double> cases[] = {
        {"0.1", 0.1},        {" -40", -40}, {"+2.5", 2.5},       {"1e3", 1000},
        {"6553.5]", 6553.5}, {"", 0},       {"abc", 0},          {"-", 0},
        {".5", 0.5},         {"1,5", 1},    {"1e999", HUGE_VAL}, {"-1e999", -HUGE_VAL},
        {"1e-999", 0.0},     {"-.5", -0.5}, {"5.", 5},           {"0.30000000000000004", 0.30000000000000004},
    };
    // Equality is exact on purpose: a tolerance would hide a result that is off in its last bit.
    for (const auto& [pszText, dValue] : cases) EXPECT_EQ(dbclex::ToDouble(pszText), dValue) << pszText;
}

TEST(Lexer, ToDoubleGivesWhatFromCharsGivesForEveryDecimal) {
    // Short plain decimals take a quicker way than long ones and those with
    // an exponent; every way must give the same double.
    std::mt19937 rng(7);
    const char kAlphabet[] = "0123456789.-e";
    for (int n = 0; n < 200000; ++n) {
        // Lengths run from 0 to 20, from empty text to more digits than a double can hold exactly.
        std::string strText(rng() % 21, ' ');
        // sizeof counts the terminating zero as well; subtracting one leaves indices 0 to 12 for
        // the 13 characters.
        for (char& c : strText) c = kAlphabet[rng() % (sizeof kAlphabet - 1)];
        double dExpected = 0;
        auto [pEnd, ec] = std::from_chars(strText.data(), strText.data() + strText.size(), dExpected);
        // When the value is out of range, from_chars leaves dExpected untouched, so there is
        // nothing to compare with.
        if (ec == std::errc::result_out_of_range) continue;  // saturated, see the table above
        if (ec != std::errc()) dExpected = 0;
        double dValue = dbclex::ToDouble(strText);
        // Comparing the bytes tells -0.0 from 0.0, which == does not, so "-0" must keep its sign.
        ASSERT_EQ(std::memcmp(&dValue, &dExpected, sizeof dValue), 0) << strText << ": " << dValue;
    }
}

// The valid rows hold sequences of one to four bytes. The last row has its bad byte ninth, so a
// check that takes plain text eight bytes at a time must still look at the rest.
TEST(Lexer, Utf8Validation) {
    const std::pair<std::string, bool> cases[] = {
        {"plain ASCII text of more than eight bytes", true},
        {"Reifenumf\xC3\xA4nge", true},
        {"\xE4\xB8\xAD\xE6\x96\x87 and more", true},
        {"\xF0\x9F\x9A\x97", true},
        {"360\xB0, heading", false},  // Windows-1252 degree sign
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"abcdefgh\xFF", false},
    };
    for (const auto& [strText, bValid] : cases) EXPECT_EQ(dbclex::IsUtf8(strText), bValid) << strText;
}

// A backslash takes the next character with it. In "a\\" the second backslash is the escaped one
// and the quote at 4 closes; in "a\"b" the quote at 3 is escaped and the one at 5 closes.
TEST(Lexer, ClosingQuoteSkipsEscapedCharacters) {
    const std::pair<const char*, std::size_t> cases[] = {
        {R"("abc")", 4},
        {R"("a\"b")", 5},
        {R"("a\\")", 4},
        {R"("a\\\"b")", 7},
        {R"(x"a" "b")", 3},
        {R"("\")", dbclex::npos},
        {R"("abc\)", dbclex::npos},
        {R"("no end)", dbclex::npos},
    };
    for (const auto& [pszText, nPos] : cases) {
        std::string_view strText = pszText;
        // The second argument is the position of the opening quote: for x"a" "b" it is 1 and the
        // answer is 3.
        EXPECT_EQ(dbclex::FindClosingQuote(strText, strText.find('"')), nPos) << pszText;
    }
}

// Escapes count here too: in "a\";b"; the quote at 3 does not close, so the semicolon at 4 is text
// and the one at 7 is found. An unclosed quote hides whatever follows it.
TEST(Lexer, SemicolonOutsideQuotes) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"500;", 3}, {"\"a;b\";", 5}, {R"("a\";b";)", 7}, {"\"open;", dbclex::npos}, {"none", dbclex::npos},
    };
    for (const auto& [pszText, nPos] : cases) EXPECT_EQ(dbclex::FindSemicolon(pszText), nPos) << pszText;
}

}  // namespace
