#include "Document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "FrameWnd.h"
#include "TextCodec.h"
#include "View.h"
#include "WinApp.h"

CDocument::CDocument() = default;

CDocument::~CDocument() {
    for (CView* v : m_viewList) v->AttachDocument(nullptr);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(0);
    return 1;
}

BOOL CDocument::OnOpenDocument(const QString& strPath) {
    auto ReportUnreadable = [&](const std::string& strError) {
        AfxMessageBox(QCoreApplication::translate("CDocument", "打开文档失败。\n\n%1\n%2")
                          .arg(strPath, AfxEngineReason(strError)),
                      MB_OK | MB_ICONEXCLAMATION);
    };
    // The file is read as it is loaded, a chunk at a time, so that a large
    // one is never held in memory whole.
    CArchive ar(CArchive::load);
    std::string error;
    if (!ar.Open(QFile::encodeName(strPath).toStdString(), error)) {
        ReportUnreadable(error);
        return 0;
    }
    DeleteContents();
    SetModifiedFlag(1);
    Serialize(ar);
    SetModifiedFlag(0);
    if (ar.IsError()) {
        // The old contents are gone and the new ones are incomplete: the
        // document is left empty and untitled rather than showing part of
        // the file.
        ReportUnreadable(ar.GetError());
        DeleteContents();
        ClearPathName();
        if (m_pDocTemplate) m_pDocTemplate->SetDefaultTitle(this);
        return 0;
    }
    return 1;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::SetTitle(const QString& strTitle) {
    m_strTitle = strTitle;
    for (CView* v : m_viewList) {
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle();
    }
}

void CDocument::SetPathName(const QString& strPath, BOOL bAddToMRU) {
    m_strPathName = QFileInfo(strPath).absoluteFilePath();
    SetTitle(QFileInfo(strPath).fileName());
    if (bAddToMRU && AfxGetApp()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, void* pHint) {
    // Copy: an update may create or remove views.
    std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

void CDocument::AddView(CView* pView) {
    for (CView* v : m_viewList)
        if (v == pView) return;
    m_viewList.push_back(pView);
}

void CDocument::RemoveView(CView* pView) {
    std::erase(m_viewList, pView);
}

bool CDocument::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (CCmdTarget::OnCmdMsg(nID, pCmdUI)) return true;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, pCmdUI);
}
