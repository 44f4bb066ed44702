#include "NavHistory.h"

#include "SelectionHub.h"

CNavHistory::CNavHistory(CSelectionHub* pHub) : m_pHub(pHub) {
    connect(pHub, &CSelectionHub::selected, this, &CNavHistory::Record);
}

void CNavHistory::Clear() {
    m_vecEntry.clear();
    m_nCurrent = -1;
}

void CNavHistory::Record(const CDbObject& obj) {
    if (m_bMoving || obj.IsNone()) return;
    // Selecting what is already current (a second click) adds nothing.
    if (m_nCurrent >= 0 && m_vecEntry[static_cast<std::size_t>(m_nCurrent)] == obj) return;
    // A new selection after going back drops the way forward, as a browser does.
    m_vecEntry.resize(static_cast<std::size_t>(m_nCurrent + 1));
    m_vecEntry.push_back(obj);
    if (m_vecEntry.size() > kMaxEntries) m_vecEntry.erase(m_vecEntry.begin());
    m_nCurrent = static_cast<int>(m_vecEntry.size()) - 1;
}

void CNavHistory::Go(int nEntry) {
    if (nEntry < 0 || nEntry >= static_cast<int>(m_vecEntry.size())) return;
    m_nCurrent = nEntry;
    m_bMoving = true;
    m_pHub->Select(m_vecEntry[static_cast<std::size_t>(nEntry)], 0, CSelectionHub::BringForward);
    m_bMoving = false;
}
