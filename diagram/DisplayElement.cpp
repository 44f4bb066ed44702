#include "DisplayElement.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLine>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "DBCFileParsa.h"
#include "TextCodec.h"

namespace {

// Class-wide pen of every entity in normal drawing.
constexpr COLORREF kDefaultColor = RGB(0, 0, 0);
constexpr int kDefaultStyle = PS_SOLID;
constexpr int kDefaultWidth = 1;

// Text lower or narrower than this many screen pixels (at 96 dots per inch;
// scaled to the device's resolution) cannot be read and is not drawn.
constexpr double kMinTextPixels = 5.0;
constexpr double kMinCharPixels = 3.0;
// Labels the diagram sizes itself are drawn at least this tall on the screen.
constexpr double kMinLabelPixels = 9.0;

// Set while tiles are printed (SetPaperLabelFloor).
double g_fPaperLabelFloor = 0;

double DpiFactor(const CDC* pDC) {
    return std::max(96, pDC->GetDeviceCaps(LOGPIXELSY)) / 96.0;
}

// Every label is in the same face, the modern family at normal weight.
void CreateLabelFont(CFont& font, int nHeight, int nAveWidth) {
    font.CreateFont(nHeight, nAveWidth, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN, "Courier New");
}

// Top-left corner that centres a label nWidth wide in rc.
CPoint CentredLabelCorner(const CRect& rc, int nWidth, const TEXTMETRIC& tm) {
    return {rc.left + rc.Width() / 2 - nWidth / 2, rc.top + rc.Height() / 2 - tm.tmHeight / 2};
}

}  // namespace

CFont* GetDiagramFont(int nHeight, int nAveWidth) {
    // Never freed: fonts must not be destroyed after the application object
    // at exit, and the few sizes in use are worth keeping for the next file.
    static auto* cache = new std::unordered_map<uint64_t, std::unique_ptr<CFont>>;
    uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(nHeight)) << 32) | static_cast<uint32_t>(nAveWidth);
    std::unique_ptr<CFont>& font = (*cache)[key];
    if (!font) {
        font = std::make_unique<CFont>();
        CreateLabelFont(*font, nHeight, nAveWidth);
    }
    return font.get();
}

double DeviceScaleX(const CDC* pDC) {
    return std::abs(static_cast<double>(pDC->GetViewportExt().cx) / pDC->GetWindowExt().cx);
}

double DeviceScaleY(const CDC* pDC) {
    return std::abs(static_cast<double>(pDC->GetViewportExt().cy) / pDC->GetWindowExt().cy);
}

bool IsTextLegible(const CDC* pDC, int nLogicalHeight, int nLogicalAveWidth) {
    if (pDC->IsPrinting()) return true;
    double sy = DeviceScaleY(pDC), sx = DeviceScaleX(pDC);
    double dpi = DpiFactor(pDC);
    if (nLogicalHeight * sy < kMinTextPixels * dpi) return false;
    return nLogicalAveWidth <= 0 || nLogicalAveWidth * sx >= kMinCharPixels * dpi;
}

void SetPaperLabelFloor(double fDevicePixels) {
    g_fPaperLabelFloor = std::max(0.0, fDevicePixels);
}

int SigLabelPixels(const CDC* pDC, int nBoxHeight, int nSigCount) {
    double sy = DeviceScaleY(pDC);
    double room = static_cast<double>(kSigLabelRise) / std::max(1, nSigCount) * sy;
    double h = std::min((nBoxHeight / 4) * sy, room);
    double minPixels = pDC->IsPrinting() ? g_fPaperLabelFloor : kMinLabelPixels * DpiFactor(pDC);
    if (minPixels > 0) {
        // Paper is mapped at the scale that makes the room just enough:
        // half a dot of rounding does not lose the label.
        if (room + (pDC->IsPrinting() ? 0.5 : 0.0) < minPixels) return 0;
        h = std::max(h, minPixels);
    }
    return h >= 1 ? static_cast<int>(h) : 0;
}

