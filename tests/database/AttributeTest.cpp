// Attribute definitions, defaults and values.
#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kNetwork = R"(BU_: ECU1 ECU2
BO_ 256 First: 8 ECU1
 SG_ CRC : 0|8@1+ (1,0) [0|255] "" ECU2
BO_ 512 Second: 8 ECU2
 SG_ CRC : 0|8@1+ (1,0) [0|255] "" ECU1
)";

// Definitions go into one list per kind of object, in file order: GenMsgSendType has index 1
// because GenMsgCycleTime comes before it among the message definitions. Nodes are accepted as
// both "BU_:" and "BU_".
TEST(Attributes, DefinitionsOfEachKind) {
    CDBCFileParsa db;
    LoadResult result = LoadText(db, R"(BA_DEF_ BO_ "GenMsgCycleTime" INT 0 65535;
BA_DEF_ "BusType" STRING ;
BA_DEF_ BO_ "GenMsgSendType" ENUM "Cyclic","IfActive";
BA_DEF_ BU_: "NodeLayer" HEX 0 255;
BA_DEF_ SG_ "SystemSignalLongSymbol" STRING;
BA_DEF_ SG_ "Semi" ENUM "a;b","c" ;
BA_DEF_ BU_ "Odd" WEIRD 1 2;
BA_DEF_ EV_ "EnvOnly" INT 0 1;
)");
    EXPECT_TRUE(result.vecBoxes.empty());
    struct Def {
        const std::vector<DBCAttribute>* pList;
        std::size_t nIndex;
        const char *pszName, *pszType;
        int nType;
        const char* pszRange;
    };
    // Names and enum values keep their quotes. A ';' inside quotes does not end a definition, and
    // the space before the closing ';' stays in the range, as "Semi" shows. An unknown type keeps
    // its word but gets type 0.
    const Def defs[] = {
        {&db.m_vecMsgAttrDef, 0, "\"GenMsgCycleTime\"", "INT", 4, "0 65535"},
        {&db.m_vecDbAttrDef, 0, "\"BusType\"", "STRING", 1, ""},
        {&db.m_vecMsgAttrDef, 1, "\"GenMsgSendType\"", "ENUM", 2, "\"Cyclic\",\"IfActive\""},
        {&db.m_vecNodeAttrDef, 0, "\"NodeLayer\"", "HEX", 5, "0 255"},
        // A type with its ';' attached is the type and the end of the definition.
        {&db.m_vecSigAttrDef, 0, "\"SystemSignalLongSymbol\"", "STRING", 1, ""},
        {&db.m_vecSigAttrDef, 1, "\"Semi\"", "ENUM", 2, "\"a;b\",\"c\" "},
        {&db.m_vecNodeAttrDef, 1, "\"Odd\"", "WEIRD", 0, "1 2"},
    };
    for (const Def& def : defs) {
        // ASSERT rather than EXPECT, since the next line would index past the end of a list that
        // is too short.
        ASSERT_LT(def.nIndex, def.pList->size()) << def.pszName;
        const DBCAttribute& attr = (*def.pList)[def.nIndex];
        EXPECT_EQ(attr.m_szName, def.pszName);
        EXPECT_EQ(attr.m_szType, def.pszType) << def.pszName;
        EXPECT_EQ(attr.m_nType, def.nType) << def.pszName;
        EXPECT_EQ(attr.m_szRange, def.pszRange) << def.pszName;
    }
    // Eight definitions are read but seven are counted: the one for EV_ goes into none of these
    // four lists.
    EXPECT_EQ(db.m_vecMsgAttrDef.size() + db.m_vecDbAttrDef.size() + db.m_vecNodeAttrDef.size() +
                  db.m_vecSigAttrDef.size(),
              7u);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
}

// Each faulty definition brings up its own message box and its own diagnostic. In the second one
// the ';' lies inside an unclosed quote and so does not count as the end.
TEST(Attributes, DefinitionWithoutSemicolonShowsTheMessageAndStays) {
    CDBCFileParsa db;
    LoadResult result = LoadText(db, "BA_DEF_ BO_ \"Cycle\" INT 0 100\nBA_DEF_ \"Open\" ENUM \"a;\n");
    EXPECT_EQ(result.nResult, 1);
    EXPECT_EQ(result.vecBoxes, (Strings{"DBC File Attribution def error", "DBC File Attribution def error"}));
    ASSERT_EQ(db.m_vecMsgAttrDef.size(), 1u);
    EXPECT_EQ(db.m_vecMsgAttrDef[0].m_szName, "\"Cycle\"");
    EXPECT_EQ(db.m_vecMsgAttrDef[0].m_nType, 4);
    // The limits 0 and 100 are not kept when the ';' is missing, though the name and type are.
    EXPECT_EQ(db.m_vecMsgAttrDef[0].m_szRange, "");
    EXPECT_EQ(Diags(db), (Strings{"1: BA_DEF_ \"Cycle\" without ';'", "2: BA_DEF_ \"Open\" without ';'"}));
}

