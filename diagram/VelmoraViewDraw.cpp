// Painting of the bus diagram view: the idle bus, the diagram, the selection
// and its connectors.
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "VelmoraView.h"

namespace {

// Below these heights (device pixels) of a message box, its byte dividers
// and then its signals are not drawn: they would only blur into the box.
constexpr double kMinBoxPixels = 3.0;
constexpr double kMinSigBoxPixels = 5.0;
// Connectors between a message and the other nodes that send it.
constexpr COLORREF kTxLinkColor = RGB(0, 150, 0);

// Whether a segment's bounding box meets a rectangle (edges included: a
// line on the rectangle's edge is still seen).
bool LineMeets(const QLine& line, const CRect& rc) {
    return std::min(line.x1(), line.x2()) <= rc.right && std::max(line.x1(), line.x2()) >= rc.left &&
           std::min(line.y1(), line.y2()) <= rc.bottom && std::max(line.y1(), line.y2()) >= rc.top;
}

void DrawLinesWithPen(CDC* pDC, CPen& pen, const std::vector<QLine>& lines) {
    if (lines.empty()) return;
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->DrawLines(lines.data(), static_cast<int>(lines.size()));
    pDC->SelectObject(pOld);
}

}  // namespace

void CVelmoraView::OnDraw(CDC* pDC) {
    if (IsDatabaseLoaded()) {
        DrawDiagram(pDC);
        DrawSelection(pDC);
    } else {
        DrawIdle(pDC);
    }
    DrawDragFeedback(pDC);
}

void CVelmoraView::DrawIdle(CDC* pDC) {
    // 1-3. A bar across the client area at 6/8 of its height, with its
    // terminators, in the context's current pen, brush and font.
    CRect c = GetClientRect();
    CRect bar(10, (c.Height() * 6) / 8, 10 + c.Width() - 20, (c.Height() * 6) / 8 + c.Height() / 18);
    int h = bar.Height();
    CRect res1(bar.left - 5, bar.top + h / 4, bar.left + 5, bar.top + h / 4 + h / 2);
    CRect res2(bar.right - 5, bar.top + h / 4, bar.right + 5, bar.top + h / 4 + h / 2);
    // 4.
    pDC->Rectangle(bar);
    pDC->Rectangle(res1);
    pDC->Rectangle(res2);
    // 5. The label, centred.
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const QString label = QCoreApplication::translate("CDisplayBus", "CAN Bus");
    pDC->TextOut(bar.left + bar.Width() / 2 - pDC->GetTextExtent(label).cx / 2,
                 bar.top + h / 2 - tm.tmHeight / 2, label);
}

template <class Fn>
void CVelmoraView::ForEachVisibleMessage(const CRect& rcClip, Fn fn) const {
    if (!m_pBus) return;
    // A row's drawing reaches from its signals' labels, up to 70 above the
    // box, to its own label below it.
    constexpr int kInkAbove = 15 + 70 + 5, kInkBelow = 15 + 30;
    const int top = m_pBus->m_rect.top;
    const double pitch = 120.0;
    int rowLow = static_cast<int>(std::floor((top - rcClip.bottom - kInkAbove) / pitch)) - 1;
    int rowHigh = static_cast<int>(std::ceil((top - rcClip.top + kInkBelow) / pitch)) - 1;
    for (const Column& column : m_columns) {
        if (!column.rcInk.Intersects(rcClip)) continue;
        int jFirst = std::max(0, rowLow), jLast = std::min(column.nMsgCount - 1, rowHigh);
        for (int j = jFirst; j <= jLast; ++j) fn(column.nFirstMsg + j);
    }
}

void CVelmoraView::AddSigOutline(std::vector<QLine>& lines, const CRect& rc, CPoint ptLabel0,
                                 CPoint ptLabel1) {
    if (rc.Width() > 0) {
        lines.emplace_back(rc.left, rc.top, rc.left, rc.bottom);
        lines.emplace_back(rc.right, rc.top, rc.right, rc.bottom);
    }
    if (ptLabel0 != ptLabel1) lines.emplace_back(ptLabel0.ToQt(), ptLabel1.ToQt());
}

