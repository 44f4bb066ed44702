/*
 * Turns typed text or a "Used by" request into result rows, and a chosen row into a selection in
 * the open document. Each edit stops the running worker, parses the text and, if there is
 * something to search, starts a thread with its own engine. That thread builds the rows and hands
 * them over as queued calls, so the model and the status line change on the GUI thread only.
 * Cancel() followed by a raised m_nGeneration comes before any new content: the first ends the
 * thread, the second makes calls it already queued do nothing.
 */
#include "SearchPanel.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "SearchEngine.h"
#include "TextCodec.h"
#include "UsedBy.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// A text of the engine (UTF-8) and a byte range in it, as a QString range.
int Utf16Pos(const std::string& str, std::size_t nByte) {
    // Decodes the bytes before nByte and counts UTF-16 units, because QString positions differ
    // from UTF-8 offsets as soon as a character is not ASCII. In "Öl" byte offset 2 gives position
    // 1. An offset past the end counts the whole text. nByte should fall between characters, as a
    // character cut in half decodes to a replacement character.
    return static_cast<int>(
        QString::fromUtf8(str.data(), static_cast<qsizetype>(std::min(nByte, str.size()))).size());
}

// The engine must stand on the database the hits came from, since a hit carries numbers that the
// engine resolves to texts. This runs on the worker thread for a query and on the GUI thread for
// ShowHits(), so it must not touch widgets or the panel's members.
std::vector<SEARCHROW_T> MakeRows(CSearchEngine& engine, const std::vector<DBCSEARCHHIT_T>& vecHit) {
    std::vector<SEARCHROW_T> vecRow;
    vecRow.reserve(vecHit.size());
    for (const DBCSEARCHHIT_T& hit : vecHit) {
        SEARCHROW_T row;
        row.nKind = hit.m_nKind;
        row.nObject = hit.m_nObject;
        row.strName = QString::fromStdString(engine.Name(hit.m_nKind, hit.m_nObject));
        const int64_t nID = engine.MessageId(hit.m_nKind, hit.m_nObject);
        // A negative id leaves strId empty, and the delegate then draws nothing in its place.
        if (nID >= 0) row.strId = QString::fromStdString(CSearchEngine::BusIdText(nID));
        row.strField = QString::fromLatin1(SearchFieldKey(hit.m_nField));
        const DBCSEARCHCONTEXT_T context = engine.Describe(hit);
        row.strText = QString::fromStdString(context.m_strText);
        row.nMatchPos = Utf16Pos(context.m_strText, context.m_nPos);
        // The length is the difference of two converted ends, because a byte length is not a
        // QString length: a match on "Ö" at bytes 0 to 2 gives 1 - 0 = 1.
        row.nMatchLen = Utf16Pos(context.m_strText, context.m_nPos + context.m_nLen) - row.nMatchPos;
        vecRow.push_back(std::move(row));
    }
    return vecRow;
}

// The tree's icon of a kind; value tables, groups and variables go without.
QIcon KindIcon(int nKind) {
    CWinApp* app = AfxGetApp();
    if (!app) return {};
    switch (nKind) {
        case skDatabase:
            return app->LoadIcon(IDI_TREE_BUS);
        case skNode:
            return app->LoadIcon(IDI_TREE_NODE);
        case skMessage:
        case skSigGroup:
            return app->LoadIcon(IDI_TREE_MSG);
        case skSignal:
        case skEnvVar:
            return app->LoadIcon(IDI_TREE_SIG);
        default:
            return {};
    }
}

