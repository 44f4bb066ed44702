/*
 * Builds a main window from resource tables and keeps its commands in step with the program's
 * state. Menu items, shortcuts and toolbar buttons share one QAction per command id; triggering it
 * sends the id through OnCmdMsg to the active view, the frame and then the application, stopping
 * at the first that handles it. The same route, given a CCmdUI, asks for the command's state
 * instead of running it. LoadFrame must come before InitialUpdateFrame, since it creates the
 * client widget in which the latter looks for views. Clicks, key releases, commands and changes of
 * the active view queue one deferred refresh of all those states.
 */
#include "FrameWnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "Document.h"
#include "ResourceTables.h"
#include "WinApp.h"

namespace {

// The first frame constructed; later frames do not replace it, and its destructor resets it to
// null.
CFrameWnd* g_pMainFrame = nullptr;

// The status tip of a command without a prompt. Qt takes an empty status tip
// for "no tip" and brings the idle text back, while such a command leaves the
// message area empty while it is under the mouse; a zero-width space shows as
// nothing, and GetMessageText reads it as empty.
const QString kNoPrompt = QStringLiteral("\u200B");

// Applies what an update handler decided to one action.
class CActionCmdUI : public CCmdUI {
public:
    explicit CActionCmdUI(UINT nID) : CCmdUI(nID) {}
    // m_bEnabled counts only when m_bEnableChanged is set; otherwise the action is disabled. A
    // handler that sets just a check mark should therefore enable the command too, as FrameDefault
    // does.
    void ApplyTo(QAction* a) const {
        a->setEnabled(m_bEnableChanged ? m_bEnabled : false);
        // An action becomes checkable the first time a handler sets its check and stays so. Any
        // nonzero state, 2 as well as 1, shows as checked. setChecked emits toggled, not
        // triggered, so a refresh never runs the command.
        if (m_bCheckChanged) {
            a->setCheckable(true);
            a->setChecked(m_nCheck != 0);
        }
        if (m_bTextChanged) a->setText(m_strText);
    }
};

}  // namespace

CFrameWnd* AfxGetMainFrame() {
    return g_pMainFrame;
}

CStatusBar::CStatusBar(QWidget* pParent) : QStatusBar(pParent) {
    setSizeGripEnabled(true);
}

// Replaces all panes. m_ids and m_panes stay parallel, one entry per id, which the index-based
// methods rely on.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    for (QLabel* l : m_panes) {
        removeWidget(l);
        delete l;
    }
    m_panes.clear();
    m_ids.assign(lpIDArray, lpIDArray + nIDCount);
    for (int i = 0; i < nIDCount; ++i) {
        auto* label = new QLabel(this);
        // A separator id makes the stretching message pane on the left. Being a normal widget it
        // can be covered by a temporary message, while the permanent indicators on the right stay
        // visible.
        if (lpIDArray[i] == ID_SEPARATOR) {
            m_strIdle = AfxLoadString(AFX_IDS_IDLEMESSAGE);
            label->setText(m_strIdle);
            addWidget(label, 1);
        } else {
            QString text = AfxLoadString(lpIDArray[i]);
            label->setText(text);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            // Room for the text plus 12 pixels: a text 30 pixels wide gives a pane at least 42
            // wide.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 12);
            // Lock-key states are not known here, so the indicators show greyed.
            label->setEnabled(false);
            addPermanentWidget(label);
        }
        m_panes.push_back(label);
    }
    return 1;
}

void CStatusBar::RetranslateUi() {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_ids[i] != ID_SEPARATOR) {
            m_panes[i]->setText(AfxLoadString(m_ids[i]));
            m_panes[i]->setMinimumWidth(m_panes[i]->fontMetrics().horizontalAdvance(m_panes[i]->text()) + 12);
        } else if (m_panes[i]->text() == m_strIdle) {
            // Only the idle text: a message shown stays until it is replaced.
            m_panes[i]->setText(AfxLoadString(AFX_IDS_IDLEMESSAGE));
        }
    }
    // Replaced only after the loop, which compares the panes with the old idle text; updating it
    // earlier would leave an idle pane in the previous language.
    m_strIdle = AfxLoadString(AFX_IDS_IDLEMESSAGE);
}

