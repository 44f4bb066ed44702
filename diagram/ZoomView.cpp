#include "ZoomView.h"

#include <QMouseEvent>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "WinApp.h"

namespace {

// Largest device total per axis: beyond it the painter's coordinates lose
// precision and the scroll ranges overflow.
constexpr double kMaxDeviceExtent = 1 << 24;

}  // namespace

CZoomView::CZoomView(QWidget* pParent) : CScrollView(pParent) {
    m_bCenter = true;
    if (CWinApp* app = AfxGetApp()) m_hToolCursor = app->LoadCursor(IDC_CURSOR_ZOOMIN);
    // Without tracking, Qt reports moves only while a button is down, and OnMouseMove could not
    // keep the cursor in step with the tool.
    viewport()->setMouseTracking(true);
}

CZoomView::~CZoomView() = default;

void CZoomView::SetZoomSizes(CSize sizeTotal, CSize sizePage, CSize sizeLine) {
    m_nMapMode = MM_ANISOTROPIC;
    m_totalLog = sizeTotal;
    // At scale 1 a logical unit is a device unit.
    m_totalDev = sizeTotal;
    // ApplyScale works from this base, not from the last m_totalDev, so the rounding of one zoom
    // step is not carried into the next.
    m_sizeBaseTotal = m_totalDev;
    m_sizeBasePage = sizePage;
    m_sizeBaseLine = sizeLine;
    // A new drawing starts at scale 1, seen from its top-left corner.
    m_fScale = 1.0f;
    UpdateScrollSizes();
    ScrollToDevicePosition({0, 0});
    OnZoomChanged();
}

void CZoomView::UpdateScrollSizes() {
    // The page and line steps are passed unscaled, whatever the zoom.
    SetPageAndLineSizes(m_sizeBasePage, m_sizeBaseLine);
    UpdateBars();
    Invalidate(1);
}

void CZoomView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // 1. Nothing to map before the drawing's size is known.
    if (m_nMapMode != MM_ANISOTROPIC) {
        TRACE("Error: must call SetZoomSizes() before painting zoom view\n");
        return;
    }
    // 2-4. On paper: the overview or a tile, below the header.
    if (pDC->IsPrinting()) {
        PreparePrintedPage(pDC, pInfo);
        CView::OnPrepareDC(pDC, pInfo);
        return;
    }
    // 2. The whole drawing is the window.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_totalLog);
    // 3. On the screen: the scaled total, scrolled, centred when smaller
    // than the window.
    pDC->SetViewportExt(m_totalDev);
    pDC->SetWindowOrg(0, 0);
    // 5.
    pDC->SetViewportOrg(GetScreenViewportOrg());
    CView::OnPrepareDC(pDC, pInfo);
}

const PrintTile* CZoomView::TileOfPage(const CPrintInfo* pInfo) const {
    int page = pInfo ? pInfo->m_nCurPage : 1;
    int tile = page - 1 - (m_printPlan.bOverview ? 1 : 0);
    if (tile < 0 || tile >= static_cast<int>(m_printPlan.tiles.size())) return nullptr;
    return &m_printPlan.tiles[static_cast<size_t>(tile)];
}

void CZoomView::PreparePrintedPage(CDC* pDC, const CPrintInfo* pInfo) {
    const int header = GetPrintHeaderHeight(pDC);
    const CSize page(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES) - header);
    pDC->SetMapMode(MM_ANISOTROPIC);
    if (const PrintTile* tile = TileOfPage(pInfo)) {
        // A tile: its corner at the page's, at the tiles' scale. The
        // extents only carry the scale, finely enough for any page.
        constexpr int kUnit = 1 << 16;
        pDC->SetWindowExt(kUnit, kUnit);
        const int vp = std::max(1, static_cast<int>(std::lround(kUnit * m_printPlan.fTileScale)));
        pDC->SetViewportExt(vp, vp);
        pDC->SetWindowOrg(tile->rcLogical.TopLeft());
        pDC->SetViewportOrg(0, header);
        return;
    }
    // The overview: what is drawn, its aspect kept, centred in what is left
    // over.
    CRect area = GetPrintArea();
    if (area.Width() <= 0 || area.Height() <= 0) area = CRect(0, 0, std::max(1, m_totalLog.cx), std::max(1, m_totalLog.cy));
    CSize fitted = page, slack;
    KeepAspect(area.Size(), fitted, slack);
    pDC->SetWindowExt(area.Size());
    pDC->SetViewportExt(fitted);
    pDC->SetWindowOrg(area.TopLeft());
    pDC->SetViewportOrg(slack.cx / 2, header + slack.cy / 2);
}

