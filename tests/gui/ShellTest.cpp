// The application as a user starts and drives it: start-up state, menus and
// toolbar with their prompts and tooltips, command routing, opening and
// closing files, the recent-file list, the XML and ARXML notices, print
// set-up, the platform tree and tab, and the sheet tabs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSettings>
#include <QListView>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include "DownView.h"
#include "MainFrm.h"
#include "MSGTab.h"
#include "MainTabView.h"
#include "SIGTab.h"
#include "TabPage.h"
#include "VelmoraView.h"
#include "PaneRegistry.h"
#include "PlatformSelTreeView.h"
#include "PrjTAB.h"
#include "ShellFixture.h"
#include "Velmora.h"
#include "VelmoraDoc.h"
#include "resource.h"

// SetUp has already run InitInstance on cleared settings and without a file, so these are the
// defaults: they must not depend on what an earlier test or run stored.
TEST_F(ShellTest, StartsUntitledWithOneDiagramTabAndItsBars) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("无标题 - Velmora"));
    EXPECT_TRUE(frame->isMaximized());
    // The panes hold the start-up proportions of the maximised window.
    EXPECT_EQ(frame->m_pWndSplitter->GetColumnIdeal(0), frame->GetClientRect().Width() * 15 / 100);
    // The database tree, in row 0 of the left splitter, must get more than half of the frame's
    // height; the platform tree below it takes the rest.
    EXPECT_GT(frame->m_pWndLeftSplitter->GetPane(0, 0)->height(), frame->GetClientRect().Height() / 2);
    std::vector<QWidget*> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->windowTitle(), QStringLiteral("Velmora"));
    EXPECT_TRUE(sheets[0]->isVisible());
    EXPECT_EQ(frame->GetActiveView(), dynamic_cast<CView*>(g_pDiagramView));

    QStringList popups;
    for (QAction* a : frame->menuBar()->actions()) popups << a->text();
    EXPECT_EQ(popups, (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "帮助(&H)"}));
    QStringList file;
    // Each entry becomes its command id followed by its text, or "-" for a separator, so a single
    // comparison covers ids, captions, shortcuts and order. The open command, for example, reads
    // "57601打开DBC(&O)...\tCtrl+O".
    for (QAction* a : frame->GetMenuBarPopup(0)->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : QString::number(a->data().toUInt()) + a->text());
    EXPECT_EQ(file, (QStringList{"57601打开DBC(&O)...\tCtrl+O", "32775打开XML", "32778打开ARXML", "57602关闭",
                                 "32816与其他文件比较...", "32817导出…", "32819打开日志(&L)...\tCtrl+L", "-",
                                 "57607打印(&P)...\tCtrl+P", "57609打印预览(&V)",
                                 "57606打印设置(&R)...", "-", "57616最近文件", "-", "57665退出(&X)"}));
    EXPECT_EQ(
        frame->m_pWndToolBar->GetButtonIds(),
        (std::vector<UINT>{ID_FILE_OPEN, 0, ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMFIT, 0, ID_APP_ABOUT,
                           ID_FILE_OPENXML, ID_FILE_OPENARXML, 0, ID_NAV_BACK, ID_NAV_FORWARD}));
    CStatusBar* bar = frame->GetStatusBar();
    ASSERT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("就绪"));
    EXPECT_EQ(bar->GetPaneText(1), QStringLiteral("大写"));
    EXPECT_EQ(bar->GetPaneText(2), QStringLiteral("数字"));
    EXPECT_EQ(bar->GetPaneText(3), QStringLiteral("滚动"));
    QAction* open = frame->GetCommandAction(ID_FILE_OPEN);
    EXPECT_EQ(open->statusTip(), QStringLiteral("打开DBC文档"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("打开"));
    EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    auto* platform = dynamic_cast<CPlatformSelTreeView*>(frame->m_pWndLeftSplitter->GetPane(1, 0));
    ASSERT_TRUE(platform);
    // The chip is a child of the vendor item, so the vendor must start expanded for the chip to be
    // in sight without a click.
    QStandardItem* root = platform->GetRootItem();
    EXPECT_EQ(root->text(), QStringLiteral("TI"));
    ASSERT_EQ(root->rowCount(), 1);
    EXPECT_EQ(root->child(0)->text(), QStringLiteral("TMS570"));
    EXPECT_TRUE(platform->isExpanded(root->index()));
}