void CStatusBar::SetPaneText(int nIndex, const QString& str) {
    if (nIndex >= 0 && nIndex < GetCount()) m_panes[nIndex]->setText(str);
}

QString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex]->text() : QString();
}

// Reads back the ids that CommandAction stored as action data, in bar order, with ID_SEPARATOR for
// each separator.
std::vector<UINT> CToolBar::GetButtonIds() const {
    std::vector<UINT> ids;
    for (QAction* a : actions()) ids.push_back(a->isSeparator() ? ID_SEPARATOR : a->data().toUInt());
    return ids;
}

// The button exists only once the action is in this bar, so call this after addAction; before that
// it does nothing.
void CToolBar::SuppressToolTip(QAction* pAction) {
    if (QWidget* button = widgetForAction(pAction)) button->installEventFilter(this);
}

bool CToolBar::eventFilter(QObject* pWatched, QEvent* e) {
    // Only the buttons of SuppressToolTip are watched.
    if (e->type() == QEvent::ToolTip) return true;
    return QToolBar::eventFilter(pWatched, e);
}

CFrameWnd::CFrameWnd() {
    if (!g_pMainFrame) g_pMainFrame = this;
    setAcceptDrops(true);
    // Buttons and menu items follow what a click or key anywhere in the
    // window changed (a list's selection, a view's tool), as after every
    // message in an idle loop.
    qApp->installEventFilter(this);
    // Climbs from the newly focused widget to the nearest enclosing view and makes it active if it
    // belongs to this frame. When focus leaves the application, now is null and the active view is
    // kept. The 0 means the new view gets no activation call, though the old one is still told.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
            if (auto* v = dynamic_cast<CView*>(w)) {
                if (v->GetParentFrame() == this && v != m_pActiveView) SetActiveView(v, 0);
                break;
            }
        }
    });
}

