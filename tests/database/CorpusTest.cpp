// Loads every real DBC file of the shared corpus: each loads, its counts match
// the corpus README, the index relations hold, and hand-checked values per
// feature come out right.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <sstream>

#include "DBCProblems.h"
#include "DBCSniff.h"
#include "SignalLayout.h"
#include "TestUtil.h"
#include "TextForms.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VELMORA_DBC_CORPUS;

// Every test here reads the real files beside the checkout; a clone without
// them skips these tests instead of failing.
class Corpus : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can take the folder
        // for granted. A new test gets this only when it is written with TEST_F on this fixture.
        if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no folder of real DBC files at " << kCorpus;
    }
};

struct Counts {
    std::size_t nMessages = 0, nSignals = 0;
};

// The README's table: | file | bytes | messages | signals | what it exercises |
std::map<std::string, Counts> ReadCountTable() {
    std::map<std::string, Counts> mapCounts;
    // A README that cannot be opened gives no lines and so an empty map, which the test using the
    // table asserts against.
    std::ifstream readme(kCorpus / "README.md");
    std::string strLine;
    while (std::getline(readme, strLine)) {
        // Only rows that name a .dbc file pass; the table's heading, its separator and the running
        // text are left out.
        if (strLine.rfind("| ", 0) != 0 || strLine.find(".dbc |") == std::string::npos) continue;
        std::vector<std::string> vecCells;
        // Dropping the leading bar makes the file name cell 0. "| a/b.dbc | 10 | 2 | 5 | text |"
        // gives "a/b.dbc", "10", "2", "5" and "text", so the messages are cell 2 and the signals
        // cell 3.
        std::stringstream cells(strLine.substr(1));
        for (std::string strCell; std::getline(cells, strCell, '|');) {
            std::size_t nFirst = strCell.find_first_not_of(' '), nLast = strCell.find_last_not_of(' ');
            // A cell of blanks alone has no first character to start from, and substr would throw
            // for npos, so it becomes an empty string.
            vecCells.push_back(nFirst == std::string::npos ? "" : strCell.substr(nFirst, nLast - nFirst + 1));
        }
        if (vecCells.size() < 4) continue;
        // The counts must be written as plain digits: std::stoul throws for a cell that does not
        // start with a number and stops at the first other character, so "1,648" would count as 1.
        // A file listed twice keeps its last row.
        mapCounts[vecCells[0]] = {std::stoul(vecCells[2]), std::stoul(vecCells[3])};
    }
    return mapCounts;
}

// A corpus file loaded with the post-load steps; fails the test when it cannot be.
class CorpusFile {
public:
    explicit CorpusFile(const std::string& strRelPath) {
        // Read from the file as the viewer reads it, a chunk at a time.
        CArchive ar;
        std::string strError;
        EXPECT_TRUE(ar.Open((kCorpus / strRelPath).string(), strError)) << strRelPath << ": " << strError;
        // The sniff runs first and on the same archive. The load after it must still see the file
        // from its first line, which the counts from the README confirm.
        nRefusal = SniffDbc(ar);
        result = LoadArchive(db, ar, true);
        // Checked after the load, since a read error ends the lines just as the end of the file
        // does and could pass for a shorter file.
        EXPECT_FALSE(ar.IsError()) << strRelPath << ": " << ar.GetError();
    }
    // The identifier is 64 bits wide because extended identifiers have bit 31 set and do not fit a
    // signed int: 2148676694 is 2147483648 + 0x123456. The reference points into db and is valid
    // as long as this CorpusFile.
    const DBCSIG_T& Sig(int64_t nMsgID, const char* pszName) const {
        int nSig = db.FindSig(nMsgID, pszName);
        EXPECT_GE(nSig, 0) << nMsgID << " " << pszName;
        // Returned for a signal that was not found, so that the caller's checks fail on an empty
        // record instead of indexing the vector with -1. It is static because a reference to it
        // leaves the function.
        static const DBCSIG_T kNone;
        return nSig < 0 ? kNone : db.m_vecSig[static_cast<std::size_t>(nSig)];
    }
    CDBCFileParsa db;
    LoadResult result;
    DBCRefusal nRefusal = drNone;
};

