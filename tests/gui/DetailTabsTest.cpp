// The detail tab host and its three pages: page set-up, tab switching, the
// control layouts, what each list and box shows, the double clicks, and the
// clearing and filling that loading and closing files drive.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DetailControls.h"
#include "DetailFixture.h"
#include "DownView.h"
#include "ProblemsTab.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "PrjTAB.h"
#include "ReportTable.h"
#include "SIGTab.h"
#include "TabPage.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// A database with every kind of text the pages show: attributes with and
// without values at each level, two messages of the same name, signal names
// used in two messages, multiplexing, both byte orders.
CTestDb MakeSampleDb() {
    // AddSig takes no message: each signal goes to the message added just before it, so the order
    // of the calls below decides which signals belong together.
    CTestDb t;
    CDBCFileParsa& db = t.db;
    db.m_szDbComment = "\"Test network\r\nsecond line\"";
    // MakeAttr takes name, type, data, default and value. BusType has a value that differs from
    // its default; Baudrate leaves the last argument out and so stands for an attribute that the
    // database defines but does not set.
    db.m_vecDbAttrDef = {MakeAttr("\"BusType\"", "STRING", "", "\"CAN\"", "\"CAN FD\""),
                         MakeAttr("\"Baudrate\"", "INT", "0 1000000", "500000")};
    db.m_vecMsgAttrDef = {MakeAttr("\"GenMsgCycleTime\"", "INT", "0 10000", "100"),
                          MakeAttr("\"GenMsgSendType\"", "ENUM", "\"Cyclic\",\"Event\"", "\"Cyclic\"")};
    db.m_vecSigAttrDef = {MakeAttr("\"GenSigStartValue\"", "INT", "0 65535", "0"),
                          MakeAttr("\"GenSigSNA\"", "STRING", "", "\"none\"")};

    DBCMSG_T& engine = t.AddMsg("Engine", 8, "\"Engine data\"");
    // An attribute set on a message is a copy of its database-wide definition with m_szValue
    // filled in, so name, type, data and default come along. Here 20 overrides the default of 100.
    DBCAttribute cycle = db.m_vecMsgAttrDef[0];
    cycle.m_szValue = "20";
    DBCAttribute sendType = db.m_vecMsgAttrDef[1];
    // An enumeration's value is an index into its labels, while its default is the quoted label
    // itself. With "Cyclic","Event" the value 1 means Event, which the message page shows as
    // "Event (1)" beside the default "Cyclic (0)".
    sendType.m_szValue = "1";
    engine.m_vecAttr = {cycle, sendType};
    DBCSIG_T& speed = t.AddSig("Speed", 0, 16, 1);
    speed.m_dFactor = 0.1;
    speed.m_dMax = 300;
    speed.m_szUnit = "\"km/h\"";
    speed.m_szReceiver = "ABS,ESP";
    speed.m_szComment = "\"Vehicle speed\r\nover ground\"";
    // The numbers are out of order on purpose of the check below: 2, 0, 1 must come out as 2, 0,
    // 1, so a list that sorted its entries would be noticed.
    speed.m_szValueDesc = "2 \"Two\" 0 \"Stop\" 1 \"One\" ;";
    DBCAttribute start = db.m_vecSigAttrDef[0];
    start.m_szValue = "5";
    speed.m_vecAttr = {start};
    t.AddSig("Checksum", 56, 8, 1);

    // The same name as message 0 but without attributes or a comment. Whatever finds a message by
    // name instead of by index would show the first one's data here.
    t.AddMsg("Engine", 8);
    t.AddSig("Mode", 7, 4, 0).m_nMuxType = 1;
    DBCSIG_T& data = t.AddSig("Data", 15, 8, 0);
    // Both non-zero multiplexing types, 1 on Mode and 2 on Data, appear as "M" in the signal
    // list's Type column; signals left at the default appear as "N".
    data.m_nMuxType = 2;
    data.m_nValueType = 1;
    data.m_dOffset = -40;
    data.m_nSigValType = 1;

    // A 64-byte message, for which the grid must show 64 rows. Its Checksum repeats a signal name
    // from the first message with another start bit, so the name alone does not identify a signal.
    t.AddMsg("Brake", 64);
    t.AddSig("Checksum", 0, 8, 1);
    return t;
}

