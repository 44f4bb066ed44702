/*
 * Carries out what views have in common: the link to a document, repainting, command routing and
 * printing. Screen and printer share the drawing hooks: PaintView runs OnPrepareDC and OnDraw for
 * the exposed area, PrintTo runs OnPrepareDC and OnPrint for each page, and OnPrint draws with
 * OnDraw unless overridden. A print starts in one of the OnFilePrint methods, whose CPrintInfo
 * carries the page range, the current page and the printer through the hooks.
 */
#include "View.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <memory>

#include "Document.h"
#include "FrameWnd.h"
#include "WinApp.h"

// The derived part is already gone here, so GetWnd is pure virtual again and neither the document
// nor the frame may reach for the window through this pointer.
CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
    if (CFrameWnd* f = AfxGetMainFrame()) f->OnViewDestroyed(this);
}

void CView::AttachDocument(CDocument* pDoc) {
    // Keeps a view from being registered twice with the same document.
    if (m_pDocument == pDoc) return;
    if (m_pDocument) m_pDocument->RemoveView(this);
    m_pDocument = pDoc;
    if (pDoc) pDoc->AddView(this);
}

CFrameWnd* CView::GetParentFrame() {
    for (QWidget* w = GetWnd(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, void*) {
    Invalidate(1);
}

void CView::OnDraw(CDC*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    // The active view takes the keyboard focus, now or when its window is
    // next activated.
    if (bActivate && pActivateView == this) {
        QWidget* w = GetWnd();
        if (w && !w->hasFocus() && !w->isAncestorOf(QApplication::focusWidget()))
            w->setFocus(Qt::OtherFocusReason);
    }
}

void CView::Invalidate(BOOL) {
    if (QWidget* w = GetWnd()) {
        // A scroll area shows its contents on the viewport, a separate child widget, so updating
        // the area alone would not repaint them.
        if (auto* area = dynamic_cast<QAbstractScrollArea*>(w))
            area->viewport()->update();
        else
            w->update();
    }
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// The page limits in pInfo must be set before this call, since the dialog offers them. The printer
// belongs to the application, so its settings outlast one print.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    CWinApp* app = AfxGetApp();
    pInfo->m_pPrinter = app->GetPrinter();
    // A range of pages chosen for an earlier print is no choice for this one.
    pInfo->m_pPrinter->setPrintRange(QPrinter::AllPages);
    pInfo->m_pPrinter->setFromTo(0, 0);
    if (pInfo->m_bPreview || pInfo->m_bDirect) return 1;
    return app->DoPrintDialog(pInfo->m_pPrinter, pInfo->m_nMinPage, pInfo->m_nMaxPage) ? 1 : 0;
}

void CView::PrintTo(QPrinter* pPrinter, CPrintInfo* pInfo) {
    QPainter painter;
    if (!painter.begin(pPrinter)) {
        AfxMessageBox(QCoreApplication::translate("CView", "无法开始打印。"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDC dc(&painter, true);
    QRect page = pPrinter->pageLayout().paintRectPixels(pPrinter->resolution());
    dc.SetDeviceCaps(page.width(), page.height(), pPrinter->resolution(), pPrinter->resolution());
    pInfo->m_pPrinter = pPrinter;
    OnBeginPrinting(&dc, pInfo);
    // Read after OnBeginPrinting, so that hook can still set the last page from the size of the
    // printed page.
    int first = pInfo->m_nMinPage, last = pInfo->m_nMaxPage;
    // The pages chosen in the print dialog; a preview shows them all.
    if (!pInfo->m_bPreview && pPrinter->printRange() == QPrinter::PageRange && pPrinter->fromPage() > 0) {
        // With pages 1 to 5 in the view and 3 to 9 chosen, first becomes 3 and last 5.
        first = std::clamp(pPrinter->fromPage(), first, last);
        last = std::clamp(pPrinter->toPage(), first, last);
    }
    // Many pages take a while: the window says how far it got and lets the
    // print be cancelled.
    std::unique_ptr<QProgressDialog> progress;
    QWidget* pMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (last > first && pMain && pMain->isVisible()) {
        progress = std::make_unique<QProgressDialog>(QString(), QCoreApplication::translate("CView", "Cancel"), 0,
                                                     last - first + 1, pMain);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }
    for (int page_no = first; page_no <= last; ++page_no) {
        if (progress) {
            // Counts finished pages: for pages 3 to 5 the values are 0, 1 and 2. In a modal dialog
            // setValue also processes events, which is how a click on Cancel is noticed below.
            progress->setValue(page_no - first);
            progress->setLabelText(
                QCoreApplication::translate("CView", "Printing page %1 of %2...").arg(page_no).arg(last));
            if (progress->wasCanceled()) {
                if (!pInfo->m_bPreview) pPrinter->abort();
                break;
            }
        }
        if (page_no != first) pPrinter->newPage();
        pInfo->m_nCurPage = page_no;
        pInfo->m_rectDraw = CRect(0, 0, page.width(), page.height());
        // The mapping is reset for each page because OnPrepareDC may have moved the origins for
        // the page before.
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
        OnPrepareDC(&dc, pInfo);
        OnPrint(&dc, pInfo);
    }
    // Also runs after a cancel, so it pairs with OnBeginPrinting; the painter is still active
    // here.
    OnEndPrinting(&dc, pInfo);
    if (painter.isActive()) painter.end();
}

void CView::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info)) return;
    PrintTo(info.m_pPrinter, &info);
}

void CView::OnFilePrintDirect() {
    CPrintInfo info;
    info.m_bDirect = true;
    if (!OnPreparePrinting(&info)) return;
    PrintTo(info.m_pPrinter, &info);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    if (!OnPreparePrinting(&info)) return;
    // The preview can ask for its pages repeatedly, so the callback keeps its own copy of info,
    // which PrintTo changes as it goes.
    AfxGetApp()->DoPrintPreview(info.m_pPrinter, [this, info](QPrinter* p) mutable { PrintTo(p, &info); });
}

bool CView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (CCmdTarget::OnCmdMsg(nID, pCmdUI)) return true;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, pCmdUI);
}

