// Finding in the window: the search box above the tree, its results, the
// steps through them, "Used by" from the tree's context menu, and Back and
// Forward through what was selected.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DBCTreeView.h"
#include "SearchEngine.h"
#include "SearchPanel.h"
#include "ShellFixture.h"
#include "VelmoraDoc.h"

namespace {

// These tests drive the search panel, the tree and the navigation commands of a complete window
// through key presses, mouse clicks and triggered actions. What the user picks ends up in the
// document's selection, and the tests read it back from there and from the tree to see that both
// agree. Searches finish some time after the typing, so results are read only after a wait. A file
// has to be opened before the selection helpers are used, because they look up names in the
// document's database.
class FindTest : public ShellTest {
protected:
    CDBCTreeView* Tree() { return dynamic_cast<CDBCTreeView*>(g_pTreeView); }
    CSearchPanel* Panel() { return Tree()->GetSearchPanel(); }
    void Command(UINT nID) {
        // QAction::trigger does nothing on a disabled action, so the enabled states are brought up
        // to date first. The assertion below leaves only this helper, not the test that called it.
        frame->UpdateCmdUI();
        QAction* a = frame->GetCommandAction(nID);
        ASSERT_TRUE(a);
        a->trigger();
    }
    // Types a query and waits until its results are all in.
    void Type(const QString& strQuery) {
        // Emptied first, as the keys would otherwise be added to the previous query.
        Panel()->GetEdit()->clear();
        QTest::keyClicks(Panel()->GetEdit(), strQuery);
        // qWaitFor keeps events running while it waits, and gives up after five seconds. A timeout
        // is reported with the query, and the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Panel()->IsSearching(); }, 5000)) << strQuery.toStdString();
    }
    QStringList RowNames() {
        QStringList names;
        for (const SEARCHROW_T& row : Panel()->GetModel().Rows()) names << row.strName;
        return names;
    }
    // The kind decides which vector the index belongs to. With no selection, or one of another
    // kind, the result is an empty string, so a comparison with a name fails without touching a
    // vector.
    QString Current() {
        const CDbObject obj = g_pDoc->m_selection.GetCurrent();
        const CDBCFileParsa& db = g_pDoc->m_DBCFile;
        switch (obj.nKind) {
            case CDbObject::Node:
                return QString::fromStdString(db.m_vecNode[obj.nIndex].m_szName.str());
            case CDbObject::Msg:
                return QString::fromStdString(db.m_vecMsg[obj.nIndex].m_szName.str());
            case CDbObject::Sig:
                return QString::fromStdString(db.m_vecSig[obj.nIndex].m_szName.str());
            default:
                return {};
        }
    }
    // An invalid current index yields no data and so an empty string.
    QString TreeCurrent() { return Tree()->currentIndex().data().toString(); }
};

TEST_F(FindTest, TypingListsResultsThatEnterAndF3Select) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    EXPECT_EQ(frame->GetCommandAction(ID_EDIT_FIND)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_FALSE(Enabled(ID_EDIT_FIND_NEXT));
    Command(ID_EDIT_FIND);
    ASSERT_TRUE(Panel()->isVisible());
    // The tree's items start below the panel.
    EXPECT_GE(Tree()->viewport()->geometry().top(), Panel()->geometry().bottom());

    Type(QStringLiteral("wheelspeed"));
    // Name prefixes before names that hold the word.
    EXPECT_EQ(RowNames(), (QStringList{QStringLiteral("WheelSpeedFL"), QStringLiteral("WheelSpeedFR"),
                                       QStringLiteral("WheelSpeedRL"), QStringLiteral("WheelSpeedRR"),
                                       QStringLiteral("ABS_WheelSpeeds")}));
    EXPECT_EQ(Panel()->GetStatusText(), QStringLiteral("5 个结果"));
    // The matched part of each line is painted on a highlight.
    const QImage image = Panel()->GetList()->viewport()->grab().toImage();
    int nHighlight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) nHighlight += image.pixelColor(x, y) == QColor(255, 214, 64);
    EXPECT_GT(nHighlight, 5 * 20);
    if (qEnvironmentVariableIsSet("FIND_SHOT")) frame->grab().save(qEnvironmentVariable("FIND_SHOT"));

    QTest::keyClick(Panel()->GetEdit(), Qt::Key_Return);
    EXPECT_EQ(Current(), QStringLiteral("WheelSpeedFL"));
    EXPECT_EQ(TreeCurrent(), QStringLiteral("WheelSpeedFL"));
    EXPECT_TRUE(Enabled(ID_EDIT_FIND_NEXT));
    Command(ID_EDIT_FIND_NEXT);
    EXPECT_EQ(Current(), QStringLiteral("WheelSpeedFR"));
    Command(ID_EDIT_FIND_PREV);
    Command(ID_EDIT_FIND_PREV);  // round the start to the last
    EXPECT_EQ(Current(), QStringLiteral("ABS_WheelSpeeds"));

