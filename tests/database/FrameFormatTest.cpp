// Frame formats, cycle times and send types from the message attributes, and
// the J1939 fields of an identifier.
#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

TEST(J1939, FieldsOfAnIdentifier) {
    struct Case {
        uint64_t nID;
        DBCJ1939_T j1939;  // priority, PGN, PF, source, destination
    };
    const Case cases[] = {
        // PDU2: PS is part of the number; no destination.
        {0x18FEF100, {6, 0xFEF1, 0xFE, 0x00, -1}},
        {0x98FEE017, {6, 0xFEE0, 0xFE, 0x17, -1}},  // bit 31 marks the DBC's extended identifier
        {0x0CF00400, {3, 0xF004, 0xF0, 0x00, -1}},  // PF 240: the first PDU2 format
        // PDU1: PS is the destination and is zeroed in the number.
        {0x18EA00F9, {6, 0xEA00, 0xEA, 0xF9, 0x00}},
        {0x0CEFFF2A, {3, 0xEF00, 0xEF, 0x2A, 0xFF}},  // to the global address
        {0x1CECFF00, {7, 0xEC00, 0xEC, 0x00, 0xFF}},
        // Extended and plain data page bits belong to the number.
        {0x03FEF1FE, {0, 0x3FEF1, 0xFE, 0xFE, -1}},
        {0x01123456, {0, 0x11200, 0x12, 0x56, 0x34}},
        {0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        DBCJ1939_T j1939 = J1939FromId(c.nID);
        EXPECT_EQ(j1939.m_nPriority, c.j1939.m_nPriority) << std::hex << c.nID;
        EXPECT_EQ(j1939.m_nPGN, c.j1939.m_nPGN) << std::hex << c.nID;
        EXPECT_EQ(j1939.m_nPF, c.j1939.m_nPF) << std::hex << c.nID;
        EXPECT_EQ(j1939.m_nSourceAddr, c.j1939.m_nSourceAddr) << std::hex << c.nID;
        EXPECT_EQ(j1939.m_nDestAddr, c.j1939.m_nDestAddr) << std::hex << c.nID;
        EXPECT_EQ(j1939.IsPdu1(), c.j1939.m_nDestAddr >= 0) << std::hex << c.nID;
    }
}

// Messages numbered 1.. with the BA_ lines given, under the definitions given.
struct Formats {
    std::string strDefs;  // definitions, defaults and database values
    const char* pszMsgs;  // BO_ and BA_ lines
    std::vector<int> vecFormat;
};

TEST(FrameFormat, FromTheAttributesAndTheIdentifier) {
    const char* const kVFrame =
        "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\","
        "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
        "\"reserved\",\"reserved\",\"reserved\",\"StandardCAN_FD\",\"ExtendedCAN_FD\";\n";
    const std::string strDefault = std::string(kVFrame) + "BA_DEF_DEF_ \"VFrameFormat\" \"J1939PG\";\n";
    const std::string strProtocol =
        "BA_DEF_ \"ProtocolType\" STRING;\nBA_DEF_DEF_ \"ProtocolType\" \"J1939\";\n";
    const char* const kFour = "BO_ 1 A: 8 X\nBO_ 2147483650 B: 8 X\nBO_ 2566844926 C: 8 X\nBO_ 4 D: 64 X\n";
    const Formats cases[] = {
        // Without attributes the identifier says standard or extended.
        {"", kFour, {ffStandard, ffExtended, ffExtended, ffStandard}},
        {kVFrame,
         "BO_ 1 A: 8 X\nBO_ 2147483650 B: 8 X\nBO_ 2566844926 C: 8 X\nBO_ 4 D: 64 X\nBO_ 2147483653 E: 64 X\n"
         "BA_ \"VFrameFormat\" BO_ 2566844926 3;\nBA_ \"VFrameFormat\" BO_ 4 14;\n"
         "BA_ \"VFrameFormat\" BO_ 2147483653 15;\nBA_ \"VFrameFormat\" BO_ 1 1;\n",
         // A label that contradicts the identifier yields to it.
         {ffStandard, ffExtended, ffJ1939, ffFdStandard, ffFdExtended}},
        // The default applies to every message without a value; J1939 needs 29 bits.
        {strDefault, kFour, {ffStandard, ffJ1939, ffJ1939, ffStandard}},
        {strDefault,
         "BO_ 2147483650 B: 8 X\nBA_ \"VFrameFormat\" BO_ 2147483650 \"ExtendedCAN\";\n",
         {ffExtended}},
        // A J1939 database makes parameter groups of the extended messages
        // whose format says nothing else.
        {strProtocol, kFour, {ffStandard, ffJ1939, ffJ1939, ffStandard}},
        {strProtocol + kVFrame + "BA_DEF_DEF_ \"VFrameFormat\" \"ExtendedCAN\";\n",
         "BO_ 2147483650 B: 8 X\nBO_ 2147483651 C: 8 X\nBA_ \"VFrameFormat\" BO_ 2147483651 2;\n",
         {ffExtended, ffJ1939}},
        {"BA_DEF_ \"ProtocolType\" STRING;\nBA_DEF_DEF_ \"ProtocolType\" \"J1939\";\nBA_ \"ProtocolType\" "
         "\"GMLAN\";\n",
         kFour,
         {ffStandard, ffExtended, ffExtended, ffStandard}},
    };
    for (const Formats& c : cases) {
        CDBCFileParsa db;
        LoadText(db, c.strDefs + c.pszMsgs, true);
        std::vector<int> vecFormat;
        for (const DBCMSG_T& msg : db.m_vecMsg) vecFormat.push_back(msg.m_nFrameFormat);
        EXPECT_EQ(vecFormat, c.vecFormat) << c.strDefs << c.pszMsgs;
    }
}

TEST(FrameFormat, J1939FieldsOfAMessage) {
    CDBCFileParsa db;
    LoadText(db, R"(BA_DEF_ BO_ "VFrameFormat" ENUM "StandardCAN","ExtendedCAN","reserved","J1939PG";
BO_ 2566840343 IPC_Odometer: 8 IPC
BO_ 2364211198 Request: 8 IPC
BO_ 2566840344 Plain: 8 IPC
BA_ "VFrameFormat" BO_ 2566840343 3;
BA_ "VFrameFormat" BO_ 2364211198 3;
)");
    DBCJ1939_T j1939;
    ASSERT_TRUE(db.GetJ1939(0, j1939));
    EXPECT_EQ(j1939, (DBCJ1939_T{6, 0xFEE0, 0xFE, 0x17, -1}));
    ASSERT_TRUE(db.GetJ1939(1, j1939));
    EXPECT_EQ(j1939, (DBCJ1939_T{3, 0xEA00, 0xEA, 0xFE, 0xFF}));
    j1939 = {};
    EXPECT_FALSE(db.GetJ1939(2, j1939));
    EXPECT_EQ(j1939, DBCJ1939_T{});
    EXPECT_FALSE(db.GetJ1939(3, j1939));
}

TEST(FrameFormat, CycleTimeAndSendType) {
    CDBCFileParsa db;
    LoadText(db, R"(BA_DEF_ BO_ "GenMsgCycleTime" INT 0 65535;
BA_DEF_ BO_ "GenMsgSendType" ENUM "Cyclic","Event","IfActive";
BA_DEF_DEF_ "GenMsgSendType" "Event";
BO_ 1 A: 8 X
BO_ 2 B: 8 X
BO_ 3 C: 8 X
BA_ "GenMsgCycleTime" BO_ 1 10;
BA_ "GenMsgCycleTime" BO_ 1 20 ;
BA_ "GenMsgSendType" BO_ 1 2;
BA_ "GenMsgSendType" BO_ 3 "Cyclic";
BA_DEF_DEF_ "GenMsgCycleTime" 100;
)");
    struct Expected {
        int32_t nCycle;
        const char* pszSend;
    };
    // The last value counts; the default is the one at the end of the file.
    const Expected expected[] = {{20, "IfActive"}, {100, "Event"}, {100, "Cyclic"}};
    ASSERT_EQ(db.m_vecMsg.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(db.m_vecMsg[i].m_nCycleTime, expected[i].nCycle) << i;
        EXPECT_EQ(db.m_vecMsg[i].m_szSendType, expected[i].pszSend) << i;
    }
    CDBCFileParsa dbNone;
    LoadText(dbNone, "BO_ 1 A: 8 X\n");
    EXPECT_EQ(dbNone.m_vecMsg[0].m_nCycleTime, -1);
    EXPECT_EQ(dbNone.m_vecMsg[0].m_szSendType, "");
}

}  // namespace
