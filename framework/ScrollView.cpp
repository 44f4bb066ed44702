/*
 * Maps a scrolled drawing onto the viewport and paints it through a picture kept in memory.
 * SetScrollSizes turns logical sizes into device units, UpdateBars derives the bars and their
 * ranges from them, and OnPrepareDC turns the bar positions into a viewport origin. m_bBlitOnly
 * decides whether paintEvent redraws the view or only copies the picture, which CClientDC may have
 * drawn on.
 */
#include "ScrollView.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

CScrollView::CScrollView(QWidget* pParent) : QAbstractScrollArea(pParent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // paintEvent covers the exposed area with an opaque picture, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CScrollView::SetScrollSizes(int nMapMode, CSize sizeTotal, CSize sizePage, CSize sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    CDC dc;
    dc.SetMapMode(nMapMode);
    // The device total has to be ready before SetPageAndLineSizes, which takes its defaults from
    // it, and before UpdateBars.
    m_totalDev = sizeTotal;
    dc.LPtoDP(&m_totalDev);
    // A mapping mode whose y axis points up yields a negative height; only its magnitude matters
    // here.
    if (m_totalDev.cy < 0) m_totalDev.cy = -m_totalDev.cy;
    dc.LPtoDP(&sizePage);
    dc.LPtoDP(&sizeLine);
    SetPageAndLineSizes(sizePage, sizeLine);
    UpdateBars();
    Invalidate(1);
}

void CScrollView::SetPageAndLineSizes(CSize sizePage, CSize sizeLine) {
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cy < 0) m_pageDev.cy = -m_pageDev.cy;
    if (m_lineDev.cy < 0) m_lineDev.cy = -m_lineDev.cy;
    // The line defaults depend on the page, so the page comes first: a total of 2000 gives a page
    // of 200 and a line of 20. Small totals can still end at 0, which UpdateBars raises to 1.
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

CPoint CScrollView::GetScrollPosition() const {
    CPoint pt = GetDeviceScrollPosition();
    CDC dc;
    const_cast<CScrollView*>(this)->OnPrepareDC(&dc);
    // OnPrepareDC has put the scroll offset into the origin. Left there, it would count twice: in
    // MM_TEXT, position 100 would come out as 200.
    dc.SetViewportOrg(0, 0);
    dc.DPtoLP(&pt);
    return pt;
}

void CScrollView::ScrollToDevicePosition(CPoint pt) {
    horizontalScrollBar()->setValue(pt.x);
    verticalScrollBar()->setValue(pt.y);
}

void CScrollView::CenterOnPoint(CPoint ptCenter) {
    CRect rc = GetClientRect();
    // With a window 400 wide, centring on x = 1000 scrolls to 800. Near the edges the clamp wins
    // and the point ends up off centre.
    int x = ptCenter.x - rc.Width() / 2;
    int y = ptCenter.y - rc.Height() / 2;
    x = std::clamp(x, 0, std::max(0, horizontalScrollBar()->maximum()));
    y = std::clamp(y, 0, std::max(0, verticalScrollBar()->maximum()));
    ScrollToDevicePosition({x, y});
}

QSize CScrollView::FullViewportSize() const {
    // Qt leaves out the bars whose policy is "always on", as ours are while
    // they are shown.
    QSize full = maximumViewportSize();
    int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) full.rwidth() += sb;
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) full.rheight() += sb;
    return full;
}

