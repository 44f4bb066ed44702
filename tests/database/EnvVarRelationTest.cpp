// Environment variables with their comments, values and attributes, and the
// relation attributes of a node with a signal, message or environment variable.
#include <gtest/gtest.h>

#include "TestUtil.h"

namespace {

using Strings = std::vector<std::string>;

// Loads small DBC texts written in the tests and checks the environment variables and relation
// attributes they yield, along with the message given for each malformed statement. Every text
// starts with this network, so the node, message and signal indexes expected below follow from its
// order: ECU1 is node 0 and Second is message 1. The relation tests put kRelations after it.
// Diagnostics carry line numbers, so the number of lines in both texts matters to the tests that
// compare them.
const char* const kNetwork = R"(BU_: ECU1 ECU2
BO_ 100 First: 8 ECU1
 SG_ A : 0|8@1+ (1,0) [0|0] "" ECU2
BO_ 200 Second: 8 ECU2
 SG_ A : 0|8@1+ (1,0) [0|0] "" ECU1
EV_ Speed: 1 [0|250.5] "km/h" 10 7 DUMMY_NODE_VECTOR3 ECU1,ECU2;
)";
// Line number of the first line after kNetwork, which has six. It must change together with that
// text.
constexpr int kNext = 7;

// Variables keep the order of their EV_ statements: Speed from the network is 0, Text 1 and Blob
// 2.
TEST(EnvVars, EverythingAVariableCarries) {
    CDBCFileParsa db;
    LoadText(db, kNetwork + std::string(R"(EV_ Text : 2 [0|0] "" 0 8 DUMMY_NODE_VECTOR8001 Vector__XXX;
EV_ Blob: 0 [0|0] "" 0 9 DUMMY_NODE_VECTOR0 ECU2 ;
ENVVAR_DATA_ Blob: 12;
CM_ EV_ Speed "Vehicle speed
over two lines";
VAL_ Speed 0 "Stop" 1 "Crawl" ;
BA_DEF_ EV_ "Persistent" INT 0 1;
BA_DEF_DEF_ "Persistent" 1;
BA_ "Persistent" EV_ Speed 0;
)"));
    // Checked first, so that a statement the reader did not accept is named before the fields it
    // should have filled. front() runs only on failure, when there is an entry.
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
    ASSERT_EQ(db.m_vecEnvVar.size(), 3u);
    const DBCENVVAR_T& speed = db.m_vecEnvVar[0];
    EXPECT_EQ(speed.m_szName, "Speed");
    EXPECT_EQ(speed.m_nType, 1);
    EXPECT_EQ(speed.m_dMin, 0);
    EXPECT_EQ(speed.m_dMax, 250.5);
    EXPECT_EQ(speed.m_szUnit, "\"km/h\"");
    EXPECT_EQ(speed.m_dInitial, 10);
    EXPECT_EQ(speed.m_nID, 7);
    EXPECT_EQ(speed.m_szAccessType, "DUMMY_NODE_VECTOR3");
    // The access number is the digit at the end of DUMMY_NODE_VECTOR3; the full word is kept
    // beside it.
    EXPECT_EQ(speed.m_nAccess, 3);
    EXPECT_EQ(speed.m_szAccessNodes, "ECU1,ECU2");
    // The names in the access list are resolved to node indexes, while the text itself stays
    // available.
    EXPECT_EQ(speed.m_vecAccessNode, (CIndexList<2>{0, 1}));
    // -1 stands for no ENVVAR_DATA_ statement, which keeps it apart from a declared size of 0.
    EXPECT_EQ(speed.m_nDataSize, -1);
    // The input has a bare newline between the two lines; the stored comment joins them with a
    // carriage return and a newline.
    EXPECT_EQ(speed.m_szComment, "\"Vehicle speed\r\nover two lines\"");
    // Everything after the name is kept unparsed, including the leading space and the closing
    // semicolon.
    EXPECT_EQ(speed.m_szValueDesc, " 0 \"Stop\" 1 \"Crawl\" ;");
    ASSERT_EQ(speed.m_vecAttr.size(), 1u);
    // The variable's own value and the definition's default are both kept, so a reader can tell
    // that 0 was set although 1 is the default.
    EXPECT_EQ(speed.m_vecAttr[0].m_szValue, "0");
    EXPECT_EQ(speed.m_vecAttr[0].m_szDefault, "1");
    ASSERT_EQ(db.m_vecEvAttrDef.size(), 1u);
    EXPECT_EQ(db.m_vecEvAttrDef[0].m_szName, "\"Persistent\"");
    EXPECT_EQ(db.m_vecEnvVar[1].m_nType, 2);
    // The type suffix 8001 yields access 1: the 8000 part is not carried into the access number.
    EXPECT_EQ(db.m_vecEnvVar[1].m_nAccess, 1);
    EXPECT_EQ(db.m_vecEnvVar[2].m_nDataSize, 12);
    EXPECT_EQ(db.FindEnvVar("Blob"), 2);
    EXPECT_EQ(db.FindEnvVar("Nope"), -1);
}

TEST(EnvVars, MalformedStatementsAreReported) {
    // Each row is one statement and the diagnostic it must cause; a null pointer marks a statement
    // that is accepted. The accepted rows have a space before the colon or the semicolon.
    const std::pair<const char*, const char*> cases[] = {
        {"EV_", "EV_ without a name"},
        {"EV_ Short: 1 [0|1] \"\";", "EV_ 'Short' is incomplete"},
        {"EV_ Odd: x [0|1] \"\" 0 1 DUMMY_NODE_VECTOR0 ECU1;", "EV_ 'Odd' is malformed"},
        {"EV_ Odd: 0 0|1 \"\" 0 1 DUMMY_NODE_VECTOR0 ECU1;", "EV_ 'Odd' is malformed"},
        {"EV_ Odd: 0 [0|1] \"\" 0 1 NODES ECU1;", "EV_ 'Odd' is malformed"},
        {"EV_ Who: 0 [0|1] \"\" 0 1 DUMMY_NODE_VECTOR0 Ghost;", "EV_ 'Who' names unknown node 'Ghost'"},
        {"EV_ Speed: 0 [0|1] \"\" 0 1 DUMMY_NODE_VECTOR0 ECU1;", "second EV_ named 'Speed'"},
        {"ENVVAR_DATA_ Speed;", "ENVVAR_DATA_ 'Speed' without its size"},
        {"ENVVAR_DATA_ Nope: 4;", "ENVVAR_DATA_ for unknown environment variable 'Nope'"},
        {"CM_ EV_ Nope \"text\";", "CM_ EV_ for unknown environment variable 'Nope'"},
        {"CM_ EV_", "CM_ EV_ without its object"},
        {"CM_ EV_ Speed", "CM_ for environment variable 'Speed' without text"},
        {"VAL_ Nope 0 \"x\" ;", "VAL_ for unknown environment variable 'Nope'"},
        {"EV_ Ok : 0 [0|1] \"\" 0 1 DUMMY_NODE_VECTOR0 ECU1 ;", nullptr},
        {"ENVVAR_DATA_ Speed : 4 ;", nullptr},
    };
    for (const auto& [pszLine, pszDiag] : cases) {
        // A fresh database for each row, since an object left by one statement could make the next
        // a duplicate or a known name.
        CDBCFileParsa db;
        LoadText(db, kNetwork + std::string(pszLine) + "\n");
        // The whole list is compared, so a second diagnostic for the same statement fails as well.
        // A row expects for example "7: EV_ without a name".
        EXPECT_EQ(Diags(db), pszDiag ? Strings{std::to_string(kNext) + ": " + pszDiag} : Strings{})
            << pszLine;
    }
}

// "Timeout" is defined for two kinds of relation with different ranges, so a lookup by name alone
// would pick the wrong one for the last value. The text has ten lines, which the
// malformed-statement test counts on.
const char* const kRelations = R"(BA_DEF_REL_ BU_SG_REL_ "Timeout" INT 0 65535;
BA_DEF_REL_ BU_BO_REL_ "Project" ENUM "A","B";
BA_DEF_REL_ BU_EV_REL_ "Access" STRING ;
BA_DEF_REL_ BU_BO_REL_ "Timeout" INT 0 10;
BA_DEF_DEF_REL_ "Timeout" 100;
BA_DEF_DEF_REL_ "Project" "A";
BA_REL_ "Timeout" BU_SG_REL_ ECU1 SG_ 200 A 50;
BA_REL_ "Project" BU_BO_REL_ ECU2 100 1;
BA_REL_ "Access" BU_EV_REL_ ECU1 Speed "rw";
BA_REL_ "Timeout" BU_BO_REL_ ECU1 200 7;
)";

