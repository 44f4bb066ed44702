// Where the parts of the message layout grid lie for a size and a number of
// byte rows (the labels' scale, the margins, the rows and bit columns), and
// where a signal's cells, outline, line and name fall on them.
//
// Bit b of the payload is bit b % 8 of byte b / 8; bit 0 is the rightmost
// column and byte 0 the top row, for both byte orders.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string>
#include <vector>

#include "Afx.h"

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

// A signal's name as written in one run of its cells.
struct SIGLABEL {
    QString m_strText;  // the name, or what of it fits
    CRect m_rcText;     // where it is written, centred in the run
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
    int m_nSig = -1;       // the signal's index in the database
    // The name in each run of cells (a row's part of the signal) where
    // enough of it fits to be read.
    std::vector<SIGLABEL> m_vecLabel;
};

// How many leading characters of each name may be left out where the name
// does not fit: the longest prefix, ending where a word ends ("VCFRONT_",
// "WheelSpeed"), that it shares with the message's name or with another of
// the names. Never the whole name.
std::vector<int> SharedNamePrefixes(const QString& strMsgName, const std::vector<QString>& vecNames);
// A name shortened to nWidth pixels of the font's metrics: whole if it fits,
// else without as much of its shared prefix (nPrefix characters) as it
// must lose, word by word, shown as an ellipsis, else without all of it and
// with the middle of the rest elided too; empty when fewer than three of
// its characters would show.
QString ShortenName(const QString& strName, int nPrefix, const QFontMetrics& fm, int nWidth);

class CGridGeometry {
public:
    static constexpr int kTopMargin = 15;        // room for the bit labels, unscaled
    static constexpr int kLabelCharWidth = 5;    // average width of the label font, unscaled
    static constexpr int kWideLabelMargin = 32;  // room for "BYTE63", unscaled
    static constexpr int kMaxFontHeight = 15;    // the label font fits rows up to this height, unscaled
    static constexpr int kMinRowHeight = kMaxFontHeight;  // for the rows of long messages, unscaled
    // The labels keep their size up to this size of the control and grow
    // with it beyond, up to kMaxScale times.
    static constexpr int kNaturalWidth = 212, kNaturalHeight = 146;
    static constexpr double kMaxScale = 2.5;

    // Lays out nRows rows in the client rectangle, below nInfoHeight pixels
    // kept for a line of text above the labels.
    void Layout(const CRect& rcClient, int nRows, int nInfoHeight);

    // The least client width that gives the eight bit columns nCell pixels
    // each, for up to ten rows.
    static int WidthForCells(int nCell);

    double Scale() const { return m_dScale; }
    int FontHeight() const { return m_nFontHeight; }
    int CharWidth() const { return m_nCharWidth; }
    int Rows() const { return m_nRows; }
    int RowHeight() const { return m_nRowHeight; }
    const CRect& Client() const { return m_rcClient; }
    const CRect& Grid() const { return m_rcGrid; }
    int LabelTop() const { return m_nLabelTop; }
    // How far the rows scroll when they are taller than the control.
    int ScrollRange() const { return m_nScrollRange; }
    CRect RowRect(int nRow) const;
    int XOfBit(int nBit) const { return m_rcGrid.right - (nBit * m_rcGrid.Width()) / 8; }
    // The cell (row and bit) at a point in content coordinates.
    bool CellAt(CPoint pt, int& rRow, int& rBit) const;

    // The signal's segments, outline and marks (the name and colours are the
    // caller's).
    void LayoutSignal(const DBCSIG_T& sig, SIGDISPlay& rec) const;
    // Where the record's name goes: once in each run of its cells, centred
    // (above the frame's bit digits where the row holds both), shortened to
    // fit (see ShortenName); not in a run where too little of it would
    // show, nor in rows lower than the font.
    void PlaceLabels(SIGDISPlay& rec, const QString& strName, int nPrefix, const QFont& font) const;
    // The font the names are written in: sized to the rows, no larger than
    // the lists' font (base) and no smaller than kMinNamePixels.
    QFont NameFont(const QFont& base) const;
    static constexpr int kMinNamePixels = 9;
    // The size of the frame's bit digits in the lower right of each cell.
    int DigitPixels() const;

private:
    CRect m_rcClient;
    CRect m_rcGrid;
    double m_dScale = 1;
    int m_nFontHeight = kMaxFontHeight;
    int m_nCharWidth = kLabelCharWidth;
    int m_nRows = 8;
    int m_nRowHeight = 0;
    int m_nLabelTop = 0;
    int m_nScrollRange = 0;
};
