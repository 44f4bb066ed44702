/*
 * Builds the main window and keeps its layout, from nested splitters down to the settings that
 * outlive a session. OnCreate makes the bars and registers commands, then OnCreateClient fills the
 * panes and turns the proportions on. From then on each OnSize lays the bars out afresh, until a
 * drag or restored dragged sizes clear m_bProportion. KeepDetailRows and SetDetailsOnly both work
 * on the upper row of the right splitter, so they share m_bDetailsOnly and m_nUpperBeforeDetails
 * with the layout code. SaveWindowState and RestoreWindowState do nothing before the panes exist.
 */
#include "MainFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMouseEvent>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "DBCListView.h"
#include "DBCTreeView.h"
#include "DownView.h"
#include "MainTabView.h"
#include "PlatformSelTreeView.h"
#include "SearchPanel.h"
#include "TabPage.h"
#include "Velmora.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// OnCreate passes the number of entries as a literal 4, which has to change along with this array.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Where the window's shape is kept, beside the recent-file list.
const char kWindowGroup[] = "Window";
// List rows the detail tabs keep in view however small the window.
constexpr int kDetailRows = 4;

// Wraps a view class in a factory, so that CreateView can construct the view with the parent it
// chooses.
template <class T>
ViewFactory Make() {
    return [](QWidget* parent) -> CView* { return new T(parent); };
}

}  // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

// Returns 0 on success and -1 when a bar cannot be set up; the commands and the event filter are
// then not installed.
int CMainFrame::OnCreate() {
    m_pWndToolBar = new CToolBar(this);
    m_pWndToolBar->setObjectName(QStringLiteral("toolbar"));
    m_pWndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    if (!LoadToolBar(m_pWndToolBar, IDR_MAINFRAME)) {
        TRACE("Failed to create toolbar\n");
        return -1;
    }
    addToolBar(Qt::TopToolBarArea, m_pWndToolBar);

    m_pWndStatusBar = new CStatusBar(this);
    if (!m_pWndStatusBar->SetIndicators(kIndicators, 4)) {
        TRACE("Failed to create status bar\n");
        return -1;
    }
    SetStatusBar(m_pWndStatusBar);
    RegisterFindCommands();
    OnCommand(ID_VIEW_DETAILS_ONLY, [this] { SetDetailsOnly(!m_bDetailsOnly); });
    OnUpdateCommandUI(ID_VIEW_DETAILS_ONLY, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_pWndRightSplitter != nullptr);
        pCmdUI->SetCheck(m_bDetailsOnly);
    });
    // The mouse's back and forward buttons move through the history wherever they are pressed.
    qApp->installEventFilter(this);
    return 0;
}

// Looked up on each call, not stored: the cast gives null both while g_pTreeView is null and when
// it is some other kind of tree pane.
CSearchPanel* CMainFrame::GetSearchPanel() const {
    auto* tree = dynamic_cast<CDBCTreeView*>(g_pTreeView);
    return tree ? tree->GetSearchPanel() : nullptr;
}

// The handlers test g_pDoc and the search panel each time they run, because registration happens
// before the panes are built.
void CMainFrame::RegisterFindCommands() {
    auto Loaded = [] { return g_pDoc && g_pDoc->m_DBCFile.m_bLoaded; };
    OnCommand(ID_EDIT_FIND, [this] {
        if (CSearchPanel* panel = GetSearchPanel()) panel->Open();
    });
    OnUpdateCommandUI(ID_EDIT_FIND, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(GetSearchPanel() != nullptr); });
    for (UINT nID : {ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREV}) {
        // nID is captured by value, so the one loop body gives each command its own direction: 1
        // for next, -1 for previous.
        OnCommand(nID, [this, nID] {
            if (CSearchPanel* panel = GetSearchPanel()) panel->Step(nID == ID_EDIT_FIND_NEXT ? 1 : -1);
        });
        OnUpdateCommandUI(nID, [this, Loaded](CCmdUI* pCmdUI) {
            CSearchPanel* panel = GetSearchPanel();
            pCmdUI->Enable(Loaded() && panel && panel->GetModel().rowCount() > 0);
        });
    }
    OnCommand(ID_NAV_BACK, [] {
        if (g_pDoc) g_pDoc->m_history.GoBack();
    });
    OnCommand(ID_NAV_FORWARD, [] {
        if (g_pDoc) g_pDoc->m_history.GoForward();
    });
    OnUpdateCommandUI(ID_NAV_BACK,
                      [](CCmdUI* pCmdUI) { pCmdUI->Enable(g_pDoc && g_pDoc->m_history.CanGoBack()); });
    OnUpdateCommandUI(ID_NAV_FORWARD,
                      [](CCmdUI* pCmdUI) { pCmdUI->Enable(g_pDoc && g_pDoc->m_history.CanGoForward()); });
}

