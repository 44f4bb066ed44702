// The way back through what the user selected: every selection the hub
// shows is recorded, and Back and Forward select the earlier and later ones
// again without recording them anew.
#pragma once

#include <QObject>
#include <vector>

#include "PaneRegistry.h"

class CSelectionHub;

class CNavHistory : public QObject {
    Q_OBJECT
public:
    explicit CNavHistory(CSelectionHub* pHub);

    bool CanGoBack() const { return m_nCurrent > 0; }
    bool CanGoForward() const { return m_nCurrent + 1 < static_cast<int>(m_vecEntry.size()); }
    void GoBack() { Go(m_nCurrent - 1); }
    void GoForward() { Go(m_nCurrent + 1); }
    // Forgets everything: the database the entries point into has gone.
    void Clear();
    const std::vector<CDbObject>& Entries() const { return m_vecEntry; }
    int Current() const { return m_nCurrent; }

    // Entries kept; the oldest go first.
    static constexpr std::size_t kMaxEntries = 500;

private:
    void Record(const CDbObject& obj);
    void Go(int nEntry);

    CSelectionHub* m_pHub;
    std::vector<CDbObject> m_vecEntry;
    int m_nCurrent = -1;
    bool m_bMoving = false;
};