TEST_F(ShellTest, ToolbarAndMenuShowEachCommandsPromptAndTooltip) {
    // The string of a command is its status prompt, then its tooltip; a
    // command without a string, or a string without a tooltip part, shows
    // none, and a command without a string leaves the message area empty.
    struct Case {
        UINT id;
        QString prompt, tooltip;
    } cases[] = {
        {ID_FILE_OPEN, "打开DBC文档", "打开"},
        {ID_VIEW_ZOOMIN, "放大", ""},
        {ID_APP_ABOUT, "显示程序信息，版本号和版权", "关于"},
        {ID_FILE_OPENXML, "", ""},
        {ID_FILE_OPENARXML, "", ""},
    };
    // Moving the pointer to this pane leaves the button, which has to bring the idle text back
    // before the next case starts.
    QWidget* away = frame->m_pWndLeftSplitter->GetPane(0, 0);
    // An empty prompt and a missing one read alike as text. The visibility of this label tells
    // them apart: it hides while a command's prompt is up, even for ID_FILE_OPENXML, whose prompt
    // is empty.
    QLabel* idle = frame->GetStatusBar()->GetPane(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QWidget* button = frame->m_pWndToolBar->widgetForAction(frame->GetCommandAction(c.id));
        ASSERT_TRUE(button);
        QTest::mouseMove(button);
        EXPECT_EQ(frame->GetMessageText(), c.prompt);
        EXPECT_FALSE(idle->isVisible());  // "就绪" gives way, also to an empty prompt
        // The last tooltip fades out first.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        // The help event is sent directly, so the test does not depend on the hover delay. It
        // carries the same point twice, in the button's coordinates and in the screen's.
        QHelpEvent help(QEvent::ToolTip, button->rect().center(),
                        button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &help);
        // A tooltip that is not showing counts as an empty string, so the same comparison serves
        // commands with a tooltip ("打开") and without one (ID_VIEW_ZOOMIN).
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tooltip);
        QToolTip::hideText();
        QTest::mouseMove(away);
        EXPECT_EQ(frame->GetMessageText(), QStringLiteral("就绪"));
    }

    // The same in the File menu.
    QMenu* file = frame->GetMenuBarPopup(0);
    // popup() returns at once, where exec() would block here until the menu closed.
    file->popup(frame->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    // The order matters: an entry with no prompt, then one with a prompt, then again one without.
    // The text of ID_FILE_OPEN must therefore appear and must also be cleared by the next entry
    // while the menu is still open.
    for (const Case& c : {cases[3], cases[0], cases[4]}) {
        QTest::mouseMove(file, file->actionGeometry(frame->GetCommandAction(c.id)).center());
        EXPECT_EQ(frame->GetMessageText(), c.prompt) << c.id;
    }
    file->hide();
    // Closing the menu ends the prompt just as leaving a toolbar button does.
    EXPECT_EQ(frame->GetMessageText(), QStringLiteral("就绪"));
}

