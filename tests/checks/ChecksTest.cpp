// The problems list: the checks on small files, each with the line and object
// it names, the reader's diagnostics among them, and what is not a problem.
#include <gtest/gtest.h>

#include "DBCChecks.h"
#include "DBCProblems.h"
#include "DBCSniff.h"
#include "TestUtil.h"

namespace {

// "line severity object: text" of every problem, for readable comparisons.
std::vector<std::string> Problems(const std::string& strText) {
    // The text goes through the post-load steps, which can reorder messages, so problems are
    // looked up in the database as the panes would see it.
    CDBCFileParsa db;
    // A file with problems still has to load: 1 is expected in every case, even for an empty text.
    // EXPECT is used because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(LoadText(db, strText, true).nResult, 1);
    std::vector<std::string> vec;
    // Nothing is sorted here, so the expected lists also fix the order in which CollectProblems
    // reports. A problem without an object has an empty reference, which leaves a space before the
    // colon, as in "0 note : empty file".
    for (const DBCDIAG_T& p : CollectProblems(db))
        vec.push_back(std::to_string(p.m_nLine) + " " + std::string(SeverityName(p.m_nSeverity)) + " " +
                      ProblemObjectRef(db, p) + ": " + p.Text());
    return vec;
}

struct CheckCase {
    // Becomes part of the gtest name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* pszName;
    const char* pszDbc;
    // The complete list, so whatever it leaves out is checked to be no problem. In "identifiers",
    // 3758096384 is 0xE0000000; without the top bit, which marks an extended identifier,
    // 0x60000000 remains and is too high. 2147485695 comes down to 0x7FF and must not be reported.
    std::vector<std::string> vecExpected;
};

// Node ECU2 transmits the first message, so the post-load steps put the second
// message first: objects must be named through their new positions.
const CheckCase kCases[] = {
    {"overlap_little_endian",
     "BU_: ECU1\nBO_ 1 A: 8 ECU1\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" ECU1\n SG_ Y : 4|8@1+ (1,0) [0|0] \"\" "
     "ECU1\n",
     {"4 warning sig:A.Y: overlaps signal 'X'"}},
    {"overlap_big_endian_across_bytes",
     // X: byte 0 bits 3..0 and byte 1 bits 7..4; Y: byte 1 bit 4.
     "BU_: ECU1\nBO_ 1 A: 8 ECU1\n SG_ X : 3|8@0+ (1,0) [0|0] \"\" ECU1\n SG_ Y : 12|1@0+ (1,0) [0|0] \"\" "
     "ECU1\n"
     " SG_ Z : 11|4@0+ (1,0) [0|0] \"\" ECU1\n",
     {"4 warning sig:A.Y: overlaps signal 'X'"}},
    {"multiplexed_values_apart_and_alike",
     "BU_: ECU1\nBO_ 1 A: 8 ECU1\n SG_ Mux M : 0|8@1+ (1,0) [0|0] \"\" ECU1\n"
     " SG_ P m1 : 8|8@1+ (1,0) [0|0] \"\" ECU1\n SG_ Q m2 : 8|8@1+ (1,0) [0|0] \"\" ECU1\n"
     " SG_ R m2 : 12|8@1+ (1,0) [0|0] \"\" ECU1\n SG_ S m3 : 4|8@1+ (1,0) [0|0] \"\" ECU1\n",
     {"6 warning sig:A.R: overlaps signal 'Q'", "7 warning sig:A.S: overlaps signal 'Mux'"}},
    {"extended_ranges_overlap_only_where_they_meet",
     "BU_: ECU1\nBO_ 1 A: 8 ECU1\n SG_ Mux M : 0|8@1+ (1,0) [0|0] \"\" ECU1\n"
     " SG_ P m0 : 8|8@1+ (1,0) [0|0] \"\" ECU1\n SG_ Q m0 : 8|8@1+ (1,0) [0|0] \"\" ECU1\n"
     " SG_ R m0 : 8|8@1+ (1,0) [0|0] \"\" ECU1\n"
     "SG_MUL_VAL_ 1 P Mux 1-3;\nSG_MUL_VAL_ 1 Q Mux 4-6;\nSG_MUL_VAL_ 1 R Mux 6-9;\n",
     {"6 warning sig:A.R: overlaps signal 'Q'"}},
    {"duplicates",
     "BU_: ECU1 ECU2 ECU1\nBO_ 1 A: 8 ECU2\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" ECU1\n"
     " SG_ X : 8|8@1+ (1,0) [0|0] \"\" ECU1\nBO_ 1 B: 8 ECU1\n",
     {"1 note node:ECU1: node 'ECU1' is declared again",
      "4 warning sig:A.X: duplicate signal name 'X' in its message",
      "5 warning msg:B: duplicate message identifier 1"}},
    {"identifiers",
     "BU_: ECU1\nBO_ 2048 Std: 8 ECU1\nBO_ 3758096384 Ext: 8 ECU1\nBO_ 2147485695 ExtOk: 8 ECU1\n"
     "BO_ 2047 StdOk: 8 ECU1\n",
     {"2 warning msg:Std: standard identifier 0x800 is above 0x7FF",
      "3 warning msg:Ext: extended identifier 0x60000000 is above 0x1FFFFFFF"}},
    {"lengths_by_frame_format",
     "BU_: ECU1\nBO_ 1 Can: 12 ECU1\nBO_ 2 Fd: 10 ECU1\nBO_ 3 FdOk: 48 ECU1\nBO_ 2147483652 Pg: 20 ECU1\n"
     "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\","
     "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
     "\"reserved\",\"reserved\",\"reserved\",\"StandardCAN_FD\",\"ExtendedCAN_FD\";\n"
     "BA_DEF_DEF_ \"VFrameFormat\" \"StandardCAN\";\nBA_ \"VFrameFormat\" BO_ 2 14;\n"
     "BA_ \"VFrameFormat\" BO_ 3 14;\nBA_ \"VFrameFormat\" BO_ 2147483652 3;\n",
     {"2 warning msg:Can: length 12 is above 8 for a frame that is not CAN FD",
      "3 warning msg:Fd: length 10 is not a CAN FD frame length"}},
    {"lengths_of_a_file_that_declares_no_format",
     "BU_: ECU1\nBO_ 1 Fd: 64 ECU1\nBO_ 2 Odd: 9 ECU1\n",
     {"3 warning msg:Odd: length 9 is not a CAN FD frame length"}},
    {"ranges_the_bits_cannot_reach",
     "BU_: ECU1\nBO_ 1 A: 8 ECU1\n"
     " SG_ U : 0|8@1+ (0.5,10) [10|137.5] \"\" ECU1\n"  // exactly reachable
     " SG_ V : 8|8@1+ (1,0) [0|256] \"\" ECU1\n"
     " SG_ W : 16|8@1- (1,0) [-129|127] \"\" ECU1\n"
     " SG_ N : 24|8@1+ (-1,0) [-255|0] \"\" ECU1\n"  // a negative factor turns the range round
     " SG_ F : 32|32@1- (1,0) [-3.4E+038|3.4E+038] \"\" ECU1\n"
     "BO_ 2 B: 8 ECU1\n SG_ L : 0|64@1+ (1,0) [0|1.8446744073709552E+019] \"\" ECU1\n"
     "BO_ 3 C: 8 ECU1\n SG_ Z : 0|8@1+ (0,0) [0|1] \"\" ECU1\n"
     "SIG_VALTYPE_ 1 F : 1;\n",
     {"4 warning sig:A.V: maximum 256 is above 255, the highest value the signal can take",
      "5 warning sig:A.W: minimum -129 is below -128, the lowest value the signal can take",
      "11 warning sig:C.Z: factor 0"}},
    {"value_descriptions_the_bits_cannot_hold",
     "BU_: ECU1\nBO_ 1 A: 8 ECU1\n SG_ U : 0|2@1+ (1,0) [0|3] \"\" ECU1\n SG_ S : 8|4@1- (1,0) [0|0] \"\" "
     "ECU1\n"
     "BO_ 2 B: 8 ECU1\n SG_ L : 0|64@1+ (1,0) [0|0] \"\" ECU1\n"
     "VAL_ 1 U 0 \"a\" 3 \"b\" 4 \"c\" 9 \"d\" ;\nVAL_ 1 S -8 \"min\" 15 \"all bits\" ;\n"
     "VAL_ 2 L -1 \"all bits\" ;\n",
     {"3 warning sig:A.U: value description for raw value 4 (and 1 more) that 2 bits cannot hold"}},
    {"reader_diagnostics_with_severity_and_object",
     "BU_: ECU1\nBO_ 1 A: 2 ECU1\n SG_ Far : 8|16@1+ (1,0) [0|0] \"\" Other\n SG_ Sub m1 : 0|8@1+ (1,0) "
     "[0|0] \"\" ECU1\n"
     "CM_ SG_ 1 Nothing \"x\";\n",
     {"3 warning sig:A.Far: signal 'Far' reaches beyond the 2 bytes of message 1",
      "3 note node:Other: node 'Other' is not declared by BU_",
      "4 warning sig:A.Sub: multiplexed signal 'Sub' of message 1 has no multiplexor",
      "5 error : CM_ SG_ for unknown signal 'Nothing' in message 1"}},
    {"objects_follow_the_post_load_steps",
     "BU_: ECU1 ECU2\nBO_ 1 First: 8 ECU2\n SG_ X : 0|8@1+ (1,0) [0|0] \"\" ECU1\n"
     "BO_ 2 Second: 8 ECU1\n SG_ Y : 0|8@1+ (1,0) [0|0] \"\" ECU1\n SG_ Y2 : 0|8@1+ (1,0) [0|300] \"\" "
     "ECU1\n",
     {"6 warning sig:Second.Y2: maximum 300 is above 255, the highest value the signal can take",
      "6 warning sig:Second.Y2: overlaps signal 'Y'"}},
};

// An overlap is reported once, at the later signal. In the little-endian case X takes bits 0 to 7
// and Y bits 4 to 11, so they share 4 to 7 and Y is named. Multiplexed signals clash only if one
// multiplexor value selects both: P (m1) and Q (m2) may share bits 8 to 15, but R (m2, bits 12 to
// 19) meets Q. With extended ranges, 4-6 and 6-9 meet at value 6.
class ChecksTest : public ::testing::TestWithParam<CheckCase> {};

// Two rules the cases pin down by numbers. A range is compared with what the raw values give: 8
// unsigned bits with factor 0.5 and offset 10 reach from 10 to 137.5, so U passes at both ends.
// VFrameFormat values count the ENUM entries from 0, so 14 is StandardCAN_FD and permits length 48
// but not 10, while message Can keeps the default StandardCAN and may not exceed 8.
TEST_P(ChecksTest, FindsEachProblemAtItsLineAndObject) {
    EXPECT_EQ(Problems(GetParam().pszDbc), GetParam().vecExpected);
}

// Names each test after its case, so a failure shows which kind of problem went wrong instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Kinds, ChecksTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(ChecksTest, SampleAndEmptyFile) {
    // Files are refused before they are read when empty (SniffTest); the
    // reader given an empty text says so all the same.
    EXPECT_EQ(Problems(""), std::vector<std::string>{"0 note : empty file"});
    // Blank lines after a statement are no problem.
    EXPECT_TRUE(Problems("BU_: A\n\n").empty());
}

