#include "MSGSIGStatic.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "DBCFileParsa.h"
#include "SignalLayout.h"
#include "TextCodec.h"

namespace {

// Rows shown for a message of nDLC bytes: the classic 8, or one per byte of
// a longer frame, up to the 64 bytes of a CAN FD frame.
int RowsForLength(int nDLC) {
    return std::clamp(nDLC, 8, 64);
}

}  // namespace

const COLORREF CMSGSIGStatic::s_palette[8] = {
    RGB(128, 255, 255), RGB(129, 254, 204), RGB(223, 254, 129), RGB(253, 222, 130),
    RGB(129, 194, 254), RGB(156, 154, 228), RGB(235, 170, 247), RGB(193, 222, 223),
};

CMSGSIGStatic::CMSGSIGStatic(QWidget* pParent) : QAbstractScrollArea(pParent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

CMSGSIGStatic::~CMSGSIGStatic() = default;

void CMSGSIGStatic::SetDatabase(const CDBCFileParsa* pDB) {
    if (pDB != m_pDB) ForgetMessage();
    m_pDB = pDB;
}

void CMSGSIGStatic::ForgetMessage() {
    m_nShownMsg = -1;
    m_vecDisp.clear();
    m_vecRgn.clear();
    m_nRows = 8;
    Layout();
}

void CMSGSIGStatic::SetMessage(int nMsg) {
    m_vecDisp.clear();
    m_vecRgn.clear();
    m_nShownMsg = -1;
    if (!m_pDB || nMsg < 0 || nMsg >= static_cast<int>(m_pDB->m_vecMsg.size())) {
        m_nRows = 8;
        Layout();
        return;
    }
    m_nShownMsg = nMsg;
    m_nRows = RowsForLength(m_pDB->m_vecMsg[nMsg].m_nDLC);
    verticalScrollBar()->setValue(0);
    Layout();
}

CRect CMSGSIGStatic::GetRowRect(int nRow) const {
    int top = m_rcGrid.top + nRow * m_nRowHeight;
    return CRect(m_rcGrid.left, top, m_rcGrid.right, top + m_nRowHeight);
}

int CMSGSIGStatic::ScrollOffset() const {
    return verticalScrollBar()->value();
}

void CMSGSIGStatic::Layout() {
    // The grid: below the bit labels and right of the byte labels (which
    // take two digits, and a gap, past byte 9), its width a multiple of 8.
    // The rows share the height evenly; the rows of a long message do not
    // get shorter than the label font and scroll instead.
    m_rcClient = CRect(viewport()->rect());
    m_rcGrid.left = m_rcClient.left + (m_nRows > 10 ? kWideLabelMargin : kLabelCharWidth * 5);
    m_rcGrid.top = m_rcClient.top + kTopMargin;
    m_rcGrid.right = m_rcGrid.left + (std::max(0, m_rcClient.right - m_rcGrid.left) / 8) * 8;
    int avail = std::max(0, m_rcClient.bottom - m_rcGrid.top);
    m_nRowHeight = avail / m_nRows;
    int range = 0;
    if (m_nRows > 8 && m_nRowHeight < kMinRowHeight) {
        m_nRowHeight = kMinRowHeight;
        // The bottom outline runs one pixel below the last row.
        range = std::max(0, m_rcGrid.top + m_nRows * m_nRowHeight + 1 - m_rcClient.bottom);
    }
    m_rcGrid.bottom = m_rcGrid.top + m_nRows * m_nRowHeight;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, range);
    bar->setPageStep(std::max(1, m_rcClient.Height() - kTopMargin));
    bar->setSingleStep(m_nRowHeight);

    m_vecDisp.clear();
    m_vecRgn.clear();
    if (m_nShownMsg < 0 || !m_pDB) return;
    const DBCMSG_T& msg = m_pDB->m_vecMsg[m_nShownMsg];
    int nSig = static_cast<int>(m_pDB->m_vecSig.size());
    for (int i = 0; i < msg.m_nSigCount; ++i) {
        int index = msg.m_nFirstSig + i;
        if (index < 0 || index >= nSig) break;
        SIGDISPlay rec;
        LayoutSignal(m_pDB->m_vecSig[index], rec);
        rec.m_crFill = rec.m_crSecond = s_palette[i % 8];
        CRgn rgn;
        if (!rec.m_vecOutline.empty())
            rgn.CreatePolygonRgn(rec.m_vecOutline.data(), static_cast<int>(rec.m_vecOutline.size()),
                                 ALTERNATE);
        m_vecDisp.push_back(std::move(rec));
        m_vecRgn.push_back(std::move(rgn));
        m_bToolTipEnabled = true;
    }
}