// Clears the global and application pointers only if they refer to this frame, so neither is left
// dangling.
CFrameWnd::~CFrameWnd() {
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

// Returns the one action for the id, creating it on first request. Because menus, accelerators and
// toolbars all come here, enabling or checking the action changes every place it appears.
QAction* CFrameWnd::CommandAction(UINT nID) {
    auto it = m_actions.find(nID);
    if (it != m_actions.end()) return it->second;
    auto* a = new QAction(this);
    a->setData(nID);
    a->setIconVisibleInMenu(false);
    a->setShortcutContext(Qt::WindowShortcut);
    ApplyPrompt(a, nID);
    connect(a, &QAction::triggered, this, [this, nID] { RouteCommand(nID); });
    m_actions[nID] = a;
    // Adding the action to the window itself lets its shortcut work even when no menu or toolbar
    // contains it.
    addAction(a);
    return a;
}

// For "Open a file\nOpen" the line feed is at 11, so the status tip is "Open a file" and the
// tooltip "Open". Without a line feed the whole string is the status tip. QAction then falls back
// to its text for the empty tooltip, which is why LoadToolBar suppresses the tip on such buttons.
void CFrameWnd::ApplyPrompt(QAction* a, UINT nID) {
    // The string is the status prompt, then after a line feed the tooltip.
    QString prompt = AfxLoadString(nID);
    int lf = prompt.indexOf(QLatin1Char('\n'));
    QString status = lf < 0 ? prompt : prompt.left(lf);
    a->setStatusTip(status.isEmpty() ? kNoPrompt : status);
    a->setToolTip(lf >= 0 ? prompt.mid(lf + 1) : QString());
}

// Looks up without creating: null means no menu, accelerator or toolbar has asked for this id.
QAction* CFrameWnd::GetCommandAction(UINT nID) const {
    auto it = m_actions.find(nID);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu* CFrameWnd::GetMenuBarPopup(int nIndex) const {
    QList<QAction*> popups = menuBar()->actions();
    return nIndex >= 0 && nIndex < popups.size() ? popups[nIndex]->menu() : nullptr;
}

// Returns 0 if OnCreate gives -1 or OnCreateClient gives 0; the menus and actions made by then
// remain.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
    m_nIDResource = nIDResource;
    int count = 0;
    if (const RES_MENUITEM* items = ResGetMenu(nIDResource, &count)) {
        QMenu* popup = nullptr;
        QMenu* submenu = nullptr;
        for (int i = 0; i < count; ++i) {
            const RES_MENUITEM& it = items[i];
            // The table is flat, and depth places each entry: 0 starts a menu, 1 belongs to the
            // latest menu, 2 to the latest submenu. Depths 0, 1, 2, 1 with id 0 on the second
            // entry give a menu holding a submenu of one item, followed by an ordinary item.
            QMenu* parent = it.nDepth == 2 ? submenu : popup;
            if (it.nDepth == 0) {
                // Titles start empty; the source text is kept so that RetranslateMenus can fill it
                // in now and again after a language change.
                popup = menuBar()->addMenu(QString());
                m_menuTexts.emplace_back(popup, it.pszText);
                connect(popup, &QMenu::aboutToShow, this, [this, popup] {
                    RebuildRecentFileMenu(popup);
                    UpdateCmdUI();
                });
            } else if (!it.pszText) {
                if (parent) parent->addSeparator();
            } else if (it.nID == 0 && it.nDepth == 1) {
                submenu = popup ? popup->addMenu(QString()) : nullptr;
                if (submenu) {
                    m_menuTexts.emplace_back(submenu, it.pszText);
                    connect(submenu, &QMenu::aboutToShow, this, &CFrameWnd::UpdateCmdUI);
                }
            } else if (parent) {
                QAction* a = CommandAction(it.nID);
                m_actionTexts[it.nID] = it.pszText;
                parent->addAction(a);
                // Marks where RebuildRecentFileMenu puts the file names.
                if (it.nID == ID_FILE_MRU_FILE1) m_pRecentPlaceholder = a;
            }
        }
    }
    // Keys are grouped by command first because setShortcuts replaces the whole list; setting them
    // one at a time would leave a command with only its last key.
    if (const RES_ACCEL* keys = ResGetAccelerators(nIDResource, &count)) {
        std::map<UINT, QList<QKeySequence>> byCommand;
        for (int i = 0; i < count; ++i)
            byCommand[keys[i].nID] << QKeySequence(QString::fromUtf8(keys[i].pszKey),
                                                   QKeySequence::PortableText);
        for (auto& [id, seqs] : byCommand) {
            QAction* a = CommandAction(id);
            a->setShortcuts(seqs);
        }
    }
    if (CWinApp* app = AfxGetApp()) setWindowIcon(app->LoadIcon(nIDResource));
    // Texts must be in place before OnCreate: LoadToolBar takes an action with empty text for a
    // button that has no menu item.
    RetranslateMenus();
    setWindowTitle(AfxLoadString(AFX_IDS_APP_TITLE));
    if (OnCreate() == -1) return 0;
    if (!OnCreateClient(pContext)) return 0;
    // Nothing can be chosen before the first update decides what is enabled.
    UpdateCmdUI();
    return 1;
}

int CFrameWnd::OnCreate() {
    return 0;
}

// A missing context or view class counts as success and leaves the frame without a client. The
// document is attached before the view becomes the central widget, so it is known by the time of
// the initial update.
BOOL CFrameWnd::OnCreateClient(CCreateContext* pContext) {
    if (!pContext || !pContext->m_pNewViewClass) return 1;
    CView* view = pContext->m_pNewViewClass(this);
    if (!view) return 0;
    view->AttachDocument(pContext->m_pCurrentDoc);
    setCentralWidget(view->GetWnd());
    return 1;
}

void CFrameWnd::OnSize(UINT, int, int) {}

BOOL CFrameWnd::LoadToolBar(CToolBar* pBar, UINT nIDResource) {
    const RES_TOOLBAR* tb = ResGetToolBar(nIDResource);
    if (!tb) return 0;
    QPixmap strip(QString::fromUtf8(tb->pszImage));
    pBar->setIconSize(QSize(tb->cxButton, tb->cyButton));
    // Counts buttons only, since separators have no picture in the strip. With buttons 16 wide,
    // the ids A, separator, B take B's icon from x = 16, not 32.
    int image = 0;
    for (int i = 0; i < tb->nCount; ++i) {
        if (tb->pIDs[i] == ID_SEPARATOR) {
            pBar->addSeparator();
            continue;
        }
        QAction* a = CommandAction(tb->pIDs[i]);
        if (!strip.isNull())
            a->setIcon(QIcon(strip.copy(image * tb->cxButton, 0, tb->cxButton, tb->cyButton)));
        // No menu has named this action, so it takes its tooltip as text and is remembered for
        // RetranslateUi to rename.
        if (a->text().isEmpty()) {
            a->setText(a->toolTip());
            m_toolOnly.push_back(tb->pIDs[i]);
        }
        pBar->addAction(a);
        // A string without a tooltip part gives the button no tooltip.
        if (!AfxLoadString(tb->pIDs[i]).contains(QLatin1Char('\n'))) pBar->SuppressToolTip(a);
        ++image;
    }
    return 1;
}

// A window 800 by 600 with a menu 22 high gives (0, 0, 800, 578). The menu's height is its size
// hint, a hidden menu takes nothing, and the result is never negative.
CRect CFrameWnd::GetClientRect() const {
    // The client area holds the bars and the panes; the menu bar is outside it.
    int menu = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    return CRect(0, 0, width(), std::max(0, height() - menu));
}

CRect CFrameWnd::GetWindowRect() const {
    QRect r = frameGeometry();
    return CRect(r);
}

void CFrameWnd::ShowWindow(int nCmdShow) {
    switch (nCmdShow) {
        case SW_HIDE:
            hide();
            break;
        case SW_SHOWMAXIMIZED:
            showMaximized();
            break;
        default:
            show();
            break;
    }
}

// The pointer changes before the callbacks, so code they run already sees the new active view. The
// old view is always told; the new one only when bNotify is set.
void CFrameWnd::SetActiveView(CView* pView, BOOL bNotify) {
    if (pView == m_pActiveView) return;
    CView* old = m_pActiveView;
    m_pActiveView = pView;
    if (old) old->OnActivateView(0, pView, old);
    if (pView && bNotify) pView->OnActivateView(1, pView, old);
    ScheduleUpdateCmdUI();
}

// Without an active view, falls back to the document of a single-document template, or null if the
// application has no such template.
CDocument* CFrameWnd::GetActiveDocument() const {
    if (m_pActiveView) return m_pActiveView->GetDocument();
    CWinApp* app = AfxGetApp();
    auto* tmpl = app ? dynamic_cast<CSingleDocTemplate*>(app->GetDocTemplate()) : nullptr;
    return tmpl ? tmpl->GetDocument() : nullptr;
}

void CFrameWnd::SendInitialUpdate(QWidget* pWnd) {
    if (auto* v = dynamic_cast<CView*>(pWnd)) v->OnInitialUpdate();
    // Children are read after the parent's update, so a view the parent
    // created during its update gets its own right after.
    const QObjectList children = pWnd->children();
    // A copy of the child list, so children added while the nested updates run do not disturb the
    // loop. Child windows such as dialogs are skipped.
    for (QObject* o : children) {
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) SendInitialUpdate(w);
    }
}

