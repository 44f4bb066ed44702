// What the detail pages show of the file beyond nodes, messages and signals:
// a message's frame, a signal's multiplexing, groups and value table, and the
// project page's tables of value tables, signal groups, environment
// variables and relation attributes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "CommMatrixModel.h"
#include "DetailFixture.h"
#include "MsgInfo.h"
#include "DownView.h"
#include "MSGTab.h"
#include "PrjTAB.h"
#include "ReportTable.h"
#include "SIGTab.h"
#include "SigListModel.h"
#include "ValueDescModel.h"

namespace {

// Eec1 is a J1939 parameter group (priority 6, PGN 0xFEF1, source 0xFE);
// Plain is a standard frame of two senders with a cycle time, a
// multiplexor, a signal group and a relation attribute.
const char* const kFile = R"(VERSION "1.2.3"
BS_: 500000 : 1,2;
BU_: ECU GW
VAL_TABLE_ OnOff 1 "On" 0 "Off" ;
VAL_TABLE_ Gears 0 "N" 1 "1st" 2 "2nd" ;
BO_ 2566844926 Eec1: 8 ECU
 SG_ Switch : 0|1@1+ (1,0) [0|1] "" GW
BO_ 100 Plain: 8 ECU
 SG_ Mode M : 0|4@1+ (1,0) [0|15] "" GW
 SG_ Data m1 : 8|8@1+ (1,0) [0|255] "" GW
 SG_ Spare : 16|8@1+ (1,0) [0|255] "" GW
BO_TX_BU_ 100 : GW,ECU;
EV_ EnvTemp: 1 [-40|125] "degC" 20 7 DUMMY_NODE_VECTOR1 ECU;
CM_ EV_ EnvTemp "Cabin";
SIG_GROUP_ 100 Grp 1 : Mode Data;
BA_DEF_ BO_ "GenMsgCycleTime" INT 0 10000;
BA_DEF_ BO_ "VFrameFormat" ENUM "StandardCAN","ExtendedCAN","reserved","J1939PG";
BA_DEF_REL_ BU_BO_REL_ "RelCycle" INT 0 100;
BA_DEF_DEF_ "VFrameFormat" "StandardCAN";
BA_DEF_DEF_REL_ "RelCycle" 10;
BA_ "GenMsgCycleTime" BO_ 100 50;
BA_ "VFrameFormat" BO_ 2566844926 3;
BA_REL_ "RelCycle" BU_BO_REL_ GW 100 25;
VAL_ 2566844926 Switch 1 "On" 0 "Off" ;
)";

// Each test gets a new fixture object, so kFile is parsed afresh and nothing a test does to the
// database reaches the next. The tests that need a different file are plain TESTs with a CTestDb
// of their own.
class FileTablesTest : public CAppTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests may look up kFile's
    // objects without checking that the load worked. front() is evaluated only when the assertion
    // fails, that is, when there is a first diagnostic to print.
    void SetUp() override {
        ASSERT_TRUE(t.Load(kFile));
        ASSERT_TRUE(t.db.m_vecDiag.empty()) << t.db.m_vecDiag.front().Text();
    }
    CTestDb t;
};

// The page is laid out once, with no message shown, and the places taken then are the baseline.
// Everything that moves later is moved by ShowMessage and Clear themselves, as LayoutControls is
// not called again.
TEST_F(FileTablesTest, MessagePageShowsTheFrameOfTheShownMessage) {
    CMSGTab page;
    page.resize(1100, 300);
    page.LayoutControls(CRect(0, 0, 1100, 300));
    page.show();
    page.FillMessages(&t.db);
    QLabel* info = page.GetMessageInfo();
    EXPECT_FALSE(info->isVisibleTo(&page));
    const CRect attrBefore = GetWindowRect(page.GetAttrList());
    const CRect commentBefore = GetWindowRect(page.GetCommentBox());

    // The file writes an extended identifier with bit 31 set: 2566844926 is 0x98FEF1FE, which is
    // 0x18FEF1FE on the bus. The top bits give priority 0x18 >> 2 = 6, the middle ones PGN 0xFEF1,
    // the last byte source 0xFE. The number does not fit a signed 32-bit integer, hence int64_t.
    // For Plain, ECU is named both on the BO_ line and in BO_TX_BU_, yet is listed once.
    struct Case {
        int64_t nID;
        QString text;
    } cases[] = {
        {2566844926,
         "J1939 parameter group, ID 0x18FEF1FE on the bus (written 2566844926)\nSent by ECU\n"
         "J1939: priority 6, PGN 0xFEF1 (65265), source address 0xFE (254)"},
        {100, "CAN standard (11-bit), ID 0x064 on the bus\nCycle time 50 ms, sent by ECU, GW"},
    };
    // The two texts differ in height, three lines and then two, so the comment box has to be
    // placed anew for each message.
    for (const Case& c : cases) {
        page.ShowMessage(t.db.FindMsg(c.nID));
        EXPECT_EQ(info->text(), c.text);
        EXPECT_TRUE(info->isVisibleTo(&page));
        // It heads the comment's column, the comment below it; the
        // attributes keep their place.
        const CRect comment = GetWindowRect(page.GetCommentBox());
        EXPECT_EQ(GetWindowRect(info).left, comment.left);
        // Greater than bottom - 1 means at or below bottom: the comment may start exactly where
        // the line ends, but may not overlap it.
        EXPECT_GT(comment.top, GetWindowRect(info).bottom - 1);
        EXPECT_LT(comment.bottom, GetWindowRect(page.GetValueDescList()).top);
        EXPECT_EQ(GetWindowRect(page.GetAttrList()), attrBefore);
    }
    // Clearing hides the line and must give its room back, so the comment box is compared with its
    // place from before the first message.
    page.Clear();
    EXPECT_FALSE(info->isVisibleTo(&page));
    EXPECT_EQ(GetWindowRect(page.GetCommentBox()), commentBefore);
}

