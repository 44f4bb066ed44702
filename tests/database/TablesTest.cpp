// VERSION, BS_, value tables, signal groups and further transmitters: what
// each statement stores, and what a malformed one reports.
#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kNetwork = R"(BU_: ECU1 ECU2 ECU3
BO_ 100 First: 8 ECU1
 SG_ A : 0|8@1+ (1,0) [0|0] "" ECU2
 SG_ B : 8|8@1+ (1,0) [0|0] "" ECU2
 SG_ C : 16|8@1+ (1,0) [0|0] "" ECU2
BO_ 200 Second: 8 ECU2
 SG_ A : 0|8@1+ (1,0) [0|0] "" ECU1
)";
// The first line after kNetwork.
constexpr int kNext = 8;

// Each statement on its own after kNetwork: the diagnostic it gives, if any.
TEST(Tables, MalformedStatementsAreReported) {
    // The second member is the expected text without its line number, or null for a well-formed
    // statement that must stay silent.
    const std::pair<const char*, const char*> cases[] = {
        {"VERSION 1.0", "VERSION without a quoted text"},
        {"VERSION \"open", "VERSION without a quoted text"},
        {"VERSION", "VERSION without a quoted text"},
        {"BS_: 500:12", "BS_ with malformed bit timing '500:12'"},
        {"BS_: fast", "BS_ with malformed bit timing 'fast'"},
        {"VAL_TABLE_", "VAL_TABLE_ without a name"},
        {"VAL_TABLE_ \"Quoted\" 1 \"x\";", "VAL_TABLE_ without a name"},
        {"SIG_GROUP_ 100", "SIG_GROUP_ without message and name"},
        {"SIG_GROUP_ 100 G A B;", "SIG_GROUP_ 'G' without its repetitions and ':'"},
        {"SIG_GROUP_ 999 G 1 : A;", "SIG_GROUP_ 'G' for unknown message 999"},
        {"SIG_GROUP_ 100 G 1 : A Nope;", "SIG_GROUP_ 'G' names unknown signal 'Nope' of message 100"},
        {"BO_TX_BU_ 100 ECU2;", "BO_TX_BU_ without message and ':'"},
        {"BO_TX_BU_ 999 : ECU2;", "BO_TX_BU_ for unknown message 999"},
        {"BO_TX_BU_ 100 : ;", "BO_TX_BU_ for message 100 without nodes"},
        {"VERSION \"1.0\"", nullptr},
        {"BS_:", nullptr},
        {"BS_ : 500 : 12 , 34;", nullptr},
        {"VAL_TABLE_ T 1 \"On\" 0 \"Off\" ;", nullptr},
        {"SIG_GROUP_ 100 G 1 : A B;", nullptr},
        {"BO_TX_BU_ 100 : ECU2,ECU3;", nullptr},
    };
    // Each case loads into a new database, so no diagnostic carries over from the one before.
    for (const auto& [pszLine, pszDiag] : cases) {
        CDBCFileParsa db;
        LoadText(db, kNetwork + std::string(pszLine) + "\n");
        EXPECT_EQ(Diags(db), pszDiag ? Strings{std::to_string(kNext) + ": " + pszDiag} : Strings{})
            << pszLine;
    }
}

TEST(Tables, VersionAndBitTiming) {
    // The version is stored with its quotes, so "\"\"" is an empty version and "" a missing
    // statement. A number that was not given is -1.
    struct Case {
        const char* pszText;
        const char* pszVersion;
        const char* pszTiming;
        int64_t nBaudrate, nBTR1, nBTR2;
    };
    // The stored timing text loses the closing ';' and the blanks before it. In the last row the
    // text stays as written, yet one bad part leaves all three numbers at -1, including the 1 and
    // the 2 that could be read.
    const Case cases[] = {
        {"VERSION \"2.0\" // a comment\nBS_:\n", "\"2.0\"", "", -1, -1, -1},
        {"VERSION \"\"\nBS_: 500000 : 12,34 ;\n", "\"\"", "500000 : 12,34", 500000, 12, 34},
        {"BS_: 125000;\n", "", "125000", 125000, -1, -1},
        {"BS_: 1:2,x\n", "", "1:2,x", -1, -1, -1},
    };
    for (const Case& c : cases) {
        CDBCFileParsa db;
        LoadText(db, c.pszText);
        EXPECT_EQ(db.m_szVersion, c.pszVersion) << c.pszText;
        EXPECT_EQ(db.m_bitTiming.m_szText, c.pszTiming) << c.pszText;
        EXPECT_EQ(db.m_bitTiming.m_nBaudrate, c.nBaudrate) << c.pszText;
        EXPECT_EQ(db.m_bitTiming.m_nBTR1, c.nBTR1) << c.pszText;
        EXPECT_EQ(db.m_bitTiming.m_nBTR2, c.nBTR2) << c.pszText;
    }
}