// One line a result: icon, name, message id, then "field: text" with the
// match on a highlight.
class CResultDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* pRow =
            static_cast<const SEARCHROW_T*>(index.data(CSearchResultModel::RowRole).value<void*>());
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With text and icon emptied the style draws just the item's background, selection and
        // focus. The row's own content is painted over that below.
        opt.text.clear();
        opt.icon = QIcon();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        // data() gives an empty variant for an index it does not accept, which arrives here as a
        // null pointer.
        if (!pRow) return;
        p->save();
        const bool bSelected = opt.state & QStyle::State_Selected;
        const QColor text = opt.palette.color(bSelected ? QPalette::HighlightedText : QPalette::Text);
        QRect rc = opt.rect.adjusted(2, 0, -2, 0);
        const QIcon icon = KindIcon(pRow->nKind);
        if (!icon.isNull()) icon.paint(p, QRect(rc.left(), rc.center().y() - 8, 16, 16));
        // These 20 pixels stay reserved for kinds without an icon too, so the names line up.
        rc.setLeft(rc.left() + 20);
        QFont bold = opt.font;
        bold.setBold(true);
        QColor dim = text;
        dim.setAlpha(170);
        // Set after the icon is painted, so it bounds the texts alone. restore() at the end lifts
        // it again, together with the font and the pen.
        p->setClipRect(rc);
        // A text from its left end at rc's left, the range [nPos, nPos + nLen)
        // on a highlight; rc's left moves past it. Cut at nMaxWidth.
        auto Draw = [&](const QString& str, int nPos, int nLen, const QFont& font, const QColor& color,
                        int nMaxWidth) {
            if (str.isEmpty() || rc.width() <= 0) return;
            const QFontMetrics fm(font);
            p->setFont(font);
            const int nLeft = rc.left();
            QString shown = str;
            if (fm.horizontalAdvance(str) > nMaxWidth) {
                shown = fm.elidedText(str, Qt::ElideRight, nMaxWidth);
                // The last character of an elided text is the ellipsis, and the highlight has to
                // stop before it. If "EngineSpeed" is shown as "Engin…" (6 characters), a match at
                // 3 of length 5 shrinks to min(5, 6 - 1 - 3) = 2. A match that was cut off
                // entirely gets length 0 and no band.
                nLen = std::max(0, std::min(nLen, static_cast<int>(shown.size()) - 1 - nPos));
            }
            const QString before = shown.left(nPos), match = shown.mid(nPos, nLen),
                          after = shown.mid(nPos + nLen);
            QRect part = rc;
            p->setPen(color);
            p->drawText(part, Qt::AlignVCenter | Qt::AlignLeft, before);
            part.setLeft(part.left() + fm.horizontalAdvance(before));
            if (!match.isEmpty()) {
                const QRect band(part.left(), rc.center().y() - fm.height() / 2, fm.horizontalAdvance(match),
                                 fm.height());
                p->fillRect(band, QColor(255, 214, 64));
                p->setPen(Qt::black);
                p->drawText(part, Qt::AlignVCenter | Qt::AlignLeft, match);
                part.setLeft(part.left() + fm.horizontalAdvance(match));
            }
            p->setPen(color);
            p->drawText(part, Qt::AlignVCenter | Qt::AlignLeft, after);
            // rc is captured by reference, so the next call starts two spaces after this text.
            // Once no width is left, further calls return at their first line.
            rc.setLeft(nLeft + fm.horizontalAdvance(shown) + fm.horizontalAdvance(QLatin1Char(' ')) * 2);
        };
        // A match in the name shows in the name; any other after it as
        // "field: text".
        const bool bInName = pRow->strField == QLatin1String("name");
        // A name without the match gets half the remaining width, but at least 60 pixels, so a
        // long name leaves room for the matched text: of 300 pixels it may take 150, of 100 it may
        // take 60.
        Draw(pRow->strName, bInName ? pRow->nMatchPos : 0, bInName ? pRow->nMatchLen : 0, bold, text,
             bInName ? rc.width() : std::max(rc.width() / 2, 60));
        Draw(pRow->strId, 0, 0, opt.font, dim, rc.width());
        if (!bInName) {
            Draw(pRow->strField + QLatin1Char(':'), 0, 0, opt.font, dim, rc.width());
            Draw(pRow->strText, pRow->nMatchPos, pRow->nMatchLen, opt.font, text, rc.width());
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // At least 18 pixels, so the 16 pixel icon keeps a margin above and below.
        size.setHeight(std::max(size.height(), 18));
        return size;
    }
};

}  // namespace

// Replacing the vector ends the life of the rows that RowRole pointers refer to, and the reset
// clears the view's current index. A caller that wants a current row has to set it afterwards, as
// ShowHits() does.
void CSearchResultModel::SetRows(std::vector<SEARCHROW_T> vecRow) {
    beginResetModel();
    m_vecRow = std::move(vecRow);
    endResetModel();
}

int CSearchResultModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no child rows, and Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_vecRow.size());
}

QVariant CSearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_vecRow.size())) return {};
    const SEARCHROW_T& row = m_vecRow[static_cast<std::size_t>(index.row())];
    switch (role) {
        case RowRole:
            // Hands out the row's address instead of a copy; the casts are there because the
            // variant carries a plain void*. The pointer holds until the next SetRows(), so use it
            // within one paint call and do not keep it.
            return QVariant::fromValue(const_cast<void*>(static_cast<const void*>(&row)));
        case Qt::DisplayRole:
            return row.strName;
        case Qt::ToolTipRole:
            return row.strField + QStringLiteral(": ") + row.strText;
        default:
            return {};
    }
}

