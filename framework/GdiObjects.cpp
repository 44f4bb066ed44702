/*
 * Builds pens, brushes, fonts, polygon regions and bitmaps from integer arguments, holding them as
 * plain values or as Qt objects, and hands out shared stock objects. A successful creator ends by
 * setting m_bCreated. Both CreateFont and the stock fonts pass through SetQFont, which applies a
 * requested character width.
 */
#include "DC.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>

#include "GdiUtil.h"

namespace {

// Pixel size that gives a face the requested cell height (ascent + descent).
double PixelSizeForCellHeight(const QFont& font, int nCell) {
    // Measures the face at 100 pixels and scales linearly: if ascent plus descent is 125 there, a
    // cell of 20 needs 20 * 100 / 125 = 16 pixels. Without usable metrics the cell height itself
    // is returned.
    QFont probe(font);
    probe.setPixelSize(100);
    QFontMetricsF fm(probe);
    double cell = fm.ascent() + fm.descent();
    return cell > 0 ? nCell * 100.0 / cell : nCell;
}

class CStockFont : public CFont {
public:
    CStockFont(const QFont& f) { SetQFont(f); }
};

}  // namespace

BOOL CPen::CreatePen(int nStyle, int nWidth, COLORREF cr) {
    m_nStyle = nStyle;
    m_nWidth = std::max(0, nWidth);
    m_crColor = cr;
    m_bCreated = true;
    return 1;
}

// Clears m_bHollow, so a hollow brush created again becomes solid.
BOOL CBrush::CreateSolidBrush(COLORREF cr) {
    m_bHollow = false;
    m_crColor = cr;
    m_bCreated = true;
    return 1;
}

// The unnamed arguments are ignored. Family, style hint and weight are set before the height is
// converted, because the conversion measures a copy of this font.
BOOL CFont::CreateFont(int nHeight, int nWidth, int, int, int nWeight, int bItalic, int bUnderline, int cStrikeOut,
                       int, int, int, int, int nPitchAndFamily, const char* lpszFacename) {
    QFont f;
    if (lpszFacename && *lpszFacename) f.setFamilies({QString::fromUtf8(lpszFacename)});
    // The upper four bits select the family and the lower four the pitch, so each is masked out
    // separately.
    switch (nPitchAndFamily & 0xF0) {
    case FF_MODERN: f.setStyleHint(QFont::TypeWriter); break;
    case FF_ROMAN: f.setStyleHint(QFont::Serif); break;
    case FF_SWISS: f.setStyleHint(QFont::SansSerif); break;
    default: break;
    }
    if ((nPitchAndFamily & 0x0F) == FIXED_PITCH) f.setFixedPitch(true);
    f.setWeight(static_cast<QFont::Weight>(nWeight <= 0 ? 400 : std::clamp(nWeight, 100, 900)));
    f.setItalic(bItalic != 0);
    f.setUnderline(bUnderline != 0);
    f.setStrikeOut(cStrikeOut != 0);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // A positive height is a cell height and is converted; a negative one is already a pixel size,
    // so -16 gives 16; zero gives 12.
    double px = nHeight > 0 ? PixelSizeForCellHeight(f, nHeight) : nHeight < 0 ? -nHeight : 12;
    // Pixel sizes are whole numbers; a font of a fraction of a unit is kept at
    // one unit and simply never drawn legibly.
    f.setPixelSize(std::max(1, Round(px)));
    SetQFont(f, nWidth);
    return 1;
}

void CFont::SetQFont(const QFont& f, int nAveWidth) {
    m_font = f;
    m_nRequestedWidth = std::max(0, nAveWidth);
    if (m_nRequestedWidth > 0) {
        QFont probe(f);
        // The natural average width is measured unstretched at 100 pixels and scaled to the real
        // size. With an average of 50 there, a 16 pixel font is naturally 8 wide, so a requested
        // width of 10 gives a stretch of 125.
        probe.setPixelSize(100);
        probe.setStretch(100);
        double natural = QFontMetricsF(probe).averageCharWidth() * m_font.pixelSize() / 100.0;
        if (natural > 0) m_font.setStretch(std::clamp(Round(100.0 * m_nRequestedWidth / natural), 1, 4000));
    }
    m_bCreated = true;
}

BOOL CRgn::CreatePolygonRgn(const CPoint* pts, int nCount, int nMode) {
    QPolygonF poly;
    poly.reserve(nCount);
    for (int i = 0; i < nCount; ++i) poly << QPointF(pts[i].x, pts[i].y);
    m_path = QPainterPath();
    m_path.setFillRule(nMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    m_path.addPolygon(poly);
    m_path.closeSubpath();
    // Fewer than three points enclose no area: the call returns 0 and PtInRegion then answers 0
    // for every point.
    m_bCreated = nCount >= 3;
    return m_bCreated;
}

BOOL CRgn::PtInRegion(int x, int y) const {
    if (!m_bCreated) return 0;
    // A region holds the pixels whose centres lie inside the polygon, so the
    // right and bottom edges are outside, as for rectangles.
    return m_path.contains(QPointF(x + 0.5, y + 0.5));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    // Sizes below 1 are raised to 1 because a QImage without area is null. The fill is needed
    // since QImage leaves new pixels uninitialised.
    m_image = QImage(std::max(1, nWidth), std::max(1, nHeight), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    m_bCreated = true;
    return 1;
}

// The statics are all built on the first call, whichever index is asked for, so the Qt application
// must already exist for the fonts. Callers share these objects and must not delete them; an
// unknown index gives null.
CGdiObject* GetStockObject(int nIndex) {
    static CBrush white(RGB(255, 255, 255)), ltgray(RGB(192, 192, 192)), gray(RGB(128, 128, 128)),
        dkgray(RGB(64, 64, 64)), black(RGB(0, 0, 0));
    static CBrush hollow = [] {
        CBrush b;
        b.CreateSolidBrush(0);
        // Must follow CreateSolidBrush, which resets the flag.
        b.m_bHollow = true;
        return b;
    }();
    static CPen whitePen(PS_SOLID, 0, RGB(255, 255, 255)), blackPen(PS_SOLID, 0, RGB(0, 0, 0)),
        nullPen(PS_NULL, 0, 0);
    static CStockFont oemFixed = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPixelSize(12);
        f.setStyleHint(QFont::TypeWriter);
        f.setKerning(false);
        return f;
    }();
    static CStockFont ansiVar = [] {
        QFont f;
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(13);
        return f;
    }();
    static CStockFont system = [] {
        QFont f;
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(16);
        f.setWeight(QFont::Bold);
        return f;
    }();
    switch (nIndex) {
    case WHITE_BRUSH: return &white;
    case LTGRAY_BRUSH: return &ltgray;
    case GRAY_BRUSH: return &gray;
    case DKGRAY_BRUSH: return &dkgray;
    case BLACK_BRUSH: return &black;
    case NULL_BRUSH: return &hollow;
    case WHITE_PEN: return &whitePen;
    case BLACK_PEN: return &blackPen;
    case NULL_PEN: return &nullPen;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT: return &oemFixed;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return &ansiVar;
    case SYSTEM_FONT: return &system;
    default: return nullptr;
    }
}

