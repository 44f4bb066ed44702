// The node message lists: rows, columns, the caption, and the marked cell's
// highlight, click and focus behaviour.
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "BrowseFixture.h"
#include "ReportTable.h"

namespace {

// Node X sends Airbag, B and C; U has no sender among the nodes. R receives two
// signals of Airbag, one of B, one of U and one of C, and has a record without
// signals in between.
struct RxDatabase {
    CDBCFileParsa db;
    RxDatabase() {
        db.m_bLoaded = 1;
        for (const char* name : {"X", "R", "Idle"}) db.m_vecNode.emplace_back().m_szName = db.Keep(name);
        for (auto [name, sender] : {std::pair{"Airbag", 0}, {"B", 0}, {"U", -1}, {"C", 0}}) {
            DBCMSG_T& msg = db.m_vecMsg.emplace_back();
            msg.m_szName = db.Keep(name);
            msg.m_nTxNode = sender;
        }
        for (const char* name : {"a1", "a2", "b1", "u1", "c1"})
            db.m_vecSig.emplace_back().m_szName = db.Keep(name);
        db.m_vecNode[1].m_vecReceMsg = {{0, {0, 1}}, {1, {2}}, {1, {}}, {2, {3}}, {3, {4}}};
    }
};

class ListTest : public BrowseTest {
protected:
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        const CNodeRxModel& m = list.GetModel();
        for (int r = 0; r < m.rowCount(); ++r)
            rows.push_back(
                (m.CellText(r, 0) + "|" + m.CellText(r, 1) + "|" + m.CellText(r, 2)).toStdString());
        return rows;
    }
    // The cell's label: its rectangle in the viewport, grid lines excluded.
    QRect Label(int row, int column) { return list.visualRect(list.GetModel().index(row, column)); }
    void Click(int row, int column) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Label(row, column).center());
    }
    // The highlight colour's run along the label's second pixel row.
    std::pair<int, int> HighlightRun(int row, int column) {
        QImage img = list.viewport()->grab().toImage();
        QRect label = Label(row, column);
        QRgb hl = GetSysColor(COLOR_HIGHLIGHT);
        QRgb want = qRgb(GetRValue(hl), GetGValue(hl), GetBValue(hl)) & 0xFFFFFF;
        int first = -1, last = -1;
        for (int x = label.left(); x <= label.right() + 2; ++x) {
            if ((img.pixel(x, label.top() + 1) & 0xFFFFFF) != want) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first - label.left(), last - label.left()};
    }

    RxDatabase rx;
};

TEST_F(ListTest, RowsNameSenderAndMessageOnlyWhereTheyChange) {
    list.FillLists(&rx.db, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X|Airbag|a1", "||a2", "|B|b1", "|U|u1", "X|C|c1"}));

    // Rows of a second fill follow, counting senders afresh.
    list.FillLists(&rx.db, 2);
    EXPECT_EQ(Rows().size(), 10u);
    EXPECT_EQ(Rows()[5], "X|Airbag|a1");

    list.ClearLists();
    EXPECT_EQ(list.GetModel().rowCount(), 0);
    EXPECT_FALSE(list.IsFilled());
    list.FillLists(&rx.db, 0);  // no node
    EXPECT_FALSE(list.IsFilled());
    list.FillLists(&rx.db, 3);  // a node that receives nothing
    EXPECT_TRUE(list.IsFilled());
    EXPECT_EQ(list.GetModel().rowCount(), 0);
}

TEST_F(ListTest, SortedRowsNameWhatDiffersFromTheRowAboveAndCopyWholeNames) {
    list.FillLists(&rx.db, 2);
    CReportTable* table = CReportTable::Of(&list);
    ASSERT_TRUE(table);
    table->SortByColumn(2, false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"|U|u1", "X|C|c1", "|B|b1", "|Airbag|a2", "||a1"}));
    // Selecting another node in the tree refills the lists in the same order.
    list.ClearLists();
    list.FillLists(&rx.db, 2);
    EXPECT_EQ(Rows()[0], "|U|u1");

    // Copied rows carry every name, whatever the rows above show.
    list.selectAll();
    EXPECT_EQ(table->SelectionText(),
              "NODE\tMSG\tSIG\n\tU\tu1\nX\tC\tc1\nX\tB\tb1\nX\tAirbag\ta2\nX\tAirbag\ta1\n");

    table->SortByColumn(-1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X|Airbag|a1", "||a2", "|B|b1", "|U|u1", "X|C|c1"}));
}

