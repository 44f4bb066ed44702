/*
 * Divides a widget into a grid of panes separated by bars the user can drag. Each row and column
 * stores an ideal and a minimum size. Layout turns those into current sizes, and RecalcLayout
 * applies them to the pane widgets. Dragging, painting and hit testing work from the current
 * sizes, while a drag changes only an ideal size and then lays out again. CreateStatic has to run
 * first, because until then there are no cells and panes are ignored.
 */
#include "Splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

// Tracking delivers moves with no button held, which mouseMoveEvent needs to change the cursor
// over a bar.
CSplitterWnd::CSplitterWnd(QWidget* pParent) : QWidget(pParent) { setMouseTracking(true); }

BOOL CSplitterWnd::CreateStatic(QWidget* pParent, int nRows, int nCols, UINT, UINT nID) {
    // Pane ids pack the cell as row * 16 + column, so more than 16 columns would run into the next
    // row's ids.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16) return 0;
    if (pParent && pParent != parentWidget()) setParent(pParent);
    m_nID = nID;
    setObjectName(QStringLiteral("pane%1").arg(nID, 0, 16));
    m_rows.assign(nRows, Info{});
    m_cols.assign(nCols, Info{});
    m_panes.assign(nRows * nCols, nullptr);
    // A splitter created inside another splitter fills the pane of its id.
    if (auto* outer = qobject_cast<CSplitterWnd*>(pParent)) {
        // The inverse of that packing: an offset of 18 from the first pane id is row 1, column 2.
        int index = static_cast<int>(nID) - AFX_IDW_PANE_FIRST;
        outer->SetPaneWidget(index / 16, index % 16, this);
    }
    show();
    return 1;
}

void CSplitterWnd::SetPaneWidget(int row, int col, QWidget* w) {
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount()) return;
    m_panes[row * GetColumnCount() + col] = w;
    RecalcLayout();
}

BOOL CSplitterWnd::CreateView(int row, int col, const ViewFactory& viewClass, CSize sizeInit,
                              CCreateContext* pContext) {
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || !viewClass) return 0;
    CView* view = viewClass(this);
    if (!view) return 0;
    if (pContext) view->AttachDocument(pContext->m_pCurrentDoc);
    QWidget* w = view->GetWnd();
    w->setObjectName(QStringLiteral("pane%1").arg(IdFromRowCol(row, col), 0, 16));
    // Set before SetPaneWidget, which lays out at once. The sizes belong to the whole column and
    // row, so the last view created in a column decides its width.
    m_cols[col].nIdeal = sizeInit.cx;
    m_rows[row].nIdeal = sizeInit.cy;
    SetPaneWidget(row, col, w);
    w->show();
    return 1;
}

QWidget* CSplitterWnd::GetPane(int row, int col) const {
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount()) return nullptr;
    return m_panes[row * GetColumnCount() + col];
}

// Only stores the values; they show after the next RecalcLayout.
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    if (col < 0 || col >= GetColumnCount()) return;
    m_cols[col].nIdeal = cxIdeal;
    m_cols[col].nMin = cxMin;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    if (row < 0 || row >= GetRowCount()) return;
    m_rows[row].nIdeal = cyIdeal;
    m_rows[row].nMin = cyMin;
}

// Unlike the setters, which ignore a bad index, at() throws on one.
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    cxCur = m_cols.at(col).nCur;
    cxMin = m_cols.at(col).nMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    cyCur = m_rows.at(row).nCur;
    cyMin = m_rows.at(row).nMin;
}

// Hands out nAvail from first to last. With 300 available, ideals 100 and 50, minima 0 and a bar
// of b pixels, the first gets 100 and the last 200 - b.
void CSplitterWnd::Layout(std::vector<Info>& infos, int nAvail) {
    int left = std::max(0, nAvail);
    int n = static_cast<int>(infos.size());
    for (int i = 0; i < n; ++i) {
        Info& info = infos[i];
        bool last = i == n - 1;
        // The last entry takes whatever is left, whatever its ideal. Any other whose ideal is
        // below its minimum collapses to 0.
        int want = last ? left : (info.nIdeal < info.nMin ? 0 : info.nIdeal);
        if (left == 0) {
            info.nCur = 0;
            continue;
        }
        if (i > 0 && left < info.nMin) {
            // Too little room to show this one: the one before takes it.
            info.nCur = 0;
            for (int k = i - 1; k >= 0; --k) {
                // The nearest shown entry gets the remainder, or the first if none is shown: with
                // 20 left and a minimum of 30, a preceding 100 becomes 120.
                if (infos[k].nCur > 0 || k == 0) {
                    infos[k].nCur += left;
                    break;
                }
            }
            left = 0;
            continue;
        }
        info.nCur = std::min(want, left);
        left -= info.nCur;
        if (!last && info.nCur > 0) {
            int bar = std::min(kBarSize, left);
            left -= bar;
        }
    }
}

