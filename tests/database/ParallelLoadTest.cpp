// A file read in parts on several threads gives what reading it in order
// gives: the same database, diagnostics, messages shown and problems, down to
// the bytes velmora-dump prints, however the cuts fall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DBCProblems.h"
#include "DumpJson.h"
#include "DumpText.h"
#include "TestUtil.h"
#include "TextDecoder.h"

namespace {

namespace fs = std::filesystem;

struct Snapshot {
    std::string strText;  // everything below, written out
    int nParts = 1;       // how the load read the file
};

// All a load gives, as text: its result, the messages shown, the
// diagnostics with their objects, and after the post-load steps the JSON
// document, the summary and the problems.
Snapshot Take(const std::string& strText, int nParts) {
    CDBCFileParsa db;
    db.SetLoadParts(nParts);
    CArchive ar{std::string(strText)};
    LoadResult result = LoadArchive(db, ar, true);
    std::ostringstream os;
    os << "result " << result.nResult << ", lines " << ar.GetLineNumber() << ", utf8 " << db.m_bUtf8 << '\n';
    for (const std::string& strBox : result.vecBoxes) os << "box: " << strBox << '\n';
    for (const DBCDIAG_T& diag : db.m_vecDiag)
        os << diag.m_nLine << ' ' << int{diag.m_nSeverity} << ' ' << int{diag.m_nObjKind} << ' '
           << diag.m_nObject << ' ' << diag.Text() << '\n';
    if (result.nResult) {
        CTextDecoder dec(db.m_bUtf8, "WINDOWS-1252");
        WriteJson(os, db, dec);
        WriteSummary(os, db, dec);
        for (const DBCDIAG_T& diag : CollectProblems(db)) os << diag.m_nLine << ' ' << diag.Text() << '\n';
    }
    return {os.str(), db.GetLoadedParts()};
}

// Loads strText in order and in each number of parts; returns the largest
// number of parts that a load really read it in.
int ExpectSameInParts(const std::string& strText, const std::string& strWhat) {
    const Snapshot inOrder = Take(strText, 1);
    EXPECT_EQ(inOrder.nParts, 1);
    int nMostParts = 1;
    for (int nParts : {2, 3, 5, 8, 64}) {
        const Snapshot inParts = Take(strText, nParts);
        // The first differing line says more than two whole dumps.
        if (inParts.strText != inOrder.strText) {
            std::istringstream a(inOrder.strText), b(inParts.strText);
            std::string strA, strB;
            int nLine = 1;
            while (std::getline(a, strA) && std::getline(b, strB) && strA == strB) ++nLine;
            ADD_FAILURE() << strWhat << " in " << nParts << " parts (read in " << inParts.nParts
                          << "), output line " << nLine << ":\n  in order: " << strA
                          << "\n  in parts: " << strB;
            return nMostParts;
        }
        nMostParts = std::max(nMostParts, inParts.nParts);
    }
    return nMostParts;
}

// A small file of every kind of statement, the reference statements after
// what they refer to, as writers order them.
const std::string kPlain = R"(VERSION "1.0"

NS_ :
	CM_
	BA_DEF_

BS_:

BU_: ECU1 ECU2 GW
VAL_TABLE_ Onoff 1 "On" 0 "Off" ;

BO_ 100 Engine: 8 ECU1
 SG_ Speed : 0|16@1+ (0.1,0) [0|6553.5] "km/h" ECU2,GW
 SG_ Mode M : 16|4@1+ (1,0) [0|15] "" ECU2
 SG_ A m0 : 20|8@1+ (1,0) [0|255] "" ECU2
 SG_ B m1M : 20|8@1+ (1,0) [0|255] "" ECU2
 SG_ C m2 : 28|8@1- (1,0) [-128|127] "" Other

BO_ 200 Brake: 4 ECU2
 SG_ Pressure : 0|12@0+ (1,0) [0|4095] "bar" ECU1

BO_ 2147484000 Ext: 8 Nobody
 SG_ X : 0|64@1+ (1,0) [0|0] "" Vector__XXX

BO_TX_BU_ 200 : ECU1,GW;
EV_ EnvA: 0 [0|100] "" 0 1 DUMMY_NODE_VECTOR0 ECU1;
ENVVAR_DATA_ EnvA: 4;
CM_ "The database.";
CM_ BU_ ECU1 "First.";
CM_ BO_ 100 "Engine data.";
CM_ SG_ 100 Speed "Over
two lines";
CM_ EV_ EnvA "Env.";
BA_DEF_ BO_ "GenMsgCycleTime" INT 0 1000;
BA_DEF_ SG_ "SigLevel" ENUM "Low","High";
BA_DEF_ "DBName" STRING ;
BA_DEF_REL_ BU_SG_REL_ "RelAttr" INT 0 10;
BA_DEF_DEF_ "GenMsgCycleTime" 100;
BA_DEF_DEF_REL_ "RelAttr" 5;
BA_ "DBName" "demo";
BA_ "GenMsgCycleTime" BO_ 100 20;
BA_ "SigLevel" SG_ 100 Speed 1;
BA_REL_ "RelAttr" BU_SG_REL_ ECU2 SG_ 100 Speed 3;
VAL_ 100 Mode 0 "Zero" 1 "One" ;
VAL_ EnvA 0 "Off" ;
SIG_VALTYPE_ 2147484000 X : 2;
SIG_GROUP_ 100 Grp 1 : Speed Mode;
SG_MUL_VAL_ 100 C B 2-3, 5-5;
SG_MUL_VAL_ 100 B Mode 1-1;
)";

