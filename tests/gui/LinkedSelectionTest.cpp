// The panes selecting together: what the tree, the diagram and the node
// message lists select shows everywhere else, the detail pages turn only on
// a double-click, and a node shows its comment and attributes beside the
// database's.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CommMatrixModel.h"
#include "DBCListView.h"
#include "DBCTreeView.h"
#include "DownView.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "PrjTAB.h"
#include "SIGTab.h"
#include "SigListModel.h"
#include "TabPage.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"
#include "WinApp.h"

namespace {

// ECU sends Engine, which GW receives; GW sends Status, which ECU receives.
const char kFixture[] = R"(BU_: ECU GW
BO_ 100 Engine: 8 ECU
 SG_ Rpm : 0|16@1+ (1,0) [0|0] "" GW
 SG_ Temp : 16|8@1+ (1,0) [0|0] "" GW
BO_ 200 Status: 8 GW
 SG_ Mode : 0|4@1+ (1,0) [0|0] "" ECU
CM_ BU_ GW "Gateway node";
BA_DEF_ BU_ "NodeLayer" INT 0 10;
BA_DEF_DEF_ "NodeLayer" 3;
BA_ "NodeLayer" BU_ GW 7;
)";
enum { kEcu = 0, kGw = 1, kEngine = 0, kStatus = 1, kRpm = 0, kTemp = 1, kMode = 2 };
enum { kPrjPage = 0, kMsgPage = 1, kSigPage = 2 };

class LinkedSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        static CWinApp* app = new CWinApp("Velmora");
        (void)app;
        g_pTreeView = &tree;
        g_pListView = &list;
        for (CView* v : std::initializer_list<CView*>{&tree, &list, &down, &diagram}) v->AttachDocument(&doc);
        tree.resize(300, 400);
        list.resize(400, 300);
        down.resize(1200, 300);
        diagram.resize(1000, 600);
        for (QWidget* w : std::initializer_list<QWidget*>{&tree, &list, &down, &diagram}) w->show();
        for (CView* v : std::initializer_list<CView*>{&tree, &list, &down, &diagram}) v->OnInitialUpdate();
        QString path = dir.filePath(QStringLiteral("linked.dbc"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFixture);
        f.close();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        for (CView* v : std::initializer_list<CView*>{&tree, &list, &down, &diagram}) v->OnInitialUpdate();
        down.resize(1210, 300);  // the detail pages are laid out at every size change
        QApplication::processEvents();
    }
    void TearDown() override {
        g_pTreeView = nullptr;
        g_pListView = nullptr;
    }

    // What the tree has selected, as (kind, database index).
    CDbObject TreeSelection() {
        QModelIndexList sel = tree.selectionModel()->selectedIndexes();
        if (sel.isEmpty()) return {};
        CDBCTreeModel::Item item = tree.GetModel().ItemAt(sel.front());
        return {item.nKind, item.nDbIndex};
    }
    QModelIndex TreeItem(int nKind, int nIndex) { return tree.GetModel().IndexOf(nKind, nIndex); }
    QPoint InDiagram(const CEntity& e) {
        CPoint p(e.m_rect.left + 1, e.m_rect.top + 1);
        diagram.LogicalToDevice(&p);
        return p.ToQt();
    }
    int Page() { return down.GetTabCtrl()->GetCurSel(); }
    int SigListRow() { return down.GetSigPage()->GetSigList()->currentIndex().row(); }
    int MsgListRow() { return down.GetMsgPage()->GetMsgList()->currentIndex().row(); }
    QPoint ListCell(int nRow, int nColumn) {
        return list.visualRect(list.model()->index(nRow, nColumn)).center();
    }

    QTemporaryDir dir;
    CVelmoraDoc doc;
    CDBCTreeView tree;
    CDBCListView list;
    CDownView down;
    CVelmoraView diagram;
};

}  // namespace

TEST_F(LinkedSelectionTest, TreeSelectionFillsTheDetailPagesAndADoubleClickTurnsToThem) {
    tree.setCurrentIndex(TreeItem(CDbObject::Msg, kEngine));
    EXPECT_EQ(down.GetMsgPage()->GetGrid()->GetShownMessage(), kEngine);
    EXPECT_EQ(MsgListRow(), kEngine);
    EXPECT_EQ(Page(), kPrjPage);  // filled, not turned to

    tree.setCurrentIndex(TreeItem(CDbObject::Sig, kTemp));
    EXPECT_EQ(SigListRow(), kTemp);
    EXPECT_EQ(down.GetMsgPage()->GetGrid()->GetShownMessage(), kEngine);
    EXPECT_EQ(Page(), kPrjPage);
    // The diagram and the lists follow as the tree always made them.
    ASSERT_TRUE(diagram.GetSelected());
    EXPECT_EQ(CVelmoraView::ObjectOf(diagram.GetSelected()), (CDbObject{CDbObject::Sig, kTemp}));
    EXPECT_TRUE(list.IsFilled());

    tree.scrollTo(TreeItem(CDbObject::Sig, kTemp));
    QRect temp = tree.visualRect(TreeItem(CDbObject::Sig, kTemp));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, temp.center());
    EXPECT_EQ(Page(), kSigPage);
    tree.setCurrentIndex(TreeItem(CDbObject::Msg, kStatus));
    EXPECT_EQ(Page(), kSigPage);  // a single selection leaves the page where it is

    // A sorted list shows the signal on the row where it stands.
    CSigListModel* sigs = down.GetSigPage()->GetSigModel();
    sigs->Sort(2, Qt::DescendingOrder);  // by name: Temp, Rpm, Mode
    tree.setCurrentIndex(TreeItem(CDbObject::Sig, kRpm));
    EXPECT_EQ(SigListRow(), 1);
    EXPECT_EQ(sigs->ItemAt(SigListRow()), kRpm);
}

