#include "MSGTab.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>

#include "AttrListModel.h"
#include "DBCFileParsa.h"
#include "DetailControls.h"
#include "MSGSIGStatic.h"
#include "MsgInfo.h"
#include "MsgListModel.h"
#include "ReportTable.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "ValueDescModel.h"
#include "View.h"

CMSGTab::CMSGTab(QWidget* pParent)
    : QWidget(pParent),
      m_pMsgModel(new CMsgListModel(this)),
      m_pAttrModel(new CAttrListModel(160, this)),
      m_pValueDescModel(new CValueDescModel(this)) {
    setObjectName(QStringLiteral("MsgView"));
    resize(MapDialogRect(DluRect(0, 0, 770, 154)).Size().ToQt());

    m_pListMsg = new QListView(this);
    new CReportTable(m_pListMsg, m_pMsgModel, QStringLiteral("Messages"));
    m_pListMsg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Equal rows let the list lay out tens of thousands of names at once.
    m_pListMsg->setUniformItemSizes(true);
    MoveWindow(m_pListMsg, MapDialogRect(DluRect(7, 24, 217, 88)));
    OnListActivated(m_pListMsg, [this](int) { OnDblclkMsgList(); });

    m_pGrid = new CMSGSIGStatic(this);
    MoveWindow(m_pGrid, MapDialogRect(DluRect(243, 25, 141, 90)));
    connect(m_pGrid, &CMSGSIGStatic::signalDoubleClicked, this, &CMSGTab::OnGridSignal);

    m_pInfo = new QLabel(this);
    m_pInfo->setObjectName(QStringLiteral("MessageInfo"));
    m_pInfo->setTextFormat(Qt::PlainText);
    m_pInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pInfo->hide();
    m_pListAttr = CreateReportList(this, DluRect(406, 19, 181, 113));
    new CReportTable(m_pListAttr, m_pAttrModel, QStringLiteral("MessageAttributes"));
    m_pEditComment = CreateTextBox(this, DluRect(599, 20, 153, 48));
    m_pListValueDesc = CreateReportList(this, DluRect(601, 81, 150, 44));
    new CReportTable(m_pListValueDesc, m_pValueDescModel, QStringLiteral("MessageValueDescriptions"));

    m_pCaption[0] = CreateCaption(this, QStringLiteral("MSG List"), DluRect(23, 7, 106, 15));
    m_pCaption[1] = CreateCaption(this, QStringLiteral("MSG Layout"), DluRect(250, 7, 94, 15));
    m_pCaption[2] = CreateCaption(this, QStringLiteral("MSG & SIG Attribute"), DluRect(436, 7, 101, 12));
    m_pCaption[3] = CreateCaption(this, QStringLiteral("Comments and Value Des"), DluRect(625, 7, 104, 13));
    setFocusProxy(m_pListMsg);
}

CMSGTab::~CMSGTab() = default;

void CMSGTab::Clear() {
    m_pDB = nullptr;
    m_nShownMsg = -1;
    UpdateMessageInfo();
    m_pMsgModel->Clear();
    m_pGrid->SetDatabase(nullptr);
    m_pGrid->viewport()->update();
    m_pAttrModel->Clear();
    m_strComment.clear();
    m_strValueDesc.clear();
    UpdateData(0);
}

void CMSGTab::FillMessages(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    m_nShownMsg = -1;
    UpdateMessageInfo();
    m_pMsgModel->SetDatabase(pDB);
    m_pGrid->SetDatabase(pDB);
}

void CMSGTab::SetCommentText(std::string_view strText) {
    m_strComment = AfxDbcText(Unquote(strText));
}

void CMSGTab::SetValueDescText(std::string_view strText) {
    m_strValueDesc.assign(strText);
}

void CMSGTab::UpdateData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) return;
    SetBoxText(m_pEditComment, m_strComment);
    m_pValueDescModel->SetList(m_strValueDesc);
}

