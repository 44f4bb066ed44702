// The painting of the message layout grid: labels, cells, signals, the
// frame's bits, the selected signal's bit arrow, the heat map and the names.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "DBCFileParsa.h"
#include "MSGSIGStatic.h"
#include "SignalLayout.h"

namespace {

// The hatching of rows past the declared length, the colour of their labels
// and of the line where the length ends.
const QColor kBeyondHatch(150, 150, 150);
constexpr COLORREF kBeyondText = RGB(176, 0, 0);

}  // namespace

void CMSGSIGStatic::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    CDC dc(&painter);
    const int scroll = ScrollOffset();
    const CRect& client = m_geo.Client();
    const CRect& gridRect = m_geo.Grid();
    dc.SetDeviceClip(CRect(e->rect()));
    CRect exposed(e->rect());
    exposed.OffsetRect(0, scroll);  // in content coordinates

    // 1. The grid pen, made at the first paint; the line on what lies past
    //    the length, fixed at the top.
    if (!m_pen.IsCreated()) m_pen.CreatePen(PS_SOLID, 1, RGB(127, 127, 127));
    if (!m_strInfo.isEmpty()) {
        painter.save();
        painter.setPen(QColor(GetRValue(kBeyondText), GetGValue(kBeyondText), GetBValue(kBeyondText)));
        painter.setFont(font());
        painter.drawText(
            QRect(client.left + 2, client.top, client.Width() - 2, m_geo.LabelTop() - client.top),
            Qt::AlignLeft | Qt::AlignVCenter, m_strInfo);
        painter.restore();
    }
    CFont* pOldFont = dc.SelectObject(&m_font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);

    // 2. Bit labels, fixed above the rows, each centred on its column (so
    //    that the last one is not cut off at the control's edge).
    int w = gridRect.Width();
    for (int i = 0; i < 8; ++i) {
        QString label = QStringLiteral("BIT%1").arg(i);
        int middle = gridRect.right - (w * i) / 8 - (w / 8) / 2;
        dc.TextOut(middle - dc.GetTextExtent(label).cx / 2, m_geo.LabelTop(), label);
    }

    // 3. Everything below scrolls with the rows and stays under the labels.
    //    Outlines on the right and bottom boundaries take one pixel more.
    painter.setClipRect(QRect(0, gridRect.top, client.Width(), client.Height()));
    dc.SetViewportOrg(0, -scroll);
    const int rowHeight = std::max(1, m_geo.RowHeight());
    const int rows = m_geo.Rows();
    int first = std::clamp((exposed.top - gridRect.top) / rowHeight, 0, rows - 1);
    int last = std::clamp((exposed.bottom - gridRect.top) / rowHeight, 0, rows - 1);
    dc.Rectangle(gridRect);

    // 4. Byte labels, centred on their rows; past the length in red.
    for (int i = first; i <= last; ++i) {
        CRect row = GetRowRect(i);
        dc.SetTextColor(i >= m_nDeclaredRows ? kBeyondText : RGB(0, 0, 0));
        dc.TextOut(client.left, row.top + (row.Height() - tm.tmHeight) / 2, QStringLiteral("BYTE%1").arg(i));
    }
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SelectObject(pOldFont);

    // 5. The cells in the grey pen: each row's frame, then the bit columns;
    //    rows past the declared length hatched, and a red line where it ends.
    CPen* pOldPen = dc.SelectObject(&m_pen);
    for (int i = first; i <= last; ++i) dc.Rectangle(GetRowRect(i));
    QLine columns[8];
    for (int i = 0; i < 8; ++i) columns[i] = QLine(XOfBit(i), gridRect.top, XOfBit(i), gridRect.bottom);
    dc.DrawLines(columns, 8);
    dc.SelectObject(pOldPen);
    if (m_nDeclaredRows < rows) {
        painter.save();
        for (int i = std::max(first, m_nDeclaredRows); i <= last; ++i)
            painter.fillRect(GetRowRect(i).ToQt().translated(0, -scroll),
                             QBrush(kBeyondHatch, Qt::BDiagPattern));
        painter.restore();
    }
    if (m_nShownMsg >= 0 && m_nDeclaredRows < rows) {
        int y = GetRowRect(m_nDeclaredRows).top - scroll;
        painter.save();
        painter.setPen(
            QPen(QColor(GetRValue(kBeyondText), GetGValue(kBeyondText), GetBValue(kBeyondText)), 2));
        painter.drawLine(gridRect.left, y, gridRect.right, y);
        painter.restore();
    }

    // 6. The signals in their order, so that a later one covers an earlier
    //    one; nothing of them leaves the grid.
    QRect grid(gridRect.left, gridRect.top - scroll, gridRect.Width() + 1, gridRect.Height() + 1);
    painter.setClipRect(grid, Qt::IntersectClip);
    for (const SIGDISPlay& rec : m_vecDisp)
        if (!rec.m_vecSegment.empty() && rec.m_rcBound.Intersects(exposed)) DrawRecord(&dc, rec);
    if (!m_vecMark.empty()) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        for (const SIGDISPlay& rec : m_vecDisp) {
            auto it =
                std::find_if(m_vecMark.begin(), m_vecMark.end(),
                             [&rec](const std::pair<int, QColor>& mark) { return mark.first == rec.m_nSig; });
            if (it == m_vecMark.end() || rec.m_vecOutline.empty()) continue;
            QPolygon outline;
            for (const CPoint& pt : rec.m_vecOutline) outline << QPoint(pt.x, pt.y - scroll);
            painter.setPen(QPen(it->second, 3));
            painter.drawPolygon(outline);
        }
        painter.restore();
    }

    DrawFrameBits(painter, first, last, scroll);
    DrawBitArrows(painter, scroll);
    DrawHeatMap(painter, first, last, scroll);

    // 7. Cells that two signals share, cross-hatched; then every name over
    //    its signal's colour, so that the hatching never hides one.
    painter.save();
    for (const CRect& cells : m_vecOverlap)
        if (cells.Intersects(exposed))
            painter.fillRect(cells.ToQt().translated(0, -scroll),
                             QBrush(QColor(60, 60, 60), Qt::DiagCrossPattern));
    painter.setFont(m_fontName);
    painter.setPen(Qt::black);
    for (const SIGDISPlay& rec : m_vecDisp) {
        const QColor fill(GetRValue(rec.m_crFill), GetGValue(rec.m_crFill), GetBValue(rec.m_crFill));
        for (const SIGLABEL& label : rec.m_vecLabel) {
            if (!label.m_rcText.Intersects(exposed)) continue;
            QRect rc = label.m_rcText.ToQt().translated(0, -scroll);
            painter.fillRect(rc, fill);
            // Unclipped: the box is the font's height, and an underscore
            // may reach its last pixel.
            painter.drawText(rc, Qt::AlignCenter | Qt::TextDontClip, label.m_strText);
        }
    }
    painter.restore();
}

