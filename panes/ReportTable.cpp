/*
 * Gives a view of a CReportModel its column widths, sorting by header, copying, tooltips and
 * export. The object is a child of the view, which is how Of finds it again, and works through
 * signals and an event filter: header clicks sort the model, and changes of the model lead to
 * FitColumns. Widths the user drags go to m_vecUser and, after a pause, to the settings; m_bSizing
 * keeps the list's own resizes out of them. Sorting by header and fitting of columns need a
 * QTableView, the rest works with other item views too.
 */
#include "ReportTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "ReportModel.h"
#include "TableExport.h"
#include "WinApp.h"

namespace {

// Room a cell's text needs beside it: the item delegates' margins (the node
// lists draw their text 6 pixels in), with a little to spare.
constexpr int kCellPadding = 12;

// A cell's text as one line of tab-separated text.
QString CopyCell(QString s) {
    // Tabs and line breaks separate cells and rows in the copied text, so inside a cell each
    // becomes a blank.
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
    return s;
}

// Null when there is no application object; the callers then neither restore nor save. The group
// stays open for them, so a list's name alone is the key.
std::unique_ptr<QSettings> OpenColumnSettings() {
    CWinApp* app = AfxGetApp();
    if (!app) return nullptr;
    auto settings = app->OpenSettings();
    settings->beginGroup(QStringLiteral("Columns"));
    return settings;
}

}  // namespace

CReportTable::CReportTable(QAbstractItemView* pView, CReportModel* pModel, const QString& strName)
    : QObject(pView),
      m_pView(pView),
      m_pViewport(pView->viewport()),
      m_pTable(qobject_cast<QTableView*>(pView)),
      m_pModel(pModel),
      m_strName(strName),
      m_pSaveTimer(new QTimer(this)) {
    // The view connects to the model here, before the connections below. Slots run in the order
    // they were connected, so the header already has its new sections when FitColumns runs after a
    // reset.
    m_pView->setModel(pModel);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both are watched because keys and the show event reach the view, while tooltip events reach
    // its viewport.
    m_pView->installEventFilter(this);
    m_pViewport->installEventFilter(this);
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pt) {
        // exec returns once the menu has closed, so the pointer may own it. The signal lets others
        // add entries first; its index is invalid over empty space.
        std::unique_ptr<QMenu> pMenu(MakeContextMenu(m_pView));
        emit contextMenuAboutToShow(pMenu.get(), m_pView->indexAt(pt));
        pMenu->exec(m_pViewport->mapToGlobal(pt));
    });
    m_pSaveTimer->setSingleShot(true);
    // Each resize starts the time anew, so a drag with its many steps ends in one write half a
    // second after the last.
    m_pSaveTimer->setInterval(500);
    connect(m_pSaveTimer, &QTimer::timeout, this, &CReportTable::SaveWidths);

    // The list's own resizes while the model changes shape are not the user's.
    connect(pModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_bSizing = true; });
    connect(pModel, &QAbstractItemModel::modelReset, this, [this] {
        m_bSizing = false;
        FitColumns(false);
    });
    connect(pModel, &QAbstractItemModel::columnsAboutToBeInserted, this, [this] { m_bSizing = true; });
    connect(pModel, &QAbstractItemModel::columnsInserted, this, [this] {
        m_bSizing = false;
        // A model may start without columns, when the constructor's call had nothing to apply the
        // saved widths to.
        RestoreWidths();
        FitColumns(false);
    });
    // New rows only widen the opening widths, so columns do not shrink back while a list fills.
    connect(pModel, &QAbstractItemModel::rowsInserted, this, [this] { FitColumns(true); });
    connect(pModel, &QAbstractItemModel::layoutChanged, this, [this] { FitColumns(true); });

    if (m_pTable) {
        QHeaderView* header = m_pTable->horizontalHeader();
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        // Lets the user clear the sort by clicking on: the header then reports section -1, which
        // Sort takes as file order.
        header->setSortIndicatorClearable(true);
        // Set before the signal is connected, so it does not start a sort.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        connect(header, &QHeaderView::sortIndicatorChanged, this,
                [this](int nSection, Qt::SortOrder order) { OnSortIndicatorChanged(nSection, order); });
        connect(header, &QHeaderView::sectionResized, this,
                [this](int nSection, int, int nNewSize) { OnSectionResized(nSection, nNewSize); });
    }
    RestoreWidths();
    FitColumns(false);
}