TEST(ChecksTest, ProblemsOfOneKindBeyondAThousandAreCounted) {
    std::string strText = "BU_: A\n";
    // Identifiers run from 2048 to 3247, all above 0x7FF, so each message gives exactly one
    // warning of the same kind. Message i is on line i + 2, after the BU_ line.
    for (int i = 0; i < 1200; ++i) strText += "BO_ " + std::to_string(2048 + i) + " M" + std::to_string(i) + ": 8 A\n";
    const std::vector<std::string> vecProblems = Problems(strText);
    ASSERT_EQ(vecProblems.size(), 1001u);
    EXPECT_EQ(vecProblems[999], "1001 warning msg:M999: standard identifier 0xBE7 is above 0x7FF");
    EXPECT_EQ(vecProblems[1000], "1002 warning : and 200 more like it");
    // Counts take in what the last one stands for: the status bar and
    // --count say 1,200 (and a note of the reader's).
    CDBCFileParsa db;
    // Message X has a valid identifier but a transmitter that BU_ does not declare, which adds one
    // note and no warning.
    ASSERT_EQ(LoadText(db, strText + "BO_ 1 X: 8 Nobody\n", true).nResult, 1);
    const std::vector<DBCDIAG_T> vecAll = CollectProblems(db);
    // 1000 warnings in full, 200 behind the closing entry and 1 note make 1201, although the list
    // itself is shorter. The array below holds errors, warnings and notes in that order.
    EXPECT_EQ(CountProblems(vecAll), 1201u);
    EXPECT_EQ(CountBySeverity(vecAll), (std::array<int64_t, 3>{0, 1200, 1}));
}