void CMSGSIGStatic::LayoutSignal(const DBCSIG_T& sig, SIGDISPlay& rec) const {
    rec.m_szName = sig.m_szName;
    rec.m_nByteOrder = sig.m_nByteOrder;
    if (sig.m_nBitLen <= 0 || sig.m_nStartBit < 0) return;
    SigBitSpan span = GetSigBitSpan(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder);
    int64_t firstRow = span.low / 8;
    int64_t lastRow = std::min<int64_t>(span.high / 8, m_nRows - 1);
    if (firstRow > lastRow) return;

    // 1. One segment per row, top to bottom, over the cells the signal holds
    //    in that byte; its line runs from the lowest bit to the highest.
    std::vector<SIGSEGMENT>& segs = rec.m_vecSegment;
    for (int64_t r = firstRow; r <= lastRow; ++r) {
        int from = 0, to = 0;
        if (!GetSigBitsInByte(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, r, from, to)) continue;
        SIGSEGMENT seg;
        seg.m_nRow = static_cast<int>(r);
        seg.m_nFromBit = from;
        seg.m_nToBit = to + 1;
        CRect row = GetRowRect(seg.m_nRow);
        int y = row.top + row.Height() / 2;
        seg.m_ptStart = CPoint(XOfBit(seg.m_nFromBit), y);
        seg.m_ptEnd = CPoint(XOfBit(seg.m_nToBit), y);
        segs.push_back(seg);
    }
    if (segs.empty()) return;

    // 2. The staircase outline: down the right edges of the rows, up their
    //    left edges, leaving out the corners where two rows share an edge.
    size_t n = segs.size();
    std::vector<CPoint> c0(n), c1(n), c2(n), c3(n);
    std::vector<char> keep0(n, 1), keep1(n, 1), keep2(n, 1), keep3(n, 1);
    for (size_t k = 0; k < n; ++k) {
        CRect row = GetRowRect(segs[k].m_nRow);
        int x1 = segs[k].m_ptStart.x, x2 = segs[k].m_ptEnd.x;
        c0[k] = CPoint(x1, row.top);
        c1[k] = CPoint(x1, row.bottom);
        c2[k] = CPoint(x2, row.bottom);
        c3[k] = CPoint(x2, row.top);
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        if (c1[k].x == c0[k + 1].x) keep1[k] = keep0[k + 1] = 0;
        if (c2[k].x == c3[k + 1].x) keep2[k] = keep3[k + 1] = 0;
    }
    for (size_t k = 0; k < n; ++k) {
        if (keep0[k]) rec.m_vecOutline.push_back(c0[k]);
        if (keep1[k]) rec.m_vecOutline.push_back(c1[k]);
    }
    for (size_t k = n; k-- > 0;) {
        if (keep2[k]) rec.m_vecOutline.push_back(c2[k]);
        if (keep3[k]) rec.m_vecOutline.push_back(c3[k]);
    }
    rec.m_rcBound = CRect(m_rcGrid.right, c0.front().y, m_rcGrid.left, c1.back().y + 1);
    for (const CPoint& p : rec.m_vecOutline) {
        rec.m_rcBound.left = std::min(rec.m_rcBound.left, p.x);
        rec.m_rcBound.right = std::max(rec.m_rcBound.right, p.x + 1);
    }

    // 3. Significance order: a little-endian signal's least significant bit
    //    is in its top row, a big-endian one's in its bottom row. Only a bit
    //    inside the grid gets its mark.
    if (sig.m_nByteOrder == 0) std::reverse(segs.begin(), segs.end());
    rec.m_bStartMark = span.lsb / 8 < m_nRows;
    rec.m_bArrow = span.msb / 8 < m_nRows;
}

int CMSGSIGStatic::HitTest(QPoint ptViewport, bool bLast) const {
    // Rows scrolled up under the bit labels, or out of sight, cannot be hit.
    if (ptViewport.y() < m_rcGrid.top || !viewport()->rect().contains(ptViewport)) return -1;
    QPoint p(ptViewport.x(), ptViewport.y() + ScrollOffset());
    int hit = -1;
    for (int i = 0; i < static_cast<int>(m_vecRgn.size()); ++i) {
        if (!m_vecRgn[i].PtInRegion(p.x(), p.y())) continue;
        hit = i;
        if (!bLast) break;
    }
    return hit;
}

void CMSGSIGStatic::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    Layout();
}

