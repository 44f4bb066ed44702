// Decoding a frame on the message page: bytes typed into the frame line show
// on the grid and as values in the signal list, a pasted line of another
// message selects that message everywhere, and a value edited in the list is
// written into the frame.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DBCTreeView.h"
#include "DownView.h"
#include "FrameSigModel.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

const char kFixture[] = R"(BU_: ECU GW
BO_ 100 Engine: 8 ECU
 SG_ Rpm : 0|16@1+ (0.25,0) [0|8000] "rpm" GW
 SG_ Temp : 16|8@1- (1,-40) [-40|125] "degC" GW
 SG_ Gear : 24|3@1+ (1,0) [0|5] "" GW
BO_ 2566844672 Body: 8 GW
 SG_ Page M : 0|2@1+ (1,0) [0|3] "" ECU
 SG_ Door m0 : 8|1@1+ (1,0) [0|1] "" ECU
 SG_ Window m1 : 8|8@1+ (0.5,0) [0|100] "%" ECU
VAL_ 100 Gear 0 "P" 1 "R" 2 "N" 3 "D" ;
)";
enum { kEngine = 0, kBody = 1 };

class FrameDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        static CWinApp* app = new CWinApp("Velmora");
        (void)app;
        g_pTreeView = &tree;
        for (CView* v : std::initializer_list<CView*>{&tree, &down}) v->AttachDocument(&doc);
        tree.resize(300, 400);
        down.resize(1400, 420);
        tree.show();
        down.show();
        for (CView* v : std::initializer_list<CView*>{&tree, &down}) v->OnInitialUpdate();
        QString path = dir.filePath(QStringLiteral("frames.dbc"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFixture);
        f.close();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        for (CView* v : std::initializer_list<CView*>{&tree, &down}) v->OnInitialUpdate();
        down.resize(1410, 420);
        QApplication::processEvents();
        page = down.GetMsgPage();
        doc.m_selection.Select({CDbObject::Msg, kEngine}, 0, CSelectionHub::BringForward);
        QApplication::processEvents();
    }
    void TearDown() override { g_pTreeView = nullptr; }

    QAbstractItemModel* Signals() { return page->GetFrameSigList()->model(); }
    // Name, raw, physical, unit and value of each row.
    QStringList Rows() {
        QStringList rows;
        for (int r = 0; r < Signals()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < CFrameSigModel::COL_COUNT; ++c)
                cells << Signals()->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    bool Marked(int nRow) {
        return Signals()->index(nRow, CFrameSigModel::COL_PHYSICAL).data(Qt::BackgroundRole).isValid();
    }
    void Type(const QString& strText) {
        QLineEdit* line = page->GetFrameLine();
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, strText);
        QApplication::processEvents();
    }
    void Paste(const QString& strText) {
        QApplication::clipboard()->setText(strText);
        QLineEdit* line = page->GetFrameLine();
        line->setFocus();
        line->selectAll();
        QTest::keySequence(line, QKeySequence::Paste);
        QApplication::processEvents();
    }
    void EditPhysical(int nRow, const QString& strText) {
        QTableView* list = page->GetFrameSigList();
        QModelIndex index = Signals()->index(nRow, CFrameSigModel::COL_PHYSICAL);
        list->setCurrentIndex(index);
        list->edit(index);
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, strText);
        QTest::keyClick(editor, Qt::Key_Return);
        // The value is written once the editor has closed (a queued call);
        // on a loaded machine that takes longer than any fixed wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->viewport()->findChild<QLineEdit*>(); }, 5000));
        QCoreApplication::processEvents();
    }
    std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) { return bytes; }

    QTemporaryDir dir;
    CVelmoraDoc doc;
    CDBCTreeView tree;
    CDownView down;
    CMSGTab* page = nullptr;
};

}  // namespace

