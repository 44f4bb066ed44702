// A device context over QPainter with the drawing model the views are written
// in: selected pens, brushes and fonts, raster operations, a current position,
// opaque or transparent text backgrounds and window/viewport mapping modes.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

#include "Afx.h"

class QWidget;
class QPaintDevice;

enum { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };
enum { R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_NOTXORPEN = 10, R2_NOP = 11, R2_COPYPEN = 13, R2_WHITE = 16 };
enum { TRANSPARENT = 1, OPAQUE = 2 };
enum { MM_TEXT = 1, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
enum {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};
enum { ALTERNATE = 1, WINDING = 2 };
enum {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_END_ELLIPSIS = 0x8000,
};
enum { FW_DONTCARE = 0, FW_LIGHT = 300, FW_NORMAL = 400, FW_BOLD = 700 };
enum { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };
enum { OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0 };
enum { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
enum { FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50 };
enum { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum { SRCCOPY = 0x00CC0020, PATCOPY = 0x00F00021, WHITENESS = 0x00FF0062, BLACKNESS = 0x00000042 };

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    bool IsCreated() const { return m_bCreated; }

protected:
    bool m_bCreated = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF cr) { CreatePen(nStyle, nWidth, cr); }
    BOOL CreatePen(int nStyle, int nWidth, COLORREF cr);
    void DeleteObject() { m_bCreated = false; }

    int m_nStyle = PS_SOLID;
    int m_nWidth = 0;
    COLORREF m_crColor = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF cr) { CreateSolidBrush(cr); }
    BOOL CreateSolidBrush(COLORREF cr);
    void DeleteObject() { m_bCreated = false; }

    bool m_bHollow = false;
    COLORREF m_crColor = 0;
};

class CFont : public CGdiObject {
public:
    // Height > 0 asks for that cell height (ascent + descent), < 0 for that
    // character height, 0 for a default size; a width > 0 is the average
    // character width, reached by stretching the face horizontally.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, int bItalic,
                    int bUnderline, int cStrikeOut, int nCharSet, int nOutPrecision, int nClipPrecision,
                    int nQuality, int nPitchAndFamily, const char* lpszFacename);
    void DeleteObject() { m_bCreated = false; }
    const QFont& GetQFont() const { return m_font; }
    void SetQFont(const QFont& f, int nAveWidth = 0);

    QFont m_font;
    int m_nRequestedWidth = 0;
};

// A polygon region; filled and hit-tested by the alternate or winding rule.
class CRgn : public CGdiObject {
public:
    BOOL CreatePolygonRgn(const CPoint* pts, int nCount, int nMode);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(CPoint p) const { return PtInRegion(p.x, p.y); }
    void DeleteObject() {
        m_bCreated = false;
        m_path = {};
    }
    const QPainterPath& GetPath() const { return m_path; }

private:
    QPainterPath m_path;
};

// An off-screen picture a memory device context draws into.
class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    QImage m_image;
};

// The stock objects every device context starts with or can select.
CGdiObject* GetStockObject(int nIndex);

class CDC {
public:
    // A context that draws with the painter; the painter's transform on entry
    // is the device the mapping below maps onto.
    explicit CDC(QPainter* pPainter, bool bPrinting = false);
    // An information context: no drawing, only metrics and mapping.
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_pPainter; }
    bool IsPrinting() const { return m_bPrinting; }

    // Clip box of the painting in device units (set by whoever creates the context).
    void SetDeviceClip(const CRect& rc) { m_rcDeviceClip = rc; }
    // The area being painted, in logical units.
    int GetClipBox(CRect* pRect) const;

    // Device capabilities; set by the creator for printers.
    void SetDeviceCaps(int nHorzRes, int nVertRes, int nLogPixelsX, int nLogPixelsY);
    int GetDeviceCaps(int nIndex) const;

    // Mapping.
    int SetMapMode(int nMode);
    int GetMapMode() const { return m_nMapMode; }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const { return m_sizeWinExt; }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const { return m_sizeVpExt; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_ptWinOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_ptVpOrg; }
    void LPtoDP(CPoint* pts, int nCount = 1) const;
    void DPtoLP(CPoint* pts, int nCount = 1) const;
    void LPtoDP(CRect* pRect) const;
    void DPtoLP(CRect* pRect) const;
    void LPtoDP(CSize* pSize) const;
    void DPtoLP(CSize* pSize) const;
    // The logical-to-device mapping as a transform.
    QTransform GetMapping() const;

    // Objects. Selecting returns the object selected before.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    CFont* GetCurrentFont() const { return m_pFont; }

    int SetROP2(int nMode);
    int GetROP2() const { return m_nROP2; }
    COLORREF SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBk; }
    int SetBkMode(int nMode);
    int GetBkMode() const { return m_nBkMode; }

    int SaveDC();
    BOOL RestoreDC(int nSaved);

    // Memory contexts draw into a selected bitmap.
    BOOL CreateCompatibleDC(CDC* pDC);

    // Text.
    BOOL GetTextMetrics(TEXTMETRIC* pTm) const;
    CSize GetTextExtent(const QString& str) const;
    BOOL TextOut(int x, int y, const QString& str);
    int DrawText(const QString& str, CRect* pRect, UINT nFormat);

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_ptCurrent; }
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const CRect& rc) { return Rectangle(rc.left, rc.top, rc.right, rc.bottom); }
    BOOL Polygon(const CPoint* pts, int nCount);
    BOOL Polyline(const CPoint* pts, int nCount);
    void FillSolidRect(const CRect& rc, COLORREF cr);
    void FillRect(const CRect& rc, CBrush* pBrush);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    void DrawFocusRect(const CRect& rc);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, unsigned long dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, unsigned long dwRop);

    // Batched lines: draws n segments with the current pen in one call.
    void DrawLines(const QLine* pLines, int nCount);

protected:
    // Starts drawing with the painter (for contexts that own their painter).
    void AttachPainter(QPainter* pPainter);

private:
    struct State;
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void ApplyRop();
    void ApplyMapping();
    QFont CurrentQFont() const;
    bool CanDraw() const { return m_pPainter != nullptr; }

    QPainter* m_pPainter = nullptr;
    std::unique_ptr<QPainter> m_pOwnPainter;  // memory contexts
    QTransform m_baseTransform;
    bool m_bPrinting = false;
    CRect m_rcDeviceClip;
    int m_nHorzRes = 0, m_nVertRes = 0, m_nLogPixelsX = 96, m_nLogPixelsY = 96;

    int m_nMapMode = MM_TEXT;
    CSize m_sizeWinExt{1, 1};
    CSize m_sizeVpExt{1, 1};
    CPoint m_ptWinOrg;
    CPoint m_ptVpOrg;

    CPen* m_pPen;
    CBrush* m_pBrush;
    CFont* m_pFont;
    CBitmap* m_pBitmap = nullptr;
    int m_nROP2 = R2_COPYPEN;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    CPoint m_ptCurrent;
    bool m_bPenDirty = true, m_bBrushDirty = true, m_bFontDirty = true;

    std::vector<State> m_saved;
};
