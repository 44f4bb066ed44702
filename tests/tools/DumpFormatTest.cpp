// Tests of velmora-dump's formatting: JSON texts and numbers, the layout grid, text decoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "DumpText.h"
#include "JsonWriter.h"
#include "MessageLayout.h"
#include "TextDecoder.h"

namespace {

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharacters) {
    // AppendString adds the surrounding quotes itself, so each expected text includes them.
    // Control characters with a short JSON escape use it; the others become a u escape with four
    // hex digits. The text with a zero byte is built with its length, as a plain literal would end
    // there.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {R"(C:\dir)", R"("C:\\dir")"},
        {"a\r\nb\tc\b\f", R"("a\r\nb\tc\b\f")"},
        {std::string("\x01\x1f\x00", 3), R"("\u0001\u001f\u0000")"},
        {"\x7f \xC3\xA9 \xE4\xB8\xAD", "\"\x7f \xC3\xA9 \xE4\xB8\xAD\""},  // passed through as UTF-8
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        CJsonWriter::AppendString(out, text);
        EXPECT_EQ(out, json);
    }
}

TEST(JsonWriter, WritesALongTextInPiecesAsOneString) {
    // Longer than the writer's buffer, with escapes across its pieces.
    std::string text;
    // Each round adds five bytes, of which the quote grows to two when escaped and 0x01 to six:
    // 200000 bytes of text give 440000 between the quotes.
    for (int i = 0; i < 40000; ++i) text += "a\"\x01\xC3\xA9";
    std::string expected;
    CJsonWriter::AppendString(expected, text);
    std::ostringstream os;
    {
        // The writer has a block of its own, so it is gone, and what it held is written out,
        // before the stream is read.
        CJsonWriter w(os);
        w.BeginArray();
        w.String(text);
        w.String("end");
        w.EndArray();
    }
    EXPECT_EQ(os.str(), "[" + expected + ",\"end\"]");
}