PrintPlan CZoomView::PlanPrintOn(QPrinter* pPrinter, bool bKeepOrientation) const {
    PrintPlanInput in;
    in.rcArea = GetPrintArea();
    const int dpi = pPrinter->resolution();
    const int header = GetPrintTitle().isEmpty() ? 0 : dpi / 4;
    auto printable = [&](QPageLayout::Orientation o) {
        QPageLayout layout = pPrinter->pageLayout();
        layout.setOrientation(o);
        QRect rc = layout.paintRectPixels(dpi);
        return CSize(rc.width(), rc.height() - header);
    };
    in.sizePortrait = printable(QPageLayout::Portrait);
    in.sizeLandscape = printable(QPageLayout::Landscape);
    // A quarter of an inch in common.
    in.nOverlap = dpi / 4;
    double named = 0, all = 0;
    GetPrintLabelUnits(named, all);
    const double legible = PrintedLabelPixels(dpi);
    in.fMinScale = named > 0 ? legible / named : 0;
    in.fFullScale = all > 0 ? legible / all : in.fMinScale;
    in.nPageBudget = kTilePageBudget;
    in.pages = m_printPages;
    if (bKeepOrientation) in.nOrientation = pPrinter->pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    in.hasInk = [this](const CRect& rc) { return HasInkIn(rc); };
    return PlanPrint(in);
}

BOOL CZoomView::OnPreparePrinting(CPrintInfo* pInfo) {
    // The page is turned and the pages are counted before the print dialog
    // shows them.
    if (CWinApp* app = AfxGetApp()) {
        SetPageOrientation(app->GetPrinter());
        pInfo->SetMaxPage(std::max(1, m_printPlan.PageCount()));
    }
    return CScrollView::OnPreparePrinting(pInfo);
}

void CZoomView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CScrollView::OnBeginPrinting(pDC, pInfo);
    // The paper and its orientation as the dialog left them.
    if (pInfo->m_pPrinter && m_nMapMode == MM_ANISOTROPIC) m_printPlan = PlanPrintOn(pInfo->m_pPrinter, true);
    pInfo->SetMaxPage(std::max(1, m_printPlan.PageCount()));
}