void CVelmoraView::DrawDiagram(CDC* pDC) {
    // 1. What is being painted, and what can be seen at this scale.
    CRect clip;
    pDC->GetClipBox(&clip);
    const double sx = DeviceScaleX(pDC), sy = DeviceScaleY(pDC);
    const int boxHeight = m_arrMsgs.empty() ? 30 : m_arrMsgs.front().m_rect.Height();
    const bool msgLabels = IsTextLegible(pDC, boxHeight / 2);

    // 2. The bus.
    if (m_pBus) m_pBus->Draw(pDC, DRAW_NORMAL);

    // 3. Nodes whose column meets the area.
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].rcInk.Intersects(clip)) m_arrNodes[c].Draw(pDC, DRAW_NORMAL);

    // 4. Messages of the rows that meet the area: each in full while its
    // label can be read, otherwise as outlines in one batch.
    std::vector<int> visible;
    ForEachVisibleMessage(clip, [&](int k) { visible.push_back(k); });
    if (msgLabels) {
        for (int k : visible) m_arrMsgs[k].Draw(pDC, DRAW_NORMAL);
    } else if (!visible.empty()) {
        std::vector<QLine> lines;
        const bool boxes = boxHeight * sy >= kMinBoxPixels;
        for (int k : visible) {
            const CDisplayMSG& msg = m_arrMsgs[k];
            const CRect& rc = msg.m_rect;
            if (!boxes) {
                lines.emplace_back(rc.left, rc.CenterPoint().y, rc.right, rc.CenterPoint().y);
                continue;
            }
            lines.emplace_back(rc.left, rc.top, rc.right, rc.top);
            lines.emplace_back(rc.left, rc.bottom, rc.right, rc.bottom);
            lines.emplace_back(rc.left, rc.top, rc.left, rc.bottom);
            lines.emplace_back(rc.right, rc.top, rc.right, rc.bottom);
            if ((rc.Width() / 8) * sx >= kMinBoxPixels)
                for (const auto& divider : msg.m_lineByte)
                    lines.emplace_back(divider[0].ToQt(), divider[1].ToQt());
        }
        CPen pen(m_arrMsgs.front().m_nPenStyle, m_arrMsgs.front().m_nPenWidth, m_arrMsgs.front().m_crColor);
        DrawLinesWithPen(pDC, pen, lines);
    }
    // Message boxes are hollow, and so is everything drawn after them.
    if (!m_arrMsgs.empty()) pDC->SelectStockObject(HOLLOW_BRUSH);

    // 5. Their signals: in full where their labels fit, as outlines while
    // the box is tall enough to show them apart, otherwise not at all.
    if (m_nSigEntities == 0) return;
    const bool outlines = boxHeight * sy >= kMinSigBoxPixels;
    std::vector<QLine> lines;
    for (int k : visible) {
        const int count = SigEnd(k) - m_arrMsgs[k].m_nFirstSigEntity;
        if (count == 0) continue;
        if (SigLabelPixels(pDC, boxHeight, count) > 0) {
            CDisplaySIG* pSigs = SigsOf(k);
            for (int s = 0; s < count; ++s) pSigs[s].Draw(pDC, DRAW_NORMAL);
        } else if (outlines) {
            AddSigOutlines(lines, k);
        }
    }
    // Signals keep the pen every entity starts with.
    const CEntity plain;
    CPen pen(plain.m_nPenStyle, plain.m_nPenWidth, plain.m_crColor);
    DrawLinesWithPen(pDC, pen, lines);
}

void CVelmoraView::DrawSelection(CDC* pDC) {
    if (!m_pSelected) return;
    CRect clip;
    pDC->GetClipBox(&clip);
    m_pSelected->Draw(pDC, DRAW_SELECTED);
    LinksOf(m_pSelected);
    DrawLinks(m_pSelected, pDC, clip);
}