// Picks the first pane as active before the updates run, without an activation call to it.
// bMakeVisible only activates a window already visible; it does not show a hidden one.
void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    if (!m_pActiveView) {
        std::vector<CView*> panes = GetPaneViews();
        if (!panes.empty()) SetActiveView(panes.front(), 0);
    }
    if (QWidget* client = centralWidget()) SendInitialUpdate(client);
    OnUpdateFrameTitle();
    if (bMakeVisible && isVisible()) activateWindow();
    UpdateCmdUI();
}

// Walks down from the client widget and stops at the first view on each branch, so a view nested
// in another is not listed as a pane.
std::vector<CView*> CFrameWnd::GetPaneViews() {
    std::vector<CView*> views;
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        if (auto* v = dynamic_cast<CView*>(w)) {
            views.push_back(v);
            return;
        }
        for (QObject* o : w->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) walk(c);
    };
    if (QWidget* client = centralWidget()) walk(client);
    return views;
}

// Clears the pointer directly instead of through SetActiveView, which would call OnActivateView on
// the view being destroyed.
void CFrameWnd::OnViewDestroyed(CView* pView) {
    if (m_pActiveView == pView) m_pActiveView = nullptr;
}

void CFrameWnd::OnUpdateFrameTitle() {
    CDocument* doc = GetActiveDocument();
    QString app = AfxLoadString(AFX_IDS_APP_TITLE);
    setWindowTitle(doc && !doc->GetTitle().isEmpty() ? doc->GetTitle() + QStringLiteral(" - ") + app : app);
}

