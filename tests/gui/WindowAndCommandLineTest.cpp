// The window as it is used with a file open: the diagram's commands from any
// pane, its shape kept across runs and at small sizes, and the command line
// that selects, picks a page and says how it is used.
#include <QAbstractItemView>
#include <QListView>
#include <QFileInfo>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "DBCTreeView.h"
#include "DownView.h"
#include "MSGTab.h"
#include "PrjTAB.h"
#include "SIGTab.h"
#include "Language.h"
#include "ShellFixture.h"
#include "TabPage.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"

// The tree is made the active view before anything is checked, so a command that answered only to
// the active diagram would show up as disabled in the loop below.
TEST_F(ShellTest, DiagramCommandsWorkFromAnyPaneWhileAFileIsOpen) {
    auto* tree = dynamic_cast<CView*>(g_pTreeView);
    auto* diagram = dynamic_cast<CVelmoraView*>(g_pDiagramView->GetPaneWnd());
    ASSERT_TRUE(tree && diagram);
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    frame->SetActiveView(tree, 1);
    for (UINT id : {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMFIT, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        EXPECT_TRUE(Enabled(id)) << id;

    // The tree stays active; the diagram takes the tool and the button shows it.
    frame->RouteCommand(ID_VIEW_ZOOMIN);
    EXPECT_EQ(frame->GetActiveView(), tree);
    EXPECT_EQ(diagram->GetZoomTool(), CZoomView::ZOOM_IN);
    // The update is asked for by hand here. After the right-click below only the event loop runs,
    // so the second check of the button also covers the refresh that comes without a request.
    frame->UpdateCmdUI();
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_ZOOMIN)->isChecked());
    // A right-click cancels the tool, and the button follows without any command.
    QTest::mouseClick(diagram->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    QApplication::processEvents();
    EXPECT_EQ(diagram->GetZoomTool(), CZoomView::ZOOM_NONE);
    EXPECT_FALSE(frame->GetCommandAction(ID_VIEW_ZOOMIN)->isChecked());

    // Print preview from the tree previews the diagram, on a page turned to it.
    bool previewed = false;
    // The application object outlives this test and the lambda refers to the local flag, so the
    // hook has to be cleared again before the function ends.
    theApp.m_fnPrintPreview = [&](QPrinter* printer, std::function<void(QPrinter*)>) {
        previewed = true;
        EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    };
    frame->RouteCommand(ID_FILE_PRINT_PREVIEW);
    theApp.m_fnPrintPreview = {};
    EXPECT_TRUE(previewed);

    // Without a file they are the diagram's alone again.
    frame->RouteCommand(ID_FILE_CLOSE);
    // With the file closed the result depends on which pane is active, so the tree is made active
    // again before the two checks.
    frame->SetActiveView(tree, 1);
    EXPECT_FALSE(Enabled(ID_VIEW_ZOOMIN));
    EXPECT_FALSE(Enabled(ID_FILE_PRINT));
}

// Success is judged three ways: the return value, the written file and the absence of a message
// box. The failing run then has to return false and show its one message.
TEST_F(ShellTest, PrintingWithoutADialogSaysWhetherAnythingWasPrinted) {
    // What -p and -pt report: the printer took the pages, or it did not.
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    // Declared before the printer and therefore destroyed after it, so the folder and the PDF in
    // it are removed only once the printer is gone.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    EXPECT_TRUE(theApp.PrintDiagram(&printer));
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
    // missing and an empty PDF.
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The parent folders do not exist, so the output file cannot be created and printing fails at
    // its start.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/out.pdf")));
    EXPECT_FALSE(theApp.PrintDiagram(&printer));
    // The list was empty after the first print, so its single entry must come from the failed one.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("无法开始打印。")});
}

// Sets a recognisable layout, saves it, destroys the frame and lets the application build another
// one, whose measures must equal the saved ones.
TEST_F(ShellTest, WindowKeepsItsShapeAcrossRuns) {
    frame->showNormal();
    frame->resize(1100, 760);
    QApplication::processEvents();
    frame->m_bProportion = 0;  // as after the user dragged a bar
    // The two splitters get different widths, 222 and 555, so that values restored to the wrong
    // splitter would be noticed. The last argument, 10, is the minimum width.
    frame->m_pWndSplitter->SetColumnInfo(0, 222, 10);
    frame->m_pWndInnerSplitter->SetColumnInfo(0, 555, 10);
    frame->m_pWndSplitter->RecalcLayout();
    frame->m_pWndInnerSplitter->RecalcLayout();
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    down->ShowPage(2);
    int cur = 0, min = 0;
    // The row height is not chosen by the test but read after the layout, so the new frame is
    // compared with what the old one really had.
    frame->m_pWndRightSplitter->GetRowInfo(0, cur, min);
    const int upper = cur;
    frame->SaveWindowState();

    // The next start: a new frame from the same settings.
    delete theApp.m_pMainWnd;
    // From the delete until the frame is assigned again below, the fixture's pointer refers to a
    // destroyed window and must not be used.
    theApp.m_pMainWnd = nullptr;
    ASSERT_TRUE(theApp.InitInstance());
    frame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    QApplication::processEvents();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(1100, 760));
    EXPECT_EQ(frame->m_bProportion, 0);
    frame->m_pWndSplitter->GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 222);
    frame->m_pWndInnerSplitter->GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 555);
    frame->m_pWndRightSplitter->GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, upper);
    // The view is looked up again through the global pointer, because the local one was taken from
    // the first frame.
    EXPECT_EQ(dynamic_cast<CDownView*>(g_pDownView)->GetTabCtrl()->GetCurSel(), 2);
}