TEST(ParallelLoad, GivesWhatReadingInOrderGives) {
    // Each case is cut at awkward places; the reading in parts must see
    // exactly what the reading in order sees.
    const struct {
        const char* pszWhat;
        std::string strText;
        // The parts can give it, so the load is not read again in order; the
        // others may give up, and must give the same all the same.
        bool bInParts;
    } kCases[] = {
        {"every kind of statement", kPlain, true},
        {"CRLF and lone CR line ends",
         [] {
             std::string s;
             for (char c : kPlain) c == '\n' ? s += (s.size() % 3 ? "\r\n" : "\r") : s += c;
             return s;
         }(),
         true},
        {"a byte order mark", "\xEF\xBB\xBF" + kPlain, true},
        // Lines inside a quoted comment that look like statements: a cut
        // there would read them as statements. BO_ lines inside a comment
        // miscount the part's messages, and the parts give up.
        {"statements inside a comment",
         "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" A\n"
         "CM_ BO_ 1 \"first\nCM_ BO_ 1 \\\"x\\\"\nBA_ \"y\" 1;\nVAL_ 1 S 1 \"a\" ;\n"
         "end\";\nCM_ SG_ 1 S \"s\";\nBO_ 4 N: 8 A\n"
         " SG_ T : 0|8@1+ (1,0) [0|1] \"\" A\nCM_ BO_ 4 \"four\";\n",
         true},
        {"a comment holding BO_",
         "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" A\n"
         "CM_ BO_ 1 \"first\nBO_ 2 Fake: 8 A\nCM_ BO_ 1 \\\"x\\\"\nBA_ \"y\" 1;\n"
         "BO_ 3 Fake2: 8 A\nend\";\nCM_ SG_ 1 S \"s\";\nBO_ 4 N: 8 A\n"
         " SG_ T : 0|8@1+ (1,0) [0|1] \"\" A\nCM_ BO_ 4 \"four\";\n",
         false},
        {"a comment that never closes",
         "BU_: A\nBO_ 1 M: 8 A\nCM_ BO_ 1 \"open\nBO_ 2 X: 8 A\nCM_ BO_ 2 \"y\";\n", false},
        // A backslash at the end of a comment's line escapes the line end.
        {"an escaped line end",
         "BO_ 1 M: 8 A\nCM_ BO_ 1 \"a\\\nBA_ X 2;\n\"\nBO_ 3 Y: 8 A\nCM_ BO_ 3 \"z\";\n", true},
        // References to what a later line defines find nothing, as in order.
        {"references before definitions",
         "BU_: A\nCM_ BO_ 5 \"early\";\nVAL_ 5 S 1 \"x\" ;\nBA_ \"Late\" BO_ 5 1;\nBA_DEF_ BO_ \"Late\" INT "
         "0 9;\n"
         "BO_ 5 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" A\nCM_ SG_ 5 S \"now\";\nBA_ \"Late\" BO_ 5 2;\n"
         "CM_ BU_ B \"node declared later\";\nBU_: B\nCM_ BU_ B \"now\";\nSIG_VALTYPE_ 5 T : 1;\n"
         "BO_ 6 N: 8 B\n SG_ T : 0|32@1+ (1,0) [0|1] \"\" A\nSIG_VALTYPE_ 5 S : 1;\n",
         true},
        // A default given after a value was copied: the copy keeps the old one.
        {"a default after a value",
         "BU_: A\nBA_DEF_ BU_ \"X\" INT 0 9;\nBO_ 1 M: 8 A\nBA_ \"X\" BU_ A 1;\n"
         "BO_ 2 N: 8 A\nBA_DEF_DEF_ \"X\" 3;\nBA_ \"X\" BU_ A 2;\n",
         false},
        // Names used before their BU_, in transmitters, receivers and
        // BO_TX_BU_: undeclared nodes are made in order of first use.
        {"names in order of first use",
         "BO_ 1 M: 8 Zed\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" Yak,Xen\nBO_ 2 N: 8 Vim\n"
         " SG_ T : 0|8@1+ (1,0) [0|1] \"\" Wob\nBU_: Xen\nBO_ 3 O: 8 Uma\nBO_TX_BU_ 1 : Tik,Zed;\n",
         true},
        {"a name first used by BO_TX_BU_",
         "BO_ 1 M: 8 Zed\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" Yak,Xen\nBO_TX_BU_ 1 : Wob,Zed,Tik;\n"
         "BO_ 2 N: 8 Vim\n SG_ T : 0|8@1+ (1,0) [0|1] \"\" Wob\nBO_ 3 O: 8 Tik\n",
         false},
        // A BU_ whose names go on over indented lines, ended by a cut line.
        {"a node list over several lines",
         "BU_: A B\n  C D\n\tE\nBO_ 1 M: 8 E\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" D\n"
         "BU_: F\n G\n\nBO_ 2 N: 8 G\n",
         true},
        {"identifiers used twice, apart",
         "BO_ 7 A: 8 X\nBO_ 8 B: 8 X\nCM_ BO_ 7 \"a\";\nBO_ 7 C: 8 X\nBO_ 8 D: 8 X\n"
         "CM_ BO_ 8 \"b\";\nBO_ 7 E: 8 X\n",
         true},
        // SG_ lines that follow a cut line other than their BO_ belong to
        // the message before it.
        {"signals after a comment",
         "BO_ 1 M: 8 A\nCM_ BO_ 1 \"c\";\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" A\n"
         "BA_ \"x\" 1;\n SG_ T : 8|8@1+ (1,0) [0|1] \"\" A\n",
         false},
        // Messages shown come one at a time, at their line.
        {"a rejected signal",
         "BO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|1] \"\" A\nCM_ BO_ 1 \"c\";\nBO_ 2 N: 8 A\n"
         " SG_ Broken : 0|0@1+ (1,0) [0|1] \"\" A\nBO_ 3 O: 8 A\n",
         false},
        {"an attribute definition without ';'",
         "BO_ 1 M: 8 A\nBA_DEF_ BO_ \"X\" INT 0 9\nBO_ 2 N: 8 A\n"
         "BA_ \"X\" BO_ 1 3;\n",
         false},
        {"SG_MUL_VAL_ over parts",
         "BO_ 1 M: 8 A\n SG_ Mx M : 0|4@1+ (1,0) [0|1] \"\" A\n"
         " SG_ S m1 : 8|8@1+ (1,0) [0|1] \"\" A\nSG_MUL_VAL_ 1 S Mx 1-2;\nBO_ 2 N: 8 A\n"
         " SG_ Q m0 : 8|8@1+ (1,0) [0|1] \"\" A\nSG_MUL_VAL_ 2 Q Mx 0-0;\n"
         "SG_MUL_VAL_ 1 S Mx 3-3;\n",
         true},
    };
    for (const auto& c : kCases) {
        const int nParts = ExpectSameInParts(c.strText, c.pszWhat);
        if (c.bInParts) {
            EXPECT_GT(nParts, 1) << c.pszWhat << ": the parts gave up";
        }
    }
}

