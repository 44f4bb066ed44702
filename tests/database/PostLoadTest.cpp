// Grouping messages by transmitter, ordering signals, receive lists and long names.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

// Gives one BO_ line and two SG_ lines, the first signal received by A and the second by B. The
// text ends with a line end, so calls can be joined with each other and with further statements.
// Message("m0", 10, "B") yields the signals m0_a and m0_b.
std::string Message(const std::string& strName, int nID, const std::string& strTx) {
    return "BO_ " + std::to_string(nID) + " " + strName + ": 8 " + strTx + "\n SG_ " + strName +
           "_a : 0|8@1+ (1,0) [0|0] \"\" A\n SG_ " + strName + "_b : 8|8@1+ (1,0) [0|0] \"\" B\n";
}

// Checks the order of the messages after the post-load steps: by the index of their transmitter,
// and in file order within one transmitter. In the first case A sends m1 and m3, which take 0 and
// 1, B sends m0 and m4, which take 2 and 3, and the placeholder's m2 comes last.
TEST(PostLoad, MessagesGroupByNodeInFileOrder) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> vecMsgs;  // name, transmitter
        Strings vecOrder;
        // The run of messages that each node sends, as its first index in m_vecMsg and its length.
        // A node that sends nothing has the count 0; in the last case A also has the first index
        // 0, the same as B.
        int32_t nFirstA, nCountA, nFirstB, nCountB;
    };
    const Case cases[] = {
        {{{"m0", "B"}, {"m1", "A"}, {"m2", "Vector__XXX"}, {"m3", "A"}, {"m4", "B"}},
         {"m1", "m3", "m0", "m4", "m2"},
         0,
         2,
         2,
         2},
        {{{"m0", "B"}, {"m1", "B"}, {"m2", "A"}}, {"m2", "m0", "m1"}, 0, 1, 1, 2},
        {{{"m0", "B"}, {"m1", "-"}, {"m2", "B"}, {"m3", "-"}}, {"m0", "m2", "m1", "m3"}, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        std::string strText = "BU_: A B\n";
        int nID = 1;
        // Identifiers count up from 1 in file order. The transmitter "-" leaves the name off the
        // line, so the message has no sender at all; such messages are expected after those of
        // every node.
        for (const auto& [pszName, pszTx] : c.vecMsgs)
            strText += std::string("BO_ ") + std::to_string(nID++) + " " + pszName + ": 8" +
                       (std::string(pszTx) == "-" ? "" : std::string(" ") + pszTx) + "\n";
        CDBCFileParsa db;
        LoadText(db, strText, true);
        EXPECT_EQ(MessageNames(db), c.vecOrder);
        EXPECT_EQ(db.m_vecNode[0].m_nFirstTxMsg, c.nFirstA);
        EXPECT_EQ(db.m_vecNode[0].m_nTxMsgCount, c.nCountA);
        EXPECT_EQ(db.m_vecNode[1].m_nFirstTxMsg, c.nFirstB);
        EXPECT_EQ(db.m_vecNode[1].m_nTxMsgCount, c.nCountB);
        ExpectIndexRelations(db);
    }
}

// Moving messages changes their indexes, so signals, their comments and the lookups must follow.
// m3 is the fourth message read but the third after grouping, as m1 of node A goes first and m2 of
// the undeclared X goes last.
TEST(PostLoad, SignalsFollowTheirMessagesAndLookupsFollowTheMove) {
    CDBCFileParsa db;
    LoadText(db,
             "BU_: A B\n" + Message("m0", 10, "B") + Message("m1", 11, "A") + Message("m2", 12, "X") +
                 Message("m3", 13, "B") + "CM_ SG_ 13 m3_b \"comment\";\n",
             true);
    EXPECT_EQ(MessageNames(db), (Strings{"m1", "m0", "m3", "m2"}));
    Strings vecSigs;
    for (const DBCSIG_T& sig : db.m_vecSig) vecSigs.push_back(sig.m_szName.str());
    EXPECT_EQ(vecSigs, (Strings{"m1_a", "m1_b", "m0_a", "m0_b", "m3_a", "m3_b", "m2_a", "m2_b"}));
    ExpectIndexRelations(db);
    EXPECT_EQ(db.FindMsg(13), 2);
    // Each message has two signals, so m3 at index 2 owns signals 4 and 5. While the file was
    // read, m3_b was signal 7; the comment it was given then has to arrive at 5 with it.
    EXPECT_EQ(db.FindSig(13, "m3_b"), 5);
    EXPECT_EQ(db.m_vecSig[5].m_szComment, "\"comment\"");
    // m0_a exists, but under identifier 10. A signal is looked up within its message, not over the
    // whole database.
    EXPECT_EQ(db.FindSig(13, "m0_a"), -1);
    EXPECT_EQ(db.FindNode("X"), 3);  // undeclared, after the placeholder
}