void CMSGSIGStatic::DrawFrameBits(QPainter& painter, int nFirst, int nLast, int nScroll) const {
    if (m_vecFrame.empty()) return;
    const CRect& gridRect = m_geo.Grid();
    const int w = gridRect.Width();
    // Small digits in the lower right corner of each cell, under the names
    // where the rows are tall enough (see PlaceLabels).
    QFont digits = m_fontName;
    digits.setPixelSize(m_geo.DigitPixels());
    digits.setBold(true);
    painter.save();
    painter.setFont(digits);
    const int nLastRow = std::min(nLast, static_cast<int>(m_vecFrame.size()) - 1);
    for (int row = nFirst; row <= nLastRow; ++row) {
        const CRect rc = GetRowRect(row);
        for (int bit = 0; bit < 8; ++bit) {
            const bool bSet = m_vecFrame[static_cast<size_t>(row)] >> bit & 1;
            // Bit 7 on the left, bit 0 on the right, as the labels stand.
            QRect cell(gridRect.right - (w * (bit + 1)) / 8, rc.top - nScroll, w / 8, rc.Height());
            painter.setPen(bSet ? QColor(0, 0, 160) : QColor(110, 110, 110));
            painter.drawText(cell.adjusted(2, 1, -3, -1), Qt::AlignRight | Qt::AlignBottom,
                             bSet ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    painter.restore();
}

void CMSGSIGStatic::DrawBitArrows(QPainter& painter, int nScroll) const {
    // The selected signal's arrow, and the hovered one's, over everything
    // but the names: from the bit the file names (the most significant) to
    // where the value ends.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(20, 40, 170);
    for (int nSig : {m_nSelectedSig, m_nHoverSig != m_nSelectedSig ? m_nHoverSig : -1}) {
        QPoint from, to;
        if (!GetBitArrow(nSig, from, to)) continue;
        from.ry() -= nScroll;
        to.ry() -= nScroll;
        const int head = std::clamp(m_geo.RowHeight() / 3, 5, 12);
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(colour);
        painter.drawEllipse(from, 3, 3);
        const QLineF line(from, to);
        painter.drawLine(line);
        // The head: two sides at 25 degrees either way of the line's end.
        QLineF side1 = QLineF(to, from);
        side1.setLength(head);
        QLineF side2 = side1;
        side1.setAngle(side1.angle() + 25);
        side2.setAngle(side2.angle() - 25);
        painter.drawPolygon(QPolygonF({to, side1.p2(), side2.p2()}));
    }
    painter.restore();
}

void CMSGSIGStatic::DrawHeatMap(QPainter& painter, int nFirst, int nLast, int nScroll) const {
    if (m_vecHeat.empty() || m_nHeatMsg != m_nShownMsg) return;
    const uint32_t nMax = *std::max_element(m_vecHeat.begin(), m_vecHeat.end());
    if (nMax == 0) return;
    const CRect& gridRect = m_geo.Grid();
    const int w = gridRect.Width();
    const int nLastRow = std::min(nLast, static_cast<int>(m_vecHeat.size() / 8) - 1);
    for (int row = nFirst; row <= nLastRow; ++row) {
        const CRect rc = GetRowRect(row);
        for (int bit = 0; bit < 8; ++bit) {
            const uint32_t n = m_vecHeat[static_cast<std::size_t>(row * 8 + bit)];
            if (!n) continue;
            // Translucent red over the signal's colour: the busiest bit the deepest.
            const int nAlpha = 40 + static_cast<int>(150.0 * n / nMax);
            QRect cell(gridRect.right - (w * (bit + 1)) / 8, rc.top - nScroll, w / 8, rc.Height());
            painter.fillRect(cell.adjusted(1, 1, 0, 0), QColor(230, 40, 20, nAlpha));
        }
    }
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
    int mark = (m_geo.RowHeight() / 2) / 2;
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
