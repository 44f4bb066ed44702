/*
 * Builds the controls that the detail pages are made of and places them. The creating functions
 * take a rectangle in dialog units, turn it into pixels with MapDialogRect and hand it to
 * MoveWindow, which a page's layout can call again later. Each control belongs to the parent it is
 * given, which deletes it. Activation of a list runs through an event filter object that the list
 * owns, so a caller has nothing to unregister.
 */
#include "DetailControls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <algorithm>

#include "View.h"

void MoveWindow(QWidget* pWnd, const CRect& rc) {
    // A rectangle squeezed past zero, say left 100 and right 90, gives a width of 0 instead of a
    // negative one.
    pWnd->setGeometry(rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()));
}

CRect GetWindowRect(const QWidget* pWnd) {
    return CRect(pWnd->geometry());
}

QTableView* CreateReportList(QWidget* pParent, const CRect& rcDlu) {
    auto* list = new QTableView(pParent);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    list->setShowGrid(false);
    list->setTextElideMode(Qt::ElideRight);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every row has the same height, so the view never measures rows: a list
    // of half a million signals lays out as fast as one of ten.
    QHeaderView* rows = list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A font 16 pixels high gives rows of 20. CDownView::GetHeightForListRows reads this size back
    // to work out how much room a number of rows needs.
    rows->setDefaultSectionSize(list->fontMetrics().height() + 4);
    QHeaderView* columns = list->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(8);  // the index columns are 20 pixels wide
    MoveWindow(list, MapDialogRect(rcDlu));
    return list;
}

QPlainTextEdit* CreateTextBox(QWidget* pParent, const CRect& rcDlu) {
    auto* edit = new QPlainTextEdit(pParent);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setReadOnly(true);
    MoveWindow(edit, MapDialogRect(rcDlu));
    return edit;
}

void SetBoxText(QPlainTextEdit* pEdit, const QString& strText) {
    QString text = strText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pEdit->setPlainText(text);
}

namespace {

class CListActivation : public QObject {
public:
    CListActivation(QAbstractItemView* pList, std::function<void(int)> fn)
        : QObject(pList), m_pList(pList), m_pViewport(pList->viewport()), m_fn(std::move(fn)) {
        pList->installEventFilter(this);
        m_pViewport->installEventFilter(this);
    }

    // The filter also sees the events of the list's own destruction, when the
    // list is no longer whole: it asks the list nothing before it knows the
    // event is one it handles.
    bool eventFilter(QObject* pWatched, QEvent* e) override {
        // Mouse events of an item view arrive at its viewport and key events at the view itself,
        // so both are watched. The position is therefore already in the coordinates that indexAt
        // expects.
        if (e->type() == QEvent::MouseButtonDblClick && pWatched == m_pViewport) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton) {
                QModelIndex index = m_pList->indexAt(me->position().toPoint());
                m_fn(index.isValid() ? index.row() : -1);
            }
        } else if (e->type() == QEvent::KeyPress && pWatched == m_pList) {
            int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QModelIndex index = m_pList->currentIndex();
                m_fn(index.isValid() ? index.row() : -1);
                // The key stops here, while a double-click goes on to the list's own handling.
                return true;
            }
        }
        return false;
    }

private:
    QAbstractItemView* m_pList;
    QWidget* m_pViewport;
    std::function<void(int)> m_fn;
};

}  // namespace

void OnListActivated(QAbstractItemView* pList, std::function<void(int nRow)> fn) {
    // The list becomes the parent of the filter and deletes it. A second call for the same list
    // adds a second filter: both get a double-click, but the newest one sees Return first and
    // keeps it.
    new CListActivation(pList, std::move(fn));
}

QLabel* CreateCaption(QWidget* pParent, const QString& strText, const CRect& rcDlu) {
    auto* label = new QLabel(strText, pParent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MoveWindow(label, MapDialogRect(rcDlu));
    return label;
}

int PageCaptionHeight(const QWidget* pPage) {
    // A font height of 12 gives the minimum of 24, one of 16 gives 26.
    return std::max(24, pPage->fontMetrics().height() + 10);
}