TEST_F(ShellTest, PrintSetupChoosesPrinterAndPageForLaterPrints) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("setup.pdf"));
    QStringList printers;
    // The print dialog in set-up use: choose the printer (here the PDF file,
    // the one every machine has) and, through its properties, a landscape page.
    OnNextModal([&](QWidget* dlg) {
        // This runs inside the dialog's own event loop, started by the timer of OnNextModal. The
        // handler therefore has to be installed before RouteCommand opens the dialog.
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("打印设置"));
        auto* choice = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_TRUE(choice);
        // The names are collected here and checked after the command returns, when the dialog is
        // closed.
        for (int i = 0; i < choice->count(); ++i) printers << choice->itemText(i);
        // The PDF entry is the last one in the list, after whatever printers the machine has.
        choice->setCurrentIndex(choice->count() - 1);
        dlg->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
        // The inner handler is installed while the print dialog is the active modal widget.
        // OnNextModal remembers that dialog as the one to pass over and so waits for the
        // properties dialog, which the click below opens.
        OnNextModal([](QWidget* properties) {
            properties->findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
            ClickOk(properties);
        });
        dlg->findChild<QPushButton*>(QStringLiteral("properties"))->click();
        ClickOk(dlg);
    });
    frame->RouteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_FALSE(printers.isEmpty());
    // This pointer is used to the end of the test: the cancelled set-up and the later print are
    // both checked against the same printer object.
    QPrinter* printer = theApp.GetPrinter();
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), pdf);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);

    // Cancelling a later set-up keeps that choice.
    OnNextModal([](QWidget* dlg) {
        // The handler changes the file name but presses no button. OnNextModal then rejects the
        // dialog that is still open, and this is the cancel under test.
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(name);
        name->setText(QStringLiteral("/tmp/other.pdf"));
    });
    frame->RouteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(printer->outputFileName(), pdf);

    // The next print starts from the chosen printer and page: the diagram
    // lands in the file, on a landscape page.
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    // Printing goes to the active view, and the command is enabled for the diagram but not for the
    // tree, so the diagram is made active first.
    frame->SetActiveView(dynamic_cast<CView*>(g_pDiagramView), 1);
    QPrinter* printed = nullptr;
    // The hook stands in for the print dialog. It keeps the printer it is handed, to show that the
    // print starts from the one set up above, and returns true to let the print go on.
    theApp.m_fnPrintDialog = [&](QPrinter* p) {
        printed = p;
        return true;
    };
    frame->RouteCommand(ID_FILE_PRINT);
    // The hook refers to the local variable printed and TearDown does not reset it, so it has to
    // be cleared before this test returns.
    theApp.m_fnPrintDialog = {};
    EXPECT_EQ(printed, printer);
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    QByteArray bytes = out.readAll();
    // A PDF page states its size as "/MediaBox [x0 y0 x1 y1]". The searched text is 11 characters
    // long, so box + 11 is the first byte after the bracket, and the cut at "]" leaves the four
    // numbers. For "0 0 842 595", corners[2] is 842 and corners[3] is 595, a landscape page.
    int box = bytes.indexOf("/MediaBox [");
    ASSERT_GE(box, 0);
    QList<QByteArray> corners = bytes.mid(box + 11, 40).split(']').first().simplified().split(' ');
    ASSERT_EQ(corners.size(), 4);
    EXPECT_GT(corners[2].toDouble(), corners[3].toDouble());  // wider than high
    // Later tests print with a fresh choice.
    printer->setOutputFileName(QString());
    // The printer belongs to theApp, which outlives the test, and TearDown leaves it alone, so the
    // orientation is put back here.
    printer->setPageOrientation(QPageLayout::Portrait);
}