CReportTable::~CReportTable() {
    // A width changed within the last half second is still waiting for the timer and would be
    // lost.
    if (m_bDirty) SaveWidths();
}

CReportTable* CReportTable::Of(const QWidget* pView) {
    // Only direct children are searched, so a widget that merely contains a list further down
    // gives null.
    return pView ? pView->findChild<CReportTable*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The lists grow but never shrink, so widths are kept when the model has fewer columns for a
// while. A new base width comes from the model's column table; a user width of 0 means that the
// user has not sized the column.
void CReportTable::GrowColumnLists() {
    size_t n = static_cast<size_t>(std::max(0, m_pModel->ColumnCount()));
    if (m_vecBase.size() < n) {
        size_t old = m_vecBase.size();
        m_vecBase.resize(n);
        for (size_t c = old; c < n; ++c) m_vecBase[c] = m_pModel->Columns()[c].nWidth;
    }
    if (m_vecUser.size() < n) m_vecUser.resize(n, 0);
}

// Changes where the column opens, not a width the user has set, which FitColumns leaves as it is.
// A column that does not exist is ignored.
void CReportTable::SetBaseWidth(int nColumn, int nWidth) {
    GrowColumnLists();
    if (nColumn < 0 || nColumn >= static_cast<int>(m_vecBase.size())) return;
    m_vecBase[static_cast<size_t>(nColumn)] = nWidth;
    FitColumns(false);
}

int CReportTable::BaseWidth(int nColumn) const {
    if (nColumn >= 0 && nColumn < static_cast<int>(m_vecBase.size()))
        return m_vecBase[static_cast<size_t>(nColumn)];
    // This method is const and cannot grow the lists, so a column not yet in them is answered from
    // the model's table, and one that does not exist with 0.
    return nColumn >= 0 && nColumn < m_pModel->ColumnCount() ? m_pModel->Columns()[nColumn].nWidth : 0;
}

bool CReportTable::IsUserSized(int nColumn) const {
    return nColumn >= 0 && nColumn < static_cast<int>(m_vecUser.size()) &&
           m_vecUser[static_cast<size_t>(nColumn)] > 0;
}

int CReportTable::MaxAutoWidth() const {
    return kMaxAutoChars * m_pView->fontMetrics().averageCharWidth() + kCellPadding;
}

void CReportTable::ResizeColumn(int nColumn, int nWidth) {
    if (!m_pTable) return;
    // resizeSection emits sectionResized before it returns; without the flag OnSectionResized
    // would record this width as the user's.
    m_bSizing = true;
    m_pTable->horizontalHeader()->resizeSection(nColumn, nWidth);
    m_bSizing = false;
}

std::vector<int> CReportTable::SampleRows() const {
    // The rows in sight, and rows spread evenly over the rest: a long list
    // is never read whole to size its columns.
    std::vector<int> rows;
    const int n = m_pModel->rowCount();
    // Up to four times the sample size, reading all rows is cheap enough and leaves nothing to
    // chance.
    if (n <= 4 * kSampleRows) {
        rows.resize(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) rows[static_cast<size_t>(r)] = r;
        return rows;
    }
    // rowAt gives -1 when no row lies at the top edge; the list is then read from its first row.
    int first = m_pTable ? std::max(0, m_pTable->rowAt(0)) : 0;
    int rowHeight = m_pTable ? std::max(1, m_pTable->verticalHeader()->defaultSectionSize()) : 16;
    // One more than fits whole, for the row cut off at the lower edge. The height was kept at 1 or
    // more above, so the division is defined.
    int shown = m_pViewport->height() / rowHeight + 1;
    for (int r = first; r < std::min(n, first + shown); ++r) rows.push_back(r);
    // With 1000 rows and 10 samples this would take rows 0, 100, 200 and so on to 900. The product
    // is formed in 64 bits, as it could overflow an int. A row may come up twice, which does not
    // alter the maximum taken from the rows.
    for (int i = 0; i < kSampleRows; ++i)
        rows.push_back(static_cast<int>(static_cast<int64_t>(i) * n / kSampleRows));
    return rows;
}

// First finds for each column the width it opens at, the width it needs and the least it may have,
// then cuts the columns if they exceed m_nFitWidth, and last applies the result to those the user
// has not sized. bWidenOnly raises the opening widths to the present ones; when room is short, a
// column can still become narrower.
void CReportTable::FitColumns(bool bWidenOnly) {
    if (!m_pTable) return;
    // A list not shown gets its headings' widths now and its rows' when it is shown.
    const bool bShown = m_pView->isVisible();
    // Notes what is owed to a hidden list: 1 for widening, 2 for a full fit. The larger one wins,
    // so a full fit that is due is not weakened by a later widening. Fitting a visible list clears
    // it.
    m_nFitWhenShown = bShown ? 0 : std::max(m_nFitWhenShown, bWidenOnly ? 1 : 2);
    GrowColumnLists();
    const QFontMetrics fm = m_pView->fontMetrics();
    QHeaderView* header = m_pTable->horizontalHeader();
    const QFontMetrics hfm = header->fontMetrics();
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    const int mark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
    const int cap = MaxAutoWidth();
    const int minText = kMinFitChars * fm.averageCharWidth() + kCellPadding;
    const int minEmpty = kMinEmptyChars * hfm.averageCharWidth() + headerMargin;
    const std::vector<int> rows = bShown ? SampleRows() : std::vector<int>();
    const int columns = m_pModel->ColumnCount();
    // Per column: the width it opens at, what its heading and texts need,
    // and the least it may be cut to; the user's columns as they are.
    std::vector<int> open(static_cast<size_t>(columns)), need(open), least(open);
    std::vector<char> fixed(static_cast<size_t>(columns), 0), empty(fixed);
    for (int c = 0; c < columns; ++c) {
        const size_t i = static_cast<size_t>(c);
        if (IsUserSized(c)) {
            fixed[i] = 1;
            // With all three the same, no later step can change this column, yet its width still
            // counts in the sums.
            open[i] = need[i] = least[i] = header->sectionSize(c);
            continue;
        }
        int heading = hfm.horizontalAdvance(m_pModel->Heading(c)) + headerMargin;
        // The sort mark is drawn in the heading and would otherwise cover its end.
        if (header->sortIndicatorSection() == c) heading += mark;
        int text = 0;
        for (int r : rows)
            text = std::max(text, fm.horizontalAdvance(m_pModel->DisplayText(r, c)) + kCellPadding);
        // The cap holds for headings as well as texts. The base width is not capped, so a column
        // may open wider than this.
        need[i] = std::min(std::max(heading, text), cap);
        open[i] = std::max(BaseWidth(c), need[i]);
        // A column with nothing in it (in the rows looked at) may lose its
        // heading's end, a text column the end of its longer texts.
        empty[i] = !rows.empty() && text <= kCellPadding;
        // A text column keeps its heading and a minimum of text, but never more than it needs:
        // with a need of 300, a heading of 80 and a minimum of 60 it keeps 80; with a need of 50
        // and a heading of 40 it keeps 50.
        least[i] = empty[i] ? std::min(need[i], minEmpty) : std::min(need[i], std::max(heading, minText));
        if (bWidenOnly) open[i] = std::max(open[i], header->sectionSize(c));
    }
    // Hidden columns take no room.
    auto Sum = [header](const std::vector<int>& v) {
        int sum = 0;
        for (size_t i = 0; i < v.size(); ++i)
            if (!header->isSectionHidden(static_cast<int>(i))) sum += v[i];
        return sum;
    };
    // The narrowest the list can get without cutting a column below its least width.
    m_nMinFitWidth = Sum(least);
    std::vector<int> width = open;
    // A fit width of 0 means no limit. Where the opening widths fit, they are used as they are and
    // the room left over is not shared out.
    if (m_nFitWidth > 0 && Sum(open) > m_nFitWidth) {
        // The first saving is the room columns have beyond their needs; texts are cut only if that
        // is not enough.
        width = need;
        // Empty columns give way first, then the widest texts.
        if (Sum(need) > m_nFitWidth)
            for (size_t i = 0; i < need.size(); ++i)
                if (empty[i]) need[i] = width[i] = least[i];
        if (Sum(need) > m_nFitWidth) {
            // The widest texts give way first: every column wider than a
            // common width is cut to it (not below its least), the others
            // keep what they need. The common width is the largest that fits.
            auto Cut = [&](int nLevel) {
                std::vector<int> v(need);
                for (size_t i = 0; i < v.size(); ++i)
                    if (!fixed[i]) v[i] = std::max(least[i], std::min(need[i], nLevel));
                return v;
            };
            // At the largest need nothing is cut, so that is the upper end. The vector cannot be
            // empty here, since its sum exceeds a width above zero.
            int lo = 0, hi = *std::max_element(need.begin(), need.end());
            // Halving works because the sum never falls as the level rises. Needs of 300, 200 and
            // 50 in a width of 400 end at level 175, as 175 + 175 + 50 = 400. If even level 0 is
            // too wide, lo stays 0 and the columns get their least widths, wider in all than asked
            // for.
            while (lo < hi) {
                // Rounded up so that the range always shrinks: with lo 4 and hi 5, rounding down
                // would try 4 again without end.
                const int mid = (lo + hi + 1) / 2;
                if (Sum(Cut(mid)) <= m_nFitWidth)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            width = Cut(lo);
        }
    }
    for (int c = 0; c < columns; ++c) {
        const int w = width[static_cast<size_t>(c)];
        if (!fixed[static_cast<size_t>(c)] && w != header->sectionSize(c)) ResizeColumn(c, w);
    }
}

void CReportTable::SetFitWidth(int nWidth) {
    nWidth = std::max(0, nWidth);
    // An unchanged width ends here, because a fit measures many texts and this may be called often
    // during a resize.
    if (nWidth == m_nFitWidth) return;
    m_nFitWidth = nWidth;
    FitColumns(false);
}

void CReportTable::OnSectionResized(int nSection, int nNewSize) {
    if (m_bSizing || nSection < 0) return;
    GrowColumnLists();
    if (nSection >= static_cast<int>(m_vecUser.size())) return;
    // At least 1, since 0 would mark the column as not sized by the user. The same number is saved
    // and read back.
    m_vecUser[static_cast<size_t>(nSection)] = std::max(1, nNewSize);
    m_bDirty = true;
    m_pSaveTimer->start();
}

void CReportTable::RestoreWidths() {
    GrowColumnLists();
    auto settings = OpenColumnSettings();
    // A list without a name has no key to store its widths under, so it always opens with the
    // fitted ones.
    if (!settings || m_strName.isEmpty()) return;
    const QVariantList saved = settings->value(m_strName).toList();
    // The saved list may be longer or shorter than the present columns, for instance when the
    // model has none yet; only columns found in both are restored.
    for (int c = 0; c < static_cast<int>(saved.size()) && c < static_cast<int>(m_vecUser.size()); ++c) {
        int w = saved[c].toInt();
        // 0 was saved for a column the user never sized, which stays free for fitting.
        if (w <= 0) continue;
        m_vecUser[static_cast<size_t>(c)] = w;
        ResizeColumn(c, w);
    }
}

void CReportTable::SaveWidths() {
    m_pSaveTimer->stop();
    // Cleared even when nothing can be written, so the destructor does not try again.
    m_bDirty = false;
    auto settings = OpenColumnSettings();
    if (!settings || m_strName.isEmpty()) return;
    QVariantList widths;
    // Each column is written, those at 0 too, because a width is matched to its column by position
    // alone.
    for (int w : m_vecUser) widths.push_back(w);
    settings->setValue(m_strName, widths);
}

void CReportTable::OnSortIndicatorChanged(int nSection, int nOrder) {
    // Sorting half a million rows takes a noticeable moment.
    const bool bLong = m_pModel->rowCount() > kLongList;
    if (bLong) QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pModel->Sort(nSection, static_cast<Qt::SortOrder>(nOrder));
    // Sort returns without a signal when nothing changes, so the fit is asked for here as well and
    // the heading gets room for its mark in any case.
    FitColumns(true);
    if (bLong) QApplication::restoreOverrideCursor();
}

void CReportTable::SortByColumn(int nColumn, bool bAscending) {
    Qt::SortOrder order = bAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (m_pTable)
        m_pTable->horizontalHeader()->setSortIndicator(nColumn, order);  // sorts through the signal
    else
        m_pModel->Sort(nColumn, order);
}

bool CReportTable::HasSelection() const {
    QItemSelectionModel* sel = m_pView->selectionModel();
    return sel && sel->hasSelection();
}

QString CReportTable::SelectionText() const {
    QItemSelectionModel* sel = m_pView->selectionModel();
    if (!sel || !sel->hasSelection()) return {};
    // Whole rows by their ranges: selecting every row of a long list makes
    // one range, not an index per cell.
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : sel->selection())
        ranges.emplace_back(range.top(), range.bottom());
    // Sorted by first row, so that a single row number is enough to remember what has been
    // written.
    std::sort(ranges.begin(), ranges.end());
    const int columns = m_pModel->ColumnCount();
    QString text;
    for (int c = 0; c < columns; ++c)
        text += (c ? QStringLiteral("\t") : QString()) + CopyCell(m_pModel->Heading(c));
    text += QLatin1Char('\n');
    int next = 0;  // rows before this one are written
    for (auto [top, bottom] : ranges) {
        // Ranges may overlap: after rows 2 to 5, a range from 4 to 8 adds only 6 to 8, and each
        // row is copied once.
        for (int r = std::max(top, next); r <= bottom; ++r) {
            // Rows are copied in the order shown, but with the item's whole text and not the one a
            // model may have shortened for display.
            int item = m_pModel->ItemAt(r);
            for (int c = 0; c < columns; ++c)
                text += (c ? QStringLiteral("\t") : QString()) + CopyCell(m_pModel->ItemText(item, c));
            text += QLatin1Char('\n');
        }
        next = std::max(next, bottom + 1);
    }
    return text;
}

void CReportTable::Copy() const {
    if (HasSelection()) QApplication::clipboard()->setText(SelectionText());
}

namespace {

// Null when the focus is outside pWithin or there is none; Of and qobject_cast both accept that,
// so the callers need no test of their own.
QWidget* FocusInside(const QWidget* pWithin) {
    QWidget* focus = QApplication::focusWidget();
    return focus && pWithin && (focus == pWithin || pWithin->isAncestorOf(focus)) ? focus : nullptr;
}

}  // namespace

bool CReportTable::CanCopyFocus(const QWidget* pWithin) {
    QWidget* focus = FocusInside(pWithin);
    if (CReportTable* table = Of(focus)) return table->HasSelection();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus)) return edit->textCursor().hasSelection();
    return false;
}