// Problems by severity (error, warning, note) of each file, so that a change
// to the reader or the checks shows here. Each kind was looked at on these
// files: the overlaps are real (GM's "...Group" and "_Mp" signals span their
// members' bits; others share bits by mistake), and so are the ranges the bits
// cannot reach and the comments for signals that do not exist.
const std::map<std::string, std::array<int64_t, 3>>& ProblemCounts() {
    // The keys are paths relative to the corpus folder with forward slashes, as the test below
    // builds them. A file added to the corpus needs a row here and one in the README.
    static const std::map<std::string, std::array<int64_t, 3>> kProblems = {
        {"canmatrix/from_sym_test.dbc", {0, 4, 0}},
        {"cantools/BU_BO_REL_Message.dbc", {0, 0, 0}},
        {"cantools/abs.dbc", {0, 1, 0}},
        {"cantools/big_numbers.dbc", {0, 0, 0}},
        {"cantools/cp1252.dbc", {0, 0, 0}},
        {"cantools/emc32.dbc", {0, 0, 0}},
        {"cantools/empty_ns.dbc", {0, 0, 0}},
        {"cantools/floating_point.dbc", {0, 0, 0}},
        {"cantools/foobar.dbc", {0, 0, 0}},
        {"cantools/issue_62.dbc", {0, 0, 0}},
        {"cantools/long_names.dbc", {0, 0, 0}},
        {"cantools/message-dlc-zero.dbc", {0, 0, 0}},
        {"cantools/multiplex_2.dbc", {0, 0, 0}},
        {"cantools/multiplex_choices.dbc", {0, 0, 0}},
        {"cantools/open_actuator.dbc", {0, 2, 0}},
        {"cantools/vehicle.dbc", {0, 41, 0}},
        {"opendbc/ESR.dbc", {0, 0, 0}},
        {"opendbc/FORD_CADS_64.dbc", {0, 4, 3}},
        {"opendbc/gm_global_a_lowspeed_1818125.dbc", {0, 1648, 0}},  // 1,000 of a kind kept, all counted
        {"opendbc/gwm_haval_h6_phev_2024.dbc", {0, 18, 1}},
        {"opendbc/hyundai_2015_ccan.dbc", {0, 25, 1}},  // a node declared twice: a note
        {"opendbc/hyundai_canfd.dbc", {0, 36, 31}},
        {"opendbc/mazda_2017.dbc", {0, 153, 0}},
        {"opendbc/psa_aee2010_r3.dbc", {0, 14, 14}},
        {"opendbc/tesla_can.dbc", {1, 69, 4}},
        {"opendbc/toyota_2017_fragment.dbc", {0, 9, 11}},
        {"opendbc/toyota_2017_ref_pt.dbc", {0, 32, 0}},
        {"opendbc/vw_meb.dbc", {0, 11, 8}},
        {"opendbc/vw_mqb.dbc", {17, 3, 5}},
        {"opendbc/vw_pq.dbc", {7, 33, 14}},
    };
    return kProblems;
}

TEST_F(Corpus, EveryFileLoadsWithTheCountsOfTheReadmeAndItsProblems) {
    std::map<std::string, Counts> mapCounts = ReadCountTable();
    // Without the table each file would fail as unlisted, so the test stops here with the one
    // cause.
    ASSERT_FALSE(mapCounts.empty());
    std::size_t nFiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".dbc") continue;
        // generic_string() writes forward slashes on every platform, which the keys of both tables
        // use.
        std::string strRel = fs::relative(entry.path(), kCorpus).generic_string();
        SCOPED_TRACE(strRel);
        ++nFiles;
        CorpusFile file(strRel);
        EXPECT_EQ(file.result.nResult, 1);
        // The message after << is evaluated only when the check fails, and then vecBoxes has an
        // element, so front() is valid.
        EXPECT_TRUE(file.result.vecBoxes.empty()) << file.result.vecBoxes.front();
        auto it = mapCounts.find(strRel);
        // An ASSERT, since the iterator is dereferenced next. It ends the whole test at the first
        // unlisted file, without looking at the rest.
        ASSERT_NE(it, mapCounts.end()) << "not in the README";
        EXPECT_EQ(file.db.m_vecMsg.size(), it->second.nMessages);
        EXPECT_EQ(file.db.m_vecSig.size(), it->second.nSignals);
        EXPECT_EQ(file.nRefusal, drNone);
        auto itProblems = ProblemCounts().find(strRel);
        ASSERT_NE(itProblems, ProblemCounts().end()) << "not in the table of problem counts";
        EXPECT_EQ(CountBySeverity(CollectProblems(file.db)), itProblems->second);
        ExpectIndexRelations(file.db);
    }
    // The loop has shown that each file has a row in both tables. Equal sizes now show the
    // reverse: no row is left over for a file that is gone.
    EXPECT_EQ(nFiles, mapCounts.size());
    EXPECT_EQ(nFiles, ProblemCounts().size());
}