TEST_F(ShellTest, DetailTabsKeepTheirShareUntilABarIsDragged) {
    // The frame starts maximised; it is made a normal window so that the sizes set below take
    // effect.
    frame->showNormal();
    CSplitterWnd* right = frame->m_pWndRightSplitter;
    QWidget* down = right->GetPane(1, 0);
    auto Share = [&] { return double(down->height()) / right->height(); };
    // At every size, and as the window grows and shrinks, the detail tabs
    // have their share of the right column and the bar between shows.
    for (QSize size : {QSize(1024, 680), QSize(1728, 972), QSize(3400, 1100), QSize(1024, 680)}) {
        frame->resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(size.width());
        EXPECT_GE(Share(), CMainFrame::kDetailShare);
        EXPECT_LE(Share(), 0.7);
        EXPECT_TRUE(right->GetPane(0, 0)->isVisible());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. An upper pane with
        // top 0 and height 200 has bottom 199; the bar starts at 200 and the detail tabs at 200 +
        // kBarSize. No gap or overlap is allowed.
        EXPECT_EQ(right->GetPane(0, 0)->geometry().bottom() + 1 + CSplitterWnd::kBarSize, down->y());
    }
    // A maximise keeps them too.
    frame->OnSize(SIZE_MAXIMIZED, frame->width(), frame->height());
    EXPECT_EQ(frame->m_bProportion, 1);

    // Dragging the bar: the user's size stays when the window changes.
    frame->resize(1280, 800);
    QApplication::processEvents();
    // Half a bar above the top of the lower pane lies inside the bar, given in the coordinates of
    // the splitter, which receives the mouse events.
    QPoint bar(right->width() / 2, down->y() - CSplitterWnd::kBarSize / 2);
    QTest::mousePress(right, Qt::LeftButton, {}, bar);
    // A move event names no button as its cause but lists the left one as held, which is what
    // marks it as a drag. Moving 100 pixels up makes the upper pane smaller and the detail tabs
    // larger.
    QMouseEvent move(QEvent::MouseMove, QPointF(bar.x(), bar.y() - 100),
                     right->mapToGlobal(QPointF(bar.x(), bar.y() - 100)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(right, &move);
    QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(bar.x(), bar.y() - 100));
    EXPECT_EQ(frame->m_bProportion, 0);
    // The height after the drag is the reference for the rest of the test. Growing the frame from
    // 800 to 900 must leave it as it is, so the extra height goes to the detail tabs.
    const int upper = right->GetPane(0, 0)->height();
    frame->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_EQ(right->GetPane(0, 0)->height(), upper);

    // Details only: the tabs take the column, and give it back.
    ASSERT_TRUE(frame->RouteCommand(ID_VIEW_DETAILS_ONLY));
    QApplication::processEvents();
    EXPECT_FALSE(right->GetPane(0, 0)->isVisible());
    // Equal heights mean that the bar has gone as well as the upper pane.
    EXPECT_EQ(down->height(), right->height());
    frame->UpdateCmdUI();
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_DETAILS_ONLY)->isChecked());
    // A double-click on the tabs brings the panes above back.
    auto* tabs = dynamic_cast<CDownView*>(g_pDownView)->GetTabCtrl()->GetTabBar();
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_TRUE(right->GetPane(0, 0)->isVisible());
    // The upper pane returns at the height the user dragged it to, not at its start-up proportion.
    EXPECT_EQ(right->GetPane(0, 0)->height(), upper);
}

TEST_F(ShellTest, CommandsFollowTheActiveView) {
    // Enabled() runs UpdateCmdUI before it reads the action, so each check sees the state for the
    // view that is active at that moment.
    EXPECT_TRUE(Enabled(ID_FILE_PRINT));  // the diagram is active after start-up
    EXPECT_TRUE(Enabled(ID_VIEW_ZOOMIN));
    EXPECT_TRUE(Enabled(ID_VIEW_ZOOMFIT));
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));
    EXPECT_TRUE(Enabled(ID_FILE_OPEN));
    EXPECT_TRUE(Enabled(ID_FILE_CLOSE));

    // F6 moves on to the next pane; with the tree active the zoom commands are off.
    auto* tree = dynamic_cast<CView*>(g_pTreeView);
    // The tree is the first pane in the F6 order and the platform tree below it the second. One
    // step forward and one back return to the tree, and a further step back wraps to the last
    // pane, the detail tabs.
    frame->SetActiveView(tree, 1);
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));
    EXPECT_FALSE(Enabled(ID_VIEW_ZOOMIN));
    EXPECT_FALSE(Enabled(ID_VIEW_ZOOMOUT));
    EXPECT_FALSE(Enabled(ID_VIEW_ZOOMFIT));
    EXPECT_TRUE(Enabled(ID_FILE_CLOSE));
    frame->RouteCommand(ID_NEXT_PANE);
    EXPECT_EQ(frame->GetActiveView(), dynamic_cast<CView*>(frame->m_pWndLeftSplitter->GetPane(1, 0)));
    frame->RouteCommand(ID_PREV_PANE);
    EXPECT_EQ(frame->GetActiveView(), tree);
    frame->RouteCommand(ID_PREV_PANE);  // wraps round to the detail tabs
    EXPECT_EQ(frame->GetActiveView(), dynamic_cast<CView*>(g_pDownView));
}

