#include "GridGeometry.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "DBCFileParsa.h"
#include "SignalLayout.h"

void CGridGeometry::Layout(const CRect& rcClient, int nRows, int nInfoHeight) {
    // The labels' scale follows the control's size: the small grid's own
    // sizes in a small control, larger labels and margins in a larger one.
    m_rcClient = rcClient;
    m_nRows = std::max(1, nRows);
    double fit = std::min(static_cast<double>(rcClient.Width()) / kNaturalWidth,
                          static_cast<double>(rcClient.Height() - nInfoHeight) / kNaturalHeight);
    m_dScale = std::clamp(fit, 1.0, kMaxScale);
    auto scaled = [this](int n) { return static_cast<int>(std::lround(n * m_dScale)); };

    // The grid: below the bit labels and right of the byte labels (which
    // take two digits, and a gap, past byte 9), its width a multiple of 8.
    // The rows share the height evenly; the rows of a long message do not
    // get shorter than the label font and scroll instead.
    m_nLabelTop = rcClient.top + nInfoHeight;
    m_rcGrid.left = rcClient.left + scaled(m_nRows > 10 ? kWideLabelMargin : kLabelCharWidth * 5);
    m_rcGrid.top = m_nLabelTop + scaled(kTopMargin);
    m_rcGrid.right = m_rcGrid.left + (std::max(0, rcClient.right - m_rcGrid.left) / 8) * 8;
    int avail = std::max(0, rcClient.bottom - m_rcGrid.top);
    m_nRowHeight = avail / m_nRows;
    m_nScrollRange = 0;
    if (m_nRows > 8 && m_nRowHeight < scaled(kMinRowHeight)) {
        m_nRowHeight = scaled(kMinRowHeight);
        // The bottom outline runs one pixel below the last row.
        m_nScrollRange = std::max(0, m_rcGrid.top + m_nRows * m_nRowHeight + 1 - rcClient.bottom);
    }
    m_rcGrid.bottom = m_rcGrid.top + m_nRows * m_nRowHeight;

    // The label font fills its margin, and a row when rows are short.
    m_nFontHeight = scaled(kMaxFontHeight);
    if (m_nRowHeight > 0) m_nFontHeight = std::min(m_nFontHeight, m_nRowHeight);
    m_nCharWidth = scaled(kLabelCharWidth);
}

int CGridGeometry::WidthForCells(int nCell) {
    // The byte labels' margin grows with the width (at most with the
    // height, which only makes the cells wider): the least width whose
    // eight columns, right of the margin it gets, are nCell wide.
    for (int w = 8 * nCell + kLabelCharWidth * 5;; ++w) {
        const double scale = std::clamp(static_cast<double>(w) / kNaturalWidth, 1.0, kMaxScale);
        const int margin = static_cast<int>(std::lround(kLabelCharWidth * 5 * scale));
        if ((w - margin) / 8 >= nCell) return w;
    }
}

CRect CGridGeometry::RowRect(int nRow) const {
    int top = m_rcGrid.top + nRow * m_nRowHeight;
    return CRect(m_rcGrid.left, top, m_rcGrid.right, top + m_nRowHeight);
}

bool CGridGeometry::CellAt(CPoint pt, int& rRow, int& rBit) const {
    if (pt.x < m_rcGrid.left || pt.x >= m_rcGrid.right || pt.y < m_rcGrid.top || pt.y >= m_rcGrid.bottom ||
        m_nRowHeight <= 0)
        return false;
    rRow = (pt.y - m_rcGrid.top) / m_nRowHeight;
    rBit = ((m_rcGrid.right - 1 - pt.x) * 8) / m_rcGrid.Width();
    return true;
}

