/*
 * Finds and runs the handlers registered for a command id. The registering methods append to one
 * table, each entry holding a command or an update handler for an inclusive id range, and OnCmdMsg
 * searches it. The earliest match of each kind wins, so registration order matters where ranges
 * overlap.
 */
#include "CmdTarget.h"

bool CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    const Entry* command = nullptr;
    const Entry* update = nullptr;
    for (const Entry& e : m_messageMap) {
        if (nID < e.nFirst || nID > e.nLast) continue;
        if (e.command && !command) command = &e;
        if (e.update && !update) update = &e;
    }
    if (!pCmdUI) {
        if (!command) return false;
        command->command(nID);
        return true;
    }
    if (update) {
        update->update(pCmdUI);
        // An update handler that only checks or renames leaves the item
        // enabled when the command has a handler.
        if (!pCmdUI->m_bEnableChanged && command) pCmdUI->Enable(1);
        return true;
    }
    if (command) {
        pCmdUI->Enable(1);
        return true;
    }
    return false;
}

void CCmdTarget::OnCommand(UINT nID, std::function<void()> fn) {
    // The wrapper drops the id, so single commands and ranges are stored as the same handler type.
    m_messageMap.push_back({nID, nID, [fn = std::move(fn)](UINT) { fn(); }, {}});
}

void CCmdTarget::OnCommandRange(UINT nFirst, UINT nLast, std::function<void(UINT)> fn) {
    m_messageMap.push_back({nFirst, nLast, std::move(fn), {}});
}

void CCmdTarget::OnUpdateCommandUI(UINT nID, std::function<void(CCmdUI*)> fn) {
    m_messageMap.push_back({nID, nID, {}, std::move(fn)});
}

void CCmdTarget::OnUpdateCommandUIRange(UINT nFirst, UINT nLast, std::function<void(CCmdUI*)> fn) {
    m_messageMap.push_back({nFirst, nLast, {}, std::move(fn)});
}