bool CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb) const {
    QSize full = FullViewportSize();
    size = CSize(full.width(), full.height());
    int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    sizeSb = CSize(sb, sb);
    // False means the window has no room left beside the bars in at least one direction.
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

CRect CScrollView::GetClientRect() const {
    return CRect(0, 0, viewport()->width(), viewport()->height());
}

void CScrollView::UpdateBars() {
    // The bars' visibility changes the viewport, which changes the ranges:
    // settle on the sizes the true client area allows.
    QSize full = FullViewportSize();
    int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = m_totalDev.cx > full.width();
    bool needV = m_totalDev.cy > full.height();
    // One bar takes room from the other direction. In a 400 by 300 area with bars of 16, a 500 by
    // 290 drawing needs the horizontal bar, which leaves 284 of height, so the vertical one is
    // needed too. One pass is enough, as either check can only add the missing bar.
    if (needH && !needV) needV = m_totalDev.cy > full.height() - sb;
    if (needV && !needH) needH = m_totalDev.cx > full.width() - sb;
    int w = full.width() - (needV ? sb : 0);
    int h = full.height() - (needH ? sb : 0);
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Uses the width worked out above, not the viewport's current one: a total of 1000 in 384
    // visible pixels scrolls from 0 to 616.
    horizontalScrollBar()->setRange(0, std::max(0, m_totalDev.cx - w));
    horizontalScrollBar()->setPageStep(std::max(1, std::min(m_pageDev.cx, w)));
    horizontalScrollBar()->setSingleStep(std::max(1, m_lineDev.cx));
    verticalScrollBar()->setRange(0, std::max(0, m_totalDev.cy - h));
    verticalScrollBar()->setPageStep(std::max(1, std::min(m_pageDev.cy, h)));
    verticalScrollBar()->setSingleStep(std::max(1, m_lineDev.cy));
}

CPoint CScrollView::GetScreenViewportOrg() const {
    CPoint pos = GetDeviceScrollPosition();
    CPoint ptVpOrg(-pos.x, -pos.y);
    if (m_bCenter) {
        CRect rc = GetClientRect();
        // Each direction is centred on its own: a 300 wide drawing in a 400 wide window starts at
        // 50.
        if (m_totalDev.cx < rc.Width()) ptVpOrg.x = (rc.Width() - m_totalDev.cx) / 2;
        if (m_totalDev.cy < rc.Height()) ptVpOrg.y = (rc.Height() - m_totalDev.cy) / 2;
    }
    return ptVpOrg;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // Zero means no mapping mode was set, and the context keeps its own. Printing ignores the
    // scroll position.
    if (m_nMapMode) pDC->SetMapMode(m_nMapMode);
    pDC->SetViewportOrg(pDC->IsPrinting() ? CPoint(0, 0) : GetScreenViewportOrg());
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::Invalidate(BOOL) {
    m_bBlitOnly = false;
    viewport()->update();
}

void CScrollView::FlushBackBuffer() {
    m_bBlitOnly = true;
    viewport()->update();
}

void CScrollView::paintEvent(QPaintEvent* e) {
    QSize size = viewport()->size();
    // A picture of the wrong size cannot be reused, even when only a copy was asked for. A redraw
    // always covers the whole viewport, not just the exposed part, and replaces whatever client
    // contexts had drawn.
    if (m_imgBack.size() != size || !m_bBlitOnly) {
        if (m_imgBack.size() != size) m_imgBack = QImage(size, QImage::Format_RGB32);
        m_imgBack.fill(palette().color(QPalette::Base));
        QPainter painter(&m_imgBack);
        PaintView(&painter, QRect(QPoint(0, 0), size));
    }
    // The copy-only request holds for one paint; later ones redraw unless FlushBackBuffer is
    // called again.
    m_bBlitOnly = false;
    QPainter out(viewport());
    out.drawImage(e->rect(), m_imgBack, e->rect());
}

void CScrollView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateBars();
    Invalidate(1);
}

void CScrollView::scrollContentsBy(int, int) {
    // Nothing is shifted: the picture is redrawn at the new origin.
    Invalidate(1);
}

CClientDC::CClientDC(CScrollView* pView) : m_pView(pView) {
    // Before the first paint there is no picture; the painter then stays inactive and the
    // destructor does nothing. A QImage takes one active painter at a time, so this context must
    // be gone before paintEvent redraws.
    if (QImage* img = pView->GetBackBuffer()) {
        m_painter.begin(img);
        AttachPainter(&m_painter);
    }
}

CClientDC::~CClientDC() {
    if (m_painter.isActive()) {
        // Drawing has to be finished before the view is asked to show the picture. The view must
        // outlive this object.
        m_painter.end();
        m_pView->FlushBackBuffer();
    }
}
