/*
 * Runs the detail pane: four pages under one tab control, with a picture to their right.
 * OnInitialUpdate creates the pages once, and the methods that use them return early until then.
 * FillDetails hands a database to the pages and keeps its pointer, which ShowObject and
 * GetShownObjects need and ClearDetails drops. ShowObject fills the pages that concern an object
 * and can bring one to the front through ShowPage. The page numbers, 0 project, 1 message, 2
 * signal and 3 problems, must agree between the AddPage calls, the tab titles and the page arrays.
 */
#include "DownView.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "DBCFileParsa.h"
#include "DetailControls.h"
#include "FrameWnd.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "PrjTAB.h"
#include "ProblemsTab.h"
#include "VelmoraDoc.h"
#include "ReportTable.h"
#include "SIGTab.h"
#include "TabPage.h"
#include "WinApp.h"
#include "resource.h"

CDownView::CDownView(QWidget* pParent)
    : CFormView(IDD_DOWNVIEW, pParent), m_pTabCtrl(new CTabPage(this)), m_pPicture(new QLabel(this)) {
    g_pDownView = this;
    MoveWindow(m_pTabCtrl, MapDialogRect(DluRect(23, 19, 395, 157)));
    connect(m_pTabCtrl, &CTabPage::selChanged, this, &CDownView::OnSelchangeTab);
    m_pTabCtrl->GetTabBar()->installEventFilter(this);
    // A picture control takes the size of its bitmap.
    if (CWinApp* app = AfxGetApp()) m_pPicture->setPixmap(app->LoadBitmap(IDB_DETAIL_PICTURE));
    CRect picture = MapDialogRect(DluRect(689, 15, 32, 35));
    // Without a bitmap the picture keeps the rectangle from its dialog units. Its width matters
    // beyond the picture, since resizeEvent takes it off the width of the pages.
    if (!m_pPicture->pixmap().isNull()) {
        picture.right = picture.left + m_pPicture->pixmap().width();
        picture.bottom = picture.top + m_pPicture->pixmap().height();
    }
    MoveWindow(m_pPicture, picture);
    // Edit > Copy takes the selected rows of the focused list, or the
    // selected text of a focused box.
    OnCommand(ID_EDIT_COPY, [this] { CReportTable::CopyFocus(this); });
    OnUpdateCommandUI(ID_EDIT_COPY,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CReportTable::CanCopyFocus(this)); });
}

CDownView::~CDownView() {
    // Another pane may have registered itself since, so the pointer is cleared only while it still
    // names this one.
    if (g_pDownView == this) g_pDownView = nullptr;
}

void CDownView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    if (!m_bPagesCreated) {
        m_pPrjTab = new CPrjTAB(m_pTabCtrl);
        m_pMsgTab = new CMSGTab(m_pTabCtrl);
        m_pSigTab = new CSIGTab(m_pTabCtrl);
        m_pProblemsTab = new CProblemsTab(m_pTabCtrl);
        CRect rc(m_pTabCtrl->rect());
        rc.left += 2;
        rc.top += 2;
        rc.right -= 4;
        rc.bottom -= 20;
        MoveWindow(m_pPrjTab, rc);
        MoveWindow(m_pMsgTab, rc);
        MoveWindow(m_pSigTab, rc);
        MoveWindow(m_pProblemsTab, rc);
        // Only the problems page is laid out here; resizeEvent lays out all four once they exist.
        m_pProblemsTab->LayoutControls(rc);
        m_pTabCtrl->AddPage(m_pPrjTab, QString());
        m_pTabCtrl->AddPage(m_pMsgTab, QString());
        m_pTabCtrl->AddPage(m_pSigTab, QString());
        m_pTabCtrl->AddPage(m_pProblemsTab, QString());
        // The flag has to be set before RetranslateUi, which otherwise returns at once and leaves
        // the tabs with the empty titles given to AddPage.
        m_bPagesCreated = 1;
        RetranslateUi();
        m_pPrjTab->show();
        m_pTabCtrl->SetCurSel(0);
    }
    m_pPicture->show();
}

void CDownView::RetranslateUi() {
    if (!m_bPagesCreated) return;
    const QString names[PAGE_COUNT] = {tr("PrjView"), tr("MsgView"), tr("SigView"), tr("Problems")};
    for (int i = 0; i < PAGE_COUNT; ++i) m_pTabCtrl->GetTabBar()->setTabText(i, names[i]);
}