void CFrameWnd::SetStatusBar(CStatusBar* p) {
    m_pStatusBar = p;
    setStatusBar(p);
}

// The temporary message is cleared first because it would cover pane 0, which is taken to be the
// message pane.
void CFrameWnd::SetMessageText(const QString& str) {
    if (!m_pStatusBar || m_pStatusBar->GetCount() == 0) return;
    m_pStatusBar->clearMessage();
    m_pStatusBar->SetPaneText(0, str);
}

// A temporary message, such as a status tip, wins over the pane it covers.
QString CFrameWnd::GetMessageText() const {
    if (!m_pStatusBar || m_pStatusBar->GetCount() == 0) return {};
    QString temp = m_pStatusBar->currentMessage();
    if (temp == kNoPrompt) return {};
    return temp.isEmpty() ? m_pStatusBar->GetPaneText(0) : temp;
}

// Order decides who wins. The document is asked from here only when no view is active, and
// FrameDefault comes after the frame's own handlers, so those can replace its standard commands.
bool CFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, pCmdUI)) return true;
    if (!m_pActiveView) {
        if (CDocument* doc = GetActiveDocument(); doc && doc->OnCmdMsg(nID, pCmdUI)) return true;
    }
    if (CCmdTarget::OnCmdMsg(nID, pCmdUI)) return true;
    if (FrameDefault(nID, pCmdUI)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, pCmdUI);
}

// With a null pCmdUI the command is carried out; otherwise only its state is reported. Returning
// false lets the application try next.
bool CFrameWnd::FrameDefault(UINT nID, CCmdUI* pCmdUI) {
    QToolBar* bar = nullptr;
    for (QToolBar* tb : findChildren<QToolBar*>()) {
        bar = tb;
        break;
    }
    switch (nID) {
        case ID_VIEW_TOOLBAR:
            if (!bar) return false;
            // isVisibleTo ignores whether the frame itself is shown, so the check mark is already
            // right during the update LoadFrame makes before the window appears.
            if (pCmdUI)
                pCmdUI->SetCheck(bar->isVisibleTo(this) ? 1 : 0), pCmdUI->Enable(1);
            else
                bar->setVisible(!bar->isVisibleTo(this));
            return true;
        case ID_VIEW_STATUS_BAR:
            if (!m_pStatusBar) return false;
            if (pCmdUI)
                pCmdUI->SetCheck(m_pStatusBar->isVisibleTo(this) ? 1 : 0), pCmdUI->Enable(1);
            else
                m_pStatusBar->setVisible(!m_pStatusBar->isVisibleTo(this));
            return true;
        case ID_NEXT_PANE:
        case ID_PREV_PANE:
            if (pCmdUI)
                pCmdUI->Enable(1);
            else
                ActivateNextPane(nID == ID_PREV_PANE);
            return true;
        default:
            return false;
    }
}

