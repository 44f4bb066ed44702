/*
 * Keeps lanes of traces together with what is derived from them: a vertical scale per trace, range
 * statistics and the left margin that holds the value axes. Changes to the lanes end in
 * UpdateScales, a repaint and lanesChanged, while changes of the visible time go through SetView,
 * which clamps them and rescales. The mouse, wheel, key and menu handlers turn pixels into times
 * with TimeOfX and then call the same public methods a caller would use. Scales and statistics are
 * looked up by lane and trace index, so they have to be rebuilt whenever traces come or go.
 */
#include "TracePlot.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Pixels kept free right of the lanes, above them, below them for the time axis, and between two
// lanes. The left margin varies with the number of axes and lives in m_nLeft.
constexpr int kRight = 12, kTop = 4, kAxis = 22, kGap = 6;

// Handed out in turn and starting over after the eighth. Removing a trace does not give its colour
// back; Clear starts again from the first.
const QColor kColors[] = {QColor(31, 119, 180),  QColor(214, 39, 40),   QColor(44, 160, 44),
                          QColor(255, 127, 14),  QColor(148, 103, 189), QColor(140, 86, 75),
                          QColor(227, 119, 194), QColor(23, 190, 207)};

}  // namespace

CTracePlot::CTracePlot(QWidget* pParent) : QWidget(pParent) {
    setObjectName(QStringLiteral("tracePlot"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Move events arrive only while a button is held, which is all the drags need.
    setMouseTracking(false);
    setMinimumHeight(120);
    // Qt does not erase the background first, so painting has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTracePlot::SetExtent(int64_t nStart, int64_t nEnd, int64_t nOrigin) {
    m_nStart = nStart;
    // Keeps the span at least 1 ns, even for an empty log or one whose only frame gives start and
    // end the same time.
    m_nEnd = std::max(nEnd, nStart + 1);
    m_nOrigin = nOrigin;
    ShowAll();
}

void CTracePlot::Clear() {
    m_vecLane.clear();
    m_nColors = 0;
    m_bCursor = m_bRange = false;
    UpdateScales();
    update();
    emit lanesChanged();
}

// trace.pSeries must be set, as UpdateScales and ComputeRangeStats dereference it unchecked.
void CTracePlot::AddTrace(int nLane, Trace trace) {
    // Any index without a lane appends one, including the -1 that LaneAt returns for a point
    // outside the lanes.
    if (nLane < 0 || nLane >= static_cast<int>(m_vecLane.size())) {
        m_vecLane.emplace_back();
        nLane = static_cast<int>(m_vecLane.size()) - 1;
    }
    // A trace that brings its own colour keeps it and uses up no palette entry.
    if (!trace.color.isValid()) trace.color = kColors[m_nColors++ % std::size(kColors)];
    // The new unit is compared with the lane's first trace. Once split, the axes stay split even
    // when the odd unit is removed, until SetSharedAxis joins them.
    Lane& lane = m_vecLane[static_cast<std::size_t>(nLane)];
    // Signals of different units get an axis each.
    if (!lane.vecTrace.empty() && lane.vecTrace.front().strUnit != trace.strUnit) lane.bSharedAxis = false;
    lane.vecTrace.push_back(std::move(trace));
    // Scales and statistics must match the new lanes before lanesChanged goes out, since a
    // listener may ask for LegendText at once.
    UpdateScales();
    ComputeRangeStats();
    update();
    emit lanesChanged();
}

bool CTracePlot::AddSignal(int nLane, int nSig) {
    Trace t;
    if (!m_fnMakeTrace || !m_fnMakeTrace(nSig, t)) return false;
    AddTrace(nLane, std::move(t));
    return true;
}

void CTracePlot::RemoveTrace(int nLane, int nTrace) {
    if (nLane < 0 || nLane >= static_cast<int>(m_vecLane.size())) return;
    auto& vec = m_vecLane[static_cast<std::size_t>(nLane)].vecTrace;
    if (nTrace < 0 || nTrace >= static_cast<int>(vec.size())) return;
    vec.erase(vec.begin() + nTrace);
    // A lane goes with its last trace. vec refers into the erased lane and must not be used after
    // this.
    if (vec.empty()) m_vecLane.erase(m_vecLane.begin() + nLane);
    UpdateScales();
    ComputeRangeStats();
    update();
    emit lanesChanged();
}

void CTracePlot::RemoveLane(int nLane) {
    if (nLane < 0 || nLane >= static_cast<int>(m_vecLane.size())) return;
    m_vecLane.erase(m_vecLane.begin() + nLane);
    UpdateScales();
    ComputeRangeStats();
    update();
    emit lanesChanged();
}

// The range statistics do not depend on the axes, so only the scales are rebuilt.
void CTracePlot::SetSharedAxis(int nLane, bool bShared) {
    if (nLane < 0 || nLane >= static_cast<int>(m_vecLane.size())) return;
    m_vecLane[static_cast<std::size_t>(nLane)].bSharedAxis = bShared;
    UpdateScales();
    update();
    emit lanesChanged();
}

// nLane must be valid. A lane of three traces counts 1 when shared and 3 when not; an empty lane
// still counts 1.
int CTracePlot::AxisCount(int nLane) const {
    const Lane& lane = m_vecLane[static_cast<std::size_t>(nLane)];
    return lane.bSharedAxis ? 1 : std::max<int>(1, static_cast<int>(lane.vecTrace.size()));
}

void CTracePlot::SetView(int64_t nFrom, int64_t nTo) {
    // At least a microsecond across, and never beyond the log by more than its length.
    const int64_t nSpan = m_nEnd - m_nStart;
    if (nTo - nFrom < 1000) {
        // The ends are halved before adding, so large times cannot overflow the sum. A view of
        // 2000..2400 has its middle at 2200 and becomes 1700..2700.
        const int64_t nMid = nFrom / 2 + nTo / 2;
        nFrom = nMid - 500;
        nTo = nMid + 500;
    }
    // Each end is clamped by itself, so a window pushed past the limit comes out shorter: with a
    // log of 0..10 s, a request for 15..25 s gives 15..20 s.
    nFrom = std::max(nFrom, m_nStart - nSpan);
    nTo = std::min(nTo, m_nEnd + nSpan);
    // A window wholly beyond the limit has its ends crossed by the clamping. XOfTime divides by
    // the span, so it must stay positive.
    if (nTo <= nFrom) nTo = nFrom + 1000;
    m_nFrom = nFrom;
    m_nTo = nTo;
    UpdateScales();
    update();
}

void CTracePlot::ShowAll() {
    SetView(m_nStart, m_nEnd);
}

void CTracePlot::SetCursorTime(int64_t nTime) {
    m_bCursor = true;
    m_nCursor = nTime;
    update();
    emit cursorMoved(nTime);
}

void CTracePlot::ClearCursor() {
    m_bCursor = false;
    update();
}

void CTracePlot::SetRange(int64_t nFrom, int64_t nTo) {
    // A drag to the left delivers the later time first.
    if (nTo < nFrom) std::swap(nFrom, nTo);
    m_bRange = true;
    m_nRangeFrom = nFrom;
    m_nRangeTo = nTo;
    ComputeRangeStats();
    update();
}

void CTracePlot::ClearRange() {
    m_bRange = false;
    ComputeRangeStats();
    update();
}

// The result has the shape of m_vecLane even without a range; its entries are then zero.
void CTracePlot::ComputeRangeStats() {
    m_vecRangeStats.assign(m_vecLane.size(), {});
    for (std::size_t l = 0; l < m_vecLane.size(); ++l) {
        m_vecRangeStats[l].resize(m_vecLane[l].vecTrace.size());
        if (!m_bRange) continue;
        for (std::size_t t = 0; t < m_vecLane[l].vecTrace.size(); ++t) {
            const CSignalSeries& s = *m_vecLane[l].vecTrace[t].pSeries;
            // Relies on sample times in ascending order. Both ends of the range are included: for
            // times 10, 20, 30, 40 and a range of 20..30, nB is 1 and nE is 3, which makes two
            // samples.
            const auto b = std::lower_bound(s.m_vecTime.begin(), s.m_vecTime.end(), m_nRangeFrom);
            const auto e = std::upper_bound(b, s.m_vecTime.end(), m_nRangeTo);
            const std::size_t nB = static_cast<std::size_t>(b - s.m_vecTime.begin());
            const std::size_t nE = static_cast<std::size_t>(e - s.m_vecTime.begin());
            RangeStats& r = m_vecRangeStats[l][t];
            r.nCount = nE - nB;
            if (!r.nCount) continue;
            s.Range(nB, nE, r.dMin, r.dMax);
            // The mean weighs each sample alike, however long its value held. It visits every
            // sample in the range, so its cost grows with the selection.
            double dSum = 0;
            for (std::size_t i = nB; i < nE; ++i) dSum += s.m_vecValue[i];
            r.dMean = dSum / static_cast<double>(r.nCount);
        }
    }
}

CTracePlot::RangeStats CTracePlot::StatsOf(int nLane, int nTrace) const {
    if (nLane < 0 || nLane >= static_cast<int>(m_vecRangeStats.size())) return {};
    const auto& v = m_vecRangeStats[static_cast<std::size_t>(nLane)];
    return nTrace >= 0 && nTrace < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(nTrace)]
                                                              : RangeStats{};
}

bool CTracePlot::ValueAt(const Trace& t, int64_t nTime, double& rValue) {
    const auto& vecTime = t.pSeries->m_vecTime;
    // Finds the first sample after nTime and steps back one, so of several samples at the same
    // time the last counts. With times 10, 20, 30, asking for 25 gives the value at 20; asking for
    // 5 fails and leaves rValue untouched.
    auto it = std::upper_bound(vecTime.begin(), vecTime.end(), nTime);
    if (it == vecTime.begin()) return false;
    rValue = t.pSeries->m_vecValue[static_cast<std::size_t>(it - vecTime.begin() - 1)];
    return true;
}

bool CTracePlot::DescribedText(const Trace& t, double dValue, QString& rText) {
    if (t.vecValueText.empty() || t.dFactor == 0) return false;
    // Undoes raw * factor + offset; rounding absorbs floating-point error. With factor 0.5 and
    // offset -40, the value -38.5 gives raw 3. A factor of 0 cannot be undone and is refused
    // above.
    const int64_t nRaw = static_cast<int64_t>(std::llround((dValue - t.dOffset) / t.dFactor));
    for (const auto& [n, s] : t.vecValueText)
        if (n == nRaw) {
            rText = s;
            return true;
        }
    return false;
}

QString CTracePlot::ValueText(const Trace& t, double dValue) const {
    // A described value shows its text alone, without number or unit.
    if (QString strText; DescribedText(t, dValue, strText)) return strText;
    QString s = QString::number(dValue, 'g', 10);
    if (!t.strUnit.isEmpty()) s += QLatin1Char(' ') + t.strUnit;
    return s;
}

// Both indexes must be valid. The value is left out when the cursor stands before the first
// sample, and a range without samples shows just its count of 0.
QString CTracePlot::LegendText(int nLane, int nTrace) const {
    const Trace& t = m_vecLane[static_cast<std::size_t>(nLane)].vecTrace[static_cast<std::size_t>(nTrace)];
    QString s = t.strName;
    double d = 0;
    if (m_bCursor && ValueAt(t, m_nCursor, d)) s += QStringLiteral(" = ") + ValueText(t, d);
    if (m_bRange) {
        const RangeStats r = StatsOf(nLane, nTrace);
        s += tr("  [n %1").arg(r.nCount);
        if (r.nCount)
            s += tr(", min %1, max %2, mean %3")
                     .arg(QString::number(r.dMin, 'g', 8), QString::number(r.dMax, 'g', 8),
                          QString::number(r.dMean, 'g', 8));
        s += QLatin1Char(']');
    }
    return s;
}

QRect CTracePlot::LaneRect(int nLane) const {
    const int nLanes = std::max(1, static_cast<int>(m_vecLane.size()));
    const int nHeight = height() - kTop - kAxis;
    // Both edges are computed from the whole height rather than by adding up a rounded lane
    // height, so rounding does not accumulate. At a height of 326 with three lanes, nHeight is 300
    // and the first lane covers y 4 to 98.
    const int y0 = kTop + nHeight * nLane / nLanes, y1 = kTop + nHeight * (nLane + 1) / nLanes - kGap;
    return QRect(QPoint(m_nLeft, y0), QPoint(width() - kRight - 1, std::max(y0 + 10, y1)));
}

double CTracePlot::XOfTime(int64_t nTime) const {
    const double w = std::max(1, width() - m_nLeft - kRight);
    // The times are subtracted as integers first, because a double cannot hold every large
    // nanosecond count exactly. With m_nLeft 64, a width of 576 and a view of 0..1000, w is 500
    // and time 500 lands at x 314.
    return m_nLeft + static_cast<double>(nTime - m_nFrom) * w / static_cast<double>(m_nTo - m_nFrom);
}

int64_t CTracePlot::TimeOfX(double x) const {
    const double w = std::max(1, width() - m_nLeft - kRight);
    return m_nFrom + static_cast<int64_t>((x - m_nLeft) * static_cast<double>(m_nTo - m_nFrom) / w);
}

CTracePlot::Scale CTracePlot::ScaleOf(int nLane, int nTrace) const {
    if (nLane < 0 || nLane >= static_cast<int>(m_vecScale.size())) return {};
    const auto& v = m_vecScale[static_cast<std::size_t>(nLane)];
    return nTrace >= 0 && nTrace < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(nTrace)] : Scale{};
}