// "First" means the order in which the lists are searched, not the order in the file: the
// message's "Cycle" comes earlier in the text, yet the node's gets the default of 100.
TEST(Attributes, DefaultGoesToTheFirstDefinitionOfThatName) {
    CDBCFileParsa db;
    LoadText(db, R"(BA_DEF_ BO_ "Cycle" INT 0 65535;
BA_DEF_ BU_ "Cycle" INT 0 10;
BA_DEF_ "Text" STRING;
BA_DEF_ EV_ "EnvOnly" INT 0 1;
BA_DEF_DEF_ "Cycle" 100;
BA_DEF_DEF_ "Text" "a; b";
BA_DEF_DEF_ "EnvOnly" 0;
BA_DEF_DEF_ "Nothing" 1;
)");
    EXPECT_EQ(db.m_vecNodeAttrDef[0].m_szDefault, "100");
    EXPECT_EQ(db.m_vecMsgAttrDef[0].m_szDefault, "");
    EXPECT_EQ(db.m_vecDbAttrDef[0].m_szDefault, "\"a; b\"");
    // The default for "EnvOnly" causes no diagnostic, so environment variable definitions are
    // known even though they are missing from the four lists.
    EXPECT_EQ(Diags(db), Strings{"8: BA_DEF_DEF_ for undefined attribute \"Nothing\""});
}

// A value takes a copy of its definition as it stands at that line. The default given between the
// two GenMsgCycleTime values therefore reaches the second copy and not the first.
TEST(Attributes, ValuesCopyTheirDefinitionAndLandOnTheNamedObject) {
    CDBCFileParsa db;
    LoadText(db, std::string(kNetwork) + R"(BA_DEF_ BO_ "GenMsgCycleTime" INT 0 65535;
BA_DEF_ SG_ "GenSigStartValue" INT 0 100;
BA_DEF_ BU_ "NodeName" STRING;
BA_DEF_ "BusType" STRING;
BA_ "GenMsgCycleTime" BO_ 256 50;
BA_DEF_DEF_ "GenMsgCycleTime" 100;
BA_ "GenMsgCycleTime" BO_ 256 500 ;
BA_ "GenSigStartValue" SG_ 512 CRC 7;
BA_ "NodeName" BU_ ECU2 "Relative Speed; Front Axle, Left Wheel";
BA_ "BusType" "CAN";
)");
    const DBCMSG_T& msg = db.m_vecMsg[0];
    // A second value for the same attribute is added beside the first and does not replace it.
    ASSERT_EQ(msg.m_nAttrCount, 2);
    EXPECT_EQ(msg.m_vecAttr[0].m_szName, "\"GenMsgCycleTime\"");
    EXPECT_EQ(msg.m_vecAttr[0].m_nType, 4);
    EXPECT_EQ(msg.m_vecAttr[0].m_szRange, "0 65535");
    EXPECT_EQ(msg.m_vecAttr[0].m_szValue, "50");
    EXPECT_EQ(msg.m_vecAttr[0].m_szDefault, "");  // copied before the default was given
    // The space before the ';' is part of the value.
    EXPECT_EQ(msg.m_vecAttr[1].m_szValue, "500 ");
    EXPECT_EQ(msg.m_vecAttr[1].m_szDefault, "100");
    // The signal of that name in the named message, not the first CRC.
    EXPECT_EQ(db.m_vecSig[0].m_nAttrCount, 0);
    ASSERT_EQ(db.m_vecSig[1].m_nAttrCount, 1);
    EXPECT_EQ(db.m_vecSig[1].m_vecAttr[0].m_szValue, "7");
    ASSERT_EQ(db.m_vecNode[1].m_nAttrCount, 1);
    // The ';' and ',' inside the quotes do not cut the value short.
    EXPECT_EQ(db.m_vecNode[1].m_vecAttr[0].m_szValue, "\"Relative Speed; Front Axle, Left Wheel\"");
    ASSERT_EQ(db.m_nDbAttrCount, 1);
    EXPECT_EQ(db.m_vecDbAttr[0].m_szValue, "\"CAN\"");
    // A database value is stored twice: in the list of values and in the definition itself.
    EXPECT_EQ(db.m_vecDbAttrDef[0].m_szValue, "\"CAN\"");
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
}

TEST(Attributes, ValuesThatCannotBeUsedAreReported) {
    CDBCFileParsa db;
    LoadText(db, std::string(kNetwork) + R"(BA_DEF_ BO_ "Cycle" INT 0 65535;
BA_DEF_ SG_ "Start" INT 0 100;
BA_DEF_ BU_ "Layer" INT 0 1;
BA_DEF_ "Bus" STRING;
BA_DEF_ EV_ "Env" INT 0 1;
BA_ "Cycle" BO_ 999 5;
BA_ "Start" SG_ 256 Nope 1;
BA_ "Layer" BU_ Nobody 1;
BA_ "Cycle" SG_ 256 CRC 1;
BA_ "Bus" "unterminated;
BA_ "Env" EV_ Var 1;
BA_ "Cycle" BO_
)");
    EXPECT_EQ(Diags(db), (Strings{"11: BA_ \"Cycle\" for unknown message 999",
                                  "12: BA_ \"Start\" for unknown signal 'Nope' in message 256",
                                  "13: BA_ \"Layer\" for unknown node 'Nobody'",
                                  "14: BA_ for undefined attribute \"Cycle\"",
                                  "15: BA_ \"Bus\" with an unterminated value",
                                  "16: BA_ \"Env\" for unknown environment variable 'Var'",
                                  "17: BA_ \"Cycle\" without its object"}));
    EXPECT_EQ(db.m_nDbAttrCount, 0);
    // No count can make up for another here, so a sum of 0 means that none of the three objects
    // was given a value.
    EXPECT_EQ(db.m_vecMsg[0].m_nAttrCount + db.m_vecSig[0].m_nAttrCount + db.m_vecNode[0].m_nAttrCount, 0);
}

}  // namespace