TEST(Relations, DefinitionsDefaultsAndValuesOfEachKind) {
    CDBCFileParsa db;
    // Loaded without the post-load steps, so the indexes are first those of the file. Third comes
    // last but is sent by ECU1, which makes the later reordering move something.
    LoadText(db, kNetwork + std::string(kRelations) +
                     "BO_ 300 Third: 8 ECU1\n SG_ T : 0|8@1+ (1,0) [0|0] \"\" ECU2\n");
    EXPECT_TRUE(db.m_vecDiag.empty()) << Diags(db).front();
    ASSERT_EQ(db.m_vecRelAttrDef.size(), 4u);
    EXPECT_EQ(db.m_vecRelAttrDef[0].m_nKind, rkNodeSig);
    EXPECT_EQ(db.m_vecRelAttrDef[0].m_attr.m_szName, "\"Timeout\"");
    EXPECT_EQ(db.m_vecRelAttrDef[0].m_attr.m_szRange, "0 65535");
    EXPECT_EQ(db.m_vecRelAttrDef[0].m_attr.m_szDefault, "100");  // the first of that name
    // A default names no kind, so it goes to one definition and the second "Timeout" stays
    // without.
    EXPECT_EQ(db.m_vecRelAttrDef[3].m_attr.m_szDefault, "");
    EXPECT_EQ(db.m_vecRelAttrDef[1].m_attr.m_szDefault, "\"A\"");
    struct Value {
        // Indexes of the objects a relation joins; -1 marks the ones its kind does not use. A
        // node-to-signal relation also fills in the message that holds the signal.
        int32_t nKind, nNode, nMsg, nSig, nEnvVar;
        const char* pszValue;
        const char* pszRange;  // of the definition it copies
    };
    const Value values[] = {
        {rkNodeSig, 0, 1, 1, -1, "50", "0 65535"},
        {rkNodeMsg, 1, 0, -1, -1, "1", "\"A\",\"B\""},
        {rkNodeEnv, 0, -1, -1, 0, "\"rw\"", ""},
        {rkNodeMsg, 0, 1, -1, -1, "7", "0 10"},  // the definition of its kind
    };
    ASSERT_EQ(db.m_vecRelAttr.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const DBCRELATTR_T& rel = db.m_vecRelAttr[i];
        const Value& v = values[i];
        EXPECT_EQ(rel.m_nKind, v.nKind) << i;
        EXPECT_EQ(rel.m_nNode, v.nNode) << i;
        EXPECT_EQ(rel.m_nMsg, v.nMsg) << i;
        EXPECT_EQ(rel.m_nSig, v.nSig) << i;
        EXPECT_EQ(rel.m_nEnvVar, v.nEnvVar) << i;
        EXPECT_EQ(rel.m_attr.m_szValue, v.pszValue) << i;
        EXPECT_EQ(rel.m_attr.m_szRange, v.pszRange) << i;
    }
    // The messages and signals they name follow the post-load steps.
    db.RunPostLoad();
    // The post-load steps group messages by transmitter: both of ECU1, then the one of ECU2.
    // Second moves from index 1 to 2, and its signal A moves from 1 to 2 because T now comes
    // before it.
    ASSERT_EQ(MessageNames(db), (Strings{"First", "Third", "Second"}));
    // The stored indexes must be renumbered along with the vectors; left at 1, this relation would
    // now point to Third.
    EXPECT_EQ(db.m_vecRelAttr[0].m_nMsg, 2);
    EXPECT_EQ(db.m_vecRelAttr[0].m_nSig, 2);
    EXPECT_EQ(db.FindSig(200, "A"), 2);
    EXPECT_EQ(db.m_vecRelAttr[1].m_nMsg, 0);
    EXPECT_EQ(db.m_vecRelAttr[3].m_nMsg, 2);
}

