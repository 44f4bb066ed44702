// The line loop and the node, message and signal statements.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cmath>
#include <deque>
#include <limits>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

// One signal line under a message of 8 bytes. Its database stays for the
// whole test run, as the signal's texts live in the database's pool.
DBCSIG_T LoadSignal(const std::string& strLine, LoadResult* pResult = nullptr) {
    // A deque leaves its elements where they are when one is added at the end. A vector would move
    // the databases as it grows, while signals returned earlier still refer to texts in their
    // pools.
    static std::deque<CDBCFileParsa> s_dequeDb;
    CDBCFileParsa& db = s_dequeDb.emplace_back();
    LoadResult result = LoadText(db, "BU_: ECU1 ECU2\nBO_ 100 Msg: 8 ECU1\n" + strLine + "\n");
    if (pResult) *pResult = result;
    // A line that stores no signal gives a default record, as front() must not be called on an
    // empty vector. Callers that need to tell the two apart pass pResult.
    return db.m_vecSig.empty() ? DBCSIG_T{} : db.m_vecSig.front();
}

// Reads the part of a signal line before the scaling. The digit after '@' is the byte order, '-'
// gives value type 1, M gives multiplex type 1, and m with a number gives type 2 with that number
// as the value.
TEST(ReaderSignal, LayoutMultiplexingAndSign) {
    struct Case {
        const char* pszLine;
        int32_t nStart, nLen;
        int nOrder, nValueType, nMuxType;
        int32_t nMuxValue;
    };
    // Ext has both marks, m3M: it is stored as type 2 with the value 3, like a signal without the
    // final M. In NoBar the number before '@' is the length and the start bit is 0.
    const Case cases[] = {
        {" SG_ Speed : 0|16@1+ (1,0) [0|0] \"\" ECU2", 0, 16, 1, 0, 0, 0},
        {" SG_ Mode M : 0|2@1+ (1,0) [0|3] \"\" Vector__XXX", 0, 2, 1, 0, 1, 0},
        {" SG_ Speed m2 : 8|8@1- (1,0) [0|0] \"km/h\" ECU1", 8, 8, 1, 1, 2, 2},
        {" SG_ Ext m3M : 8|8@1+ (1,0) [0|0] \"\" ECU1", 8, 8, 1, 0, 2, 3},
        {" SG_ Motorola : 7|16@0+ (1,0) [0|0] \"\" ECU2", 7, 16, 0, 0, 0, 0},
        {"SG_ Unindented : 56|8@1+ (1,0) [0|0] \"\" ECU2", 56, 8, 1, 0, 0, 0},
        {" SG_ NoBar : 12@1+ (1,0) [0|0] \"\" ECU2", 0, 12, 1, 0, 0, 0},
        {" SG_ Blanks :  \t3|4@0-   (1,0) [0|0] \"\" ECU2", 3, 4, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        LoadResult result;
        DBCSIG_T sig = LoadSignal(c.pszLine, &result);
        ASSERT_EQ(result.nResult, 1) << c.pszLine;
        EXPECT_EQ(sig.m_nStartBit, c.nStart) << c.pszLine;
        EXPECT_EQ(sig.m_nBitLen, c.nLen) << c.pszLine;
        EXPECT_EQ(sig.m_nByteOrder, c.nOrder) << c.pszLine;
        EXPECT_EQ(sig.m_nValueType, c.nValueType) << c.pszLine;
        EXPECT_EQ(sig.m_nMuxType, c.nMuxType) << c.pszLine;
        EXPECT_EQ(sig.m_nMuxValue, c.nMuxValue) << c.pszLine;
    }
}

TEST(ReaderSignal, ScalingRangeUnitAndReceivers) {
    // The blanks at the end of this line are dropped from the receiver text, while those around
    // its commas are kept.
    DBCSIG_T sig = LoadSignal(R"( SG_ Rpm : 0|16@1+ (0.25,-40) [-40|16343.75] "km h" ECU1, ECU2 ,ECU10   )");
    EXPECT_EQ(sig.m_szName, "Rpm");
    EXPECT_DOUBLE_EQ(sig.m_dFactor, 0.25);
    EXPECT_DOUBLE_EQ(sig.m_dOffset, -40);
    EXPECT_DOUBLE_EQ(sig.m_dMin, -40);
    EXPECT_DOUBLE_EQ(sig.m_dMax, 16343.75);
    EXPECT_EQ(sig.m_szUnit, "\"km h\"");
    // The receivers run to the end of the line, blanks after commas included.
    EXPECT_EQ(sig.m_szReceiver, "ECU1, ECU2 ,ECU10");

    // A missing separator gives 0 for the numbers next to it.
    sig = LoadSignal(R"( SG_ Odd : 0|8@1+ (0.5) [3|] "" ECU1)");
    // "(0.5)" has no comma, so neither number can be delimited and even the factor is 0. "[3|]"
    // has its separator, so the minimum is read and only the empty maximum becomes 0.
    EXPECT_EQ(sig.m_dFactor, 0);
    EXPECT_EQ(sig.m_dOffset, 0);
    EXPECT_EQ(sig.m_dMin, 3);
    EXPECT_EQ(sig.m_dMax, 0);
}

TEST(ReaderSignal, ScalingAndRangeInEveryShape) {
    // The first number runs from after the opening character to the first
    // separator, the second from there to the first closing character.
    struct Case {
        const char* pszScaling;
        const char* pszRange;
        double dFactor, dOffset, dMin, dMax;
    };
    // In "(1)2,3)" the factor's text is "1)2", which reads as 1, and the first ')' lies before the
    // comma, which leaves the offset 0. In ",1,2)" the first comma is the leading one, so the
    // offset's text is "1,2" and reads as 1. In "(1.2.3,4)" the number ends at the second point.
    const Case cases[] = {
        {"(0.5,0)", "[-2|31.5]", 0.5, 0, -2, 31.5},
        {"(1e-3,+2)", "[.5|-.25]", 0.001, 2, 0.5, -0.25},
        {"(12345678901234567,1)", "[0|0.1234567890123456]", 12345678901234567.0, 1, 0, 0.1234567890123456},
        {"(1,2", "[3|4", 1, 0, 3, 0},
        {"(1)2,3)", "[1]2|3]", 1, 0, 1, 0},
        {",1,2)", "|1|2]", 1, 1, 1, 1},
        {")1,2)", "]1|2]", 1, 0, 1, 0},
        {"(1.2.3,4)", "[|5]", 1.2, 4, 0, 5},
    };
    for (const Case& c : cases) {
        DBCSIG_T sig =
            LoadSignal(std::string(" SG_ S : 0|8@1+ ") + c.pszScaling + " " + c.pszRange + " \"\" ECU1");
        // Compared exactly, not within a tolerance: the reader must arrive at the same double as
        // the literal, also for 17 digits or an exponent.
        EXPECT_EQ(sig.m_dFactor, c.dFactor) << c.pszScaling;
        EXPECT_EQ(sig.m_dOffset, c.dOffset) << c.pszScaling;
        EXPECT_EQ(sig.m_dMin, c.dMin) << c.pszRange;
        EXPECT_EQ(sig.m_dMax, c.dMax) << c.pszRange;
    }
}

// The name has 300 characters, the unit 42 with its quotes, and the 40 receivers with their commas
// 429. None of them may be cut to a fixed length.
TEST(ReaderSignal, LongTextsAreKeptWhole) {
    std::string strName(300, 'N'), strUnit = "\"" + std::string(40, 'u') + "\"", strRx;
    for (int i = 0; i < 40; ++i) strRx += (i ? "," : "") + std::string("Receiver") + std::to_string(i);
    DBCSIG_T sig = LoadSignal(" SG_ " + strName + " : 0|8@1+ (1,0) [0|0] " + strUnit + " " + strRx);
    EXPECT_EQ(sig.m_szName, strName);
    EXPECT_EQ(sig.m_szUnit, strUnit);
    EXPECT_EQ(sig.m_szReceiver, strRx);
}

TEST(ReaderSignal, OnlyNegativeStartAndZeroLengthStopTheLoad) {
    struct Case {
        const char* pszLayout;
        const char* pszBox;  // nullptr: loads
    };
    // A null box means that the file loads. The first bad layout decides the message: "-1|0@1+"
    // breaks both rules but reports the range only.
    const Case cases[] = {
        {"-1|8@1+", "Bad Sig out of range"},
        {"-1|0@1+", "Bad Sig out of range"},  // the start bit is checked first
        {"0|0@1+", "Bad size is zero"},
        {"0|16", "Bad size is zero"},  // without '@' there is no length
        {"56|8@1+", nullptr},
        {"57|8@1+", nullptr},    // beyond the 8 bytes: loads with a diagnostic
        {"7|64@0+", nullptr},    // big-endian over all 8 bytes
        {"0|1600@1+", nullptr},  // J1939 text signal
        {"0|-5@1+", nullptr},    // absurd, kept with a diagnostic
    };
    for (const Case& c : cases) {
        CDBCFileParsa db;
        // The bad signal stands between two messages. A load that stops there has read A and Msg
        // but not After, which gives two messages; a load that goes on has three.
        LoadResult result = LoadText(db, std::string("BO_ 1 A: 8 X\nBO_ 100 Msg: 8 X\n SG_ Bad : ") +
                                             c.pszLayout + " (1,0) [0|0] \"\" X\nBO_ 200 After: 8 X\n");
        if (c.pszBox) {
            EXPECT_EQ(result.nResult, 0) << c.pszLayout;
            EXPECT_EQ(result.vecBoxes, Strings{c.pszBox}) << c.pszLayout;
            EXPECT_TRUE(db.m_vecSig.empty()) << c.pszLayout;
            EXPECT_EQ(db.m_vecMsg.size(), 2u) << "the rest of the file is not read: " << c.pszLayout;
        } else {
            EXPECT_EQ(result.nResult, 1) << c.pszLayout;
            EXPECT_TRUE(result.vecBoxes.empty()) << c.pszLayout;
            EXPECT_EQ(db.m_vecSig.size(), 1u) << c.pszLayout;
            EXPECT_EQ(db.m_vecMsg.size(), 3u) << c.pszLayout;
        }
    }
}

TEST(ReaderSignal, DiagnosticsForSignalsThatDoNotFit) {
    CDBCFileParsa db;
    LoadResult result = LoadText(db, R"(
 SG_ Orphan : 0|8@1+ (1,0) [0|0] "" X
BO_ 100 Msg: 8 X
 SG_ Fits : 56|8@1+ (1,0) [0|0] "" X
 SG_ Beyond : 57|8@1+ (1,0) [0|0] "" X
 SG_ BigEndianBeyond : 56|5@0+ (1,0) [0|0] "" X
 SG_ BigEndianFits : 7|64@0+ (1,0) [0|0] "" X
 SG_ NoLayout :
BO_ 3221225472 VECTOR__INDEPENDENT_SIG_MSG: 0 Vector__XXX
 SG_ Independent : 0|8@1+ (1,0) [0|0] "" X
)");
    ASSERT_EQ(result.nResult, 1);
    // Beyond needs 57 + 8 = 65 bits of 64. BigEndianBeyond starts at the lowest bit of the last
    // byte, so its remaining four bits would fall into a ninth, while BigEndianFits starts at the
    // top of byte 0 and fills all eight. The signal of the message of length 0 gets no such
    // diagnostic.
    EXPECT_EQ(Diags(db), (Strings{"2: SG_ before any BO_", "3: node 'X' is not declared by BU_",
                                  "5: signal 'Beyond' reaches beyond the 8 bytes of message 100",
                                  "6: signal 'BigEndianBeyond' reaches beyond the 8 bytes of message 100",
                                  "8: SG_ 'NoLayout' without bit layout",
                                  "9: node 'Vector__XXX' is not declared by BU_"}));
    // Seven signal lines leave six signals, as the orphan is dropped, so index 4 is NoLayout. Its
    // length is 0 as well, but a line without any layout does not stop the load as "0|0@1+" does.
    ASSERT_EQ(db.m_vecSig.size(), 6u);
    EXPECT_EQ(db.m_vecSig[4].m_nBitLen, 0);  // stored, without a message box
}

TEST(ReaderSignal, HugeNumbersSaturate) {
    // Both layout numbers exceed 32 bits and stop at the largest int32_t instead of wrapping to a
    // negative value, which would reject the load. The factor is too large for a double and
    // becomes infinity.
    DBCSIG_T sig = LoadSignal(" SG_ Huge : 99999999999999|99999999999999@1+ (1e999,0) [0|0] \"\" ECU1");
    EXPECT_EQ(sig.m_nStartBit, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(sig.m_nBitLen, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(sig.m_dFactor, HUGE_VAL);
}

// Blanks before the colon are no part of the name, and none is needed after it. The transmitter is
// stored as a node index, with -1 where the line names none.
TEST(ReaderMessage, NameLengthAndTransmitter) {
    CDBCFileParsa db;
    LoadText(db, R"(BU_: ECU1 ECU2
BO_ 100 Plain: 8 ECU1
BO_ 101 Spaced : 8 ECU2
BO_ 2566844926 Ext: 8 ECU1
BO_ 102 NoSender: 3
BO_ 103 Jumbo: 1785 ECU2
BO_ 104 Tight:4 ECU1
)");
    EXPECT_EQ(MessageNames(db), (Strings{"Plain", "Spaced", "Ext", "NoSender", "Jumbo", "Tight"}));
    // 2566844926 is more than a signed 32-bit number can hold, so identifiers are compared as
    // 64-bit numbers.
    const int64_t nIDs[] = {100, 101, 2566844926, 102, 103, 104};
    const int32_t nDLCs[] = {8, 8, 8, 3, 1785, 4};
    const int32_t nTx[] = {0, 1, 0, -1, 1, 0};
    for (std::size_t i = 0; i < db.m_vecMsg.size(); ++i) {
        EXPECT_EQ(db.m_vecMsg[i].m_nID, nIDs[i]) << i;
        EXPECT_EQ(db.m_vecMsg[i].m_nDLC, nDLCs[i]) << i;
        EXPECT_EQ(db.m_vecMsg[i].m_nTxNode, nTx[i]) << i;
    }
    // Neither a missing transmitter nor a length of 1785 bytes counts as a problem.
    EXPECT_TRUE(db.m_vecDiag.empty());
}

TEST(ReaderMessage, RefusedStatementsKeepNothingAndSayTheirLine) {
    struct Case {
        const char* pszText;
        Strings vecDiags;
    };
    // A number has to be decimal to its last character: "8x" is refused rather than read as 8, and
    // "1e3" rather than read as 1. The signal under a refused message is skipped with a diagnostic
    // of its own, not attached to some other message.
    const Case cases[] = {
        {"BO_\n", {"1: BO_ without identifier, skipped"}},
        {"BO_ 0xFF M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" A\n",
         {"1: BO_ identifier '0xFF' is not a decimal number, skipped", "2: SG_ of a skipped BO_, skipped"}},
        {"BO_ 1e3 M: 8 A\n", {"1: BO_ identifier '1e3' is not a decimal number, skipped"}},
        {"BO_ 12\n", {"1: BO_ 12 without a name, skipped"}},
        {"BO_ 12 M: 8x A\n", {"1: BO_ 12 length '8x' is not a decimal number, skipped"}},
        {"BO_ 12 M:0x8 A\n", {"1: BO_ 12 length '0x8' is not a decimal number, skipped"}},
    };
    for (const Case& c : cases) {
        CDBCFileParsa db;
        LoadText(db, std::string("BU_: A\n") + c.pszText);
        Strings vecDiags;
        for (const DBCDIAG_T& diag : db.m_vecDiag)  // lines of the statement after BU_
            vecDiags.push_back(std::to_string(diag.m_nLine - 1) + ": " + diag.Text());
        EXPECT_EQ(vecDiags, c.vecDiags) << c.pszText;
        EXPECT_TRUE(db.m_vecMsg.empty()) << c.pszText;
        EXPECT_TRUE(db.m_vecSig.empty()) << c.pszText;
    }
}

// The two refused forms alternate, 1250 lines of each. 1000 of each are kept, one line for each
// counts the other 250, and the undeclared node A of the last message is one more: 2000 + 2 + 1 =
// 2003.
TEST(ReaderLoop, ProblemsOfOneKindBeyondAThousandAreCounted) {
    std::string strText;
    for (int i = 0; i < 2500; ++i) strText += i % 2 ? "BO_\n" : "BO_ x\n";
    strText += "BO_ 1 M: 8 A\n";
    CDBCFileParsa db;
    LoadText(db, strText);
    ASSERT_EQ(db.m_vecDiag.size(), 2003u);
    EXPECT_TRUE(db.m_vecMsg.size() == 1 && db.m_vecMsg[0].m_szName == "M");
    // Each kind keeps its first thousand; the rest are one problem at the
    // line of the first that was not kept.
    EXPECT_EQ(db.m_vecDiag[1999].m_nLine, 2000);
    EXPECT_EQ(db.m_vecDiag[2000].Text(), "and 250 more like it");
    EXPECT_EQ(db.m_vecDiag[2000].m_nLine, 2001);
    EXPECT_EQ(db.m_vecDiag[2001].Text(), "and 250 more like it");
    EXPECT_EQ(db.m_vecDiag[2001].m_nLine, 2002);
    EXPECT_EQ(CDBCDiagCap::Grouped(19998000), "19,998,000");
    EXPECT_EQ(CDBCDiagCap::Grouped(999), "999");
}

TEST(ReaderMessage, DuplicateIdentifierKeepsBothAndFindsTheFirst) {
    CDBCFileParsa db;
    LoadText(db,
             "BO_ 5 First: 8 X\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" X\nBO_ 5 Second: 8 X\n"
             " SG_ S : 8|8@1+ (1,0) [0|0] \"\" X\nCM_ SG_ 5 S \"to the first\";\n");
    // Both messages stay in the database, but a lookup by identifier 5 leads to the first, and so
    // does the comment on S, although the second message has a signal of that name too.
    ASSERT_EQ(db.m_vecMsg.size(), 2u);
    EXPECT_EQ(db.FindMsg(5), 0);
    EXPECT_EQ(db.m_vecSig[0].m_szComment, "\"to the first\"");
    EXPECT_EQ(Diags(db),
              (Strings{"1: node 'X' is not declared by BU_", "3: duplicate message identifier 5"}));
}

TEST(ReaderNodes, PlaceholdersContinuationLinesAndDeclaredCount) {
    CDBCFileParsa db;
    // Indented lines continue the node list, a blank may stand before the colon, and an empty BU_:
    // adds nothing.
    LoadText(db, "BU_: A B\n  C D\n\tE\nBO_ 1 M: 8 E\nBU_ : F\nBU_:\n");
    // The placeholder is added after the first node list, before the F of the next one, and counts
    // among the seven declared nodes.
    EXPECT_EQ(NodeNames(db), (Strings{"A", "B", "C", "D", "E", "Vector__XXX", "F"}));
    EXPECT_EQ(db.m_nDeclaredNodes, 7);
    EXPECT_EQ(db.m_vecMsg[0].m_nTxNode, 4);
    EXPECT_EQ(db.FindNode("Vector__XXX"), 5);

    // An indented keyword ends the list.
    CDBCFileParsa db2;
    // The indented BO_ must be read as a statement. Taken as more node names, it would add nodes
    // and lose the message.
    LoadText(db2, "BU_: A\n BO_ 1 M: 8 A\n");
    EXPECT_EQ(NodeNames(db2), (Strings{"A", "Vector__XXX"}));
    EXPECT_EQ(db2.m_vecMsg.size(), 1u);

    // A tab after the keyword separates it as a space does.
    CDBCFileParsa db3;
    LoadText(db3, "BU_:\tA B\nBO_\t1 M: 8 A\n");
    EXPECT_EQ(NodeNames(db3), (Strings{"A", "B", "Vector__XXX"}));
    ASSERT_EQ(db3.m_vecMsg.size(), 1u);
    EXPECT_EQ(db3.m_vecMsg[0].m_nTxNode, 0);
}

// However often and wherever a name is declared, it gives one node at the place of its first
// declaration. A repeat is only reported, at its own line.
TEST(ReaderNodes, ANameIsOneNodeWithAllItsMessages) {
    struct Case {
        const char* pszText;
        Strings vecNodes;
        Strings vecDiags;
    };
    // A transmitter named before BU_ does not fix the order: in the fourth case A still precedes
    // the placeholder that the earlier message uses. In the last case an indented name that begins
    // with an underscore is read as a name, not as the start of a statement.
    const Case cases[] = {
        {"BU_: A A B\n", {"A", "B", "Vector__XXX"}, {"1: node 'A' is declared again"}},
        {"BU_: A\nBU_: B A\n", {"A", "Vector__XXX", "B"}, {"2: node 'A' is declared again"}},
        // The placeholder that the file declares is the one the reader adds.
        {"BU_: Vector__XXX A\nBO_ 1 M: 8 Vector__XXX\n", {"Vector__XXX", "A"}, {}},
        {"BO_ 1 M: 8 Vector__XXX\nBU_: A\n", {"A", "Vector__XXX"}, {}},
        {"BU_: _4WD\n  _4WD\nBO_ 1 M: 8 _4WD\n", {"_4WD", "Vector__XXX"}, {"2: node '_4WD' is declared again"}},
    };
    for (const Case& c : cases) {
        CDBCFileParsa db;
        LoadText(db, c.pszText, true);
        EXPECT_EQ(NodeNames(db), c.vecNodes) << c.pszText;
        EXPECT_EQ(Diags(db), c.vecDiags) << c.pszText;
        // No case has an undeclared node, so the declared count, placeholder included, equals the
        // length of the node list.
        EXPECT_EQ(db.m_nDeclaredNodes, static_cast<int32_t>(c.vecNodes.size())) << c.pszText;
        // Every message is under the one node of its transmitter's name.
        int32_t nTx = 0;
        // Every message here has a transmitter, so the counts of all nodes add up to the number of
        // messages. A message left under a second node of the same name would break the sum.
        for (const DBCNODE_T& node : db.m_vecNode) nTx += node.m_nTxMsgCount;
        EXPECT_EQ(nTx, static_cast<int32_t>(db.m_vecMsg.size())) << c.pszText;
        ExpectIndexRelations(db);
    }
}

TEST(ReaderNodes, UndeclaredNamesBecomeNodesInOrderOfFirstUse) {
    CDBCFileParsa db;
    LoadText(db, R"(BO_ 1 M1: 8 Gateway
 SG_ S1 : 0|8@1+ (1,0) [0|0] "" Cluster, Gateway,Declared
BO_ 2 M2: 8 Engine
 SG_ S2 : 0|8@1+ (1,0) [0|0] "" Cluster
BU_: Declared
)",
             true);
    EXPECT_EQ(NodeNames(db), (Strings{"Declared", "Vector__XXX", "Gateway", "Cluster", "Engine"}));
    EXPECT_EQ(db.m_nDeclaredNodes, 2);
    EXPECT_EQ(Diags(db),
              (Strings{"1: node 'Gateway' is not declared by BU_", "2: node 'Cluster' is not declared by BU_",
                       "3: node 'Engine' is not declared by BU_"}));
    EXPECT_EQ(db.m_vecNode[2].m_nTxMsgCount, 1);
    // Cluster receives S1 in M1 and S2 in M2, so it has one entry for each message.
    EXPECT_EQ(db.m_vecNode[3].m_vecReceMsg.size(), 2u);
    ExpectIndexRelations(db);
}

// The block lists keywords such as CM_ and BO_ on lines of their own. Read as statements, they
// would give diagnostics or broken records, so reading resumes only at BS_.
TEST(ReaderLoop, NameSpaceBlockIsSkippedUpToTheFirstStatement) {
    CDBCFileParsa db;
    LoadText(db,
             "VERSION \"\"\n\nNS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\n\tBO_\nBS_:\nBU_: A\nBO_ 1 M: 8 A\n");
    EXPECT_EQ(NodeNames(db), (Strings{"A", "Vector__XXX"}));
    EXPECT_EQ(db.m_vecMsg.size(), 1u);

    // A short block: the next statement follows right after it.
    CDBCFileParsa db2;
    LoadText(db2, "NS_ :\nBU_: A\n");
    EXPECT_EQ(NodeNames(db2), (Strings{"A", "Vector__XXX"}));
}

// One text mixes lone CR, CRLF and a last line with no end at all. The lower-case bo_ is not a
// keyword, so its message is left out without a diagnostic.
TEST(ReaderLoop, LineEndsLongLinesAndCase) {
    CDBCFileParsa db;
    std::string strValues;
    // The 400 entries make a line of more than 6000 characters, which has to arrive whole in the
    // value description.
    for (int i = 0; i < 400; ++i)
        strValues += " " + std::to_string(i) + " \"Value " + std::to_string(i) + "\"";
    LoadText(db, "BU_: A\rBO_ 1 M: 8 A\r SG_ S : 0|16@1+ (1,0) [0|0] \"\" A\rbo_ 2 Lower: 8 A\r\nVAL_ 1 S" +
                     strValues + " ;\r\nBO_ 3 Last: 8 A");
    EXPECT_EQ(MessageNames(db), (Strings{"M", "Last"}));
    ASSERT_EQ(db.m_vecSig.size(), 1u);
    EXPECT_EQ(db.m_vecSig[0].m_szValueDesc, strValues + " ;");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
}

TEST(ReaderLoop, ByteOrderMarkIsNoPartOfTheFirstStatement) {
    CDBCFileParsa db;
    // The mark is a string literal of its own because a hex escape takes in all hex digits that
    // follow: joined to the next literal, the B of BU_ would become part of the last escape.
    LoadText(db,
             "\xEF\xBB\xBF"
             "BU_: A\nBO_ 1 M: 8 A\n");
    // With the mark left on the line, BU_ would not be recognised, and A would come after the
    // placeholder as an undeclared transmitter.
    EXPECT_EQ(NodeNames(db), (Strings{"A", "Vector__XXX"}));
    EXPECT_TRUE(db.m_bUtf8);
}

TEST(ReaderLoop, Utf8IsDetectedOverTheWholeFile) {
    // Plain ASCII is valid UTF-8, and so is the pair C3 A4. B0 without a leading byte and FF are
    // not, and one such byte decides for the whole file, wherever it stands.
    const std::pair<std::string, bool> cases[] = {
        {"BU_: A\nCM_ BU_ A \"plain\";\n", true},
        {"BU_: A\nCM_ BU_ A \"Reifenumf\xC3\xA4nge\";\n", true},
        {"BU_: A\nCM_ BU_ A \"360\xB0\";\n", false},
        {"BU_: A\nCM_ \"first\nsecond \xB0\";\n", false},  // in a continuation line
        {"NS_ :\n\tCM_ \xFF\nBU_: A\n", false},            // in a skipped line
    };
    for (const auto& [strText, bUtf8] : cases) {
        CDBCFileParsa db;
        LoadText(db, strText);
        EXPECT_EQ(db.m_bUtf8, bUtf8) << strText;
    }
}

TEST(ReaderLoop, FromAFileInSmallChunksLoadsAsFromMemory) {
    // Texts that outlive their line: names used before BU_ declares them, a
    // receiver list repeated on the next signal, comments over several lines
    // and the diagnostic for one whose object is unknown.
    const std::string strText = R"(BO_ 1 M1: 8 Gateway
 SG_ S1 : 0|8@1+ (1,0) [0|0] "" Cluster, Gateway
 SG_ S2 : 8|8@1+ (1,0) [0|0] "" Cluster, Gateway
BU_: Declared
CM_ SG_ 1 S2 "two
lines";
CM_ SG_ 1 Nowhere "gone
too";
BO_ 2 M2: 8 Engine
)";
    CDBCFileParsa dbMemory;
    LoadText(dbMemory, strText, true);
    std::string strPath = WriteTempFile("velmora_reader_chunks.dbc", strText);
    // With chunks this small, lines and even keywords are split between reads. A text that still
    // pointed into the read buffer would be overwritten by later chunks and differ from the load
    // from memory.
    for (std::size_t nChunk : {1, 3, 16}) {
        CDBCFileParsa db;
        CArchive ar;
        std::string strError;
        ASSERT_TRUE(ar.Open(strPath, strError, nChunk)) << strError;
        EXPECT_EQ(LoadArchive(db, ar, true).nResult, 1);
        EXPECT_EQ(NodeNames(db), NodeNames(dbMemory)) << "chunks of " << nChunk;
        EXPECT_EQ(Diags(db), Diags(dbMemory)) << "chunks of " << nChunk;
        ASSERT_EQ(db.m_vecSig.size(), 2u);
        // The file has plain LF line ends, but the lines of a comment are joined with CR LF.
        EXPECT_EQ(db.m_vecSig[1].m_szComment, "\"two\r\nlines\"");
        ExpectIndexRelations(db);
    }
    EXPECT_EQ(NodeNames(dbMemory), (Strings{"Declared", "Vector__XXX", "Gateway", "Cluster", "Engine"}));
    // Three undeclared nodes, Gateway, Cluster and Engine, and the comment for the unknown signal
    // Nowhere.
    EXPECT_EQ(Diags(dbMemory).size(), 4u);
    std::remove(strPath.c_str());
}

TEST(ReaderLoop, AReadErrorRejectsTheLoad) {
    CDBCFileParsa db;
    CArchive ar;
    std::string strError;
    // A folder opens with open(2) but cannot be read.
    int fd = ::open("/", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The descriptor is handed over directly, so the failure comes at the first read and not on
    // opening. The load must then report 0 rather than pass for an empty file, and the archive
    // keeps the error.
    ar.Attach(fd);
    EXPECT_EQ(LoadArchive(db, ar).nResult, 0);
    EXPECT_TRUE(ar.IsError());
}

// Reset empties the nodes, messages, signals, definitions and diagnostics, but leaves the
// database's own attributes and comment, which the next load replaces. The repeated identifier in
// the text provides a diagnostic for Reset to remove.
TEST(ReaderLoop, ClearAndResetBetweenLoads) {
    CDBCFileParsa db;
    LoadText(db,
             "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|0] \"\" A\nBA_DEF_ \"DB\" STRING;\nBA_ \"DB\" "
             "\"x\";\n"
             "CM_ \"database\";\nBO_ 1 Dup: 8 A\n");
    ASSERT_EQ(db.m_nDbAttrCount, 1);
    db.m_bLoaded = 1;
    db.Reset();
    EXPECT_EQ(db.m_bLoaded, 0);
    EXPECT_TRUE(db.m_vecNode.empty() && db.m_vecMsg.empty() && db.m_vecSig.empty() &&
                db.m_vecDbAttrDef.empty());
    EXPECT_TRUE(db.m_vecDiag.empty());
    // The lookups must forget the old names and identifiers too, or they would return indexes into
    // vectors that are now empty.
    EXPECT_EQ(db.FindNode("A"), -1);
    EXPECT_EQ(db.FindMsg(1), -1);
    // The database-level record stays until the next load.
    EXPECT_EQ(db.m_nDbAttrCount, 1);
    ASSERT_EQ(db.m_vecDbAttr.size(), 1u);
    EXPECT_EQ(db.m_vecDbAttr[0].m_szName, "\"DB\"");
    EXPECT_EQ(db.m_vecDbAttr[0].m_szValue, "\"x\"");
    EXPECT_EQ(db.m_szDbComment, "\"database\"");

    // This text has no database attribute or comment, so whatever remained here could only come
    // from the load before.
    LoadText(db, "BU_: B\n");
    EXPECT_EQ(db.m_nDbAttrCount, 0);
    EXPECT_TRUE(db.m_vecDbAttr.empty());
    EXPECT_EQ(db.m_szDbComment, "");
    EXPECT_EQ(NodeNames(db), (Strings{"B", "Vector__XXX"}));
}

}  // namespace
