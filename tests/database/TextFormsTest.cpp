// Value descriptions, enumeration labels and quotes as a reader wants them.
#include <gtest/gtest.h>

#include <string>

#include "TextForms.h"

namespace {

// Each entry ends with a bar, so an empty text still shows as "2=|" and a missing entry differs
// from an empty one.
std::string Joined(std::string_view strList) {
    std::string s;
    for (const DBCVALUEDESC_T& e : ParseValueDescs(strList))
        s += std::to_string(e.m_nValue) + "=" + std::string(e.m_strText) + "|";
    return s;
}

// Reading stops at the first incomplete entry and keeps those before it; a list that starts badly
// gives nothing.
TEST(TextForms, ValueDescriptionsInFileOrder) {
    struct Case {
        const char* pszList;
        const char* pszExpected;
    } cases[] = {
        {R"( 3 "Three" 2 "Two" 1 "One" ;)", "3=Three|2=Two|1=One|"},
        {R"(0 "Off"   1 "On";)", "0=Off|1=On|"},  // ';' against the text
        {R"( -1 "SNA" 4294967295 "All ones" ;)", "-1=SNA|4294967295=All ones|"},
        {R"( 1 "say \"hi\"" 2 "" ;)", R"(1=say \"hi\"|2=|)"},  // escapes as written, empty text
        {R"( 1.0 "One" ;)", "1=One|"},
        {R"( 1 "One" 2 ;)", "1=One|"},     // a value without its text ends it
        {R"( 1 "One" 2 "Two)", "1=One|"},  // an open quote ends it
        {R"( x "One" ;)", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Joined(c.pszList), c.pszExpected) << c.pszList;
}

TEST(TextForms, EnumerationLabelsAndQuotes) {
    // Blanks around the commas and an empty last label are included on purpose: five labels must
    // come out.
    std::string_view strRange = R"( "StandardCAN","ExtendedCAN", "reserved" ,"A,B","")";
    std::vector<std::string_view> vec = EnumLabels(strRange);
    ASSERT_EQ(vec.size(), 5u);
    EXPECT_EQ(vec[0], "StandardCAN");
    EXPECT_EQ(vec[2], "reserved");
    EXPECT_EQ(vec[3], "A,B");  // a comma inside quotes stays in the label
    EXPECT_EQ(vec[4], "");
    EXPECT_EQ(EnumLabel(strRange, 1), "ExtendedCAN");
    // An index past the end or below zero gives the same empty text as the real label 4, so a
    // caller cannot tell them apart by the result.
    EXPECT_EQ(EnumLabel(strRange, 5), "");
    EXPECT_EQ(EnumLabel(strRange, -1), "");
    EXPECT_TRUE(EnumLabels("").empty());

    EXPECT_EQ(Unquote("\"km/h\""), "km/h");
    EXPECT_EQ(Unquote("km/h"), "km/h");
    // A lone quote is both first and last character, but no pair, and stays.
    EXPECT_EQ(Unquote("\""), "\"");
    EXPECT_EQ(Unquote("\"\""), "");
}

TEST(TextForms, EscapesDecodedAsAReaderWantsThem) {
    struct Case {
        const char* pszRaw;  // as the file writes it, quotes and all
        const char* pszShown;
    } cases[] = {
        {R"("say \"hi\"")", R"(say "hi")"},
        {R"("C:\\can")", R"(C:\can)"},
        {R"("a lone \q stays")", R"(a lone \q stays)"},  // the reader kept it: not an escape
        {R"("\\\"")", R"(\")"},                          // an escaped backslash, then a quote
        {R"("ends in \)", R"("ends in \)"},              // no closing quote: nothing taken off
        {R"("km/h")", "km/h"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string strBuffer;
        EXPECT_EQ(ReaderText(c.pszRaw, strBuffer), c.pszShown) << c.pszRaw;
    }
    // Without a backslash the text is its own view: nothing copied.
    const std::string_view strPlain = "\"km/h\"";
    std::string strBuffer;
    EXPECT_EQ(ReaderText(strPlain, strBuffer).data(), strPlain.data() + 1);
    EXPECT_TRUE(strBuffer.empty());
    EXPECT_EQ(Unescape(R"(ends in \)", strBuffer), R"(ends in \)");  // a backslash at the end stays
}

TEST(TextForms, NumbersInTheirShortestExactForm) {
    struct Case {
        double d;
        const char* pszExpected;
    } cases[] = {
        {0.25, "0.25"},
        {-200, "-200"},
        {1e-05, "1e-05"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {-0.0, "0"},
        {3.4e38, "3.4e+38"},
        {123456789012, "123456789012"},
        {0.000244140625, "0.000244140625"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestNumber(c.d), c.pszExpected) << c.pszExpected;
        // Reading the text back must give the same double. Negative zero passes although its sign
        // is dropped, since -0.0 equals 0.
        EXPECT_EQ(std::stod(ShortestNumber(c.d)), c.d) << c.pszExpected;
    }
}

}  // namespace