void CView::EnablePrintCommands() {
    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

void CView::PaintView(QPainter* pPainter, const QRect& rcExposed) {
    CDC dc(pPainter);
    dc.SetDeviceClip(CRect(rcExposed));
    // On screen OnPrepareDC gets no CPrintInfo; the null pointer is how an override tells painting
    // from printing.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

CViewWnd::CViewWnd(QWidget* pParent) : QWidget(pParent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void CViewWnd::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    PaintView(&painter, e->rect());
}

namespace {

// The classic tree look: dotted lines between the items and boxed +/-
// buttons, drawn by the Windows style; everything else as the application
// style draws it.
class CTreeLineStyle : public QProxyStyle {
public:
    CTreeLineStyle() : m_pLines(QStyleFactory::create(QStringLiteral("Windows"))) {}
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* pOpt, QPainter* p,
                       const QWidget* pWnd) const override {
        if (pe == PE_IndicatorBranch && m_pLines)
            m_pLines->drawPrimitive(pe, pOpt, p, pWnd);
        else
            QProxyStyle::drawPrimitive(pe, pOpt, p, pWnd);
    }

private:
    std::unique_ptr<QStyle> m_pLines;
};

}  // namespace

CTreeView::CTreeView(QWidget* pParent) : QTreeView(pParent) {
    setHeaderHidden(true);
    // The tree then measures one row and uses its height for all, so the items must not differ in
    // height.
    setUniformRowHeights(true);
    // A tree control without styles has neither buttons nor lines, and its
    // items open by double click only.
    setRootIsDecorated(false);
}

void CTreeView::AddTreeStyle(UINT nStyle) {
    // Only bits not set before count here, so a repeated call does not create a second line style.
    UINT added = nStyle & ~m_nTreeStyle;
    m_nTreeStyle |= nStyle;
    if (added & TVS_HASLINES) {
        auto* style = new CTreeLineStyle;
        // setStyle does not take ownership; the tree as parent deletes the style.
        style->setParent(this);
        setStyle(style);
    }
    // Qt draws the branch indicator (button and lines) of the top-level
    // items only when the root is decorated.
    setRootIsDecorated((m_nTreeStyle & TVS_LINESATROOT) != 0);
    setItemsExpandable(true);
}

CListView::CListView(QWidget* pParent) : QTableView(pParent) {
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
}

CFormView::CFormView(UINT nIDTemplate, QWidget* pParent) : QWidget(pParent), m_nIDTemplate(nIDTemplate) {
    setAutoFillBackground(true);
}

// Must be called while the viewport is being painted, as Qt lets a painter work on a widget only
// then.
void DrawPaneCaption(QAbstractScrollArea* pView, int x, const QString& strText) {
    QPainter painter(pView->viewport());
    CDC dc(&painter);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(OEM_FIXED_FONT);
    QPoint origin = pView->viewport()->mapTo(pView, QPoint(0, 0));
    // Shifts the origin from the viewport's corner to the view's. With a header 20 pixels high and
    // a view of height 200, the caption at y = 100 lands at 80 in the viewport.
    dc.SetViewportOrg(-origin.x(), -origin.y());
    dc.TextOut(x, pView->height() / 2, strText);
}

CRect MapDialogRect(const CRect& rcDlu) {
    // Base units of the 8-point dialog font: 6 x 13 pixels per 4 x 8 dialog units.
    auto x = [](int v) { return v * 6 / 4; };
    auto y = [](int v) { return v * 13 / 8; };
    // The divisions drop fractions: x = 50 gives 75, y = 14 gives 22 (from 22.75). Edges are
    // mapped rather than sizes, so rectangles sharing an edge in dialog units still share it in
    // pixels.
    return CRect(x(rcDlu.left), y(rcDlu.top), x(rcDlu.right), y(rcDlu.bottom));
}
