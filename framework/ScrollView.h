// A view that scrolls over a drawing larger than its window. It keeps the
// last painted picture, so a client device context can draw over it between
// paints (as a rubber band does) and a repaint without invalidation only
// copies the picture back.
#pragma once

#include <QImage>

#include "View.h"

class CScrollView : public QAbstractScrollArea, public CView {
    Q_OBJECT
public:
    explicit CScrollView(QWidget* pParent = nullptr);
    QWidget* GetWnd() override { return this; }

    // Sizes are logical; for MM_TEXT device units are the same.
    void SetScrollSizes(int nMapMode, CSize sizeTotal, CSize sizePage = {0, 0}, CSize sizeLine = {0, 0});
    CSize GetTotalSize() const { return m_totalLog; }
    CSize GetDeviceTotalSize() const { return m_totalDev; }
    CPoint GetDeviceScrollPosition() const;
    CPoint GetScrollPosition() const;
    void ScrollToDevicePosition(CPoint pt);
    // Scrolls so that the device point is in the middle of the window.
    void CenterOnPoint(CPoint ptCenter);
    // The client size as if no scroll bars were shown, and the bars' sizes.
    bool GetTrueClientSize(CSize& size, CSize& sizeSb) const;
    CRect GetClientRect() const;
    // Scroll ranges follow the device total, page and line sizes.
    void UpdateBars();
    // Page and line sizes in device units; 0 means a tenth of the total
    // (page) or of the page (line).
    void SetPageAndLineSizes(CSize sizePage, CSize sizeLine);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void Invalidate(BOOL bErase = 1) override;

    // The picture a client device context draws on; null before the first paint.
    QImage* GetBackBuffer() { return m_imgBack.isNull() ? nullptr : &m_imgBack; }
    // Shows what client device contexts drew, without repainting the view.
    void FlushBackBuffer();

protected:
    // The screen's viewport origin: the drawing scrolled, or centred in each
    // direction where it is smaller than the window.
    CPoint GetScreenViewportOrg() const;

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    bool m_bCenter = false;

private:
    // The viewport's size without any scroll bar.
    QSize FullViewportSize() const;

    QImage m_imgBack;
    bool m_bBlitOnly = false;
};

// A device context that draws straight onto a scroll view's window, outside
// of its painting.
class CClientDC : public CDC {
public:
    explicit CClientDC(CScrollView* pView);
    ~CClientDC() override;

private:
    CScrollView* m_pView;
    QPainter m_painter;
};