void CVelmoraView::DrawLinks(CEntity* pSelected, CDC* pDC, const CRect& rcClip) {
    CPoint mLinkLine[10];
    int type = pSelected->GetEntityType();
    if (type == ENTITY_MSG) {
        // Green connectors, beside the red ones, to the message's other
        // senders.
        for (CEntity* pLink : static_cast<CDisplayMSG*>(pSelected)->m_arrTxLinks) {
            TxLink(pSelected, pLink, mLinkLine);
            DrawConnector(pDC, mLinkLine, 5, -1, kTxLinkColor);
            pLink->Draw(pDC, DRAW_LINKED);
        }
    }
    if (type == ENTITY_SIG || type == ENTITY_MSG) {
        // Red connectors down to every receiving node.
        for (CEntity* pLink : pSelected->m_arrLinks) {
            LinkToNode(pSelected, pLink, mLinkLine);
            DrawConnector(pDC, mLinkLine, 5, 4, RGB(255, 0, 0));
            pLink->Draw(pDC, DRAW_LINKED);
        }
    } else if (type == ENTITY_NODE) {
        // Green connectors to the messages the node also sends, drawn at
        // their first sender.
        for (CEntity* pMsg : static_cast<CDisplayNODE*>(pSelected)->m_arrSharedMsgs) {
            TxLink(pMsg, pSelected, mLinkLine);
            DrawConnector(pDC, mLinkLine, 5, -1, kTxLinkColor);
            pMsg->Draw(pDC, DRAW_LINKED);
        }
        // Blue connectors up to every received signal; the merged lines of
        // all of them are made once per selection.
        if (m_pConnectorsOf != pSelected) BuildNodeConnectors();
        std::vector<QLine> lines;
        for (const QLine& line : m_nodeConnectors)
            if (LineMeets(line, rcClip)) lines.push_back(line);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 200));
        DrawLinesWithPen(pDC, pen, lines);
        // The received signals, redrawn over them as the diagram drew them.
        lines.clear();
        CEntity* pSig = nullptr;
        for (CEntity* pLink : pSelected->m_arrLinks) {
            if (pLink->GetEntityType() != ENTITY_SIG || !pLink->m_rect.Intersects(rcClip)) continue;
            pSig = pLink;
            const auto* sig = static_cast<CDisplaySIG*>(pLink);
            if (SigLabelPixels(pDC, sig->m_nBoxHeight, sig->m_nSigCount) > 0)
                pLink->Draw(pDC, DRAW_LINKED);
            else
                AddSigOutline(lines, sig->m_rect, sig->m_ptLabel[0], sig->m_ptLabel[1]);
        }
        if (!lines.empty()) {
            int nOldRop = pDC->GetROP2();
            CPen linked;
            pSig->CreateModePen(pDC, DRAW_LINKED, &linked);
            DrawLinesWithPen(pDC, linked, lines);
            pDC->SetROP2(nOldRop);
        }
    }
}

void CVelmoraView::DrawConnector(CDC* pDC, const CPoint* pPoints, int nCount, int nArrow, COLORREF crColor) {
    CPen pen(PS_SOLID, 1, crColor);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->MoveTo(pPoints[0]);
    for (int i = 1; i < nCount; ++i) pDC->LineTo(pPoints[i]);
    if (nArrow != -1) {
        // An arrowhead whose tip points down at the point.
        CPoint p = pPoints[nArrow];
        pDC->MoveTo(p);
        pDC->LineTo(p.x - 10, p.y - 10);
        pDC->MoveTo(p);
        pDC->LineTo(p.x + 10, p.y - 10);
    }
    pDC->SelectObject(pOld);
}

