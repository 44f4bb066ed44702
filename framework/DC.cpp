/*
 * Lets drawing code written for a Windows device context paint through QPainter. Setters for the
 * mapping, colours, pen, brush and font only store their values; the drawing methods map points to
 * device pixels through GetMapping and then bring the painter into line with ApplyMapping,
 * ApplyRop, ApplyPen and ApplyBrush. Dirty flags mark painter settings that may no longer match
 * the selected objects, so a method that sets the painter's pen or brush itself must raise the
 * flag. The painter is handed in through AttachPainter or made by the context when a bitmap is
 * selected.
 */
#include "DC.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "GdiUtil.h"

// What SaveDC keeps and RestoreDC puts back. SaveDC fills it by position, so the field order here
// must match the list there. The bitmap, the painter and the device figures are not part of it.
struct CDC::State {
    int nMapMode;
    CSize winExt, vpExt;
    CPoint winOrg, vpOrg;
    CPen* pPen;
    CBrush* pBrush;
    CFont* pFont;
    int nROP2;
    COLORREF crText, crBk;
    int nBkMode;
    CPoint ptCurrent;
};

// Starts with stock objects selected, because the Apply methods and the text measuring use the
// selected pen, brush and font without a null test.
CDC::CDC(QPainter* pPainter, bool bPrinting)
    : m_bPrinting(bPrinting),
      m_pPen(static_cast<CPen*>(GetStockObject(BLACK_PEN))),
      m_pBrush(static_cast<CBrush*>(GetStockObject(WHITE_BRUSH))),
      m_pFont(static_cast<CFont*>(GetStockObject(SYSTEM_FONT))) {
    AttachPainter(pPainter);
}

// Takes over a painter without owning it. Its pen, brush and font are unknown here, so all three
// are marked for setting again. A null painter leaves the device figures as they were.
void CDC::AttachPainter(QPainter* pPainter) {
    m_pPainter = pPainter;
    m_bPenDirty = m_bBrushDirty = m_bFontDirty = true;
    if (m_pPainter) {
        // The transform the painter arrives with is kept as the base; ApplyMapping sets it again
        // before drawing, and the logical mapping is worked out separately on the points.
        m_baseTransform = m_pPainter->worldTransform();
        m_pPainter->setRenderHint(QPainter::Antialiasing, false);
        m_pPainter->setRenderHint(QPainter::TextAntialiasing, true);
        if (QPaintDevice* dev = m_pPainter->device()) {
            m_nHorzRes = dev->width();
            m_nVertRes = dev->height();
            m_nLogPixelsX = dev->logicalDpiX();
            m_nLogPixelsY = dev->logicalDpiY();
        }
    }
}

// A context without a painter, for measuring text or for selecting a bitmap later. Until then the
// primary screen's size stands in for the device size.
CDC::CDC() : CDC(nullptr) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m_nHorzRes = s->geometry().width();
        m_nVertRes = s->geometry().height();
    }
}

CDC::~CDC() {
    // Only the painter made for a selected bitmap is ended; one that was handed in stays active
    // for its owner.
    if (m_pOwnPainter) m_pOwnPainter->end();
}

int CDC::GetClipBox(CRect* pRect) const {
    CRect rc = m_rcDeviceClip;
    // With no clip rectangle set, the whole device area is the clip.
    if (rc.IsRectEmpty()) rc = CRect(0, 0, m_nHorzRes, m_nVertRes);
    DPtoLP(&rc);
    // Extents of opposite sign flip an axis and swap the edges when mapped back, so they are put
    // in order for the caller.
    rc.NormalizeRect();
    *pRect = rc;
    return 1;
}

// Overrides the figures GetDeviceCaps reports. Attaching a painter that has a device replaces all
// four again; selecting a bitmap replaces the two resolutions.
void CDC::SetDeviceCaps(int nHorzRes, int nVertRes, int nLogPixelsX, int nLogPixelsY) {
    m_nHorzRes = nHorzRes;
    m_nVertRes = nVertRes;
    m_nLogPixelsX = nLogPixelsX;
    m_nLogPixelsY = nLogPixelsY;
}