void CMSGTab::LayoutControls(const CRect& rc) {
    m_rcLayout = rc;
    int w = rc.Width();
    int top = rc.top + 30, bottom = rc.bottom - 20;
    int listHeight = bottom - top;
    CRect list(rc.left, top, rc.left + (w - 40) / 5, bottom);
    CRect grid(list.right + 10, top, 0, bottom);
    grid.right = grid.left + (4 * w - 160) / 15;
    CRect attr(grid.right + 10, top, 0, bottom);
    attr.right = attr.left + (4 * w - 160) / 15;
    CRect comment(attr.right + 10, top, 0, top + listHeight / 2);
    comment.right = comment.left + (4 * w - 160) / 15;
    CRect valueDesc(comment.left, comment.bottom + 5, comment.right, bottom);
    MoveWindow(m_pListMsg, list);
    MoveWindow(m_pGrid, grid);
    // The message information takes the top of the attribute column, as
    // many lines as it has.
    if (m_pInfo->isVisibleTo(this)) {
        int lines = static_cast<int>(m_pInfo->text().count(QLatin1Char('\n'))) + 1;
        int height = std::min(lines * m_pInfo->fontMetrics().lineSpacing() + 4, attr.Height() * 2 / 3);
        MoveWindow(m_pInfo, CRect(attr.left, attr.top, attr.right, attr.top + height));
        attr.top += height + 2;
    }
    MoveWindow(m_pListAttr, attr);
    MoveWindow(m_pEditComment, comment);
    MoveWindow(m_pListValueDesc, valueDesc);
    const CRect* headed[4] = {&list, &grid, &attr, &comment};
    for (int i = 0; i < 4; ++i)
        MoveWindow(m_pCaption[i], CRect(headed[i]->left, rc.top, headed[i]->right, top));
}

void CMSGTab::OnDblclkMsgList() {
    // Of several selected messages, the one the user clicked last.
    QModelIndex current = m_pListMsg->currentIndex();
    if (!current.isValid() || !m_pListMsg->selectionModel()->isSelected(current) || !m_pDB) return;
    int n = m_pMsgModel->ItemAt(current.row());
    if (n < 0 || n >= static_cast<int>(m_pDB->m_vecMsg.size())) return;
    m_pGrid->SetMessage(n);
    m_pGrid->viewport()->update();
    m_nShownMsg = n;
    UpdateMessageInfo();
    const DBCMSG_T& msg = m_pDB->m_vecMsg[n];
    m_pAttrModel->SetObject(&m_pDB->m_vecMsgAttrDef, &msg.m_vecAttr);
    SetCommentText(msg.m_szComment);
    // A signal's value descriptions belong to the message shown before.
    m_strValueDesc.clear();
    UpdateData(0);
}

void CMSGTab::ShowMessage(int nMsg) {
    if (!m_pDB || nMsg < 0 || nMsg >= m_pMsgModel->ItemCount()) return;
    // The list may be sorted: the message's row, wherever it stands.
    QModelIndex index = m_pMsgModel->index(m_pMsgModel->RowOfItem(nMsg), 0);
    if (!index.isValid()) return;
    m_pListMsg->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_pListMsg->scrollTo(index);
    OnDblclkMsgList();
}

void CMSGTab::OnGridSignal(int nSig) {
    if (!m_pDB || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return;
    const DBCSIG_T& sig = m_pDB->m_vecSig[nSig];
    SetCommentText(sig.m_szComment);
    SetValueDescText(sig.m_szValueDesc);
    UpdateData(0);
}

void CMSGTab::UpdateMessageInfo() {
    const QString text = m_pDB && m_nShownMsg >= 0 ? MessageInfoText(*m_pDB, m_nShownMsg) : QString();
    if (text == m_pInfo->text() && m_pInfo->isVisibleTo(this) == !text.isEmpty()) return;
    m_pInfo->setText(text);
    m_pInfo->setVisible(!text.isEmpty());
    m_pInfo->setToolTip(text);
    if (m_rcLayout.Width() > 0) LayoutControls(m_rcLayout);
}

void CMSGTab::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) UpdateMessageInfo();
}