CSearchPanel::CSearchPanel(QWidget* pParent) : QWidget(pParent), m_model(this) {
    setObjectName(QStringLiteral("searchPanel"));
    setAutoFillBackground(true);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(2);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setClearButtonEnabled(true);
    m_pStatus = new QLabel(this);
    m_pList = new QListView(this);
    m_pList->setModel(&m_model);
    m_pList->setItemDelegate(new CResultDelegate(m_pList));
    // The view takes one item's size for all rows instead of asking the delegate for each of them.
    m_pList->setUniformItemSizes(true);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pLayout->addWidget(m_pEdit);
    pLayout->addWidget(m_pStatus);
    pLayout->addWidget(m_pList, 1);
    connect(m_pEdit, &QLineEdit::textChanged, this, &CSearchPanel::OnTextChanged);
    // Return without a current row picks the first result. With an empty list Activate() turns row
    // 0 down.
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex current = m_pList->currentIndex();
        Activate(current.isValid() ? current.row() : 0);
    });
    connect(m_pList, &QListView::activated, this,
            [this](const QModelIndex& index) { Activate(index.row()); });
    // Down from the box goes into the list.
    m_pEdit->installEventFilter(this);
    m_pList->setObjectName(QStringLiteral("searchResults"));
    auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape closes the panel only while the focus is on it or on one of its children; elsewhere
    // in the window the key keeps its other meanings.
    pEscape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pEscape, &QShortcut::activated, this, &CSearchPanel::Close);
    // This writes to the box and the status label and reads the model, so it has to follow their
    // creation.
    RetranslateUi();
    hide();
}

CSearchPanel::~CSearchPanel() {
    // The worker reads m_bCancel and posts to this object, so it must end before the members go;
    // destroying a std::thread that is still joinable would also terminate the program. Calls
    // still queued are discarded by Qt along with their receiver.
    Cancel();
}

void CSearchPanel::RetranslateUi() {
    m_pEdit->setPlaceholderText(
        tr("Find: name, 0x1A0, pgn:, sig:, comment:, unit:, value:, attr:, tx:, rx:, /regex/"));
    ShowStatus();
}

void CSearchPanel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
    QWidget::changeEvent(e);
}

bool CSearchPanel::eventFilter(QObject* pWatched, QEvent* e) {
    if (pWatched == m_pEdit && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && m_model.rowCount() > 0) {
        m_pList->setFocus(Qt::OtherFocusReason);
        // A row chosen earlier stays current; the first one is taken only when there is none.
        // Returning true keeps the key from the box.
        if (!m_pList->currentIndex().isValid()) m_pList->setCurrentIndex(m_model.index(0));
        return true;
    }
    return QWidget::eventFilter(pWatched, e);
}

// Blocks the GUI thread until the worker returns. That cannot deadlock, because the worker posts
// queued calls and does not wait for them. The flag is lowered only after the join: earlier, the
// old worker could miss it, and left raised, it would stop the next search at its start. Calls
// already queued survive this, which is why callers raise m_nGeneration as well.
void CSearchPanel::Cancel() {
    if (!m_worker.joinable()) return;
    m_bCancel = true;
    m_worker.join();
    m_bCancel = false;
}

void CSearchPanel::Attach(const CDBCFileParsa* pDB) {
    Cancel();
    ++m_nGeneration;
    // A database that is not loaded counts as none, so the rest of the class needs to test for
    // null only.
    m_pDB = pDB && pDB->m_bLoaded ? pDB : nullptr;
    m_bSearching = false;
    m_strUsedBy.clear();
    m_model.SetRows({});
    m_nTotal = 0;
    // Text left in the box is searched again in the new database. This comes after the reset
    // above, which would otherwise overwrite the state of the new search.
    if (m_pDB && !m_pEdit->text().isEmpty()) OnTextChanged();
    ShowStatus();
}

void CSearchPanel::Open() {
    // isHidden() reports the panel's own state whatever its parents do, so the signal goes out
    // only when the panel really changes from hidden to shown.
    const bool bWasHidden = isHidden();
    show();
    if (bWasHidden) emit shownChanged();
    m_pEdit->setFocus(Qt::ShortcutFocusReason);
    m_pEdit->selectAll();
}

void CSearchPanel::Close() {
    if (isHidden()) return;
    hide();
    emit shownChanged();
    if (parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);
}