// Returns 1 on success and 0 when a nested splitter cannot be made. pContext must not be null, as
// the tab host's factory is taken from it. The pane sizes are only starting values: a window of
// 1200 by 900 gives the tree 300 by 600 and the detail tabs 900 by 300, until the proportions are
// first applied.
BOOL CMainFrame::OnCreateClient(CCreateContext* pContext) {
    CRect rc = GetWindowRect();
    int W = rc.Width(), H = rc.Height();

    m_pWndSplitter = new CSplitterWnd(this);
    m_pWndSplitter->CreateStatic(this, 1, 2, 0x50000000, AFX_IDW_PANE_FIRST);
    setCentralWidget(m_pWndSplitter);

    // A nested splitter is a child of the outer one and takes the id of the cell it fills; that id
    // is what places it in the cell.
    m_pWndLeftSplitter = new CSplitterWnd(m_pWndSplitter);
    if (!m_pWndLeftSplitter->CreateStatic(m_pWndSplitter, 2, 1, 0x50800000,
                                          m_pWndSplitter->IdFromRowCol(0, 0))) {
        TRACE("Failed to create nested splitter\n");
        return 0;
    }
    m_pWndLeftSplitter->CreateView(0, 0, Make<CDBCTreeView>(), CSize(W / 4, (H * 2) / 3), pContext);
    g_pTreeView = dynamic_cast<CTreePane*>(dynamic_cast<CView*>(m_pWndLeftSplitter->GetPane(0, 0)));
    m_pWndLeftSplitter->CreateView(1, 0, Make<CPlatformSelTreeView>(), CSize(W / 4, H / 3), pContext);

    m_pWndRightSplitter = new CSplitterWnd(m_pWndSplitter);
    if (!m_pWndRightSplitter->CreateStatic(m_pWndSplitter, 2, 1, 0x50800000,
                                           m_pWndSplitter->IdFromRowCol(0, 1))) {
        TRACE("Failed to create nested splitter\n");
        return 0;
    }
    m_pWndRightSplitter->CreateView(1, 0, Make<CDownView>(), CSize((W * 3) / 4, H / 3), pContext);

    m_pWndInnerSplitter = new CSplitterWnd(m_pWndRightSplitter);
    if (!m_pWndInnerSplitter->CreateStatic(m_pWndRightSplitter, 1, 2, 0x50800000,
                                           m_pWndRightSplitter->IdFromRowCol(0, 0))) {
        TRACE("Failed to create nested splitter\n");
        return 0;
    }
    // Created ahead of the tab host, so g_pListView is already set while the tab host's view is
    // being built.
    m_pWndInnerSplitter->CreateView(0, 1, Make<CDBCListView>(), CSize((W * 2) / 4, H / 4), pContext);
    g_pListView = dynamic_cast<CListPane*>(dynamic_cast<CView*>(m_pWndInnerSplitter->GetPane(0, 1)));
    m_pWndInnerSplitter->CreateView(0, 0, pContext->m_pNewViewClass, CSize((W * 2) / 4, H / 4), pContext);
    m_pWndRightSplitter->installEventFilter(this);
    // Sizes the user gives by dragging are kept from then on.
    for (CSplitterWnd* splitter :
         {m_pWndSplitter, m_pWndLeftSplitter, m_pWndRightSplitter, m_pWndInnerSplitter})
        connect(splitter, &CSplitterWnd::barDragged, this, [this] { m_bProportion = 0; });

    // Set last: ApplyProportions tests only the outer splitter for null and then uses all four, so
    // a size change arriving halfway through must not reach it.
    m_bProportion = 1;
    return 1;
}

