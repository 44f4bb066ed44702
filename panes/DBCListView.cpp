#include "DBCListView.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "DBCFileParsa.h"
#include "ReportTable.h"
#include "VelmoraDoc.h"
#include "WinApp.h"
#include "resource.h"

namespace {

// Draws every cell of the lists: its text a little in from the left, and
// for the marked cell a highlight as wide as the text (or a fixed width
// when the cell is empty). The list paints selected rows in a light tint
// of the highlight (see OnInitialUpdate), so the marked cell stands out.
class CRxCellDelegate : public QStyledItemDelegate {
public:
    explicit CRxCellDelegate(CDBCListView* pView) : QStyledItemDelegate(pView), m_pView(pView) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        CDC dc(p);
        CFont font;
        font.SetQFont(option.font);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));

        // 1. The cell's text and its label rectangle.
        QString text = index.data(Qt::DisplayRole).toString();
        CRect label(option.rect);

        // 2. The highlight runs from 4 pixels into the label for the text's
        // width plus 6, never past the label's right edge.
        int textWidth = text.isEmpty() ? 41 : dc.GetTextExtent(text).cx;
        CRect highlight(label.left + 4, label.top, std::min(label.left + 4 + textWidth + 6, label.right),
                        label.bottom);
        COLORREF oldText = dc.GetTextColor();

        // 3. The marked cell: highlight colours and a focus rectangle.
        if (m_pView->IsMarkedCell(index.row(), index.column())) {
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc.FillSolidRect(highlight, GetSysColor(COLOR_HIGHLIGHT));
            dc.DrawFocusRect(highlight);
        }

        // 4. The text, 6 pixels in, on one line, centred from top to bottom
        // and shortened with an ellipsis where the column is too narrow.
        CRect rcText = label;
        rcText.left += 6;
        dc.DrawText(text, &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP);

        // 5. The context's colour as it was.
        dc.SetTextColor(oldText);
    }

private:
    const CDBCListView* m_pView;
};

}  // namespace

CDBCListView::CDBCListView(QWidget* pParent) : CListView(pParent) {
    new CReportTable(this, &m_model, QStringLiteral("NodeReceiveLists"));
    setItemDelegate(new CRxCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    // Rows as tall as a line of text, like a report list.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    OnCommand(ID_EDIT_COPY, [this] { CReportTable::CopyFocus(this); });
    OnUpdateCommandUI(ID_EDIT_COPY,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CReportTable::CanCopyFocus(this)); });
}

CDBCListView::~CDBCListView() {
    if (g_pListView == this) g_pListView = nullptr;
}

void CDBCListView::ClearLists() {
    m_model.Clear();
    m_bFilled = 0;
    viewport()->update();
}

void CDBCListView::FillLists(CDBCFileParsa* pDB, int nNode) {
    if (!pDB || nNode < 1 || nNode > static_cast<int>(pDB->m_vecNode.size())) return;
    m_model.Append(pDB, nNode);
    m_bFilled = 1;
    viewport()->update();
}

void CDBCListView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPalette pal = palette();
    const QColor base(210, 230, 190);
    pal.setColor(QPalette::Base, base);
    // Selected rows (for copying) in a quarter of the highlight over the
    // background; the marked cell keeps the full highlight.
    COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    auto mix = [](int h, int b) { return (h + 3 * b) / 4; };
    pal.setColor(QPalette::Highlight, QColor(mix(GetRValue(hl), base.red()), mix(GetGValue(hl), base.green()),
                                             mix(GetBValue(hl), base.blue())));
    setPalette(pal);
    if (!m_bColumnsCreated) {
        m_model.CreateColumns();
        // Ten average characters of the default font per column, at least.
        CDC dc;
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        CReportTable* table = CReportTable::Of(this);
        for (int column = 0; column < 3; ++column) table->SetBaseWidth(column, tm.tmAveCharWidth * 10);
        m_bColumnsCreated = 1;
    }
}

void CDBCListView::paintEvent(QPaintEvent* e) {
    CListView::paintEvent(e);
    if (m_bFilled) return;
    DrawPaneCaption(this, 20, tr("DBC FILE NODE RECEIVE MSG AREA"));
}

void CDBCListView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_bClicked = 1;
        QModelIndex hit = indexAt(e->position().toPoint());
        SelectCellObject(hit, false);
        if (hit.isValid()) {
            m_nSelRow = hit.row();
            m_nSelCol = hit.column();
        }
    }
    // The click also selects the row, so that rows can be copied.
    CListView::mousePressEvent(e);
}

void CDBCListView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) SelectCellObject(indexAt(e->position().toPoint()), true);
    CListView::mouseDoubleClickEvent(e);
}

void CDBCListView::SelectCellObject(const QModelIndex& index, bool bEverywhere) {
    // Rows may be sorted; the model knows each row's object.
    const QModelIndex& cell = index;
    int kind = 0, dbIndex = -1;
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pDocument);
    if (!pDoc) pDoc = g_pDoc;
    if (!pDoc || !cell.isValid() || !m_model.CellObject(cell.row(), cell.column(), kind, dbIndex)) return;
    // The lists keep showing the node they show: the object's node may be
    // another (a message's sender).
    if (bEverywhere)
        pDoc->m_selection.Select({kind, dbIndex}, CSelectionHub::Lists, CSelectionHub::BringForward);
    else
        pDoc->m_selection.Select({kind, dbIndex},
                                 CSelectionHub::Lists | CSelectionHub::Tree | CSelectionHub::Diagram);
}

void CDBCListView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) viewport()->update();
    CListView::mouseReleaseEvent(e);
}

void CDBCListView::focusOutEvent(QFocusEvent* e) {
    CListView::focusOutEvent(e);
    // The marking goes when the focus moved elsewhere with the pointer
    // outside; a focus change while the pointer is over the pane keeps it.
    QRect window(mapToGlobal(QPoint(0, 0)), size());
    if (!window.contains(QCursor::pos()) && QApplication::focusWidget()) {
        m_nSelRow = m_nSelCol = -1;
        m_bClicked = 0;
        viewport()->update();
    }
}
