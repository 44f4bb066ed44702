/*
 * Carries one selection to the panes reached through the global pane pointers, and carries it
 * across a reload as names. Select checks the object against the document's database, stores it as
 * current, updates the panes the caller did not name, then emits selected, which the navigation
 * history records. Stored indices mean something only in the database they were taken from. So
 * Remember must run before a reload replaces it, and Restore once the panes are filled from the
 * new one.
 */
#include "SelectionHub.h"

#include "DBCObjectRef.h"
#include "VelmoraDoc.h"

CSelectionHub::CSelectionHub(CVelmoraDoc* pDoc) : m_pDoc(pDoc) {}

bool CSelectionHub::IsValid(const CDbObject& obj) const {
    const CDBCFileParsa& db = m_pDoc->m_DBCFile;
    // The sign is tested before the cast, since -1 as size_t would be a huge number.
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
    // The message index stored in a signal and the sender index stored in a message are
    // range-checked too, so a dangling one gives -1 instead of a read past the vector.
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
        // Without a node (the bus, nothing, a message with no valid sender) the lists keep their
        // contents.
        if (int nNode = NodeOf(obj); nNode >= 0) {
            g_pListView->ClearLists();
            g_pListView->FillLists(pDB, nNode + 1);
        }
    }
    if (!(nShownBy & Details) && g_pDownView && !obj.IsNone())
        g_pDownView->ShowObject(obj, (nFlags & BringForward) != 0);
    else if (g_pDownView && (nFlags & BringForward))
        BringPageForward();
    // Cleared before the signal, so a listener may call Select itself; while it is set, such a
    // call returns at the top.
    m_bBusy = false;
    emit selected(obj);
}

void CSelectionHub::BringPageForward() {
    // The current object is checked again because the database may have changed since it was
    // selected.
    if (g_pDownView && !m_current.IsNone() && IsValid(m_current)) g_pDownView->ShowObject(m_current, true);
}

void CSelectionHub::Reset() {
    m_current = {};
}

std::string CSelectionHub::NameOf(const CDbObject& obj) const {
    if (!IsValid(obj)) return {};
    const CDBCFileParsa& db = m_pDoc->m_DBCFile;
    switch (obj.nKind) {
        case CDbObject::Bus:
            return "bus";
        case CDbObject::Node:
            return "node:" + db.m_vecNode[obj.nIndex].m_szName.str();
        case CDbObject::Msg:
            return "msg:" + db.m_vecMsg[obj.nIndex].m_szName.str();
        case CDbObject::Sig: {
            const DBCSIG_T& sig = db.m_vecSig[obj.nIndex];
            // A signal is named through its message, so one without a valid message gets no name
            // and Remember leaves it out.
            if (sig.m_nMsg < 0 || static_cast<size_t>(sig.m_nMsg) >= db.m_vecMsg.size()) return {};
            return "sig:" + db.m_vecMsg[sig.m_nMsg].m_szName.str() + "." + sig.m_szName.str();
        }
        default:
            return {};
    }
}

CDbObject CSelectionHub::FindByName(const std::string& strName) const {
    const CDBCFileParsa& db = m_pDoc->m_DBCFile;
    if (strName.empty() || !db.m_bLoaded) return {};
    if (strName == "bus") return {CDbObject::Bus, 0};
    DBCOBJREF_T ref = FindObjectRef(db, strName);
    if (ref.m_nError != DBCREF_OK) return {};
    // The kind is passed on unchanged, so the reference's kind numbers have to agree with
    // CDbObject::Kind.
    return {ref.m_nKind, ref.m_nIndex};
}

CSelectionHub::Memo CSelectionHub::Remember() const {
    Memo memo;
    memo.strSelected = NameOf(m_current);
    if (g_pDownView) {
        for (const CDbObject& obj : g_pDownView->GetShownObjects())
            if (std::string name = NameOf(obj); !name.empty()) memo.vecShown.push_back(std::move(name));
        memo.nPage = g_pDownView->GetPage();
    }
    return memo;
}

void CSelectionHub::Restore(const Memo& memo) {
    if (CDbObject obj = FindByName(memo.strSelected); !obj.IsNone()) Select(obj);
    if (!g_pDownView) return;
    // A signal shows its message as well; a message shown beside it is put
    // back after it, and the node last, each on its own page.
    CDbObject sig, msg, node;
    for (const std::string& name : memo.vecShown) {
        CDbObject obj = FindByName(name);
        (obj.nKind == CDbObject::Sig ? sig : obj.nKind == CDbObject::Msg ? msg : node) = obj;
    }
    const CDBCFileParsa& db = m_pDoc->m_DBCFile;
    if (!sig.IsNone()) g_pDownView->ShowObject(sig, false);
    // Skipped when the signal has already brought up this message: with a signal of message 4, a
    // remembered message 4 is not shown again, but message 7 is.
    if (!msg.IsNone() && (sig.IsNone() || db.m_vecSig[sig.nIndex].m_nMsg != msg.nIndex))
        g_pDownView->ShowObject(msg, false);
    // This slot takes whatever is neither signal nor message, including names no longer found,
    // hence the test for the exact kind.
    if (node.nKind == CDbObject::Node) g_pDownView->ShowObject(node, false);
    if (memo.nPage >= 0) g_pDownView->ShowPage(memo.nPage);
}