// The texts and numbers the reader takes from a file, one per line, for
// comparing two loads of it.
std::string Fingerprint(const CDBCFileParsa& db) {
    std::ostringstream out;
    // Attributes are written in the order they are stored, so a load that kept the same ones in
    // another order also gives a different text.
    auto Attrs = [&](const std::vector<DBCAttribute>& vecAttr) {
        for (const DBCAttribute& attr : vecAttr) out << attr.m_szName << '=' << attr.m_szValue << '\n';
    };
    for (const DBCNODE_T& node : db.m_vecNode) {
        out << node.m_szName << '\n' << node.m_szComment << '\n';
        Attrs(node.m_vecAttr);
    }
    for (const DBCMSG_T& msg : db.m_vecMsg) {
        out << msg.m_nID << ' ' << msg.m_szName << ' ' << msg.m_nDLC << ' ' << msg.m_nTxNode << '\n'
            << msg.m_szComment << '\n';
        Attrs(msg.m_vecAttr);
    }
    for (const DBCSIG_T& sig : db.m_vecSig) {
        out << sig.m_szName << ' ' << sig.m_nStartBit << '|' << sig.m_nBitLen << ' ' << sig.m_dFactor << ' '
            << sig.m_szUnit << ' ' << sig.m_szReceiver << '\n'
            << sig.m_szComment << '\n'
            << sig.m_szValueDesc << '\n';
        Attrs(sig.m_vecAttr);
    }
    // The line numbers of the diagnostics are included, so a line miscounted at a chunk boundary
    // shows even when the data read is the same.
    for (const DBCDIAG_T& diag : db.m_vecDiag) out << diag.m_nLine << ' ' << diag.Text() << '\n';
    out << db.m_szDbComment << '\n' << db.m_bUtf8 << '\n';
    out << db.m_szVersion << ' ' << db.m_bitTiming.m_szText << '\n';
    for (const DBCVALTABLE_T& table : db.m_vecValTable) out << table.m_szName << table.m_szValueDesc << '\n';
    // Multiplexing, signal groups and relations refer to other records by index. The indices are
    // written as they are, so both loads must also number their records alike.
    for (const DBCMUX_T& mux : db.m_vecMux) {
        out << mux.m_nSig << ' ' << mux.m_nMuxSig;
        for (const DBCMUXRANGE_T& range : db.MuxRanges(mux)) out << ' ' << range.m_nLo << '-' << range.m_nHi;
        out << '\n';
    }
    for (const DBCSIGGROUP_T& group : db.m_vecSigGroup)
        out << group.m_nMsg << group.m_szName << group.m_vecSig.size() << '\n';
    for (const DBCENVVAR_T& var : db.m_vecEnvVar) {
        out << var.m_szName << var.m_szUnit << var.m_szAccessNodes << var.m_szComment << var.m_szValueDesc
            << '\n';
        Attrs(var.m_vecAttr);
    }
    for (const DBCRELATTR_T& rel : db.m_vecRelAttr)
        out << rel.m_nNode << rel.m_nMsg << rel.m_nSig << rel.m_nEnvVar << rel.m_attr.m_szValue << '\n';
    return out.str();
}