bool CReportTable::CopyFocus(const QWidget* pWithin) {
    // With nothing selected the clipboard keeps its content, and false tells the caller that
    // nothing was copied.
    if (!CanCopyFocus(pWithin)) return false;
    QWidget* focus = FocusInside(pWithin);
    if (CReportTable* table = Of(focus))
        table->Copy();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(focus))
        edit->copy();
    return true;
}

bool CReportTable::ShowTip(QHelpEvent* e) {
    QModelIndex index = m_pView->indexAt(e->pos());
    QString tip;
    QRect rect;
    if (index.isValid()) {
        // Only the part in sight counts, so a cell scrolled halfway out also shows its whole text
        // as a tip.
        rect = m_pView->visualRect(index).intersected(m_pViewport->rect());
        QString text = index.data(Qt::DisplayRole).toString();
        if (m_pView->fontMetrics().horizontalAdvance(text) + kCellPadding > rect.width()) tip = text;
        QString extra = index.data(Qt::ToolTipRole).toString();
        // The extra text goes on a line of its own below the cell's text, or stands alone when the
        // cell is not cut.
        if (!extra.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + extra;
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        // With the cell's rectangle given, the tip disappears when the pointer leaves the cell.
        QToolTip::showText(e->globalPos(), tip, m_pViewport, rect);
    }
    // Handled even without a tip, so the view does not go on to show its own.
    return true;
}

// The menu belongs to pParent, but the caller may delete it sooner, as the context menu handler
// does. Whether Copy is enabled is decided once, when the menu is made.
QMenu* CReportTable::MakeContextMenu(QWidget* pParent) {
    auto* pMenu = new QMenu(pParent);
    QAction* pCopy = pMenu->addAction(tr("Copy"), this, [this] { Copy(); });
    pCopy->setShortcut(QKeySequence::Copy);
    pCopy->setEnabled(HasSelection());
    pMenu->addAction(tr("Export\u2026"), this, &CReportTable::ExportWithDialog);
    return pMenu;
}

bool CReportTable::ExportTo(const QString& strPath, QString& rError) const {
    // The rows are read here, on the list's own thread, and the progress
    // dialog takes its events between them. A list that changes meanwhile
    // (a reload, rows coming in) stops the export: its rows may be gone.
    ExportProgress state;
    bool bChanged = false;
    // Only sets flags: the export ends when it next looks at the state. bChanged keeps this case
    // apart from the user's own cancelling, so that the message fits. A new sort counts as a
    // change, since it moves the rows.
    auto stop = [&] {
        bChanged = true;
        state.bCancel = true;
    };
    QMetaObject::Connection watch[] = {
        connect(m_pModel, &QAbstractItemModel::modelAboutToBeReset, this, stop),
        connect(m_pModel, &QAbstractItemModel::layoutAboutToBeChanged, this, stop),
        connect(m_pModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, stop),
        connect(m_pModel, &QAbstractItemModel::columnsAboutToBeRemoved, this, stop),
    };
    QProgressDialog progress(tr("Exporting %1\u2026").arg(QDir::toNativeSeparators(strPath)), tr("Cancel"), 0,
                             1000, m_pView);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoReset(false);
    QElapsedTimer clock;
    clock.start();
    auto between = [&] {
        // Never the maximum itself, at which the dialog would close.
        const uint64_t nTotal = state.nTotal, nDone = std::min<uint64_t>(state.nDone, nTotal);
        // The total is 0 until the export has set it, which would divide by zero. 500 rows of 2000
        // give 250; all 2000 would give 1000 and are held at 999.
        if (nTotal) progress.setValue(static_cast<int>(std::min<uint64_t>(nDone * 1000 / nTotal, 999)));
        // Skipped until the time after which the dialog may appear, so a short export is not
        // slowed down by handling events.
        if (clock.elapsed() >= progress.minimumDuration()) QCoreApplication::processEvents();
        if (progress.wasCanceled()) state.bCancel = true;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bOk =
        ExportShownTable(m_pView, m_pModel, m_strName.toStdString(), strPath, rError, &state, between);
    QApplication::restoreOverrideCursor();
    // The slots refer to local variables of this call, so they must be gone before it returns.
    for (const QMetaObject::Connection& c : watch) disconnect(c);
    // An empty error tells ExportWithDialog that the user cancelled and needs no message.
    if (!bOk && state.Cancelled())
        rError = bChanged ? tr("The list changed while it was being exported") : QString();
    return bOk;
}

void CReportTable::ExportWithDialog() {
    QString strFilter;
    const QString strPath =
        QFileDialog::getSaveFileName(m_pView, tr("Export"), m_strName + QStringLiteral(".csv"),
                                     tr("CSV file (*.csv);;Excel workbook (*.xlsx)"), &strFilter);
    if (strPath.isEmpty()) return;
    // "list" with the workbook type chosen becomes "list.xlsx", and "list.v2" with the CSV type
    // "list.v2.csv", while "list.XLSX" stays as it is, because case is ignored.
    QString strChosen = strPath;
    // The type chosen decides where the name does not.
    if (!strChosen.contains(QLatin1Char('.')) ||
        !(strChosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
          strChosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)))
        strChosen +=
            strFilter.contains(QStringLiteral("xlsx")) ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    QString strError;
    if (!ExportTo(strChosen, strError) && !strError.isEmpty())
        QMessageBox::warning(m_pView, tr("Export"), tr("The list could not be exported:\n%1").arg(strError));
}

bool CReportTable::eventFilter(QObject* pWatched, QEvent* e) {
    // The event's type is looked at first: the filter also sees events while
    // the list is being destroyed, when it must not be asked anything.
    switch (e->type()) {
        case QEvent::ToolTip:
            if (pWatched == m_pViewport) return ShowTip(static_cast<QHelpEvent*>(e));
            break;
        case QEvent::Show:
            // Makes up for the fit put off while the list was hidden: 1 only widens, 2 fits anew.
            // FitColumns resets the number, so showing the list again does not repeat it.
            if (pWatched == m_pView && m_nFitWhenShown) FitColumns(m_nFitWhenShown == 1);
            break;
        case QEvent::ShortcutOverride:
            // The list copies its rows itself, whatever the menu's state.
            if (pWatched == m_pView && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
                // Accepting this event makes Qt deliver the keys as an ordinary key press, handled
                // below, and not as a shortcut of some other action.
                e->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (pWatched == m_pView && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
                Copy();
                return true;
            }
            break;
        default:
            break;
    }
    // Whatever was not handled above goes on to the view as usual.
    return false;
}
