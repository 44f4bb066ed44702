// Multiplexing: plain mN signals, nested mNM multiplexors, extended
// multiplexing (SG_MUL_VAL_) and the queries over them.
#include <gtest/gtest.h>

#include <map>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;
using Ranges = std::vector<std::pair<int64_t, int64_t>>;

// The multiplexor's name ("" for none) and the ranges of a signal.
struct MuxOf {
    // Left empty by Mux() when GetMultiplexor() gives a negative index. The ranges can still be
    // filled then, as for a signal mN whose message has no multiplexor.
    std::string strMux;
    Ranges vecRange;
    // Compares name and ranges, the ranges in order, so {1-3, 7-7} and {7-7, 1-3} differ.
    friend bool operator==(const MuxOf&, const MuxOf&) = default;
};

// Reads a signal's multiplexing back through the queries and by name, so expectations hold no
// signal indices, which depend on the order of the file and change in the post-load steps.
MuxOf Mux(const CDBCFileParsa& db, int64_t nMsgID, const char* pszSig) {
    int nSig = db.FindSig(nMsgID, pszSig);
    EXPECT_GE(nSig, 0) << pszSig;
    MuxOf mux;
    int nMux = db.GetMultiplexor(nSig);
    if (nMux >= 0) mux.strMux = db.m_vecSig[static_cast<std::size_t>(nMux)].m_szName.str();
    // Read whether or not a multiplexor was found, so that a signal with ranges but no multiplexor
    // shows up as such.
    for (const DBCMUXRANGE_T& range : db.GetMuxRanges(nSig))
        mux.vecRange.emplace_back(range.m_nLo, range.m_nHi);
    return mux;
}

// Found by gtest through the type's namespace; a failed comparison then prints as 'Sub' 1-3 7-7
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const MuxOf& mux) {
    os << "'" << mux.strMux << "'";
    for (const auto& [nLo, nHi] : mux.vecRange) os << " " << nLo << "-" << nHi;
    return os;
}

// Two levels of multiplexing, the multiplexor last, as writers often order them.
const char* const kNested = R"(BU_: ECU
BO_ 100 Nested: 8 ECU
 SG_ Plain : 56|8@1+ (1,0) [0|0] "" ECU
 SG_ A m1 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Sub m2M : 8|4@1+ (1,0) [0|0] "" ECU
 SG_ B m0 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ C m1 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ Top M : 0|4@1+ (1,0) [0|0] "" ECU
SG_MUL_VAL_ 100 B Sub 0-0;
SG_MUL_VAL_ 100 C Sub 1-3, 7-7;
)";

TEST(Multiplexing, PlainNestedAndExtendedSignals) {
    CDBCFileParsa db;
    LoadText(db, kNested, true);
    const std::pair<const char*, MuxOf> cases[] = {
        {"Plain", {"", {}}},
        {"Top", {"", {}}},
        {"A", {"Top", {{1, 1}}}},    // mN without SG_MUL_VAL_: the M signal, value N
        {"Sub", {"Top", {{2, 2}}}},  // multiplexed and a multiplexor
        {"B", {"Sub", {{0, 0}}}},    // SG_MUL_VAL_ names another multiplexor
        {"C", {"Sub", {{1, 3}, {7, 7}}}},
    };
    // Top stands last in the message, so A and Sub can find their multiplexor only if the search
    // covers the signals after them too.
    for (const auto& [pszSig, mux] : cases) EXPECT_EQ(Mux(db, 100, pszSig), mux) << pszSig;
    // The plain reading stays what the SG_ lines say.
    const DBCSIG_T& sub = db.m_vecSig[static_cast<std::size_t>(db.FindSig(100, "Sub"))];
    // The type of m2M is 2, the same as a bare m gets below; that Sub also selects others has to
    // be asked of IsMultiplexor().
    EXPECT_EQ(sub.m_nMuxType, 2);
    EXPECT_EQ(sub.m_nMuxValue, 2);
    Strings vecMultiplexors;
    for (std::size_t i = 0; i < db.m_vecSig.size(); ++i)
        if (db.IsMultiplexor(static_cast<int>(i))) vecMultiplexors.push_back(db.m_vecSig[i].m_szName.str());
    // In the order of the signals, not of the levels: Sub is written before Top.
    EXPECT_EQ(vecMultiplexors, (Strings{"Sub", "Top"}));
    // One entry for each multiplexed signal: A, Sub, B and C. Plain and Top have none.
    EXPECT_EQ(db.m_vecMux.size(), 4u);
    // The message is evaluated only on failure, when the list has an entry, so front() is not
    // called on an empty one.
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
}

