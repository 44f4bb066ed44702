#include "SelectionHub.h"

#include "VelmoraDoc.h"

CSelectionHub::CSelectionHub(CVelmoraDoc* pDoc) : m_pDoc(pDoc) {}

bool CSelectionHub::IsValid(const CDbObject& obj) const {
    const CDBCFileParsa& db = m_pDoc->m_DBCFile;
    auto inRange = [&obj](size_t nSize) {
        return obj.nIndex >= 0 && static_cast<size_t>(obj.nIndex) < nSize;
    };
    switch (obj.nKind) {
        case CDbObject::None:
            return true;
        case CDbObject::Bus:
            return db.m_bLoaded != 0;
        case CDbObject::Node:
            return db.m_bLoaded && inRange(db.m_vecNode.size());
        case CDbObject::Msg:
            return db.m_bLoaded && inRange(db.m_vecMsg.size());
        case CDbObject::Sig:
            return db.m_bLoaded && inRange(db.m_vecSig.size());
        default:
            return false;
    }
}

int CSelectionHub::NodeOf(const CDbObject& obj) const {
    if (!IsValid(obj)) return -1;
    const CDBCFileParsa& db = m_pDoc->m_DBCFile;
    int nMsg = -1;
    switch (obj.nKind) {
        case CDbObject::Node:
            return obj.nIndex;
        case CDbObject::Msg:
            nMsg = obj.nIndex;
            break;
        case CDbObject::Sig:
            nMsg = db.m_vecSig[obj.nIndex].m_nMsg;
            break;
        default:
            return -1;
    }
    if (nMsg < 0 || static_cast<size_t>(nMsg) >= db.m_vecMsg.size()) return -1;
    int nNode = db.m_vecMsg[nMsg].m_nTxNode;
    return nNode >= 0 && static_cast<size_t>(nNode) < db.m_vecNode.size() ? nNode : -1;
}

void CSelectionHub::Select(const CDbObject& obj, unsigned nShownBy, unsigned nFlags) {
    if (m_bBusy || !IsValid(obj)) return;
    m_bBusy = true;
    m_current = obj;
    CDBCFileParsa* pDB = &m_pDoc->m_DBCFile;
    if (!(nShownBy & Tree) && g_pTreeView) g_pTreeView->SelectObject(obj);
    if (!(nShownBy & Diagram) && g_pDiagramView) {
        g_pDiagramView->SelectEntity(obj.nKind, obj.nIndex);
        m_pDoc->RefreshViews(g_pDiagramView->GetPaneWnd());
    }
    if (!(nShownBy & Lists) && g_pListView) {
        if (int nNode = NodeOf(obj); nNode >= 0) {
            g_pListView->ClearLists();
            g_pListView->FillLists(pDB, nNode + 1);
        }
    }
    if (!(nShownBy & Details) && g_pDownView && !obj.IsNone())
        g_pDownView->ShowObject(obj, (nFlags & BringForward) != 0);
    else if (g_pDownView && (nFlags & BringForward))
        BringPageForward();
    m_bBusy = false;
    emit selected(obj);
}

void CSelectionHub::BringPageForward() {
    if (g_pDownView && !m_current.IsNone() && IsValid(m_current)) g_pDownView->ShowObject(m_current, true);
}

void CSelectionHub::Reset() {
    m_current = {};
}