// Big is written after Small but sent by the declared node A, so the post-load steps put it first.
// The lookups are checked on both sides of that move, with enough signals in one message for an
// index of names to matter.
TEST(PostLoad, ManySignalsInOneMessageAreFoundBeforeAndAfterTheMove) {
    std::string strText = "BU_: A\nBO_ 2 Small: 8 X\n SG_ s : 0|1@1+ (1,0) [0|0] \"\" A\nBO_ 1 Big: 200 A\n";
    for (int i = 0; i < 300; ++i)
        strText += " SG_ sig" + std::to_string(i) + " : " + std::to_string(i) + "|1@1+ (1,0) [0|0] \"\" A\n";
    strText += " SG_ sig7 : 400|1@1+ (1,0) [0|0] \"\" A\nVAL_ 1 sig250 1 \"on\" ;\n";
    CDBCFileParsa db;
    LoadText(db, strText);
    EXPECT_EQ(db.m_vecSig[static_cast<std::size_t>(db.FindSig(1, "sig250"))].m_szValueDesc, " 1 \"on\" ;");
    // Small's single signal takes index 0 while the file is read, so sig7 is at 8. The later
    // signal of the same name must not replace it in the lookup.
    EXPECT_EQ(db.FindSig(1, "sig7"), 1 + 7);  // the first of two with that name
    db.RunPostLoad();
    EXPECT_EQ(db.FindSig(1, "sig250"), 250);
    EXPECT_EQ(db.FindSig(1, "sig7"), 7);
    // Big now holds 0 to 300, which is its 300 numbered signals and the repeated sig7, so Small's
    // signal comes to 301.
    EXPECT_EQ(db.FindSig(2, "s"), 301);
    EXPECT_EQ(db.FindSig(2, "sig7"), -1);
}

TEST(PostLoad, TheFirstLookupsAfterTheMoveMayComeFromSeveralThreads) {
    // The indexes are rebuilt by the first lookup after the post-load steps;
    // a search or a log read on a worker may make it beside the window.
    std::string strText = "BU_: A B\n";
    // Odd identifiers are sent by A and even ones by B, so nearly every message changes place:
    // identifier 1 goes to index 0 and identifier 0 to index 200. A lookup that still used the old
    // order would return a message of another name.
    for (int i = 0; i < 400; ++i) strText += Message("M" + std::to_string(i), i, i % 2 ? "A" : "B");
    CDBCFileParsa db;
    LoadText(db, strText, true);
    std::vector<std::thread> threads;
    std::atomic<int> nWrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&db, &nWrong] {
            // Every thread asks for the same identifiers in the same order, so that their first
            // lookups are likely to meet.
            for (int i = 0; i < 400; ++i) {
                const int nMsg = db.FindMsg(i);
                // The test for a negative index must come first, as the next operand uses nMsg to
                // index the vector.
                if (nMsg < 0 ||
                    db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_szName != "M" + std::to_string(i) ||
                    db.FindSig(i, "M" + std::to_string(i) + "_b") < 0)
                    ++nWrong;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(nWrong, 0);
}

// ECU1 is the beginning of ECU10, so a search for the name as a mere part of the receiver text
// would wrongly make ECU1 a receiver of OnlyTen and Self.
TEST(PostLoad, ReceiversMatchWholeNamesOnly) {
    CDBCFileParsa db;
    LoadText(db, R"(BU_: ECU1 ECU10 Driver Actuator
BO_ 1 M1: 8 ECU1
 SG_ OnlyTen : 0|8@1+ (1,0) [0|0] "" ECU10
 SG_ Blanks : 8|8@1+ (1,0) [0|0] "" Driver, Actuator
 SG_ Twice : 16|8@1+ (1,0) [0|0] "" ECU1,ECU1
BO_ 2 M2: 8 ECU10
 SG_ Nobody : 0|8@1+ (1,0) [0|0] "" Vector__XXX
 SG_ Self : 8|8@1+ (1,0) [0|0] "" ECU10
BU_: Vector__XXX
)",
             true);
    // Node order: ECU1 ECU10 Driver Actuator Vector__XXX (one node, however often named).
    auto Rx = [&](const char* pszSig) {
        // Finds the first signal of that name and copies its receivers' node indexes. The result
        // {-1} means that there is no such signal, which keeps it apart from a signal with an
        // empty list.
        for (const DBCSIG_T& sig : db.m_vecSig)
            if (sig.m_szName == pszSig)
                return std::vector<int32_t>(sig.m_vecRxNode.begin(), sig.m_vecRxNode.end());
        return std::vector<int32_t>{-1};
    };
    EXPECT_EQ(Rx("OnlyTen"), (std::vector<int32_t>{1}));
    EXPECT_EQ(Rx("Blanks"), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Rx("Twice"), (std::vector<int32_t>{0}));
    EXPECT_EQ(Rx("Nobody"), (std::vector<int32_t>{4}));
    EXPECT_EQ(Rx("Self"), (std::vector<int32_t>{1}));
    const DBCNODE_T& ecu10 = db.m_vecNode[1];
    ASSERT_EQ(ecu10.m_vecReceMsg.size(), 2u);
    EXPECT_EQ(ecu10.m_vecReceMsg[0].m_nMsg, 0);
    EXPECT_EQ(ecu10.m_vecReceMsg[1].m_nMsg, 1);  // it also receives from itself
    // ECU1 is named twice by the signal Twice, yet gets one message entry with one signal in it.
    EXPECT_TRUE(db.m_vecNode[0].m_vecReceMsg.size() == 1 &&
                db.m_vecNode[0].m_vecReceMsg[0].m_vecSig.size() == 1);
    ExpectIndexRelations(db);
}