// A length of 48 bytes is more than the 8 a classic frame holds. With no VFrameFormat in the file
// the length decides; once the file defines the attribute, its word counts, even though no BA_
// line sets a value for this message. Only the first line of the text is compared.
TEST(MessageInfo, AFrameLongerThanClassicCanIsCanFdByItsLengthUnlessTheFileSaysOtherwise) {
    const struct {
        const char* pszFormats;  // what the file declares of frame formats
        const char* pszFrame;
    } cases[] = {
        {"", "CAN FD (by its length), ID 0x064 on the bus"},
        {"BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\";\n",
         "CAN standard (11-bit), ID 0x064 on the bus"},
    };
    for (const auto& c : cases) {
        CTestDb t;
        ASSERT_TRUE(t.Load(std::string("BU_: ECU\nBO_ 100 Long: 48 ECU\n") + c.pszFormats));
        EXPECT_EQ(MessageInfoText(t.db, 0).section(QLatin1Char('\n'), 0, 0), QString::fromUtf8(c.pszFrame));
    }
}

TEST(ValueDescList, ShowsAListInFullOrItsFirstEntriesAndACountOfTheRest) {
    CValueDescModel model;
    model.SetList(R"( 1 "One" 0 "Zero" ;)");
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.GetNotShown(), 0u);
    // Rows keep the order of the list, not of the values: "Zero" was written second and is row 1.
    EXPECT_EQ(model.ItemText(1, CValueDescModel::COL_TEXT), QStringLiteral("Zero"));

    // A list longer than anyone reads: its first entries, then a row that counts the others.
    std::string strList;
    // The values count up from 0, so each entry's value equals its row. The last entry shown is
    // row kMaxShown - 1, and row kMaxShown is the one that counts the 1234 left out.
    for (int i = 0; i < CValueDescModel::kMaxShown + 1234; ++i) strList += " " + std::to_string(i) + " \"v\"";
    model.SetList(strList);
    EXPECT_EQ(model.rowCount(), CValueDescModel::kMaxShown + 1);
    EXPECT_EQ(model.GetNotShown(), 1234u);
    EXPECT_EQ(model.ItemText(CValueDescModel::kMaxShown - 1, CValueDescModel::COL_VALUE),
              QString::number(CValueDescModel::kMaxShown - 1));
    EXPECT_TRUE(model.ItemText(CValueDescModel::kMaxShown, CValueDescModel::COL_TEXT)
                    .contains(QStringLiteral("1,234")))
        << model.ItemText(CValueDescModel::kMaxShown, CValueDescModel::COL_TEXT).toStdString();
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