void CMainFrame::OnSize(UINT, int, int) {
    if (m_bProportion) ApplyProportions();
}

// Fractions of a pixel are dropped for the columns and the left rows, so 15% of 1210 gives 181.
// The detail tabs' share is rounded up instead: in a right column 601 high they get 271, from
// 270.45, and the upper row has the other 330 less the bar.
void CMainFrame::ApplyProportions() {
    if (!m_pWndSplitter) return;
    CRect rc = GetClientRect();
    const int Wc = rc.Width(), Hc = rc.Height();
    auto part = [](int v, double f) { return static_cast<int>(v * f); };
    m_pWndSplitter->SetColumnInfo(0, part(Wc, 0.15), 10);
    m_pWndSplitter->SetColumnInfo(1, part(Wc, 0.75), 10);
    // The outer splitter sizes the right one, whose height is read next, so this layout has to
    // come first.
    m_pWndSplitter->RecalcLayout();
    // The rows share the height the panes have, between the toolbar and the
    // status bar: the detail tabs hold a list, a grid and a decoded frame,
    // and get their share of it (rounded up) at every size.
    const int column = m_pWndRightSplitter->height();
    const int upper = column - CSplitterWnd::kBarSize - static_cast<int>(std::ceil(column * kDetailShare));
    m_pWndLeftSplitter->SetRowInfo(0, part(Hc, 0.75), 10);
    m_pWndLeftSplitter->RecalcLayout();
    if (!m_bDetailsOnly) {
        m_pWndRightSplitter->SetRowInfo(0, upper, 10);
        m_pWndRightSplitter->RecalcLayout();
    } else {
        // The hidden upper row is left alone; only the height it will come back to follows the
        // window.
        m_nUpperBeforeDetails = upper;
    }
    m_pWndInnerSplitter->SetColumnInfo(0, part(Wc, 0.7), 10);
    m_pWndInnerSplitter->SetColumnInfo(1, part(Wc, 0.3), 10);
    m_pWndInnerSplitter->RecalcLayout();
    m_pWndInnerSplitter->RecalcLayout();
}

// Asking for the present state changes nothing, which also keeps a second "on" from storing the
// hidden row's 0 as the height to return to. The flag changes before ApplyProportions and
// KeepDetailRows run, since both read it.
void CMainFrame::SetDetailsOnly(bool bOn) {
    if (!m_pWndRightSplitter || bOn == (m_bDetailsOnly != 0)) return;
    int cur = 0, min = 0;
    m_pWndRightSplitter->GetRowInfo(0, cur, min);
    if (bOn) {
        // Below its minimum the upper row is not shown, nor its bar.
        m_nUpperBeforeDetails = cur;
        m_bDetailsOnly = 1;
        m_pWndRightSplitter->SetRowInfo(0, 0, 10);
    } else {
        m_bDetailsOnly = 0;
        // At least the minimum of 10, or the row would stay hidden after the mode is switched off.
        m_pWndRightSplitter->SetRowInfo(0, std::max(m_nUpperBeforeDetails, 10), 10);
    }
    m_pWndRightSplitter->RecalcLayout();
    // While the proportions hold they overrule the stored height, as the window may have changed
    // size in the meantime.
    if (m_bProportion) ApplyProportions();
    KeepDetailRows();
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* e) {
    // The bar moves before the splitter lays its rows out at the new size.
    if (pWatched == m_pWndRightSplitter && e->type() == QEvent::Resize) KeepDetailRows();
    // The filter sits on the application, so presses meant for any widget pass here. Back and
    // Forward are consumed, even with nowhere to go, and do not reach the widget under the
    // pointer; without a document they pass through.
    if (e->type() == QEvent::MouseButtonPress && g_pDoc) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
        if (button == Qt::BackButton || button == Qt::ForwardButton) {
            if (button == Qt::BackButton)
                g_pDoc->m_history.GoBack();
            else
                g_pDoc->m_history.GoForward();
            return true;
        }
    }
    return CFrameWnd::eventFilter(pWatched, e);
}