TEST(SniffTest, RefusesWhatIsNotDbc) {
    // The inputs with NUL bytes state their length, because a string built from a plain literal
    // would stop at the first NUL. The last one would then be an ordinary BO_ line; with its NUL
    // it is binary even though a statement comes first.
    const std::pair<std::string, DBCRefusal> kInputs[] = {
        {"", drEmpty},
        {" \t\r\n\n", drEmpty},
        {"VERSION \"\"\n", drNone},
        {"\xEF\xBB\xBF  \tBO_ 1 A: 8 X\n", drNone},
        {"# a comment\r\n\r\n  BU_: A\r\n", drNone},
        {"root:x:0:0:root:/root:/bin/bash\n", drNoStatement},
        {"bo_ 1 A: 8 X\n", drNoStatement},  // keywords are case-sensitive
        {"\n\n   \n", drEmpty},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), drBinary},
        {std::string("BO_ 1 A: 8 X\n\0", 14), drBinary},
    };
    for (const auto& [strInput, nExpected] : kInputs) EXPECT_EQ(SniffDbc(strInput), nExpected) << strInput;
    // Only the first 64 KB count.
    EXPECT_EQ(SniffDbc(std::string(kSniffBytes, 'x') + "\nBO_ 1 A: 8 X\n"), drNoStatement);
    EXPECT_EQ(RefusalReason(drBinary), "binary file");
    EXPECT_EQ(RefusalReason(drNoStatement), "no DBC statement found");
    EXPECT_EQ(RefusalReason(drEmpty), "empty file");
    // White space beyond what is looked at may hide a statement.
    EXPECT_EQ(SniffDbc(std::string(kSniffBytes, ' ')), drNoStatement);
}