void CMSGSIGStatic::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    CDC dc(&painter);
    const int scroll = ScrollOffset();
    dc.SetDeviceClip(CRect(e->rect()));
    CRect exposed(e->rect());
    exposed.OffsetRect(0, scroll);  // in content coordinates

    // 1. The label font and the grid pen, made at the first paint.
    if (!m_font.IsCreated())
        m_font.CreateFont(std::min(m_nRowHeight, kMaxFontHeight), kLabelCharWidth, 0, 0, FW_NORMAL, 0, 0, 0,
                          ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN,
                          "Courier New");
    if (!m_pen.IsCreated()) m_pen.CreatePen(PS_SOLID, 1, RGB(127, 127, 127));
    CFont* pOldFont = dc.SelectObject(&m_font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);

    // 2. Bit labels, fixed above the rows, each from the middle of its column.
    int w = m_rcGrid.Width();
    for (int i = 0; i < 8; ++i)
        dc.TextOut(m_rcGrid.right - (w * i) / 8 - (w / 8) / 2, m_rcClient.top,
                   QStringLiteral("BIT%1").arg(i));

    // 3. Everything below scrolls with the rows and stays under the labels.
    //    Outlines on the right and bottom boundaries take one pixel more.
    painter.setClipRect(QRect(0, m_rcGrid.top, m_rcClient.Width(), m_rcClient.Height()));
    dc.SetViewportOrg(0, -scroll);
    int first = std::clamp((exposed.top - m_rcGrid.top) / std::max(1, m_nRowHeight), 0, m_nRows - 1);
    int last = std::clamp((exposed.bottom - m_rcGrid.top) / std::max(1, m_nRowHeight), 0, m_nRows - 1);
    dc.Rectangle(m_rcGrid);

    // 4. Byte labels, centred on their rows.
    for (int i = first; i <= last; ++i) {
        CRect row = GetRowRect(i);
        dc.TextOut(m_rcClient.left, row.top + (row.Height() - tm.tmHeight) / 2,
                   QStringLiteral("BYTE%1").arg(i));
    }
    dc.SelectObject(pOldFont);

    // 5. The cells in the grey pen: each row's frame, then the bit columns.
    CPen* pOldPen = dc.SelectObject(&m_pen);
    for (int i = first; i <= last; ++i) dc.Rectangle(GetRowRect(i));
    QLine columns[8];
    for (int i = 0; i < 8; ++i) columns[i] = QLine(XOfBit(i), m_rcGrid.top, XOfBit(i), m_rcGrid.bottom);
    dc.DrawLines(columns, 8);
    dc.SelectObject(pOldPen);

    // 6. The signals in their order, so that a later one covers an earlier
    //    one; nothing of them leaves the grid.
    QRect grid(m_rcGrid.left, m_rcGrid.top - scroll, m_rcGrid.Width() + 1, m_rcGrid.Height() + 1);
    painter.setClipRect(grid, Qt::IntersectClip);
    for (const SIGDISPlay& rec : m_vecDisp)
        if (!rec.m_vecSegment.empty() && rec.m_rcBound.Intersects(exposed)) DrawRecord(&dc, rec);
}

void CMSGSIGStatic::DrawRecord(CDC* pDC, const SIGDISPlay& rec) const {
    // 1. The outline, filled, in the default black pen.
    CBrush brush(rec.m_crFill);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Polygon(rec.m_vecOutline.data(), static_cast<int>(rec.m_vecOutline.size()));
    pDC->SelectObject(pOldBrush);

    // 2. The line through each row, from the lower bits to the higher.
    for (const SIGSEGMENT& seg : rec.m_vecSegment) {
        pDC->MoveTo(seg.m_ptStart);
        pDC->LineTo(seg.m_ptEnd);
    }

    // 3. A start mark just inside the least significant bit, an arrowhead at
    //    the far edge of the most significant one.
    int mark = (m_nRowHeight / 2) / 2;
    if (rec.m_bStartMark) {
        const CPoint& s = rec.m_vecSegment.front().m_ptStart;
        pDC->MoveTo(s.x - 2, s.y - mark);
        pDC->LineTo(s.x - 2, s.y + mark);
    }
    if (rec.m_bArrow) {
        const CPoint& e = rec.m_vecSegment.back().m_ptEnd;
        pDC->MoveTo(e);
        pDC->LineTo(e.x + mark, e.y + mark);
        pDC->MoveTo(e);
        pDC->LineTo(e.x + mark, e.y - mark);
    }
}

void CMSGSIGStatic::mouseMoveEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    int hit = HitTest(p, true);
    if (hit >= 0) {
        QString name = AfxDbcText(m_vecDisp[hit].m_szName);
        if (m_bToolTipEnabled && !name.isEmpty()) {
            m_strTipText = name;
            QToolTip::showText(viewport()->mapToGlobal(p), m_strTipText, viewport());
        }
    } else if (!m_strTipText.isEmpty()) {
        m_strTipText.clear();
        QToolTip::hideText();
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void CMSGSIGStatic::leaveEvent(QEvent* e) {
    if (!m_strTipText.isEmpty()) {
        m_strTipText.clear();
        QToolTip::hideText();
    }
    QAbstractScrollArea::leaveEvent(e);
}

void CMSGSIGStatic::mouseDoubleClickEvent(QMouseEvent* e) {
    int hit = HitTest(e->position().toPoint(), false);
    if (hit >= 0 && m_pDB && m_nShownMsg >= 0)
        emit signalDoubleClicked(m_pDB->m_vecMsg[m_nShownMsg].m_nFirstSig + hit);
    QAbstractScrollArea::mouseDoubleClickEvent(e);
}
