// Nodes, messages and signals named in text, as the command line names them.
#include <gtest/gtest.h>

#include "DBCObjectRef.h"
#include "TestUtil.h"

namespace {

// Two messages share a name; one standard and one extended frame share the
// identifier 0x1A0 on the bus; a long name holds a dot.
const char kFixture[] = R"(BU_: ECU Gateway
BO_ 416 Speed: 8 ECU
 SG_ Value : 0|16@1+ (1,0) [0|0] "" Gateway
BO_ 2147484064 SpeedExt: 8 Gateway
 SG_ Value : 0|8@1+ (1,0) [0|0] "" ECU
BO_ 2566844672 Engine: 8 Gateway
 SG_ Rpm : 0|16@1+ (1,0) [0|0] "" ECU
BO_ 20 Speed: 8 Gateway
 SG_ Other : 0|8@1+ (1,0) [0|0] "" ECU
BO_ 21 Dotted: 8 ECU
 SG_ a.b : 0|8@1+ (1,0) [0|0] "" Gateway
)";

struct Expect {
    const char* pszWhat;
    int nKind;
    const char* pszName;  // of the object found
    DBCObjectRefError nError;
};

std::string NameOf(const CDBCFileParsa& db, const DBCOBJREF_T& ref) {
    switch (ref.m_nKind) {
        case DBCOBJ_NODE:
            return db.m_vecNode[ref.m_nIndex].m_szName.str();
        case DBCOBJ_MSG:
            return db.m_vecMsg[ref.m_nIndex].m_szName.str();
        case DBCOBJ_SIG: {
            const DBCSIG_T& sig = db.m_vecSig[ref.m_nIndex];
            return db.m_vecMsg[sig.m_nMsg].m_szName.str() + "." + sig.m_szName.str();
        }
        default:
            return "";
    }
}

TEST(ObjectRef, FindsWhatTheTextNames) {
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, kFixture, true).nResult, 1);
    const Expect cases[] = {
        {"node:Gateway", DBCOBJ_NODE, "Gateway", DBCREF_OK},
        {"msg:Engine", DBCOBJ_MSG, "Engine", DBCREF_OK},
        // The identifier as on the bus: standard first, then extended.
        {"msg:0x1A0", DBCOBJ_MSG, "Speed", DBCREF_OK},
        {"msg:0x1a0", DBCOBJ_MSG, "Speed", DBCREF_OK},
        {"msg:0x18FEF100", DBCOBJ_MSG, "Engine", DBCREF_OK},
        {"msg:0x98FEF100", DBCOBJ_MSG, "Engine", DBCREF_OK},  // as the file writes it
        {"msg:0x14", DBCOBJ_MSG, "Speed", DBCREF_OK},
        {"sig:Engine.Rpm", DBCOBJ_SIG, "Engine.Rpm", DBCREF_OK},
        // A name that repeats: the first message of that name holding the signal.
        {"sig:Speed.Other", DBCOBJ_SIG, "Speed.Other", DBCREF_OK},
        {"sig:Dotted.a.b", DBCOBJ_SIG, "Dotted.a.b", DBCREF_OK},
        {"node:Nobody", DBCOBJ_NONE, "", DBCREF_NO_NODE},
        {"msg:0x7FF", DBCOBJ_NONE, "", DBCREF_NO_MSG},
        {"msg:0x", DBCOBJ_NONE, "", DBCREF_NO_MSG},
        {"sig:Engine.Nope", DBCOBJ_NONE, "", DBCREF_NO_SIG},
        {"sig:Nope.Rpm", DBCOBJ_NONE, "", DBCREF_NO_SIG_MSG},
        {"sig:Engine", DBCOBJ_NONE, "", DBCREF_BAD_FORM},
        {"Engine", DBCOBJ_NONE, "", DBCREF_BAD_FORM},
        {"msg:", DBCOBJ_NONE, "", DBCREF_BAD_FORM},
        {"bus:Engine", DBCOBJ_NONE, "", DBCREF_BAD_FORM},
    };
    for (const Expect& c : cases) {
        DBCOBJREF_T ref = FindObjectRef(db, c.pszWhat);
        EXPECT_EQ(ref.m_nKind, c.nKind) << c.pszWhat;
        EXPECT_EQ(ref.m_nError, c.nError) << c.pszWhat;
        EXPECT_EQ(NameOf(db, ref), c.pszName) << c.pszWhat;
    }
    // Of two messages called Speed, the one whose identifier was asked for.
    EXPECT_EQ(db.m_vecMsg[FindObjectRef(db, "msg:0x14").m_nIndex].m_nID, 20);
}

TEST(ObjectRef, FindsByTheNamesTheViewerShowsAndTheFileGives) {
    // A long name replaces the short one after the post-load steps; the
    // file's own name still finds the object, in either part of a signal's.
    CDBCFileParsa db;
    ASSERT_EQ(LoadText(db, R"(BU_: ECU Engine_Control_Modul
BO_ 1 Engine_Torque_Limit_1__Transmiss: 8 ECU
 SG_ Short : 0|8@1+ (1,0) [0|0] "" ECU
BA_DEF_ BU_ "SystemNodeLongSymbol" STRING ;
BA_DEF_ BO_ "SystemMessageLongSymbol" STRING ;
BA_DEF_ SG_ "SystemSignalLongSymbol" STRING ;
BA_ "SystemNodeLongSymbol" BU_ Engine_Control_Modul "Engine_Control_Module_2";
BA_ "SystemMessageLongSymbol" BO_ 1 "Engine_Torque_Limit_1__Transmission";
BA_ "SystemSignalLongSymbol" SG_ 1 Short "A_much_longer_name";
)",
                       true)
                  .nResult,
              1);
    const std::pair<const char*, int> cases[] = {
        {"sig:Engine_Torque_Limit_1__Transmission.A_much_longer_name", DBCOBJ_SIG},
        {"sig:Engine_Torque_Limit_1__Transmission.Short", DBCOBJ_SIG},
        {"sig:Engine_Torque_Limit_1__Transmiss.A_much_longer_name", DBCOBJ_SIG},
        {"sig:Engine_Torque_Limit_1__Transmiss.Short", DBCOBJ_SIG},
        {"msg:Engine_Torque_Limit_1__Transmiss", DBCOBJ_MSG},
        {"msg:Engine_Torque_Limit_1__Transmission", DBCOBJ_MSG},
        {"node:Engine_Control_Modul", DBCOBJ_NODE},
        {"node:Engine_Control_Module_2", DBCOBJ_NODE},
    };
    for (const auto& [pszWhat, nKind] : cases) EXPECT_EQ(FindObjectRef(db, pszWhat).m_nKind, nKind) << pszWhat;
    EXPECT_EQ(db.NameInFile(DBCOBJ_SIG, 0), "Short");
    EXPECT_EQ(db.NameInFile(DBCOBJ_MSG, 0), "Engine_Torque_Limit_1__Transmiss");
    EXPECT_EQ(db.NameInFile(DBCOBJ_NODE, 0), "");
}

}  // namespace