// The message page's frame line stands over its grid, and its frame's
// signals and status line under its attributes: the two columns they cover,
// each checked to be in that order without overlaps.
std::pair<CRect, CRect> FrameColumns(CMSGTab* msg) {
    const CRect line = GetWindowRect(msg->GetFrameLine()), grid = GetWindowRect(msg->GetGrid());
    const CRect attrs = GetWindowRect(msg->GetAttrList()), sigs = GetWindowRect(msg->GetFrameSigList());
    const CRect status = GetWindowRect(msg->GetFrameStatus());
    EXPECT_LE(line.bottom, grid.top);
    EXPECT_EQ(line.right, grid.right);
    EXPECT_LE(attrs.bottom, sigs.top);
    EXPECT_LE(sigs.bottom, status.top);
    // How the height is divided inside this column is checked only as order and as more room for
    // the signals than for the attributes. The exact outer edges are left to the caller, which
    // compares the returned rectangles.
    EXPECT_GT(sigs.Height(), attrs.Height());
    for (const CRect& rc : {sigs, status}) {
        EXPECT_EQ(rc.left, attrs.left);
        EXPECT_EQ(rc.right, attrs.right);
    }
    // Each result spans a column from the top of its uppermost control to the bottom of its
    // lowest, which lets the layout tests compare it with one expected rectangle.
    return {CRect(grid.left, line.top, grid.right, grid.bottom),
            CRect(attrs.left, attrs.top, attrs.right, status.bottom)};
}

// SetUp only builds and sizes the host, without its first update, so a test can look at the state
// before the pages exist. Tests that need the pages call OnInitialUpdate themselves or go through
// ShowHost, which also puts the window on screen for mouse and keyboard input.
class DetailTest : public CAppTest {
protected:
    void SetUp() override {
        view = std::make_unique<CDownView>();
        view->resize(1200, 300);
    }

    // The host as the application has it: set up, sized, on screen.
    void ShowHost() {
        view->OnInitialUpdate();
        view->show();
        view->resize(1200, 300);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The page getters return null until OnInitialUpdate has run, so the models can be watched
        // only from here on. They are watched before any test fills them.
        watch.Watch(view->GetPrjPage()->GetAttrList()->model());
        watch.Watch(view->GetMsgPage()->GetMsgList()->model());
        watch.Watch(view->GetMsgPage()->GetAttrList()->model());
        watch.Watch(view->GetSigPage()->GetSigList()->model());
        watch.Watch(view->GetSigPage()->GetAttrList()->model());
    }

    void ClickTab(int nTab) {
        QTabBar* bar = view->GetTabCtrl()->GetTabBar();
        // The click goes to the tab bar itself, so the host has to react to the bar's own change
        // of tab, as it does for a user. The bar must be on screen for its tab rectangles to be
        // usable.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(nTab).center());
    }

    static void DoubleClickRow(QAbstractItemView* pList, int nRow) {
        // visualRect is in viewport coordinates, which is why the events go to the viewport and
        // not to the list. nRow counts rows as displayed, after sorting, and the row must not be
        // scrolled out of sight.
        QRect r = pList->visualRect(pList->model()->index(nRow, 0));
        // Qt's item views report a double click only on the item that was pressed last, and treat
        // it as a plain press otherwise. The single click makes this row the pressed one.
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, r.center());
    }

    static void DoubleClickBelowRows(QAbstractItemView* pList) {
        // Three pixels above the lower edge hits empty space only while the rows do not fill the
        // viewport, which holds for the few rows of the sample.
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {},
                           QPoint(10, pList->viewport()->height() - 3));
    }

    // headings and widths run in parallel, one width for each heading, in column order.
    static void ExpectColumns(QTableView* pList, const QStringList& headings,
                              const std::vector<int>& widths) {
        QAbstractItemModel* m = pList->model();
        ASSERT_EQ(m->columnCount(), headings.size());
        for (int c = 0; c < headings.size(); ++c) {
            EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), headings[c]);
            // The widths the lists open at; a heading wider than that widens it.
            int heading = pList->horizontalHeader()->fontMetrics().horizontalAdvance(headings[c]);
            int size = pList->horizontalHeader()->sectionSize(c);
            EXPECT_GE(size, widths[c]) << headings[c].toStdString();
            // A column may exceed its opening width only as far as its heading explains, with
            // under 40 pixels for margins. A heading of 62 pixels in a 60-pixel column may thus
            // make it at most 101 wide.
            if (size > widths[c]) {
                EXPECT_LT(size, heading + 40) << headings[c].toStdString();
            }
            // The role holds horizontal and vertical flags together; the mask drops the vertical
            // ones so that the comparison is about left or centre alone.
            int align =
                m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
            EXPECT_EQ(align, c == 0 || headings[c] == "MSG" ? Qt::AlignHCenter : Qt::AlignLeft)
                << headings[c].toStdString();
        }
    }

    // The databases outlive the host, as the document outlives the panes.
    CTestDb sample = MakeSampleDb();
    // Starts out empty; the project page test gives it nothing but a comment.
    CTestDb bare;
    std::unique_ptr<CDownView> view;
    // Declared after the view and therefore destroyed before it, while the watched models still
    // exist.
    CModelWatch watch;
};