void CDownView::changeEvent(QEvent* e) {
    CFormView::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
}

void CDownView::resizeEvent(QResizeEvent* e) {
    CFormView::resizeEvent(e);
    // A resize can come before OnInitialUpdate has made the pages, which are used below without a
    // further test.
    if (!m_bPagesCreated) return;
    int w = width(), h = height();
    int pw = m_pPicture->width(), ph = m_pPicture->height();
    // In a pane of 800 by 300 with a picture 50 wide and a tab strip of 24, the pages get 740 by
    // 276. The tab control gets 740 by 300, so its tabs show below the pages, and the picture runs
    // from 740 to 790.
    CRect rc(0, 0, w - pw - 10, h - TabStripHeight());
    MoveWindow(m_pPrjTab, rc);
    m_pPrjTab->LayoutControls(rc);
    MoveWindow(m_pMsgTab, rc);
    m_pMsgTab->LayoutControls(rc);
    MoveWindow(m_pSigTab, rc);
    m_pSigTab->LayoutControls(rc);
    MoveWindow(m_pProblemsTab, rc);
    m_pProblemsTab->LayoutControls(rc);
    MoveWindow(m_pTabCtrl, CRect(0, 0, w - pw - 10, h));
    MoveWindow(m_pPicture, CRect(w - pw - 10, 5, w - 10, 5 + ph));
    m_pPicture->show();
}

void CDownView::OnSelchangeTab() {
    QWidget* pages[PAGE_COUNT] = {m_pPrjTab, m_pMsgTab, m_pSigTab, m_pProblemsTab};
    int sel = m_pTabCtrl->GetCurSel();
    if (sel < 0 || sel >= PAGE_COUNT || !pages[sel]) return;
    ShowPage(sel);
    pages[sel]->setFocus(Qt::TabFocusReason);
}

// Gives the pane height at which these lists show nRows rows without vertical scrolling, or 0
// before the pages exist.
int CDownView::GetHeightForListRows(int nRows) const {
    // The lists that get the least of their page's height stand for them
    // all: the signal list (the whole height, less its header and a
    // horizontal scroll bar) and the message page's list of a frame's
    // signals (three fifths of its column, above a status line). Then the
    // page's caption row and margin, and the tabs.
    if (!m_pSigTab || !m_pMsgTab) return 0;
    // A header of 24, five rows of 20, a frame of 1 on both sides and a scroll bar of 16 make 142.
    auto Content = [nRows](const QTableView* list) {
        return list->horizontalHeader()->sizeHint().height() +
               nRows * list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth() +
               list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    };
    const int sigs = Content(m_pSigTab->GetSigList());
    const int status = m_pMsgTab->GetFrameStatus()->fontMetrics().height() + 2;
    // Turns the three-fifths share around to get the whole column. A list of 142 gives 147 * 5 / 3
    // = 245; the 1 makes up for what the integer division can drop, and a status line of 18 with
    // its gap of 2 brings it to 266.
    const int frame = (Content(m_pMsgTab->GetFrameSigList()) + 5) * 5 / 3 + 1 + status + 2;
    // With those 266, a caption row of 26, the margin of 4 and tabs of 24, the pane needs 320.
    return std::max(sigs, frame) + PageCaptionHeight(m_pSigTab) + kPageBottomMargin + TabStripHeight();
}

// Used by resizeEvent and by GetHeightForListRows, so that the height asked for matches the layout
// that follows.
int CDownView::TabStripHeight() const {
    // The pages end where the tabs begin, however tall the style draws them.
    return std::max(20, m_pTabCtrl->GetTabBar()->sizeHint().height());
}

bool CDownView::eventFilter(QObject* pWatched, QEvent* e) {
    // A double-click on the tabs gives the detail pages the whole column,
    // or gives the panes above their room back.
    if (pWatched == m_pTabCtrl->GetTabBar() && e->type() == QEvent::MouseButtonDblClick)
        if (CFrameWnd* frame = AfxGetMainFrame()) frame->RouteCommand(ID_VIEW_DETAILS_ONLY);
    // The double-click is not swallowed: it goes on to the base class like any other event.
    return CFormView::eventFilter(pWatched, e);
}