// Builds the receive lists in two ways from the same text: for all nodes at once by the post-load
// steps, and node by node. The receivers include AB, whose name contains those of A and B, lists
// with and without blanks, and D, which BU_ does not declare.
TEST(PostLoad, OneNodesReceiveListMatchesTheWholeBuild) {
    std::string strText = "BU_: A B C AB\n";
    const char* const pszReceivers[] = {"A", "B,C", "C, AB", "Vector__XXX", "A,B,C", "D"};
    for (int m = 0; m < 6; ++m) {
        strText += "BO_ " + std::to_string(m) + " M" + std::to_string(m) + ": 8 " + "ABC"[m % 3] + "\n";
        for (int s = 0; s < 4; ++s)
            strText += " SG_ S" + std::to_string(s) + " : " + std::to_string(s * 8) +
                       "|8@1+ (1,0) [0|0] \"\" " + pszReceivers[(m + s) % 6] + "\n";
    }
    CDBCFileParsa whole, single;
    LoadText(whole, strText, true);
    LoadText(single, strText);
    // The receive lists hold message indexes, so messages and signals must be in their final order
    // before the first list is built.
    single.GroupMessagesByNode();
    single.ReorderSignals();
    single.CountTxMessages();
    for (int n = 0; n < static_cast<int>(single.m_vecNode.size()); ++n) single.BuildReceiveList(n);
    ASSERT_EQ(whole.m_vecNode.size(), single.m_vecNode.size());
    for (std::size_t n = 0; n < whole.m_vecNode.size(); ++n) {
        const auto& vecWhole = whole.m_vecNode[n].m_vecReceMsg;
        const auto& vecSingle = single.m_vecNode[n].m_vecReceMsg;
        ASSERT_EQ(vecWhole.size(), vecSingle.size()) << n;
        for (std::size_t e = 0; e < vecWhole.size(); ++e) {
            EXPECT_EQ(vecWhole[e].m_nMsg, vecSingle[e].m_nMsg);
            EXPECT_EQ(vecWhole[e].m_vecSig, vecSingle[e].m_vecSig);
        }
    }
    for (std::size_t s = 0; s < whole.m_vecSig.size(); ++s)
        EXPECT_EQ(whole.m_vecSig[s].m_vecRxNode, single.m_vecSig[s].m_vecRxNode);
    ExpectIndexRelations(whole);
}

