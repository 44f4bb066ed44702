// The main window: toolbar, status bar, and five panes in four static
// splitters, held at fixed proportions while the program starts.
#pragma once

#include "FrameWnd.h"
#include "Splitter.h"

class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    int OnCreate() override;
    BOOL OnCreateClient(CCreateContext* pContext) override;
    void OnSize(UINT nType, int cx, int cy) override;
    std::vector<CView*> GetPaneViews() override;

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
};