TEST(ParallelLoad, CountsFrequentProblemsAsInOrder) {
    // Past a thousand problems of a kind only a count is kept: the count and
    // its line come out as in order (the parts leave this to reading in order).
    std::string strText = "BO_ 1 M: 8 A\n";
    for (int i = 0; i < 1500; ++i)
        strText += "CM_ BO_ " + std::to_string(100 + i) + " \"x\";\nBO_ 1 D: 8 A\n";
    ExpectSameInParts(strText, "many problems of a kind");
}

// Every real file, cut into a few parts and into many.
TEST(ParallelLoad, RealFilesLoadAlike) {
    const fs::path corpus = VELMORA_DBC_CORPUS;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no folder of real DBC files at " << corpus;
    int nFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".dbc") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ExpectSameInParts(strText, entry.path().filename().string());
        ++nFiles;
    }
    EXPECT_GT(nFiles, 20);
}

// Generated files with every feature the generator has, in its encodings and
// line ends, and with the odd forms of real files.
TEST(ParallelLoad, GeneratedFilesLoadAlike) {
    const fs::path generator = fs::path(VELMORA_DBC_CORPUS).parent_path() / "tools" / "gen_dbc.py";
    if (!fs::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
    const char* kOptions[] = {
        "--seed 1 --messages 300 --multiline-comment-share 0.3 --quote-share 0.3 --attributes 2 --env-vars 5",
        "--seed 2 --messages 200 --crlf --quirks --multiline-val-share 0.2 --multi-sender-share 0.3",
        "--seed 3 --messages 200 --encoding gbk --nonascii-share 0.5 --mux-share 0.5 --ext-mux-share 0.5",
    };
    for (const char* pszOptions : kOptions) {
        const std::string strPath = WriteTempFile("generated.dbc", "");
        const std::string strCommand =
            "python3 " + generator.string() + " -o " + strPath + " " + pszOptions + " >/dev/null";
        ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        std::ifstream file(strPath, std::ios::binary);
        const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_GT(ExpectSameInParts(strText, pszOptions), 1) << pszOptions;
        fs::remove(strPath);
    }
}

// A file on disk is mapped rather than read in chunks; its pages are given
// back as the parts are read, and it reads as a buffer does.
TEST(ParallelLoad, MappedFileReadsAsBuffer) {
    const std::string strPath = WriteTempFile("mapped.dbc", kPlain);
    CDBCFileParsa db;
    db.SetLoadParts(4);
    CArchive ar;
    std::string strError;
    ASSERT_TRUE(ar.Open(strPath, strError)) << strError;
    ASSERT_EQ(LoadArchive(db, ar, true).nResult, 1);
    EXPECT_GT(db.GetLoadedParts(), 1);
    EXPECT_EQ(ar.GetLineNumber(), std::count(kPlain.begin(), kPlain.end(), '\n'));
    EXPECT_EQ(db.m_vecMsg.size(), 3u);
    EXPECT_EQ(db.m_vecSig[static_cast<std::size_t>(db.FindSig(100, "Speed"))].m_szComment,
              "\"Over\r\ntwo lines\"");
    fs::remove(strPath);
}

}  // namespace