void CDownView::ShowPage(int nPage) {
    QWidget* pages[PAGE_COUNT] = {m_pPrjTab, m_pMsgTab, m_pSigTab, m_pProblemsTab};
    if (!m_bPagesCreated || nPage < 0 || nPage >= PAGE_COUNT) return;
    // OnSelchangeTab calls this method when the tab is already current; comparing first keeps that
    // call from setting the tab again.
    if (m_pTabCtrl->GetCurSel() != nPage) m_pTabCtrl->SetCurSel(nPage);
    // The new page is shown before the others are hidden, so there is no moment without a visible
    // page.
    pages[nPage]->show();
    for (int i = 0; i < PAGE_COUNT; ++i)
        if (i != nPage) pages[i]->hide();
}

// Without bBringForward the pages are still filled, but the one in front stays. The bus has
// nothing to fill and only chooses page 0.
void CDownView::ShowObject(const CDbObject& obj, bool bBringForward) {
    if (!m_bPagesCreated || !m_pDB) return;
    int page = -1;
    switch (obj.nKind) {
        case CDbObject::Bus:
            page = 0;
            break;
        case CDbObject::Node:
            m_pPrjTab->ShowNode(m_pDB, obj.nIndex);
            page = 0;
            break;
        case CDbObject::Msg:
            m_pMsgTab->ShowMessage(obj.nIndex);
            page = 1;
            break;
        case CDbObject::Sig:
            // The index subscripts m_vecSig below, so one out of range leaves the pages as they
            // are; with 200 signals, 0 to 199 pass.
            if (obj.nIndex < 0 || obj.nIndex >= static_cast<int>(m_pDB->m_vecSig.size())) return;
            // The message page shows the signal's message, then the signal
            // as a double-click on the grid does.
            m_pMsgTab->ShowMessage(m_pDB->m_vecSig[obj.nIndex].m_nMsg);
            // The grid must already hold the signal's message when it is asked for the branch, so
            // ShowMessage comes first.
            m_pMsgTab->GetGrid()->ShowSignalBranch(obj.nIndex);
            m_pMsgTab->OnGridSignal(obj.nIndex);
            m_pSigTab->ShowSignal(obj.nIndex);
            page = 2;
            break;
        default:
            return;
    }
    if (bBringForward) ShowPage(page);
}

// Lists at most one node, one message and one signal, in that order, whichever page is in front. A
// page that shows none reports a negative index and is left out.
std::vector<CDbObject> CDownView::GetShownObjects() const {
    if (!m_bPagesCreated || !m_pDB) return {};
    std::vector<CDbObject> shown;
    if (int n = m_pPrjTab->GetShownNode(); n >= 0) shown.push_back({CDbObject::Node, n});
    if (int n = m_pMsgTab->GetGrid()->GetShownMessage(); n >= 0) shown.push_back({CDbObject::Msg, n});
    if (int n = m_pSigTab->GetShownSignal(); n >= 0) shown.push_back({CDbObject::Sig, n});
    return shown;
}

int CDownView::GetPage() const {
    return m_bPagesCreated ? m_pTabCtrl->GetCurSel() : -1;
}

void CDownView::ClearDetails() {
    // The pointer goes first, even when there are no pages yet, so ShowObject does nothing from
    // here until the next FillDetails.
    m_pDB = nullptr;
    if (!m_bPagesCreated) return;
    m_pPrjTab->Clear();
    m_pMsgTab->Clear();
    m_pSigTab->Clear();
    m_pProblemsTab->Clear();
}

void CDownView::FillDetails(CDBCFileParsa* pDB) {
    // A database given before the pages exist is not remembered, so OnInitialUpdate has to run
    // first.
    if (!m_bPagesCreated || !pDB) return;
    // The pane does not own the database. ClearDetails has to run before the database is
    // destroyed, because ShowObject reads its signals through this pointer.
    m_pDB = pDB;
    m_pPrjTab->SetCommentText(pDB->m_szDbComment);
    m_pPrjTab->FillAttributes(&pDB->m_vecDbAttrDef);
    m_pPrjTab->FillTables(pDB);
    m_pPrjTab->UpdateData(0);
    m_pMsgTab->FillMessages(pDB);
    m_pSigTab->Fill(pDB);
    // The document keeps the problems of the database it shows.
    if (g_pDoc && &g_pDoc->m_DBCFile == pDB) m_pProblemsTab->Fill(pDB, &g_pDoc->m_vecProblems);
}