void DrawDeviceText(CDC* pDC, CPoint ptLogical, const QString& strText, int nPixels, int nMaxWidth) {
    // Fewer than about three characters is no label.
    if (nPixels < 1 || strText.isEmpty() || nMaxWidth < nPixels * 3 / 2) return;
    pDC->LPtoDP(&ptLogical);
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(GetDiagramFont(nPixels, 0));
    CRect rc(ptLogical.x, ptLogical.y, ptLogical.x + nMaxWidth, ptLogical.y + nPixels);
    pDC->DrawText(strText, &rc, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    pDC->RestoreDC(-1);
}

CEntity::CEntity() {
    SetDefaultPen();
}

CEntity::~CEntity() = default;

void CEntity::SetDefaultPen() {
    m_crColor = kDefaultColor;
    m_nPenStyle = kDefaultStyle;
    m_nPenWidth = kDefaultWidth;
}

void CEntity::Draw(CDC*, int) {}

void CEntity::CreateModePen(CDC* pDC, int nMode, CPen* pPen) {
    pDC->SetROP2(R2_COPYPEN);
    if (nMode == DRAW_SELECTED)
        pPen->CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    else
        pPen->CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
}

bool CEntity::HitTest(int x, int y) const {
    if (GetEntityType() == ENTITY_BUS) return false;
    return m_rect.PtInRect({x, y});
}

void CEntity::AddLink(CEntity* pEntity) {
    if (std::find(m_arrLinks.begin(), m_arrLinks.end(), pEntity) == m_arrLinks.end())
        m_arrLinks.push_back(pEntity);
}

CPen* CEntity::SelectModePen(CDC* pDC, int nMode, CPen& pen, int& nOldRop) {
    nOldRop = pDC->GetROP2();
    if (nMode == DRAW_NORMAL)
        pen.CreatePen(m_nPenStyle, m_nPenWidth, m_crColor);
    else
        CreateModePen(pDC, nMode, &pen);
    return pDC->SelectObject(&pen);
}

// ---- bus ----

CDisplayBus::CDisplayBus(const CRect& rcBar) {
    m_rect = rcBar;
    int w = rcBar.Width(), h = rcBar.Height();
    // A terminator sits centred on each end of the bar.
    int top = rcBar.top + h / 4;
    m_BusResistance[0] = CRect(rcBar.left - 5, top, rcBar.left + 5, top + h / 2);
    m_BusResistance[1] = CRect(rcBar.right - 5, top, rcBar.right + 5, top + h / 2);
    m_strLabel = QString::fromLatin1(QT_TRANSLATE_NOOP("CDisplayBus", "CAN Bus"));
    // Characters a 40th of the bar wide, but no wider than twice their
    // height: a long bar of a wide diagram keeps a label one can read.
    CreateLabelFont(m_font, h / 2, std::min(w / 40, h));
}

void CDisplayBus::Init(const CDBCFileParsa& db) {
    SetDefaultPen();
    m_nEntityType = ENTITY_BUS;
    m_crColor = RGB(1, 0, 0);
    m_bus.m_nDbAttrCount = db.m_nDbAttrCount;
    m_bus.m_szDbComment = db.m_szDbComment;
}

void CDisplayBus::Draw(CDC* pDC, int nMode) {
    // 1. Pen of the mode.
    int nOldRop;
    CPen pen;
    CPen* pOldPen = SelectModePen(pDC, nMode, pen, nOldRop);
    // 2. Bar and terminators, filled with the current brush.
    pDC->Rectangle(m_rect);
    pDC->Rectangle(m_BusResistance[0]);
    pDC->Rectangle(m_BusResistance[1]);
    // 3-4. Label centred on the bar.
    CFont* pOldFont = pDC->SelectObject(&m_font);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    if (IsTextLegible(pDC, tm.tmHeight)) {
        // In the language shown now: the bar outlives a switch.
        const QString label = QCoreApplication::translate("CDisplayBus", m_strLabel.toLatin1().constData());
        CPoint pt = CentredLabelCorner(m_rect, pDC->GetTextExtent(label).cx, tm);
        pDC->TextOut(pt.x, pt.y, label);
    }
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
}

// ---- node ----

void CDisplayNODE::Init(const DBCNODE_T& node, int nIndex) {
    SetDefaultPen();
    m_nEntityType = ENTITY_NODE;
    m_node.m_szName = node.m_szName;
    m_node.m_nTxMsgCount = node.m_nTxMsgCount;
    m_node.m_nIndex = nIndex;
}

void CDisplayNODE::SetGeometry(const CRect& rcNode, const CRect& rcBus) {
    m_rect = rcNode;
    m_rectBus = rcBus;
    int w = rcNode.Width();
    // Wire 1 crosses the whole bar, wire 2 stops at its lower edge.
    m_ptWire[0] = {rcNode.left + w / 3, rcBus.top};
    m_ptWire[1] = {rcNode.left + w / 3, rcNode.top};
    m_ptWire[2] = {rcNode.left + (2 * w) / 3, rcBus.bottom};
    m_ptWire[3] = {rcNode.left + (2 * w) / 3, rcNode.top};
    // The trunk rises from the bar to the centre line of the node's last
    // message, with a V notch at its foot.
    int top = rcBus.top - 120 * m_node.m_nTxMsgCount;
    m_ptTrunk[0] = {rcNode.left, rcBus.top};
    m_ptTrunk[1] = {rcNode.left + 5, rcBus.top + 5};
    m_ptTrunk[2] = {rcNode.left + 10, rcBus.top};
    m_ptTrunk[3] = {rcNode.left + 10, top};
    m_ptTrunk[4] = {rcNode.left, top};
}

void CDisplayNODE::CreateModePen(CDC* pDC, int nMode, CPen* pPen) {
    pDC->SetROP2(R2_COPYPEN);
    if (nMode == DRAW_SELECTED)
        pPen->CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    else
        pPen->CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
}

bool CDisplayNODE::HitTest(int x, int y) const {
    return m_rect.PtInRect({x, y});
}

void CDisplayNODE::Draw(CDC* pDC, int nMode) {
    // 1. Pen of the mode; the trunk, except for a node linked to the selection.
    int nOldRop;
    CPen pen;
    CPen* pOldPen = SelectModePen(pDC, nMode, pen, nOldRop);
    if (nMode != DRAW_LINKED) pDC->Polygon(m_ptTrunk, 5);
    // 2. Box and wires.
    pDC->Rectangle(m_rect);
    QLine wires[2] = {QLine(m_ptWire[0].ToQt(), m_ptWire[1].ToQt()),
                      QLine(m_ptWire[2].ToQt(), m_ptWire[3].ToQt())};
    pDC->DrawLines(wires, 2);
    // 3-4. Name centred in the box, in the context's font, made smaller
    // (down to a size one can read) where it would not fit.
    DrawName(pDC);
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
}

void CDisplayNODE::DrawName(CDC* pDC) const {
    CRect box = m_rect;
    pDC->LPtoDP(&box);
    box.NormalizeRect();
    const double margin = 4;
    QFont font = pDC->GetCurrentFont()->GetQFont();
    double px = std::min(font.pixelSize() * DeviceScaleY(pDC), box.Height() * 0.8);
    QString name = AfxDbcText(m_node.m_szName);
    font.setPixelSize(100);
    double widthAt100 = QFontMetricsF(font).horizontalAdvance(name);
    if (widthAt100 > 0) px = std::min(px, 100.0 * (box.Width() - margin) / widthAt100);
    // On paper where labels are to be read, a name too long for its box at
    // the legible size is printed whole across the box, as far as the
    // neighbouring nodes: a page has no tooltip to tell the rest.
    CRect rc(box.left + 1, box.top, box.right - 1, box.bottom);
    bool plate = false;
    if (!pDC->IsPrinting()) {
        double minPixels = kMinLabelPixels * DpiFactor(pDC);
        if (box.Height() < minPixels) return;
        px = std::max(px, minPixels);  // cut with an ellipsis instead
    } else if (g_fPaperLabelFloor > 0 && px < g_fPaperLabelFloor) {
        px = g_fPaperLabelFloor;
        const int width = static_cast<int>(std::ceil(widthAt100 * px / 100.0 + margin));
        const int room = static_cast<int>(m_nNameRoom * DeviceScaleX(pDC));
        const int grow = (std::min(width, std::max(room, box.Width())) - rc.Width() + 1) / 2;
        if (grow > 0) {
            rc.left -= grow;
            rc.right += grow;
            plate = true;
        }
    }
    // A box too narrow for a few characters shows no name at all.
    if (px < 1 || rc.Width() - 2 < px * 3 / 2) return;
    font.setPixelSize(static_cast<int>(px));
    CFont label;
    label.SetQFont(font);
    pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    pDC->SelectObject(&label);
    if (plate) {
        // The name on a plate of its own over the box's sides.
        const int h = static_cast<int>(px * 1.3);
        CRect rcPlate(rc.left, rc.CenterPoint().y - h / 2, rc.right, rc.CenterPoint().y + h / 2);
        pDC->FillSolidRect(rcPlate, RGB(255, 255, 255));
    }
    pDC->DrawText(name, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS);
    pDC->RestoreDC(-1);
}

// ---- message ----

void CDisplayMSG::Init(const DBCMSG_T& msg, int nIndex) {
    SetDefaultPen();
    m_crColor = RGB(200, 200, 200);
    m_nEntityType = ENTITY_MSG;
    m_msg.m_nID = msg.m_nID;
    m_msg.m_szName = msg.m_szName;
    m_msg.m_nDLC = msg.m_nDLC;
    m_msg.m_nSigCount = msg.m_nSigCount;
    m_msg.m_nIndex = nIndex;
}

void CDisplayMSG::SetGeometry(const CRect& rcMsg, const CRect& rcBus) {
    m_rect = rcMsg;
    m_rectBus = rcBus;
    // Eight byte columns.
    int c = rcMsg.Width() / 8;
    for (int i = 1; i <= 7; ++i) {
        m_lineByte[i - 1][0] = {rcMsg.left + i * c, rcMsg.top};
        m_lineByte[i - 1][1] = {rcMsg.left + i * c, rcMsg.bottom};
    }
    m_pFont = GetDiagramFont(rcMsg.Height() / 2, 0);
}

int CDisplayMSG::GetBoxBits() const {
    return std::max(64, 8 * m_msg.m_nDLC);
}

QString CDisplayMSG::GetLabel() const {
    // Bit 31 of a DBC identifier only says that the frame is extended.
    uint32_t id = static_cast<uint32_t>(m_msg.m_nID);
    bool extended = (id & 0x80000000u) != 0;
    QString label = QStringLiteral("0x") + QString::number(id & 0x7FFFFFFFu, 16);
    if (extended) label += QLatin1Char('x');
    return label + QStringLiteral("  ") + AfxDbcText(m_msg.m_szName);
}

void CDisplayMSG::Draw(CDC* pDC, int nMode) {
    // 1. Pen of the mode.
    int nOldRop;
    CPen pen;
    CPen* pOldPen = SelectModePen(pDC, nMode, pen, nOldRop);
    // 2. Boxes are hollow; the brush stays selected for everything after.
    pDC->SelectStockObject(HOLLOW_BRUSH);
    // 3. Box and byte dividers.
    pDC->Rectangle(m_rect);
    QLine dividers[7];
    for (int i = 0; i < 7; ++i) dividers[i] = QLine(m_lineByte[i][0].ToQt(), m_lineByte[i][1].ToQt());
    pDC->DrawLines(dividers, 7);
    // 4-6. Label below the box.
    CFont* pOldFont = pDC->SelectObject(m_pFont);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    if (IsTextLegible(pDC, tm.tmHeight))
        pDC->TextOut(m_rect.left, m_rect.top + m_rect.Height() + 10 - tm.tmHeight / 2, GetLabel());
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
}

// ---- signal ----

void CDisplaySIG::Init(const DBCSIG_T& sig, int nIndex) {
    SetDefaultPen();
    m_nEntityType = ENTITY_SIG;
    m_sig.m_szName = sig.m_szName;
    m_sig.m_nStartBit = sig.m_nStartBit;
    m_sig.m_nBitLen = sig.m_nBitLen;
    m_sig.m_nByteOrder = sig.m_nByteOrder;
    m_sig.m_nIndex = nIndex;
}

void CDisplaySIG::SetGeometry(const CRect& rcSig, const CRect& rcBus, int nIndex, int nCount, int) {
    m_rect = rcSig;
    m_rectBus = rcBus;
    m_ptLabel[0] = LabelPoint(rcSig, nIndex, nCount);
    m_ptLabel[1] = {rcSig.left, rcSig.top};
    m_nSigCount = std::max(1, nCount);
    m_nBoxHeight = rcSig.Height();
    m_pFont = GetDiagramFont(rcSig.Height() / 4, 0);
}

CPoint CDisplaySIG::LabelPoint(const CRect& rcSig, int nIndex, int nCount) {
    return {rcSig.left, rcSig.top - (kSigLabelRise * nIndex) / std::max(1, nCount)};
}

QString CDisplaySIG::GetLabel() const {
    return AfxDbcText(m_sig.m_szName) + QString::asprintf("(%2d:%2d)", m_sig.m_nStartBit, m_sig.m_nBitLen);
}

void CDisplaySIG::Draw(CDC* pDC, int nMode) {
    // 1-2. Pen of the mode, then the rectangle.
    int nOldRop;
    CPen pen;
    CPen* pOldPen = SelectModePen(pDC, nMode, pen, nOldRop);
    pDC->Rectangle(m_rect);
    // 3-5. Leader line, then the label hanging from its point where it
    // fits, cut short before the next node's column.
    pDC->MoveTo(m_ptLabel[0]);
    pDC->LineTo(m_ptLabel[1]);
    if (int px = SigLabelPixels(pDC, m_nBoxHeight, m_nSigCount)) {
        double room = (static_cast<double>(m_nLabelLimit) - m_ptLabel[0].x) * DeviceScaleX(pDC);
        DrawDeviceText(pDC, m_ptLabel[0], GetLabel(), px, static_cast<int>(std::min(room, 1e6)));
    }
    pDC->SelectObject(pOldPen);
    pDC->SetROP2(nOldRop);
}