    // Typing more narrows the list; a number finds a message by identifier.
    Type(QStringLiteral("0x210"));
    EXPECT_EQ(RowNames(), QStringList{QStringLiteral("ABS_WheelSpeeds")});
    Type(QStringLiteral("pgn:0xFEE0 sig:"));
    EXPECT_EQ(RowNames(), (QStringList{QStringLiteral("TripDistance"), QStringLiteral("TotalDistance")}));
    // A double-click selects too.
    QListView* list = Panel()->GetList();
    const QRect rc = list->visualRect(Panel()->GetModel().index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rc.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rc.center());
    EXPECT_EQ(Current(), QStringLiteral("TotalDistance"));

    // A query that does not parse says why and lists nothing.
    Type(QStringLiteral("/(a/"));
    EXPECT_TRUE(RowNames().isEmpty());
    EXPECT_EQ(Panel()->GetStatusText(),
              QStringLiteral("无效的正则表达式 /(a/：'(' 缺少对应的 ')'（第 2 个字符）"))
        << Panel()->GetStatusText().toStdString();
    Type(QStringLiteral("nothing-like-this"));
    EXPECT_EQ(Panel()->GetStatusText(), QStringLiteral("无结果"));

    QTest::keyClick(Panel()->GetEdit(), Qt::Key_Escape);
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Tree()->viewport()->geometry().top(), Tree()->frameWidth());
}

TEST_F(FindTest, TextsAreFoundAndShownWithTheirEscapesDecoded) {
    ASSERT_TRUE(theApp.OpenDocumentFile(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/escapes.dbc")));
    Command(ID_EDIT_FIND);
    Type(QStringLiteral("main\" frame"));
    ASSERT_EQ(Panel()->GetModel().Rows().size(), 1u);
    const SEARCHROW_T& row = Panel()->GetModel().Rows()[0];
    EXPECT_EQ(row.strText, QStringLiteral(R"(The "main" frame, logged to C:\can and a lone \q)"));
    // The highlight covers what was typed, in the text as shown.
    EXPECT_EQ(row.strText.mid(row.nMatchPos, row.nMatchLen), QStringLiteral("main\""));
    Type(QStringLiteral("value:\\slash"));
    ASSERT_EQ(Panel()->GetModel().Rows().size(), 1u);
    EXPECT_EQ(Panel()->GetModel().Rows()[0].strText, QStringLiteral(R"(1 = Back\slash)"));
    // The form the file writes is not what is shown.
    Type(QStringLiteral(R"(C:\\can)"));
    EXPECT_TRUE(RowNames().isEmpty());
}

TEST_F(FindTest, ManyResultsAreCountedAndALoadWaitsForTheSearch) {
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("many.dbc"));
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BU_: A\n");
        for (int m = 1; m <= 3000; ++m)
            file.write(
                QStringLiteral("BO_ %1 M%1: 8 A\n SG_ S%1 : 0|8@1+ (1,0) [0|0] \"\" A\n").arg(m).toUtf8());
    }
    ASSERT_TRUE(theApp.OpenDocumentFile(strPath));
    Command(ID_EDIT_FIND);
    Type(QStringLiteral("msg:m"));
    EXPECT_EQ(Panel()->GetModel().rowCount(), static_cast<int>(CSearchPanel::kShown));
    EXPECT_TRUE(Panel()->GetStatusText().endsWith(QStringLiteral(" 个结果，显示前 1000 个")) ||
                Panel()->GetStatusText().endsWith(QStringLiteral(" 个结果，显示前 1,000 个")))
        << Panel()->GetStatusText().toStdString();
    EXPECT_TRUE(Panel()->GetStatusText().startsWith(QStringLiteral("3")));

    // Typing on and loading again while a search runs: the load waits for
    // it, and the old database's results are gone.
    QTest::keyClicks(Panel()->GetEdit(), QStringLiteral("1"));
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Panel()->IsSearching(); }, 5000));
    EXPECT_EQ(RowNames(), QStringList());
    Type(QStringLiteral("msg:abs"));
    EXPECT_EQ(RowNames(), QStringList{QStringLiteral("ABS_WheelSpeeds")});
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(RowNames().isEmpty());
}

