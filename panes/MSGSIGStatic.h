// The message layout grid: one message's payload as byte rows by bit columns,
// with every signal of the message laid over the cells it really occupies as
// a coloured outline with its name, a line from its least to its most
// significant bit, a start mark and an arrowhead.
//
// A message of up to 8 bytes shows 8 rows that share the control's height, a
// longer (CAN FD) one a row per byte up to 64; signals that reach past the
// declared length add rows up to their last byte (64 at most), hatched, and
// a line above the grid counts them. Rows never get shorter than the label
// font: when they do not fit, they scroll under the fixed bit labels. Cells
// that two shown signals share are cross-hatched. A multiplexed message gets
// selectors above the grid, one per multiplexor level: every signal, or the
// branch of one value or range of the multiplexor; a nested multiplexor gets
// its selector once its parent's branch holds it.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <utility>
#include <string>
#include <vector>

#include "DC.h"
#include "GridGeometry.h"
#include "MuxChoice.h"

class CDBCFileParsa;
class QComboBox;
struct DBCSIG_T;

class CMSGSIGStatic : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kTopMargin = CGridGeometry::kTopMargin;
    static constexpr int kLabelCharWidth = CGridGeometry::kLabelCharWidth;
    static constexpr int kWideLabelMargin = CGridGeometry::kWideLabelMargin;
    static constexpr int kMaxFontHeight = CGridGeometry::kMaxFontHeight;
    static constexpr int kMinRowHeight = CGridGeometry::kMinRowHeight;
    static constexpr int kMaxRows = 64;  // the bytes of a CAN FD frame
    static const COLORREF s_palette[8];

    explicit CMSGSIGStatic(QWidget* pParent = nullptr);
    ~CMSGSIGStatic() override;

    // The database the messages come from; null forgets the message too.
    void SetDatabase(const CDBCFileParsa* pDB);
    // Lays out message nMsg and remembers it; the caller repaints. A
    // multiplexed message starts at the first value of its multiplexor.
    void SetMessage(int nMsg);
    // No message, no outlines, no hit regions.
    void ForgetMessage();

    int GetShownMessage() const { return m_nShownMsg; }
    int GetRowCount() const { return m_geo.Rows(); }
    // Rows inside the message's declared length; the rest are hatched.
    int GetDeclaredRows() const { return m_nDeclaredRows; }
    // Signals of the message that reach past its declared length.
    int GetBeyondCount() const { return m_nBeyond; }
    // The line above the grid that counts them; empty when there are none.
    const QString& GetInfoText() const { return m_strInfo; }
    const CGridGeometry& GetGeometry() const { return m_geo; }
    // The font the signals' names are written in.
    const QFont& GetNameFont() const { return m_fontName; }
    // Grid, rows and bit boundaries in content coordinates: the viewport's
    // coordinates when the rows are not scrolled.
    const CRect& GetGridRect() const { return m_geo.Grid(); }
    CRect GetRowRect(int nRow) const { return m_geo.RowRect(nRow); }
    int XOfBit(int nBit) const { return m_geo.XOfBit(nBit); }
    const std::vector<SIGDISPlay>& GetDisplayRecords() const { return m_vecDisp; }
    // The cells two or more shown signals share, a rectangle per run of
    // them in a row.
    const std::vector<CRect>& GetOverlapCells() const { return m_vecOverlap; }
    // The first (or, with bLast, the last) display record whose region holds
    // a point of the viewport; -1 when none does.
    int HitTest(QPoint ptViewport, bool bLast) const;
    // The tooltip for a point of the viewport: the names of every signal in
    // that cell (a big-endian one's with the bit its start bit names and its
    // least significant bit), and a note on a row past the declared length.
    QString TipTextAt(QPoint ptViewport) const;
    const QString& GetTipText() const { return m_strTipText; }

    // The signal (its index in the database) chosen on the grid or
    // elsewhere, and the one under the mouse; -1 for none. A big-endian
    // one of them gets an arrow from its most to its least significant bit.
    void SetSelectedSignal(int nSig);
    int GetSelectedSignal() const { return m_nSelectedSig; }
    int GetHoverSignal() const { return m_nHoverSig; }
    // Where the arrow of signal nSig runs, in content coordinates: from the
    // middle of its most significant bit's cell to its least significant
    // bit's; false for a signal without one (not big-endian, not shown, or
    // an end outside the grid).
    bool GetBitArrow(int nSig, QPoint& rFrom, QPoint& rTo) const;

    // Signals (indices in the database) outlined in a colour of their own
    // over their usual drawing, such as the changed ones of a comparison;
    // the caller repaints.
    void SetMarkedSignals(std::vector<std::pair<int, QColor>> vecMark) { m_vecMark = std::move(vecMark); }
    const std::vector<std::pair<int, QColor>>& GetMarkedSignals() const { return m_vecMark; }

    // The multiplexor choice. Selector n (from 0) offers "all" and each
    // branch of the n-th offered multiplexor; null past the last.
    QComboBox* GetMuxSelector(int nLevel = 0) const;
    int GetMuxSelectorCount() const { return static_cast<int>(m_vecOffered.size()); }
    const MuxChoice& GetMuxChoice() const { return m_muxChoice; }
    const std::vector<MUXBRANCH_T>& GetMuxBranches() const { return m_vecBranch; }
    // Shows the signals of a choice: an empty one shows every signal.
    void SetMuxChoice(const MuxChoice& choice);
    // Makes signal nSig of the shown message visible: the branches that
    // hold it, unless the current choice shows it already.
    void ShowSignalBranch(int nSig);

    // The payload of a frame being decoded: each bit's value shows in its
    // cell, for the bytes there are. Empty shows none; a new message clears it.
    void SetFrameBytes(std::vector<uint8_t> vecBytes);
    // Shades each bit's cell by how often it changed in a log (bit b of
    // byte n at [8 * n + b]) while the grid shows message nMsg; -1 for none.
    void SetHeatMap(int nMsg, std::vector<uint32_t> vecCount);
    const std::vector<uint32_t>& GetHeatMap() const { return m_vecHeat; }
    int GetHeatMapMessage() const { return m_nHeatMsg; }
    const std::vector<uint8_t>& GetFrameBytes() const { return m_vecFrame; }