TEST_F(Corpus, EveryFileReadInSmallChunksLoadsAsFromMemory) {
    // Lines, multi-line comments and names used before their declaration
    // cross the chunk boundaries at every kind of place.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".dbc") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary again, so that the text in memory has the same bytes, line ends included, as the
        // archive reads from the file.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CDBCFileParsa dbMemory, dbChunks;
        LoadText(dbMemory, strText, true);
        CArchive ar;
        std::string strError;
        // With 61 bytes a chunk is shorter than many statements and comments, so one line may have
        // to be joined from several chunks.
        ASSERT_TRUE(ar.Open(entry.path().string(), strError, 61)) << strError;
        LoadArchive(dbChunks, ar, true);
        EXPECT_EQ(Fingerprint(dbChunks), Fingerprint(dbMemory));
    }
}

TEST_F(Corpus, BigEndianSignalLayout) {
    CorpusFile file("opendbc/tesla_can.dbc");
    // SG_ DAS_steeringControlType : 23|2@0+ in BO_ 1160 DAS_steeringControl: 4 NEO
    const DBCSIG_T& sig = file.Sig(1160, "DAS_steeringControlType");
    // For byte order 0 the start bit is the most significant bit, and the signal runs down from
    // there. Bit 23 is bit 7 of byte 2 (23 / 8 = 2, remainder 7), so two bits cover bits 7 and 6
    // of that byte.
    EXPECT_EQ(sig.m_nStartBit, 23);
    EXPECT_EQ(sig.m_nBitLen, 2);
    EXPECT_EQ(sig.m_nByteOrder, 0);
    EXPECT_EQ(sig.m_szReceiver, "EPAS");
    int nFrom = -1, nTo = -1;
    EXPECT_TRUE(GetSigBitsInByte(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, 2, nFrom, nTo));
    EXPECT_EQ(nFrom, 6);
    EXPECT_EQ(nTo, 7);
    // The reach is a number of bytes, not an index: a signal in byte 2 needs a message of 3 bytes.
    EXPECT_EQ(GetSigByteReach(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder), 3);
    // Follows the indices from the signal to its message and on to the node that sends it.
    EXPECT_EQ(file.db
                  .m_vecNode[static_cast<std::size_t>(
                      file.db.m_vecMsg[static_cast<std::size_t>(sig.m_nMsg)].m_nTxNode)]
                  .m_szName,
              "NEO");
}

TEST_F(Corpus, CanFdSignalBeyondByteEight) {
    CorpusFile file("opendbc/FORD_CADS_64.dbc");
    // BO_ 291 MRR_Detection_004: 64 MRR;  SG_ CAN_DET_SUPER_RES_TARGET_04_06 : 416|1@0+
    const DBCMSG_T& msg = file.db.m_vecMsg[static_cast<std::size_t>(file.db.FindMsg(291))];
    EXPECT_EQ(msg.m_szName, "MRR_Detection_004");
    EXPECT_EQ(msg.m_nDLC, 64);
    const DBCSIG_T& sig = file.Sig(291, "CAN_DET_SUPER_RES_TARGET_04_06");
    EXPECT_EQ(sig.m_nStartBit, 416);
    EXPECT_EQ(sig.m_nBitLen, 1);
    // Bit 416 is bit 0 of byte 52 (416 / 8 = 52), so the message must have at least 53 bytes, far
    // past the 8 of classic CAN.
    EXPECT_EQ(GetSigByteReach(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder), 53);
    EXPECT_EQ(sig.m_szReceiver, "IFV_VFP");
}

TEST_F(Corpus, MultiLineComment) {
    CorpusFile file("opendbc/vw_mqb.dbc");
    // The text is stored with its surrounding quotes, and the line break inside them stays as
    // \r\n, here right before the closing quote.
    EXPECT_EQ(
        file.Sig(1720, "KBI_Reifenumfang").m_szComment,
        "\"Mittlerer Radumfang aus der K-Zahl gerechnet in Millimeter.  Byte 2 Bit 5,4 reserviert, Byte 2 "
        "Bit 3..0 und Byte 1 Bit 7..0; Wertebereich 0..4096 mm\r\n\"");
    EXPECT_TRUE(file.db.m_bUtf8);
}