TEST_F(ShellTest, DetailTabsKeepFourRowsInASmallWindow) {
    frame->showNormal();
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    // Each size is laid out by the event loop before any page is measured, and again after each
    // page change, since heights read earlier would be stale.
    for (QSize size : {QSize(1024, 680), QSize(1280, 800)}) {
        frame->resize(size);
        QApplication::processEvents();
        for (int page = 0; page < 3; ++page) {
            down->ShowPage(page);
            QApplication::processEvents();
            // The order must follow the page numbers: 0 attributes, 1 messages, 2 signals. The
            // base class is used because the lists are not all tables.
            QAbstractItemView* lists[] = {down->GetPrjPage()->GetAttrList(), down->GetMsgPage()->GetMsgList(),
                                          down->GetSigPage()->GetSigList()};
            QAbstractItemView* list = lists[page];
            // Only pages 0 and 2 may be cast to a table; the message list on page 1 gives its row
            // height through the size hint.
            int rowHeight =
                page == 1 ? list->sizeHintForRow(0) : static_cast<QTableView*>(list)->rowHeight(0);
            // A list without rows yields no usable height (the size hint is then -1), so a text
            // line plus 4 pixels stands in. This also keeps the division below from dividing by
            // zero.
            if (rowHeight <= 0) rowHeight = list->fontMetrics().height() + 4;
            // Integer division counts whole rows only: with rows of 20 pixels, 79 pixels give 3
            // and fail, 80 give 4 and pass.
            EXPECT_GE(list->viewport()->height() / rowHeight, 4)
                << size.width() << "x" << size.height() << " page " << page;
        }
    }
    // The panes above keep the rest.
    EXPECT_GT(frame->m_pWndInnerSplitter->height(), frame->height() / 3);
}

TEST_F(ShellTest, CommandLineSelectsAndTurnsToThePage) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    CVelmoraCommandLineInfo info;
    // The identifier is written as on the bus. A DBC file stores an extended frame with bit 31 set
    // as well, here 0x98FEE017.
    info.m_strSelect = QStringLiteral("msg:0x18FEE017");  // IPC_Odometer, an extended frame
    CDbObject obj;
    QString error;
    ASSERT_TRUE(theApp.ResolveSelection(info, obj, error));
    // With -1 no page is asked for and the kind of the object decides: a message turns the lower
    // pane to page 1.
    theApp.ApplySelection(obj, -1);
    auto* tree = dynamic_cast<CDBCTreeView*>(g_pTreeView);
    CDBCTreeModel::Item item = tree->GetModel().ItemAt(tree->currentIndex());
    EXPECT_EQ(item.nKind, CDBCTreeModel::kMsg);
    EXPECT_EQ(g_pDoc->m_DBCFile.m_vecMsg[item.nDbIndex].m_szName, "IPC_Odometer");
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    EXPECT_EQ(down->GetTabCtrl()->GetCurSel(), 1);
    // --tab picks the page; a name the file lacks selects nothing.
    theApp.ApplySelection(obj, 0);
    EXPECT_EQ(down->GetTabCtrl()->GetCurSel(), 0);
    info.m_strSelect = QStringLiteral("sig:IPC_Odometer.NoSuchSignal");
    // The object still holds the message resolved above, so the next check shows that a failed
    // lookup clears it instead of leaving the old selection.
    EXPECT_FALSE(theApp.ResolveSelection(info, obj, error));
    EXPECT_TRUE(obj.IsNone());
    EXPECT_EQ(error, QStringLiteral("--select sig:IPC_Odometer.NoSuchSignal: 该报文中没有该名称的信号"));
}

