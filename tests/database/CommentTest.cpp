// Comments, value descriptions and signal value types.
#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

// Two messages that share the signal names COUNTER and CHECKSUM.
const char* const kTwoMessages = R"(BU_: ECU1 ECU2
BO_ 100 First: 8 ECU1
 SG_ COUNTER : 0|4@1+ (1,0) [0|15] "" ECU2
 SG_ CHECKSUM : 8|8@1+ (1,0) [0|255] "" ECU2
BO_ 200 Second: 8 ECU2
 SG_ COUNTER : 0|4@1+ (1,0) [0|15] "" ECU1
 SG_ CHECKSUM : 8|8@1+ (1,0) [0|255] "" ECU1
)";

// Signals are stored in file order across messages, so m_vecSig holds COUNTER and CHECKSUM of
// message 100 at 0 and 1, and those of message 200 at 2 and 3. The tests below that use
// kTwoMessages index by this order.
TEST(Comments, EachKindLandsOnItsObject) {
    CDBCFileParsa db;
    LoadText(db, std::string(kTwoMessages) + R"(CM_ "Database for the test bench";
CM_ BU_ ECU1 "Engine control";
CM_ BO_ 200 "Second message";
CM_ SG_ 200 COUNTER "Counter of the second";
CM_ SG_ 100 CHECKSUM "Checksum of the first";
CM_ BU_ ECU2 "old";
CM_ BU_ ECU2 "Later replaces earlier";
EV_ EnvVar: 0 [0|1] "" 0 1 DUMMY_NODE_VECTOR0 ECU1;
CM_ EV_ EnvVar "Environment variable";
)");
    // Stops the test here if the variable was not stored, since the next line indexes the vector.
    ASSERT_EQ(db.m_vecEnvVar.size(), 1u);
    // Comments are stored with their surrounding quotes, so a plain text comparison without them
    // would fail.
    EXPECT_EQ(db.m_vecEnvVar[0].m_szComment, "\"Environment variable\"");
    EXPECT_EQ(db.m_szDbComment, "\"Database for the test bench\"");
    EXPECT_EQ(db.m_vecNode[0].m_szComment, "\"Engine control\"");
    EXPECT_EQ(db.m_vecNode[1].m_szComment, "\"Later replaces earlier\"");
    EXPECT_EQ(db.m_vecMsg[1].m_szComment, "\"Second message\"");
    // Signals with the same name: the statement's message decides.
    EXPECT_EQ(db.m_vecSig[0].m_szComment, "");
    EXPECT_EQ(db.m_vecSig[1].m_szComment, "\"Checksum of the first\"");
    EXPECT_EQ(db.m_vecSig[2].m_szComment, "\"Counter of the second\"");
    EXPECT_EQ(db.m_vecSig[3].m_szComment, "");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
}

TEST(Comments, MultiLineCommentIsStoredLikeAOneLineComment) {
    CDBCFileParsa db;
    // The input mixes \n and \r\n inside one comment, and has a closing quote alone on its line as
    // well as a semicolon inside a text. None of these may end the comment early.
    LoadText(
        db,
        std::string(kTwoMessages) +
            "CM_ SG_ 100 COUNTER \"first line\n  second line\r\nthird \\\"quoted\\\" line\";\n"
            "CM_ BO_ 100 \"ends with its quote\n\";\nCM_ \"database\nover; two\" ;\nBO_ 300 After: 8 ECU1\n");
    // Both kinds of line end are stored as \r\n, while leading blanks and the backslashes before
    // inner quotes stay.
    EXPECT_EQ(db.m_vecSig[0].m_szComment, "\"first line\r\n  second line\r\nthird \\\"quoted\\\" line\"");
    EXPECT_EQ(db.m_vecMsg[0].m_szComment, "\"ends with its quote\r\n\"");
    // The blank and semicolon after the closing quote are not part of the comment.
    EXPECT_EQ(db.m_szDbComment, "\"database\r\nover; two\"");
    // The continuation lines are consumed; the line loop goes on after them.
    EXPECT_EQ(MessageNames(db), (Strings{"First", "Second", "After"}));
}

TEST(Comments, CommentAtTheEndOfTheFileKeepsWhatWasRead) {
    CDBCFileParsa db;
    // The last quote is escaped, so it does not close the text and the comment is still open when
    // the input ends.
    LoadResult result = LoadText(db, std::string(kTwoMessages) + "CM_ BO_ 100 \"never\nclosed \\\"");
    EXPECT_EQ(result.nResult, 1);
    // What was read is kept without a closing quote being added, so code that strips the quotes
    // must not count on finding one at the end.
    EXPECT_EQ(db.m_vecMsg[0].m_szComment, "\"never\r\nclosed \\\"");
}

