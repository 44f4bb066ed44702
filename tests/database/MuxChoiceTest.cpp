// The choices of a multiplexed message and the signals each one shows.
#include <gtest/gtest.h>

#include "MuxChoice.h"
#include "TestUtil.h"

namespace {

TEST(MuxChoice, ValuesAndTheSignalsOfEachChoice) {
    CDBCFileParsa db;
    ASSERT_TRUE(LoadText(db, R"(BU_: ECU
BO_ 1 Plain: 8 ECU
 SG_ A : 0|8@1+ (1,0) [0|0] "" ECU
BO_ 2 Muxed: 8 ECU
 SG_ High m7 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ Mode M : 0|4@1+ (1,0) [0|0] "" ECU
 SG_ Low0 m0 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Low2 m2 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Also0 m0 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ Counter : 56|8@1+ (1,0) [0|0] "" ECU
)",
                         true)
                    .nResult);
    ASSERT_EQ(db.m_vecMsg.size(), 2u);
    EXPECT_TRUE(GetMuxValues(db, 0).empty());
    EXPECT_EQ(GetMuxSignal(db, 0), -1);
    EXPECT_EQ(GetMuxValues(db, 1), (std::vector<int64_t>{0, 2, 7}));
    const DBCMSG_T& msg = db.m_vecMsg[1];
    int mux = GetMuxSignal(db, 1);
    ASSERT_GE(mux, 0);
    EXPECT_EQ(db.m_vecSig[static_cast<size_t>(mux)].m_szName, "Mode");

    auto shown = [&](MuxChoice choice) {
        std::string names;
        for (int i = msg.m_nFirstSig; i < msg.m_nFirstSig + msg.m_nSigCount; ++i)
            if (IsSignalActive(db, i, choice))
                names += std::string(db.m_vecSig[static_cast<size_t>(i)].m_szName) + " ";
        return names;
    };
    EXPECT_EQ(shown(std::nullopt), "High Mode Low0 Low2 Also0 Counter ");
    EXPECT_EQ(shown(0), "Mode Low0 Also0 Counter ");
    EXPECT_EQ(shown(7), "High Mode Counter ");
    EXPECT_EQ(shown(5), "Mode Counter ");  // a value no signal uses
    EXPECT_FALSE(IsSignalActive(db, -1, std::nullopt));
    EXPECT_TRUE(GetMuxValues(db, 9).empty());
}

}  // namespace