void CSplitterWnd::RecalcLayout() {
    if (m_rows.empty() || m_cols.empty()) return;
    Layout(m_cols, width());
    Layout(m_rows, height());
    int y = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        int x = 0;
        for (int c = 0; c < GetColumnCount(); ++c) {
            QWidget* w = GetPane(r, c);
            bool shown = m_cols[c].nCur > 0 && m_rows[r].nCur > 0;
            if (w) {
                w->setGeometry(x, y, m_cols[c].nCur, m_rows[r].nCur);
                w->setVisible(shown);
            }
            // Must advance exactly as Layout charged the space: a hidden column takes neither
            // width nor bar.
            if (m_cols[c].nCur > 0) x += m_cols[c].nCur + (c + 1 < GetColumnCount() ? kBarSize : 0);
        }
        if (m_rows[r].nCur > 0) y += m_rows[r].nCur + (r + 1 < GetRowCount() ? kBarSize : 0);
    }
    update();
}

void CSplitterWnd::resizeEvent(QResizeEvent*) { RecalcLayout(); }

// Returns the column index for a vertical bar, -row - 2 for a horizontal one (row 0 is -2, row 1
// is -3) and -1 for none. Where bars cross, the column wins. The strip before a hidden pane still
// counts, though it is not painted, so dragging it back can reopen that pane.
int CSplitterWnd::HitBar(QPoint pt) const {
    // A hidden row or column has no bar after it.
    int x = 0;
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        if (m_cols[c].nCur == 0) continue;
        x += m_cols[c].nCur;
        if (pt.x() >= x && pt.x() < x + kBarSize) return c;
        x += kBarSize;
    }
    int y = 0;
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        if (m_rows[r].nCur == 0) continue;
        y += m_rows[r].nCur;
        if (pt.y() >= y && pt.y() < y + kBarSize) return -r - 2;
        y += kBarSize;
    }
    return -1;
}

void CSplitterWnd::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) m_nDragBar = HitBar(e->position().toPoint());
}

void CSplitterWnd::mouseMoveEvent(QMouseEvent* e) {
    QPoint pt = e->position().toPoint();
    // A drag keeps its bar even when the pointer leaves it or the pane collapses, so the same drag
    // can open the pane again.
    int bar = m_nDragBar != -1 ? m_nDragBar : HitBar(pt);
    setCursor(bar >= 0 ? Qt::SplitHCursor : bar <= -2 ? Qt::SplitVCursor : Qt::ArrowCursor);
    if (m_nDragBar == -1) return;
    if (m_nDragBar >= 0) {
        int start = 0;
        for (int c = 0; c < m_nDragBar; ++c) start += m_cols[c].nCur + (m_cols[c].nCur ? kBarSize : 0);
        // The pane's far edge follows the pointer: with a 100 wide column and a bar of b before
        // it, a pointer at 250 gives 150 - b. Layout then applies the minimum.
        m_cols[m_nDragBar].nIdeal = std::max(0, pt.x() - start);
    } else {
        int row = -m_nDragBar - 2;
        int start = 0;
        for (int r = 0; r < row; ++r) start += m_rows[r].nCur + (m_rows[r].nCur ? kBarSize : 0);
        m_rows[row].nIdeal = std::max(0, pt.y() - start);
    }
    RecalcLayout();
    emit barDragged();
}

void CSplitterWnd::mouseReleaseEvent(QMouseEvent*) { m_nDragBar = -1; }

void CSplitterWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // Each bar between two shown panes: a line along either edge and a grip
    // of seven dots along its middle, so that it is seen and found.
    const QColor edge = palette().color(QPalette::Mid);
    const QColor grip = palette().color(QPalette::Shadow);
    auto DrawBar = [&](QRect bar, bool bVertical) {
        p.setPen(edge);
        if (bVertical) {
            p.drawLine(bar.topLeft(), bar.bottomLeft());
            p.drawLine(bar.topRight(), bar.bottomRight());
        } else {
            p.drawLine(bar.topLeft(), bar.topRight());
            p.drawLine(bar.bottomLeft(), bar.bottomRight());
        }
        const QPoint c = bar.center();
        for (int k = -3; k <= 3; ++k) {
            const QPoint dot = bVertical ? QPoint(c.x(), c.y() + 5 * k) : QPoint(c.x() + 5 * k, c.y());
            p.fillRect(QRect(dot, QSize(2, 2)), grip);
        }
    };
    int x = 0;
    for (int c = 0; c + 1 < GetColumnCount(); ++c) {
        x += m_cols[c].nCur;
        // Positions are accumulated as in RecalcLayout, so the bars fall in the gaps between the
        // panes.
        if (m_cols[c].nCur > 0 && m_cols[c + 1].nCur > 0) DrawBar(QRect(x, 0, kBarSize, height()), true);
        if (m_cols[c].nCur > 0) x += kBarSize;
    }
    int y = 0;
    for (int r = 0; r + 1 < GetRowCount(); ++r) {
        y += m_rows[r].nCur;
        if (m_rows[r].nCur > 0 && m_rows[r + 1].nCur > 0) DrawBar(QRect(0, y, width(), kBarSize), false);
        if (m_rows[r].nCur > 0) y += kBarSize;
    }
}
