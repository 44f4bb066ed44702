// The main frame window: menu, accelerators, toolbar and status bar built from
// the resource tables, the active view, and the route every command takes
// (active view, its document, the frame, the application).
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <map>
#include <vector>

#include "CmdTarget.h"
#include "View.h"

class CDocument;
class QMenu;

enum { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5 };

// A status bar with a message pane and key indicator panes.
class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CStatusBar(QWidget* pParent = nullptr);
    // Indicator ids: ID_SEPARATOR for the message pane, string ids for the others.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void SetPaneText(int nIndex, const QString& str);
    QString GetPaneText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const { return m_ids.at(nIndex); }
    QLabel* GetPane(int nIndex) const { return m_panes.at(nIndex); }
    // The indicators, and the message pane while it shows the idle text,
    // in the language now shown.
    void RetranslateUi();

private:
    std::vector<UINT> m_ids;
    std::vector<QLabel*> m_panes;
    QString m_strIdle;
};

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBar(QWidget* pParent = nullptr) : QToolBar(pParent) {}
    // The button command ids, ID_SEPARATOR for gaps, left to right.
    std::vector<UINT> GetButtonIds() const;
    // The action's button shows no tooltip (Qt would fall back to its text).
    void SuppressToolTip(QAction* pAction);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;
};

class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from a resource id (menu, accelerators, icon, title),
    // then its bars (OnCreate) and its client area (OnCreateClient).
    virtual BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);
    virtual int OnCreate();
    virtual BOOL OnCreateClient(CCreateContext* pContext);
    // A size change; nType is SIZE_MAXIMIZED after a maximise.
    virtual void OnSize(UINT nType, int cx, int cy);

    // Builds the toolbar from a toolbar resource.
    BOOL LoadToolBar(CToolBar* pBar, UINT nIDResource);
    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    void ShowWindow(int nCmdShow);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView, BOOL bNotify = 1);
    CDocument* GetActiveDocument() const;
    // The first update of every view in the frame, parents before children.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    void SendInitialUpdate(QWidget* pWnd);
    virtual void OnUpdateFrameTitle();
    // Shows a text in the status bar's message pane.
    void SetMessageText(const QString& str);
    QString GetMessageText() const;
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    void SetStatusBar(CStatusBar* p);

    // Runs a command along the route; false when nobody handles it.
    bool RouteCommand(UINT nID);
    // Asks the update handlers along the route; a command without any
    // handler is disabled.
    void RouteUpdate(CCmdUI* pCmdUI);
    // Brings every menu item and toolbar button up to date.
    void UpdateCmdUI();
    QAction* GetCommandAction(UINT nID) const;
    QMenu* GetMenuBarPopup(int nIndex) const;

    // Views in pane order, for next and previous pane.
    virtual std::vector<CView*> GetPaneViews();
    void OnViewDestroyed(CView* pView);

    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    // Menus, prompts, tooltips, the status bar and the title in the
    // language now shown; runs on every LanguageChange.
    virtual void RetranslateUi();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    // What the frame does itself: bars shown or hidden, next and previous pane.
    bool FrameDefault(UINT nID, CCmdUI* pCmdUI);
    void ActivateNextPane(bool bPrev);
    void RebuildRecentFileMenu(QMenu* pMenu);
    QAction* CommandAction(UINT nID);
    // The command's status prompt and tooltip from the string table.
    static void ApplyPrompt(QAction* a, UINT nID);
    void RetranslateMenus();
    void ScheduleUpdateCmdUI();

    CView* m_pActiveView = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    UINT m_nIDResource = 0;
    bool m_bUpdatePending = false;
    std::map<UINT, QAction*> m_actions;
    QAction* m_pRecentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
    // The menu resource's texts, as written, of each pop-up and item.
    std::vector<std::pair<QPointer<QMenu>, const char*>> m_menuTexts;
    std::map<UINT, const char*> m_actionTexts;
    // Toolbar buttons that no menu names.
    std::vector<UINT> m_toolOnly;
};

// The application's main frame, if any.
CFrameWnd* AfxGetMainFrame();