void CSearchPanel::OnTextChanged() {
    Cancel();
    const uint64_t nGeneration = ++m_nGeneration;
    m_strUsedBy.clear();
    const std::string strText = m_pEdit->text().toStdString();
    // Shared, because the worker uses the query after this function has returned.
    auto pQuery = std::make_shared<CSearchQuery>(CSearchQuery::Parse(strText));
    m_error = pQuery->ErrorText();
    // Nothing to run, so the rows go at once. m_error was set before this test and still reaches
    // the status line.
    if (!m_pDB || pQuery->IsEmpty()) {
        m_bSearching = false;
        m_nTotal = 0;
        m_bCounted = true;
        m_model.SetRows({});
        ShowStatus();
        return;
    }
    // From here the rows of the previous query stay listed until the worker's first post replaces
    // them.
    m_bSearching = true;
    ShowStatus();
    // Both values are taken here on the GUI thread, so the worker has its own copies and does not
    // read m_pDB or the codec setting.
    const CDBCFileParsa* pDB = m_pDB;
    const std::string strLegacy = CTextCodec::LegacyCodec().toStdString();
    // The worker reads the database only; Attach() waits for it before the
    // database may change, and results of an older query are dropped.
    m_worker = std::thread([this, nGeneration, pDB, pQuery, strLegacy] {
        CSearchEngine engine(*pDB, strLegacy);
        std::size_t nSent = 0;
        auto Post = [&](const DBCSEARCHOUTCOME_T& outcome, bool bFinal) {
            std::vector<SEARCHROW_T> vecRow;
            // While nothing has been sent, even an empty result is posted as new rows, to clear
            // those of the previous query. If the final outcome has as many hits as the first, say
            // 1000 both times with a total of 4200, only the count is updated; a second reset
            // would lose the current row.
            const bool bNewRows = !nSent || outcome.m_vecHit.size() != nSent;
            if (bNewRows) vecRow = MakeRows(engine, outcome.m_vecHit);
            nSent = outcome.m_vecHit.size();
            QMetaObject::invokeMethod(
                this,
                [this, nGeneration, vecRow = std::move(vecRow), bNewRows, nTotal = outcome.m_nTotal,
                 bCounted = bFinal && outcome.m_bCounted]() mutable {
                    // Runs on the GUI thread. If "ab" replaced "a" after this call was queued,
                    // nGeneration is 1 and m_nGeneration 2, and the late rows are dropped.
                    if (nGeneration != m_nGeneration) return;
                    if (bNewRows) m_model.SetRows(std::move(vecRow));
                    m_nTotal = nTotal;
                    m_bCounted = bCounted;
                    m_bSearching = !bCounted;
                    ShowStatus();
                },
                Qt::QueuedConnection);
        };
        const DBCSEARCHOUTCOME_T outcome = engine.Run(
            *pQuery, kShown, true, &m_bCancel, [&](const DBCSEARCHOUTCOME_T& first) { Post(first, false); });
        // A cancelled run posts no final result; whoever cancelled it sets the panel's state.
        if (!outcome.m_bCancelled) Post(outcome, true);
    });
}

QString CSearchPanel::GetStatusText() const {
    return m_pStatus->text();
}

QString CSearchPanel::CountText(std::size_t nCount) {
    return nCount == 1 ? tr("1 result") : tr("%L1 results").arg(nCount);
}

// The first case that fits wins, so the order matters. An error hides any count, and the "Used by"
// title is tested before the empty box because ShowHits() empties the box.
void CSearchPanel::ShowStatus() {
    QString strText;
    const std::size_t nRows = m_model.Rows().size();
    if (!m_error.Empty()) {
        strText = AfxEngineText(m_error);
    } else if (!m_strUsedBy.isEmpty()) {
        strText = tr("%1: %2").arg(m_strUsedBy, CountText(nRows));
    } else if (m_pEdit->text().trimmed().isEmpty() || !m_pDB) {
        strText.clear();
    } else if (m_bSearching && !m_bCounted) {
        strText = nRows ? tr("%L1 results so far; counting…").arg(m_nTotal) : tr("Searching…");
    } else if (m_nTotal == 0) {
        strText = tr("No results");
    } else if (m_nTotal > nRows) {
        // With 4200 hits and 1000 rows both numbers are shown, the total first; %L writes them
        // with the locale's digit grouping.
        strText = tr("%L1 results; showing the first %L2").arg(m_nTotal).arg(nRows);
    } else {
        strText = CountText(m_nTotal);
    }
    m_pStatus->setText(strText);
    m_pStatus->setVisible(!strText.isEmpty());
}