double CTracePlot::YOfValue(int nLane, int nTrace, double dValue) const {
    const QRect rc = LaneRect(nLane).adjusted(0, 16, 0, -3);  // room for the legend's first line
    const Scale s = ScaleOf(nLane, nTrace);
    // Low values lie at the bottom. The division relies on dHi being above dLo, which the margin
    // in UpdateScales and the default scale of 0..1 both ensure.
    return rc.bottom() - (dValue - s.dLo) * (rc.height() - 1) / (s.dHi - s.dLo);
}

int CTracePlot::LaneAt(QPoint pt) const {
    for (int l = 0; l < static_cast<int>(m_vecLane.size()); ++l)
        if (pt.y() >= LaneRect(l).top() && pt.y() <= LaneRect(l).bottom() + kGap) return l;
    return -1;
}

void CTracePlot::UpdateScales() {
    // The range of the values in view: one query of the pyramid per trace,
    // a few hundred columns, whatever the samples.
    m_vecScale.assign(m_vecLane.size(), {});
    // Room left of the plots for the most axes any plot has.
    int nAxes = 1;
    for (int l = 0; l < static_cast<int>(m_vecLane.size()); ++l) nAxes = std::max(nAxes, AxisCount(l));
    // One axis gives 64 pixels, three give 176. All lanes share the widest margin so that their
    // time axes line up.
    m_nLeft = 8 + kAxisWidth * nAxes;
    std::vector<SERIESCOLUMN_T> cols;
    for (std::size_t l = 0; l < m_vecLane.size(); ++l) {
        const Lane& lane = m_vecLane[l];
        auto& scales = m_vecScale[l];
        scales.resize(lane.vecTrace.size());
        for (std::size_t t = 0; t < lane.vecTrace.size(); ++t) {
            const CSignalSeries& s = *lane.vecTrace[t].pSeries;
            bool bAny = false;
            double lo = 0, hi = 0;
            s.Query(m_nFrom, m_nTo, 256, cols);
            for (const SERIESCOLUMN_T& c : cols) {
                // A column without samples has no minimum or maximum to contribute. bAny keeps the
                // initial 0 out of the range.
                if (!c.m_nCount) continue;
                lo = bAny ? std::min(lo, c.m_dMin) : c.m_dMin;
                hi = bAny ? std::max(hi, c.m_dMax) : c.m_dMax;
                bAny = true;
            }
            // The values held into the view from before it.
            double d = 0;
            if (ValueAt(lane.vecTrace[t], m_nFrom, d)) {
                lo = bAny ? std::min(lo, d) : d;
                hi = bAny ? std::max(hi, d) : d;
                bAny = true;
            }
            if (!bAny) lo = 0, hi = 1;
            scales[t] = {lo, hi};
        }
        // The lanes' common range is formed before the margin is added, and each trace gets a
        // copy, so YOfValue need not know whether the axis is shared.
        if (lane.bSharedAxis && !scales.empty()) {
            Scale all = scales[0];
            for (const Scale& s : scales) all = {std::min(all.dLo, s.dLo), std::max(all.dHi, s.dHi)};
            for (Scale& s : scales) s = all;
        }
        for (Scale& s : scales) {
            // A margin, and a flat line drawn in the middle.
            const double dSpan = s.dHi - s.dLo;
            // 0..100 becomes -5..105. A flat 50 becomes 45..55 and a flat 0 becomes -1..1, so the
            // scale never has zero height.
            const double dPad = dSpan > 0 ? dSpan * 0.05 : std::max(1.0, std::fabs(s.dHi) * 0.1);
            s.dLo -= dPad;
            s.dHi += dPad;
        }
    }
}