TEST_F(ShellTest, OpenAndCloseASampleThroughTheMenus) {
    // The file dialog hook returns nextOpenFile, so the path must be set before the command runs.
    // The hook also records "title|filter", which is compared below.
    nextOpenFile = kSample;
    frame->RouteCommand(ID_FILE_OPEN);
    EXPECT_EQ(dialogs, (QStringList{"打开|Velmora 文件 (*.dbc);;所有文件(*.*)"}));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("velmora_sample.dbc - Velmora"));
    EXPECT_EQ(g_pDoc->m_DBCFile.m_bLoaded, 1);
    EXPECT_FALSE(g_pDoc->m_DBCFile.m_vecMsg.empty());
    // On a failure the texts of the unexpected message boxes are printed.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    frame->RouteCommand(ID_FILE_CLOSE);
    EXPECT_EQ(g_pDoc->m_DBCFile.m_bLoaded, 0);
    EXPECT_TRUE(g_pDoc->GetPathName().isEmpty());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("无标题 - Velmora"));
}

TEST_F(ShellTest, UnreadableFileIsReportedAndTheWindowStays) {
    EXPECT_FALSE(theApp.OpenDocumentFile(QStringLiteral("/nonexistent/x.dbc")));
    // The message box hook collects the text and answers OK. The count is asserted because the
    // next line reads the first entry.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("/nonexistent/x.dbc"));
    EXPECT_EQ(theApp.m_pMainWnd, frame);
}

TEST_F(ShellTest, XmlNoticeThenFileOpenStillOffersDbcFiles) {
    // The XML and ARXML commands leave their own filter and extension in the document template.
    // The test first confirms this change and then checks that File Open is not affected by it.
    frame->RouteCommand(ID_FILE_OPENXML);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("功能尚在开发中，请您留意我们的官网https://velmora.example"));
    QString filter;
    theApp.GetDocTemplate()->GetDocString(filter, CDocTemplate::filterName);
    EXPECT_EQ(filter, QStringLiteral("平台配置文件(*.xml)"));
    frame->RouteCommand(ID_FILE_OPENARXML);
    theApp.GetDocTemplate()->GetDocString(filter, CDocTemplate::filterExt);
    EXPECT_EQ(filter, QStringLiteral(".arxml"));
    theApp.GetDocTemplate()->GetDocString(filter, CDocTemplate::windowTitle);
    EXPECT_EQ(filter, QStringLiteral("Velmora"));

    nextOpenFile.clear();  // the user cancels
    frame->RouteCommand(ID_FILE_OPEN);
    // One recorded dialog in all means that the two notice commands asked for no file.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].contains("Velmora 文件 (*.dbc)"));
}

TEST_F(ShellTest, RecentFilesKeepTheFourNewest) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        QString p = dir.filePath(QStringLiteral("f%1.dbc").arg(i));
        // The copies have different paths, so each open adds an entry of its own to the list.
        QFile::copy(kSample, p);
        paths << p;
        ASSERT_TRUE(theApp.OpenDocumentFile(p));
    }
    // These are the organisation and application names that SetUp clears, so the list holds
    // nothing but this test's files. After f1 to f5 are opened in turn, File1 is f5 (paths[4]) and
    // File4 is f2 (paths[1]); f1 has dropped out.
    QSettings s(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Velmora"));
    EXPECT_EQ(s.value("Recent File List/File1").toString(), paths[4]);
    EXPECT_EQ(s.value("Recent File List/File4").toString(), paths[1]);
    EXPECT_FALSE(s.contains("Recent File List/File5"));

    QMenu* file = frame->GetMenuBarPopup(0);
    // The signal is emitted by hand so that the menu does what it does on opening without being
    // shown.
    emit file->aboutToShow();
    QStringList recent;
    for (QAction* a : file->actions())
        if (a->data().toUInt() >= ID_FILE_MRU_FILE1 && a->data().toUInt() <= ID_FILE_MRU_FILE16)
            recent << a->text();
    ASSERT_EQ(recent.size(), 4);
    EXPECT_TRUE(recent[0].startsWith("&1 ") && recent[0].endsWith("f5.dbc"));

    // Choosing an entry opens that file.
    frame->RouteCommand(ID_FILE_MRU_FILE1 + 3);
    EXPECT_EQ(g_pDoc->GetPathName(), paths[1]);
}