void CZoomView::SetPageOrientation(QPrinter* pPrinter) {
    if (!pPrinter || m_totalLog.cx <= 0 || m_totalLog.cy <= 0) return;
    m_printPlan = PlanPrintOn(pPrinter, false);
    pPrinter->setPageOrientation(m_printPlan.bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// OnPrepareDC and OnPrint both take the height from here, so the drawing starts where the header
// ends. At 600 dpi it is 150 units, and 0 without a title.
int CZoomView::GetPrintHeaderHeight(const CDC* pDC) const {
    if (GetPrintTitle().isEmpty()) return 0;
    // A line of 10-point text and the space under it: a quarter inch.
    return pDC->GetDeviceCaps(LOGPIXELSY) / 4;
}

void CZoomView::DrawPrintHeader(CDC* pDC, const PrintTile* pTile) {
    const int header = GetPrintHeaderHeight(pDC);
    if (header <= 0) return;
    // The header in device units, above where the drawing is mapped.
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    CFont font;
    font.CreateFont(-(dpi * 10 / 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    const int width = pDC->GetDeviceCaps(HORZRES);
    CRect rc(0, 0, width, header * 3 / 4);
    if (pTile) {
        // Where the page goes among the others, at the right.
        const QString where = tr("page %1/%2 of %3 × %4")
                                  .arg(pTile->nRow + 1)
                                  .arg(pTile->nCol + 1)
                                  .arg(m_printPlan.nRows)
                                  .arg(m_printPlan.nCols);
        pDC->DrawText(where, &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        rc.right -= pDC->GetTextExtent(where).cx + dpi / 4;
    }
    pDC->DrawText(GetPrintTitle(), &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    CPen pen(PS_SOLID, std::max(1, dpi / 150), RGB(0, 0, 0));
    pDC->SelectObject(&pen);
    pDC->MoveTo(0, header * 3 / 4);
    pDC->LineTo(width, header * 3 / 4);
    pDC->RestoreDC(-1);
}

void CZoomView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const PrintTile* tile = TileOfPage(pInfo);
    // The drawing stays below the header and inside the page: a tile's
    // neighbours are on pages of their own. The header has the whole page
    // (a preview carries a page's clip over to the next).
    const CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    const CRect area(0, GetPrintHeaderHeight(pDC), page.right, page.bottom);
    QPainter* painter = pDC->GetPainter();
    if (painter) painter->setClipRect(page.ToQt());
    DrawPrintHeader(pDC, tile);
    if (painter) painter->setClipRect(area.ToQt());
    pDC->SetDeviceClip(area);
    // Where the labels reach the legible size, none is printed smaller.
    const bool reads = tile || m_printPlan.bOverviewReads;
    SetPrintLabelFloor(reads ? PrintedLabelPixels(pDC->GetDeviceCaps(LOGPIXELSY)) : 0);
    CScrollView::OnPrint(pDC, pInfo);
    SetPrintLabelFloor(0);
    pDC->SetDeviceClip(CRect());
    if (painter) painter->setClipRect(page.ToQt());
}

// Shrinks one side of sizeAdjust to the aspect of sizeRef and reports what was cut off. For a 2:1
// reference, 1000 x 800 becomes 1000 x 500 with a slack of (0, 300). With equal aspects or a side
// that is not positive, neither output is touched.
void CZoomView::KeepAspect(CSize sizeRef, CSize& sizeAdjust, CSize& sizeSlack) {
    if (sizeRef.cx <= 0 || sizeRef.cy <= 0 || sizeAdjust.cx <= 0 || sizeAdjust.cy <= 0) return;
    float rA = static_cast<float>(sizeRef.cx) / static_cast<float>(sizeRef.cy);
    float rD = static_cast<float>(sizeAdjust.cx) / static_cast<float>(sizeAdjust.cy);
    if (rA > rD) {
        int h = static_cast<int>(static_cast<float>(sizeAdjust.cx) / rA);
        sizeSlack = CSize(0, sizeAdjust.cy - h);
        sizeAdjust.cy = h;
    } else if (rD > rA) {
        int w = static_cast<int>(static_cast<float>(sizeAdjust.cy) * rA);
        sizeSlack = CSize(sizeAdjust.cx - w, 0);
        sizeAdjust.cx = w;
    }
}

void CZoomView::OrderRect(CRect& rc) {
    rc.NormalizeRect();
}

// Stores the scale and its device total, or returns false and changes nothing. Callers must then
// refresh the scroll sizes themselves.
bool CZoomView::ApplyScale(float fScale) {
    double cx = static_cast<double>(static_cast<float>(m_sizeBaseTotal.cx) * fScale);
    double cy = static_cast<double>(static_cast<float>(m_sizeBaseTotal.cy) * fScale);
    // Checked while still in floating point, because converting an out-of-range value to int is
    // undefined.
    if (!std::isfinite(fScale) || fScale <= 0 || cx > kMaxDeviceExtent || cy > kMaxDeviceExtent) return false;
    // A side below 1 would be truncated to an extent of 0, which cannot be mapped back to logical
    // units.
    if ((m_sizeBaseTotal.cx > 0 && cx < 1) || (m_sizeBaseTotal.cy > 0 && cy < 1)) return false;
    m_fScale = fScale;
    m_totalDev = CSize(static_cast<int>(cx), static_cast<int>(cy));
    return true;
}

BOOL CZoomView::ZoomToRect(CRect rcZoom) {
    // 1. The box, whichever corner the drag began at, and its centre.
    CRect zoomRect = rcZoom;
    OrderRect(zoomRect);
    CPoint ptCenter((zoomRect.left + zoomRect.right) / 2, (zoomRect.top + zoomRect.bottom) / 2);
    // 2. A click or a tiny box zooms in by one step.
    CPoint corners[2] = {zoomRect.TopLeft(), zoomRect.BottomRight()};
    // Measured in device units, so the threshold of 10 means the same at every scale. Both sides
    // must be under it: a 4 x 50 box still zooms to the box.
    LogicalToDevice(corners, 2);
    if (std::max(std::abs(corners[1].x - corners[0].x), std::abs(corners[1].y - corners[0].y)) < 10)
        return ZoomInAt(&ptCenter, kZoomFactor);
    // 3. The scale that shows the whole box.
    CRect rc = GetClientRect();
    // The result is an absolute scale, not a factor on m_fScale. A drag straight down has width 0,
    // which makes sx infinite and leaves the choice to sy; both sides cannot be 0 after step 2.
    float sx = static_cast<float>(rc.right + 1) / static_cast<float>(zoomRect.Width());
    float sy = static_cast<float>(rc.bottom + 1) / static_cast<float>(zoomRect.Height());
    // 4.
    if (ApplyScale(std::min(sx, sy))) {
        UpdateScrollSizes();
        CenterOnLogical(ptCenter);
    }
    OnZoomChanged();
    return 1;
}

BOOL CZoomView::ZoomInAt(const CPoint* pPoint, float fFactor) {
    // The point is logical, and null means the middle of the window. It is taken before the scale
    // changes, since LogicalCenter uses the current mapping.
    CPoint center = pPoint ? *pPoint : LogicalCenter();
    if (ApplyScale(m_fScale * fFactor)) {
        // The scroll sizes must match the new total before the view is centred. When the scale is
        // refused, the view stays where it was.
        UpdateScrollSizes();
        CenterOnLogical(center);
    }
    OnZoomChanged();
    return 1;
}

BOOL CZoomView::ZoomOutAt(const CPoint* pPoint, float fFactor) {
    CPoint center = pPoint ? *pPoint : LogicalCenter();
    if (ApplyScale(m_fScale / fFactor)) {
        UpdateScrollSizes();
        CenterOnLogical(center);
    }
    OnZoomChanged();
    return 1;
}

BOOL CZoomView::ZoomToScale(float fScale, const CPoint* pCenter) {
    CPoint center = pCenter ? *pCenter : LogicalCenter();
    if (ApplyScale(fScale)) {
        UpdateScrollSizes();
        CenterOnLogical(center);
    }
    OnZoomChanged();
    return 1;
}

BOOL CZoomView::ZoomToFit() {
    CSize client, bars;
    GetTrueClientSize(client, bars);
    CSize slack;
    KeepAspect(m_totalLog, client, slack);
    if (m_sizeBaseTotal.cx > 0 && client.cx > 0 && client.cy > 0) {
        m_totalDev = client;
        // A 2000 x 1000 drawing in a 1000 x 800 client gets 1000 x 500 and scale 0.5, from which
        // later zoom steps go on.
        m_fScale = static_cast<float>(client.cx) / static_cast<float>(m_sizeBaseTotal.cx);
    }
    UpdateBars();
    Invalidate(1);
    OnZoomChanged();
    return 1;
}

// The mapping yields a position in the window; adding the scroll offset makes it one in the whole
// drawing. Device 300 in a view scrolled by 500 becomes 800.
void CZoomView::CenterOnLogical(CPoint pt) {
    LogicalToDevice(&pt);
    AddScrollOffset(pt);
    CenterOnPoint(pt);
}

CPoint CZoomView::LogicalCenter() {
    CRect rc = GetClientRect();
    CPoint pt(rc.Width() / 2, rc.Height() / 2);
    DeviceToLogical(&pt);
    return pt;
}

void CZoomView::DeviceToLogical(CPoint* pPoints, int nCount) {
    CDC dc;
    // The same mapping as for painting, so converted points agree with what is on the screen.
    OnPrepareDC(&dc);
    dc.DPtoLP(pPoints, nCount);
}

void CZoomView::LogicalToDevice(CPoint* pPoints, int nCount) {
    CDC dc;
    OnPrepareDC(&dc);
    dc.LPtoDP(pPoints, nCount);
}

void CZoomView::AddScrollOffset(CPoint& pt) const {
    CPoint pos = GetDeviceScrollPosition();
    pt.x += pos.x;
    pt.y += pos.y;
}

void CZoomView::DrawRubberBox(CDC* pDC, const CRect& rc, BOOL bInvert) {
    pDC->SaveDC();
    CPen pen;
    if (bInvert) {
        // Drawing the same box a second time in this mode restores the pixels beneath, which is
        // how the mouse handlers erase it.
        pDC->SetROP2(R2_NOTXORPEN);
        pen.CreatePen(PS_DASH, 0, RGB(0, 0, 0));
    } else {
        pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    }
    pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right, rc.top);
    pDC->LineTo(rc.right, rc.bottom);
    pDC->LineTo(rc.left, rc.bottom);
    pDC->LineTo(rc.left, rc.top);
    pDC->RestoreDC(-1);
}

// A repaint during a drag must put the box back, or the next erasing stroke would draw it instead.
void CZoomView::DrawDragFeedback(CDC* pDC) {
    if (m_bDragging && m_nZoomTool == ZOOM_IN && !pDC->IsPrinting()) DrawRubberBox(pDC, m_rectRubber, 1);
}

void CZoomView::SetZoomTool(int nTool) {
    if (nTool == m_nZoomTool) return;
    m_nZoomTool = nTool;
    OnSetCursor();
}

void CZoomView::OnSetCursor() {
    if (m_nZoomTool == ZOOM_NONE)
        viewport()->setCursor(Qt::ArrowCursor);
    else
        viewport()->setCursor(m_hToolCursor);
}

// ---- mouse ----

void CZoomView::OnLButtonDown(CPoint pt) {
    if (m_nZoomTool != ZOOM_IN) return;
    // The window keeps the mouse until the button is released: Qt grabs it
    // for the press.
    m_bDragging = 1;
    DeviceToLogical(&pt);
    // Left and top stay at the press point while moves change right and bottom, so the box may be
    // inverted until ZoomToRect orders it.
    m_rectRubber = CRect(pt.x, pt.y, pt.x, pt.y);
    viewport()->setCursor(Qt::CrossCursor);
}

void CZoomView::OnMouseMove(CPoint pt) {
    if (!m_bDragging) {
        // The cursor follows the tool wherever the pointer goes.
        OnSetCursor();
        return;
    }
    CClientDC dc(this);
    OnPrepareDC(&dc);
    if (m_nZoomTool == ZOOM_IN) {
        // Erase with the old corners before changing them, then draw with the new ones.
        DrawRubberBox(&dc, m_rectRubber, 1);
        dc.DPtoLP(&pt);
        m_rectRubber.right = pt.x;
        m_rectRubber.bottom = pt.y;
        DrawRubberBox(&dc, m_rectRubber, 1);
    }
}

void CZoomView::OnLButtonUp(CPoint pt) {
    if (m_nZoomTool == ZOOM_IN && m_bDragging) {
        // Cleared before zooming, so that the repaint no longer draws the box. After a right click
        // has cancelled the drag, the left release finds it 0 and does nothing.
        m_bDragging = 0;
        viewport()->setCursor(m_hToolCursor);
        {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            DrawRubberBox(&dc, m_rectRubber, 1);
        }
        ZoomToRect(m_rectRubber);
    } else if (m_nZoomTool == ZOOM_OUT) {
        DeviceToLogical(&pt);
        ZoomOutAt(&pt, kZoomFactor);
    }
}

// During a drag a right click only cancels the box and keeps the tool; otherwise it puts the tool
// away.
void CZoomView::OnRButtonDown(CPoint) {
    if (m_bDragging) {
        m_bDragging = 0;
        if (m_nZoomTool == ZOOM_IN) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            DrawRubberBox(&dc, m_rectRubber, 1);
        }
        OnSetCursor();
    } else {
        // The cursor changes at the next move over the window.
        m_nZoomTool = ZOOM_NONE;
    }
}

void CZoomView::mousePressEvent(QMouseEvent* e) {
    CPoint pt(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(pt);
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(pt);
}

void CZoomView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonUp(CPoint(e->position().toPoint()));
}

void CZoomView::mouseMoveEvent(QMouseEvent* e) {
    OnMouseMove(CPoint(e->position().toPoint()));
}

// The second press of a double-click is not a press of its own.
void CZoomView::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends a release after this event too, so OnLButtonUp runs twice in one double-click.
    if (e->button() == Qt::LeftButton) OnLButtonDblClk(CPoint(e->position().toPoint()));
}