void CVelmoraView::LinkToNode(const CEntity* pSrc, const CEntity* pNode, CPoint* pPoints) const {
    const CRect& src = pSrc->m_rect;
    const CRect& node = pNode->m_rect;
    int yb = pSrc->m_rectBus.top + pSrc->m_rectBus.Height() / 2;
    int x =
        (pSrc->GetEntityType() == ENTITY_SIG && pSrc->m_pParent ? pSrc->m_pParent->m_rect.left : src.left) -
        5;
    int y = src.top + src.Height() / 2;
    pPoints[0] = {src.left, y};
    pPoints[1] = {x, y};
    pPoints[2] = {x, yb};
    pPoints[3] = {node.left, yb};
    pPoints[4] = {node.left, node.top};
}

void CVelmoraView::TxLink(const CEntity* pMsg, const CEntity* pNode, CPoint* pPoints) const {
    // The receivers' path, 3 units further left, so that both show.
    LinkToNode(pMsg, pNode, pPoints);
    pPoints[1].x -= 3;
    pPoints[2].x -= 3;
}

void CVelmoraView::NodeToLink(const CEntity* pNode, const CEntity* pSig, CPoint* pPoints) const {
    const CRect& node = pNode->m_rect;
    const CRect& sig = pSig->m_rect;
    int yb = pNode->m_rectBus.top + pNode->m_rectBus.Height() / 2;
    int x = (pSig->m_pParent ? pSig->m_pParent->m_rect.left : sig.left) - 5;
    int y = sig.top + (3 * sig.Height()) / 2;
    pPoints[0] = {node.left, node.top};
    pPoints[1] = {node.left, yb};
    pPoints[2] = {x, yb};
    pPoints[3] = {x, y};
    pPoints[4] = {sig.left + sig.Width() / 2, y};
    pPoints[5] = {sig.left + sig.Width() / 2, sig.bottom};
}

void CVelmoraView::BuildNodeConnectors() {
    // Every connector of a node starts with the same stretch up to the bus
    // line and runs along it; those to one message's signals climb the same
    // side of the box and turn along the same line below it. Each such run
    // is drawn once, as far as the farthest connector takes it: the same
    // pixels as drawing every connector whole.
    m_nodeConnectors.clear();
    m_pConnectorsOf = m_pSelected;
    const CEntity* pNode = m_pSelected;
    CPoint pts[6];
    bool any = false;
    int minX = pNode->m_rect.left, maxX = minX, yb = 0;
    std::unordered_map<int, int> climbTop;  // side x -> highest point reached
    struct Turn {
        int x, y, right;
    };
    std::unordered_map<const CEntity*, Turn> turns;  // per message
    for (const CEntity* pLink : pNode->m_arrLinks) {
        if (pLink->GetEntityType() != ENTITY_SIG) continue;
        NodeToLink(pNode, pLink, pts);
        any = true;
        yb = pts[1].y;
        minX = std::min(minX, pts[2].x);
        maxX = std::max(maxX, pts[2].x);
        auto [climb, newClimb] = climbTop.try_emplace(pts[2].x, pts[3].y);
        if (!newClimb) climb->second = std::min(climb->second, pts[3].y);
        auto [turn, newTurn] = turns.try_emplace(pLink->m_pParent, Turn{pts[3].x, pts[3].y, pts[4].x});
        if (!newTurn) turn->second.right = std::max(turn->second.right, pts[4].x);
        m_nodeConnectors.emplace_back(pts[4].ToQt(), pts[5].ToQt());
    }
    if (!any) return;
    CPoint p0 = pNode->m_rect.TopLeft();
    m_nodeConnectors.emplace_back(p0.x, p0.y, p0.x, yb);
    m_nodeConnectors.emplace_back(minX, yb, maxX, yb);
    for (auto [x, top] : climbTop) m_nodeConnectors.emplace_back(x, yb, x, top);
    for (const auto& [pMsg, turn] : turns) m_nodeConnectors.emplace_back(turn.x, turn.y, turn.right, turn.y);
    m_nodeConnectors.emplace_back(p0.x, p0.y, p0.x - 10, p0.y - 10);
    m_nodeConnectors.emplace_back(p0.x, p0.y, p0.x + 10, p0.y - 10);
}