TEST(Multiplexing, WhichSignalsAFrameCarries) {
    CDBCFileParsa db;
    LoadText(db, kNested, true);
    // Raw values of Top and Sub in a frame, and the signals present.
    struct Case {
        int64_t nTop, nSub;
        Strings vecActive;
    };
    // In the row 2, 4 Top selects Sub, but 4 lies in none of 0-0, 1-3 and 7-7, so neither B nor C
    // is present. In the row 3, 0 Sub's raw value would match B's range 0-0, yet Sub itself is
    // absent: a signal needs its whole chain active, not just its own multiplexor's value.
    const Case cases[] = {
        {1, 0, {"Plain", "A", "Top"}},
        {2, 0, {"Plain", "Sub", "B", "Top"}},
        {2, 2, {"Plain", "Sub", "C", "Top"}},
        {2, 7, {"Plain", "Sub", "C", "Top"}},
        {2, 4, {"Plain", "Sub", "Top"}},
        {3, 0, {"Plain", "Top"}},  // Sub is not in the frame, so neither are B and C
    };
    const int nTop = db.FindSig(100, "Top"), nSub = db.FindSig(100, "Sub");
    for (const Case& c : cases) {
        Strings vecActive;
        for (std::size_t i = 0; i < db.m_vecSig.size(); ++i) {
            // The query holds no frame data; it asks the callback for the raw value of a
            // multiplexor by signal index.
            bool bActive = db.IsSignalActive(static_cast<int>(i), [&](int nMux) {
                // Plain signals, or indices that are not multiplexors, must never be asked for.
                EXPECT_TRUE(nMux == nTop || nMux == nSub);
                return nMux == nTop ? c.nTop : c.nSub;
            });
            if (bActive) vecActive.push_back(db.m_vecSig[i].m_szName.str());
        }
        EXPECT_EQ(vecActive, c.vecActive) << "Top " << c.nTop << ", Sub " << c.nSub;
    }
}

TEST(Multiplexing, ValuesEachMultiplexorSelects) {
    CDBCFileParsa db;
    // The added statement gives A the ranges 1-1 and 5-6 under Top, so Top's values come from two
    // signals: A's and the 2-2 of Sub.
    LoadText(db, kNested + std::string("SG_MUL_VAL_ 100 A Top 1-1, 5-6;\n"), true);
    std::map<std::string, Ranges> mapUses;
    for (const DBCMUXUSE_T& use : db.GetMuxUses(db.FindMsg(100))) {
        // Ranges are appended by name, so a multiplexor listed twice would show as repeated or
        // unordered ranges in the comparison.
        Ranges& vec = mapUses[db.m_vecSig[static_cast<std::size_t>(use.m_nMuxSig)].m_szName.str()];
        for (const DBCMUXRANGE_T& range : use.m_vecRange) vec.emplace_back(range.m_nLo, range.m_nHi);
    }
    // Distinct and in ascending order, per multiplexor.
    EXPECT_EQ(mapUses, (std::map<std::string, Ranges>{{"Sub", {{0, 0}, {1, 3}, {7, 7}}},
                                                      {"Top", {{1, 1}, {2, 2}, {5, 6}}}}));
}

