// File > Compare with...: a second database compared with the open one in a
// sheet of the tabbed host.
#include "CompareView.h"
#include "MainTabView.h"
#include "Velmora.h"
#include "VelmoraDoc.h"

void CVelmoraApp::OnFileCompare() {
    if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return;
    QString strPath;
    if (!DoPromptFileName(strPath, true, GetDocTemplate())) return;
    OpenComparison(strPath);
}

bool CVelmoraApp::OpenComparison(const QString& strPath) {
    if (!g_pDoc || !g_pMainTabView) return false;
    // One comparison at a time: a new one takes the place of the last.
    for (CCompareView* pOld : g_pMainTabView->findChildren<CCompareView*>(Qt::FindDirectChildrenOnly))
        pOld->CloseComparison();
    CCreateContext context;
    context.m_pCurrentDoc = g_pDoc;
    if (!g_pMainTabView->AddView(
            CCompareView::tr("Compare"), [](QWidget* pParent) -> CView* { return new CCompareView(pParent); },
            &context))
        return false;
    auto* pView = static_cast<CCompareView*>(g_pMainTabView->GetLastView());
    QString strError;
    if (!pView->OpenOther(strPath, strError)) {
        pView->CloseComparison();
        AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    g_pMainTabView->GetSheets()->ActivateSheet(pView);
    return true;
}