// Both sides of the time under x shrink by the same factor, which keeps that time in place. In a
// view of 0..1000, zooming by 0.8 around 250 gives 50..850, where 250 is still a quarter of the
// way in.
void CTracePlot::ZoomAround(double x, double dFactor) {
    const int64_t t = TimeOfX(x);
    const double dFrom = static_cast<double>(t - m_nFrom) * dFactor;
    const double dTo = static_cast<double>(m_nTo - t) * dFactor;
    SetView(t - static_cast<int64_t>(dFrom), t + static_cast<int64_t>(dTo));
}

void CTracePlot::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    UpdateScales();
}

void CTracePlot::wheelEvent(QWheelEvent* e) {
    const double dSteps = e->angleDelta().y() / 120.0;
    if (dSteps == 0) return;
    // A usual wheel notch is 120 units, and finer devices send fractions of it. Two notches
    // forward give 0.64, one backward 1.25.
    ZoomAround(e->position().x(), std::pow(0.8, dSteps));
    e->accept();
}

void CTracePlot::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    setFocus();
    m_ptPress = m_ptNow = e->pos();
    // Panning is measured from the view at the press, so rounding does not build up over many move
    // events.
    m_nPressFrom = m_nFrom;
    m_nPressTo = m_nTo;
    m_bMoved = false;
    m_drag = e->modifiers() & Qt::ShiftModifier     ? Drag::range
             : e->modifiers() & Qt::ControlModifier ? Drag::box
                                                    : Drag::pan;
}