int CDC::GetDeviceCaps(int nIndex) const {
    switch (nIndex) {
    case HORZRES: return m_nHorzRes;
    case VERTRES: return m_nVertRes;
    case LOGPIXELSX: return m_nLogPixelsX;
    case LOGPIXELSY: return m_nLogPixelsY;
    default: return 0;
    }
}

int CDC::SetMapMode(int nMode) {
    // The device width of the pen and the pixel size of the font depend on the scale, so both must
    // be set again after a mapping change. The brush is a plain colour and does not.
    m_bPenDirty = m_bFontDirty = true;
    int old = m_nMapMode;
    m_nMapMode = nMode;
    // MM_TEXT means one logical unit per pixel. Other modes keep the extents they find, and the
    // origins are untouched in every mode.
    if (nMode == MM_TEXT) {
        m_sizeWinExt = {1, 1};
        m_sizeVpExt = {1, 1};
    }
    return old;
}

// Takes effect only in the two scalable modes, so SetMapMode has to come first. A zero extent is
// ignored because GetMapping divides by it.
CSize CDC::SetWindowExt(int cx, int cy) {
    m_bPenDirty = m_bFontDirty = true;
    CSize old = m_sizeWinExt;
    if (m_nMapMode == MM_ANISOTROPIC || m_nMapMode == MM_ISOTROPIC) {
        if (cx != 0 && cy != 0) m_sizeWinExt = {cx, cy};
    }
    return old;
}

// Follows the same rules as SetWindowExt; here zero would make the mapping impossible to invert
// for DPtoLP.
CSize CDC::SetViewportExt(int cx, int cy) {
    m_bPenDirty = m_bFontDirty = true;
    CSize old = m_sizeVpExt;
    if (m_nMapMode == MM_ANISOTROPIC || m_nMapMode == MM_ISOTROPIC) {
        if (cx != 0 && cy != 0) m_sizeVpExt = {cx, cy};
    }
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old = m_ptWinOrg;
    m_ptWinOrg = {x, y};
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old = m_ptVpOrg;
    m_ptVpOrg = {x, y};
    return old;
}

// Device = (logical - window origin) * viewport extent / window extent + viewport origin. With
// extents 100 and 50 and origins 10 and 5, the scale is 0.5 and the offset 5 - 10 * 0.5 = 0, so
// logical 30 maps to 15.
QTransform CDC::GetMapping() const {
    double sx = static_cast<double>(m_sizeVpExt.cx) / m_sizeWinExt.cx;
    double sy = static_cast<double>(m_sizeVpExt.cy) / m_sizeWinExt.cy;
    return QTransform(sx, 0, 0, sy, m_ptVpOrg.x - m_ptWinOrg.x * sx, m_ptVpOrg.y - m_ptWinOrg.y * sy);
}

void CDC::LPtoDP(CPoint* pts, int nCount) const {
    QTransform t = GetMapping();
    for (int i = 0; i < nCount; ++i) {
        QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        pts[i] = {Round(p.x()), Round(p.y())};
    }
}

void CDC::DPtoLP(CPoint* pts, int nCount) const {
    QTransform t = GetMapping().inverted();
    for (int i = 0; i < nCount; ++i) {
        QPointF p = t.map(QPointF(pts[i].x, pts[i].y));
        pts[i] = {Round(p.x()), Round(p.y())};
    }
}

