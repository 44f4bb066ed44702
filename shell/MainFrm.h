// The main window: toolbar, status bar, and five panes in four static
// splitters, held at proportions of the window until the user drags a bar;
// View > Details only gives the right column to the detail tabs alone.
#pragma once

#include "FrameWnd.h"
#include "Splitter.h"

class CSearchPanel;

class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    int OnCreate() override;
    BOOL OnCreateClient(CCreateContext* pContext) override;
    void OnSize(UINT nType, int cx, int cy) override;
    std::vector<CView*> GetPaneViews() override;
    // The diagram's commands (zoom, print) reach the diagram whichever pane
    // is active while a file is open.
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    // The window's geometry, the splitter bars and the detail tab as the
    // user left them, from the settings; false when none were kept (the
    // start-up proportions then apply).
    bool RestoreWindowState();
    void SaveWindowState() const;
    // Moves the bar above the detail tabs up, as far as the panes above can
    // give, until the tabs show four rows of their lists.
    void KeepDetailRows();
    // The detail tabs alone in the right column, or the panes above them back.
    void SetDetailsOnly(bool bOn);
    bool IsDetailsOnly() const { return m_bDetailsOnly != 0; }
    // The search box above the tree (Edit > Find), null before the panes exist.
    CSearchPanel* GetSearchPanel() const;

    // Of the height the right column's panes share, what the detail tabs get
    // while the proportions hold.
    static constexpr double kDetailShare = 0.45;
    // 1 while size changes re-apply the proportions: from when the client
    // area is built until the user drags a bar.
    int m_bProportion = 0;
    // 1 while the detail tabs fill the right column; the bar above them
    // then waits at m_nUpperBeforeDetails.
    int m_bDetailsOnly = 0;
    int m_nUpperBeforeDetails = 0;
    CSplitterWnd* m_pWndSplitter = nullptr;       // 1 row, 2 columns
    CSplitterWnd* m_pWndLeftSplitter = nullptr;   // 2 rows: database tree, platform tree
    CSplitterWnd* m_pWndRightSplitter = nullptr;  // 2 rows: inner splitter, detail tabs
    CSplitterWnd* m_pWndInnerSplitter = nullptr;  // 2 columns: tab host, node message lists
    CStatusBar* m_pWndStatusBar = nullptr;
    CToolBar* m_pWndToolBar = nullptr;

private:
    // Find, Find Next/Previous, Back and Forward.
    void RegisterFindCommands();
    // The proportions for the panes' present size.
    void ApplyProportions();

protected:
    void closeEvent(QCloseEvent* e) override;
    // A recorded log dropped on the window opens in the Trace sheet.
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;
};