// Shared by the attribute lists of all three pages. Column 3 holds the setting in effect: the
// message and signal pages put the default there when the object has no value of its own, whereas
// the project page leaves it empty.
const QStringList kAttrHeadings = {"I", "Name", "Default", "PRJ Setting", "Type", "Data"};

TEST_F(DetailTest, HostCreatesThePagesOnceAndPlacesThemOnEverySizeChange) {
    // Before the first update a size change has nothing to move.
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    CRect tabAtStart = GetWindowRect(view->GetTabCtrl());
    EXPECT_EQ(tabAtStart, MapDialogRect(CRect(23, 19, 23 + 395, 19 + 157)));
    EXPECT_EQ(view->GetPicture()->size(), QSize(48, 56));
    view->resize(1000, 250);
    EXPECT_EQ(view->GetPrjPage(), nullptr);
    EXPECT_EQ(GetWindowRect(view->GetTabCtrl()), tabAtStart);

    view->OnInitialUpdate();
    CTabPage* tab = view->GetTabCtrl();
    QWidget* pages[4] = {view->GetPrjPage(), view->GetMsgPage(), view->GetSigPage(), view->GetProblemsPage()};
    ASSERT_EQ(tab->GetItemCount(), 4);
    const char* texts[4] = {"PrjView", "MsgView", "SigView", "Problems"};
    CRect inset(2, 2, tabAtStart.Width() - 4, tabAtStart.Height() - 20);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tab->GetItemText(i), texts[i]);
        EXPECT_EQ(tab->GetItemData(i), pages[i]);
        EXPECT_EQ(pages[i]->parentWidget(), tab);
        EXPECT_EQ(pages[i]->isVisibleTo(view.get()), i == 0);
        EXPECT_EQ(GetWindowRect(pages[i]), inset);
    }
    EXPECT_EQ(tab->GetCurSel(), 0);
    EXPECT_EQ(view->GetPrjPage()->GetCommentBox()->toPlainText(), "COMMENTS:");
    EXPECT_EQ(view->GetPrjPage()->GetAttrList()->model()->rowCount(), 0);

    // Every size change puts the pages at L, their controls inside L, the
    // tab control beside the picture.
    // The pages end where the tabs begin.
    view->resize(1200, 300);
    const int tabs = view->TabStripHeight();
    EXPECT_GE(tabs, 20);
    EXPECT_LE(view->height() - tabs, tab->GetTabBar()->y());
    CRect rcL(0, 0, 1200 - 48 - 10, 300 - tabs);
    for (QWidget* page : pages) EXPECT_EQ(GetWindowRect(page), rcL);
    EXPECT_EQ(GetWindowRect(tab), CRect(0, 0, 1142, 300));
    EXPECT_EQ(GetWindowRect(view->GetPicture()), CRect(1142, 5, 1190, 61));
    EXPECT_TRUE(view->GetPicture()->isVisibleTo(view.get()));
    const int cap = PageCaptionHeight(view->GetSigPage()), bottom = rcL.bottom - kPageBottomMargin;
    EXPECT_EQ(GetWindowRect(view->GetPrjPage()->GetAttrList()).bottom, bottom);
    EXPECT_EQ(FrameColumns(view->GetMsgPage()).first, CRect(230, cap, 523, bottom));
    EXPECT_EQ(GetWindowRect(view->GetSigPage()->GetSigList()).TopLeft(), CPoint(0, cap));

    // The repeated first update after a load adds nothing.
    tab->SetCurSel(2);
    view->OnInitialUpdate();
    EXPECT_EQ(tab->GetItemCount(), 4);
    EXPECT_EQ(tab->GetCurSel(), 2);
    EXPECT_EQ(view->GetPrjPage(), pages[0]);
}

TEST_F(DetailTest, SwitchingTabsShowsOnePageAndGivesItTheFocus) {
    ShowHost();
    view->activateWindow();
    // A widget has the keyboard focus only in the active window, so the focus checks below would
    // fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QWidget* pages[4] = {view->GetPrjPage(), view->GetMsgPage(), view->GetSigPage(), view->GetProblemsPage()};
    // Each step differs from the tab before it, starting from page 0, so every click is a real
    // switch. The sequence reaches all four pages and ends on 2, which the checks after the loop
    // rely on.
    for (int sel : {2, 1, 3, 0, 2}) {
        SCOPED_TRACE(sel);
        ClickTab(sel);
        EXPECT_EQ(view->GetTabCtrl()->GetCurSel(), sel);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pages[i]->isVisible(), i == sel);
        EXPECT_TRUE(pages[sel]->hasFocus());
        // hasFocus also holds when a page's focus proxy has the focus. This adds that the widget
        // really focused is the page or lies inside it.
        EXPECT_TRUE(pages[sel]->isAncestorOf(QApplication::focusWidget()));
    }
    // Filling and clearing keep the chosen page.
    view->FillDetails(&sample.db);
    view->ClearDetails();
    EXPECT_EQ(view->GetTabCtrl()->GetCurSel(), 2);
    EXPECT_TRUE(pages[2]->isVisible());
}