TEST(CommandLine, ReadsWhatTheHelpSays) {
    // A status of -1 marks arguments that are accepted, so that the program goes on; 0 and 64 end
    // it with a text.
    struct Case {
        QStringList args;
        int nStatus;
        const char* pszOut;  // a part of what is written, on stdout for 0 and stderr for 64
        std::function<void(const CVelmoraCommandLineInfo&)> check;
    } cases[] = {
        {{"--help"}, 0, "--print-pdf <OUT.pdf>", {}},
        {{"--version"}, 0, "velmora 1.0", {}},
        {{"--bogus", "a.dbc"}, 64, "Unknown option 'bogus'.\nUsage: ", {}},
        {{"--select"}, 64, "Missing value after '--select'", {}},
        {{"--tab", "grid", "a.dbc"}, 64, "--tab takes prj, msg, sig, problems or matrix", {}},
        {{"--size", "800", "--screenshot", "o.png"}, 64, "--size takes WxH", {}},
        {{"a.dbc", "b.dbc"}, 64, "too many files", {}},
        {{"--print-pdf", "o.pdf"}, 64, "--print-pdf needs a DBC file", {}},
        {{"-p"}, 64, "printing needs a file", {}},
        {{"-platform", "offscreen", "-reverse", "a.dbc"}, -1, "", {}},  // Qt's own
        {{"a.dbc"},
         -1,
         "",
         [](const CVelmoraCommandLineInfo& i) {
             EXPECT_EQ(i.m_nShellCommand, CCommandLineInfo::FileOpen);
             EXPECT_EQ(i.m_strFileName, QStringLiteral("a.dbc"));
             EXPECT_FALSE(i.IsUnattended());
         }},
        {{"-pt", "a.dbc", "Office"},
         -1,
         "",
         [](const CVelmoraCommandLineInfo& i) {
             EXPECT_EQ(i.m_nShellCommand, CCommandLineInfo::FilePrintTo);
             EXPECT_EQ(i.m_strPrinterName, QStringLiteral("Office"));
         }},
        {{"-screenshot", "o.png", "--size", "800x600", "--select", "sig:M.S", "--tab", "sig", "a.dbc"},
         -1,
         "",
         [](const CVelmoraCommandLineInfo& i) {
             EXPECT_EQ(i.m_strScreenshot, QStringLiteral("o.png"));
             EXPECT_EQ(i.m_sizeScreenshot, QSize(800, 600));
             EXPECT_EQ(i.m_strSelect, QStringLiteral("sig:M.S"));
             // Pages count from 0 in the order prj, msg, sig, so sig is 2.
             EXPECT_EQ(i.m_nTab, 2);
             EXPECT_TRUE(i.IsUnattended());
         }},
    };
    // The program reads its command line before it chooses a language.
    AfxSetLanguage(QStringLiteral("en"));
    for (const Case& c : cases) {
        CVelmoraCommandLineInfo info;
        QString out, err;
        // The program's own name goes first, as in argv, so the parser sees the case's arguments
        // from index 1 on.
        int status = info.Parse(QStringList{"velmora"} + c.args, out, err);
        std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(status, c.nStatus) << what << "\n" << err.toStdString();
        EXPECT_TRUE((status == 0 ? out : err).contains(QString::fromUtf8(c.pszOut)))
            << what << ":\n"
            << (status == 0 ? out : err).toStdString();
        // Rows without a check hold an empty std::function, and calling one would throw.
        if (c.check) c.check(info);
    }
}
