// The message layout grid: one message's payload as byte rows by bit columns,
// with every signal of the message laid over the cells it really occupies as
// a coloured outline, a line from its least to its most significant bit, a
// start mark and an arrowhead.
//
// Bit b of the payload is bit b % 8 of byte b / 8; bit 0 is the rightmost
// column and byte 0 the top row, for both byte orders. A message of up to 8
// bytes shows 8 rows that share the control's height, a longer (CAN FD) one a
// row per byte up to 64; those rows are never shorter than the label font:
// when they do not fit, they scroll under the fixed bit labels. A signal that reaches beyond the last row is
// drawn, and hit, only where it lies inside the grid.
#pragma once

#include <QAbstractScrollArea>
#include <string>
#include <vector>

#include "DC.h"

class CDBCFileParsa;
struct DBCSIG_T;

// The part of a signal in one byte row. Bit boundaries count from the right
// edge of the row (boundary 0) to its left edge (boundary 8).
struct SIGSEGMENT {
    int m_nRow = 0;
    int m_nFromBit = 0;  // boundary at the right of the segment's lowest bit
    int m_nToBit = 0;    // boundary at the left of its highest bit
    CPoint m_ptStart;    // at the from boundary, half-way down the row
    CPoint m_ptEnd;      // at the to boundary
};

// The display record of one signal, in the grid's content coordinates.
struct SIGDISPlay {
    std::vector<CPoint> m_vecOutline;      // staircase polygon around the cells, at most 8 corners
    std::vector<SIGSEGMENT> m_vecSegment;  // from the byte of the least significant bit onwards
    bool m_bStartMark = false;             // the least significant bit is inside the grid
    bool m_bArrow = false;                 // the most significant bit is inside the grid
    CRect m_rcBound;                       // what the record's drawing covers
    COLORREF m_crFill = 0;
    COLORREF m_crSecond = 0;
    std::string m_szName;
    int m_nByteOrder = 0;  // 1 little-endian, 0 big-endian
};

class CMSGSIGStatic : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kTopMargin = 15;                 // room for the bit labels
    static constexpr int kLabelCharWidth = 5;             // average width of the label font
    static constexpr int kWideLabelMargin = 32;           // room for "BYTE63"
    static constexpr int kMaxFontHeight = 15;             // the label font fits rows up to this height
    static constexpr int kMinRowHeight = kMaxFontHeight;  // for the rows of long messages
    static const COLORREF s_palette[8];

    explicit CMSGSIGStatic(QWidget* pParent = nullptr);
    ~CMSGSIGStatic() override;

    // The database the messages come from; null forgets the message too.
    void SetDatabase(const CDBCFileParsa* pDB);
    // Lays out message nMsg and remembers it; the caller repaints.
    void SetMessage(int nMsg);
    // No message, no outlines, no hit regions.
    void ForgetMessage();

    int GetShownMessage() const { return m_nShownMsg; }
    int GetRowCount() const { return m_nRows; }
    // Grid, rows and bit boundaries in content coordinates: the viewport's
    // coordinates when the rows are not scrolled.
    const CRect& GetGridRect() const { return m_rcGrid; }
    CRect GetRowRect(int nRow) const;
    int XOfBit(int nBit) const { return m_rcGrid.right - (nBit * m_rcGrid.Width()) / 8; }
    const std::vector<SIGDISPlay>& GetDisplayRecords() const { return m_vecDisp; }
    // The first (or, with bLast, the last) display record whose region holds
    // a point of the viewport; -1 when none does.
    int HitTest(QPoint ptViewport, bool bLast) const;
    const QString& GetTipText() const { return m_strTipText; }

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
    // and the shown message's display records and hit regions.
    void Layout();
    void LayoutSignal(const DBCSIG_T& sig, SIGDISPlay& rec) const;
    void DrawRecord(CDC* pDC, const SIGDISPlay& rec) const;
    int ScrollOffset() const;

    const CDBCFileParsa* m_pDB = nullptr;
    CRect m_rcClient;
    CRect m_rcGrid;
    int m_nRows = 8;
    int m_nRowHeight = 0;
    CFont m_font;
    CPen m_pen;
    int m_nShownMsg = -1;
    std::vector<SIGDISPlay> m_vecDisp;
    std::vector<CRgn> m_vecRgn;
    bool m_bToolTipEnabled = false;
    QString m_strTipText;
};