// Maps the two corners and leaves them in mapped order. On a flipped axis left can end up greater
// than right, which is why the drawing methods call NormalizeRect afterwards.
void CDC::LPtoDP(CRect* pRect) const {
    CPoint pts[2] = {pRect->TopLeft(), pRect->BottomRight()};
    LPtoDP(pts, 2);
    *pRect = CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

void CDC::DPtoLP(CRect* pRect) const {
    CPoint pts[2] = {pRect->TopLeft(), pRect->BottomRight()};
    DPtoLP(pts, 2);
    *pRect = CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

// A size is only scaled; the origins play no part. Its sign is kept, so a flipped axis gives a
// negative size.
void CDC::LPtoDP(CSize* pSize) const {
    pSize->cx = Round(static_cast<double>(pSize->cx) * m_sizeVpExt.cx / m_sizeWinExt.cx);
    pSize->cy = Round(static_cast<double>(pSize->cy) * m_sizeVpExt.cy / m_sizeWinExt.cy);
}

void CDC::DPtoLP(CSize* pSize) const {
    pSize->cx = Round(static_cast<double>(pSize->cx) * m_sizeWinExt.cx / m_sizeVpExt.cx);
    pSize->cy = Round(static_cast<double>(pSize->cy) * m_sizeWinExt.cy / m_sizeVpExt.cy);
}

// Stores the pointer without taking ownership, so the pen must outlive its selection. The return
// value lets the caller select the former pen again; null changes nothing and just reports the
// current one.
CPen* CDC::SelectObject(CPen* pPen) {
    CPen* old = m_pPen;
    if (pPen) {
        m_pPen = pPen;
        m_bPenDirty = true;
    }
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    CBrush* old = m_pBrush;
    if (pBrush) {
        m_pBrush = pBrush;
        m_bBrushDirty = true;
    }
    return old;
}

CFont* CDC::SelectObject(CFont* pFont) {
    CFont* old = m_pFont;
    // A font object that was never created cannot be selected; the context
    // keeps the font it has.
    if (pFont && pFont->IsCreated()) {
        m_pFont = pFont;
        m_bFontDirty = true;
    }
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    CBitmap* old = m_pBitmap;
    if (!pBitmap || !pBitmap->IsCreated()) return old;
    // Ended before the new painter is made, since an image can have only one active painter and
    // the same bitmap may be selected again.
    if (m_pOwnPainter) m_pOwnPainter->end();
    m_pBitmap = pBitmap;
    m_pOwnPainter = std::make_unique<QPainter>(&pBitmap->m_image);
    m_pPainter = m_pOwnPainter.get();
    // The new painter starts with no transform of its own, so the base left by an earlier painter
    // must not carry over.
    m_baseTransform = QTransform();
    m_nHorzRes = pBitmap->m_image.width();
    m_nVertRes = pBitmap->m_image.height();
    m_bPenDirty = m_bBrushDirty = m_bFontDirty = true;
    return old;
}

// The object's actual type picks the overload, so the result is the previous object of that same
// kind, or null when the index yields none of the three.
CGdiObject* CDC::SelectStockObject(int nIndex) {
    CGdiObject* obj = GetStockObject(nIndex);
    if (auto* pen = dynamic_cast<CPen*>(obj)) return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(obj)) return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(obj)) return SelectObject(font);
    return nullptr;
}

int CDC::SetROP2(int nMode) {
    int old = m_nROP2;
    m_nROP2 = nMode;
    return old;
}

// Needs no dirty flag: the text methods read the colour afresh on each call.
COLORREF CDC::SetTextColor(COLORREF cr) {
    COLORREF old = m_crText;
    m_crText = cr;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF cr) {
    COLORREF old = m_crBk;
    m_crBk = cr;
    return old;
}

int CDC::SetBkMode(int nMode) {
    int old = m_nBkMode;
    m_nBkMode = nMode;
    return old;
}

int CDC::SaveDC() {
    m_saved.push_back({m_nMapMode, m_sizeWinExt, m_sizeVpExt, m_ptWinOrg, m_ptVpOrg, m_pPen, m_pBrush, m_pFont,
                       m_nROP2, m_crText, m_crBk, m_nBkMode, m_ptCurrent});
    // The depth after the push serves as the caller's handle: the first save returns 1.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int nSaved) {
    // Positive handles count from 1, negative ones back from the newest. With three states saved,
    // both 3 and -1 give index 2. Zero gives -1 and is refused by the range test.
    int index = nSaved < 0 ? static_cast<int>(m_saved.size()) + nSaved : nSaved - 1;
    if (index < 0 || index >= static_cast<int>(m_saved.size())) return 0;
    const State& s = m_saved[index];
    m_nMapMode = s.nMapMode;
    m_sizeWinExt = s.winExt;
    m_sizeVpExt = s.vpExt;
    m_ptWinOrg = s.winOrg;
    m_ptVpOrg = s.vpOrg;
    m_pPen = s.pPen;
    m_pBrush = s.pBrush;
    m_pFont = s.pFont;
    m_nROP2 = s.nROP2;
    m_crText = s.crText;
    m_crBk = s.crBk;
    m_nBkMode = s.nBkMode;
    m_ptCurrent = s.ptCurrent;
    // Drops the restored state and those saved after it: restoring 2 of 3 leaves one. It must
    // follow the copying, because s refers into this vector.
    m_saved.resize(index);
    m_bPenDirty = m_bBrushDirty = m_bFontDirty = true;
    return 1;
}