void CGridGeometry::LayoutSignal(const DBCSIG_T& sig, SIGDISPlay& rec) const {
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
        CRect row = RowRect(seg.m_nRow);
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
        CRect row = RowRect(segs[k].m_nRow);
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

QFont CGridGeometry::NameFont(const QFont& base) const {
    // A row holds a line of the font and a little room above and below it.
    QFont font(base);
    const int listPixels = std::max(kMinNamePixels, QFontInfo(base).pixelSize());
    font.setPixelSize(std::clamp(m_nRowHeight * 3 / 4, kMinNamePixels, listPixels));
    return font;
}

int CGridGeometry::DigitPixels() const {
    return std::clamp(std::min(m_nRowHeight, m_rcGrid.Width() / 8) / 2, 7, 14);
}

void CGridGeometry::PlaceLabels(SIGDISPlay& rec, const QString& strName, int nPrefix,
                                const QFont& font) const {
    rec.m_vecLabel.clear();
    if (strName.isEmpty()) return;
    QFontMetrics fm(font);
    // The text box reaches one pixel past the font's descent, so that an
    // underscore at the foot of a small font is inside it.
    const int h = fm.height() + 1;
    // Above the frame's bit digits at the foot of the cells where the row
    // holds both, else in the middle of the row.
    const int band = m_nRowHeight - DigitPixels() - 1 >= h ? m_nRowHeight - DigitPixels() - 1 : m_nRowHeight;
    for (const SIGSEGMENT& seg : rec.m_vecSegment) {
        CRect row = RowRect(seg.m_nRow);
        if (h > row.Height()) return;
        CRect cells(XOfBit(seg.m_nToBit), row.top, XOfBit(seg.m_nFromBit), row.bottom);
        QString text = ShortenName(strName, nPrefix, fm, cells.Width() - 6);
        if (text.isEmpty()) continue;
        int w = fm.horizontalAdvance(text) + 4;
        int cx = (cells.left + cells.right) / 2, top = row.top + (band - h) / 2;
        rec.m_vecLabel.push_back({text, CRect(cx - w / 2, top, cx - w / 2 + w, top + h)});
    }
}

namespace {

// A name may be cut before position p (0 < p < its length) where a word
// ends: after a separator, or where a capital follows a small letter or a
// digit.
bool IsWordStart(const QString& strName, int p) {
    const QChar before = strName[p - 1], at = strName[p];
    if (before == u'_' || before == u'.' || before == u'-' || before == u' ') return true;
    return at.isUpper() && (before.isLower() || before.isDigit());
}

int CommonLength(const QString& a, const QString& b) {
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    int i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// The ellipsis that stands for what was left out.
const QChar kEllipsis(0x2026);

}  // namespace

std::vector<int> SharedNamePrefixes(const QString& strMsgName, const std::vector<QString>& vecNames) {
    const int n = static_cast<int>(vecNames.size());
    // In sorted order, the name a name shares most with is one of its two
    // neighbours: a message of many signals costs a sort, not every pair.
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return vecNames[a] < vecNames[b]; });
    std::vector<int> common(static_cast<size_t>(n), 0);
    for (int k = 0; k + 1 < n; ++k) {
        const int a = order[static_cast<size_t>(k)], b = order[static_cast<size_t>(k) + 1];
        const int c = CommonLength(vecNames[a], vecNames[b]);
        common[a] = std::max(common[a], c);
        common[b] = std::max(common[b], c);
    }
    std::vector<int> prefix(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const QString& name = vecNames[i];
        int p =
            std::min(std::max(common[i], CommonLength(name, strMsgName)), static_cast<int>(name.size()) - 1);
        while (p > 0 && !IsWordStart(name, p)) --p;
        prefix[i] = std::max(0, p);
    }
    return prefix;
}

QString ShortenName(const QString& strName, int nPrefix, const QFontMetrics& fm, int nWidth) {
    if (fm.horizontalAdvance(strName) <= nWidth) return strName;
    // Of the shared prefix, as little as needs to go: up to the first word
    // end that leaves a rest that fits, else all of it and the middle of
    // the rest.
    nPrefix = std::clamp(nPrefix, 0, static_cast<int>(strName.size()) - 1);
    const int room = nWidth - fm.horizontalAdvance(kEllipsis);
    QString text;
    if (nPrefix > 0) {
        for (int p = 1; p <= nPrefix && text.isEmpty(); ++p) {
            if (p < nPrefix && !IsWordStart(strName, p)) continue;
            const QString rest = strName.mid(p);
            if (fm.horizontalAdvance(rest) <= room) text = kEllipsis + rest;
        }
        if (text.isEmpty()) {
            text = fm.elidedText(strName.mid(nPrefix), Qt::ElideMiddle, room);
            if (!text.isEmpty()) text.prepend(kEllipsis);
        }
    } else {
        text = fm.elidedText(strName, Qt::ElideMiddle, nWidth);
    }
    // A lone ellipsis, or a letter or two and ellipses, says nothing.
    if (text.size() - text.count(kEllipsis) < 3) return {};
    return text;
}