void CTracePlot::mouseMoveEvent(QMouseEvent* e) {
    if (m_drag == Drag::none) return;
    m_ptNow = e->pos();
    // Less than 3 pixels still counts as a click. Once set, the flag stays set until the next
    // press, even if the pointer returns to its start.
    if ((m_ptNow - m_ptPress).manhattanLength() >= 3) m_bMoved = true;
    if (!m_bMoved) return;
    if (m_drag == Drag::pan) {
        const double w = std::max(1, width() - m_nLeft - kRight);
        const int64_t nShift = static_cast<int64_t>((m_ptNow.x() - m_ptPress.x()) *
                                                    static_cast<double>(m_nPressTo - m_nPressFrom) / w);
        // Dragging right shows earlier times: 100 of 500 pixels across a view of 0..1000 asks for
        // -200..800.
        SetView(m_nPressFrom - nShift, m_nPressTo - nShift);
    } else if (m_drag == Drag::range) {
        SetRange(TimeOfX(m_ptPress.x()), TimeOfX(m_ptNow.x()));
    } else {
        update();
    }
}

void CTracePlot::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || m_drag == Drag::none) return QWidget::mouseReleaseEvent(e);
    const Drag drag = m_drag;
    m_drag = Drag::none;
    if (!m_bMoved) {
        // A Shift-click removes the range and, like any other click, also sets the cursor.
        if (drag == Drag::range) ClearRange();
        SetCursorTime(TimeOfX(e->position().x()));
        return;
    }
    if (drag == Drag::box) {
        // Both times are taken before SetView changes the mapping. Only the box's width counts;
        // the vertical scale follows from the new view.
        const int64_t a = TimeOfX(m_ptPress.x()), b = TimeOfX(e->position().x());
        SetView(std::min(a, b), std::max(a, b));
    }
    update();
}