TEST_F(ListTest, ColumnsAndCaption) {
    const QAbstractItemModel& m = list.GetModel();
    CDC dc;
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const char* headings[] = {"NODE", "MSG", "SIG"};
    ASSERT_EQ(m.columnCount(), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(m.headerData(c, Qt::Horizontal).toString(), headings[c]);
        EXPECT_EQ(m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft);
        EXPECT_EQ(list.columnWidth(c), 10 * tm.tmAveCharWidth);
    }

    list.resize(400, 300);
    QRect caption(20, 300 / 2, 220, 14);
    EXPECT_GT(CountColour(list.grab().toImage(), caption, qRgb(255, 0, 0)), 20);
    list.FillLists(&rx.db, 3);
    QImage empty = list.grab().toImage();
    EXPECT_EQ(CountColour(empty, empty.rect(), qRgb(255, 0, 0)), 0);
    EXPECT_EQ(empty.pixel(200, 250) & 0xFFFFFF, qRgb(210, 230, 190) & 0xFFFFFF);
    list.ClearLists();
    EXPECT_GT(CountColour(list.grab().toImage(), caption, qRgb(255, 0, 0)), 20);
}

class MarkedCellTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        // The lists beside another focusable pane, in an active window.
        list.setParent(&window);
        other.setParent(&window);
        list.setGeometry(0, 0, 400, 300);
        other.setGeometry(420, 0, 200, 30);
        window.resize(700, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        list.FillLists(&rx.db, 2);
    }
    void TearDown() override {
        list.setParent(nullptr);
        other.setParent(nullptr);
        ListTest::TearDown();
    }

    QWidget window;
    QLineEdit other;
};

TEST_F(MarkedCellTest, HighlightIsAsWideAsTheTextCutAtTheLabelEdge) {
    // An empty cell: 41 + 6 pixels, 4 pixels in.
    Click(1, 0);
    EXPECT_TRUE(list.IsMarkedCell(1, 0));
    EXPECT_EQ(HighlightRun(1, 0), std::make_pair(4, 4 + 47 - 1));

    // A text wider than its column: the highlight stops at the label's edge.
    list.setColumnWidth(1, 12);
    Click(0, 1);
    EXPECT_FALSE(list.IsMarkedCell(1, 0));
    QRect label = Label(0, 1);
    EXPECT_EQ(HighlightRun(0, 1), std::make_pair(4, label.width() - 1));

    // The marking outlives clearing and refilling.
    list.ClearLists();
    list.FillLists(&rx.db, 2);
    EXPECT_TRUE(list.IsMarkedCell(0, 1));
}

TEST_F(MarkedCellTest, ClickingTheMarkedCellAgainReachesTheList) {
    QModelIndex cell = list.GetModel().index(3, 2);
    Click(3, 2);
    EXPECT_TRUE(list.IsMarkedCell(3, 2));
    // A new marking also selects its row, so that it can be copied.
    EXPECT_EQ(list.currentIndex(), cell);
    EXPECT_EQ(list.selectionModel()->selectedRows(), QModelIndexList({list.GetModel().index(3, 0)}));
    Click(3, 2);
    EXPECT_TRUE(list.IsMarkedCell(3, 2));
    EXPECT_EQ(list.currentIndex(), cell);
    // Clicking beside the rows marks nothing new.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, list.viewport()->height() - 5));
    EXPECT_TRUE(list.IsMarkedCell(3, 2));
}

TEST_F(MarkedCellTest, FocusLossClearsTheMarkingOnlyWithThePointerOutside) {
    // The offscreen platform keeps the pointer position that QCursor::setPos sets.
    Click(2, 1);
    list.setFocus();
    ASSERT_TRUE(list.hasFocus());

    QCursor::setPos(list.mapToGlobal(list.rect().center()));
    ASSERT_EQ(QCursor::pos(), list.mapToGlobal(list.rect().center()));
    other.setFocus();
    EXPECT_TRUE(list.IsMarkedCell(2, 1));

    list.setFocus();
    QCursor::setPos(other.mapToGlobal(other.rect().center()));
    other.setFocus();
    EXPECT_FALSE(list.IsMarkedCell(2, 1));
    EXPECT_EQ(list.GetMarkedRow(), -1);
    EXPECT_EQ(list.GetMarkedColumn(), -1);
    QImage img = list.viewport()->grab().toImage();
    QRgb hl = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(CountColour(img, img.rect(), qRgb(GetRValue(hl), GetGValue(hl), GetBValue(hl))), 0);
}

}  // namespace