// Creates nothing: the constructor already leaves the context ready to have a bitmap selected.
BOOL CDC::CreateCompatibleDC(CDC*) { return 1; }

// Drawing happens in device units: every point is mapped here and rounded as
// the device would, so outlines land on the same pixels at every scale.
void CDC::ApplyMapping() { m_pPainter->setWorldTransform(m_baseTransform); }

void CDC::ApplyPen() {
    QPen pen;
    if (m_pPen->m_nStyle == PS_NULL) {
        pen = QPen(Qt::NoPen);
    } else {
        double w = m_pPen->m_nWidth * std::abs(static_cast<double>(m_sizeVpExt.cx) / m_sizeWinExt.cx);
        pen.setColor(ToQColor(m_pPen->m_crColor));
        if (w <= 1.0) {
            // Width zero with a cosmetic pen stays one pixel wide whatever transform the painter
            // has.
            pen.setWidth(0);
            pen.setCosmetic(true);
            pen.setCapStyle(Qt::FlatCap);
            switch (m_pPen->m_nStyle) {
            case PS_DASH: pen.setStyle(Qt::DashLine); break;
            case PS_DOT: pen.setStyle(Qt::DotLine); break;
            case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
            case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
            default: pen.setStyle(Qt::SolidLine); break;
            }
        } else {
            // Wide pens are always solid, with round ends and joins.
            pen.setWidthF(w);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
    }
    m_pPainter->setPen(pen);
    m_bPenDirty = false;
}

void CDC::ApplyBrush() {
    m_pPainter->setBrush(m_pBrush->m_bHollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m_pBrush->m_crColor)));
    m_bBrushDirty = false;
}

QFont CDC::CurrentQFont() const {
    QFont f = m_pFont->GetQFont();
    double sy = std::abs(static_cast<double>(m_sizeVpExt.cy) / m_sizeWinExt.cy);
    // Qt needs a pixel size above zero, hence the floor of 1: a 12-pixel font at vertical scale
    // 0.5 becomes 6, at 0.05 it stays at 1.
    if (sy != 1.0) f.setPixelSize(std::max(1, Round(f.pixelSize() * sy)));
    return f;
}

void CDC::ApplyFont() {
    m_pPainter->setFont(CurrentQFont());
    m_bFontDirty = false;
}

// Chooses how new pixels combine with those already there. R2_NOP has no case here; the line and
// shape methods return or skip drawing before they get this far.
void CDC::ApplyRop() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (m_nROP2) {
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    default: break;
    }
    // Engines without raster operations cannot combine bits with what is already drawn, so
    // ordinary painting is used there.
    QPaintEngine* engine = m_pPainter->paintEngine();
    if (mode != QPainter::CompositionMode_SourceOver &&
        !(engine && engine->hasFeature(QPaintEngine::RasterOpModes)))
        mode = QPainter::CompositionMode_SourceOver;
    // Compared with the painter's actual mode, so a mode set directly by methods such as
    // FillSolidRect is corrected at the next call.
    if (m_pPainter->compositionMode() != mode) m_pPainter->setCompositionMode(mode);
}

// Measures the unscaled font, so the results are in logical units and do not change with the zoom.
BOOL CDC::GetTextMetrics(TEXTMETRIC* pTm) const {
    QFontMetricsF fm(m_pFont->GetQFont());
    pTm->tmAscent = Round(fm.ascent());
    pTm->tmDescent = Round(fm.descent());
    // Adds the rounded parts so that ascent and descent sum exactly to the height. GetTextExtent
    // rounds the sum instead and can differ by one.
    pTm->tmHeight = pTm->tmAscent + pTm->tmDescent;
    pTm->tmExternalLeading = Round(fm.leading());
    pTm->tmInternalLeading = std::max(0, pTm->tmHeight - m_pFont->GetQFont().pixelSize());
    pTm->tmAveCharWidth =
        m_pFont->m_nRequestedWidth > 0 ? m_pFont->m_nRequestedWidth : std::max(1, Round(fm.averageCharWidth()));
    pTm->tmMaxCharWidth = Round(fm.maxWidth());
    return 1;
}