// Needs the lists' rows on screen, so it leaves the layout alone in details-only mode, where the
// tabs have the whole column.
void CMainFrame::KeepDetailRows() {
    auto* down = m_pWndRightSplitter ? dynamic_cast<CDownView*>(m_pWndRightSplitter->GetPane(1, 0)) : nullptr;
    if (!down || m_bDetailsOnly) return;
    int avail = m_pWndRightSplitter->height() - CSplitterWnd::kBarSize;
    if (avail <= 0) return;
    // The panes above keep a third of the height at least.
    int upper = std::max(avail / 3, avail - down->GetHeightForListRows(kDetailRows));
    // The upper row is only ever made smaller here. With 600 to share and 250 needed by the tabs
    // it may keep 350; if they need 450 it keeps 200, the third, and the tabs get less than they
    // asked for.
    if (m_pWndRightSplitter->GetRowIdeal(0) > upper) {
        m_pWndRightSplitter->SetRowInfo(0, upper, 10);
        m_pWndRightSplitter->RecalcLayout();
    }
}

// The base class has the first say; only the zoom and print commands it leaves unhandled go on to
// the diagram. pCmdUI is passed along, so the state of a menu item comes from the same place as
// the command.
bool CMainFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (CFrameWnd::OnCmdMsg(nID, pCmdUI)) return true;
    switch (nID) {
        case ID_VIEW_ZOOMIN:
        case ID_VIEW_ZOOMOUT:
        case ID_VIEW_ZOOMFIT:
        case ID_FILE_PRINT:
        case ID_FILE_PRINT_DIRECT:
        case ID_FILE_PRINT_PREVIEW:
            break;
        default:
            return false;
    }
    if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded || !g_pDiagramView) return false;
    auto* diagram = dynamic_cast<CView*>(g_pDiagramView->GetPaneWnd());
    // When the diagram is itself the active view, the base class's answer stands.
    return diagram && diagram != GetActiveView() && diagram->OnCmdMsg(nID, pCmdUI);
}

// Saved before the base class handles the close, while the panes the state is read from still
// exist.
void CMainFrame::closeEvent(QCloseEvent* e) {
    SaveWindowState();
    CFrameWnd::closeEvent(e);
}

void CMainFrame::SaveWindowState() const {
    CWinApp* app = AfxGetApp();
    auto* down = m_pWndRightSplitter ? dynamic_cast<CDownView*>(m_pWndRightSplitter->GetPane(1, 0)) : nullptr;
    if (!app || !m_pWndSplitter || !down) return;
    auto settings = app->OpenSettings();
    settings->beginGroup(QLatin1String(kWindowGroup));
    settings->setValue(QStringLiteral("Geometry"), saveGeometry());
    int cur = 0, min = 0;
    // The order is outer column, left row, right row, inner column; RestoreWindowState reads the
    // list back by index, so both must change together.
    QList<QVariant> bars;
    m_pWndSplitter->GetColumnInfo(0, cur, min);
    bars << cur;
    m_pWndLeftSplitter->GetRowInfo(0, cur, min);
    bars << cur;
    m_pWndRightSplitter->GetRowInfo(0, cur, min);
    // In details-only mode the row's present height is 0, so the height waiting to come back is
    // stored instead.
    bars << (m_bDetailsOnly ? m_nUpperBeforeDetails : cur);
    m_pWndInnerSplitter->GetColumnInfo(0, cur, min);
    bars << cur;
    settings->setValue(QStringLiteral("Splitters"), bars);
    // Bars the user never dragged follow the window's size next time too.
    settings->setValue(QStringLiteral("SplittersDragged"), m_bProportion == 0);
    settings->setValue(QStringLiteral("DetailsOnly"), m_bDetailsOnly != 0);
    settings->setValue(QStringLiteral("DetailTab"), down->GetTabCtrl()->GetCurSel());
    settings->endGroup();
}

