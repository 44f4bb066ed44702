// Command routing by command id: each target keeps a table of command and
// update handlers, and a command goes along a route of targets until one
// handles it.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "Afx.h"

// What an update handler may change of a command's user-interface items.
class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = 1) {
        m_bEnabled = bOn != 0;
        m_bEnableChanged = true;
    }
    virtual void SetCheck(int nCheck = 1) {
        m_nCheck = nCheck;
        m_bCheckChanged = true;
    }
    virtual void SetText(const QString& str) {
        m_strText = str;
        m_bTextChanged = true;
    }

    UINT m_nID;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = 0;
    bool m_bCheckChanged = false;
    QString m_strText;
    bool m_bTextChanged = false;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // With pCmdUI null, runs the command's handler; otherwise runs its update
    // handler, or enables it when there is only a command handler. Returns
    // whether this target handles the command.
    virtual bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

protected:
    void OnCommand(UINT nID, std::function<void()> fn);
    void OnCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> fn);
    void OnUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> fn);
    void OnUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn);

private:
    struct Entry {
        UINT nFirst, nLast;
        std::function<void(UINT)> command;
        std::function<void(CCmdUI*)> update;
    };
    std::vector<Entry> m_messageMap;
};
