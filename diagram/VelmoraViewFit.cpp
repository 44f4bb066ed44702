// Where the diagram view looks: the first view after a load, Fit, and what
// printing across pages needs to know of the drawing.
#include <algorithm>

#include "VelmoraView.h"

namespace {

// The whole drawing is fitted where its messages' labels stay at least this
// many pixels tall; below that the width is fitted instead.
constexpr float kMinFitLabelPixels = 9.0f;
// Room between the lowest box of the first view and the window's bottom.
constexpr int kCornerMargin = 10;

}  // namespace

CRect CVelmoraView::GetInkRect() const {
    if (!m_pBus) return CRect(0, 0, m_totalLog.cx, m_totalLog.cy);
    const CRect& bar = m_pBus->m_rect;
    CRect ink(bar.left - 10, bar.top - 10, bar.right + 10, bar.bottom + 10);
    for (const Column& column : m_columns) {
        ink.left = std::min(ink.left, column.rcInk.left);
        ink.top = std::min(ink.top, column.rcInk.top);
        ink.right = std::max(ink.right, column.rcInk.right);
        ink.bottom = std::max(ink.bottom, column.rcInk.bottom);
    }
    ink.left = std::max(ink.left, 0);
    ink.top = std::max(ink.top, 0);
    ink.right = std::min(ink.right, static_cast<int>(m_totalLog.cx));
    ink.bottom = std::min(ink.bottom, static_cast<int>(m_totalLog.cy));
    return ink;
}

void CVelmoraView::ShowBusCorner() {
    if (!m_pBus || m_nMapMode != MM_ANISOTROPIC) return;
    int bottom = m_pBus->m_rect.bottom;
    for (const CDisplayNODE& node : m_arrNodes) bottom = std::max(bottom, node.m_rect.bottom);
    CPoint corner(0, std::min(bottom + kCornerMargin, static_cast<int>(m_totalLog.cy)));
    LogicalToDevice(&corner);
    AddScrollOffset(corner);
    ScrollToDevicePosition({0, std::max(0, corner.y - GetClientRect().Height())});
}

void CVelmoraView::OnZoomChanged() {
    m_bShowBus = false;
}

void CVelmoraView::OnZoomFit() {
    SetZoomTool(ZOOM_NONE);
    OnSetCursor();
    CSize client, bars;
    GetTrueClientSize(client, bars);
    const CRect ink = GetInkRect();
    if (!m_pBus || !IsDatabaseLoaded() || m_nMapMode != MM_ANISOTROPIC || ink.IsRectEmpty() || client.cx <= 0 ||
        client.cy <= 0) {
        ZoomToFit();
        return;
    }
    // What is drawn, node boxes and labels whole, rather than the whole
    // extent. Where all of it would make the message labels too small to
    // read (nodes that send many messages stand in tall towers), the width
    // is fitted and the window goes to the bar.
    const float sx = static_cast<float>(client.cx) / static_cast<float>(ink.Width());
    const float sy = static_cast<float>(client.cy) / static_cast<float>(ink.Height());
    const float whole = std::min(sx, sy);
    const float legible = kMinFitLabelPixels * static_cast<float>(std::max(96, logicalDpiY())) / 96.0f;
    if (whole * kMsgLabelUnits >= legible || sy >= sx) {
        CPoint center = ink.CenterPoint();
        ZoomToScale(whole, &center);
        return;
    }
    // The vertical bar takes its share of the width.
    const float width = static_cast<float>(client.cx - bars.cx) / static_cast<float>(ink.Width());
    ZoomToScale(width, nullptr);
    ShowBusCorner();
}

// ---- printing ----

bool CVelmoraView::HasInkIn(const CRect& rc) const {
    if (!m_pBus) return true;
    // The bar with its terminators, and what the columns draw without the
    // room kept around it.
    const CRect& bar = m_pBus->m_rect;
    if (CRect(bar.left - 5, bar.top, bar.right + 5, bar.bottom).Intersects(rc)) return true;
    for (const Column& column : m_columns) {
        const CRect& ink = column.rcInk;
        if (CRect(ink.left + kInkSlack, ink.top + kInkSlack, ink.right - kInkSlack, ink.bottom - kInkSlack)
                .Intersects(rc))
            return true;
    }
    return false;
}

void CVelmoraView::GetPrintLabelUnits(double& fNamed, double& fAll) const {
    fNamed = fAll = 0;
    if (!m_pBus || m_arrNodes.empty()) return;
    // Node names and messages' labels are what a printed diagram must let
    // one read; the signals' labels share the room above their box.
    fNamed = kMsgLabelUnits;
    int busiest = 1;
    for (int k = 0; k < static_cast<int>(m_arrMsgs.size()); ++k)
        busiest = std::max(busiest, SigEnd(k) - m_arrMsgs[static_cast<size_t>(k)].m_nFirstSigEntity);
    fAll = std::min(fNamed, static_cast<double>(kSigLabelRise) / busiest);
}

void CVelmoraView::SetPrintLabelFloor(double fDevicePixels) {
    SetPaperLabelFloor(fDevicePixels);
}