TEST_F(ShellTest, PlatformTabOpensOnceAndSheetTabsSwitch) {
    auto* platform = dynamic_cast<CPlatformSelTreeView*>(frame->m_pWndLeftSplitter->GetPane(1, 0));
    QModelIndex chip = platform->GetRootItem()->child(0)->index();
    platform->setCurrentIndex(chip);
    QRect r = platform->visualRect(chip);
    // The chip is double-clicked twice: the first adds the sheet, the second must find it and add
    // no other. The new sheet stays hidden and disabled until its tab is clicked.
    QTest::mouseDClick(platform->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(platform->viewport(), Qt::LeftButton, {}, r.center());
    std::vector<QWidget*> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1]->windowTitle(), QStringLiteral("TMS570"));
    EXPECT_FALSE(sheets[1]->isVisible());
    EXPECT_FALSE(sheets[1]->isEnabled());

    // Clicking the second tab shows it and hides the diagram; the first brings it back.
    CSheetsWnd* strip = g_pMainTabView->GetSheets();
    const CRect& area = strip->GetTabArea();
    QPoint onFirst(area.left + 10 + 8 + 4, area.Height() / 2);
    QWidget* second = nullptr;
    // Where the second tab starts depends on the width of the first, so the strip is scanned pixel
    // by pixel. The first x that belongs to sheets[1] is its left edge; the click goes 5 pixels
    // further in, and setting second ends the loop.
    for (int x = area.left; x < area.right && !second; ++x) {
        if (strip->GetSheetFromPoint(x, area.Height() / 2) == sheets[1]) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x + 5, area.Height() / 2));
            second = sheets[1];
        }
    }
    ASSERT_TRUE(second);
    EXPECT_TRUE(sheets[1]->isVisible());
    EXPECT_TRUE(sheets[1]->isEnabled());
    EXPECT_FALSE(sheets[0]->isVisible());
    EXPECT_EQ(sheets[1]->geometry(), sheets[0]->geometry());  // placed over the tab area at once
    QTest::mouseClick(strip, Qt::LeftButton, {}, onFirst);
    EXPECT_TRUE(sheets[0]->isVisible());
    EXPECT_FALSE(sheets[1]->isVisible());
}

TEST_F(ShellTest, PlatformTreeIsDrawnLikeTheDatabaseTree) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));  // the bus item gets its nodes, and a button
    auto* tree = dynamic_cast<CTreeView*>(frame->m_pWndLeftSplitter->GetPane(0, 0));
    auto* platform = dynamic_cast<CPlatformSelTreeView*>(frame->m_pWndLeftSplitter->GetPane(1, 0));
    ASSERT_TRUE(tree && platform);
    const UINT classic = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
    EXPECT_EQ(tree->GetTreeStyle(), classic);
    EXPECT_EQ(platform->GetTreeStyle(), classic);
    QApplication::processEvents();

    // Left of its text, a row shows its button and lines only.
    auto branches = [](QTreeView* view, const QModelIndex& index) {
        // The item's rectangle begins after the indentation, so the strip from x = 0 to r.left()
        // holds the branch drawing without the text.
        QRect r = view->visualRect(index);
        return view->viewport()->grab(QRect(0, r.top(), r.left(), r.height())).toImage();
    };
    // Each tree's only top-level item, open, with children: the same box and line.
    QImage bus = branches(tree, tree->model()->index(0, 0));
    QImage vendor = branches(platform, platform->GetRootItem()->index());
    EXPECT_FALSE(bus.isNull());
    // QImage compares size as well as pixels, so row height and indentation must agree too, not
    // just the box and the line.
    EXPECT_EQ(vendor, bus);
    // "TMS570" hangs from a line.
    QImage chip = branches(platform, platform->GetRootItem()->child(0)->index());
    // The corner pixel serves as the background colour. Each pixel that differs from it adds one
    // to drawn, since a true comparison counts as 1.
    QRgb background = chip.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < chip.height(); ++y)
        for (int x = 0; x < chip.width(); ++x) drawn += chip.pixel(x, y) != background;
    EXPECT_GT(drawn, 4);
}