// The refresh is queued even for an unhandled command and runs after control returns to the event
// loop.
bool CFrameWnd::RouteCommand(UINT nID) {
    bool handled = OnCmdMsg(nID, nullptr);
    ScheduleUpdateCmdUI();
    return handled;
}

// A command nobody answers for is disabled.
void CFrameWnd::RouteUpdate(CCmdUI* pCmdUI) {
    if (!OnCmdMsg(pCmdUI->m_nID, pCmdUI)) pCmdUI->Enable(0);
}

void CFrameWnd::UpdateCmdUI() {
    // Cleared first, so a handler that asks for a refresh during the loop gets a new one queued,
    // while a timer already waiting finds nothing to do.
    m_bUpdatePending = false;
    for (auto& [id, action] : m_actions) {
        // The recent-file placeholder is in m_actions, but RebuildRecentFileMenu decides its
        // state.
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16) continue;
        CActionCmdUI ui(id);
        RouteUpdate(&ui);
        ui.ApplyTo(action);
    }
}

// Several requests before the event loop turns result in one pass. The timer is bound to this
// frame and does not fire once the frame is destroyed.
void CFrameWnd::ScheduleUpdateCmdUI() {
    if (m_bUpdatePending) return;
    m_bUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_bUpdatePending) UpdateCmdUI();
    });
}

// Runs each time a top-level menu is about to open and returns early for menus without a
// recent-file area.
void CFrameWnd::RebuildRecentFileMenu(QMenu* pMenu) {
    if (!m_pRecentPlaceholder) return;
    // The recent-file area is the placeholder, or the items that replaced it.
    QList<QAction*> items = pMenu->actions();
    QList<QAction*> area;
    if (items.contains(m_pRecentPlaceholder)) area << m_pRecentPlaceholder;
    for (QAction* a : m_recentActions)
        if (items.contains(a)) area << a;
    if (area.isEmpty()) return;
    int at = items.indexOf(area.first());
    // The item after the area is found before anything is removed. With Open, separator, two
    // files, separator, Exit, at is 2 and before is the item at 4; null means the area ends the
    // menu.
    QAction* before = at + area.size() < items.size() ? items[at + area.size()] : nullptr;
    for (QAction* a : area) pMenu->removeAction(a);
    // Only the file items are deleted; the placeholder is merely taken out of the menu, to return
    // when the list is empty.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();

    CWinApp* app = AfxGetApp();
    QStringList names =
        app && app->GetRecentFileList() ? app->GetRecentFileList()->GetNames() : QStringList();
    if (names.isEmpty()) {
        m_pRecentPlaceholder->setEnabled(false);
        pMenu->insertAction(before, m_pRecentPlaceholder);
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        // The id carries the position in the list: the third name gets ID_FILE_MRU_FILE1 + 2.
        UINT id = ID_FILE_MRU_FILE1 + i;
        auto* a = new QAction(this);
        a->setData(id);
        // Names wider than 400 pixels lose their middle, keeping both the start of the path and
        // the file name in view.
        QString shown = QFontMetrics(pMenu->font()).elidedText(names[i], Qt::ElideMiddle, 400);
        // The number is the mnemonic, and an ampersand in a name is doubled so it shows literally:
        // "R&D.txt" as first entry becomes "&1 R&&D.txt".
        a->setText(
            QStringLiteral("&%1 %2").arg(i + 1).arg(shown.replace(QLatin1Char('&'), QLatin1String("&&"))));
        a->setStatusTip(AfxLoadString(id));
        connect(a, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        // Inserting each item before the same neighbour keeps the list's order.
        pMenu->insertAction(before, a);
        m_recentActions.push_back(a);
    }
}

void CFrameWnd::ActivateNextPane(bool bPrev) {
    std::vector<CView*> panes = GetPaneViews();
    if (panes.empty()) return;
    // A view inside a pane (a tab of a tab host) counts as that pane.
    int current = -1;
    for (int i = 0; i < static_cast<int>(panes.size()); ++i) {
        QWidget* pw = panes[i]->GetWnd();
        if (m_pActiveView && (panes[i] == m_pActiveView || pw->isAncestorOf(m_pActiveView->GetWnd())))
            current = i;
    }
    int n = static_cast<int>(panes.size());
    // Wraps both ways: with three panes, going back from 0 gives (0 + 2) % 3 = 2. If no pane is
    // current, either direction starts at 0.
    int next = current < 0 ? 0 : (current + (bPrev ? n - 1 : 1)) % n;
    CView* target = panes[next];
    // Within a pane that hosts views, the one shown is activated.
    for (QWidget* w : target->GetWnd()->findChildren<QWidget*>()) {
        if (auto* v = dynamic_cast<CView*>(w); v && w->isVisible()) {
            target = v;
            break;
        }
    }
    // Activation comes before focus. The other way round, the focus handler would make the view
    // active without notifying it, and this call would then return early.
    SetActiveView(target, 1);
    target->GetWnd()->setFocus(Qt::TabFocusReason);
}

bool CFrameWnd::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) ScheduleUpdateCmdUI();
    return QMainWindow::event(e);
}