namespace {

// A large file's receive lists are built in runs of messages on several
// threads: they come out as building them one node at a time does.
TEST(ParallelLoad, ReceiveListsInRunsMatchOneNodeAtATime) {
    const char* kReceivers[] = {"A", "B,C", "C", "A, B ,C", "Vector__XXX", "D,A"};
    std::string strText = "BU_: A B C D\n";
    for (int m = 0; m < 20000; ++m) {
        strText += "BO_ " + std::to_string(m) + " M" + std::to_string(m) + ": 8 A\n";
        for (int s = 0; s < 8; ++s)
            strText += " SG_ S" + std::to_string(s) + " : " + std::to_string(s * 8) +
                       "|8@1+ (1,0) [0|255] \"\" " + kReceivers[(m * 7 + s * (m % 3)) % 6] + "\n";
    }
    CDBCFileParsa inRuns, byNode;
    ASSERT_EQ(LoadText(inRuns, strText, true).nResult, 1);
    ASSERT_EQ(LoadText(byNode, strText).nResult, 1);
    byNode.GroupMessagesByNode();
    byNode.ReorderSignals();
    byNode.CountTxMessages();
    for (std::size_t n = 0; n < byNode.m_vecNode.size(); ++n) byNode.BuildReceiveList(static_cast<int>(n));
    ASSERT_EQ(inRuns.m_vecNode.size(), byNode.m_vecNode.size());
    for (std::size_t n = 0; n < byNode.m_vecNode.size(); ++n) {
        const auto& vecRuns = inRuns.m_vecNode[n].m_vecReceMsg;
        const auto& vecByNode = byNode.m_vecNode[n].m_vecReceMsg;
        ASSERT_EQ(vecRuns.size(), vecByNode.size()) << n;
        for (std::size_t i = 0; i < vecRuns.size(); ++i) {
            ASSERT_EQ(vecRuns[i].m_nMsg, vecByNode[i].m_nMsg) << n << " " << i;
            ASSERT_EQ(vecRuns[i].m_vecSig, vecByNode[i].m_vecSig) << n << " " << i;
        }
    }
    for (std::size_t i = 0; i < byNode.m_vecSig.size(); ++i)
        ASSERT_EQ(inRuns.m_vecSig[i].m_vecRxNode, byNode.m_vecSig[i].m_vecRxNode) << i;
    EXPECT_GT(inRuns.m_vecNode[0].m_vecReceMsg.size(), 1000u);
}

}  // namespace
