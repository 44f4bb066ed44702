// A static splitter: a fixed grid of panes whose rows and columns take their
// ideal sizes one after another, the last taking what remains; a row or
// column whose ideal size is below its minimum is not shown. The user drags
// the bars between panes to change the ideal sizes; each bar shows a grip.
#pragma once

#include <QWidget>
#include <vector>

#include "View.h"

class CSplitterWnd : public QWidget {
    Q_OBJECT
public:
    explicit CSplitterWnd(QWidget* pParent = nullptr);

    // A splitter nested in another one takes the pane id it is given.
    BOOL CreateStatic(QWidget* pParent, int nRows, int nCols, UINT dwStyle = 0, UINT nID = AFX_IDW_PANE_FIRST);
    // Creates a view in a pane; its initial size is the ideal width of its
    // column and the ideal height of its row.
    BOOL CreateView(int row, int col, const ViewFactory& viewClass, CSize sizeInit, CCreateContext* pContext);
    QWidget* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    UINT GetDlgCtrlID() const { return m_nID; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }

    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    // Current and minimum size.
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    int GetColumnIdeal(int col) const { return m_cols.at(col).nIdeal; }
    int GetRowIdeal(int row) const { return m_rows.at(row).nIdeal; }
    void RecalcLayout();

    static constexpr int kBarSize = 6;

signals:
    // The user moved a bar with the mouse.
    void barDragged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Info {
        int nIdeal = 0;
        int nMin = 10;
        int nCur = 0;
    };
    static void Layout(std::vector<Info>& infos, int nAvail);
    // Which bar is at a point: column bar index (>= 0) or row bar (-index - 2); -1 for none.
    int HitBar(QPoint pt) const;
    void SetPaneWidget(int row, int col, QWidget* w);

    UINT m_nID = AFX_IDW_PANE_FIRST;
    std::vector<Info> m_rows;
    std::vector<Info> m_cols;
    std::vector<QWidget*> m_panes;
    int m_nDragBar = -1;
};