// The long-symbol attributes replace the names on loading, so the database knows the objects by
// their long names, and the pages add the short name the file uses. Objects without such an
// attribute get no extra line.
TEST(NameInFile, PagesShowTheFilesNameOfALongNamedObjectOnly) {
    CTestDb t;
    ASSERT_TRUE(
        t.Load("BU_: ECU\nBO_ 1 Short_Msg: 8 ECU\n SG_ Short_Sig : 0|8@1+ (1,0) [0|1] \"\" ECU\n"
               " SG_ Plain : 8|8@1+ (1,0) [0|1] \"\" ECU\n"
               "BA_DEF_ BO_ \"SystemMessageLongSymbol\" STRING ;\n"
               "BA_DEF_ SG_ \"SystemSignalLongSymbol\" STRING ;\n"
               "BA_ \"SystemMessageLongSymbol\" BO_ 1 \"The_Long_Message\";\n"
               "BA_ \"SystemSignalLongSymbol\" SG_ 1 Short_Sig \"The_Long_Signal\";\n"));
    EXPECT_EQ(MessageInfoText(t.db, 0).section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("Name in file: Short_Msg"));

    CSIGTab page;
    page.resize(1100, 300);
    page.LayoutControls(CRect(0, 0, 1100, 300));
    page.show();
    page.Fill(&t.db);
    QLabel* info = page.GetSignalInfo();
    const CRect attrBefore = GetWindowRect(page.GetAttrList());
    const struct {
        const char* pszSignal;
        const char* pszInfo;  // empty: no line shown
    } cases[] = {{"The_Long_Signal", "Name in file: Short_Sig"}, {"Plain", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSignal);
        // The signal is looked up by name, so the order within m_vecSig does not matter. The
        // assertion after it catches a name that is at neither index.
        const int nSig = t.db.m_vecSig[0].m_szName == c.pszSignal ? 0 : 1;
        ASSERT_EQ(t.db.m_vecSig[static_cast<size_t>(nSig)].m_szName, c.pszSignal);
        page.ShowSignal(nSig);
        EXPECT_EQ(info->text(), QString::fromUtf8(c.pszInfo));
        EXPECT_EQ(info->isVisibleTo(&page), *c.pszInfo != 0);
        // The attributes make room below the line and take it back after.
        const CRect attr = GetWindowRect(page.GetAttrList());
        // Plain comes second on purpose of the check: the attributes have been pushed down by the
        // long-named signal and must return to exactly where they started.
        if (*c.pszInfo)
            EXPECT_GT(attr.top, GetWindowRect(info).bottom - 1);
        else
            EXPECT_EQ(attr, attrBefore);
    }
}