CSize CDC::GetTextExtent(const QString& str) const {
    QFontMetricsF fm(m_pFont->GetQFont());
    return {Round(fm.horizontalAdvance(str)), Round(fm.ascent() + fm.descent())};
}

// Draws with (x, y) as the top left corner of the text. It returns 1 even when there was nothing
// to draw.
BOOL CDC::TextOut(int x, int y, const QString& str) {
    if (!CanDraw() || str.isEmpty()) return 1;
    QFont f = CurrentQFont();
    // Text smaller than a pixel or two cannot be read; skip it.
    if (f.pixelSize() < 2) return 1;
    ApplyMapping();
    ApplyRop();
    CPoint p(x, y);
    LPtoDP(&p);
    m_pPainter->setFont(f);
    // The font just set is the one ApplyFont would set, so nothing is left to update.
    m_bFontDirty = false;
    QFontMetricsF fm(f);
    if (m_nBkMode == OPAQUE) {
        QRectF bg(p.x, p.y, fm.horizontalAdvance(str), fm.ascent() + fm.descent());
        m_pPainter->fillRect(bg, ToQColor(m_crBk));
    }
    m_pPainter->setPen(ToQColor(m_crText));
    // The text colour has replaced the selected pen, which the next line or shape must set again.
    m_bPenDirty = true;
    // Qt places text by its baseline, so the ascent is added to get down from the top edge.
    m_pPainter->drawText(QPointF(p.x, p.y + fm.ascent()), str);
    return 1;
}

// Draws text aligned in a rectangle, or only measures it with DT_CALCRECT. The return value is the
// height of one line in logical units in both cases.
int CDC::DrawText(const QString& str, CRect* pRect, UINT nFormat) {
    QFont logical = m_pFont->GetQFont();
    QFontMetricsF lfm(logical);
    int height = Round(lfm.ascent() + lfm.descent());
    // Measuring needs no painter. The left and top edges stay, and right and bottom are moved to
    // fit the text.
    if (nFormat & DT_CALCRECT) {
        pRect->right = pRect->left + Round(lfm.horizontalAdvance(str));
        pRect->bottom = pRect->top + height;
        return height;
    }
    if (!CanDraw()) return height;
    ApplyMapping();
    ApplyRop();
    CRect rc = *pRect;
    LPtoDP(&rc);
    rc.NormalizeRect();
    QFont f = CurrentQFont();
    m_pPainter->setFont(f);
    m_bFontDirty = false;
    QFontMetricsF fm(f);
    QString text = str;
    // Shortened with the scaled font against the device width, so the cut matches what is really
    // drawn.
    if (nFormat & DT_END_ELLIPSIS) text = QFontMetrics(f).elidedText(str, Qt::ElideRight, rc.Width());
    Qt::Alignment align = (nFormat & DT_CENTER) ? Qt::AlignHCenter : (nFormat & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring and bottom alignment count only together with DT_SINGLELINE; other text
    // starts at the top.
    if (nFormat & DT_SINGLELINE)
        align |= (nFormat & DT_VCENTER) ? Qt::AlignVCenter : (nFormat & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    else
        align |= Qt::AlignTop;
    QRectF target(rc.left, rc.top, rc.Width(), rc.Height());
    if (m_nBkMode == OPAQUE) {
        QRectF bound = m_pPainter->boundingRect(target, static_cast<int>(align), text);
        m_pPainter->fillRect(bound, ToQColor(m_crBk));
    }
    m_pPainter->setPen(ToQColor(m_crText));
    m_bPenDirty = true;
    if (nFormat & DT_NOCLIP) {
        m_pPainter->drawText(target, static_cast<int>(align) | Qt::TextDontClip, text);
    } else {
        // Saving confines the clip to this text. Intersecting keeps it within a clip that is
        // already set on the painter.
        m_pPainter->save();
        m_pPainter->setClipRect(target, Qt::IntersectClip);
        m_pPainter->drawText(target, static_cast<int>(align), text);
        m_pPainter->restore();
    }
    return height;
}

CPoint CDC::MoveTo(int x, int y) {
    CPoint old = m_ptCurrent;
    m_ptCurrent = {x, y};
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    if (CanDraw() && m_nROP2 != R2_NOP) {
        ApplyMapping();
        ApplyRop();
        if (m_bPenDirty) ApplyPen();
        CPoint pts[2] = {m_ptCurrent, {x, y}};
        LPtoDP(pts, 2);
        m_pPainter->drawLine(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    }
    // The position moves even when nothing was drawn, so a chain of LineTo calls goes on from the
    // right point.
    m_ptCurrent = {x, y};
    return 1;
}

// Draws many separate lines in one painter call, working out the mapping once. It neither uses nor
// moves the current position.
void CDC::DrawLines(const QLine* pLines, int nCount) {
    if (!CanDraw() || nCount <= 0 || m_nROP2 == R2_NOP) return;
    ApplyMapping();
    ApplyRop();
    if (m_bPenDirty) ApplyPen();
    QTransform t = GetMapping();
    std::vector<QLine> device(nCount);
    for (int i = 0; i < nCount; ++i) {
        QPointF a = t.map(QPointF(pLines[i].p1())), b = t.map(QPointF(pLines[i].p2()));
        device[i] = QLine(Round(a.x()), Round(a.y()), Round(b.x()), Round(b.y()));
    }
    m_pPainter->drawLines(device.data(), nCount);
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    if (!CanDraw() || m_nROP2 == R2_NOP) return 1;
    ApplyMapping();
    ApplyRop();
    CRect rc(l, t, r, b);
    LPtoDP(&rc);
    rc.NormalizeRect();
    if (rc.IsRectEmpty()) return 1;
    // The outline runs on the rectangle's first and last pixels; the interior
    // inside it takes the brush.
    if (!m_pBrush->m_bHollow) m_pPainter->fillRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), ToQColor(m_pBrush->m_crColor));
    if (m_bPenDirty) ApplyPen();
    // The interior is already filled, so the painter's brush is removed to keep drawRect from
    // filling it again.
    m_pPainter->setBrush(Qt::NoBrush);
    m_bBrushDirty = true;
    // drawRect puts its far edges one pixel beyond the given size. For a 10 by 5 rectangle, 9 by 4
    // outlines columns 0 to 9 and rows 0 to 4, the same pixels the fill covers.
    m_pPainter->drawRect(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1));
    return 1;
}