TEST_F(FrameDecodeTest, TypedBytesShowOnTheGridAndAsValues) {
    // The message's length of zero bytes to start with.
    EXPECT_EQ(page->GetFrameLine()->text(), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(Rows(), QStringList({"Rpm|0|0|rpm|", "Temp|0|-40|degC|", "Gear|0|0||P"}));
    CMSGSIGStatic* grid = page->GetGrid();
    const QImage zeros = grid->viewport()->grab().toImage();

    Type(QStringLiteral("A0 0F FF 03 00 00 00 00"));
    EXPECT_EQ(page->GetFrameBytes(), Bytes({0xA0, 0x0F, 0xFF, 0x03, 0, 0, 0, 0}));
    EXPECT_EQ(grid->GetFrameBytes(), page->GetFrameBytes());
    EXPECT_EQ(Rows(), QStringList({"Rpm|4000|1000|rpm|", "Temp|-1|-41|degC|", "Gear|3|3||D"}));
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(1));  // below -40
    EXPECT_EQ(page->GetFrameStatus()->text(), "");

    // The cells of byte 2 show its ones where they showed zeros; byte 5
    // stays as it was.
    const QImage typed = grid->viewport()->grab().toImage();
    auto Differs = [&](int nRow) {
        QRect row = grid->GetRowRect(nRow).ToQt();
        return zeros.copy(row) != typed.copy(row);
    };
    EXPECT_TRUE(Differs(2));
    EXPECT_FALSE(Differs(5));

    // Fewer bytes than a signal needs: not present; a typing error leaves
    // the frame as it was and says what is wrong.
    Type(QStringLiteral("10 00"));
    EXPECT_EQ(Rows(), QStringList({"Rpm|16|4|rpm|", "Temp|not present|||", "Gear|not present|||"}));
    Type(QStringLiteral("10 0G"));
    EXPECT_EQ(page->GetFrameBytes(), Bytes({0x10, 0x00}));
    EXPECT_EQ(page->GetFrameStatus()->text(), "'G' is not a hex byte");
}

TEST_F(FrameDecodeTest, PastedLineOfAnotherMessageSelectsIt) {
    Paste(QStringLiteral("(1436509052.249713) can0 18FEF100#01F0"));
    QLineEdit* line = page->GetFrameLine();

    // Selected through the hub, as the tree and every pane show it.
    EXPECT_EQ(doc.m_selection.GetCurrent(), (CDbObject{CDbObject::Msg, kBody}));
    EXPECT_EQ(page->GetGrid()->GetShownMessage(), kBody);
    EXPECT_EQ(page->GetFrameBytes(), Bytes({0x01, 0xF0}));
    EXPECT_EQ(line->text(), "01 F0");
    // Page 1 selects Window, and the grid shows that branch.
    EXPECT_EQ(Rows(), QStringList({"Page|1|1||", "Window|240|120|%|"}));
    EXPECT_TRUE(Marked(1));
    const MuxChoice& choice = page->GetGrid()->GetMuxChoice();
    ASSERT_EQ(choice.size(), 1u);
    EXPECT_EQ(choice[0].m_nValue, 1);

    // An identifier of no message: nothing moves.
    Paste(QStringLiteral("7FF#00"));
    EXPECT_EQ(page->GetGrid()->GetShownMessage(), kBody);
    EXPECT_EQ(page->GetFrameStatus()->text(), "no message has the standard identifier 0x7FF");

    // Selecting the shown message again keeps its frame; another starts at zero.
    doc.m_selection.Select({CDbObject::Msg, kBody});
    EXPECT_EQ(page->GetFrameBytes(), Bytes({0x01, 0xF0}));
    doc.m_selection.Select({CDbObject::Msg, kEngine});
    EXPECT_EQ(page->GetFrameBytes(), std::vector<uint8_t>(8, 0));
}

TEST_F(FrameDecodeTest, EditedValuesAreWrittenIntoTheFrame) {
    EditPhysical(0, QStringLiteral("1234.5"));  // raw 4938
    EXPECT_EQ(page->GetFrameLine()->text(), "4A 13 00 00 00 00 00 00");
    EXPECT_EQ(Rows()[0], "Rpm|4938|1234.5|rpm|");
    EXPECT_EQ(page->GetFrameStatus()->text(), "");

    EditPhysical(0, QStringLiteral("0.1"));  // raw 0.4: the nearest is 0
    EXPECT_EQ(page->GetFrameLine()->text(), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(page->GetFrameStatus()->text(), "Rounded to the nearest value the signal holds");

    // Refused: the frame stays, the reason shows.
    EditPhysical(0, QStringLiteral("20000"));
    EXPECT_EQ(page->GetFrameStatus()->text(),
              "20000 does not fit: the signal holds 0 to 16383.75 (raw 0 to 65535)");
    EXPECT_EQ(page->GetFrameLine()->text(), "00 00 00 00 00 00 00 00");

    // A value text typed, and one picked from the list of the value column.
    EditPhysical(2, QStringLiteral("r"));
    EXPECT_EQ(Rows()[2], "Gear|1|1||R");
    QTableView* list = page->GetFrameSigList();
    QModelIndex value = Signals()->index(2, CFrameSigModel::COL_VALUE);
    list->setCurrentIndex(value);
    list->edit(value);
    auto* combo = list->viewport()->findChild<QComboBox*>();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "R (1)");
    combo->setCurrentIndex(combo->findText(QStringLiteral("D (3)")));
    emit list->itemDelegateForColumn(CFrameSigModel::COL_VALUE)->commitData(combo);
    QTest::qWait(20);
    EXPECT_EQ(Rows()[2], "Gear|3|3||D");
    EXPECT_EQ(page->GetFrameLine()->text(), "00 00 00 03 00 00 00 00");
}