void CFrameWnd::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
}

// Translates from the stored source texts each time, never from what is shown, so repeated
// language changes work.
void CFrameWnd::RetranslateMenus() {
    for (auto& [menu, text] : m_menuTexts)
        if (menu) menu->setTitle(QCoreApplication::translate("Resources", text));
    for (auto& [id, text] : m_actionTexts)
        if (QAction* a = GetCommandAction(id)) a->setText(QCoreApplication::translate("Resources", text));
}

void CFrameWnd::RetranslateUi() {
    RetranslateMenus();
    // Prompts are refreshed before the toolbar-only texts, which are copied from the new tooltips.
    for (auto& [id, action] : m_actions) ApplyPrompt(action, id);
    // A toolbar button without a menu item is named by its tooltip.
    for (UINT id : m_toolOnly)
        if (QAction* a = GetCommandAction(id)) a->setText(a->toolTip());
    for (QAction* a : m_recentActions) a->setStatusTip(AfxLoadString(a->data().toUInt()));
    if (m_pStatusBar) m_pStatusBar->RetranslateUi();
    // An untitled document is named in the language shown.
    CDocument* doc = GetActiveDocument();
    CWinApp* app = AfxGetApp();
    // An empty path marks an untitled document; one with a path keeps its title. The frame title
    // is rebuilt afterwards to pick up the new name.
    if (doc && doc->GetPathName().isEmpty() && app && app->GetDocTemplate())
        app->GetDocTemplate()->SetDefaultTitle(doc);
    OnUpdateFrameTitle();
    ScheduleUpdateCmdUI();
}

// Installed on the application, so it sees every object's events; the window check leaves out
// other windows such as dialogs. It only observes and consumes nothing itself.
bool CFrameWnd::eventFilter(QObject* pWatched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease) {
        auto* w = qobject_cast<QWidget*>(pWatched);
        if (w && w->window() == this) ScheduleUpdateCmdUI();
    }
    return QMainWindow::eventFilter(pWatched, e);
}

void CFrameWnd::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A maximised window reports its state with every size change it gets,
    // which may take more than one while the window system settles.
    OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, width(), height());
}

void CFrameWnd::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    // A close that was refused leaves the program running.
    if (e->isAccepted()) QApplication::quit();
}

// One local file among the dragged items is enough; a drag of web links alone is not accepted.
void CFrameWnd::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) {
        for (const QUrl& url : e->mimeData()->urls()) {
            if (url.isLocalFile()) {
                e->acceptProposedAction();
                return;
            }
        }
    }
}

// Opens only the first local file: a web link followed by two files opens the first of the two and
// ignores the other.
void CFrameWnd::dropEvent(QDropEvent* e) {
    for (const QUrl& url : e->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        e->acceptProposedAction();
        activateWindow();
        if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(url.toLocalFile());
        return;
    }
}
