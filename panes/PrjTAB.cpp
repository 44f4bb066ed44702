#include "PrjTAB.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include "AttrListModel.h"
#include "DetailControls.h"
#include "ReportTable.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "View.h"

CPrjTAB::CPrjTAB(QWidget* pParent)
    : QWidget(pParent),
      m_pAttrModel(new CAttrListModel(160, this)),
      m_strComment(QStringLiteral("COMMENTS:")) {
    setObjectName(QStringLiteral("PrjView"));
    resize(MapDialogRect(DluRect(0, 0, 872, 127)).Size().ToQt());
    m_pListAttr = CreateReportList(this, DluRect(10, 19, 482, 82));
    new CReportTable(m_pListAttr, m_pAttrModel, QStringLiteral("ProjectAttributes"));
    m_pEditComment = CreateTextBox(this, DluRect(507, 17, 334, 94));
    m_pCaptionAttr = CreateCaption(this, QStringLiteral("Project Attributes:"), DluRect(11, 5, 119, 11));
    m_pCaptionComment = CreateCaption(this, QStringLiteral("Project Comments:"), DluRect(507, 5, 98, 11));
    // The list takes the keyboard when the page gets the focus.
    setFocusProxy(m_pListAttr);
    UpdateData(0);
}

CPrjTAB::~CPrjTAB() = default;

void CPrjTAB::Clear() {
    m_pAttrModel->Clear();
    m_strComment.clear();
    UpdateData(0);
}

void CPrjTAB::SetCommentText(std::string_view strComment) {
    m_strComment = AfxDbcText(Unquote(strComment));
}

void CPrjTAB::FillAttributes(const std::vector<DBCAttribute>* pDefs) {
    m_pAttrModel->SetProject(pDefs);
}

void CPrjTAB::UpdateData(BOOL bSaveAndValidate) {
    if (!bSaveAndValidate) SetBoxText(m_pEditComment, m_strComment);
}

void CPrjTAB::LayoutControls(const CRect& rc) {
    int w = rc.Width();
    CRect list(rc.left, rc.top + 30, rc.left + (w - 20) / 2, rc.bottom - 20);
    CRect comment(list.right, rc.top + 30, list.right + w / 2, rc.bottom - 20);
    MoveWindow(m_pListAttr, list);
    MoveWindow(m_pEditComment, comment);
    MoveWindow(m_pCaptionAttr, CRect(list.left, rc.top, list.left + 400, rc.top + 30));
    MoveWindow(m_pCaptionComment, CRect(comment.left, rc.top, comment.left + 400, rc.top + 30));
}
