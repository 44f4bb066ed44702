// The Trace sheet's plots: any number of lanes stacked under one time axis,
// each drawing any number of signals of the log. Drawing asks each signal's
// min/max pyramid for one value pair per pixel column, so its cost follows the
// width, not the samples. Wheel zooms around the pointer, a drag pans, a
// Ctrl-drag zooms to a box, a Shift-drag selects a range whose statistics the
// legend shows, a click sets the cursor whose values the legend shows, Home
// shows the whole log.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "SignalSeries.h"

class CTracePlot : public QWidget {
    Q_OBJECT
public:
    // One signal drawn in a lane.
    struct Trace {
        int nSig = -1;
        QString strName;  // MESSAGE.SIGNAL
        QString strUnit;
        QColor color;
        std::shared_ptr<const CSignalSeries> pSeries;
        std::vector<std::pair<int64_t, QString>> vecValueText;  // raw value -> text; steps when any
        double dFactor = 1, dOffset = 0;                        // to find a physical value's text
    };
    struct Lane {
        std::vector<Trace> vecTrace;
        bool bSharedAxis = true;
    };
    // What the legend says of a trace over the selected range.
    struct RangeStats {
        uint64_t nCount = 0;
        double dMin = 0, dMax = 0, dMean = 0;
    };

    explicit CTracePlot(QWidget* pParent = nullptr);

    // The whole log's time span (nanoseconds) and the time its axis counts from.
    void SetExtent(int64_t nStart, int64_t nEnd, int64_t nOrigin);
    void Clear();
    // Adds a trace to lane nLane; a lane past the last adds one.
    void AddTrace(int nLane, Trace trace);
    void RemoveTrace(int nLane, int nTrace);
    void RemoveLane(int nLane);
    // Whether the signals of plot nLane share one axis or each has its own.
    void SetSharedAxis(int nLane, bool bShared);
    const std::vector<Lane>& Lanes() const { return m_vecLane; }
    // Builds a signal's trace for AddTrace; the sheet knows the log and database.
    std::function<bool(int nSig, Trace&)> m_fnMakeTrace;
    // A signal dropped or asked for: its name (MESSAGE.SIGNAL) or database index.
    bool AddSignal(int nLane, int nSig);

    // The time shown, in nanoseconds.
    void SetView(int64_t nFrom, int64_t nTo);
    int64_t ViewFrom() const { return m_nFrom; }
    int64_t ViewTo() const { return m_nTo; }
    void ShowAll();
    // The cursor's time; none when cleared.
    void SetCursorTime(int64_t nTime);
    void ClearCursor();
    bool HasCursor() const { return m_bCursor; }
    int64_t CursorTime() const { return m_nCursor; }
    void SetRange(int64_t nFrom, int64_t nTo);
    void ClearRange();
    bool HasRange() const { return m_bRange; }
    RangeStats StatsOf(int nLane, int nTrace) const;

    // A trace's value at the cursor (its last sample at or before it); false before its first.
    static bool ValueAt(const Trace& t, int64_t nTime, double& rValue);
    // The legend's text for a trace: name, value at the cursor with its
    // unit or value text, and the range's statistics.
    QString LegendText(int nLane, int nTrace) const;

    // Geometry of the drawing, for the tests and for whoever draws over it.
    QRect LaneRect(int nLane) const;
    double XOfTime(int64_t nTime) const;
    int64_t TimeOfX(double x) const;
    double YOfValue(int nLane, int nTrace, double dValue) const;
    int LaneAt(QPoint pt) const;
    // Where the plots begin: the value axes stand left of it, a column each
    // (one per plot, or one per signal of a plot whose signals have their own).
    int PlotLeft() const { return m_nLeft; }
    static constexpr int kAxisWidth = 56;

    // The picture as SVG; the data shown as CSV (time in seconds from the
    // origin, one column per trace, each row a sample of any of them).
    QString ToSvg() const;
    bool SaveCsv(const QString& strPath) const;
    bool SavePicture(const QString& strPath);  // PNG or SVG by the name's ending

    // Time spent in the last paint, milliseconds.
    double LastPaintMs() const { return m_dPaintMs; }

signals:
    void cursorMoved(int64_t nTime);
    void lanesChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The vertical scale of a trace: its lane's or its own, over the view.
    struct Scale {
        double dLo = 0, dHi = 1;
    };
    // A mark on an axis: where (y on a value axis, x on the time axis) and its text.
    struct Tick {
        double dAt = 0;
        QString strText;
    };
    std::vector<Tick> ValueTicks(int nLane, int nTrace) const;
    std::vector<Tick> TimeTicks() const;
    int AxisCount(int nLane) const;
    // The unit written at the top of a plot's axis.
    QString AxisUnit(int nLane, int nAxis) const;
    // The left edge of axis column nColumn, counted from the plot leftwards.
    int AxisLeft(int nColumn) const { return m_nLeft - kAxisWidth * (nColumn + 1); }
    // The text of a value that has a description; false for one without.
    static bool DescribedText(const Trace& t, double dValue, QString& rText);
    void UpdateScales();
    Scale ScaleOf(int nLane, int nTrace) const;
    void ZoomAround(double x, double dFactor);
    void PaintLane(QPainter& painter, int nLane);
    void PaintTimeAxis(QPainter& painter);
    // The lines of a trace over its lane's columns, in widget coordinates.
    void TraceLines(int nLane, int nTrace, std::vector<QLineF>& rLines) const;
    void ComputeRangeStats();
    QString ValueText(const Trace& t, double dValue) const;

    std::vector<Lane> m_vecLane;
    std::vector<std::vector<Scale>> m_vecScale;  // lane, trace
    std::vector<std::vector<RangeStats>> m_vecRangeStats;
    int64_t m_nStart = 0, m_nEnd = 1, m_nOrigin = 0;
    int64_t m_nFrom = 0, m_nTo = 1;
    bool m_bCursor = false;
    int64_t m_nCursor = 0;
    bool m_bRange = false;
    int64_t m_nRangeFrom = 0, m_nRangeTo = 0;
    // A drag: pan, box zoom or range, from where it started.
    enum class Drag { none, pan, box, range } m_drag = Drag::none;
    QPoint m_ptPress, m_ptNow;
    int64_t m_nPressFrom = 0, m_nPressTo = 0;
    bool m_bMoved = false;
    double m_dPaintMs = 0;
    int m_nLeft = kAxisWidth + 8;
    int m_nColors = 0;
};

// The MIME type of a signal dragged onto a plot: its database index as text.
inline const char* const kSignalMimeType = "application/x-velmora-signal";