void CTracePlot::keyPressEvent(QKeyEvent* e) {
    const int64_t nSpan = m_nTo - m_nFrom;
    switch (e->key()) {
        case Qt::Key_Home:
            ShowAll();
            break;
        case Qt::Key_Left:
            SetView(m_nFrom - nSpan / 10, m_nTo - nSpan / 10);
            break;
        case Qt::Key_Right:
            SetView(m_nFrom + nSpan / 10, m_nTo + nSpan / 10);
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Up:
            // Zooms around the middle of the view. 0.8 and 1.25 are reciprocal, so one step in and
            // one out cancel but for rounding and clamping.
            ZoomAround((XOfTime(m_nFrom) + XOfTime(m_nTo)) / 2, 0.8);
            break;
        case Qt::Key_Minus:
        case Qt::Key_Down:
            ZoomAround((XOfTime(m_nFrom) + XOfTime(m_nTo)) / 2, 1.25);
            break;
        case Qt::Key_Escape:
            ClearRange();
            ClearCursor();
            break;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    e->accept();
}

void CTracePlot::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    const int nLane = LaneAt(e->pos());
    // The text after the tab is displayed as a shortcut only; keyPressEvent handles the key
    // itself.
    menu.addAction(tr("Show all\tHome"), this, [this] { ShowAll(); });
    if (nLane >= 0) {
        Lane& lane = m_vecLane[static_cast<std::size_t>(nLane)];
        QAction* pShared = menu.addAction(tr("One axis for the plot's signals"));
        pShared->setCheckable(true);
        pShared->setChecked(lane.bSharedAxis);
        // Connected after setChecked, so setting the initial tick does not trigger SetSharedAxis.
        // The handlers capture indexes rather than the lane reference, which removing a lane or
        // trace would invalidate.
        connect(pShared, &QAction::toggled, this, [this, nLane](bool b) { SetSharedAxis(nLane, b); });
        QMenu* pRemove = menu.addMenu(tr("Remove signal"));
        for (int t = 0; t < static_cast<int>(lane.vecTrace.size()); ++t)
            pRemove->addAction(lane.vecTrace[static_cast<std::size_t>(t)].strName, this,
                               [this, nLane, t] { RemoveTrace(nLane, t); });
        menu.addAction(tr("Remove plot"), this, [this, nLane] { RemoveLane(nLane); });
    }
    menu.addSeparator();
    menu.addAction(tr("Save picture..."), this, [this] {
        const QString strPath =
            QFileDialog::getSaveFileName(this, tr("Save picture"), QStringLiteral("plot.png"),
                                         tr("PNG image (*.png);;SVG drawing (*.svg)"));
        if (!strPath.isEmpty()) SavePicture(strPath);
    });
    menu.addAction(tr("Save data as CSV..."), this, [this] {
        const QString strPath = QFileDialog::getSaveFileName(this, tr("Save data"),
                                                             QStringLiteral("plot.csv"), tr("CSV (*.csv)"));
        if (!strPath.isEmpty()) SaveCsv(strPath);
    });
    menu.exec(e->globalPos());
}

void CTracePlot::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(QLatin1String(kSignalMimeType))) e->acceptProposedAction();
}

void CTracePlot::dropEvent(QDropEvent* e) {
    bool bOk = false;
    const int nSig = QString::fromLatin1(e->mimeData()->data(QLatin1String(kSignalMimeType))).toInt(&bOk);
    // Data that is not a number leaves the drop unaccepted.
    if (!bOk) return;
    // Onto a lane: into it; below the last: a lane of its own.
    if (AddSignal(LaneAt(e->position().toPoint()), nSig)) e->acceptProposedAction();
}

void CTracePlot::changeEvent(QEvent* e) {
    // LegendText and the context menu translate their texts each time they are built, so there are
    // none stored here to renew.
    if (e->type() == QEvent::LanguageChange) update();
    QWidget::changeEvent(e);
}

bool CTracePlot::SavePicture(const QString& strPath) {
    if (strPath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const QByteArray bytes = ToSvg().toUtf8();
        // A short write counts as failure.
        return file.write(bytes) == bytes.size();
    }
    // Renders the widget at its present size; the image format follows from the name's ending.
    return grab().save(strPath);
}