TEST(Multiplexing, StatementsThatCannotBeUsedAreReported) {
    const char* const kMessage = R"(BU_: ECU
BO_ 100 Msg: 8 ECU
 SG_ Top M : 0|4@1+ (1,0) [0|0] "" ECU
 SG_ Sub m1M : 4|4@1+ (1,0) [0|0] "" ECU
 SG_ X m0 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Y m1 : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ Plain : 24|8@1+ (1,0) [0|0] "" ECU
)";
    struct Case {
        const char* pszLine;
        const char* pszDiag;  // nullptr: used
        MuxOf muxX;           // X after the statement
    };
    // What X m0 means by itself. A refused statement must leave it untouched, even where part of
    // it was readable: "1-1, x" does not keep 1-1.
    const MuxOf kPlainX{"Top", {{0, 0}}};
    const Case cases[] = {
        {"SG_MUL_VAL_ 100 X Sub 2-4;", nullptr, {"Sub", {{2, 4}}}},
        {"SG_MUL_VAL_ 100 X Sub 2 - 4 ,5-5 ;", nullptr, {"Sub", {{2, 4}, {5, 5}}}},
        {"SG_MUL_VAL_ 100 X Sub 3-3", nullptr, {"Sub", {{3, 3}}}},  // without its ';'
        {"SG_MUL_VAL_ 100 X", "SG_MUL_VAL_ without signal and multiplexor", kPlainX},
        {"SG_MUL_VAL_ 999 X Sub 1-1;", "SG_MUL_VAL_ for unknown signal 'X' in message 999", kPlainX},
        {"SG_MUL_VAL_ 100 X Nope 1-1;", "SG_MUL_VAL_ for 'X' in message 100 names unknown multiplexor 'Nope'",
         kPlainX},
        {"SG_MUL_VAL_ 100 X Sub 4-2;", "SG_MUL_VAL_ for 'X' in message 100 with a malformed range", kPlainX},
        {"SG_MUL_VAL_ 100 X Sub 1-1, x;", "SG_MUL_VAL_ for 'X' in message 100 with a malformed range",
         kPlainX},
        {"SG_MUL_VAL_ 100 X Sub ;", "SG_MUL_VAL_ for 'X' in message 100 with a malformed range", kPlainX},
        {"SG_MUL_VAL_ 100 Plain Sub 1-1;", "SG_MUL_VAL_ for 'Plain' in message 100, which is not multiplexed",
         kPlainX},
        {"SG_MUL_VAL_ 100 X Y 1-1;", "SG_MUL_VAL_ for 'X' in message 100: 'Y' is not a multiplexor", kPlainX},
        {"SG_MUL_VAL_ 100 Sub Sub 1-1;",
         "SG_MUL_VAL_ for 'Sub' in message 100 would make its multiplexors a loop", kPlainX},
    };
    for (const Case& c : cases) {
        CDBCFileParsa db;
        LoadText(db, kMessage + std::string(c.pszLine) + "\n", true);
        // The whole list is compared, so a refused statement gives exactly one diagnostic and a
        // used one gives none.
        EXPECT_EQ(Diags(db), c.pszDiag ? Strings{std::string("8: ") + c.pszDiag} : Strings{}) << c.pszLine;
        EXPECT_EQ(Mux(db, 100, "X"), c.muxX) << c.pszLine;
    }
}

TEST(Multiplexing, LoopsAreRefusedAndALaterStatementReplaces) {
    CDBCFileParsa db;
    LoadText(db, R"(BO_ 1 Msg: 8 ECU
 SG_ A m0M : 0|4@1+ (1,0) [0|0] "" ECU
 SG_ B m0M : 4|4@1+ (1,0) [0|0] "" ECU
 SG_ C m0M : 8|4@1+ (1,0) [0|0] "" ECU
 SG_ Top M : 12|4@1+ (1,0) [0|0] "" ECU
SG_MUL_VAL_ 1 B A 1-1;
SG_MUL_VAL_ 1 C B 2-2;
SG_MUL_VAL_ 1 A C 3-3;
SG_MUL_VAL_ 1 C A 4-4;
)");
    EXPECT_EQ(Diags(db), (Strings{"1: node 'ECU' is not declared by BU_",
                                  "8: SG_MUL_VAL_ for 'A' in message 1 would make its multiplexors a loop",
                                  "9: SG_MUL_VAL_ for 'C' in message 1 replaces an earlier one"}));
    // The refused statement leaves A with its plain reading, m0 under the M signal.
    EXPECT_EQ(Mux(db, 1, "A"), (MuxOf{"Top", {{0, 0}}}));
    // The later statement replaces the earlier one whole: 2-2 under B is gone, not merged with
    // 4-4.
    EXPECT_EQ(Mux(db, 1, "C"), (MuxOf{"A", {{4, 4}}}));
}