// Receivers are matched by the short names in the signal lines. If N2 were renamed before that,
// the text "N2" would name no node and its receive list would come out empty.
TEST(PostLoad, LongNamesReplaceNamesAfterTheReceiveListsAreBuilt) {
    CDBCFileParsa db;
    LoadText(db, R"(BU_: N1 N2
BO_ 1 M1: 8 N1
 SG_ S1 : 0|8@1+ (1,0) [0|0] "" N2
 SG_ S2 : 8|8@1+ (1,0) [0|0] "" N2
BA_DEF_ BU_ "SystemNodeLongSymbol" STRING;
BA_DEF_ BO_ "SystemMessageLongSymbol" STRING;
BA_DEF_ SG_ "SystemSignalLongSymbol" STRING;
BA_ "SystemNodeLongSymbol" BU_ N2 "Node_Two_With_A_Name_Longer_Than_32_Chars";
BA_ "SystemMessageLongSymbol" BO_ 1 "Message_One_Long";
BA_ "SystemSignalLongSymbol" SG_ 1 S1 "first";
BA_ "SystemSignalLongSymbol" SG_ 1 S1 "Signal_One_Long" ;
BA_ "SystemSignalLongSymbol" SG_ 1 S2 "";
)",
             true);
    EXPECT_EQ(NodeNames(db), (Strings{"N1", "Node_Two_With_A_Name_Longer_Than_32_Chars", "Vector__XXX"}));
    EXPECT_EQ(db.m_vecMsg[0].m_szName, "Message_One_Long");
    // S1 is given two long names, and the later one stays.
    EXPECT_EQ(db.m_vecSig[0].m_szName, "Signal_One_Long");
    EXPECT_EQ(db.m_vecSig[1].m_szName, "S2");  // an empty value keeps the name
    // The receiver text keeps the name the file gives, although the node itself now has its long
    // name.
    EXPECT_EQ(db.m_vecSig[0].m_szReceiver, "N2");
    EXPECT_EQ(db.m_vecNode[1].m_vecReceMsg.size(), 1u);
    EXPECT_EQ(db.FindNode("Node_Two_With_A_Name_Longer_Than_32_Chars"), 1);
    EXPECT_EQ(db.FindSig(1, "Signal_One_Long"), 0);
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Resident memory in bytes, from the kernel's count of the process's pages.
static long ResidentBytes() {
    // The second number in statm is the count of resident pages; the first is read only to get
    // past it. The count is turned into bytes with pages of 4096 bytes, so 1000 pages give
    // 4096000. A file that cannot be opened or parsed gives -1.
    long nPages = 0, nResident = 0;
    std::FILE* pFile = std::fopen("/proc/self/statm", "r");
    if (!pFile) return -1;
    int nRead = std::fscanf(pFile, "%ld %ld", &nPages, &nResident);
    std::fclose(pFile);
    return nRead == 2 ? nResident * 4096 : -1;
}

// Closing a large file must not leave its records' pages with the process:
// the viewer stays open with the next file, or with none.
TEST(PostLoad, ResetGivesTheRecordsMemoryBack) {
    std::string strText = "BU_: ECU_with_a_long_name Receiver_with_a_long_name\n";
    for (int m = 0; m < 20000; ++m) {
        strText += "BO_ " + std::to_string(m) + " Message_with_a_long_name_" + std::to_string(m) +
                   ": 8 ECU_with_a_long_name\n";
        for (int s = 0; s < 8; ++s)
            strText += " SG_ Signal_with_a_long_name_" + std::to_string(s) + " : " + std::to_string(s * 8) +
                       "|8@1+ (1,0) [0|255] \"unit\" Receiver_with_a_long_name\n";
    }
    // Taken once the text is built, so that the 20000 messages and 160000 signals written out in
    // strText do not count as memory of the database.
    const long nBefore = ResidentBytes();
    ASSERT_GT(nBefore, 0);
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, strText, true).nResult, 1);
    const long nLoaded = ResidentBytes() - nBefore;
    db.Reset();
    const long nLeft = ResidentBytes() - nBefore;
    // Shows that the load really took memory that the measurement can see. Without this lower
    // bound, the comparison after Reset would say little.
    EXPECT_GT(nLoaded, static_cast<long>(160000 * sizeof(DBCSIG_T)));  // at least the signals' records
    EXPECT_LT(nLeft, nLoaded / 10);
}
#endif