TEST_F(LinkedSelectionTest, TreeClicksLeaveTheTreeAndDiagramAgreeing) {
    auto agreeOn = [&](CDbObject obj) {
        EXPECT_EQ(TreeSelection(), obj);
        ASSERT_TRUE(diagram.GetSelected());
        EXPECT_EQ(CVelmoraView::ObjectOf(diagram.GetSelected()), obj);
    };
    // A click below the items keeps the selection.
    tree.setCurrentIndex(TreeItem(CDbObject::Msg, kStatus));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(20, tree.viewport()->height() - 5));
    agreeOn({CDbObject::Msg, kStatus});

    // Clicked, let go in the diagram, then double-clicked without a press
    // of its own in the tree: the item is selected everywhere again.
    QRect status = tree.visualRect(TreeItem(CDbObject::Msg, kStatus));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, status.center());
    QTest::mouseClick(diagram.viewport(), Qt::LeftButton, {}, QPoint(900, 20));
    ASSERT_TRUE(TreeSelection().IsNone());
    QMouseEvent dbl(QEvent::MouseButtonDblClick, status.center(),
                    tree.viewport()->mapToGlobal(status.center()), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &dbl);
    agreeOn({CDbObject::Msg, kStatus});
    EXPECT_EQ(Page(), kMsgPage);
}

TEST_F(LinkedSelectionTest, NodeShowsItsCommentAndAttributesBesideTheDatabase) {
    CPrjTAB* prj = down.GetPrjPage();
    EXPECT_EQ(prj->GetShownNode(), -1);
    EXPECT_FALSE(prj->GetNodeAttrList()->isVisibleTo(prj));
    tree.setCurrentIndex(TreeItem(CDbObject::Node, kGw));
    EXPECT_EQ(prj->GetShownNode(), kGw);
    EXPECT_TRUE(prj->GetNodeAttrCaption()->toolTip().contains("GW"));
    EXPECT_EQ(prj->GetNodeCommentBox()->toPlainText(), QStringLiteral("Gateway node"));
    QAbstractItemModel* attrs = prj->GetNodeAttrList()->model();
    ASSERT_EQ(attrs->rowCount(), 1);
    EXPECT_EQ(attrs->index(0, 3).data().toString(), QStringLiteral("7"));
    // Side by side, neither over the other.
    QRect database = prj->GetCommentBox()->geometry(), node = prj->GetNodeAttrList()->geometry();
    EXPECT_TRUE(prj->GetNodeAttrList()->isVisibleTo(prj));
    EXPECT_LE(database.right(), node.left());
    EXPECT_LE(node.right(), prj->width());
    // A file closed or opened anew forgets it.
    doc.OnFileClose();
    EXPECT_EQ(prj->GetShownNode(), -1);
    EXPECT_FALSE(prj->GetNodeAttrList()->isVisibleTo(prj));
}

TEST_F(LinkedSelectionTest, DiagramClickSelectsInTheTreeListsAndPages) {
    auto find = [&](int nIndex) -> const CEntity& {
        for (const CDisplaySIG& s : diagram.GetSigs())
            if (s.m_sig.m_nIndex == nIndex) return s;
        throw std::runtime_error("no signal");
    };
    QTest::mouseClick(diagram.viewport(), Qt::LeftButton, {}, InDiagram(find(kMode)));
    EXPECT_EQ(TreeSelection(), (CDbObject{CDbObject::Sig, kMode}));
    // The lists show what the signal's sender, GW, receives: Engine's signals.
    ASSERT_EQ(list.GetModel().rowCount(), 2);
    EXPECT_EQ(list.GetModel().CellText(0, 1), QStringLiteral("Engine"));
    EXPECT_EQ(SigListRow(), kMode);
    EXPECT_EQ(down.GetMsgPage()->GetGrid()->GetShownMessage(), kStatus);
    EXPECT_EQ(Page(), kPrjPage);

    // A double-click turns to the page; empty space lets the tree go.
    QTest::mouseDClick(diagram.viewport(), Qt::LeftButton, {}, InDiagram(find(kMode)));
    EXPECT_EQ(Page(), kSigPage);
    QTest::mouseClick(diagram.viewport(), Qt::LeftButton, {}, QPoint(900, 20));
    EXPECT_EQ(diagram.GetSelected(), nullptr);
    EXPECT_TRUE(TreeSelection().IsNone());
}