TEST(Multiplexing, ChainsDeeperThanTheLimitAreCutWhicheverWayTheyAreWritten) {
    // S0 selects S1, S1 selects S2 and so on, 40 deep. Written parent first,
    // each statement sees the chain it extends; written child first, none
    // does, and the chain is whole only when the file has been read.
    for (bool bChildFirst : {false, true}) {
        std::string strText = "BU_: A\nBO_ 1 Chain: 8 A\n SG_ S0 M : 0|1@1+ (1,0) [0|1] \"\" A\n";
        for (int i = 1; i <= 40; ++i)
            strText += " SG_ S" + std::to_string(i) + " m1M : " + std::to_string(i) + "|1@1+ (1,0) [0|1] \"\" A\n";
        for (int k = 1; k <= 40; ++k) {
            const int i = bChildFirst ? 41 - k : k;
            strText += "SG_MUL_VAL_ 1 S" + std::to_string(i) + " S" + std::to_string(i - 1) + " 1-1;\n";
        }
        CDBCFileParsa db;
        LoadText(db, strText, true);
        const int nLine = 43 + (bChildFirst ? 41 - 33 : 33);  // the statement of S33
        ASSERT_FALSE(db.m_vecDiag.empty());
        EXPECT_EQ(db.m_vecDiag.front().m_nLine, nLine) << bChildFirst;
        EXPECT_NE(db.m_vecDiag.front().Text().find("'S33'"), std::string::npos)
            << db.m_vecDiag.front().Text();
        EXPECT_NE(db.m_vecDiag.front().Text().find("too deep"), std::string::npos)
            << db.m_vecDiag.front().Text();
        // S32 is the last signal within the limit, with 32 links down to S0; S33 would have 33.
        EXPECT_EQ(Mux(db, 1, "S32").strMux, "S31");
        // The cut is at S33 alone: S34 keeps its own statement.
        EXPECT_EQ(Mux(db, 1, "S34").strMux, "S33");
        // No chain is longer than the limit.
        for (std::size_t nSig = 0; nSig < db.m_vecSig.size(); ++nSig) {
            int nDepth = 0;
            // Counts links until a signal has no entry. It ends only because the entries form no
            // loop; a loop let through would hang here.
            for (const DBCMUX_T* p = db.FindMux(static_cast<int>(nSig)); p; p = db.FindMux(p->m_nMuxSig)) ++nDepth;
            EXPECT_LE(nDepth, 32) << db.m_vecSig[nSig].m_szName.str();
        }
    }
}