CDbObject CSearchPanel::ObjectOf(const SEARCHROW_T& row) const {
    switch (row.nKind) {
        case skDatabase:
            return {CDbObject::Bus, 0};
        case skNode:
            return {CDbObject::Node, row.nObject};
        case skMessage:
            return {CDbObject::Msg, row.nObject};
        case skSignal:
            return {CDbObject::Sig, row.nObject};
        case skSigGroup:
            // The group's number is checked before it is used as an index. Out of range it gives
            // an empty object, which Activate() does not select.
            if (m_pDB && row.nObject >= 0 &&
                static_cast<std::size_t>(row.nObject) < m_pDB->m_vecSigGroup.size())
                return {CDbObject::Msg, m_pDB->m_vecSigGroup[static_cast<std::size_t>(row.nObject)].m_nMsg};
            return {};
        default:
            return {};
    }
}

// The row becomes current even when its kind has no object in the panes; the selection changes
// only if there is one and a document is open. Setting the current index does not emit activated,
// so this does not call itself.
void CSearchPanel::Activate(int nRow) {
    const std::vector<SEARCHROW_T>& vecRow = m_model.Rows();
    if (nRow < 0 || nRow >= static_cast<int>(vecRow.size())) return;
    m_pList->setCurrentIndex(m_model.index(nRow));
    const CDbObject obj = ObjectOf(vecRow[static_cast<std::size_t>(nRow)]);
    if (!obj.IsNone() && g_pDoc) g_pDoc->m_selection.Select(obj, 0, CSelectionHub::BringForward);
}

void CSearchPanel::Step(int nDelta) {
    const int nRows = m_model.rowCount();
    if (nRows == 0) return;
    const QModelIndex current = m_pList->currentIndex();
    // Without a current row, a step forward begins at the first result and a step back at the
    // last.
    int nRow = current.isValid() ? current.row() + nDelta : (nDelta > 0 ? 0 : nRows - 1);
    // In C++ % keeps the sign of the dividend, hence the added nRows. Of 5 rows, -1 becomes (-1 +
    // 5) % 5 = 4 and 5 becomes 0.
    nRow = (nRow % nRows + nRows) % nRows;
    Activate(nRow);
}

// Needs a database: m_pDB is dereferenced without a test here, and both callers return early when
// it is null.
void CSearchPanel::ShowHits(const std::vector<DBCSEARCHHIT_T>& vecHit, const QString& strTitle) {
    Cancel();
    ++m_nGeneration;
    m_bSearching = false;
    m_error = {};
    {
        // Clearing the box would emit textChanged, and OnTextChanged() would start over and drop
        // the title. The blocker ends with this scope, so later typing is noticed again.
        const QSignalBlocker block(m_pEdit);
        m_pEdit->clear();
    }
    CSearchEngine engine(*m_pDB, CTextCodec::LegacyCodec().toStdString());
    m_model.SetRows(MakeRows(engine, vecHit));
    m_strUsedBy = strTitle;
    m_nTotal = vecHit.size();
    m_bCounted = true;
    ShowStatus();
    Open();
    // Open() has put the focus in the box; it moves on to the list so that the arrow keys work at
    // once.
    m_pList->setFocus(Qt::OtherFocusReason);
    if (!vecHit.empty()) m_pList->setCurrentIndex(m_model.index(0));
}

void CSearchPanel::ShowUsedBy(const CDbObject& obj) {
    if (!m_pDB) return;
    const int nKind = obj.nKind == CDbObject::Node  ? skNode
                      : obj.nKind == CDbObject::Msg ? skMessage
                      : obj.nKind == CDbObject::Sig ? skSignal
                                                    : -1;
    // Objects other than a node, message or signal leave the panel as it is, without even opening
    // it.
    if (nKind < 0) return;
    const std::vector<DBCSEARCHHIT_T> vecHit = FindUsedBy(*m_pDB, nKind, obj.nIndex);
    CSearchEngine engine(*m_pDB, CTextCodec::LegacyCodec().toStdString());
    ShowHits(vecHit, tr("Used by %1").arg(QString::fromStdString(engine.Name(nKind, obj.nIndex))));
}

void CSearchPanel::ShowValueTableUsers(int nValueTable) {
    if (!m_pDB) return;
    // Serves for the name in the title; ShowHits() makes its own engine for the rows.
    CSearchEngine engine(*m_pDB, CTextCodec::LegacyCodec().toStdString());
    ShowHits(FindUsedBy(*m_pDB, skValueTable, nValueTable),
             tr("Used by %1").arg(QString::fromStdString(engine.Name(skValueTable, nValueTable))));
}