TEST(Tables, ValueTablesAndTheTableASignalCopies) {
    CDBCFileParsa db;
    LoadText(db, kNetwork + std::string(R"(VAL_TABLE_ Gear 0 "P" 1 "R" 2 "N" 3 "D" ;
VAL_TABLE_ Switch 1 "On" 0 "Off" ;
VAL_TABLE_ Empty ;
VAL_TABLE_ Switch 1 "An" 0 "Aus" ;
VAL_ 100 A 3 "D" 2 "N" 1 "R" 0 "P" ;
VAL_ 100 B 1 "On" 0 "Off" 2 "Error" ;
VAL_ 100 C 1 "An" 0 "Aus" ;
VAL_ 200 A 0 "Off" 1 "On" ;
)"));
    // A repeated name is reported but its table is still stored, so both tables named Switch count
    // and later indices stay in file order.
    ASSERT_EQ(db.m_vecValTable.size(), 4u);
    EXPECT_EQ(db.m_vecValTable[0].m_szName, "Gear");
    // The entries are kept as raw text from right after the name, with the leading blank and the
    // ';'.
    EXPECT_EQ(db.m_vecValTable[0].m_szValueDesc, " 0 \"P\" 1 \"R\" 2 \"N\" 3 \"D\" ;");
    EXPECT_EQ(db.m_vecValTable[2].m_szValueDesc, " ;");
    EXPECT_EQ(db.FindValueTable("Switch"), 1);  // the first of that name
    EXPECT_EQ(db.FindValueTable("Nope"), -1);
    EXPECT_EQ(Diags(db), Strings{"11: second VAL_TABLE_ named 'Switch'"});
    // The same entries in any order; one entry more is another list.
    const std::pair<const char*, int> cases[] = {{"A", 0}, {"B", -1}, {"C", 3}};
    // The match goes by content, not by name: C finds the second Switch, index 3, which a lookup
    // by name does not reach. B has the entries of table 1 plus "Error" and so matches none.
    for (const auto& [pszSig, nTable] : cases)
        EXPECT_EQ(db.FindValueTableOf(db.FindSig(100, pszSig)), nTable) << pszSig;
    EXPECT_EQ(db.FindValueTableOf(db.FindSig(200, "A")), 1);
}

// Loading runs without the post-load steps, so that the groups can be checked before and after
// messages are reordered.
TEST(Tables, SignalGroupsFollowThePostLoadSteps) {
    CDBCFileParsa db;
    LoadText(db, kNetwork + std::string(R"(SIG_GROUP_ 200 Only 1 : A;
SIG_GROUP_ 100 Pair 3 : C,A;
SIG_GROUP_ 100 All 1 : A B C ;
BO_ 300 Third: 8 ECU1
)"));
    // Ordered by message, file order within one.
    auto Names = [&] {
        // Indices are turned into names through the current lists on each call. A group left with
        // an old index would therefore show another name.
        Strings vec;
        for (const DBCSIGGROUP_T& group : db.m_vecSigGroup) {
            std::string str = db.m_vecMsg[static_cast<std::size_t>(group.m_nMsg)].m_szName.str() + "." +
                              group.m_szName.str() + "x" + std::to_string(group.m_nRepetitions) + ":";
            for (int32_t nSig : group.m_vecSig)
                str += " " + db.m_vecSig[static_cast<std::size_t>(nSig)].m_szName.str();
            vec.push_back(str);
        }
        return vec;
    };
    // The group of message 200 comes first in the file but last here. Within a group the signals
    // keep their written order, C before A.
    EXPECT_EQ(Names(), (Strings{"First.Pairx3: C A", "First.Allx1: A B C", "Second.Onlyx1: A"}));
    // Second (ECU2) now follows First and Third (ECU1); the groups go with it.
    db.RunPostLoad();
    ASSERT_EQ(MessageNames(db), (Strings{"First", "Third", "Second"}));
    // Second moved from message index 1 to 2, so equal names prove that its group was renumbered.
    EXPECT_EQ(Names(), (Strings{"First.Pairx3: C A", "First.Allx1: A B C", "Second.Onlyx1: A"}));
    // The results are positions in m_vecSigGroup: A of message 100 is in Pair (0) and All (1).
    EXPECT_EQ(db.GetSigGroupsOf(db.FindSig(100, "A")), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(db.GetSigGroupsOf(db.FindSig(100, "B")), (std::vector<int32_t>{1}));
    EXPECT_EQ(db.GetSigGroupsOf(db.FindSig(200, "A")), (std::vector<int32_t>{2}));
}

TEST(Tables, TransmittersInFileOrderEachOnce) {
    CDBCFileParsa db;
    LoadText(db, kNetwork + std::string(R"(BO_ 300 NoSender: 8
BO_ 400 Placeholder: 8 Vector__XXX
BO_TX_BU_ 100 : ECU3, ECU1 ,Ghost;
BO_TX_BU_ 100 : ECU2 ECU3;
BO_TX_BU_ 300 : ECU2;
)"),
             true);
    // The ID must exist, since the result of FindMsg is used as an index unchecked.
    auto Transmitters = [&](int64_t nID) {
        Strings vec;
        for (int32_t nNode : db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(nID))].m_vecTxNode)
            vec.push_back(db.m_vecNode[static_cast<std::size_t>(nNode)].m_szName.str());
        return vec;
    };
    // The BO_ sender comes first, then new names as they appear; blanks and commas both separate
    // them. The first statement adds ECU3 and Ghost, the second only ECU2, because ECU1 and ECU3
    // are already listed.
    EXPECT_EQ(Transmitters(100), (Strings{"ECU1", "ECU3", "Ghost", "ECU2"}));
    EXPECT_EQ(Transmitters(200), Strings{"ECU2"});
    EXPECT_EQ(Transmitters(300), Strings{"ECU2"});  // m_nTxNode stays -1
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(300))].m_nTxNode, -1);
    // The placeholder is stored as a node like any other name, but the check below expects no
    // diagnostic for it.
    EXPECT_EQ(Transmitters(400), Strings{"Vector__XXX"});
    // An undeclared name becomes a node, as a BO_ transmitter's does.
    EXPECT_EQ(Diags(db), Strings{"10: node 'Ghost' is not declared by BU_"});
    // Further transmitters must not disturb the runs of transmitted messages, which follow
    // m_nTxNode alone.
    ExpectIndexRelations(db);
}

}  // namespace