BOOL CDC::Polygon(const CPoint* pts, int nCount) {
    if (!CanDraw() || nCount < 2 || m_nROP2 == R2_NOP) return 1;
    ApplyMapping();
    ApplyRop();
    if (m_bPenDirty) ApplyPen();
    if (m_bBrushDirty) ApplyBrush();
    QPolygon poly(nCount);
    // LPtoDP works in place, so the caller's constant points are copied first.
    std::vector<CPoint> dev(pts, pts + nCount);
    LPtoDP(dev.data(), nCount);
    for (int i = 0; i < nCount; ++i) poly.setPoint(i, dev[i].x, dev[i].y);
    m_pPainter->drawPolygon(poly, Qt::OddEvenFill);
    return 1;
}

// Leaves the figure open and unfilled, so unlike Polygon it has no need of the brush.
BOOL CDC::Polyline(const CPoint* pts, int nCount) {
    if (!CanDraw() || nCount < 2 || m_nROP2 == R2_NOP) return 1;
    ApplyMapping();
    ApplyRop();
    if (m_bPenDirty) ApplyPen();
    QPolygon poly(nCount);
    std::vector<CPoint> dev(pts, pts + nCount);
    LPtoDP(dev.data(), nCount);
    for (int i = 0; i < nCount; ++i) poly.setPoint(i, dev[i].x, dev[i].y);
    m_pPainter->drawPolyline(poly);
    return 1;
}

void CDC::FillSolidRect(const CRect& rc, COLORREF cr) {
    if (!CanDraw()) return;
    ApplyMapping();
    // A solid fill covers what is there whatever drawing mode is selected.
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    CRect d = rc;
    LPtoDP(&d);
    d.NormalizeRect();
    m_pPainter->fillRect(d.ToQt(), ToQColor(cr));
    // Like the device, the background colour is now the fill colour.
    m_crBk = cr;
}