TEST_F(Corpus, EscapedQuotesStayInTheText) {
    CorpusFile foobar("cantools/foobar.dbc");
    // The backslashes stay as well: the stored text is what the file has between and including the
    // outer quotes, without unescaping.
    EXPECT_EQ(foobar.db.m_vecNode[static_cast<std::size_t>(foobar.db.FindNode("BAR"))].m_szComment,
              R"("fam \"1\"")");
    CorpusFile hyundai("opendbc/hyundai_canfd.dbc");
    const std::string strComment = hyundai.Sig(298, "StrTqReqVal").m_szComment.str();
    EXPECT_NE(strComment.find(R"([-8|7.9921875] \"Nm\" XXX but)"), std::string::npos) << strComment;
    // The text has to run to its real end: an escaped quote in the middle, as around Nm, must not
    // be taken for the closing one. The nine characters are "OP code)" and the final quote.
    EXPECT_EQ(strComment.substr(strComment.size() - 9), "OP code)\"");
}

TEST_F(Corpus, SharedSignalNameCommentLandsInItsMessage) {
    CorpusFile file("opendbc/hyundai_canfd.dbc");
    // CHECKSUM occurs in more than one message. The comment names message 234, so the signal of
    // message 53 must stay without one; a lookup by signal name alone could put it there.
    EXPECT_EQ(file.Sig(53, "CHECKSUM").m_szComment, "");
    EXPECT_EQ(file.Sig(234, "CHECKSUM").m_szComment.view().rfind("\"The data area for CRC calculation", 0),
              0u);
}

TEST_F(Corpus, Windows1252Text) {
    CorpusFile abs("cantools/abs.dbc");
    // A B0 byte that follows no lead byte, as in the unit below, is not valid UTF-8, so the file
    // counts as not UTF-8.
    EXPECT_FALSE(abs.db.m_bUtf8);
    const DBCSIG_T& sig = abs.Sig(112, "Yaw_Rate");
    // The reader keeps the bytes of the file and does not convert them; decoding is left to
    // whoever shows the text. Units and comments keep their quotes, while names and receivers have
    // none.
    EXPECT_EQ(sig.m_szUnit, "\"\xB0/s\"");
    EXPECT_EQ(sig.m_szReceiver, "ABS");
    EXPECT_EQ(sig.m_szComment, "\"Measured yaw rate around the Z axle.\"");
    CorpusFile vehicle("cantools/vehicle.dbc");
    EXPECT_FALSE(vehicle.db.m_bUtf8);
}

TEST_F(Corpus, UndeclaredTransmitterBecomesANode) {
    // No BU_ statement; every message is sent by XXX.
    CorpusFile file("opendbc/gwm_haval_h6_phev_2024.dbc");
    EXPECT_EQ(NodeNames(file.db), std::vector<std::string>{"XXX"});
    // A node made up from a transmitter is in m_vecNode but does not count as declared, so the two
    // numbers differ here: one node, none declared.
    EXPECT_EQ(file.db.m_nDeclaredNodes, 0);
    EXPECT_EQ(file.db.m_vecNode[0].m_nTxMsgCount, 27);
    EXPECT_EQ(file.db.m_vecNode[0].m_nFirstTxMsg, 0);
    // Stops the test before the first element of an empty vector is read.
    ASSERT_FALSE(file.db.m_vecDiag.empty());
    EXPECT_EQ(file.db.m_vecDiag[0].Text(), "node 'XXX' is not declared by BU_");
    EXPECT_EQ(file.db.m_vecDiag[0].m_nLine, 1);
}