TEST(Multiplexing, PlainSignalsWithoutOrWithSeveralMultiplexorsOrABareM) {
    CDBCFileParsa db;
    LoadText(db, R"(BU_: ECU
BO_ 1 None: 8 ECU
 SG_ Lost m3 : 0|8@1+ (1,0) [0|0] "" ECU
BO_ 2 Two: 8 ECU
 SG_ First M : 0|4@1+ (1,0) [0|0] "" ECU
 SG_ Second M : 4|4@1+ (1,0) [0|0] "" ECU
 SG_ Either m1 : 8|8@1+ (1,0) [0|0] "" ECU
BO_ 3 Bare: 8 ECU
 SG_ Code m : 6|2@1+ (1,0) [0|3] "" ECU
 SG_ Value m2 : 0|6@1+ (1,0) [0|63] "" ECU
 SG_ Other m1 : 0|6@1+ (1,0) [0|63] "" ECU
SG_MUL_VAL_ 3 Value Code 2-2;
)",
             true);
    EXPECT_EQ(Diags(db),
              (Strings{"3: multiplexed signal 'Lost' of message 1 has no multiplexor",
                       "7: multiplexed signal 'Either' of message 2 is taken to be selected by "
                       "the first of its 2 multiplexors",
                       "9: signal 'Code' written with a bare m is taken to be its message's multiplexor"}));
    // The value 3 is kept though nothing can select it. The last check of this test feeds 3 as
    // every raw value and Lost still stays inactive.
    EXPECT_EQ(Mux(db, 1, "Lost"), (MuxOf{"", {{3, 3}}}));
    EXPECT_EQ(Mux(db, 2, "Either"), (MuxOf{"First", {{1, 1}}}));
    // A bare m keeps its plain reading, m0, but selects the others.
    const int nCode = db.FindSig(3, "Code");
    EXPECT_EQ(db.m_vecSig[static_cast<std::size_t>(nCode)].m_nMuxType, 2);
    EXPECT_TRUE(db.IsMultiplexor(nCode));
    // Code is not placed under itself, although its type says multiplexed: no multiplexor and no
    // ranges.
    EXPECT_EQ(Mux(db, 3, "Code"), MuxOf{});
    EXPECT_EQ(Mux(db, 3, "Value"), (MuxOf{"Code", {{2, 2}}}));
    EXPECT_EQ(Mux(db, 3, "Other"), (MuxOf{"Code", {{1, 1}}}));
    // Without a multiplexor no frame carries it.
    EXPECT_FALSE(db.IsSignalActive(db.FindSig(1, "Lost"), [](int) { return 3; }));
}

TEST(Multiplexing, FollowsTheSignalsThroughThePostLoadSteps) {
    // A's message moves ahead of B's, and the signals with it.
    CDBCFileParsa db;
    LoadText(db, R"(BU_: A B
BO_ 1 FromB: 8 B
 SG_ S1 m1 : 8|8@1+ (1,0) [0|0] "" A
 SG_ M1 M : 0|8@1+ (1,0) [0|0] "" A
BO_ 2 FromA: 8 A
 SG_ M2 M : 0|8@1+ (1,0) [0|0] "" B
 SG_ S2 m2 : 8|8@1+ (1,0) [0|0] "" B
 SG_ T2 m3 : 8|8@1+ (1,0) [0|0] "" B
SG_MUL_VAL_ 2 T2 M2 3-4;
)");
    // Indices from before the reordering, kept only for comparison; after RunPostLoad() they may
    // point at other signals.
    const int nS1 = db.FindSig(1, "S1"), nT2 = db.FindSig(2, "T2");
    EXPECT_EQ(db.GetMultiplexor(nS1), db.FindSig(1, "M1"));
    db.RunPostLoad();
    // Stops the test if the messages did not move, since the checks below would then prove nothing
    // about remapping.
    ASSERT_EQ(MessageNames(db), (Strings{"FromA", "FromB"}));
    // The signals run S1, M1, M2, S2, T2 before and M2, S2, T2, S1, M1 after, so S1 goes from 0 to
    // 3 and T2 from 4 to 2. Both the signal and the multiplexor index of an entry have to follow.
    EXPECT_NE(db.FindSig(1, "S1"), nS1);
    EXPECT_NE(db.FindSig(2, "T2"), nT2);
    EXPECT_EQ(Mux(db, 1, "S1"), (MuxOf{"M1", {{1, 1}}}));
    EXPECT_EQ(Mux(db, 2, "S2"), (MuxOf{"M2", {{2, 2}}}));
    EXPECT_EQ(Mux(db, 2, "T2"), (MuxOf{"M2", {{3, 4}}}));
    // Strictly ascending, so also no signal twice. Renumbering alone would break this: the entries
    // of S1, S2, T2 at 0, 3, 4 become 3, 1, 2 and have to be put in order again.
    for (std::size_t i = 1; i < db.m_vecMux.size(); ++i)
        EXPECT_LT(db.m_vecMux[i - 1].m_nSig, db.m_vecMux[i].m_nSig);
    // A signal that only selects has no entry of its own, and the lookup says so with a null
    // pointer.
    EXPECT_EQ(db.FindMux(db.FindSig(2, "M2")), nullptr);
}

}  // namespace