// Covers the overload that takes an archive. Unlike the one for text, it reads on past a blank
// head, so a file of nothing but white space is drEmpty here, while kSniffBytes of spaces given as
// text is drNoStatement.
TEST(SniffTest, PeekingLeavesTheFileToTheReader) {
    std::string strText = "BU_: ECU1\n";
    // Makes 66,790 bytes, a little more than the 64 KB head, so the peek has to return a full head
    // and still leave a remainder for the reader.
    for (int i = 0; i < 3000; ++i)
        strText += "BO_ " + std::to_string(i) + " M" + std::to_string(i) + ": 8 ECU1\n";
    const std::string strPath = WriteTempFile("peek.dbc", strText);
    CArchive ar;
    std::string strError;
    // With chunks of 4096 bytes the 64 KB head spans 16 of them, so peeking has to gather several
    // and keep them all.
    ASSERT_TRUE(ar.Open(strPath, strError, 4096));  // a head longer than a chunk
    EXPECT_EQ(SniffDbc(ar), drNone);
    EXPECT_EQ(ar.Peek(kSniffBytes), std::string_view(strText).substr(0, kSniffBytes));
    CDBCFileParsa db;
    // The load comes after both looks at the head on purpose: had either of them consumed
    // anything, messages would be missing from the 3000 counted below.
    EXPECT_EQ(LoadArchive(db, ar).nResult, 1);
    EXPECT_EQ(db.m_vecMsg.size(), 3000u);

    // Blank lines beyond the head are looked past, and left to the reader too.
    const std::string strBlank = "\xEF\xBB\xBF" + std::string(3 * kSniffBytes, ' ') + "\n\r\n\t\n";
    const std::pair<std::string, DBCRefusal> kFiles[] = {
        {strBlank, drEmpty},
        {strBlank + "BU_: A\nBO_ 1 M: 8 A\n", drNone},
        {strBlank + "root:x:0:0:root:/root:/bin/bash\n", drNoStatement},
        // One long line with a statement at its end.
        {strBlank + std::string(kSniffBytes, ' ') + "BU_: A\n", drNone},
    };
    // Each round writes the same file anew. The archive is local to the loop body, so the previous
    // one is gone before its file is overwritten.
    for (const auto& [strFile, nExpected] : kFiles) {
        CArchive file;
        ASSERT_TRUE(file.Open(WriteTempFile("blank.dbc", strFile), strError, 4096));
        // Prints the size rather than the content, which is some 200 KB of blanks; the four sizes
        // differ, so the size identifies the input.
        EXPECT_EQ(SniffDbc(file), nExpected) << strFile.size();
        // Only inputs that pass the sniff go on to the reader, which must then find the statement
        // behind the blanks.
        if (nExpected != drNone) continue;
        CDBCFileParsa loaded;
        EXPECT_EQ(LoadArchive(loaded, file).nResult, 1);
        // Two entries, although both passing files declare only node A. The last file has no
        // message either, so the second entry comes from the reader and not from the text.
        EXPECT_EQ(loaded.m_vecNode.size(), 2u);
    }
}

}  // namespace
