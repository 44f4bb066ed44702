#include "SIGTab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "AttrListModel.h"
#include "DBCFileParsa.h"
#include "DetailControls.h"
#include "MsgInfo.h"
#include "ReportTable.h"
#include "SigListModel.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "ValueDescModel.h"
#include "View.h"

CSIGTab::CSIGTab(QWidget* pParent)
    : QWidget(pParent),
      m_pSigModel(new CSigListModel(this)),
      m_pAttrModel(new CAttrListModel(100, this)),
      m_pValueDescModel(new CValueDescModel(this)) {
    setObjectName(QStringLiteral("SigView"));
    resize(MapDialogRect(DluRect(0, 0, 763, 155)).Size().ToQt());

    m_pListSig = CreateReportList(this, DluRect(17, 25, 128, 76));
    new CReportTable(m_pListSig, m_pSigModel, QStringLiteral("Signals"));
    // Names cut to share the width keep their ends, where names of one
    // message differ; an empty column's heading shows that it is cut.
    m_pListSig->setTextElideMode(Qt::ElideMiddle);
    m_pListSig->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    // Columns that widen (the user's, or a new file's) may leave the page
    // too narrow for the list above the others, or narrow ones make room.
    auto Relayout = [this] {
        if (!m_bLayingOut && m_rcLayout.Width() > 0 && m_bStacked != WouldStack(m_rcLayout))
            LayoutControls(m_rcLayout);
    };
    connect(m_pListSig->horizontalHeader(), &QHeaderView::sectionResized, this, Relayout);
    connect(m_pSigModel, &QAbstractItemModel::modelReset, this, Relayout);
    OnListActivated(m_pListSig, [this](int nRow) { OnDblclkSigList(nRow); });
    // A signal drags from here onto a plot of the Trace sheet.
    m_pListSig->setDragEnabled(true);
    m_pListSig->setDragDropMode(QAbstractItemView::DragOnly);

    // The file's own name of a signal that a long name renamed, over its
    // attributes; hidden for every other signal.
    m_pInfo = new QLabel(this);
    m_pInfo->setObjectName(QStringLiteral("SignalInfo"));
    m_pInfo->setTextFormat(Qt::PlainText);
    m_pInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pInfo->hide();
    m_pListAttr = CreateReportList(this, DluRect(157, 24, 130, 76));
    new CReportTable(m_pListAttr, m_pAttrModel, QStringLiteral("SignalAttributes"));
    m_pEditComment = CreateTextBox(this, DluRect(307, 23, 122, 33));
    m_pListValueDesc = CreateReportList(this, DluRect(307, 73, 116, 43));
    new CReportTable(m_pListValueDesc, m_pValueDescModel, QStringLiteral("SignalValueDescriptions"));

    m_pCaption[0] = CreateCaption(this, QString(), DluRect(44, 10, 47, 12));
    m_pCaption[1] = CreateCaption(this, QString(), DluRect(189, 7, 56, 16));
    m_pCaption[2] = CreateCaption(this, QString(), DluRect(313, 7, 96, 14));
    RetranslateUi();
    setFocusProxy(m_pListSig);
}

CSIGTab::~CSIGTab() = default;

void CSIGTab::RetranslateUi() {
    m_pCaption[0]->setText(tr("Sig List"));
    m_pCaption[1]->setText(tr("SIG Attribute"));
    m_pCaption[2]->setText(tr("Comment and Value Des"));
    UpdateSignalInfo();
}

void CSIGTab::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
}

void CSIGTab::Clear() {
    m_pDB = nullptr;
    m_pAttrModel->Clear();
    m_pSigModel->Clear();
    m_nShownSig = -1;
    UpdateSignalInfo();
    m_strComment.clear();
    m_strValueDesc = {};
    UpdateData(0);
}

// Only the signal list changes here. The shown signal, its attributes and texts stay until Clear
// or the next double-click.
void CSIGTab::Fill(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    m_pSigModel->SetDatabase(pDB);
}

void CSIGTab::UpdateData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) return;
    SetBoxText(m_pEditComment, m_strComment);
    m_pValueDescModel->SetList(m_strValueDesc);
}

