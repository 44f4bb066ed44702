/*
 * Joins a table view that holds a small window of rows to a separate scroll bar that spans the
 * whole list. Scrolling and resizing end in OnScrolled, which moves the model's window and then
 * has ShowCurrent put the selection back. The chosen frame is kept as a list position in
 * m_nCurrent, not as a row. m_bMoving marks row changes made by this code, so that they are not
 * reported as the user's choice.
 */
#include "TraceFrameTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <climits>

#include "TraceFrameModel.h"

CTraceFrameTable::CTraceFrameTable(CTraceFrameModel* pModel, QWidget* pParent)
    : QWidget(pParent), m_pModel(pModel), m_pView(new QTableView), m_pBar(new QScrollBar(Qt::Vertical)) {
    // Must come before the connection to selectionModel() below, because setModel gives the view a
    // new selection model.
    m_pView->setModel(pModel);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window holds the rows in sight: nothing of it is to scroll.
    m_pView->setAutoScroll(false);
    m_pView->setWordWrap(false);
    m_pView->verticalHeader()->hide();
    m_pView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for the rows lets FullRows find their number by a division.
    m_pView->verticalHeader()->setDefaultSectionSize(m_pView->fontMetrics().height() + 4);
    m_pView->horizontalHeader()->setStretchLastSection(true);
    // Key presses arrive at the view itself, wheel and resize events at its viewport, so both are
    // watched.
    m_pView->installEventFilter(this);
    m_pView->viewport()->installEventFilter(this);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pView, 1);
    pLayout->addWidget(m_pBar);
    setFocusProxy(m_pView);
    connect(m_pBar, &QScrollBar::valueChanged, this, &CTraceFrameTable::OnScrolled);
    connect(m_pView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                if (m_bMoving || !cur.isValid()) return;
                // Row 3 of a window that starts at 1000 is list position 1003.
                m_nCurrent = static_cast<int64_t>(m_pModel->First()) + cur.row();
                emit frameChosen(static_cast<std::size_t>(m_nCurrent));
            });
    connect(pModel, &CTraceFrameModel::listChanged, this, [this] {
        // The old position means nothing in another list. Fit is called as well because
        // setValue(0) signals nothing when the bar already stands at 0.
        m_nCurrent = -1;
        m_bMoving = true;
        m_pBar->setValue(0);
        m_bMoving = false;
        Fit();
    });
}

int CTraceFrameTable::FullRows() const {
    // At least one row, even while the viewport has no height yet, so that paging still moves.
    return std::max(
        1, m_pView->viewport()->height() / std::max(1, m_pView->verticalHeader()->defaultSectionSize()));
}

void CTraceFrameTable::Fit() {
    const std::size_t nTotal = m_pModel->Total();
    const int nFull = FullRows();
    // The last bar value brings the last row fully into sight: 100 positions with 20 in view give
    // a range of 0 to 80. The inner min keeps a list shorter than the view from wrapping below
    // zero.
    m_pBar->setRange(
        0, static_cast<int>(std::min<std::size_t>(nTotal - std::min<std::size_t>(nTotal, nFull), INT_MAX)));
    m_pBar->setPageStep(nFull);
    // Called directly, since a new height or list can leave the bar's value as it was, and then no
    // valueChanged comes.
    OnScrolled(m_pBar->value());
}

void CTraceFrameTable::OnScrolled(int nValue) {
    // One row more than fit, for the one cut at the bottom.
    m_pModel->SetWindow(static_cast<std::size_t>(std::max(nValue, 0)), FullRows() + 1);
    // The extra row lets the view scroll by itself; this keeps the window's first row at the top.
    m_pView->verticalScrollBar()->setValue(0);
    ShowCurrent();
}

void CTraceFrameTable::ShowCurrent() {
    const int64_t nRow = m_nCurrent - static_cast<int64_t>(m_pModel->First());
    // Without this mark, scrolling the chosen frame into or out of the window would emit
    // frameChosen or change m_nCurrent.
    m_bMoving = true;
    if (m_nCurrent >= 0 && nRow >= 0 && nRow < m_pModel->rowCount()) {
        const QModelIndex cur = m_pView->currentIndex();
        m_pView->selectionModel()->setCurrentIndex(
            m_pModel->index(static_cast<int>(nRow), cur.isValid() ? cur.column() : 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // Just the view's selection goes; m_nCurrent stays, so the row is selected again when it
        // scrolls back.
        m_pView->selectionModel()->clear();
    }
    m_bMoving = false;
}

void CTraceFrameTable::SelectPos(std::size_t nPos, bool bQuiet) {
    const std::size_t nTotal = m_pModel->Total();
    if (!nTotal) return;
    nPos = std::min(nPos, nTotal - 1);
    // Set before the bar moves, because setValue runs OnScrolled and ShowCurrent at once.
    m_nCurrent = static_cast<int64_t>(nPos);
    const std::size_t nFirst = m_pModel->First(), nFull = static_cast<std::size_t>(FullRows());
    m_bMoving = true;
    // Scrolls no further than needed. With the window at 100 and 20 full rows, position 130 sets
    // the bar to 111, making 130 the last full row; a position already in sight leaves the bar
    // alone.
    if (nPos < nFirst)
        m_pBar->setValue(static_cast<int>(nPos));
    else if (nPos >= nFirst + nFull)
        m_pBar->setValue(static_cast<int>(nPos - nFull + 1));
    m_bMoving = false;
    ShowCurrent();
    if (!bQuiet) emit frameChosen(nPos);
}

bool CTraceFrameTable::eventFilter(QObject* pWatched, QEvent* e) {
    if (pWatched == m_pView->viewport()) {
        if (e->type() == QEvent::Resize) Fit();
        if (e->type() == QEvent::Wheel) {
            // The bar gets the wheel in place of the view, whose own scrolling would cover just
            // the window.
            QApplication::sendEvent(m_pBar, e);
            return true;
        }
        return QWidget::eventFilter(pWatched, e);
    }
    if (pWatched != m_pView || e->type() != QEvent::KeyPress) return QWidget::eventFilter(pWatched, e);
    // The keys that move through the list move through all of it.
    const auto* pKey = static_cast<QKeyEvent*>(e);
    const int64_t nTotal = static_cast<int64_t>(m_pModel->Total());
    // With nothing chosen, moving starts at the first row in sight, and Down chooses that row
    // itself.
    const int64_t nFrom = m_nCurrent >= 0 ? m_nCurrent : static_cast<int64_t>(m_pModel->First());
    int64_t nTo = -1;
    switch (pKey->key()) {
        case Qt::Key_Up:
            nTo = nFrom - 1;
            break;
        case Qt::Key_Down:
            nTo = m_nCurrent >= 0 ? nFrom + 1 : nFrom;
            break;
        case Qt::Key_PageUp:
            nTo = nFrom - FullRows();
            break;
        case Qt::Key_PageDown:
            nTo = nFrom + FullRows();
            break;
        case Qt::Key_Home:
            nTo = 0;
            break;
        case Qt::Key_End:
            nTo = nTotal - 1;
            break;
        default:
            return QWidget::eventFilter(pWatched, e);
    }
    // The clamp stops a step past either end at the first or last position. The key is consumed
    // even when the list is empty.
    if (nTotal) SelectPos(static_cast<std::size_t>(std::clamp<int64_t>(nTo, 0, nTotal - 1)));
    return true;
}