TEST_F(Corpus, TablesOfTheFilesThatHaveThem) {
    // Counted in the files: VAL_TABLE_, SIG_GROUP_, EV_ and SG_MUL_VAL_ statements.
    struct Case {
        const char* pszFile;
        std::size_t nValueTables, nSigGroups, nEnvVars, nExtendedMux;
    };
    const Case cases[] = {
        {"cantools/foobar.dbc", 1, 1, 0, 0},
        {"cantools/abs.dbc", 2, 0, 0, 0},
        {"opendbc/tesla_can.dbc", 16, 0, 0, 0},
        {"opendbc/ESR.dbc", 4, 0, 0, 0},
        {"canmatrix/from_sym_test.dbc", 20, 0, 0, 0},
        {"cantools/long_names.dbc", 0, 1, 2, 0},
        {"cantools/emc32.dbc", 0, 0, 17, 0},
        {"cantools/multiplex_2.dbc", 0, 0, 0, 12},
        {"cantools/multiplex_choices.dbc", 0, 0, 0, 8},
        {"opendbc/vw_pq.dbc", 0, 0, 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        CorpusFile file(c.pszFile);
        const CDBCFileParsa& db = file.db;
        EXPECT_EQ(db.m_vecValTable.size(), c.nValueTables);
        EXPECT_EQ(db.m_vecSigGroup.size(), c.nSigGroups);
        EXPECT_EQ(db.m_vecEnvVar.size(), c.nEnvVars);
        // m_vecMux also holds the records that come from the plain m marks of signals, so only
        // those flagged as extended are counted. count_if returns a signed number, hence the cast
        // of the expected one.
        EXPECT_EQ(std::count_if(db.m_vecMux.begin(), db.m_vecMux.end(),
                                [](const DBCMUX_T& mux) { return mux.m_bExtended; }),
                  static_cast<std::ptrdiff_t>(c.nExtendedMux));
    }
}

TEST_F(Corpus, ExtendedMultiplexing) {
    CorpusFile choices("cantools/multiplex_choices.dbc");
    const int nBitL = choices.db.FindSig(2148676694, "BIT_L");
    EXPECT_EQ(choices.db.GetMultiplexor(nBitL), choices.db.FindSig(2148676694, "Multiplexor"));
    // A std::span has no comparison operator, so its elements are copied into a vector. Single
    // values are ranges with equal ends: 8 is {8, 8}.
    std::span<const DBCMUXRANGE_T> ranges = choices.db.GetMuxRanges(nBitL);
    EXPECT_EQ(std::vector<DBCMUXRANGE_T>(ranges.begin(), ranges.end()),
              (std::vector<DBCMUXRANGE_T>{{8, 8}, {16, 16}, {24, 24}}));
    // Message3 has no SG_MUL_VAL_: its m8 signals are the plain reading.
    EXPECT_EQ(choices.db.GetMuxRanges(choices.db.FindSig(2148676696, "BIT_L")).size(), 1u);

    // SG_ S0 m3M in ExtendedTypes, selected by S11 and selecting S10.
    CorpusFile mux2("cantools/multiplex_2.dbc");
    const int nS0 = mux2.db.FindSig(2349072126, "S0");
    // S0 is both selected and selecting, so the chain runs from S11 over S0 to S10. Each signal
    // names only the multiplexor directly above it.
    EXPECT_TRUE(mux2.db.IsMultiplexor(nS0));
    EXPECT_EQ(mux2.db.GetMultiplexor(nS0), mux2.db.FindSig(2349072126, "S11"));
    EXPECT_EQ(mux2.db.GetMultiplexor(mux2.db.FindSig(2349072126, "S10")), nS0);

    // Motor_2 writes its multiplexor with a bare m; its SG_MUL_VAL_ lines name it.
    CorpusFile pq("opendbc/vw_pq.dbc");
    const int nCode = pq.db.FindSig(648, "MO2_Mp_Code");
    EXPECT_TRUE(pq.db.IsMultiplexor(nCode));
    EXPECT_EQ(pq.db.GetMultiplexor(pq.db.FindSig(648, "MO2_max_Mo")), nCode);
}

TEST_F(Corpus, TransmittersRelationsAndFrameFormats) {
    CorpusFile foobar("cantools/foobar.dbc");
    const CDBCFileParsa& db = foobar.db;
    const DBCMSG_T& bar = db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(2147558194))];
    // A message can have several transmitters. They are kept as node indices, and the order counts
    // in this comparison: FOO before BAR.
    EXPECT_EQ(bar.m_vecTxNode, (CIndexList<2>{db.FindNode("FOO"), db.FindNode("BAR")}));
    EXPECT_EQ(bar.m_nFrameFormat, ffExtended);
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(2147558195))].m_nFrameFormat, ffFdExtended);
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(2147558193))].m_nCycleTime, 1);
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(780))].m_nCycleTime, 100);
    // The elements are read by index below, so the size has to be asserted first.
    ASSERT_EQ(db.m_vecRelAttr.size(), 2u);
    EXPECT_EQ(db.m_vecRelAttr[0].m_nSig, db.FindSig(2147558192, "Bar"));
    // Attribute values are stored as text, so the number is compared as a string.
    EXPECT_EQ(db.m_vecRelAttr[0].m_attr.m_szValue, "200");

    CorpusFile rel("cantools/BU_BO_REL_Message.dbc");
    ASSERT_EQ(rel.db.m_vecRelAttr.size(), 1u);
    const DBCRELATTR_T& project = rel.db.m_vecRelAttr[0];
    EXPECT_EQ(project.m_nKind, rkNodeMsg);
    EXPECT_EQ(project.m_nNode, rel.db.FindNode("ECU1"));
    EXPECT_EQ(project.m_nMsg, rel.db.FindMsg(1));
    // The value is an index that counts from zero, so 2 picks the third label of the enumeration.
    EXPECT_EQ(EnumLabel(project.m_attr.m_szRange, 2), "C");

    CorpusFile emc("cantools/emc32.dbc");
    const DBCENVVAR_T& azimuth =
        emc.db.m_vecEnvVar[static_cast<std::size_t>(emc.db.FindEnvVar("EMC_Azimuth"))];
    EXPECT_EQ(azimuth.m_dMin, -180);
    EXPECT_EQ(azimuth.m_dMax, 400);
    EXPECT_EQ(azimuth.m_szUnit, "\"deg\"");
    EXPECT_EQ(azimuth.m_szComment, "\"Elevation Head\"");
    EXPECT_EQ(emc.db.m_szVersion, "\"HINBNYYYYYYYYYYYYYYYYYYYYYYYYYYYNNNNNNNNNN/4/%%%/4/'%**4NNN///\"");
}