TEST_F(LinkedSelectionTest, NodeListsShowAClickInThePagesAndADoubleClickEverywhere) {
    tree.setCurrentIndex(TreeItem(CDbObject::Node, kGw));
    ASSERT_EQ(list.GetModel().rowCount(), 2);  // Engine: Rpm, Temp

    // A click on a cell: its object goes to the pages only.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, ListCell(1, 2));
    EXPECT_EQ(SigListRow(), kTemp);
    EXPECT_EQ(TreeSelection(), (CDbObject{CDbObject::Node, kGw}));
    EXPECT_TRUE(list.IsMarkedCell(1, 2));

    // A double-click on the message's cell selects it in the tree and the
    // diagram too and turns to its page; the lists keep showing GW.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, ListCell(0, 1));
    EXPECT_EQ(TreeSelection(), (CDbObject{CDbObject::Msg, kEngine}));
    EXPECT_TRUE(tree.isExpanded(TreeItem(CDbObject::Msg, kEngine)));  // its signals show
    ASSERT_TRUE(diagram.GetSelected());
    EXPECT_EQ(CVelmoraView::ObjectOf(diagram.GetSelected()), (CDbObject{CDbObject::Msg, kEngine}));
    EXPECT_EQ(list.GetModel().CellText(0, 1), QStringLiteral("Engine"));
    EXPECT_EQ(Page(), kMsgPage);
    EXPECT_EQ(down.GetMsgPage()->GetGrid()->GetShownMessage(), kEngine);

    // Sorted, a row still names its own objects.
    list.GetModel().Sort(2, Qt::DescendingOrder);  // Temp above Rpm
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, ListCell(0, 2));
    EXPECT_EQ(SigListRow(), kTemp);
    list.GetModel().Sort(-1);

    // The sender's cell stands for the sending node.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, ListCell(0, 0));
    EXPECT_EQ(TreeSelection(), (CDbObject{CDbObject::Node, kEcu}));
    EXPECT_EQ(Page(), kPrjPage);
    EXPECT_EQ(down.GetPrjPage()->GetShownNode(), kEcu);
}

// The communication matrix on the project page: a double-click on a
// message's own cells selects the message everywhere, one on a node's cell
// the node; the matrix stays in front, sorted as it was.
TEST_F(LinkedSelectionTest, MatrixDoubleClickSelectsTheMessageOrTheNodeEverywhere) {
    CPrjTAB* page = down.GetPrjPage();
    down.GetTabCtrl()->SetCurSel(kPrjPage);
    page->ShowTable(CPrjTAB::kMatrixTable);
    QTableView* matrix = page->GetTableList(CPrjTAB::kMatrixTable);
    ASSERT_TRUE(matrix->isVisible());
    page->GetMatrixModel()->Sort(CCommMatrixModel::COL_ID, Qt::DescendingOrder);  // Status above Engine
    auto cell = [matrix](int nRow, int nColumn) {
        return matrix->visualRect(matrix->model()->index(nRow, nColumn)).center();
    };
    const int nGwColumn = CCommMatrixModel::COL_FIRST_NODE + static_cast<int>(kGw);
    ASSERT_EQ(matrix->model()->index(1, nGwColumn).data().toString(), QStringLiteral("Rx (2)"));

    // A person's double-click: a click, then the second press.
    auto doubleClick = [matrix](QPoint pt) {
        QTest::mouseClick(matrix->viewport(), Qt::LeftButton, {}, pt);
        QTest::mouseDClick(matrix->viewport(), Qt::LeftButton, {}, pt);
    };
    doubleClick(cell(0, CCommMatrixModel::COL_NAME));
    EXPECT_EQ(TreeSelection(), (CDbObject{CDbObject::Msg, kStatus}));
    ASSERT_TRUE(diagram.GetSelected());
    EXPECT_EQ(CVelmoraView::ObjectOf(diagram.GetSelected()), (CDbObject{CDbObject::Msg, kStatus}));

    doubleClick(cell(1, nGwColumn));
    EXPECT_EQ(TreeSelection(), (CDbObject{CDbObject::Node, kGw}));
    EXPECT_EQ(list.GetModel().CellText(0, 1), QStringLiteral("Engine"));  // what GW receives
    EXPECT_EQ(Page(), kPrjPage);
    EXPECT_TRUE(matrix->isVisible());
    EXPECT_EQ(matrix->model()->index(0, CCommMatrixModel::COL_NAME).data().toString(),
              QStringLiteral("Status"));
}