TEST_F(ShellTest, ScreenshotShowsTheChineseMenuTexts) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    // Every character of the menu bar has a glyph in some installed font, so
    // nothing is drawn as a box.
    QFont font = frame->menuBar()->font();
    for (QAction* a : frame->menuBar()->actions()) {
        for (QChar ch : a->text()) {
            // ASCII characters, such as the "(&F)" of a caption, are passed over; the check is for
            // the Chinese ones.
            if (ch.unicode() < 0x80) continue;
            bool found = false;
            for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
                // One installed family with the glyph is enough, whether or not it is the menu's
                // own font, because Qt falls back to other fonts for missing characters.
                QRawFont raw = QRawFont::fromFont(QFont(family));
                if (raw.supportsCharacter(ch)) found = true;
            }
            EXPECT_TRUE(found) << "no glyph for U+" << std::hex << static_cast<unsigned>(ch.unicode());
        }
    }
    QPixmap shot = frame->grab();
    EXPECT_FALSE(shot.isNull());
    // The name is relative, so the picture is written to the working directory of the test run.
    EXPECT_TRUE(shot.save(QStringLiteral("shell_screenshot.png")));
}

TEST_F(ShellTest, DroppedFileOpensLikeFileOpen) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kSample)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events go straight to the frame in the order of a real drag: the enter has to be
    // accepted before a drop would follow. Both point to the same data object, which must live
    // until the drop is handled.
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    EXPECT_EQ(g_pDoc->GetPathName(), QFileInfo(kSample).absoluteFilePath());
    EXPECT_EQ(g_pDoc->m_DBCFile.m_bLoaded, 1);
}

TEST_F(ShellTest, EditCopyTakesTheSelectedRowsOfTheFocusedList) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    frame->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the test waits for that
    // before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    ASSERT_TRUE(down);
    // The signal page must be the current tab first, because a list on a hidden page cannot take
    // the focus.
    down->GetTabCtrl()->GetTabBar()->setCurrentIndex(2);
    QTableView* sigs = down->GetSigPage()->GetSigList();
    sigs->setFocus();
    ASSERT_TRUE(sigs->hasFocus());
    EXPECT_EQ(frame->GetActiveView(), dynamic_cast<CView*>(down));
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));  // nothing selected yet

    sigs->selectRow(1);
    // trigger() does nothing on a disabled action, so this must hold before the copy is attempted.
    ASSERT_TRUE(Enabled(ID_EDIT_COPY));
    // With an empty clipboard, the text read below can come only from this copy.
    QApplication::clipboard()->clear();
    frame->GetCommandAction(ID_EDIT_COPY)->trigger();
    QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // One heading line and one selected row. Rows count from 0, and so does the "序号" column here:
    // selecting row 1, the second one, gives a line that starts with "1".
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("序号\t报文\t名称\t类型\t起始位"));
    EXPECT_TRUE(lines[1].startsWith("1\t"));

    // With the tree focused there is nothing to copy.
    dynamic_cast<QWidget*>(g_pTreeView)->setFocus();
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
}

TEST_F(ShellTest, ToolbarAndStatusBarShowAndHide) {
    EXPECT_TRUE(frame->m_pWndToolBar->isVisible());
    frame->UpdateCmdUI();
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_TOOLBAR)->isChecked());
    // Both commands are toggles: the first call hides the bar and the same command shows it again
    // below. The check mark is read after UpdateCmdUI has brought it up to date.
    frame->RouteCommand(ID_VIEW_TOOLBAR);
    frame->RouteCommand(ID_VIEW_STATUS_BAR);
    frame->UpdateCmdUI();
    EXPECT_FALSE(frame->m_pWndToolBar->isVisible());
    EXPECT_FALSE(frame->GetStatusBar()->isVisible());
    EXPECT_FALSE(frame->GetCommandAction(ID_VIEW_TOOLBAR)->isChecked());
    frame->RouteCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(frame->m_pWndToolBar->isVisible());
}

// A plain TEST is enough, as the dialog is built directly and needs no main window.
TEST(AboutBox, ShowsNameVersionAndCloses) {
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("关于 Velmora"));
    QStringList texts;
    for (QLabel* l : dlg.findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Velmora 1.0 版")));
    QList<QPushButton*> buttons = dlg.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("确定"));
    // show() returns at once, unlike exec(), so the click can follow in the same function and
    // result() can be read after it.
    dlg.show();
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
