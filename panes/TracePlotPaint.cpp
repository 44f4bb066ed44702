// CTracePlot's drawing, and its picture and data written to files.
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "TracePlot.h"

namespace {

// Pixels kept free to the right of the plot. The column count, the time marks and both axis lines
// all subtract it from width(), so the lines, the labels and the SVG agree on where the plot ends.
constexpr int kRight = 12;

// Steps of 1, 2 or 5 times a power of ten, about nWanted of them over dSpan.
double NiceStep(double dSpan, int nWanted) {
    // A flat or inverted span would give a step of zero, and the callers divide by the step.
    if (dSpan <= 0) return 1;
    const double dRaw = dSpan / std::max(1, nWanted);
    // The power of ten at or below the raw step. A span of 7 with 5 steps wanted gives 1.4 raw and
    // a power of 1, so the loop picks 2; a span of 0.9 with 3 wanted gives 0.3 and 0.1, so it
    // picks 0.5.
    const double dPow = std::pow(10.0, std::floor(std::log10(dRaw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (dRaw <= m * dPow) return m * dPow;
    // Reached where rounding in the logarithm leaves the raw step just above ten times the power.
    return 10 * dPow;
}

// Shows as many decimals as the step needs to tell neighbouring marks apart: a step of 0.5 gives
// one, 0.05 gives two, and 20 gives none because the negative count is clamped to 0.
QString Number(double d, double dStep) {
    if (d == 0) d = 0;  // never "-0.0"
    const int nDecimals = std::clamp(static_cast<int>(-std::floor(std::log10(dStep))), 0, 9);
    return QString::number(d, 'f', nDecimals);
}

// The series' columns as CSignalSeries::Query gives them, with each column's
// first sample found by galloping on from the last one's: neighbouring edges
// lie close, so the search stays in the cache where a search of the whole
// series would miss it at every step.
void Columns(const CSignalSeries& s, int64_t nFrom, int64_t nTo, int nColumns,
             std::vector<SERIESCOLUMN_T>& rOut) {
    // Sized before the early return, so callers find one entry for each pixel column even when the
    // view is empty. Columns without samples keep the default entry, and callers skip them by
    // m_nCount.
    rOut.assign(static_cast<std::size_t>(std::max(nColumns, 0)), SERIESCOLUMN_T());
    if (nColumns <= 0 || nTo <= nFrom) return;
    const auto& vecTime = s.m_vecTime;
    const std::size_t nSize = vecTime.size();
    // The span is in nanoseconds and gets multiplied by a column number. With 2000 columns a
    // signed 64-bit product would overflow from a view of about 53 days.
    const auto nSpan = static_cast<unsigned __int128>(nTo - nFrom);
    // Left edge of column c, rounded down. A span of 1000 over 3 columns has edges at 0, 333, 666
    // and 1000; computing each from the whole span keeps rounding errors from adding up, and the
    // last edge is exactly nTo.
    auto EdgeTime = [&](int c) {
        return nFrom +
               static_cast<int64_t>(nSpan * static_cast<unsigned>(c) / static_cast<unsigned>(nColumns));
    };
    // Index of the first sample at or after t, searching forward from nAt with doubling strides.
    // From 100 it probes 100, 101, 102, 104 and 108; if 108 is the first one not before t, the
    // binary search only covers 105 to 107. Everything before nLo is known to be earlier than t.
    auto Gallop = [&](std::size_t nAt, int64_t t) {
        std::size_t nStep = 1, nLo = nAt, nHi = nAt;
        while (nHi < nSize && vecTime[nHi] < t) {
            nLo = nHi + 1;
            nHi = nAt + nStep;
            nStep *= 2;
        }
        // The last stride may have jumped past the end of the series. nLo can't have, since it is
        // one past an index that was checked.
        nHi = std::min(nHi, nSize);
        return static_cast<std::size_t>(std::lower_bound(vecTime.begin() + static_cast<std::ptrdiff_t>(nLo),
                                                         vecTime.begin() + static_cast<std::ptrdiff_t>(nHi),
                                                         t) -
                                        vecTime.begin());
    };
    // Only this first search covers the whole series; from here each column starts where the one
    // before it ended.
    std::size_t nBegin =
        static_cast<std::size_t>(std::lower_bound(vecTime.begin(), vecTime.end(), nFrom) - vecTime.begin());
    // Columns are half-open, so a sample exactly on an edge counts for the later column. Once the
    // samples run out, the remaining columns stay empty.
    for (int c = 0; c < nColumns && nBegin < nSize; ++c) {
        const std::size_t nEnd = Gallop(nBegin, EdgeTime(c + 1));
        SERIESCOLUMN_T& col = rOut[static_cast<std::size_t>(c)];
        if (nEnd > nBegin) {
            col.m_nCount = nEnd - nBegin;
            col.m_dFirst = s.m_vecValue[nBegin];
            col.m_dLast = s.m_vecValue[nEnd - 1];
            s.Range(nBegin, nEnd, col.m_dMin, col.m_dMax);
        }
        // Holds for an empty column too: nEnd then equals nBegin and the next column searches from
        // the same sample.
        nBegin = nEnd;
    }
}

}  // namespace

// Reduces a trace to at most three lines for each pixel column, plus one beyond the view, however
// many samples there are. Each filled column gets a connector from the previous column's last
// value to its own first, then a stroke from its minimum to its maximum. Lines are appended, so
// callers clear the vector first. PaintLane and ToSvg both draw from this.
void CTracePlot::TraceLines(int nLane, int nTrace, std::vector<QLineF>& rLines) const {
    const Trace& t = m_vecLane[static_cast<std::size_t>(nLane)].vecTrace[static_cast<std::size_t>(nTrace)];
    // A signal with described values is drawn as held steps; others are joined by sloped lines.
    const bool bSteps = !t.vecValueText.empty();
    const int nColumns = std::max(1, width() - m_nLeft - kRight);
    // Kept between calls to reuse its memory. Columns refills it completely, so nothing of an
    // earlier trace stays in it.
    thread_local std::vector<SERIESCOLUMN_T> cols;
    Columns(*t.pSeries, m_nFrom, m_nTo, nColumns, cols);
    auto Y = [&](double d) { return YOfValue(nLane, nTrace, d); };
    // The value held from before the view starts draws from its left edge.
    double dPrev = 0;
    // Asked for one nanosecond before the view, because a sample exactly at m_nFrom already
    // belongs to the first column.
    bool bPrev = ValueAt(t, m_nFrom - 1, dPrev);
    double xPrev = m_nLeft, yPrev = bPrev ? Y(dPrev) : 0;
    for (int i = 0; i < nColumns && i < static_cast<int>(cols.size()); ++i) {
        const SERIESCOLUMN_T& c = cols[static_cast<std::size_t>(i)];
        // An empty column draws nothing itself. xPrev stays where it was, so the next filled
        // column's connector bridges the gap.
        if (!c.m_nCount) continue;
        // The middle of the pixel column, so that the mark for a lone value reaches half a pixel
        // to either side.
        const double x = m_nLeft + i + 0.5;
        const double yFirst = Y(c.m_dFirst);
        if (bPrev) {
            if (bSteps) {
                // A step from 2 to 5 runs level at the height of 2 up to x, then straight up to
                // the height of 5.
                rLines.emplace_back(xPrev, yPrev, x, yPrev);
                rLines.emplace_back(x, yPrev, x, yFirst);
            } else {
                rLines.emplace_back(xPrev, yPrev, x, yFirst);
            }
        }
        // Screen y grows downwards, so the minimum has the larger y and yMin - yMax is the height
        // of the stroke.
        const double yMin = Y(c.m_dMin), yMax = Y(c.m_dMax);
        // A lone value still marks its pixel.
        if (yMin - yMax < 1)
            rLines.emplace_back(x - 0.5, yMin, x + 0.5, yMin);
        else
            rLines.emplace_back(x, yMin, x, yMax);
        bPrev = true;
        xPrev = x;
        // The next connector leaves from the value the column ended on, not from its minimum or
        // maximum.
        yPrev = Y(c.m_dLast);
    }
    // On to the first value after the view.
    if (bPrev) {
        const auto& vecTime = t.pSeries->m_vecTime;
        // The line is drawn to that sample's real position, which may lie far right of the plot.
        // Both callers therefore clip to the lane. With no later sample the line ends at the last
        // filled column.
        auto it = std::upper_bound(vecTime.begin(), vecTime.end(), m_nTo);
        if (it != vecTime.end()) {
            const double dNext = t.pSeries->m_vecValue[static_cast<std::size_t>(it - vecTime.begin())];
            const double xNext = XOfTime(*it);
            if (bSteps) {
                // The jump to the next value happens outside the view, so only the level part is
                // needed.
                rLines.emplace_back(xPrev, yPrev, xNext, yPrev);
            } else {
                rLines.emplace_back(xPrev, yPrev, xNext, Y(dNext));
            }
        }
    }
}

std::vector<CTracePlot::Tick> CTracePlot::ValueTicks(int nLane, int nTrace) const {
    const QRect rc = LaneRect(nLane);
    const Scale s = ScaleOf(nLane, nTrace);
    // About one mark for every 30 pixels, but at least three wanted. A lane 240 high asks for 8;
    // over a range of 0 to 100 that is 12.5 raw, so the marks stand 20 apart.
    const double dStep = NiceStep(s.dHi - s.dLo, std::max(3, rc.height() / 30));
    std::vector<Tick> ticks;
    // Counted in whole steps, so that sums of steps never miss the last mark.
    const double dLast = std::floor(s.dHi / dStep + 1e-9);
    for (double k = std::ceil(s.dLo / dStep - 1e-9); k <= dLast; ++k) {
        const double v = k * dStep;
        const double y = YOfValue(nLane, nTrace, v);
        // The top 16 pixels of the axis column belong to the unit text, so no mark is placed
        // there.
        if (y >= rc.top() + 16 && y <= rc.bottom()) ticks.push_back({y, Number(v, dStep)});
    }
    return ticks;
}

QString CTracePlot::AxisUnit(int nLane, int nAxis) const {
    // A shared axis names every unit on it, once.
    const Lane& lane = m_vecLane[static_cast<std::size_t>(nLane)];
    // With several axes, axis number and trace number are the same.
    if (AxisCount(nLane) > 1) return lane.vecTrace[static_cast<std::size_t>(nAxis)].strUnit;
    QStringList units;
    // Traces in V, A and V give "V, A"; traces without a unit add nothing.
    for (const Trace& t : lane.vecTrace)
        if (!t.strUnit.isEmpty() && !units.contains(t.strUnit)) units << t.strUnit;
    return units.join(QStringLiteral(", "));
}

std::vector<CTracePlot::Tick> CTracePlot::TimeTicks() const {
    // Subtracted as integers before the conversion: a double holds whole nanoseconds only up to
    // about 9e15, so large absolute times would lose their low digits.
    const double dFrom = static_cast<double>(m_nFrom - m_nOrigin) / 1e9;
    const double dTo = static_cast<double>(m_nTo - m_nOrigin) / 1e9;
    // About one mark for every 75 pixels. A plot 600 wide showing 10 s wants 8 marks, 1.25 s
    // apart, which becomes 2 s.
    const double dStep = NiceStep(dTo - dFrom, std::max(2, (width() - m_nLeft - kRight) / 75));
    std::vector<Tick> ticks;
    const double dLast = std::floor(dTo / dStep + 1e-9);
    // Marks fall on whole steps counted from m_nOrigin, not from the left edge, so they move with
    // the signal when the view scrolls. Rounding to whole nanoseconds removes the floating-point
    // remainder of k * dStep.
    for (double k = std::ceil(dFrom / dStep - 1e-9); k <= dLast; ++k)
        ticks.push_back({XOfTime(m_nOrigin + static_cast<int64_t>(std::llround(k * dStep * 1e9))),
                         Number(k * dStep, dStep) + QStringLiteral(" s")});
    return ticks;
}

// Paints from back to front: background and frame, axes with grid lines, signals with their
// labels, then the legend. Another order would let the grid or the lines cover what should stay
// readable.
void CTracePlot::PaintLane(QPainter& painter, int nLane) {
    const QRect rc = LaneRect(nLane);
    const Lane& lane = m_vecLane[static_cast<std::size_t>(nLane)];
    painter.fillRect(rc, Qt::white);
    painter.setPen(QColor(200, 200, 200));
    // A one-pixel pen draws a rectangle's right and bottom edges one pixel outside its size, hence
    // the shrinking.
    painter.drawRect(rc.adjusted(0, 0, -1, -1));
    const QFontMetrics fm = painter.fontMetrics();
    // 1. The axes, a column each left of the plot: the shared scale's in
    //    grey with its grid lines, or each signal's own in its colour, the
    //    first signal's next to the plot.
    const int nAxes = AxisCount(nLane);
    for (int a = 0; a < nAxes && a < static_cast<int>(lane.vecTrace.size()); ++a) {
        const QColor color = nAxes == 1 && (lane.bSharedAxis || lane.vecTrace.size() == 1)
                                 ? QColor(90, 90, 90)
                                 : lane.vecTrace[static_cast<std::size_t>(a)].color;
        const int xRight = AxisLeft(a) + kAxisWidth;
        painter.setPen(color);
        if (nAxes > 1) painter.drawLine(QPointF(xRight - 1, rc.top() + 16), QPointF(xRight - 1, rc.bottom()));
        painter.drawText(QRectF(AxisLeft(a), rc.top(), kAxisWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         fm.elidedText(AxisUnit(nLane, a), Qt::ElideRight, kAxisWidth - 8));
        for (const Tick& t : ValueTicks(nLane, a)) {
            painter.drawLine(QPointF(xRight - 4, t.dAt), QPointF(xRight, t.dAt));
            painter.drawText(QRectF(AxisLeft(a), t.dAt - 8, kAxisWidth - 6, 16),
                             Qt::AlignRight | Qt::AlignVCenter, t.strText);
            // Only the first axis has grid lines; those of several scales would fall at unrelated
            // heights.
            if (a != 0) continue;
            // The next mark needs the axis colour again, so the pen change is kept local.
            painter.save();
            painter.setPen(QColor(238, 238, 238));
            painter.drawLine(QPointF(m_nLeft + 1, t.dAt), QPointF(rc.right() - 1, t.dAt));
            painter.restore();
        }
    }
    // 2. The signals' lines, one batch each, clipped to the lane.
    painter.save();
    // One pixel inside the frame, which keeps the border intact and cuts off the part of each
    // trace that runs on past the view.
    painter.setClipRect(rc.adjusted(1, 1, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QLineF> lines;
    for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t) {
        const Trace& tr = lane.vecTrace[static_cast<std::size_t>(t)];
        lines.clear();
        TraceLines(nLane, t, lines);
        painter.setPen(QPen(tr.color, 1));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
        if (tr.vecValueText.empty()) continue;
        // 3. Steps of described values are labelled with their texts where
        //    there is room; other values go unlabelled (the axis tells them).
        const int nColumns = std::max(1, width() - m_nLeft - kRight);
        std::vector<SERIESCOLUMN_T> cols;
        // The same column count as in TraceLines, so that labels stand at the steps just drawn.
        Columns(*tr.pSeries, m_nFrom, m_nTo, nColumns, cols);
        double dPrev = 0;
        bool bPrev = ValueAt(tr, m_nFrom - 1, dPrev);
        // The leftmost position at which another label may start; it moves on behind each label so
        // that texts don't overlap.
        double xFree = m_nLeft;
        // Under the legend's lines a label goes below its step instead.
        const int yLegend = rc.top() + 2 + fm.height() * static_cast<int>(lane.vecTrace.size());
        auto Label = [&](double x, double d) {
            QString s;
            // A value without a text takes up no room: xFree stays put and the next described
            // value may use the space.
            if (x < xFree || !DescribedText(tr, d, s)) return;
            const double y = YOfValue(nLane, t, d);
            // With the legend ending at 40, an ascent of 11 and a step at 50, a label above the
            // step would reach up to 36, so its baseline goes to 62 instead.
            painter.drawText(QPointF(x + 2, y - 3 - fm.ascent() < yLegend ? y + fm.ascent() + 1 : y - 3), s);
            xFree = x + fm.horizontalAdvance(s) + 8;
        };
        if (bPrev) Label(m_nLeft, dPrev);
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            const SERIESCOLUMN_T& c = cols[static_cast<std::size_t>(i)];
            if (!c.m_nCount) continue;
            // A column that ends on the old value but differs inside is labelled again: 3, then a
            // column of 3, 5, 3, counts as a change. dPrev moves on even if the label found no
            // room, so a skipped label isn't tried again until the next change.
            if (!bPrev || c.m_dLast != dPrev || c.m_dMin != c.m_dMax) Label(m_nLeft + i, c.m_dLast);
            bPrev = true;
            dPrev = c.m_dLast;
        }
    }
    painter.restore();
    // 4. The legend, over the top left of the lane.
    int y = rc.top() + 2;
    for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t) {
        const QString s = LegendText(nLane, t);
        const QRect rcText(rc.left() + 18, y, fm.horizontalAdvance(s) + 4, fm.height());
        // Slightly transparent, so a trace running behind the legend still shows faintly.
        painter.fillRect(rcText.adjusted(-16, 0, 0, 0), QColor(255, 255, 255, 210));
        painter.fillRect(QRect(rc.left() + 5, y + fm.height() / 2 - 4, 9, 9),
                         lane.vecTrace[static_cast<std::size_t>(t)].color);
        painter.setPen(Qt::black);
        painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter, s);
        y += fm.height();
    }
}

void CTracePlot::PaintTimeAxis(QPainter& painter) {
    // paintEvent and ToSvg use the same 20 pixels for the bottom of the range and the cursor.
    const int y = height() - 20;
    painter.setPen(QColor(90, 90, 90));
    painter.drawLine(m_nLeft, y, width() - kRight, y);
    for (const Tick& t : TimeTicks()) {
        painter.drawLine(QPointF(t.dAt, y), QPointF(t.dAt, y + 4));
        painter.drawText(QRectF(t.dAt - 50, y + 4, 100, 16), Qt::AlignHCenter | Qt::AlignTop, t.strText);
    }
}

void CTracePlot::paintEvent(QPaintEvent*) {
    // Times the painting itself; the result goes to m_dPaintMs in milliseconds at the end.
    QElapsedTimer timer;
    timer.start();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_vecLane.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Drag a signal here, or choose Plot in its context menu."));
    }
    for (int l = 0; l < static_cast<int>(m_vecLane.size()); ++l) PaintLane(painter, l);
    PaintTimeAxis(painter);
    const int yTop = LaneRect(0).top(), yBottom = height() - 20;
    // Painted after the lanes, so the tint lies over the traces. At least one pixel wide, so that
    // a very short range stays visible.
    if (m_bRange) {
        const double x0 = XOfTime(m_nRangeFrom), x1 = XOfTime(m_nRangeTo);
        painter.fillRect(QRectF(x0, yTop, std::max(1.0, x1 - x0), yBottom - yTop), QColor(60, 120, 220, 40));
    }
    // The box appears only once the mouse has moved, so a plain click shows none. Normalizing
    // allows for dragging up or to the left.
    if (m_drag == Drag::box && m_bMoved) {
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        painter.drawRect(QRect(m_ptPress, m_ptNow).normalized());
    }
    if (m_bCursor) {
        const double x = XOfTime(m_nCursor);
        painter.setPen(QPen(QColor(200, 0, 0), 1));
        painter.drawLine(QPointF(x, yTop), QPointF(x, yBottom));
    }
    m_dPaintMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

QString CTracePlot::ToSvg() const {
    // The same picture as painted: plots with their axes, lines and
    // legends, the time axis, the range and the cursor.
    QString s;
    QTextStream out(&s);
    // Signal names and units may contain characters such as < or &, which would break the XML if
    // they weren't escaped.
    auto Text = [&out](double x, double y, const QColor& color, const char* pszAnchor,
                       const QString& strText) {
        out << "<text x=\"" << x << "\" y=\"" << y << "\" fill=\"" << color.name() << "\" text-anchor=\""
            << pszAnchor << "\">" << strText.toHtmlEscaped() << "</text>\n";
    };
    auto Line = [&out](double x1, double y1, double x2, double y2, const QColor& color) {
        out << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
            << "\" stroke=\"" << color.name() << "\"/>\n";
    };
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width() << "\" height=\"" << height()
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    std::vector<QLineF> lines;
    for (int l = 0; l < static_cast<int>(m_vecLane.size()); ++l) {
        const QRect rc = LaneRect(l);
        const Lane& lane = m_vecLane[static_cast<std::size_t>(l)];
        // The id carries the lane's number because ids must be unique in the document; the group
        // around the traces refers to it. It does the work of the painter's clip rectangle.
        out << "<clipPath id=\"lane" << l << "\"><rect x=\"" << rc.left() << "\" y=\"" << rc.top()
            << "\" width=\"" << rc.width() << "\" height=\"" << rc.height() << "\"/></clipPath>\n";
        out << "<rect x=\"" << rc.left() << "\" y=\"" << rc.top() << "\" width=\"" << rc.width()
            << "\" height=\"" << rc.height() << "\" fill=\"none\" stroke=\"#c8c8c8\"/>\n";
        const int nAxes = AxisCount(l);
        for (int a = 0; a < nAxes && a < static_cast<int>(lane.vecTrace.size()); ++a) {
            const QColor color =
                nAxes == 1 ? QColor(90, 90, 90) : lane.vecTrace[static_cast<std::size_t>(a)].color;
            const int xRight = AxisLeft(a) + kAxisWidth;
            // SVG places text by its baseline, where the painter centres it in a box, hence the
            // small offsets here and at the marks.
            Text(xRight - 6, rc.top() + 12, color, "end", AxisUnit(l, a));
            for (const Tick& t : ValueTicks(l, a)) {
                if (a == 0) Line(m_nLeft + 1, t.dAt, rc.right() - 1, t.dAt, QColor(238, 238, 238));
                Line(xRight - 4, t.dAt, xRight, t.dAt, color);
                Text(xRight - 6, t.dAt + 4, color, "end", t.strText);
            }
        }
        out << "<g clip-path=\"url(#lane" << l << ")\">\n";
        for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t) {
            lines.clear();
            TraceLines(l, t, lines);
            out << "<path fill=\"none\" stroke=\"" << lane.vecTrace[static_cast<std::size_t>(t)].color.name()
                << "\" d=\"";
            // Each line becomes its own move and draw, such as M10,20L11,25, so separate strokes
            // aren't joined by accident. A whole trace is one path element.
            for (const QLineF& ln : lines)
                out << 'M' << ln.x1() << ',' << ln.y1() << 'L' << ln.x2() << ',' << ln.y2();
            out << "\"/>\n";
        }
        out << "</g>\n";
        for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t) {
            // No painter means no font metrics here, so legend rows have a fixed height of 14.
            const double y = rc.top() + 2 + 14 * t;
            out << "<rect x=\"" << rc.left() + 5 << "\" y=\"" << y + 2
                << "\" width=\"9\" height=\"9\" fill=\""
                << lane.vecTrace[static_cast<std::size_t>(t)].color.name() << "\"/>\n";
            Text(rc.left() + 18, y + 11, Qt::black, "start", LegendText(l, t));
        }
    }
    const int yAxis = height() - 20;
    Line(m_nLeft, yAxis, width() - kRight, yAxis, QColor(90, 90, 90));
    for (const Tick& t : TimeTicks()) {
        Line(t.dAt, yAxis, t.dAt, yAxis + 4, QColor(90, 90, 90));
        Text(t.dAt, yAxis + 16, QColor(90, 90, 90), "middle", t.strText);
    }
    const int yTop = LaneRect(0).top();
    if (m_bRange) {
        const double x0 = XOfTime(m_nRangeFrom), x1 = XOfTime(m_nRangeTo);
        // The same tint as on screen: #3c78dc is 60, 120, 220, and 0.16 is about 40 / 255.
        out << "<rect x=\"" << x0 << "\" y=\"" << yTop << "\" width=\"" << std::max(1.0, x1 - x0)
            << "\" height=\"" << yAxis - yTop << "\" fill=\"#3c78dc\" fill-opacity=\"0.16\"/>\n";
    }
    if (m_bCursor) Line(XOfTime(m_nCursor), yTop, XOfTime(m_nCursor), yAxis, QColor(200, 0, 0));
    out << "</svg>\n";
    return s;
}