// Must run after OnCreateClient. Without a usable stored geometry it returns false and leaves the
// bars, the mode and the tab as they are.
bool CMainFrame::RestoreWindowState() {
    CWinApp* app = AfxGetApp();
    auto* down = m_pWndRightSplitter ? dynamic_cast<CDownView*>(m_pWndRightSplitter->GetPane(1, 0)) : nullptr;
    if (!app || !m_pWndSplitter || !down) return false;
    auto settings = app->OpenSettings();
    settings->beginGroup(QLatin1String(kWindowGroup));
    QByteArray geometry = settings->value(QStringLiteral("Geometry")).toByteArray();
    QList<QVariant> bars = settings->value(QStringLiteral("Splitters")).toList();
    int tab = settings->value(QStringLiteral("DetailTab"), 0).toInt();
    const bool bDragged = settings->value(QStringLiteral("SplittersDragged"), false).toBool();
    const bool bDetailsOnly = settings->value(QStringLiteral("DetailsOnly"), false).toBool();
    settings->endGroup();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) return false;
    // The sizes the user dragged replace the proportions.
    if (bDragged && bars.size() == 4) {
        // Cleared first, so that no later size change lays the proportions over the bars set here.
        m_bProportion = 0;
        m_pWndSplitter->SetColumnInfo(0, bars[0].toInt(), 10);
        m_pWndLeftSplitter->SetRowInfo(0, bars[1].toInt(), 10);
        m_pWndRightSplitter->SetRowInfo(0, bars[2].toInt(), 10);
        m_pWndInnerSplitter->SetColumnInfo(0, bars[3].toInt(), 10);
        for (CSplitterWnd* splitter :
             {m_pWndSplitter, m_pWndLeftSplitter, m_pWndRightSplitter, m_pWndInnerSplitter})
            splitter->RecalcLayout();
    }
    // Follows the bars, because SetDetailsOnly takes the upper row's height at that moment as the
    // one to return to: a restored 320 is what switching the mode off brings back.
    if (bDetailsOnly) SetDetailsOnly(true);
    // A stored index out of range still shows a page: 7 gives the last, 2, and -1 gives 0.
    down->ShowPage(std::clamp(tab, 0, 2));
    return true;
}

// Panes not yet built are left out rather than returned as null, so a position in the result is
// fixed only once all five exist. The inner splitter fills a cell of the right one but is no view;
// its two panes are listed instead.
std::vector<CView*> CMainFrame::GetPaneViews() {
    // Tree, platform tree, tab host, node message lists, detail tabs.
    std::vector<CView*> views;
    for (QWidget* w : {m_pWndLeftSplitter ? m_pWndLeftSplitter->GetPane(0, 0) : nullptr,
                       m_pWndLeftSplitter ? m_pWndLeftSplitter->GetPane(1, 0) : nullptr,
                       m_pWndInnerSplitter ? m_pWndInnerSplitter->GetPane(0, 0) : nullptr,
                       m_pWndInnerSplitter ? m_pWndInnerSplitter->GetPane(0, 1) : nullptr,
                       m_pWndRightSplitter ? m_pWndRightSplitter->GetPane(1, 0) : nullptr}) {
        if (auto* v = dynamic_cast<CView*>(w)) views.push_back(v);
    }
    return views;
}

// The first local file decides alone. With a web link, a log and a second log dropped together,
// the link is skipped, the first log opens and the second is not looked at.
void CMainFrame::dropEvent(QDropEvent* e) {
    for (const QUrl& url : e->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        const QString strPath = url.toLocalFile();
        // A DBC file opens as ever; a log, once a database is open, is read against it.
        if (g_pDoc && g_pDoc->m_DBCFile.m_bLoaded && CVelmoraApp::IsLogFile(strPath)) {
            e->acceptProposedAction();
            activateWindow();
            theApp.OpenLog(strPath);
            return;
        }
        break;
    }
    // Reached with the event not yet accepted here, so the base class decides about the whole
    // drop.
    CFrameWnd::dropEvent(e);
}