int CSIGTab::ListChrome() const {
    // The frame and room for a vertical scroll bar.
    return 2 * m_pListSig->frameWidth() + m_pListSig->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int CSIGTab::StackedListBottom(const CRect& rc) const {
    const int top = rc.top + PageCaptionHeight(this), bottom = rc.bottom - kPageBottomMargin;
    return top + (bottom - top) * 3 / 5;
}

bool CSIGTab::WouldStack(const CRect& rc) const {
    // Where the page is wide enough to show every column of the signal list
    // (the widest texts cut, if need be, to kMinFitChars), and high enough
    // to keep kMinStackedRows of its rows above the others.
    const CReportTable* table = CReportTable::Of(m_pListSig);
    const int top = rc.top + PageCaptionHeight(this);
    const int rows = (StackedListBottom(rc) - top - m_pListSig->horizontalHeader()->sizeHint().height() -
                      2 * m_pListSig->frameWidth()) /
                     std::max(1, m_pListSig->verticalHeader()->defaultSectionSize());
    return table && rows >= kMinStackedRows && table->MinFitWidth() + ListChrome() <= rc.Width();
}

void CSIGTab::LayoutControls(const CRect& rc) {
    m_rcLayout = rc;
    m_bLayingOut = true;
    int w = rc.Width();
    int top = rc.top + PageCaptionHeight(this), bottom = rc.bottom - kPageBottomMargin;
    // Stacked, the list takes the whole width, its columns share it, and the
    // attributes, comment and value descriptions go in a row under it;
    // otherwise the list stands beside them with its columns as they open.
    m_bStacked = WouldStack(rc);
    if (CReportTable* table = CReportTable::Of(m_pListSig))
        table->SetFitWidth(m_bStacked ? w - ListChrome() : 0);
    CRect list, attr, comment, valueDesc, commentCaption;
    if (m_bStacked) {
        const int listBottom = StackedListBottom(rc);
        const int lowerTop = listBottom + PageCaptionHeight(this);
        list = CRect(rc.left, top, rc.right, listBottom);
        attr = CRect(rc.left, lowerTop, rc.left + (w - 20) / 2, bottom);
        comment = CRect(attr.right + 10, lowerTop, attr.right + 10 + (w - 20) / 4, bottom);
        valueDesc = CRect(comment.right + 10, lowerTop, rc.right, bottom);
        commentCaption = CRect(comment.left, listBottom, valueDesc.right, lowerTop);
        MoveWindow(m_pCaption[1], CRect(attr.left, listBottom, attr.right, lowerTop));
    } else {
        list = CRect(rc.left, top, rc.left + (7 * w - 210) / 15, bottom);
        attr = CRect(list.right + 10, top, 0, bottom);
        attr.right = attr.left + (5 * w - 150) / 15;
        comment = CRect(attr.right + 10, top, 0, top + list.Height() / 2);
        comment.right = comment.left + (3 * w - 90) / 15;
        valueDesc = CRect(comment.left, comment.bottom + 5, comment.right, bottom);
        commentCaption = CRect(comment.left, rc.top, comment.right, top);
        MoveWindow(m_pCaption[1], CRect(attr.left, rc.top, attr.right, top));
    }
    MoveWindow(m_pListSig, list);
    if (m_pInfo->isVisibleTo(this)) {
        const int height = m_pInfo->fontMetrics().lineSpacing() + 4;
        MoveWindow(m_pInfo, CRect(attr.left, attr.top, attr.right, attr.top + height));
        attr.top += height + 2;
    }
    MoveWindow(m_pListAttr, attr);
    MoveWindow(m_pEditComment, comment);
    MoveWindow(m_pListValueDesc, valueDesc);
    MoveWindow(m_pCaption[0], CRect(list.left, rc.top, list.right, top));
    MoveWindow(m_pCaption[2], commentCaption);
    m_bLayingOut = false;
}

void CSIGTab::ShowSignal(int nSig) {
    if (!m_pDB || nSig < 0 || nSig >= m_pSigModel->ItemCount()) return;
    // The list may be sorted: the signal's row, wherever it stands.
    QModelIndex index = m_pSigModel->index(m_pSigModel->RowOfItem(nSig), 0);
    // RowOfItem gives -1 for a signal without a row, which makes the index invalid.
    if (!index.isValid()) return;
    m_pListSig->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pListSig->scrollTo(index);
    // Selecting the row does not show the signal's details, so the double-click handler is called
    // directly.
    OnDblclkSigList(index.row());
}

void CSIGTab::OnDblclkSigList(int nRow) {
    if (nRow < 0 || !m_pDB || nRow >= m_pSigModel->rowCount()) return;
    int n = m_pSigModel->ItemAt(nRow);
    if (n < 0 || n >= static_cast<int>(m_pDB->m_vecSig.size())) return;
    const DBCSIG_T& sig = m_pDB->m_vecSig[n];
    m_nShownSig = n;
    UpdateSignalInfo();
    m_pAttrModel->SetObject(&m_pDB->m_vecSigAttrDef, &sig.m_vecAttr);
    m_strComment = AfxDbcQuoted(sig.m_szComment);
    m_strValueDesc = sig.m_szValueDesc;
    UpdateData(0);
}

void CSIGTab::UpdateSignalInfo() {
    const QString text =
        m_pDB && m_nShownSig >= 0 ? NameInFileText(*m_pDB, DBCOBJ_SIG, m_nShownSig) : QString();
    if (text == m_pInfo->text() && m_pInfo->isVisibleTo(this) == !text.isEmpty()) return;
    m_pInfo->setText(text);
    m_pInfo->setToolTip(text);
    m_pInfo->setVisible(!text.isEmpty());
    if (m_rcLayout.Width() > 0) LayoutControls(m_rcLayout);
}