signals:
    // A signal (its index in the database) was double-clicked on the grid.
    void signalDoubleClicked(int nSig);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // Grid geometry for the current size and row count, the scroll range,
    // and the shown message's display records, hit regions, names and
    // shared cells.
    void Layout();
    void LayoutOverlaps();
    // The rows, the count past the length and the selector for a message.
    void TakeMessage(int nMsg);
    // Selectors for the offered multiplexors; with bKeepSame one that keeps
    // its multiplexor keeps its items.
    void FillMuxSelectors(bool bKeepSame = false);
    void PlaceMuxSelectors();
    void OnMuxSelected(int nLevel, int nIndex);
    void DrawRecord(CDC* pDC, const SIGDISPlay& rec) const;
    void DrawFrameBits(QPainter& painter, int nFirst, int nLast, int nScroll) const;
    void DrawBitArrows(QPainter& painter, int nScroll) const;
    void SetHoverSignal(int nSig);
    void DrawHeatMap(QPainter& painter, int nFirst, int nLast, int nScroll) const;
    int ScrollOffset() const;

    const CDBCFileParsa* m_pDB = nullptr;
    CGridGeometry m_geo;
    CFont m_font;
    int m_nFontHeight = 0;  // of m_font, which is made again when the scale changes
    int m_nFontWidth = 0;   // the average width m_font was asked for
    int m_nFontRoom = 0;    // and the margin its byte labels had to fit in
    QFont m_fontName;
    CPen m_pen;
    int m_nShownMsg = -1;
    int m_nHeatMsg = -1;
    std::vector<uint32_t> m_vecHeat;
    int m_nRowsWanted = 8;
    int m_nDeclaredRows = 8;
    int m_nBeyond = 0;
    QString m_strInfo;
    MuxChoice m_muxChoice;
    std::vector<MUXBRANCH_T> m_vecBranch;
    std::vector<int32_t> m_vecOffered;      // the multiplexor of each shown selector
    std::vector<QComboBox*> m_vecSelector;  // made as needed, hidden when not in use
    std::vector<SIGDISPlay> m_vecDisp;
    std::vector<int> m_vecNamePrefix;  // per signal of the message, see SharedNamePrefixes
    std::vector<CRgn> m_vecRgn;
    std::vector<CRect> m_vecOverlap;
    std::vector<uint8_t> m_vecFrame;
    std::vector<std::pair<int, QColor>> m_vecMark;
    int m_nSelectedSig = -1;
    int m_nHoverSig = -1;
    bool m_bToolTipEnabled = false;
    QString m_strTipText;
};