// Unlike FillSolidRect this obeys the drawing mode and leaves the background colour alone. A null
// or hollow brush paints nothing.
void CDC::FillRect(const CRect& rc, CBrush* pBrush) {
    if (!CanDraw() || !pBrush || pBrush->m_bHollow) return;
    ApplyMapping();
    ApplyRop();
    CRect d = rc;
    LPtoDP(&d);
    d.NormalizeRect();
    m_pPainter->fillRect(d.ToQt(), ToQColor(pBrush->m_crColor));
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    if (!CanDraw() || !pRgn || !pRgn->IsCreated() || !pBrush || pBrush->m_bHollow) return 0;
    ApplyMapping();
    ApplyRop();
    // The path is mapped without rounding to whole pixels, so curves keep their shape at small
    // scales.
    m_pPainter->fillPath(GetMapping().map(pRgn->GetPath()), ToQColor(pBrush->m_crColor));
    return 1;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int) {
    if (!CanDraw() || !pRgn || !pRgn->IsCreated() || !pBrush) return 0;
    ApplyMapping();
    ApplyRop();
    QPen pen(ToQColor(pBrush->m_crColor));
    // The path is already in device units, so the mapping does not scale this width. A frame of 1
    // gives pen width 0, which Qt draws as a one-pixel line.
    pen.setWidth(std::max(0, nWidth - 1));
    m_pPainter->strokePath(GetMapping().map(pRgn->GetPath()), pen);
    m_bPenDirty = true;
    return 1;
}

void CDC::DrawFocusRect(const CRect& rc) {
    if (!CanDraw()) return;
    ApplyMapping();
    CRect d = rc;
    LPtoDP(&d);
    d.NormalizeRect();
    if (d.IsRectEmpty()) return;
    QPaintEngine* engine = m_pPainter->paintEngine();
    bool xorOk = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
    m_pPainter->save();
    // Combining white by exclusive or inverts the pixels, so drawing the same rectangle again
    // removes it. Without raster operations a plain black dotted line is drawn, which a second
    // call does not erase.
    QPen pen(xorOk ? Qt::white : Qt::black);
    pen.setStyle(Qt::DotLine);
    pen.setCosmetic(true);
    m_pPainter->setPen(pen);
    m_pPainter->setBrush(Qt::NoBrush);
    if (xorOk) m_pPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_pPainter->drawRect(QRect(d.left, d.top, d.Width() - 1, d.Height() - 1));
    m_pPainter->restore();
    m_bPenDirty = m_bBrushDirty = m_bFontDirty = true;
}

// Paints white, black or the brush colour as dwRop says; the mode set with SetROP2 is not used.
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, unsigned long dwRop) {
    if (!CanDraw()) return 0;
    ApplyMapping();
    CRect d(x, y, x + nWidth, y + nHeight);
    LPtoDP(&d);
    d.NormalizeRect();
    QColor c = dwRop == WHITENESS   ? QColor(Qt::white)
               : dwRop == BLACKNESS ? QColor(Qt::black)
                                    : ToQColor(m_pBrush->m_crColor);
    // Copying a hollow pattern succeeds without painting.
    if (dwRop == PATCOPY && m_pBrush->m_bHollow) return 1;
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_pPainter->fillRect(d.ToQt(), c);
    return 1;
}

// Copies from the bitmap selected in pSrcDC. The target rectangle goes through this context's
// mapping while the source one is in bitmap pixels, so at scale 2 a 10 by 10 part fills 20 by 20.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, unsigned long) {
    if (!CanDraw() || !pSrcDC || !pSrcDC->m_pBitmap) return 0;
    ApplyMapping();
    m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    CRect d(x, y, x + nWidth, y + nHeight);
    LPtoDP(&d);
    // The source's painter is ended so that its image can be read with no painting in progress.
    if (pSrcDC->m_pOwnPainter && pSrcDC->m_pOwnPainter->isActive()) pSrcDC->m_pOwnPainter->end();
    m_pPainter->drawImage(d.ToQt(), pSrcDC->m_pBitmap->m_image, QRect(xSrc, ySrc, nWidth, nHeight));
    if (pSrcDC->m_pOwnPainter) {
        pSrcDC->m_pOwnPainter->begin(&pSrcDC->m_pBitmap->m_image);
        // Beginning again resets the painter to its defaults, so the source context must set its
        // pen, brush and font anew.
        pSrcDC->m_bPenDirty = pSrcDC->m_bBrushDirty = pSrcDC->m_bFontDirty = true;
    }
    return 1;
}