TEST_F(DetailTest, EachPagePlacesItsControlsInsideTheGivenRectangle) {
    ShowHost();
    view->ShowPage(1);  // the grid lays itself out when shown
    CPrjTAB* prj = view->GetPrjPage();
    CMSGTab* msg = view->GetMsgPage();
    CSIGTab* sig = view->GetSigPage();
    // A row of captions of the pages' font (the project page's also holds
    // its chooser), the lists down to a small margin.
    prj->LayoutControls(CRect(0, 0, 1000, 300));
    const int capP = GetWindowRect(prj->GetAttrCaption()).Height();
    EXPECT_GE(capP, PageCaptionHeight(prj));
    const int cap = PageCaptionHeight(msg), m = kPageBottomMargin;
    struct {
        const char* what;
        CRect rc;
        std::vector<std::pair<QWidget*, CRect>> expected;
        CRect gridColumn = {}, attrColumn = {};  // of the message page
    } const cases[] = {
        {"project, even width",
         CRect(0, 0, 1000, 300),
         {{prj->GetAttrList(), {0, capP, 490, 300 - m}},
          {prj->GetCommentBox(), {490, capP, 990, 300 - m}},
          {prj->GetAttrCaption(), {0, 0, 400, capP}},
          {prj->GetCommentCaption(), {490, 0, 890, capP}}}},
        {"project, odd width and offset",
         CRect(3, 4, 730, 255),
         {{prj->GetAttrList(), {3, 4 + capP, 356, 255 - m}},
          {prj->GetCommentBox(), {356, 4 + capP, 719, 255 - m}},
          {prj->GetAttrCaption(), {3, 4, 403, 4 + capP}},
          {prj->GetCommentCaption(), {356, 4, 756, 4 + capP}}}},
        // The grid's share of a wide page is wider than its least.
        {"message",
         CRect(0, 0, 1000, 300),
         {{msg->GetMsgList(), {0, cap, 192, 300 - m}},
          {msg->GetCommentBox(), {734, cap, 990, cap + (300 - m - cap) / 2}},
          {msg->GetValueDescList(), {734, cap + (300 - m - cap) / 2 + 5, 990, 300 - m}},
          {msg->GetCaption(0), {0, 0, 192, cap}},
          {msg->GetCaption(1), {202, 0, 458, cap}},
          {msg->GetCaption(3), {734, 0, 990, cap}}},
         {202, cap, 458, 300 - m},
         {468, cap, 724, 300 - m}},
        {"signal, beside the others on a page too low for six rows above them",
         CRect(0, 0, 1000, 220),
         {{sig->GetSigList(), {0, cap, 452, 220 - m}},
          {sig->GetAttrList(), {462, cap, 785, 220 - m}},
          {sig->GetCommentBox(), {795, cap, 989, cap + (220 - m - cap) / 2}},
          {sig->GetValueDescList(), {795, cap + (220 - m - cap) / 2 + 5, 989, 220 - m}},
          {sig->GetCaption(0), {0, 0, 452, cap}},
          {sig->GetCaption(1), {462, 0, 785, cap}},
          {sig->GetCaption(2), {795, 0, 989, cap}}}},
        {"signal, odd width and offset",
         CRect(3, 4, 730, 255),
         {{sig->GetSigList(), {3, 4 + cap, 328, 255 - m}},
          {sig->GetAttrList(), {338, 4 + cap, 570, 255 - m}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prj->LayoutControls(c.rc);
        msg->LayoutControls(c.rc);
        sig->LayoutControls(c.rc);
        for (const auto& [wnd, rc] : c.expected)
            EXPECT_EQ(GetWindowRect(wnd), rc) << wnd->metaObject()->className();
        if (!c.gridColumn.IsRectEmpty()) {
            EXPECT_EQ(FrameColumns(msg), std::make_pair(c.gridColumn, c.attrColumn));
        }
    }
    EXPECT_FALSE(sig->IsStacked());

    // On a narrow page the grid takes cells of 1.6 lines of the lists' font
    // before the attribute column gets what is left of its share; the
    // comment column keeps its share at the right.
    msg->LayoutControls(CRect(3, 4, 730, 255));
    EXPECT_EQ(GetWindowRect(msg->GetMsgList()), CRect(3, 4 + cap, 140, 255 - m));
    EXPECT_EQ(GetWindowRect(msg->GetCommentBox()),
              CRect(537, 4 + cap, 720, 4 + cap + (255 - m - 4 - cap) / 2));
    const auto [gridColumn, attrColumn] = FrameColumns(msg);
    EXPECT_EQ(gridColumn.left, 150);
    EXPECT_GT(gridColumn.Width(), (4 * 727 - 160) / 15);
    EXPECT_GE(msg->GetGrid()->GetGridRect().Width() / 8, msg->fontMetrics().height() * 8 / 5);
    EXPECT_EQ(attrColumn, CRect(gridColumn.right + 10, 4 + cap, 527, 255 - m));

    // A page wide enough for every column: the list above the others, all
    // of its columns in sight.
    sig->LayoutControls(CRect(0, 0, 2600, 500));
    EXPECT_TRUE(sig->IsStacked());
    const CRect list = GetWindowRect(sig->GetSigList());
    EXPECT_EQ(list, CRect(0, cap, 2600, cap + (500 - m - cap) * 3 / 5));
    QHeaderView* header = sig->GetSigList()->horizontalHeader();
    EXPECT_LE(header->sectionPosition(header->count() - 1) + header->sectionSize(header->count() - 1),
              list.Width());
    EXPECT_GE(GetWindowRect(sig->GetAttrList()).top, list.bottom);
    EXPECT_GE(GetWindowRect(sig->GetCommentBox()).top, list.bottom);

    // Long names on a page narrower than the columns as they open: still
    // above the others with every column in sight, the names cut.
    CTestDb t;
    t.AddMsg("Body_Control_Module_Status_Frame_With_A_Long_Name", 8);
    for (int i = 0; i < 4; ++i)
        t.AddSig("Driver_Door_Window_Position_Percent_" + std::to_string(i), 8 * i, 8, 1);
    sig->Fill(&t.db);
    const int natural =
        header->sectionPosition(header->count() - 1) + header->sectionSize(header->count() - 1);
    const CReportTable* table = CReportTable::Of(sig->GetSigList());
    const int chrome = 2 * sig->GetSigList()->frameWidth() +
                       sig->GetSigList()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = table->MinFitWidth() + 20 + chrome;
    ASSERT_LT(w - chrome, natural);
    sig->LayoutControls(CRect(0, 0, w, 500));
    EXPECT_TRUE(sig->IsStacked());
    EXPECT_LE(header->sectionPosition(header->count() - 1) + header->sectionSize(header->count() - 1),
              w - chrome);
    const int nameColumn = 2;
    EXPECT_LT(header->sectionSize(nameColumn),
              sig->GetSigList()->fontMetrics().horizontalAdvance("Driver_Door_Window_Position_Percent_0"));
    // Narrower than the least the columns take: beside the others again.
    sig->LayoutControls(CRect(0, 0, table->MinFitWidth() + chrome - 1, 500));
    EXPECT_FALSE(sig->IsStacked());
    sig->Clear();
}

TEST_F(DetailTest, ProjectPageShowsTheDatabaseAttributesAndComment) {
    ShowHost();
    CPrjTAB* prj = view->GetPrjPage();
    ExpectColumns(prj->GetAttrList(), kAttrHeadings, {20, 60, 60, 160, 60, 100});

    view->FillDetails(&sample.db);
    // This model pointer is used again after the clear and the second fill below, so the page must
    // keep its model and change the rows in it.
    QAbstractItemModel* m = prj->GetAttrList()->model();
    ASSERT_EQ(m->rowCount(), 2);
    // Names and texts without their quotes, the comment with its line break.
    EXPECT_EQ(RowTexts(m, 0), QStringList({"0", "BusType", "CAN", "CAN FD", "STRING", ""}));
    // The database gives no value: the setting stays empty.
    EXPECT_EQ(RowTexts(m, 1), QStringList({"1", "Baudrate", "500000", "", "INT", "0 1000000"}));
    EXPECT_EQ(prj->GetCommentBox()->toPlainText(), "Test network\nsecond line");
    EXPECT_TRUE(prj->GetCommentBox()->isReadOnly());  // read-only, so a long comment scrolls

    // Without project attributes the list is empty and the comment still set.
    bare.db.m_szDbComment = "\"Only a comment\"";
    // Clearing comes before the next fill, so nothing here depends on FillDetails removing earlier
    // rows by itself.
    view->ClearDetails();
    EXPECT_EQ(prj->GetCommentBox()->toPlainText(), "");
    view->FillDetails(&bare.db);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(prj->GetCommentBox()->toPlainText(), "Only a comment");
}

TEST_F(DetailTest, MessagePageShowsADoubleClickedMessage) {
    ShowHost();
    ClickTab(1);
    CMSGTab* page = view->GetMsgPage();
    ExpectColumns(page->GetAttrList(), kAttrHeadings, {20, 60, 60, 160, 60, 100});
    view->FillDetails(&sample.db);
    QListView* list = page->GetMsgList();
    EXPECT_EQ(ColumnTexts(list->model(), 0), QStringList({"Engine", "Engine", "Brake"}));
    QAbstractItemModel* attrs = page->GetAttrList()->model();

    // Without a selected message a double click does nothing.
    DoubleClickBelowRows(list);
    // -1 stands for no message; a shown message is given by its index in the database, which tells
    // the two named Engine apart.
    EXPECT_EQ(page->GetGrid()->GetShownMessage(), -1);
    EXPECT_EQ(attrs->rowCount(), 0);

    // A message with values of its own: an enumeration's value and default
    // show their labels with the index, the index as written in the tooltip.
    DoubleClickRow(list, 0);
    EXPECT_EQ(page->GetGrid()->GetShownMessage(), 0);
    EXPECT_EQ(page->GetGrid()->GetDisplayRecords().size(), 2u);
    ASSERT_EQ(attrs->rowCount(), 2);
    EXPECT_EQ(RowTexts(attrs, 0), QStringList({"0", "GenMsgCycleTime", "100", "20", "INT", "0 10000"}));
    EXPECT_EQ(RowTexts(attrs, 1), QStringList({"1", "GenMsgSendType", "Cyclic (0)", "Event (1)", "ENUM",
                                               "\"Cyclic\",\"Event\""}));
    EXPECT_TRUE(attrs->index(1, 3).data(Qt::ToolTipRole).toString().endsWith(": 1"));
    EXPECT_TRUE(attrs->index(1, 2).data(Qt::ToolTipRole).toString().endsWith(": \"Cyclic\""));
    // A plain number is displayed as it is written in the database, so there is no raw form to add
    // in a tooltip.
    EXPECT_FALSE(attrs->index(0, 3).data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "Engine data");

    // A signal double-clicked on the grid: its value descriptions in file order.
    QAbstractItemModel* values = page->GetValueDescList()->model();
    // Calls the grid's handler with the signal's index within the shown message; 0 is Speed. The
    // comment box changes from the message's text to the signal's.
    page->OnGridSignal(0);
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "Vehicle speed\nover ground");
    EXPECT_EQ(ColumnTexts(values, 0), QStringList({"2", "0", "1"}));
    EXPECT_EQ(ColumnTexts(values, 1), QStringList({"Two", "Stop", "One"}));
    // The second message of the same name, without values of its own; the
    // signal's value descriptions go with the message shown before.
    DoubleClickRow(list, 1);
    EXPECT_EQ(page->GetGrid()->GetShownMessage(), 1);
    EXPECT_EQ(page->GetGrid()->GetDisplayRecords()[0].m_szName, "Mode");
    // The definitions alone decide which rows appear, so a message without values still has both,
    // each with its default as the setting.
    EXPECT_EQ(ColumnTexts(attrs, 3), QStringList({"100", "Cyclic (0)"}));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(values->rowCount(), 0);

    DoubleClickRow(list, 2);
    EXPECT_EQ(page->GetGrid()->GetRowCount(), 64);

    view->ClearDetails();
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(page->GetGrid()->GetShownMessage(), -1);
    EXPECT_EQ(attrs->rowCount(), 0);
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(values->rowCount(), 0);
}

TEST_F(DetailTest, SignalPageListsEverySignalAndShowsADoubleClickedOne) {
    ShowHost();
    ClickTab(2);
    CSIGTab* page = view->GetSigPage();
    // Beside the others, on a page too low for the list above them, the
    // columns open at their widths (above them they share the page's).
    view->resize(1200, 240);
    ASSERT_FALSE(page->IsStacked());
    ExpectColumns(
        page->GetSigList(),
        {"I",    "MSG",       "Name",       "Type",        "StartBit",    "LSB",           "MSB",
         "Size", "ByteOrder", "ValueType",  "Factor",      "VOffset",     "Minimum",       "Maximum",
         "Unit", "Receiver",  "SigvalType", "Multiplexor", "Selected at", "Signal groups", "Value table"},
        {20, 40, 40, 40, 60, 40, 40, 40, 70, 70, 60, 60, 60, 60, 60, 100, 80, 80, 70, 90, 80});
    ExpectColumns(page->GetAttrList(), kAttrHeadings, {20, 60, 60, 100, 60, 100});
    view->resize(1200, 300);

    view->FillDetails(&sample.db);
    QAbstractItemModel* sigs = page->GetSigList()->model();
    ASSERT_EQ(sigs->rowCount(), 5);
    // Numbers in their shortest exact form, the unit without its quotes; a
    // big-endian start bit is the most significant bit.
    const QStringList rows[5] = {
        {"0", "Engine", "Speed", "N",    "0",       "0", "15", "16", "L", "0", "0.1",
         "0", "0",      "300",   "km/h", "ABS,ESP", "0", "",   "",   "",  ""},
        {"1", "Engine", "Checksum", "N", "56", "56", "63", "8", "L", "0", "1",
         "0", "0",      "0",        "",  "",   "0",  "",   "",  "",  ""},
        {"2", "Engine", "Mode", "M", "7", "4", "7", "4", "B", "0", "1",
         "0", "0",      "0",    "",  "",  "0", "",  "",  "",  ""},
        {"3",   "Engine", "Data", "M", "15", "8", "15", "8", "B", "1", "1",
         "-40", "0",      "0",    "",  "",   "1", "",   "",  "",  ""},
        {"4", "Brake", "Checksum", "N", "0", "0", "7", "8", "L", "0", "1",
         "0", "0",     "0",        "",  "",  "0", "",  "",  "",  ""},
    };
    for (int r = 0; r < 5; ++r) EXPECT_EQ(RowTexts(sigs, r), rows[r]) << "row " << r;

    QAbstractItemModel* attrs = page->GetAttrList()->model();
    DoubleClickRow(page->GetSigList(), 0);
    ASSERT_EQ(attrs->rowCount(), 2);
    EXPECT_EQ(RowTexts(attrs, 0), QStringList({"0", "GenSigStartValue", "0", "5", "INT", "0 65535"}));
    EXPECT_EQ(RowTexts(attrs, 1), QStringList({"1", "GenSigSNA", "none", "none", "STRING", ""}));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "Vehicle speed\nover ground");
    QAbstractItemModel* values = page->GetValueDescList()->model();
    EXPECT_EQ(RowTexts(values, 0), QStringList({"2", "Two"}));
    EXPECT_EQ(ColumnTexts(values, 1), QStringList({"Two", "Stop", "One"}));

    // Below the last row nothing changes.
    DoubleClickBelowRows(page->GetSigList());
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "Vehicle speed\nover ground");

    // Return shows the current row too; a signal without texts empties the boxes.
    page->GetSigList()->setCurrentIndex(sigs->index(4, 0));
    QTest::keyClick(page->GetSigList(), Qt::Key_Return);
    EXPECT_EQ(ColumnTexts(attrs, 3), QStringList({"0", "none"}));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(values->rowCount(), 0);

    // Sorted by name, a double click shows the signal on the clicked row.
    CReportTable::Of(page->GetSigList())->SortByColumn(2);
    EXPECT_EQ(ColumnTexts(sigs, 2), QStringList({"Checksum", "Checksum", "Data", "Mode", "Speed"}));
    DoubleClickRow(page->GetSigList(), 4);
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "Vehicle speed\nover ground");

    page->OnDblclkSigList(0);
    view->ClearDetails();
    EXPECT_EQ(sigs->rowCount(), 0);
    EXPECT_EQ(attrs->rowCount(), 0);
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(values->rowCount(), 0);
}

