// A strip of slanted sheet tabs that switches between the other child
// windows of its host; each child's window text is its tab's label. The strip
// watches its host: it lays the sheets out when the host changes size and
// repaints when a child comes or goes.
#pragma once

#include <QFont>
#include <QPointer>
#include <QPolygon>
#include <QWidget>
#include <vector>

#include "DC.h"

class CSheetsWnd : public QWidget {
    Q_OBJECT
public:
    explicit CSheetsWnd(QWidget* pParent = nullptr);
    ~CSheetsWnd() override;

    static constexpr int kControlId = 4096;

    // Creates the strip along the host's bottom edge; the tabs not in front
    // are filled with crTab.
    BOOL Create(QWidget* pHost, COLORREF crTab);
    static CRect GetSheetRect(QWidget* pHost);
    QWidget* GetFirstSheet();
    QWidget* GetNextSheet();
    QWidget* GetActiveSheet();
    // Brings a sheet of the host to the front.
    void ActivateSheet(QWidget* pSheet);
    static QString GetSheetName(QWidget* pSheet);
    QWidget* GetSheetFromPoint(int x, int y);
    void DrawTabs(CDC* pDC);
    // Strip along the top of the host, sheets below it.
    void LayoutSheets();
    const CRect& GetTabArea() const { return m_rcTabArea; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::vector<QWidget*> Sheets() const;
    int MeasureName(const QString& strName) const;

    QPointer<QWidget> m_pHost;
    int m_nTabOffset = 10;
    CFont m_font;
    int m_nSheetCursor = -1;
    CBrush m_brushTab;
    CRect m_rcTabArea;
};