TEST_F(Corpus, LongNames) {
    CorpusFile file("cantools/long_names.dbc");
    const CDBCFileParsa& db = file.db;
    // The name has 35 characters, more than the 32 a DBC identifier may have. The node is found by
    // the long name only: the 32 characters of its short form no longer find it.
    EXPECT_GE(db.FindNode("NN123456789012345678901234567890123"), 0);
    EXPECT_EQ(db.FindNode("NN123456789012345678901234567890"), -1);
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(9))].m_szName,
              "SS12345678901234567890123458789012345");
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(db.FindMsg(6))].m_szName,
              "SS123456789012345678901234577890");
    // The node whose short name the signal's receiver list gives receives it under its long name.
    int nNode = db.FindNode("N123456789012345678901234567890123");
    // The index is used right away for the node's record, so a node not found has to end the test.
    ASSERT_GE(nNode, 0);
    const auto& vecRece = db.m_vecNode[static_cast<std::size_t>(nNode)].m_vecReceMsg;
    ASSERT_EQ(vecRece.size(), 1u);
    ASSERT_EQ(vecRece[0].m_vecSig.size(), 1u);
    const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(vecRece[0].m_vecSig[0])];
    EXPECT_EQ(sig.m_szName, "SS12345678901234567890123456789012");
    // The receiver text keeps the short name from the signal's line, though the node now has its
    // long name. The link from the node to this signal is therefore checked through indices, not
    // by comparing names.
    EXPECT_EQ(sig.m_szReceiver, "N12345678901234567890123456_0000");
    EXPECT_EQ(db.m_vecMsg[static_cast<std::size_t>(sig.m_nMsg)].m_szName, "M1234567890123456789012345678901");
    // Environment variables take theirs too, and are found by it.
    EXPECT_EQ(db.FindEnvVar("E12345678901234567890123456789012"), 0);
}

}  // namespace