TEST_F(DetailTest, TextsShowTheirEscapesDecoded) {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/escapes.dbc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CTestDb escapes;
    ASSERT_TRUE(escapes.Load(file.readAll().toStdString()));
    ShowHost();
    view->FillDetails(&escapes.db);
    EXPECT_TRUE(view->GetPrjPage()->GetVersionLine()->text().endsWith("2.\"1\""));

    ClickTab(1);
    CMSGTab* msg = view->GetMsgPage();
    DoubleClickRow(msg->GetMsgList(), 0);
    EXPECT_EQ(msg->GetCommentBox()->toPlainText(), R"(The "main" frame, logged to C:\can and a lone \q)");
    EXPECT_EQ(RowTexts(msg->GetAttrList()->model(), 0),
              QStringList({"0", "Owner", "", "Team \"A\"", "STRING", ""}));

    ClickTab(2);
    CSIGTab* sig = view->GetSigPage();
    EXPECT_EQ(ColumnTexts(sig->GetSigList()->model(), 14), QStringList({"km\\h", ""}));
    DoubleClickRow(sig->GetSigList(), 0);
    EXPECT_EQ(sig->GetCommentBox()->toPlainText(), "Speed as \"shown\"");
    DoubleClickRow(sig->GetSigList(), 1);
    EXPECT_EQ(ColumnTexts(sig->GetValueDescList()->model(), 1),
              QStringList({"Park \"P\"", "Back\\slash", "Ends in \\"}));
    // An enumeration's label as shown, its value as written in the tooltip.
    QAbstractItemModel* attrs = sig->GetAttrList()->model();
    EXPECT_EQ(RowTexts(attrs, 0),
              QStringList({"0", "Level", "lo\"w (0)", "hi\\gh (1)", "ENUM", "\"lo\\\"w\",\"hi\\\\gh\""}));
}

