// The branches of a multiplexed message, the choices a view offers level by
// level, and the signals each choice shows.
#include <gtest/gtest.h>

#include "MuxChoice.h"
#include "TestUtil.h"

namespace {

std::string Name(const CDBCFileParsa& db, int nSig) {
    return db.m_vecSig[static_cast<size_t>(nSig)].m_szName.str();
}

// Each branch as "Mux lo-hi,lo-hi: signals".
std::vector<std::string> Branches(const CDBCFileParsa& db, int nMsg) {
    std::vector<std::string> out;
    for (const MUXBRANCH_T& b : GetMuxBranches(db, nMsg)) {
        std::string s = Name(db, b.m_nMuxSig);
        for (size_t i = 0; i < b.m_vecRange.size(); ++i)
            s += (i ? "," : " ") + std::to_string(b.m_vecRange[i].m_nLo) + "-" +
                 std::to_string(b.m_vecRange[i].m_nHi);
        s += ":";
        for (int32_t n : b.m_vecSig) s += " " + Name(db, n);
        out.push_back(s);
    }
    return out;
}

std::string Shown(const CDBCFileParsa& db, int nMsg, const MuxChoice& choice) {
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<size_t>(nMsg)];
    std::string names;
    for (int i = msg.m_nFirstSig; i < msg.m_nFirstSig + msg.m_nSigCount; ++i)
        if (IsSignalActive(db, i, choice)) names += Name(db, i) + " ";
    return names;
}

TEST(MuxChoice, PlainMultiplexing) {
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
    EXPECT_TRUE(GetMuxBranches(db, 0).empty());
    EXPECT_TRUE(GetMuxBranches(db, 9).empty());
    EXPECT_EQ(Branches(db, 1),
              (std::vector<std::string>{"Mode 0-0: Low0 Also0", "Mode 2-2: Low2", "Mode 7-7: High"}));
    const int mode = db.FindSig(2, "Mode");
    const std::vector<MUXBRANCH_T> branches = GetMuxBranches(db, 1);
    EXPECT_EQ(FirstMuxChoice(db, branches), (MuxChoice{{mode, 0}}));
    EXPECT_EQ(GetOfferedMuxes(db, branches, {}), (std::vector<int32_t>{mode}));

    EXPECT_EQ(Shown(db, 1, {}), "High Mode Low0 Low2 Also0 Counter ");
    EXPECT_EQ(Shown(db, 1, {{mode, 0}}), "Mode Low0 Also0 Counter ");
    EXPECT_EQ(Shown(db, 1, {{mode, 7}}), "High Mode Counter ");
    EXPECT_EQ(Shown(db, 1, {{mode, 5}}), "Mode Counter ");  // a value no signal uses
    EXPECT_FALSE(IsSignalActive(db, -1, {}));
}

// Sub (m2M under Top) selects B and C by ranges; C and D overlap at 3, so the
// values split into pieces and the pieces with the same signals join.
const char* const kNested = R"(BU_: ECU
BO_ 100 Nested: 8 ECU
 SG_ Plain : 56|8@1+ (1,0) [0|0] "" ECU
 SG_ A m1 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Sub m2M : 8|4@1+ (1,0) [0|0] "" ECU
 SG_ Sib m2 : 40|8@1+ (1,0) [0|0] "" ECU
 SG_ B m0 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ C m1 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ D m3 : 24|8@1+ (1,0) [0|0] "" ECU
 SG_ Top M : 0|4@1+ (1,0) [0|0] "" ECU
SG_MUL_VAL_ 100 B Sub 0-0;
SG_MUL_VAL_ 100 C Sub 1-3, 7-7;
SG_MUL_VAL_ 100 D Sub 3-4;
)";

TEST(MuxChoice, ExtendedAndNestedLevelByLevel) {
    CDBCFileParsa db;
    ASSERT_TRUE(LoadText(db, kNested, true).nResult);
    ASSERT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
    EXPECT_EQ(Branches(db, 0), (std::vector<std::string>{"Sub 0-0: B", "Sub 1-2,7-7: C", "Sub 3-3: C D",
                                                         "Sub 4-4: D", "Top 1-1: A", "Top 2-2: Sub Sib"}));
    const std::vector<MUXBRANCH_T> branches = GetMuxBranches(db, 0);
    const int top = db.FindSig(100, "Top"), sub = db.FindSig(100, "Sub");

    // Only the top level at first; Sub once Top is at the value that selects it.
    EXPECT_EQ(GetOfferedMuxes(db, branches, {}), (std::vector<int32_t>{top}));
    EXPECT_EQ(GetOfferedMuxes(db, branches, {{top, 1}}), (std::vector<int32_t>{top}));
    EXPECT_EQ(GetOfferedMuxes(db, branches, {{top, 2}}), (std::vector<int32_t>{top, sub}));
    EXPECT_EQ(FirstMuxChoice(db, branches), (MuxChoice{{top, 1}}));

    MuxChoice choice = FirstMuxChoice(db, branches);
    EXPECT_EQ(Shown(db, 0, choice), "Plain A Top ");
    ChooseMuxBranch(db, branches, choice, top, 2);  // opens Sub at its first branch
    EXPECT_EQ(choice, (MuxChoice{{top, 2}, {sub, 0}}));
    EXPECT_EQ(Shown(db, 0, choice), "Plain Sub Sib B Top ");
    ChooseMuxBranch(db, branches, choice, sub, 3);
    EXPECT_EQ(Shown(db, 0, choice), "Plain Sub Sib C D Top ");
    ChooseMuxBranch(db, branches, choice, sub, std::nullopt);  // all of Sub's branches
    EXPECT_EQ(choice, (MuxChoice{{top, 2}}));
    EXPECT_EQ(Shown(db, 0, choice), "Plain Sub Sib B C D Top ");
    ChooseMuxBranch(db, branches, choice, top, 1);  // Sub is gone, and its pick with it
    EXPECT_EQ(choice, (MuxChoice{{top, 1}}));
    ChooseMuxBranch(db, branches, choice, top, std::nullopt);
    EXPECT_TRUE(choice.empty());
    EXPECT_EQ(Shown(db, 0, choice), "Plain A Sub Sib B C D Top ");

    // A signal chosen elsewhere: the branches that hold it, level by level.
    EXPECT_EQ(MuxChoiceShowing(db, branches, db.FindSig(100, "A")), (MuxChoice{{top, 1}}));
    EXPECT_EQ(MuxChoiceShowing(db, branches, db.FindSig(100, "D")), (MuxChoice{{top, 2}, {sub, 3}}));
    EXPECT_EQ(MuxChoiceShowing(db, branches, db.FindSig(100, "C")), (MuxChoice{{top, 2}, {sub, 1}}));
}

}  // namespace