TEST_F(FindTest, UsedByFromTheTreesContextMenu) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    g_pDoc->m_selection.Select({CDbObject::Sig, 0});  // EngineSpeed
    const QModelIndex index = Tree()->currentIndex();
    ASSERT_EQ(index.data().toString(), QStringLiteral("EngineSpeed"));
    const QPoint pt = Tree()->visualRect(index).center();
    // The menu is modal: choose its item once it shows.
    QStringList items;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) items << a->text();
        menu->actions().first()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, Tree()->viewport()->mapToGlobal(pt));
    QApplication::sendEvent(Tree()->viewport(), &event);
    EXPECT_EQ(items, QStringList{QStringLiteral("引用位置")});
    ASSERT_TRUE(Panel()->isVisible());
    // Its message, then its receivers in node order.
    const std::vector<SEARCHROW_T>& rows = Panel()->GetModel().Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].strName, QStringLiteral("ECM_EngineStatus"));
    EXPECT_EQ(rows[0].strField, QStringLiteral("carrier"));
    QStringList receivers;
    for (std::size_t i = 1; i < rows.size(); ++i) receivers << rows[i].strName;
    receivers.sort();
    EXPECT_EQ(receivers, (QStringList{QStringLiteral("GW"), QStringLiteral("IPC"), QStringLiteral("TCM")}));
    EXPECT_EQ(Panel()->GetStatusText(), QStringLiteral("EngineSpeed 的引用位置：4 个结果"));
    QTest::keyClick(Panel()->GetList(), Qt::Key_Return);
    EXPECT_EQ(Current(), QStringLiteral("ECM_EngineStatus"));

    // A node: the messages it sends, then those it receives.
    Panel()->ShowUsedBy({CDbObject::Node, g_pDoc->m_selection.NodeOf({CDbObject::Msg, 0})});
    ASSERT_FALSE(Panel()->GetModel().Rows().empty());
    EXPECT_EQ(Panel()->GetModel().Rows().front().strName, QStringLiteral("ECM_EngineStatus"));
    EXPECT_EQ(Panel()->GetModel().Rows().front().strField, QStringLiteral("tx"));
    EXPECT_EQ(Panel()->GetModel().Rows().back().strField, QStringLiteral("rx"));
}

TEST_F(FindTest, BackAndForwardRetraceTheSelections) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    // Opening a file leaves nothing to go back to, so the first selection below is where the way
    // back ends.
    EXPECT_FALSE(Enabled(ID_NAV_BACK));
    EXPECT_FALSE(Enabled(ID_NAV_FORWARD));
    EXPECT_EQ(frame->GetCommandAction(ID_NAV_BACK)->shortcut(), QKeySequence(QStringLiteral("Alt+Left")));
    // A click in the tree, a search result and a selection from elsewhere.
    const QModelIndex node = Tree()->GetModel().index(0, 0, Tree()->GetRootItem());
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualRect(node).center());
    // Kept as read, since which node comes first depends on the sample file.
    const QString strFirst = Current();
    ASSERT_FALSE(strFirst.isEmpty());
    Command(ID_EDIT_FIND);
    Type(QStringLiteral("sig:yawrate"));
    QTest::keyClick(Panel()->GetEdit(), Qt::Key_Return);
    EXPECT_EQ(Current(), QStringLiteral("YawRate"));
    // Selected through the hub, without the tree or the panel, and still expected in the history,
    // which now runs: first node, YawRate, EngineSpeed.
    g_pDoc->m_selection.Select({CDbObject::Sig, 0});
    EXPECT_EQ(Current(), QStringLiteral("EngineSpeed"));

    EXPECT_TRUE(Enabled(ID_NAV_BACK));
    Command(ID_NAV_BACK);
    EXPECT_EQ(Current(), QStringLiteral("YawRate"));
    // Going back must move the tree along with the document's selection.
    EXPECT_EQ(TreeCurrent(), QStringLiteral("YawRate"));
    Command(ID_NAV_BACK);
    EXPECT_EQ(Current(), strFirst);
    EXPECT_FALSE(Enabled(ID_NAV_BACK));
    // The mouse's forward button.
    QTest::mouseClick(Tree()->viewport(), Qt::ForwardButton);
    EXPECT_EQ(Current(), QStringLiteral("YawRate"));
    // EngineSpeed is still ahead of YawRate, so there is one more step forward.
    EXPECT_TRUE(Enabled(ID_NAV_FORWARD));
    // A new selection drops the way forward.
    g_pDoc->m_selection.Select({CDbObject::Sig, 1});
    EXPECT_FALSE(Enabled(ID_NAV_FORWARD));
    QTest::mouseClick(Tree()->viewport(), Qt::BackButton);
    EXPECT_EQ(Current(), QStringLiteral("YawRate"));

    // Closing the file forgets the way back.
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(Enabled(ID_NAV_BACK));
    EXPECT_FALSE(Enabled(ID_NAV_FORWARD));
}

}  // namespace