TEST_F(DetailTest, LoadingAndClosingFilesClearAndFillEveryPage) {
    ShowHost();
    QTemporaryDir dir(QDir::currentPath() + "/detail-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    // Writes the bytes as given, with no text encoding. The file is closed when f goes out of
    // scope on return, so its content is complete before the document opens it. The lambda returns
    // a value, which rules out ASSERT_TRUE inside it.
    auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    // Has an attribute, a comment, a message and a signal, so each page has something that the
    // second file must displace. That file has no attributes or comment, so leftovers would show.
    QString first =
        write("first.dbc",
              "VERSION \"\"\n\nNS_ :\n\nBS_:\n\nBU_: ECU1 ECU2\n\n"
              "BO_ 100 First: 8 ECU1\n SG_ Alpha : 0|8@1+ (1,0) [0|255] \"\" ECU2\n\n"
              "BA_DEF_  \"DbName\" STRING ;\nBA_DEF_DEF_  \"DbName\" \"\";\nBA_ \"DbName\" \"A\";\n"
              "CM_ \"Database A\";\n");
    QString second = write("second.dbc",
                           "VERSION \"\"\n\nNS_ :\n\nBS_:\n\nBU_: ECU1 ECU2\n\n"
                           "BO_ 200 Second: 8 ECU2\n SG_ Beta : 7|8@0+ (1,0) [0|255] \"\" ECU1\n"
                           " SG_ Gamma : 15|8@0+ (1,0) [0|255] \"\" ECU1\n");
    // The test does not connect the document to the view: the pages must change through opening
    // and closing alone.
    CVelmoraDoc doc;
    CPrjTAB* prj = view->GetPrjPage();
    CMSGTab* msg = view->GetMsgPage();
    CSIGTab* sig = view->GetSigPage();
    QAbstractItemModel* prjAttrs = prj->GetAttrList()->model();
    QAbstractItemModel* msgs = msg->GetMsgList()->model();
    QAbstractItemModel* sigs = sig->GetSigList()->model();

    ASSERT_TRUE(doc.OnOpenDocument(first));
    EXPECT_EQ(prj->GetCommentBox()->toPlainText(), "Database A");
    ASSERT_EQ(prjAttrs->rowCount(), 1);
    EXPECT_EQ(prjAttrs->index(0, 3).data().toString(), "A");
    EXPECT_EQ(ColumnTexts(msgs, 0), QStringList({"First"}));
    EXPECT_EQ(ColumnTexts(sigs, 2), QStringList({"Alpha"}));
    // OnDblclkMsgList takes no row and works on the current one, so that has to be set first. A
    // shown message is needed here to make the later -1 mean something.
    msg->GetMsgList()->setCurrentIndex(msgs->index(0, 0));
    msg->OnDblclkMsgList();
    EXPECT_EQ(msg->GetGrid()->GetShownMessage(), 0);

    // Another file replaces everything, down to the shown message.
    ASSERT_TRUE(doc.OnOpenDocument(second));
    EXPECT_EQ(prj->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(prjAttrs->rowCount(), 0);
    EXPECT_EQ(ColumnTexts(msgs, 0), QStringList({"Second"}));
    EXPECT_EQ(ColumnTexts(sigs, 2), QStringList({"Beta", "Gamma"}));
    // The new file has a message 0 too, so keeping the old index would wrongly put Second on the
    // grid without a double click.
    EXPECT_EQ(msg->GetGrid()->GetShownMessage(), -1);

    doc.OnFileClose();
    EXPECT_EQ(prj->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(prjAttrs->rowCount(), 0);
    EXPECT_EQ(msgs->rowCount(), 0);
    EXPECT_EQ(sigs->rowCount(), 0);

    // A Windows-1252 file's texts are decoded as such ("\xB0" is the degree sign there).
    QString cp1252 =
        write("cp1252.dbc",
              "BU_: INS\n"
              "BO_ 300 INS_Vel: 8 INS\n SG_ INS_Heading_2 : 0|16@1+ (0.01,0) [0|360] \"\" Vector__XXX\n"
              " SG_ Other : 16|8@1+ (1,0) [0|255] \"\" Vector__XXX\n"
              "CM_ SG_ 300 INS_Heading_2 \"0 - 360\xB0, the direction\";\n");
    // A lone B0 byte is not valid UTF-8, so reading the file as UTF-8 could not produce the degree
    // sign expected below.
    ASSERT_TRUE(doc.OnOpenDocument(cp1252));
    QStringList names = ColumnTexts(sigs, 2);
    int heading = static_cast<int>(names.indexOf("INS_Heading_2"));
    // indexOf gives -1 for a missing name; the test stops here rather than pass that on as a row.
    ASSERT_GE(heading, 0);
    sig->OnDblclkSigList(heading);
    EXPECT_TRUE(sig->GetCommentBox()->toPlainText().contains(QStringLiteral("0 - 360\u00B0, the direction")));
    // The document is local to the test while the pages belong to the fixture and outlive it, so
    // the pages are emptied while it still exists.
    doc.OnFileClose();
}

}  // namespace
