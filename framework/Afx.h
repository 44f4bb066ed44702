// Basic types of the application layer: points, sizes, rectangles and colours
// in the Windows-style shape the drawing code is written in, with exact
// conversions to Qt's types.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <utility>

#include "resource.h"

using UINT = unsigned int;
using BOOL = int;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

// Packs red into the lowest byte, so RGB(255, 128, 0) gives 0x000080FF. Each channel keeps only
// its low eight bits: 256 becomes 0 rather than being held at 255.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int x, int y) : cx(x), cy(y) {}
    CSize(QSize s) : cx(s.width()), cy(s.height()) {}
    QSize ToQt() const { return {cx, cy}; }
    bool operator==(const CSize&) const = default;
};

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    CPoint(QPoint p) : x(p.x()), y(p.y()) {}
    QPoint ToQt() const { return {x, y}; }
    bool operator==(const CPoint&) const = default;
};

// A rectangle whose right and bottom edges are exclusive, as the drawing code
// counts them; QRect's are inclusive, so conversions adjust by one.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Taken from width and height because QRect::right() is the last column inside: a QRect at 0
    // that is 10 wide has right() 9 and becomes right = 10 here.
    CRect(const QRect& r) : left(r.left()), top(r.top()), right(r.left() + r.width()), bottom(r.top() + r.height()) {}
    QRect ToQt() const { return QRect(left, top, right - left, bottom - top); }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // A rectangle with swapped edges counts as empty too, so call NormalizeRect first when the
    // corners may come in either order.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    // The comparisons are strict, so rectangles that only share an edge, such as 0 to 10 and 10 to
    // 20, do not intersect. Emptiness is not tested: a zero-width rectangle strictly inside
    // another still counts.
    bool Intersects(const CRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool operator==(const CRect&) const = default;
};
