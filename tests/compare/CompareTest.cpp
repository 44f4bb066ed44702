// Tests of comparing two databases: every kind of difference in a pair of
// fixture files, formatting that makes none, texts in two encodings, renames
// that are not, and leaving kinds of change out.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "DBCCompare.h"
#include "DBCCompareText.h"
#include "TestUtil.h"

namespace {

// Binary mode keeps CRLF line ends as they stand in the file, which the reformatting test depends
// on. Copying through rdbuf() does not change the state of the stream, so the check fails for a
// file that did not open; the test then goes on with an empty text.
std::string ReadFixture(const std::string& strName) {
    std::ifstream in(std::string(VELMORA_FIXTURES) + "/" + strName, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << strName;
    return ss.str();
}

// One loaded database with the decoder of its texts.
struct Loaded {
    CDBCFileParsa db;
    std::unique_ptr<CTextDecoder> pDec;
    explicit Loaded(std::string strText) {
        // ASSERT_* returns from the enclosing function and does not compile in a constructor, so a
        // failed load is recorded here and construction goes on.
        EXPECT_EQ(LoadText(db, std::move(strText), true).nResult, 1);
        // The decoder needs to know whether the texts are UTF-8, and m_bUtf8 holds that only after
        // the load. Hence a pointer filled in here instead of a plain member. Windows-1252 is the
        // encoding for texts that are not UTF-8.
        pDec = std::make_unique<CTextDecoder>(db.m_bUtf8, "WINDOWS-1252");
    }
    DBCDiffSide Side() const { return {db, *pDec}; }
};

// Loads both texts, compares them and formats one line per difference, in the order
// CompareDatabases returns them. nIgnore is a mask of topic bits; 0 leaves nothing out.
std::vector<std::string> Lines(const std::string& strOld, const std::string& strNew, uint32_t nIgnore = 0) {
    Loaded a(strOld), b(strNew);
    std::vector<std::string> out;
    for (const DBCDIFF_T& diff : CompareDatabases(a.Side(), b.Side(), nIgnore))
        out.push_back(FormatDiffLine(diff));
    return out;
}

TEST(Compare, FixturePairShowsEveryKindOfDifference) {
    // The first character tells the change: ~ changed, - removed, + added, > renamed or moved. A
    // record that differs in several fields gives one line per field. RPM shows related fields
    // told apart: its factor goes from 0.25 to 0.5 and its maximum from 16383.75 to 32767.5, both
    // 65535 times the factor, and each gets its own line.
    const std::vector<std::string> expected = {
        "~ database: version 1.0 -> 1.1",
        "~ node ECU1: comment \"First ECU\" -> \"Main ECU\"",
        "~ node ECU2: attribute NodeLayer app -> \"\"",
        "- node Gone",
        "+ node Fresh",
        // Same number, but a standard identifier: not the extended message.
        "+ message 0x160 Ext_Msg_Std",
        "~ message 0x1A0 Engine_Data: cycle time 100 -> 50",
        "~ signal 0x1A0 Engine_Data.RPM: factor 0.25 -> 0.5",
        "~ signal 0x1A0 Engine_Data.RPM: maximum 16383.75 -> 32767.5",
        "~ signal 0x1A0 Engine_Data.RPM: unit rpm -> 1/min",
        "~ signal 0x1A0 Engine_Data.RPM: receivers ECU2 -> ECU1,ECU2",
        "~ signal 0x1A0 Engine_Data.RPM: comment \"Engine speed\" -> \"Engine speed, doubled resolution\"",
        "- signal 0x1A0 Engine_Data.Temp: value 0 Cold",
        "~ signal 0x1A0 Engine_Data.Temp: value 1 Warm -> Lukewarm",
        "+ signal 0x1A0 Engine_Data.Temp: value 3 Boiling",
        "~ signal 0x1A0 Engine_Data.Temp: attribute GenSigStartValue 40 -> 41",
        "> signal 0x1A0 Engine_Data.NewName: name OldName -> NewName",
        "- signal 0x1A0 Engine_Data.Removed",
        "~ signal 0x1A0 Engine_Data.Sub: multiplexing m1 -> m2",
        "+ signal 0x1A0 Engine_Data.Added",
        "~ signal_group 0x1A0 Engine_Data.Grp: repetitions 1 -> 2",
        "~ signal_group 0x1A0 Engine_Data.Grp: signals RPM,Temp -> NewName,RPM,Temp",
        "> message 0x201 Moved: id 0x200 -> 0x201",
        "~ message 0x210 Frame_Fmt: length 8 -> 64",
        "~ message 0x210 Frame_Fmt: transmitters ECU1 -> ECU1,ECU2",
        "~ message 0x210 Frame_Fmt: frame format standard -> fd_standard",
        "~ message 0x210 Frame_Fmt: comment \"\" -> \"Now on CAN FD\"",
        "~ signal 0x210 Frame_Fmt.S: start bit 0 -> 7",
        "~ signal 0x210 Frame_Fmt.S: byte order little-endian -> big-endian",
        "~ signal 0x210 Frame_Fmt.S: sign unsigned -> signed",
        "~ signal 0x210 Frame_Fmt.S: value type integer -> float",
        "~ signal 0x210 Frame_Fmt.S: offset 0 -> 5",
        "~ signal 0x210 Frame_Fmt.S: minimum 0 -> -10",
        "- message 0x300 Dropped_Msg",
        "+ message 0x400 New_Msg",
        "~ value_table OnOff: value 1 On -> Enabled",
        "+ value_table OnOff: value 2 Error",
        "- value_table Dropped",
        "+ value_table Added",
        "~ env_var Env1: maximum 10 -> 20",
        "- env_var Env2",
        "+ env_var Env3",
        "~ attribute_definition BusSpeed (database): type \"INT 0 1000\" -> \"INT 0 2000\"",
        "~ attribute_definition BusSpeed (database): default 500 -> 250",
        "- attribute_definition OldDef (messages)",
        "+ attribute_definition NewDef (messages)",
        "~ relation_attribute ECU2 Engine_Data.RPM: attribute SigTimeout 20 -> 30",
    };
    // Comparing whole vectors checks the order as well as the content, so an extra, missing or
    // moved line fails the test.
    EXPECT_EQ(Lines(ReadFixture("compare_old.dbc"), ReadFixture("compare_new.dbc")), expected);
}

TEST(Compare, DifferencesPointAtTheirRecordsOnBothSides) {
    Loaded a(ReadFixture("compare_old.dbc")), b(ReadFixture("compare_new.dbc"));
    for (const DBCDIFF_T& diff : CompareDatabases(a.Side(), b.Side())) {
        SCOPED_TRACE(FormatDiffLine(diff));
        if (diff.m_nKind == dkSignal) {
            // The viewer shows both layouts of the message and marks the signal on each.
            // Signals are compared within messages matched on both sides.
            ASSERT_GE(diff.m_nOldMsg, 0);
            ASSERT_GE(diff.m_nNewMsg, 0);
            // An index is negative on the side that lacks the record: a removed signal has no
            // m_nNew and an added one no m_nOld. A renamed or changed signal has both, and both
            // blocks run for it.
            if (diff.m_nOld >= 0) {
                EXPECT_EQ(a.db.m_vecSig[diff.m_nOld].m_nMsg, diff.m_nOldMsg);
            }
            if (diff.m_nNew >= 0) {
                EXPECT_EQ(b.db.m_vecSig[diff.m_nNew].m_nMsg, diff.m_nNewMsg);
                // The object text carries the new name wherever a new record exists. The rename of
                // OldName is therefore listed under Engine_Data.NewName, and the old name shows
                // only in the values of the line.
                EXPECT_TRUE(diff.m_strObject.ends_with("." + b.db.m_vecSig[diff.m_nNew].m_szName.str()));
            }
        }
        // The identifier of a difference is the new one: the message moved from 0x200 to 0x201 is
        // listed under 0x201. A removed message has no new record and is not checked here.
        if (diff.m_nKind == dkMessage && diff.m_nNew >= 0) {
            EXPECT_EQ(b.db.m_vecMsg[diff.m_nNew].m_nID, diff.m_nMsgID);
        }
        // This relies on the order of the kind constants: those up to dkEnvVar, apart from the
        // database itself, are checked for their record indices.
        if (diff.m_nKind != dkDatabase && diff.m_nKind <= dkEnvVar) {
            // A record is absent on one side only when the whole record was added or removed,
            // which an empty field name marks. "+ signal 0x1A0 Engine_Data.Temp: value 3 Boiling"
            // is also dcAdded, but it has a field, so the signal must be present on both sides.
            EXPECT_EQ(diff.m_nOld < 0, diff.m_nChange == dcAdded && diff.m_strField.empty());
            EXPECT_EQ(diff.m_nNew < 0, diff.m_nChange == dcRemoved && diff.m_strField.empty());
        }
    }
}

TEST(Compare, FormattingOrderAndLineEndsAreNoDifference) {
    // Statements and signals reordered, blanks and tabs, CRLF, numbers
    // written otherwise, a trailing blank in a comment, an explicit value
    // equal to its default.
    const std::string strOld = ReadFixture("compare_old.dbc");
    const std::string strOther = ReadFixture("compare_old_reformatted.dbc");
    // Makes sure the fixture still has its CRLF line ends. Had they been converted to LF, the
    // comparisons below would pass without having tested them.
    ASSERT_NE(strOther.find("\r\n"), std::string::npos);
    EXPECT_EQ(Lines(strOld, strOther), std::vector<std::string>());
    // The comparison also runs with the sides exchanged, since a value present on one side only
    // could be handled differently as old and as new.
    EXPECT_EQ(Lines(strOther, strOld), std::vector<std::string>());
}

TEST(Compare, TextsInTwoEncodingsAreComparedDecoded) {
    // The literals below are split after some escapes because a hex escape takes in every hex
    // digit that follows: "\xB0C" would read the C of the unit as part of the escape, and
    // "\xBCber" the b and the e.
    const std::string strHead = "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|1] \"";
    const std::string strUtf8 = strHead +
                                "\xC2\xB0"
                                "C\" A\nCM_ SG_ 1 S \"\xC3\xBC"
                                "ber\";\n";
    const std::string strCp1252 = strHead +
                                  "\xB0"
                                  "C\" A\nCM_ SG_ 1 S \"\xFC"
                                  "ber\";\n";
    // The degree sign is C2 B0 in one text and B0 in the other, the u umlaut C3 BC and FC. The
    // bytes differ, but the decoded texts are equal.
    EXPECT_EQ(Lines(strUtf8, strCp1252), std::vector<std::string>());
    // The same bytes in two encodings are two texts.
    const std::string strLatin = strHead +
                                 "\xB0"
                                 "C\" A\nCM_ SG_ 1 S \"\xC3\xBC"
                                 "ber\xFF\";\n";
    // A lone B0 and FF are not valid UTF-8, so the second text is read as Windows-1252. There C3
    // BC are two characters, written in UTF-8 as C3 83 C2 BC, and FF becomes C3 BF. The unit
    // decodes to the same text on both sides and gives no line.
    EXPECT_EQ(Lines(strUtf8, strLatin), std::vector<std::string>({"~ signal 0x1 M.S: comment \xC3\xBC"
                                                                  "ber -> \xC3\x83\xC2\xBC"
                                                                  "ber\xC3\xBF"}));
}

TEST(Compare, MatchesAndRenamesOnlyWhereTheyAreCertain) {
    const std::string strHead = "BU_: A B\n";
    struct Case {
        const char* pszName;
        std::string strOld, strNew;
        std::vector<std::string> expected;
    };
    // In the first case P lies at 0|8 like both X and Y, so neither can be taken for its new name,
    // and Q at 8|8 has no counterpart. In the second the name M stays, but the length of P goes
    // from 8 to 16, so the message does not count as moved. In the enumeration case index 1 counts
    // from zero and means "Yes". In the last, the old file gives no value and its default 1 stands
    // in.
    const Case cases[] = {
        {"two signals with one layout are no rename",
         strHead + "BO_ 1 M: 8 A\n SG_ P : 0|8@1+ (1,0) [0|1] \"\" B\n SG_ Q : 8|8@1+ (1,0) [0|1] \"\" B\n",
         strHead + "BO_ 1 M: 8 A\n SG_ X : 0|8@1+ (1,0) [0|1] \"\" B\n SG_ Y : 0|8@1+ (1,0) [0|1] \"\" B\n",
         {"- signal 0x1 M.P", "- signal 0x1 M.Q", "+ signal 0x1 M.X", "+ signal 0x1 M.Y"}},
        {"a moved message with other signals is removed and added",
         strHead + "BO_ 1 M: 8 A\n SG_ P : 0|8@1+ (1,0) [0|1] \"\" B\n",
         strHead + "BO_ 2 M: 8 A\n SG_ P : 0|16@1+ (1,0) [0|1] \"\" B\n",
         {"- message 0x1 M", "+ message 0x2 M"}},
        {"a repeated identifier matches in file order",
         strHead + "BO_ 5 M1: 8 A\nBO_ 5 M2: 8 A\n",
         strHead + "BO_ 5 M1: 8 A\nBO_ 5 M3: 8 A\n",
         {"~ message 0x5 M3: name M2 -> M3"}},
        {"a changed default is told once, on its definition",
         strHead + "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"T\" INT 0 9;\nBA_DEF_DEF_ \"T\" 1;\n",
         strHead + "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"T\" INT 0 9;\nBA_DEF_DEF_ \"T\" 2;\n",
         {"~ attribute_definition T (messages): default 1 -> 2"}},
        {"an enumeration value by index or by label",
         strHead + "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"E\" ENUM \"No\",\"Yes\";\nBA_ \"E\" BO_ 1 1;\n",
         strHead + "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"E\" ENUM \"No\",\"Yes\";\nBA_ \"E\" BO_ 1 \"Yes\";\n",
         {}},
        {"a value given where the other file keeps the default",
         strHead + "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"T\" INT 0 9;\nBA_DEF_DEF_ \"T\" 1;\n",
         strHead + "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"T\" INT 0 9;\nBA_DEF_DEF_ \"T\" 1;\nBA_ \"T\" BO_ 1 3;\n",
         {"~ message 0x1 M: attribute T 1 -> 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Lines(c.strOld, c.strNew), c.expected);
    }
}

TEST(Compare, IgnoredKindsLeaveOnlyTheirOwnDifferences) {
    const std::string strOld = ReadFixture("compare_old.dbc"), strNew = ReadFixture("compare_new.dbc");
    Loaded a(strOld), b(strNew);
    const std::vector<DBCDIFF_T> all = CompareDatabases(a.Side(), b.Side());
    // Bit i of the mask belongs to the name at index i, so the list of names has to keep the order
    // of the topic bits.
    for (std::size_t i = 0; i < DiffTopicNames().size(); ++i) {
        const uint32_t nTopic = 1u << i;
        SCOPED_TRACE(std::string(DiffTopicNames()[i]));
        std::vector<std::string> expected;
        for (const DBCDIFF_T& diff : all)
            if (!(diff.m_nTopic & nTopic)) expected.push_back(FormatDiffLine(diff));
        // Without a difference of this topic in the fixtures, the comparison below would hold even
        // if the mask had no effect.
        EXPECT_LT(expected.size(), all.size()) << "the fixtures show this kind";
        std::vector<std::string> actual;
        for (const DBCDIFF_T& diff : CompareDatabases(a.Side(), b.Side(), nTopic))
            actual.push_back(FormatDiffLine(diff));
        // Leaving a topic out must give the same lines in the same order as filtering the full
        // result; it must not change how records are matched.
        EXPECT_EQ(actual, expected);
    }
    uint32_t nMask = 0;
    std::string strBad;
    EXPECT_TRUE(ParseDiffTopics("comments,env-vars", nMask, strBad));
    EXPECT_EQ(nMask, dtComments | dtEnvVars);
    // An unknown word makes the parse fail and is handed back in strBad for the message to the
    // user.
    EXPECT_FALSE(ParseDiffTopics("comments,colours", nMask, strBad));
    EXPECT_EQ(strBad, "colours");
}

TEST(Compare, MarkdownListsEachChangeOnce) {
    Loaded a(ReadFixture("compare_old.dbc")), b(ReadFixture("compare_new.dbc"));
    // Whole records go into lists under Added, Removed and Renamed, changed fields into table rows
    // with the old and the new value. A value description added to a signal that stays is such a
    // row, with an empty old cell.
    const std::string md = FormatDiffMarkdown(CompareDatabases(a.Side(), b.Side()), "old.dbc", "new.dbc");
    EXPECT_TRUE(md.starts_with("# Changes from old.dbc to new.dbc\n"));
    for (const char* psz :
         {"## Added\n\n- node `Fresh`\n", "- message 0x400 `New_Msg`\n", "## Removed\n",
          "## Renamed\n\n- signal 0x1A0 `Engine_Data.NewName`: name `OldName` → `NewName`\n",
          "| signal 0x1A0 `Engine_Data.Temp` | value 3 |  | Boiling |\n",
          "| message 0x1A0 `Engine_Data` | cycle time | 100 | 50 |\n"})
        EXPECT_NE(md.find(psz), std::string::npos) << psz << "\n" << md;
    // With no differences the title is followed by a plain sentence, without empty headings.
    EXPECT_EQ(FormatDiffMarkdown({}, "a", "b"), "# Changes from a to b\n\nNo differences.\n");
}

}  // namespace