TEST(Comments, EscapedQuotesAndLongTextsStayAsWritten) {
    CDBCFileParsa db;
    std::string strLong = "\"" + std::string(2000, 'c') + "\"";
    LoadText(db,
             std::string(kTwoMessages) + "CM_ BU_ ECU2 \"fam \\\"1\\\"\";\nCM_ BU_ ECU1 " + strLong + ";\n");
    EXPECT_EQ(db.m_vecNode[1].m_szComment, "\"fam \\\"1\\\"\"");
    EXPECT_EQ(db.m_vecNode[0].m_szComment, strLong);
}

TEST(Comments, UnknownObjectsAreReadWholeAndReported) {
    CDBCFileParsa db;
    LoadText(db, std::string(kTwoMessages) + R"(CM_ BU_ Nobody "x";
CM_ BO_ 999 "multi
BO_ 1 NotAMessage: 8 ECU1
line";
CM_ SG_ 100 Missing "x";
CM_ SG_ 999 COUNTER "x";
CM_ SG_ 100
CM_
)");
    EXPECT_EQ(Diags(db),
              (Strings{"8: CM_ BU_ for unknown node 'Nobody'", "9: CM_ BO_ for unknown message 999",
                       "12: CM_ SG_ for unknown signal 'Missing' in message 100",
                       "13: CM_ SG_ for unknown signal 'COUNTER' in message 999",
                       "14: CM_ SG_ without its object", "15: CM_ without text"}));
    // The BO_ line inside the comment for the unknown message must not be taken for a third
    // message.
    EXPECT_EQ(db.m_vecMsg.size(), 2u);
}

TEST(ValueDescriptions, RawRestOfTheLineOnTheNamedMessagesSignal) {
    CDBCFileParsa db;
    std::string strMany;
    // A list of 100 entries makes one very long line, to show that it is stored without being cut.
    for (int i = 0; i < 100; ++i)
        strMany += " " + std::to_string(i) + " \"State number " + std::to_string(i) + "\"";
    LoadText(db,
             std::string(kTwoMessages) +
                 "VAL_ 200 COUNTER 0 \"P\" 1 \"R\" 2 \"N\" 3 \"D\" ;\n"
                 "VAL_ 100 CHECKSUM" +
                 strMany +
                 " ;\n"
                 "VAL_ 100 COUNTER 1 \"old\" ;\nVAL_ 100 COUNTER 1 \"new\"\n"
                 "VAL_ EnvVar 0 \"Off\" 1 \"On\" ;\nVAL_ 100 Missing 0 \"x\" ;\n"
                 "EV_ EnvVar: 0 [0|1] \"\" 0 1 DUMMY_NODE_VECTOR0 ECU1;\nVAL_ EnvVar 0 \"Off\" 1 \"On\" ;\n");
    // The text is kept from the blank after the signal name up to and including the semicolon;
    // nothing is parsed or trimmed at this stage.
    EXPECT_EQ(db.m_vecSig[2].m_szValueDesc, " 0 \"P\" 1 \"R\" 2 \"N\" 3 \"D\" ;");
    EXPECT_EQ(db.m_vecSig[1].m_szValueDesc, strMany + " ;");
    EXPECT_EQ(db.m_vecSig[0].m_szValueDesc, " 1 \"new\"");  // a later one replaces, ';' or not
    EXPECT_EQ(db.m_vecSig[3].m_szValueDesc, "");
    // An environment variable's list lands on the variable, once it is declared.
    ASSERT_EQ(db.m_vecEnvVar.size(), 1u);
    EXPECT_EQ(db.m_vecEnvVar[0].m_szValueDesc, " 0 \"Off\" 1 \"On\" ;");
    EXPECT_EQ(Diags(db), (Strings{"12: VAL_ for unknown environment variable 'EnvVar'",
                                  "13: VAL_ for unknown signal 'Missing' in message 100"}));
}

TEST(ValueTypes, SigValTypeSetsTheNamedSignal) {
    CDBCFileParsa db;
    // The colon may follow the name directly, as after CHECKSUM, or after a blank.
    LoadText(db, std::string(kTwoMessages) +
                     "SIG_VALTYPE_ 200 COUNTER : 1;\nSIG_VALTYPE_ 100 CHECKSUM: 2;\n"
                     "SIG_VALTYPE_ 100 Missing : 1;\nSIG_VALTYPE_ 100 COUNTER :\n");
    // The statement without a number is reported and leaves the type at 0, the same value as a
    // signal that has no such statement.
    EXPECT_EQ(db.m_vecSig[0].m_nSigValType, 0);
    EXPECT_EQ(db.m_vecSig[1].m_nSigValType, 2);
    EXPECT_EQ(db.m_vecSig[2].m_nSigValType, 1);
    EXPECT_EQ(db.m_vecSig[3].m_nSigValType, 0);
    EXPECT_EQ(Diags(db), (Strings{"10: SIG_VALTYPE_ for unknown signal 'Missing' in message 100",
                                  "11: SIG_VALTYPE_ for 'COUNTER' without a value type"}));
}

}  // namespace
