// CTracePlot's drawing, and its picture and data written to files.
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <cmath>

#include "TracePlot.h"

namespace {

constexpr int kLeft = 64, kRight = 12;

// Steps of 1, 2 or 5 times a power of ten, about nWanted of them over dSpan.
double NiceStep(double dSpan, int nWanted) {
    if (dSpan <= 0) return 1;
    const double dRaw = dSpan / std::max(1, nWanted);
    const double dPow = std::pow(10.0, std::floor(std::log10(dRaw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (dRaw <= m * dPow) return m * dPow;
    return 10 * dPow;
}

QString Number(double d, double dStep) {
    const int nDecimals = std::clamp(static_cast<int>(-std::floor(std::log10(dStep))), 0, 9);
    return QString::number(d, 'f', nDecimals);
}

// The series' columns as CSignalSeries::Query gives them, with each column's
// first sample found by galloping on from the last one's: neighbouring edges
// lie close, so the search stays in the cache where a search of the whole
// series would miss it at every step.
void Columns(const CSignalSeries& s, int64_t nFrom, int64_t nTo, int nColumns,
             std::vector<SERIESCOLUMN_T>& rOut) {
    rOut.assign(static_cast<std::size_t>(std::max(nColumns, 0)), SERIESCOLUMN_T());
    if (nColumns <= 0 || nTo <= nFrom) return;
    const auto& vecTime = s.m_vecTime;
    const std::size_t nSize = vecTime.size();
    const auto nSpan = static_cast<unsigned __int128>(nTo - nFrom);
    auto EdgeTime = [&](int c) {
        return nFrom +
               static_cast<int64_t>(nSpan * static_cast<unsigned>(c) / static_cast<unsigned>(nColumns));
    };
    auto Gallop = [&](std::size_t nAt, int64_t t) {
        std::size_t nStep = 1, nLo = nAt, nHi = nAt;
        while (nHi < nSize && vecTime[nHi] < t) {
            nLo = nHi + 1;
            nHi = nAt + nStep;
            nStep *= 2;
        }
        nHi = std::min(nHi, nSize);
        return static_cast<std::size_t>(std::lower_bound(vecTime.begin() + static_cast<std::ptrdiff_t>(nLo),
                                                         vecTime.begin() + static_cast<std::ptrdiff_t>(nHi),
                                                         t) -
                                        vecTime.begin());
    };
    std::size_t nBegin =
        static_cast<std::size_t>(std::lower_bound(vecTime.begin(), vecTime.end(), nFrom) - vecTime.begin());
    for (int c = 0; c < nColumns && nBegin < nSize; ++c) {
        const std::size_t nEnd = Gallop(nBegin, EdgeTime(c + 1));
        SERIESCOLUMN_T& col = rOut[static_cast<std::size_t>(c)];
        if (nEnd > nBegin) {
            col.m_nCount = nEnd - nBegin;
            col.m_dFirst = s.m_vecValue[nBegin];
            col.m_dLast = s.m_vecValue[nEnd - 1];
            s.Range(nBegin, nEnd, col.m_dMin, col.m_dMax);
        }
        nBegin = nEnd;
    }
}

}  // namespace

void CTracePlot::TraceLines(int nLane, int nTrace, std::vector<QLineF>& rLines) const {
    const Trace& t = m_vecLane[static_cast<std::size_t>(nLane)].vecTrace[static_cast<std::size_t>(nTrace)];
    const bool bSteps = !t.vecValueText.empty();
    const int nColumns = std::max(1, width() - kLeft - kRight);
    thread_local std::vector<SERIESCOLUMN_T> cols;
    Columns(*t.pSeries, m_nFrom, m_nTo, nColumns, cols);
    auto Y = [&](double d) { return YOfValue(nLane, nTrace, d); };
    // The value held from before the view starts draws from its left edge.
    double dPrev = 0;
    bool bPrev = ValueAt(t, m_nFrom - 1, dPrev);
    double xPrev = kLeft, yPrev = bPrev ? Y(dPrev) : 0;
    for (int i = 0; i < nColumns && i < static_cast<int>(cols.size()); ++i) {
        const SERIESCOLUMN_T& c = cols[static_cast<std::size_t>(i)];
        if (!c.m_nCount) continue;
        const double x = kLeft + i + 0.5;
        const double yFirst = Y(c.m_dFirst);
        if (bPrev) {
            if (bSteps) {
                rLines.emplace_back(xPrev, yPrev, x, yPrev);
                rLines.emplace_back(x, yPrev, x, yFirst);
            } else {
                rLines.emplace_back(xPrev, yPrev, x, yFirst);
            }
        }
        const double yMin = Y(c.m_dMin), yMax = Y(c.m_dMax);
        // A lone value still marks its pixel.
        if (yMin - yMax < 1)
            rLines.emplace_back(x - 0.5, yMin, x + 0.5, yMin);
        else
            rLines.emplace_back(x, yMin, x, yMax);
        bPrev = true;
        xPrev = x;
        yPrev = Y(c.m_dLast);
    }
    // On to the first value after the view.
    if (bPrev) {
        const auto& vecTime = t.pSeries->m_vecTime;
        auto it = std::upper_bound(vecTime.begin(), vecTime.end(), m_nTo);
        if (it != vecTime.end()) {
            const double dNext = t.pSeries->m_vecValue[static_cast<std::size_t>(it - vecTime.begin())];
            const double xNext = XOfTime(*it);
            if (bSteps) {
                rLines.emplace_back(xPrev, yPrev, xNext, yPrev);
            } else {
                rLines.emplace_back(xPrev, yPrev, xNext, Y(dNext));
            }
        }
    }
}

void CTracePlot::PaintLane(QPainter& painter, int nLane) {
    const QRect rc = LaneRect(nLane);
    const Lane& lane = m_vecLane[static_cast<std::size_t>(nLane)];
    painter.fillRect(rc, Qt::white);
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(rc.adjusted(0, 0, -1, -1));
    const QFontMetrics fm = painter.fontMetrics();
    // The axis: the shared scale's ticks, or each own scale's ends in its colour.
    if (!lane.vecTrace.empty()) {
        const Scale s = ScaleOf(nLane, 0);
        const int nWanted = std::max(2, rc.height() / 40);
        const double dStep = NiceStep(s.dHi - s.dLo, nWanted);
        painter.setPen(lane.bSharedAxis || lane.vecTrace.size() == 1 ? QColor(90, 90, 90)
                                                                     : lane.vecTrace[0].color);
        for (double v = std::ceil(s.dLo / dStep) * dStep; v <= s.dHi; v += dStep) {
            const double y = YOfValue(nLane, 0, v);
            if (y < rc.top() + 16 || y > rc.bottom()) continue;
            painter.drawLine(QPointF(kLeft - 4, y), QPointF(kLeft, y));
            painter.drawText(QRectF(0, y - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                             Number(v, dStep));
            painter.save();
            painter.setPen(QColor(238, 238, 238));
            painter.drawLine(QPointF(kLeft + 1, y), QPointF(rc.right() - 1, y));
            painter.restore();
        }
    }
    painter.save();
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
        // Steps are labelled with their texts where there is room.
        const int nColumns = std::max(1, width() - kLeft - kRight);
        std::vector<SERIESCOLUMN_T> cols;
        Columns(*tr.pSeries, m_nFrom, m_nTo, nColumns, cols);
        double dPrev = 0;
        bool bPrev = ValueAt(tr, m_nFrom - 1, dPrev);
        double xFree = kLeft;
        auto Label = [&](double x, double d) {
            const QString s = ValueText(tr, d);
            if (x < xFree) return;
            painter.drawText(QPointF(x + 2, YOfValue(nLane, t, d) - 3), s);
            xFree = x + fm.horizontalAdvance(s) + 8;
        };
        if (bPrev) Label(kLeft, dPrev);
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            const SERIESCOLUMN_T& c = cols[static_cast<std::size_t>(i)];
            if (!c.m_nCount) continue;
            if (!bPrev || c.m_dLast != dPrev || c.m_dMin != c.m_dMax) Label(kLeft + i, c.m_dLast);
            bPrev = true;
            dPrev = c.m_dLast;
        }
    }
    painter.restore();
    // The legend, over the top left of the lane.
    int y = rc.top() + 2;
    for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t) {
        const QString s = LegendText(nLane, t);
        const QRect rcText(rc.left() + 18, y, fm.horizontalAdvance(s) + 4, fm.height());
        painter.fillRect(rcText.adjusted(-16, 0, 0, 0), QColor(255, 255, 255, 210));
        painter.fillRect(QRect(rc.left() + 5, y + fm.height() / 2 - 4, 9, 9),
                         lane.vecTrace[static_cast<std::size_t>(t)].color);
        painter.setPen(Qt::black);
        painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter, s);
        y += fm.height();
    }
}

