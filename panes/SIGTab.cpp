#include "SIGTab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <algorithm>
#include <QTableView>

#include "AttrListModel.h"
#include "DBCFileParsa.h"
#include "DetailControls.h"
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
    // Columns that widen may leave the page too narrow for the list above
    // the others, or narrow ones make room for it.
    connect(m_pListSig->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (m_rcLayout.Width() > 0 && m_bStacked != (SigListWidthNeeded() <= m_rcLayout.Width()))
            LayoutControls(m_rcLayout);
    });
    OnListActivated(m_pListSig, [this](int nRow) { OnDblclkSigList(nRow); });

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
    m_strComment.clear();
    m_strValueDesc.clear();
    UpdateData(0);
}

void CSIGTab::Fill(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    m_pSigModel->SetDatabase(pDB);
}

void CSIGTab::UpdateData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) return;
    SetBoxText(m_pEditComment, m_strComment);
    m_pValueDescModel->SetList(m_strValueDesc);
}

int CSIGTab::SigListWidthNeeded() const {
    // Every column as fitted, the frame and room for a vertical scroll bar.
    const QHeaderView* header = m_pListSig->horizontalHeader();
    int width = 2 * m_pListSig->frameWidth() + m_pListSig->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) width += header->sectionSize(c);
    return width;
}

void CSIGTab::LayoutControls(const CRect& rc) {
    m_rcLayout = rc;
    int w = rc.Width();
    int top = rc.top + PageCaptionHeight(this), bottom = rc.bottom - kPageBottomMargin;
    // Where the page is wide enough to show every column of the signal
    // list, and high enough to keep kMinStackedRows of its rows above the
    // others, the list takes the whole width and the attributes, comment
    // and value descriptions go in a row under it.
    const int rowHeight = m_pListSig->verticalHeader()->defaultSectionSize();
    const int listTop = top, listBottom = top + (bottom - top) * 3 / 5;
    const int rowsStacked = (listBottom - listTop - m_pListSig->horizontalHeader()->sizeHint().height() -
                             2 * m_pListSig->frameWidth()) /
                            std::max(1, rowHeight);
    m_bStacked = SigListWidthNeeded() <= w && rowsStacked >= kMinStackedRows;
    CRect list, attr, comment, valueDesc, commentCaption;
    if (m_bStacked) {
        const int lowerTop = listBottom + PageCaptionHeight(this);
        list = CRect(rc.left, listTop, rc.right, listBottom);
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
    MoveWindow(m_pListAttr, attr);
    MoveWindow(m_pEditComment, comment);
    MoveWindow(m_pListValueDesc, valueDesc);
    MoveWindow(m_pCaption[0], CRect(list.left, rc.top, list.right, top));
    MoveWindow(m_pCaption[2], commentCaption);
}

void CSIGTab::ShowSignal(int nSig) {
    if (!m_pDB || nSig < 0 || nSig >= m_pSigModel->ItemCount()) return;
    // The list may be sorted: the signal's row, wherever it stands.
    QModelIndex index = m_pSigModel->index(m_pSigModel->RowOfItem(nSig), 0);
    if (!index.isValid()) return;
    m_pListSig->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pListSig->scrollTo(index);
    OnDblclkSigList(index.row());
}

void CSIGTab::OnDblclkSigList(int nRow) {
    if (nRow < 0 || !m_pDB || nRow >= m_pSigModel->rowCount()) return;
    int n = m_pSigModel->ItemAt(nRow);
    if (n < 0 || n >= static_cast<int>(m_pDB->m_vecSig.size())) return;
    const DBCSIG_T& sig = m_pDB->m_vecSig[n];
    m_nShownSig = n;
    m_pAttrModel->SetObject(&m_pDB->m_vecSigAttrDef, &sig.m_vecAttr);
    m_strComment = AfxDbcText(Unquote(sig.m_szComment));
    m_strValueDesc.assign(sig.m_szValueDesc);
    UpdateData(0);
}