// Merges the traces by time and writes the samples inside the view. Returns false if the file
// can't be opened or a write fails; an existing file is overwritten.
bool CTracePlot::SaveCsv(const QString& strPath) const {
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    QTextStream out(&file);
    std::vector<const Trace*> traces;
    for (const Lane& lane : m_vecLane)
        for (const Trace& t : lane.vecTrace) traces.push_back(&t);
    out << "time";
    for (const Trace* t : traces) out << ',' << t->strName;
    out << '\n';
    // Each row a time at which any trace has a sample, the others' last values beside it.
    std::vector<std::size_t> pos(traces.size()), end(traces.size());
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const auto& v = traces[i]->pSeries->m_vecTime;
        pos[i] = static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), m_nFrom) - v.begin());
        end[i] = static_cast<std::size_t>(std::upper_bound(v.begin(), v.end(), m_nTo) - v.begin());
    }
    // Starts empty, so a trace's cells stay blank until its first sample in the view.
    std::vector<QString> last(traces.size());
    for (;;) {
        // INT64_MAX stands for no samples left in any trace and ends the loop.
        int64_t nNext = INT64_MAX;
        for (std::size_t i = 0; i < traces.size(); ++i)
            if (pos[i] < end[i]) nNext = std::min(nNext, traces[i]->pSeries->m_vecTime[pos[i]]);
        if (nNext == INT64_MAX) break;
        // Samples of A at 1 and 3 and of B at 2 and 3 give three rows, the last with both new
        // values. The inner loop takes every sample at this time, so duplicates within a trace
        // make one row holding the last value.
        for (std::size_t i = 0; i < traces.size(); ++i)
            while (pos[i] < end[i] && traces[i]->pSeries->m_vecTime[pos[i]] == nNext)
                last[i] = QString::number(traces[i]->pSeries->m_vecValue[pos[i]++], 'g', 15);
        // Seconds from m_nOrigin to the microsecond: 1234567 ns is written as 0.001235.
        out << QString::number(static_cast<double>(nNext - m_nOrigin) / 1e9, 'f', 6);
        for (const QString& v : last) out << ',' << v;
        out << '\n';
    }
    // Buffered text reaches the file only now; without the flush a full disk could go unnoticed by
    // the check below.
    out.flush();
    return file.error() == QFile::NoError;
}