void CTracePlot::PaintTimeAxis(QPainter& painter) {
    const int y = height() - 20;
    const double dFrom = static_cast<double>(m_nFrom - m_nOrigin) / 1e9;
    const double dTo = static_cast<double>(m_nTo - m_nOrigin) / 1e9;
    const double dStep = NiceStep(dTo - dFrom, std::max(2, (width() - kLeft - kRight) / 90));
    painter.setPen(QColor(90, 90, 90));
    painter.drawLine(kLeft, y, width() - kRight, y);
    for (double v = std::ceil(dFrom / dStep) * dStep; v <= dTo; v += dStep) {
        const double x = XOfTime(m_nOrigin + static_cast<int64_t>(std::llround(v * 1e9)));
        painter.drawLine(QPointF(x, y), QPointF(x, y + 4));
        painter.drawText(QRectF(x - 50, y + 4, 100, 16), Qt::AlignHCenter | Qt::AlignTop,
                         Number(v, dStep) + QStringLiteral(" s"));
    }
}

void CTracePlot::paintEvent(QPaintEvent*) {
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
    if (m_bRange) {
        const double x0 = XOfTime(m_nRangeFrom), x1 = XOfTime(m_nRangeTo);
        painter.fillRect(QRectF(x0, yTop, std::max(1.0, x1 - x0), yBottom - yTop), QColor(60, 120, 220, 40));
    }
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
    QString s;
    QTextStream out(&s);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width() << "\" height=\"" << height()
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    std::vector<QLineF> lines;
    for (int l = 0; l < static_cast<int>(m_vecLane.size()); ++l) {
        const QRect rc = LaneRect(l);
        out << "<rect x=\"" << rc.left() << "\" y=\"" << rc.top() << "\" width=\"" << rc.width()
            << "\" height=\"" << rc.height() << "\" fill=\"none\" stroke=\"#c8c8c8\"/>\n";
        out << "<g clip-path=\"inset(0)\">\n";
        const Lane& lane = m_vecLane[static_cast<std::size_t>(l)];
        for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t) {
            lines.clear();
            TraceLines(l, t, lines);
            out << "<path fill=\"none\" stroke=\"" << lane.vecTrace[static_cast<std::size_t>(t)].color.name()
                << "\" d=\"";
            for (const QLineF& ln : lines) {
                const double y1 = std::clamp(ln.y1(), double(rc.top()), double(rc.bottom()));
                const double y2 = std::clamp(ln.y2(), double(rc.top()), double(rc.bottom()));
                out << 'M' << ln.x1() << ',' << y1 << 'L' << ln.x2() << ',' << y2;
            }
            out << "\"/>\n";
            QString strLegend = LegendText(l, t).toHtmlEscaped();
            out << "<text x=\"" << rc.left() + 6 << "\" y=\"" << rc.top() + 14 * (t + 1) << "\" fill=\""
                << lane.vecTrace[static_cast<std::size_t>(t)].color.name() << "\">" << strLegend
                << "</text>\n";
        }
        out << "</g>\n";
    }
    out << "</svg>\n";
    return s;
}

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
    std::vector<QString> last(traces.size());
    for (;;) {
        int64_t nNext = INT64_MAX;
        for (std::size_t i = 0; i < traces.size(); ++i)
            if (pos[i] < end[i]) nNext = std::min(nNext, traces[i]->pSeries->m_vecTime[pos[i]]);
        if (nNext == INT64_MAX) break;
        for (std::size_t i = 0; i < traces.size(); ++i)
            while (pos[i] < end[i] && traces[i]->pSeries->m_vecTime[pos[i]] == nNext)
                last[i] = QString::number(traces[i]->pSeries->m_vecValue[pos[i]++], 'g', 15);
        out << QString::number(static_cast<double>(nNext - m_nOrigin) / 1e9, 'f', 6);
        for (const QString& v : last) out << ',' << v;
        out << '\n';
    }
    out.flush();
    return file.error() == QFile::NoError;
}