TEST(JsonWriter, WritesDoublesInShortestRoundTripForm) {
    // The shortest form has the fewest digits that still read back as the same double: 0.1 needs
    // one, 1/3 needs sixteen. 5e-324, the smallest double above zero, must not turn into 0.
    const std::pair<double, std::string> cases[] = {
        {0.1, "0.1"},
        {100, "100"},
        {-0.0, "-0"},
        {1e-07, "1e-07"},
        {1.0 / 3, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {1e21, "1e+21"},
        {-1024.5, "-1024.5"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        CJsonWriter::AppendDouble(out, value);
        EXPECT_EQ(out, text);
        // Minus zero compares equal to zero here, so its sign is checked by the text comparison
        // alone.
        EXPECT_EQ(std::strtod(out.c_str(), nullptr), value) << out;
    }
    // JSON has no number for NaN or infinity, so null stands in and the document stays valid.
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string out;
        CJsonWriter::AppendDouble(out, value);
        EXPECT_EQ(out, "null");
    }
}

TEST(JsonWriter, PlacesCommasBetweenMembersAndElements) {
    std::ostringstream os;
    {
        CJsonWriter w(os);
        w.BeginObject();
        w.Key("a");
        w.BeginArray();
        w.Int(1);
        // Empty containers as elements check both sides of a comma: one is due after the 1, none
        // straight after an opening bracket, and closing them must return to the outer array's
        // state.
        w.BeginObject();
        w.EndObject();
        w.BeginArray();
        w.EndArray();
        w.EndArray();
        w.Field("b", "x");
        w.Field("c", int64_t{-2});
        w.EndObject();
    }
    // The line end after the outermost object comes from the writer; an outermost array, as in the
    // long text's test, gets none.
    EXPECT_EQ(os.str(), "{\"a\":[1,{},[]],\"b\":\"x\",\"c\":-2}\n");
}

TEST(MessageLayout, MarksCrossingSignalsOfBothByteOrders) {
    // A: little-endian from bit 4, 8 bits: upper half of byte 0, lower half of byte 1.
    // B: big-endian from bit 19 (its most significant), 10 bits: bits 3..0 of
    //    byte 2, then on from the top of byte 3, bits 7..2.
    // C: one bit, bit 0 of byte 0.
    std::vector<LayoutSignal> sigs = {{"A", 4, 8, 1}, {"B", 19, 10, 0}, {"C", 0, 1, 1}};
    // A + follows a signal's most significant bit and a - its least. A covers bits 4 to 11, so its
    // - is at bit 4 and its + at byte 1, bit 3. C, a single bit, gets neither.
    EXPECT_EQ(FormatLayoutGrid(4, sigs, "> "),
              "> bit    7  6  5  4  3  2  1  0\n"
              "> byte 0 A  A  A  A- .  .  .  C\n"
              "> byte 1 .  .  .  .  A+ A  A  A\n"
              "> byte 2 .  .  .  .  B+ B  B  B\n"
              "> byte 3 B  B  B  B  B  B- .  .\n");
}

TEST(MessageLayout, ShowsOverlapsAndStaysWithinThePayload) {
    // D overlaps A; E runs far beyond the 2 bytes, F starts beyond them.
    std::vector<LayoutSignal> sigs = {
        {"A", 0, 8, 1}, {"D", 6, 4, 1}, {"E", 12, 1000000, 1}, {"F", 4000, 8, 0}};
    // A and D share bits 6 and 7, drawn as *, which also hides A's + and D's -. E has its - at bit
    // 12 but no +, since its top bit lies outside the 2 bytes. F leaves no mark.
    EXPECT_EQ(FormatLayoutGrid(2, sigs, ""),
              "bit    7  6  5  4  3  2  1  0\n"
              "byte 0 *  *  A  A  A  A  A  A-\n"
              "byte 1 E  E  E  E- .  .  D+ D\n");
    // Keys count from 0 without a zero letter: 26 of one letter and 676 of two come first, so
    // number 702, which is 27 * 26, is the first of three.
    EXPECT_EQ(LayoutKey(0), "A");
    EXPECT_EQ(LayoutKey(25), "Z");
    EXPECT_EQ(LayoutKey(26), "AA");
    EXPECT_EQ(LayoutKey(27 * 26), "AAA");
}

TEST(MessageLayout, GivesEachMultiplexorValueItsOwnGrid) {
    CDBCFileParsa db;
    CArchive ar(std::string(R"(BO_ 1 Body: 2 X
 SG_ Page M : 0|8@1+ (1,0) [0|0] "" X
 SG_ Doors m0 : 8|8@1+ (1,0) [0|0] "" X
 SG_ Windows m1 : 8|8@1+ (1,0) [0|0] "" X
)"));
    ASSERT_EQ(db.Load(ar), 1);
    CTextDecoder dec(true, "");
    // The 0 is the message's position in the database; its identifier is 1.
    std::string out = FormatMessageLayout(db, 0, dec);
    // Doors and Windows both take bits 8 to 15, yet no * appears, as they are drawn in separate
    // grids. Page, the multiplexor, is in both.
    EXPECT_NE(out.find("    when Page = 0:\n"
                       "      bit    7  6  5  4  3  2  1  0\n"
                       "      byte 0 A+ A  A  A  A  A  A  A-\n"
                       "      byte 1 B+ B  B  B  B  B  B  B-\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("    when Page = 1:\n"
                       "      bit    7  6  5  4  3  2  1  0\n"
                       "      byte 0 A+ A  A  A  A  A  A  A-\n"
                       "      byte 1 C+ C  C  C  C  C  C  C-\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("C  Windows (when Page = 1)"), std::string::npos) << out;
}

TEST(MessageLayout, OverlappingRangesGetAGridPerSetOfSignals) {
    // A in 1..4, B in 3..3: values 1, 2 and 4 carry A alone, 3 both; a
    // nested multiplexor brings its own multiplexor into its grids.
    CDBCFileParsa db;
    // An SG_MUL_VAL_ line overrides the value in the signal's own line: A holds for Sel 1 to 4,
    // not just 1, and C depends on Sub. B and Sub have no such line and keep 3 and 5.
    CArchive ar(std::string(R"(BO_ 1 Ext: 2 X
 SG_ Sel M : 0|4@1+ (1,0) [0|0] "" X
 SG_ A m1 : 8|4@1+ (1,0) [0|0] "" X
 SG_ B m3 : 12|4@1+ (1,0) [0|0] "" X
 SG_ Sub m5M : 4|4@1+ (1,0) [0|0] "" X
 SG_ C m0 : 8|8@1+ (1,0) [0|0] "" X
SG_MUL_VAL_ 1 A Sel 1-4;
SG_MUL_VAL_ 1 C Sub 0-0;
)"));
    ASSERT_EQ(db.Load(ar), 1);
    CTextDecoder dec(true, "");
    std::string out = FormatMessageLayout(db, 0, dec);
    // Keys follow the order of the signal lines, not the names: signal A is drawn as B, B as C,
    // Sub as D and C as E. C needs Sub = 0 and Sub needs Sel = 5, so byte 1 stays blank in the
    // grid for Sel = 5, and the grid for Sub = 0 shows Sel and Sub as well.
    const char* const kGrids[] = {
        "    when Sel in 1..2, 4:\n"
        "      bit    7  6  5  4  3  2  1  0\n"
        "      byte 0 .  .  .  .  A+ A  A  A-\n"
        "      byte 1 .  .  .  .  B+ B  B  B-\n",
        "    when Sel = 3:\n"
        "      bit    7  6  5  4  3  2  1  0\n"
        "      byte 0 .  .  .  .  A+ A  A  A-\n"
        "      byte 1 C+ C  C  C- B+ B  B  B-\n",
        "    when Sel = 5:\n"
        "      bit    7  6  5  4  3  2  1  0\n"
        "      byte 0 D+ D  D  D- A+ A  A  A-\n"
        "      byte 1 .  .  .  .  .  .  .  .\n",
        "    when Sub = 0:\n"
        "      bit    7  6  5  4  3  2  1  0\n"
        "      byte 0 D+ D  D  D- A+ A  A  A-\n"
        "      byte 1 E+ E  E  E  E  E  E  E-\n",
        "    B  A (when Sel in 1..4)\n",
        "    D  Sub (multiplexor) (when Sel = 5)\n",
    };
    for (const char* pszGrid : kGrids) EXPECT_NE(out.find(pszGrid), std::string::npos) << pszGrid << out;
}

TEST(TextDecoder, DecodesLegacyCodePagesAndMarksWhatDoesNotDecode) {
    struct Case {
        bool utf8;
        const char* encoding;
        std::string in, out;
    };
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // In bad UTF-8 each byte gets its own U+FFFD: two for C0 AF, three for ED A0 80. A cut CP936
    // character gives one.
    const Case cases[] = {
        {false, "WINDOWS-1252", "\x80 caf\xE9 \x9F", "\xE2\x82\xAC caf\xC3\xA9 \xC5\xB8"},
        {false, "WINDOWS-1252", "a\x81z", "a" + bad + "z"},  // 0x81 is undefined
        {false, "CP936", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
        {false, "CP936", "ok\xD6", "ok" + bad},  // cut in the middle of a character
        {true, "", "caf\xC3\xA9", "caf\xC3\xA9"},
        {true, "", "\xC0\xAF x \xED\xA0\x80", bad + bad + " x " + bad + bad + bad},  // overlong, surrogate
    };
    for (const Case& c : cases) {
        CTextDecoder dec(c.utf8, c.encoding);
        ASSERT_TRUE(dec.IsValid()) << c.encoding;
        EXPECT_EQ(dec.Decode(c.in), c.out) << c.encoding << ' ' << c.in;
    }
    EXPECT_FALSE(CTextDecoder::IsKnownEncoding("NO-SUCH-CODEPAGE"));
}

TEST(TextDecoder, ChoosesTheLegacyCodePageFromTheLocale) {
    struct Case {
        const char *all, *ctype, *lang, *expected;
    };
    // The first value that is set and not empty decides, in the order LC_ALL, LC_CTYPE, LANG. Both
    // zh_CN and zh_TW give CP936. The values are passed in, so the environment of the test run has
    // no effect.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "CP936"},
        {nullptr, "zh_TW", "en_US.UTF-8", "CP936"},
        {"C", "zh_CN", "zh_CN", "WINDOWS-1252"},  // LC_ALL overrides the others
        {"", "", "zh_CN.GBK", "CP936"},           // empty means unset
        {nullptr, nullptr, "de_DE", "WINDOWS-1252"},
        {nullptr, nullptr, nullptr, "WINDOWS-1252"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTextDecoder::DefaultLegacyEncoding(c.all, c.ctype, c.lang), c.expected) << c.lang;
}

TEST(DumpText, FormatsIdentifiers) {
    EXPECT_EQ(FormatMessageId(0x1A0), "0x1A0");
    // Bit 31 marks an extended identifier and is taken off before printing: 0x98FEE017 becomes
    // 0x18FEE017.
    EXPECT_EQ(FormatMessageId(0x98FEE017), "0x18FEE017 (ext)");
    EXPECT_EQ(FormatMessageId(0), "0x0");
}

TEST(DumpText, SummaryDecodesLegacyTextsAndNamesEnumValues) {
    CDBCFileParsa db;
    db.m_bUtf8 = false;
    db.m_nDeclaredNodes = 1;
    db.m_vecNode.resize(1);
    db.m_vecNode[0].m_szName = "ECU";
    // The stored comment still has its quotes and a CR LF. The summary drops the quotes, makes one
    // line break of the CR LF and indents the second line further.
    db.m_vecNode[0].m_szComment = "\"Caf\xE9 line one\r\nline two\"";
    DBCAttribute attr;
    attr.m_szName = "\"Variant\"";
    attr.m_nType = 2;
    // The comma inside the quotes belongs to the name. The list is Base, then Premium, large, then
    // Sport, so value 2 is Sport; splitting at every comma would make it the wrong entry.
    attr.m_szRange = "\"Base\", \"Premium, large\",\"Sport\"";
    attr.m_szValue = "2";
    db.m_vecNode[0].m_vecAttr.push_back(attr);
    attr.m_szValue = "\"Premium, large\"";  // written as the name itself: shown as it is
    db.m_vecNode[0].m_vecAttr.push_back(attr);
    CTextDecoder dec(db.m_bUtf8, "WINDOWS-1252");
    std::ostringstream os;
    WriteSummary(os, db, dec);
    EXPECT_NE(os.str().find("  ECU\n    comment: Caf\xC3\xA9 line one\n      line two\n"), std::string::npos)
        << os.str();
    EXPECT_NE(os.str().find("Variant = 2 (Sport)\n      Variant = \"Premium, large\"\n"), std::string::npos)
        << os.str();
}

}  // namespace
