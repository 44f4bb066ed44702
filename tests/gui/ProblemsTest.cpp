// Load feedback in the window: files that are not DBC files refused with the
// previous file kept, the status bar's summary, the Problems page, and the
// tree's marks on objects with problems.
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "DBCTreeModel.h"
#include "DBCTreeView.h"
#include "DownView.h"
#include "ProblemModel.h"
#include "ProblemsTab.h"
#include "ShellFixture.h"
#include "TabPage.h"
#include "VelmoraDoc.h"
#include "resource.h"

namespace {

// Opens files through the application object and checks that the parts of the window agree on what
// the load found. The helpers go from the global down view to its Problems page and read that
// list's rows as text. One test opens a good file, offers four that are refused and compares
// title, status and data with what they were before; the other opens a file with three problems
// and follows one from the list to the selection and the tree.
class ProblemsTest : public ShellTest {
protected:
    CDownView* Down() const { return dynamic_cast<CDownView*>(g_pDownView); }
    QTableView* List() const { return Down()->GetProblemsPage()->GetProblemList(); }
    // Reads through the model attached to the view, so nRow counts in the current sort order:
    // after a sort the same number can name another problem.
    QStringList Row(int nRow) const {
        QStringList cells;
        for (int c = 0; c < CProblemModel::COL_COUNT; ++c)
            cells << List()->model()->index(nRow, c).data().toString();
        return cells;
    }
};

TEST_F(ProblemsTest, WhatIsNotADbcFileIsRefusedAndWhatWasOpenStays) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    const QString title = frame->windowTitle();
    const QString status = frame->GetMessageText();
    // The blank file gets the same text and code as the empty one. All four are tried in turn on
    // one open document, so each pass also checks that the refusals before it left the sample in
    // place.
    const struct {
        const char* pszPath;
        const char* pszReason;
        DBCRefusal nRefusal;
    } kFiles[] = {{VELMORA_TEXT_FILE, "不是 DBC 文件：未找到 DBC 语句", drNoStatement},
                  {VELMORA_BINARY_FILE, "不是 DBC 文件：二进制文件", drBinary},
                  {VELMORA_EMPTY_DBC, "不是 DBC 文件：空文件", drEmpty},
                  {VELMORA_BLANK_DBC, "不是 DBC 文件：空文件", drEmpty}};
    for (const auto& file : kFiles) {
        SCOPED_TRACE(file.pszPath);
        // Emptied for each file, so that a count of 1 means one message for this refusal alone.
        boxes.clear();
        EXPECT_FALSE(theApp.OpenDocumentFile(QString::fromUtf8(file.pszPath)));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0],
                  QString::fromUtf8(file.pszPath) + QStringLiteral("：") + QString::fromUtf8(file.pszReason));
        EXPECT_EQ(g_pDoc->m_nRefusal, file.nRefusal);
        // Nothing of the sample is gone or changed.
        EXPECT_EQ(g_pDoc->m_DBCFile.m_vecMsg.size(), 7u);
        EXPECT_EQ(g_pDoc->GetPathName(), kSample);
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_EQ(frame->GetMessageText(), status);
        EXPECT_EQ(theApp.GetRecentFileList()->GetNames(), QStringList{kSample});
        auto* tree = dynamic_cast<CDBCTreeView*>(g_pTreeView);
        EXPECT_EQ(tree->model()->rowCount(tree->model()->index(0, 0)), 7);  // the sample's nodes
    }
}

TEST_F(ProblemsTest, StatusBarPageAndTreeShowTheProblemsAndADoubleClickSelects) {
    ASSERT_TRUE(theApp.OpenDocumentFile(QStringLiteral(VELMORA_PROBLEM_DBC)));
    EXPECT_EQ(frame->GetMessageText(),
              QStringLiteral("problems.dbc：4 个节点，2 个报文，3 个信号，2 个警告，1 条提示"));
    CDownView* down = Down();
    EXPECT_EQ(down->GetTabCtrl()->GetItemText(CDownView::PAGE_PROBLEMS), QStringLiteral("问题"));
    down->ShowPage(CDownView::PAGE_PROBLEMS);
    ASSERT_EQ(List()->model()->rowCount(), 3);
    EXPECT_EQ(Row(0),
              (QStringList{"警告", "3", "sig:Status.Speed", "最大值 7000 大于信号可取的最高值 6553.5"}));
    EXPECT_EQ(Row(1), (QStringList{"警告", "4", "sig:Status.Gear", "与信号“Speed”重叠"}));
    EXPECT_EQ(Row(2), (QStringList{"提示", "6", "node:Display", "节点“Display”未在 BU_ 中声明"}));
    // Sorted by severity, descending: notes first.
    List()->horizontalHeader()->setSortIndicator(CProblemModel::COL_SEVERITY, Qt::DescendingOrder);
    EXPECT_EQ(Row(0)[2], QStringLiteral("node:Display"));

    // A double-click selects the row's object everywhere; the page stays.
    List()->horizontalHeader()->setSortIndicator(CProblemModel::COL_LINE, Qt::AscendingOrder);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {},
                       List()->visualRect(List()->model()->index(1, 3)).center());
    const CDbObject selected = g_pDoc->m_selection.GetCurrent();
    // nIndex is used below as a position in m_vecSig, which holds only for a signal, so the kind
    // is asserted first.
    ASSERT_EQ(selected.nKind, CDbObject::Sig);
    EXPECT_EQ(g_pDoc->m_DBCFile.m_vecSig[static_cast<std::size_t>(selected.nIndex)].m_szName, "Gear");
    auto* tree = dynamic_cast<CDBCTreeView*>(g_pTreeView);
    EXPECT_EQ(tree->currentIndex().data().toString(), QStringLiteral("Gear"));
    EXPECT_EQ(down->GetTabCtrl()->GetCurSel(), CDownView::PAGE_PROBLEMS);

    // The tree marks Gear and lists its problem; Status, without problems of its own, is plain.
    const QModelIndex gear = tree->currentIndex();
    EXPECT_EQ(gear.data(Qt::ToolTipRole).toString(), QStringLiteral("第 4 行：警告：与信号“Speed”重叠"));
    const QModelIndex status = gear.parent();
    // An invalid value means no tooltip at all, not an empty one.
    EXPECT_FALSE(status.data(Qt::ToolTipRole).isValid());
    // QIcon has no equality operator, so icons are drawn at 16 by 16 and their pixels compared.
    auto Image = [](const QVariant& icon) { return icon.value<QIcon>().pixmap(16, 16).toImage(); };
    EXPECT_NE(Image(gear.data(Qt::DecorationRole)), theApp.LoadIcon(IDI_TREE_SIG).pixmap(16, 16).toImage());
    EXPECT_EQ(Image(status.data(Qt::DecorationRole)), theApp.LoadIcon(IDI_TREE_MSG).pixmap(16, 16).toImage());
}

}  // namespace
