// A scroll view that shows a drawing made in fixed logical units at any
// scale, with a zoom-in tool (click or drag a box), a zoom-out tool (click)
// and a fit-to-window restore; printing maps the drawing onto the page.
#pragma once

#include <QCursor>

#include "PrintTiles.h"
#include "ScrollView.h"

class CZoomView : public CScrollView {
    Q_OBJECT
public:
    enum { ZOOM_NONE = 0, ZOOM_IN = 1, ZOOM_OUT = 2 };
    // The step of one click of the zoom tools.
    static constexpr float kZoomFactor = 1.25f;

    explicit CZoomView(QWidget* pParent = nullptr);
    ~CZoomView() override;

    // The drawing's total size in logical units; shows it at scale 1 from
    // its top-left corner. Must be called before the view is painted.
    void SetZoomSizes(CSize sizeTotal, CSize sizePage = {0, 0}, CSize sizeLine = {0, 0});
    void SetZoomTool(int nTool);
    int GetZoomTool() const { return m_nZoomTool; }
    float GetZoomScale() const { return m_fScale; }
    bool IsDragging() const { return m_bDragging != 0; }

    // Each returns 1. A null point means the centre of the window.
    BOOL ZoomToRect(CRect rcZoom);
    BOOL ZoomInAt(const CPoint* pPoint, float fFactor);
    BOOL ZoomOutAt(const CPoint* pPoint, float fFactor);
    BOOL ZoomToFit();
    // Shows the drawing at that scale around a logical point (the window's
    // centre when null).
    BOOL ZoomToScale(float fScale, const CPoint* pCenter);

    void CenterOnLogical(CPoint pt);
    CPoint LogicalCenter();
    // Client-area points to logical units and back, through OnPrepareDC.
    void DeviceToLogical(CPoint* pPoints, int nCount = 1);
    void LogicalToDevice(CPoint* pPoints, int nCount = 1);
    void AddScrollOffset(CPoint& pt) const;
    static void OrderRect(CRect& rc);
    // Shrinks one side of sizeAdjust so it has the aspect of sizeRef;
    // sizeSlack gets what is left over.
    static void KeepAspect(CSize sizeRef, CSize& sizeAdjust, CSize& sizeSlack);
    void UpdateScrollSizes();
    void DrawRubberBox(CDC* pDC, const CRect& rc, BOOL bInvert);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // After every change of scale or sizes.
    virtual void OnZoomChanged() {}

    // Printing: the first page shows the whole drawing, fitted below a
    // header line that names what is printed, centred, its aspect kept; where
    // its labels are too small to read there, the tiles follow: the drawing
    // at a scale where they can be read, cut over as many pages as that
    // takes, each headed by its place in the grid. The page turns to the
    // drawing's aspect, or to whichever needs fewer tiles.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // Plans the print for the printer's paper and turns its page.
    void SetPageOrientation(QPrinter* pPrinter);
    void SetPrintPages(PrintPages pages) { m_printPages = pages; }
    // The pages of the print last planned.
    const PrintPlan& GetPrintPlan() const { return m_printPlan; }
    // Plans the print on that printer's paper; with bKeepOrientation, in the
    // orientation the printer has.
    PrintPlan PlanPrintOn(QPrinter* pPrinter, bool bKeepOrientation) const;
    // What the header line says; nothing (and no header) by default.
    virtual QString GetPrintTitle() const { return {}; }
    // The header's height in device units on a printer context.
    int GetPrintHeaderHeight(const CDC* pDC) const;
    // Labels are printed at least this tall where the tiles make that
    // possible.
    static constexpr double kMinPrintedLabelPoints = 6.0;
    // That height in device units of a printer of this resolution, with
    // room for the rounding of font sizes to whole dots.
    static double PrintedLabelPixels(int nDpi) { return kMinPrintedLabelPoints * 1.05 * nDpi / 72.0; }
    // Every label is worth this many tiles; beyond, the scale goes down.
    static constexpr int kTilePageBudget = 64;

    // What printing needs to know of the drawing: the logical rectangle that
    // holds it (the whole extent by default), whether anything is drawn in a
    // rectangle, and the logical heights of its labels: those that must
    // always be read, and the smallest room any label has (none, 0, by
    // default: the drawing prints on one page).
    virtual CRect GetPrintArea() const { return CRect(0, 0, m_totalLog.cx, m_totalLog.cy); }
    virtual bool HasInkIn(const CRect&) const { return true; }
    virtual void GetPrintLabelUnits(double& fNamed, double& fAll) const { fNamed = fAll = 0; }
    // The size, in device units, below which no label is printed (0: none).
    virtual void SetPrintLabelFloor(double) {}

protected:
    virtual void OnLButtonDown(CPoint pt);
    virtual void OnLButtonUp(CPoint pt);
    virtual void OnMouseMove(CPoint pt);
    virtual void OnRButtonDown(CPoint pt);
    // The second press of a double-click (the first was a press of its own).
    virtual void OnLButtonDblClk(CPoint) {}
    // Shows the cursor of the active tool over the client area.
    void OnSetCursor();
    // A repaint while a box is dragged keeps the box in the new picture, so
    // the next inverting draw still erases it.
    void DrawDragFeedback(CDC* pDC);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

    QCursor m_hToolCursor;
    int m_nZoomTool = ZOOM_NONE;
    BOOL m_bDragging = 0;
    CRect m_rectRubber;
    CSize m_sizeBaseTotal;
    CSize m_sizeBasePage;
    CSize m_sizeBaseLine;
    float m_fScale = 1.0f;

private:
    // Maps the drawing onto a printed page: the overview or one tile.
    void PreparePrintedPage(CDC* pDC, const CPrintInfo* pInfo);
    // The tile a page shows, or null for the overview.
    const PrintTile* TileOfPage(const CPrintInfo* pInfo) const;
    // The header: the title, and the page's place in the grid of tiles.
    void DrawPrintHeader(CDC* pDC, const PrintTile* pTile);

    PrintPages m_printPages = PrintPages::All;
    PrintPlan m_printPlan;

    // Device total = base total x scale; a scale whose total would not fit
    // the device's coordinates is refused. Returns whether it was taken.
    bool ApplyScale(float fScale);
};