TEST_F(FileTablesTest, SignalListNamesMultiplexorGroupsAndValueTable) {
    CSIGTab page;
    page.Fill(&t.db);
    const CSigListModel* model = page.GetSigModel();
    // The four columns under test are the last ones. The heading check ties this offset to the
    // model: a column added at the end fails there, before any cell is compared.
    const int first = CSigListModel::COL_COUNT - 4;
    EXPECT_EQ(model->Heading(first), "Multiplexor");
    // Mode is the multiplexor itself, so its multiplexor cells stay empty; Data, marked m1, names
    // Mode and the value 1. The VAL_ line of Switch names no table: OnOff is found because its
    // entries are the same.
    struct Case {
        int64_t nID;
        const char* name;
        QStringList cells;  // multiplexor, values, groups, value table
    } cases[] = {
        {2566844926, "Switch", {"", "", "", "OnOff"}},
        {100, "Mode", {"", "", "Grp", ""}},
        {100, "Data", {"Mode", "1", "Grp", ""}},
        {100, "Spare", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        const int sig = t.db.FindSig(c.nID, c.name);
        QStringList cells;
        for (int col = first; col < CSigListModel::COL_COUNT; ++col) cells << model->CellText(sig, col);
        EXPECT_EQ(cells, c.cells) << c.name;
    }
}

// The chooser's item 0 is the project attributes, so table n is item n + 1, and ShowTable(-1)
// leads back to the attributes.
TEST_F(FileTablesTest, ProjectPageChoosesAmongTheFilesTables) {
    CPrjTAB page;
    page.resize(1000, 300);
    page.show();
    page.LayoutControls(CRect(0, 0, 1000, 300));
    page.FillAttributes(&t.db.m_vecDbAttrDef);
    page.FillTables(&t.db);
    QComboBox* chooser = page.GetTableChooser();
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i) items << chooser->itemText(i);
    EXPECT_EQ(items,
              QStringList({"Project attributes", "Value tables (2)", "Signal groups (1)",
                           "Environment variables (1)", "Relation attributes (1)", "Communication matrix"}));
    EXPECT_EQ(page.GetVersionLine()->text(), "Version: 1.2.3    Bit timing: 500000 bit/s, BTR 1, 2");

    struct Case {
        int table;
        QStringList firstRow;
    } cases[] = {
        {0, {"OnOff", "2", "1 = On, 0 = Off"}},
        {1, {"Plain", "Grp", "1", "Mode, Data"}},
        {2,
         {"EnvTemp", "float", "-40", "125", "degC", "20", "7", "read (DUMMY_NODE_VECTOR1)", "ECU", "Cabin",
          "", ""}},
        {3, {"RelCycle", "BU_BO_REL_", "GW", "Plain", "25", "10"}},
    };
    const CRect attrPlace = GetWindowRect(page.GetAttrList());
    for (const Case& c : cases) {
        chooser->setCurrentIndex(c.table + 1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it to have the page switch.
        emit chooser->activated(c.table + 1);
        QTableView* list = page.GetTableList(c.table);
        ASSERT_TRUE(list->isVisibleTo(&page));
        EXPECT_FALSE(page.GetAttrList()->isVisibleTo(&page));
        EXPECT_EQ(GetWindowRect(list), attrPlace);
        EXPECT_EQ(RowTexts(list->model(), 0), c.firstRow);
    }
    // Each is a list of the shared kind: sorted by a click on a heading.
    page.ShowTable(0);
    // Unsorted, the rows are in file order, OnOff before Gears; sorting by name turns them round.
    CReportTable::Of(page.GetTableList(0))->SortByColumn(0);
    EXPECT_EQ(ColumnTexts(page.GetTableList(0)->model(), 0), QStringList({"Gears", "OnOff"}));

    page.ShowTable(-1);
    EXPECT_TRUE(page.GetAttrList()->isVisibleTo(&page));
    EXPECT_EQ(page.GetAttrCaption()->text(), "Project Attributes:");
    page.Clear();
    EXPECT_EQ(page.GetTableList(0)->model()->rowCount(), 0);
    EXPECT_TRUE(page.GetVersionLine()->text().isEmpty());
}

TEST_F(FileTablesTest, CommunicationMatrixShowsWhoSendsAndReceivesEachMessage) {
    CPrjTAB page;
    page.resize(1000, 300);
    page.show();
    page.LayoutControls(CRect(0, 0, 1000, 300));
    page.FillTables(&t.db);
    CModelWatch watch;
    watch.Watch(page.GetMatrixModel());
    QComboBox* chooser = page.GetTableChooser();
    chooser->setCurrentIndex(CPrjTAB::kMatrixTable + 1);
    emit chooser->activated(CPrjTAB::kMatrixTable + 1);
    QTableView* list = page.GetTableList(CPrjTAB::kMatrixTable);
    ASSERT_TRUE(list->isVisibleTo(&page));
    EXPECT_TRUE(page.GetMatrixFilter()->isVisibleTo(&page));
    EXPECT_EQ(page.GetAttrCaption()->text(), "Communication matrix:");
    QAbstractItemModel* m = list->model();
    QStringList headings;
    for (int c = 0; c < m->columnCount(); ++c) headings << m->headerData(c, Qt::Horizontal).toString();
    // Vector__XXX, the node the file names for signals that no node receives,
    // is a node like the others.
    EXPECT_EQ(headings, QStringList({"ID", "Message", "Length", "Cycle time", "ECU", "GW", "Vector__XXX"}));
    // Plain has a second sender, which receives its signals as well.
    EXPECT_EQ(RowTexts(m, 0), QStringList({"0x18FEF1FE", "Eec1", "8", "", "Tx", "Rx (1)", ""}));
    // GW sends Plain through BO_TX_BU_ and also receives Mode, Data and Spare, so its cell holds
    // both roles and the count 3.
    EXPECT_EQ(RowTexts(m, 1), QStringList({"0x64", "Plain", "8", "50", "Tx", "Tx, Rx (3)", ""}));

    // Sorted by identifier as on the bus, and by a node's column.
    CReportTable::Of(list)->SortByColumn(0);
    // The identifiers compare as numbers: 0x64 is below 0x18FEF1FE, whereas as text "0x18FEF1FE"
    // would come first.
    EXPECT_EQ(ColumnTexts(m, 1), QStringList({"Plain", "Eec1"}));
    CReportTable::Of(list)->SortByColumn(5, false);
    EXPECT_EQ(ColumnTexts(m, 1), QStringList({"Plain", "Eec1"}));
    // Column -1 undoes the sorting; the search cases below expect file order, Eec1 before Plain.
    CReportTable::Of(list)->SortByColumn(-1);

    // Search words narrow the rows: a signal's name, a sender; words that
    // cannot be read keep the rows and say why.
    struct Case {
        const char* pszWords;
        QStringList messages;
    } cases[] = {
        {"Switch", {"Eec1"}}, {"tx:GW", {"Plain"}}, {"", {"Eec1", "Plain"}}, {"/(a/", {"Eec1", "Plain"}}};
    QLineEdit* filter = page.GetMatrixFilter();
    for (const Case& c : cases) {
        // The words take effect on Return. For the empty case nothing is typed, and Return on the
        // cleared field brings back the row that "tx:GW" had hidden.
        filter->clear();
        QTest::keyClicks(filter, QString::fromLatin1(c.pszWords));
        QTest::keyClick(filter, Qt::Key_Return);
        EXPECT_EQ(ColumnTexts(m, 1), c.messages) << c.pszWords;
    }
    // The unreadable words are the last case, so their message is still in the tooltip here; it
    // quotes the parenthesis that is not closed.
    EXPECT_TRUE(filter->toolTip().contains("'('")) << filter->toolTip().toStdString();
    page.Clear();
    // The model outlives Clear and is merely emptied, so the pointer taken earlier can still be
    // asked.
    EXPECT_EQ(m->rowCount(), 0);
}

}  // namespace
