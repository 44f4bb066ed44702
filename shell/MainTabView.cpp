/*
 * Holds views as sheets and decides which one starts out visible. AddView runs the factory,
 * attaches the document and lays out the sheets; the first view added is shown and made active,
 * while later ones start hidden and disabled.
 */
#include "MainTabView.h"

#include "FrameWnd.h"
#include "VelmoraView.h"
#include "Velmora.h"
#include "WinApp.h"

CMainTabView::CMainTabView(QWidget* pParent) : CViewWnd(pParent) {
    g_pMainTabView = this;
    setAutoFillBackground(false);
}

CMainTabView::~CMainTabView() = default;

void CMainTabView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // A repeated update must stop here, or it would add a second diagram sheet.
    if (m_bInitialised) return;
    m_wndSheets.Create(this, GetSysColor(COLOR_WINDOWFRAME));
    CCreateContext context;
    if (CFrameWnd* frame = AfxGetMainFrame()) context.m_pCurrentDoc = frame->GetActiveDocument();
    AddView(QStringLiteral("Velmora"), [](QWidget* parent) -> CView* { return new CVelmoraView(parent); }, &context);
    // Set after the diagram is added, so AddView leaves that view's first update out; a view added
    // from now on is updated by AddView itself.
    m_bInitialised = 1;
}

void CMainTabView::OnDraw(CDC*) {}

BOOL CMainTabView::AddView(const QString& strTitle, const ViewFactory& viewClass, CCreateContext* pContext) {
    if (!viewClass) return 0;
    CView* view = viewClass(this);
    if (!view) {
        TRACE("Out of memory creating a view.\n");
        return 0;
    }
    if (pContext) view->AttachDocument(pContext->m_pCurrentDoc);
    QWidget* w = view->GetWnd();
    w->setWindowTitle(strTitle);
    m_pLastView = w;
    // A sheet is placed over the tab area at once; one added after the host's
    // first update also gets its own first update before it is ever shown.
    m_wndSheets.LayoutSheets();
    if (m_bFirstViewPending) {
        m_bFirstViewPending = 0;
        w->show();
        if (CFrameWnd* frame = AfxGetMainFrame()) frame->SetActiveView(view, 1);
    } else {
        w->setEnabled(false);
        w->hide();
    }
    if (m_bInitialised) view->OnInitialUpdate();
    m_wndSheets.update();
    return 1;
}
