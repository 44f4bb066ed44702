// The main window: toolbar, status bar, and five panes in four static
// splitters, held at fixed proportions while the program starts.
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
    // The search box above the tree (Edit > Find), null before the panes exist.
    CSearchPanel* GetSearchPanel() const;

    // 1 while size changes re-apply the start-up proportions.
    int m_bProportion = 0;
    // 1 from the first maximise until the window is first restored.
    int m_bSettlingMaximized = 0;
    CSplitterWnd* m_pWndSplitter = nullptr;       // 1 row, 2 columns
    CSplitterWnd* m_pWndLeftSplitter = nullptr;   // 2 rows: database tree, platform tree
    CSplitterWnd* m_pWndRightSplitter = nullptr;  // 2 rows: inner splitter, detail tabs
    CSplitterWnd* m_pWndInnerSplitter = nullptr;  // 2 columns: tab host, node message lists
    CStatusBar* m_pWndStatusBar = nullptr;
    CToolBar* m_pWndToolBar = nullptr;

private:
    // Find, Find Next/Previous, Back and Forward.
    void RegisterFindCommands();

protected:
    void closeEvent(QCloseEvent* e) override;
    // A recorded log dropped on the window opens in the Trace sheet.
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;
};
