#include "SIGTab.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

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
    OnListActivated(m_pListSig, [this](int nRow) { OnDblclkSigList(nRow); });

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

void CSIGTab::Fill(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    m_pSigModel->SetDatabase(pDB);
}

void CSIGTab::UpdateData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) return;
    SetBoxText(m_pEditComment, m_strComment);
    m_pValueDescModel->SetList(m_strValueDesc);
}

void CSIGTab::LayoutControls(const CRect& rc) {
    m_rcLayout = rc;
    int w = rc.Width();
    int top = rc.top + 30, bottom = rc.bottom - 20;
    CRect list(rc.left, top, rc.left + (7 * w - 210) / 15, bottom);
    CRect attr(list.right + 10, top, 0, bottom);
    attr.right = attr.left + (5 * w - 150) / 15;
    CRect comment(attr.right + 10, top, 0, top + list.Height() / 2);
    comment.right = comment.left + (3 * w - 90) / 15;
    CRect valueDesc(comment.left, comment.bottom + 5, comment.right, bottom);
    MoveWindow(m_pListSig, list);
    if (m_pInfo->isVisibleTo(this)) {
        const int height = m_pInfo->fontMetrics().lineSpacing() + 4;
        MoveWindow(m_pInfo, CRect(attr.left, attr.top, attr.right, attr.top + height));
        attr.top += height + 2;
    }
    MoveWindow(m_pListAttr, attr);
    MoveWindow(m_pEditComment, comment);
    MoveWindow(m_pListValueDesc, valueDesc);
    const CRect* headed[3] = {&list, &attr, &comment};
    for (int i = 0; i < 3; ++i)
        MoveWindow(m_pCaption[i], CRect(headed[i]->left, rc.top, headed[i]->right, top));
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
    UpdateSignalInfo();
    m_pAttrModel->SetObject(&m_pDB->m_vecSigAttrDef, &sig.m_vecAttr);
    m_strComment = AfxDbcText(Unquote(sig.m_szComment));
    m_strValueDesc = sig.m_szValueDesc;
    UpdateData(0);
}

void CSIGTab::UpdateSignalInfo() {
    const QString text = m_pDB && m_nShownSig >= 0 ? NameInFileText(*m_pDB, DBCOBJ_SIG, m_nShownSig) : QString();
    if (text == m_pInfo->text() && m_pInfo->isVisibleTo(this) == !text.isEmpty()) return;
    m_pInfo->setText(text);
    m_pInfo->setToolTip(text);
    m_pInfo->setVisible(!text.isEmpty());
    if (m_rcLayout.Width() > 0) LayoutControls(m_rcLayout);
}