TEST(Relations, MalformedStatementsAreReported) {
    // An attribute is looked up by name and kind together: "Access" exists for environment
    // variables, so using it with a message is reported as undefined. The last two rows show that
    // the keyword BO_ or EV_ before the object is accepted, though kRelations leaves it out.
    const std::pair<const char*, const char*> cases[] = {
        {"BA_DEF_REL_", "BA_DEF_REL_ without a name"},
        {"BA_DEF_REL_ BU_XX_REL_ \"X\" INT 0 1;", "BA_DEF_REL_ with unknown object kind 'BU_XX_REL_'"},
        {"BA_DEF_REL_ BU_SG_REL_ \"X\"", "BA_DEF_REL_ \"X\" without a type"},
        {"BA_DEF_DEF_REL_ \"Nope\" 1;", "BA_DEF_DEF_REL_ for undefined attribute \"Nope\""},
        {"BA_DEF_DEF_REL_ \"Timeout\"", "BA_DEF_DEF_REL_ \"Timeout\" without a value"},
        {"BA_REL_ \"Timeout\" BU_SG_REL_", "BA_REL_ \"Timeout\" without its objects"},
        {"BA_REL_ \"Timeout\" SG_ ECU1 100 A 1;", "BA_REL_ \"Timeout\" without its object kind"},
        {"BA_REL_ \"Nope\" BU_BO_REL_ ECU1 100 1;", "BA_REL_ for undefined attribute \"Nope\""},
        {"BA_REL_ \"Access\" BU_BO_REL_ ECU1 100 1;", "BA_REL_ for undefined attribute \"Access\""},
        {"BA_REL_ \"Timeout\" BU_SG_REL_ Ghost SG_ 100 A 1;", "BA_REL_ \"Timeout\" for unknown node 'Ghost'"},
        {"BA_REL_ \"Timeout\" BU_SG_REL_ ECU1 SG_ 999 A 1;", "BA_REL_ \"Timeout\" for unknown message 999"},
        {"BA_REL_ \"Timeout\" BU_SG_REL_ ECU1 SG_ 100 Z 1;",
         "BA_REL_ \"Timeout\" for unknown signal 'Z' in message 100"},
        {"BA_REL_ \"Access\" BU_EV_REL_ ECU1 Nope 1;",
         "BA_REL_ \"Access\" for unknown environment variable 'Nope'"},
        {"BA_REL_ \"Project\" BU_BO_REL_ ECU1 100 ;", "BA_REL_ \"Project\" without a value"},
        {"BA_REL_ \"Project\" BU_BO_REL_ ECU1 BO_ 100 0;", nullptr},
        {"BA_REL_ \"Access\" BU_EV_REL_ ECU1 EV_ Speed \"r\";", nullptr},
    };
    const int nLine = kNext + 10;
    for (const auto& [pszLine, pszDiag] : cases) {
        CDBCFileParsa db;
        LoadText(db, kNetwork + std::string(kRelations) + pszLine + "\n");
        EXPECT_EQ(Diags(db), pszDiag ? Strings{std::to_string(nLine) + ": " + pszDiag} : Strings{})
            << pszLine;
    }
}

}  // namespace
