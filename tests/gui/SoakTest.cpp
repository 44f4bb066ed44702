// A soak of the window as a user drives it: random actions drawn by a seed
// from a table of weighted actions (opening files, clicks and double-clicks
// on every pane, keys, zoom, sorting, tabs, resizing, closing), each followed
// by a check that nothing is left half-done and that the panes agree on the
// selection. A failure names the seed, the action and the actions before it;
// `soak_test --seed N [--actions N]` (or VELMORA_SOAK_SEED and
// VELMORA_SOAK_ACTIONS) replays it; VELMORA_SOAK_TRACE=1 lists every action.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "DBCListView.h"
#include "DBCTreeView.h"
#include "DownView.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "MainFrm.h"
#include "PrjTAB.h"
#include "ReportModel.h"
#include "SIGTab.h"
#include "SearchPanel.h"
#include "ShellFixture.h"
#include "SoakSupport.h"
#include "TabPage.h"
#include "TraceView.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"

namespace {

// Odd corners in one file: a node without messages, a sender nobody
// declared, an extended id, overlapping signals, a message of two senders,
// nested multiplexing with a signal past the message's length, a message
// without bytes, Chinese comments.
const char kOddCorners[] = R"(VERSION ""
NS_ :
BS_:
BU_: ECU GW BODY IDLE
VAL_TABLE_ Gear 0 "P" 1 "R" 2 "N" 3 "D" ;
BO_ 100 Engine: 8 ECU
 SG_ Rpm : 0|16@1+ (0.25,0) [0|16383.75] "rpm" GW,BODY
 SG_ Temp : 16|8@1- (1,-40) [-40|215] "degC" GW
 SG_ Shared : 12|8@1+ (1,0) [0|255] "" GW
BO_ 200 Mux: 4 GW
 SG_ Sel M : 0|8@1+ (1,0) [0|3] "" ECU
 SG_ A m0 : 8|16@1+ (1,0) [0|0] "" ECU
 SG_ B m1 : 15|8@0+ (1,0) [0|0] "" ECU
 SG_ Far m1 : 40|16@1+ (1,0) [0|0] "" ECU
 SG_ Sub m1M : 24|4@1+ (1,0) [0|15] "" ECU
 SG_ Deep m0 : 28|4@1+ (1,0) [0|15] "" ECU
BO_ 2147484672 Ext: 8 Vector__XXX
 SG_ Raw : 7|64@0+ (1,0) [0|0] "" BODY
BO_ 300 Empty: 0 BODY
CM_ "数据库注释";
CM_ BU_ GW "网关";
CM_ BO_ 100 "Engine frame";
CM_ SG_ 100 Rpm "Engine \"speed\"";
BA_DEF_ BO_ "GenMsgCycleTime" INT 0 10000;
BA_DEF_DEF_ "GenMsgCycleTime" 100;
BA_ "GenMsgCycleTime" BO_ 100 10;
VAL_ 200 Sel 0 "Zero" 1 "One" ;
BO_TX_BU_ 100 : ECU,GW;
SG_MUL_VAL_ 200 Deep Sub 0-0;
)";

// More nodes than a byte of a tree item's code can count.
std::string ManyNodes() {
    // Builds a ring of 300 nodes: node i sends message i + 1, and its two signals are received by
    // node (i + 1) % 300. For i = 299 that is message 300 named M299, sent by N299 and received by
    // N0, so each node both sends and receives.
    std::string text = "BU_:";
    for (int i = 0; i < 300; ++i) text += " N" + std::to_string(i);
    text += "\n";
    for (int i = 0; i < 300; ++i) {
        std::string rx = "N" + std::to_string((i + 1) % 300);
        // The id is i + 1, so the ids run from 1 to 300 with no repeat and no id 0.
        text +=
            "BO_ " + std::to_string(i + 1) + " M" + std::to_string(i) + ": 8 N" + std::to_string(i) + "\n";
        // The two signals take bits 0-7 and 8-15 of the eight bytes, so here, unlike in the odd
        // corners, nothing overlaps.
        text += " SG_ S" + std::to_string(i) + "a : 0|8@1+ (1,0) [0|0] \"\" " + rx + "\n";
        text += " SG_ S" + std::to_string(i) + "b : 8|8@1+ (1,0) [0|0] \"\" " + rx + "\n";
    }
    return text;
}

// What an action may leave out of step, by design.
enum Effect : unsigned {
    // No allowance: the panes are held to whatever they were already expected to follow. The other
    // values are single bits, so one action can carry several of them.
    kPlain = 0,
    kDetailsOwn = 1,  // worked the detail pages, which then show what the user chose there
    kListsClick = 2,  // a click in the node message lists shows its object on the pages only
    kReload = 4,      // a reload puts back the selection, and the pages on what they showed
};

}  // namespace

// Drives one window through a seeded run. SetUp fixes the seed, the length and the files; Soak
// then draws actions from kActions, lets the events settle and asks Disagreement about the result.
// The m_b flags carry over from one action to the next what the panes may still be expected to
// show.
class SoakTest : public ShellTest {
protected:
    using Run = unsigned (SoakTest::*)(std::string& what);
    // The weight is a share of the sum of the weights, which Soak adds up itself, so a new entry
    // needs no change to the others.
    struct Action {
        const char* name;
        int weight;
        Run run;
    };

    void SetUp() override {
        ShellTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function but not this one. Without this
        // check the run would go on with a half-built window.
        if (HasFatalFailure()) return;
        const QByteArray seedEnv = qgetenv("VELMORA_SOAK_SEED");
        // The command line wins over the environment, and a random seed is the last resort.
        // bSeedGiven is tested rather than the number, so that --seed 0 counts as given. The ull
        // factor makes the sum 64 bits wide before the two draws are joined. An environment value
        // that is no number reads as 0.
        m_nSeed = g_soakOptions.bSeedGiven ? g_soakOptions.nSeed
                  : !seedEnv.isEmpty()     ? seedEnv.toULongLong()
                                           : std::random_device{}() * 65536ull + std::random_device{}();
        // A count of zero or less on the command line falls through to the environment, whose
        // reader gives 0 when the variable is unset or no number; the next line then turns that
        // into 300.
        m_nActions = g_soakOptions.nActions > 0 ? g_soakOptions.nActions
                                                : qEnvironmentVariableIntValue("VELMORA_SOAK_ACTIONS");
        if (m_nActions <= 0) m_nActions = 300;
        // Being set to something is what counts here, so a value of 0 switches the trace on as
        // well.
        m_bTrace = !qEnvironmentVariableIsEmpty("VELMORA_SOAK_TRACE");
        // Must come before MakeFiles, which shuffles with the same generator. File choice and
        // actions share one stream, so a seed replays a run only with the same build, the same
        // corpus and the same action table.
        m_rng.seed(m_nSeed);
        // With two seeds of 20 digits the line has 83 characters, which fits the 96 bytes the
        // crash report keeps for it. A longer text here would be cut there.
        const std::string seedLine = "soak seed " + std::to_string(m_nSeed) +
                                     " (VELMORA_SOAK_SEED=" + std::to_string(m_nSeed) + " replays it)\n";
        // Printed and flushed at the start, since buffered output is lost when a signal kills the
        // process.
        std::fputs(seedLine.c_str(), stdout);
        std::fflush(stdout);
        // The text is copied into a static buffer, so the local string may go out of scope.
        // Installed before any file is made or action run, so that those are covered too.
        SoakInstallCrashReport(seedLine.c_str());
        // A modal window nobody answers would stop the run: it is closed and noted.
        QObject::connect(&m_modalWatch, &QTimer::timeout, [this] {
            // A modal exec() runs an event loop of its own, in which this timer still fires; that
            // is how a blocked action gets going again. One window is closed per tick, so stacked
            // ones take several. The note takes the ring slot of the pending action, which Soak
            // notes again after the action returns.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                Log("  (closed a modal window: " + modal->windowTitle().toStdString() + ")");
                modal->close();
            }
        });
        // The lambda needs no context object: the timer is a member, so the connection ends with
        // the fixture it captured.
        m_modalWatch.start(50);
        MakeFiles();
    }
    void TearDown() override {
        // Stopped first, so that no tick looks for modal windows while the base class takes the
        // window down.
        m_modalWatch.stop();
        ShellTest::TearDown();
    }

    // Fills m_files, from which Open and Compare draw by index. The order of the entries is
    // therefore part of what a seed means: adding or moving one changes which file a given draw
    // opens.
    void MakeFiles() {
        // Writes the bytes as they are, without text mode, so the UTF-8 comments and the line ends
        // stay unchanged. The QFile closes at the end of the lambda, which flushes it before
        // anything opens the path. The path joins the list even when the file could not be
        // written.
        auto write = [this](const char* name, const std::string& text) {
            QString path = m_dir.filePath(QString::fromLatin1(name));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
            m_files << path;
        };
        m_files << kSample;
        write("odd_corners.dbc", kOddCorners);
        write("many_nodes.dbc", ManyNodes());
        write("nothing.dbc", "BU_:\n");
        // The one signal here has a length of zero bits.
        write("rejected.dbc", "BU_: ECU\nBO_ 100 Frame: 8 ECU\n SG_ Broken : 0|0@1+ (1,0) [0|0] \"\" ECU\n");
        // Listed but not created, so that opening a path with no file behind it is among the
        // draws.
        m_files << m_dir.filePath(QStringLiteral("missing.dbc"));
        // A few real files, chosen by the seed; the run does without them.
        std::vector<QString> real;
        // With an error code the iterator's constructor does not throw: a corpus directory that
        // does not exist simply gives no entries.
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(VELMORA_DBC_CORPUS, ec))
            if (e.path().extension() == ".dbc") real.push_back(QString::fromStdString(e.path().string()));
        // Directory order is unspecified, so the paths are sorted before the shuffle; otherwise
        // the same seed could choose different files.
        std::sort(real.begin(), real.end());
        std::shuffle(real.begin(), real.end(), m_rng);
        real.resize(std::min<size_t>(real.size(), 5));  // the same for every length of run
        for (const QString& path : real) m_files << path;
    }

    // Random numbers in [0, n).
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // Pick(100) gives 0 to 99, so Chance(70) holds for 0 to 69. It uses up a draw whatever the
    // answer, so adding a call shifts all the choices after it.
    bool Chance(int nPercent) { return Pick(100) < nPercent; }
    // A widget of zero width or height gives coordinate 0 rather than an empty range. The braces
    // matter for replay: a braced list is evaluated left to right, so x is drawn before y with any
    // compiler.
    QPoint AnyPoint(const QWidget* w) {
        return {Pick(std::max(1, w->width())), Pick(std::max(1, w->height()))};
    }
    static std::string Str(QPoint p) {
        return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    }

    // Notes an action; a pending one (under way) is noted only where a
    // crash report finds it, and the finished one takes its place.
    void Log(const std::string& line, bool bPending = false) {
        SoakNote(line.c_str(), bPending);
        // Pending lines stay out of m_log, which feeds the failure message of a run that is still
        // alive; they matter to the crash report alone.
        if (bPending) return;
        m_log.push_back(line);
        if (m_log.size() > kSoakRingSize) m_log.pop_front();
    }

    // These look the pane up afresh on each call instead of keeping a pointer, since an action may
    // replace it. A global that is null or of another class gives null.
    CDBCTreeView* Tree() { return dynamic_cast<CDBCTreeView*>(g_pTreeView); }
    CDBCListView* Lists() { return dynamic_cast<CDBCListView*>(g_pListView); }
    CDownView* Down() { return dynamic_cast<CDownView*>(g_pDownView); }
    CVelmoraView* Diagram() { return dynamic_cast<CVelmoraView*>(g_pDiagramView); }
    CVelmoraDoc* Doc() { return g_pDoc; }
    bool Loaded() { return Doc() && Doc()->m_DBCFile.m_bLoaded; }

    // A place to click: a widget, the item view it belongs to (if any) and
    // what working it may leave out of step.
    struct Target {
        // The name is more than a label: PointIn compares it with "diagram" to aim at an entity,
        // so the two must change together. The widget is what receives the mouse events, for a
        // scrolling view its viewport, while the view answers questions about items. The pointers
        // are good for the current action and are not kept beyond it.
        std::string name;
        QWidget* widget = nullptr;
        QAbstractItemView* view = nullptr;
        unsigned effect = kPlain;
    };
    // The order counts, because AnyTarget treats the first four entries as the main panes. A
    // missing pane lets the next entry move up into that group.
    std::vector<Target> Targets() {
        std::vector<Target> out;
        if (CDBCTreeView* tree = Tree()) out.push_back({"tree", tree->viewport(), tree, kPlain});
        if (CVelmoraView* diagram = Diagram())
            out.push_back({"diagram", diagram->viewport(), nullptr, kPlain});
        if (CDBCListView* lists = Lists()) out.push_back({"lists", lists->viewport(), lists, kListsClick});
        if (auto* platform = dynamic_cast<QAbstractItemView*>(frame->m_pWndLeftSplitter->GetPane(1, 0)))
            out.push_back({"platform", platform->viewport(), platform, kPlain});
        if (g_pMainTabView) out.push_back({"sheets", g_pMainTabView->GetSheets(), nullptr, kPlain});
        if (CDownView* down = Down()) {
            out.push_back({"detail tabs", down->GetTabCtrl()->GetTabBar(), nullptr, kPlain});
            // findChildren goes down through all levels and also finds the pages behind other
            // tabs, hence the visibility test. A header is itself an item view, so it is left out
            // here; Sort clicks the headers.
            for (QAbstractItemView* v : down->findChildren<QAbstractItemView*>())
                if (v->isVisible() && !qobject_cast<QHeaderView*>(v))
                    out.push_back({std::string("detail ") + v->metaObject()->className() + " " +
                                       v->objectName().toStdString(),
                                   v->viewport(), v, kDetailsOwn});
            for (QPlainTextEdit* box : down->findChildren<QPlainTextEdit*>())
                if (box->isVisible()) out.push_back({"detail text", box->viewport(), nullptr, kDetailsOwn});
            // Without a message page the grid is null and the block is skipped. The grid and its
            // mux choice are no item views, so the search above does not find them.
            if (CMSGSIGStatic* grid = down->GetMsgPage() ? down->GetMsgPage()->GetGrid() : nullptr;
                grid && grid->isVisible()) {
                out.push_back({"grid", grid, nullptr, kDetailsOwn});
                if (grid->GetMuxSelector() && grid->GetMuxSelector()->isVisible())
                    out.push_back({"mux choice", grid->GetMuxSelector(), nullptr, kDetailsOwn});
            }
        }
        return out;
    }
    // Expects at least one target. With ten of them a main pane is drawn with a chance of 0.6 / 4
    // + 0.4 / 10 = 19 %, any other with 0.4 / 10 = 4 %.
    Target AnyTarget() {
        std::vector<Target> all = Targets();
        // The main panes first, so that the many detail lists do not crowd them out.
        return Chance(60) ? all[Pick(std::min<int>(4, all.size()))] : all[Pick(all.size())];
    }

    // A point on an item of the view (scrolled to, its parents opened), or
    // anywhere in the widget.
    QPoint PointIn(const Target& t, std::string& what) {
        // Three aims in turn: an item of the view, an entity of the diagram, any point at all.
        // Each falls through to the next when it finds nothing, so a point comes back even for an
        // empty view.
        if (t.view && t.view->model() && Chance(70)) {
            QAbstractItemModel* model = t.view->model();
            QModelIndex index;
            QModelIndex parent = t.view->rootIndex();
            // Walks down from the root. At each level it takes a random cell, stops there in 30 %
            // of cases or at a leaf, and otherwise goes on among the children. An empty model ends
            // the loop at once with an invalid index.
            while (int rows = model->rowCount(parent)) {
                index = model->index(Pick(rows), Pick(std::max(1, model->columnCount(parent))), parent);
                if (!Chance(70) || !model->hasChildren(index)) break;
                // Children hang by convention from column 0, so the descent changes to that column
                // whichever one was drawn.
                parent = model->index(index.row(), 0, parent);
            }
            if (index.isValid()) {
                // Has to come before visualRect: scrolling opens the collapsed parents and brings
                // the item into the viewport, and the rectangle is in viewport coordinates.
                t.view->scrollTo(index);
                QRect r = t.view->visualRect(index);
                // An item that is not shown has an invalid rectangle; the other aims are then
                // tried.
                if (r.isValid()) {
                    what += " on row " + std::to_string(index.row()) + " column " +
                            std::to_string(index.column());
                    return r.center();
                }
            }
        }
        if (t.name == "diagram" && Chance(60)) {
            CVelmoraView* diagram = Diagram();
            const CEntity* e = nullptr;
            if (int n = int(diagram->GetSigs().size()) + int(diagram->GetMsgs().size()) +
                        int(diagram->GetNodes().size())) {
                // One number covers the three lists laid end to end, and the middle test takes the
                // signals off k for the last branch as well. With 5 signals, 3 messages and 2
                // nodes, k = 6 becomes 1 and gives message 1; k = 9 becomes 4, is past the
                // messages, and gives node 4 - 3 = 1.
                int k = Pick(n);
                if (k < int(diagram->GetSigs().size()))
                    e = &diagram->GetSigs()[k];
                else if ((k -= int(diagram->GetSigs().size())) < int(diagram->GetMsgs().size()))
                    e = &diagram->GetMsgs()[k];
                else
                    e = &diagram->GetNodes()[k - int(diagram->GetMsgs().size())];
            }
            if (e) {
                CPoint p((e->m_rect.left + e->m_rect.right) / 2, (e->m_rect.top + e->m_rect.bottom) / 2);
                // The view is moved first and the point converted afterwards, so that the click
                // uses the position after the scroll.
                diagram->CenterOnLogical(p);
                diagram->LogicalToDevice(&p);
                what += " on an entity";
                return p.ToQt();
            }
        }
        return AnyPoint(t.widget);
    }

    // The actions. Each says what it did in `what` and returns its Effect.
    unsigned Open(std::string& what) {
        QString path = m_files[Pick(m_files.size())];
        what += " " + QFileInfo(path).fileName().toStdString();
        // Half of the openings go through the menu command and half straight to the application
        // object, so both ways in are exercised with the same files.
        if (Chance(50)) {
            nextOpenFile = path;
            frame->RouteCommand(ID_FILE_OPEN);
        } else {
            theApp.OpenDocumentFile(path);
        }
        return kPlain;
    }
    unsigned OpenRecent(std::string& what) {
        // Relies on the four recent-file ids being consecutive. The text counts from 1, so n = 0
        // is noted as 1. A disabled entry is noted but not run.
        int n = Pick(4);
        what += " " + std::to_string(n + 1);
        if (Enabled(ID_FILE_MRU_FILE1 + n)) frame->RouteCommand(ID_FILE_MRU_FILE1 + n);
        return kPlain;
    }
    unsigned Close(std::string&) {
        frame->RouteCommand(ID_FILE_CLOSE);
        return kPlain;
    }
    unsigned Click(std::string& what) {
        Target t = AnyTarget();
        what += " " + t.name;
        QPoint p = PointIn(t, what);
        what += " " + Str(p);
        QTest::mouseClick(t.widget, Chance(90) ? Qt::LeftButton : Qt::RightButton, {}, p);
        // The effect comes from the fixture's own copy of the target, so it can still be read if
        // the click destroyed the widget.
        return t.effect;
    }
    unsigned DoubleClick(std::string& what) {
        Target t = AnyTarget();
        what += " " + t.name;
        QPoint p = PointIn(t, what);
        what += " " + Str(p);
        QTest::mouseDClick(t.widget, Qt::LeftButton, {}, p);
        // The allowance for the lists is for a single click; after a double-click there the tree
        // has to agree with the hub.
        return t.effect == kListsClick ? kPlain : t.effect;
    }
    unsigned Key(std::string& what) {
        static const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        } keys[] = {
            {"Up", Qt::Key_Up, {}},        {"Down", Qt::Key_Down, {}},
            {"Left", Qt::Key_Left, {}},    {"Right", Qt::Key_Right, {}},
            {"Home", Qt::Key_Home, {}},    {"End", Qt::Key_End, {}},
            {"PgUp", Qt::Key_PageUp, {}},  {"PgDn", Qt::Key_PageDown, {}},
            {"Enter", Qt::Key_Return, {}}, {"Escape", Qt::Key_Escape, {}},
            {"F5", Qt::Key_F5, {}},        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
            {"Tab", Qt::Key_Tab, {}},      {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
            {"Space", Qt::Key_Space, {}},  {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
        };
        const auto& k = keys[Pick(std::size(keys))];
        unsigned effect = kPlain;
        QWidget* to = QApplication::focusWidget();
        // Mostly the key goes where the focus already is, as it would for a user. Without a focus
        // widget, or in 40 % of cases, another pane is given the focus first.
        if (!to || Chance(40)) {
            Target t = AnyTarget();
            // An item view handles its keys itself, so the focus goes to the view and not to the
            // viewport that takes the mouse.
            to = t.view ? t.view : t.widget;
            to->setFocus(Qt::OtherFocusReason);
            what += " in " + t.name;
        } else {
            what += std::string(" in focused ") + to->metaObject()->className();
        }
        // Worked out before the key is sent, since the key may destroy the widget. F5 pressed in
        // the detail pages carries both bits, 1 | 4 = 5.
        if (Down() && Down()->isAncestorOf(to)) effect = kDetailsOwn;
        if (k.key == Qt::Key_F5) effect |= kReload;
        what += std::string(" ") + k.name;
        QTest::keyClick(to, k.key, k.mods);
        return effect;
    }
    unsigned Zoom(std::string& what) {
        static const UINT ids[] = {ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMFIT};
        UINT id = ids[Pick(3)];
        what += id == ID_VIEW_ZOOMIN ? " in" : id == ID_VIEW_ZOOMOUT ? " out" : " fit";
        // A disabled command is passed over, as a greyed menu entry would be for a user.
        if (Enabled(id)) frame->RouteCommand(id);
        return kPlain;
    }
    unsigned DragDiagram(std::string& what) {
        QWidget* w = Diagram()->viewport();
        // The two points may lie close together, in which case the drag is hardly more than a
        // click. It returns kPlain, so a selection made on the way has to reach the other panes.
        QPoint from = AnyPoint(w), to = AnyPoint(w);
        what += " " + Str(from) + "-" + Str(to);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, (from + to) / 2);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        return kPlain;
    }
    unsigned Wheel(std::string& what) {
        Target t = AnyTarget();
        QPoint p = AnyPoint(t.widget);
        // An angle delta of 120 is one notch of an ordinary wheel. Seven in ten turns are
        // vertical, the rest sideways.
        QPoint delta = Chance(70) ? QPoint(0, Chance(50) ? 120 : -120) : QPoint(Chance(50) ? 120 : -120, 0);
        Qt::KeyboardModifiers mods = Chance(20) ? Qt::ControlModifier : Qt::NoModifier;
        what += " " + t.name + " " + Str(p) + " by " + Str(delta);
        QWheelEvent wheel(p, t.widget->mapToGlobal(p), {}, delta, Qt::NoButton, mods, Qt::NoScrollPhase,
                          false);
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack.
        QApplication::sendEvent(t.widget, &wheel);
        // Scrolling the lists is no click in them, so it gets no allowance.
        return t.effect == kListsClick ? kPlain : t.effect;
    }
    unsigned DetailTab(std::string& what) {
        QTabBar* bar = Down()->GetTabCtrl()->GetTabBar();
        int n = Pick(bar->count());
        what += " " + std::to_string(n);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(n).center());
        return kPlain;
    }
    // The project page's chooser: a table in the attributes' place, the
    // communication matrix with some search words now and then.
    unsigned ProjectTable(std::string& what) {
        CPrjTAB* page = Down() ? Down()->GetPrjPage() : nullptr;
        if (!page) return kPlain;
        QComboBox* chooser = page->GetTableChooser();
        const int n = Pick(chooser->count());
        what += " " + std::to_string(n);
        chooser->setCurrentIndex(n);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand.
        emit chooser->activated(n);
        // Entry n of the chooser stands for table n - 1; entry 0 is therefore none of the tables.
        if (n - 1 == CPrjTAB::kMatrixTable && Chance(50)) {
            static const char* const kWords[] = {"e", "tx:", "sig:a", "zz", "/(/", ""};
            const char* pszWords = kWords[Pick(std::size(kWords))];
            what += std::string(" words '") + pszWords + "'";
            page->GetMatrixFilter()->setText(QString::fromLatin1(pszWords));
            // setText does not press Return either, so the signal that follows the typing is sent
            // by hand.
            emit page->GetMatrixFilter()->returnPressed();
        }
        return kPlain;
    }
    unsigned Sort(std::string& what) {
        std::vector<QHeaderView*> headers;
        // Searches the whole window, so the detail pages' headers are included. Hidden headers and
        // those without sections cannot be clicked and are left out.
        for (QHeaderView* h : frame->findChildren<QHeaderView*>())
            if (h->isVisible() && h->orientation() == Qt::Horizontal && h->count() > 0) headers.push_back(h);
        if (headers.empty()) return kPlain;
        QHeaderView* h = headers[Pick(headers.size())];
        int section = Pick(h->count());
        what += std::string(" ") + h->parentWidget()->metaObject()->className() + " column " +
                std::to_string(section);
        // The middle of the section keeps the click off its edges, where a header starts a resize
        // instead of a sort. A section at 100 that is 80 wide is clicked at 140.
        int x = h->sectionViewportPosition(section) + h->sectionSize(section) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
        return kPlain;
    }
    unsigned Resize(std::string& what) {
        if (Chance(25)) {
            what += " maximised";
            frame->showMaximized();
        } else {
            // Widths run from 300 to 1799 and heights from 200 to 1199.
            QSize size(300 + Pick(1500), 200 + Pick(1000));
            what += " " + std::to_string(size.width()) + "x" + std::to_string(size.height());
            // Leaves the maximised state first, so that the size is applied to a normal window.
            frame->showNormal();
            frame->resize(size);
        }
        return kPlain;
    }
    unsigned NextPane(std::string& what) {
        UINT id = Chance(50) ? ID_NEXT_PANE : ID_PREV_PANE;
        what += id == ID_NEXT_PANE ? " next" : " previous";
        frame->RouteCommand(id);
        return kPlain;
    }
    unsigned Tooltip(std::string& what) {
        Target t = AnyTarget();
        QPoint p = PointIn(t, what);
        what += " " + t.name + " " + Str(p);
        // Sent directly, so the test need not hover and wait for the tooltip delay.
        QHelpEvent help(QEvent::ToolTip, p, t.widget->mapToGlobal(p));
        QApplication::sendEvent(t.widget, &help);
        return t.effect == kListsClick ? kPlain : t.effect;
    }
    unsigned Copy(std::string&) {
        if (Enabled(ID_EDIT_COPY)) frame->RouteCommand(ID_EDIT_COPY);
        return kPlain;
    }
    unsigned Search(std::string& what) {
        static const char* const kQueries[] = {"e", "sig", "0x1", "node:", "/a.*b/i", "speed", "zz", "unit:"};
        if (!Enabled(ID_EDIT_FIND)) return kPlain;
        frame->RouteCommand(ID_EDIT_FIND);
        CSearchPanel* panel = frame->GetSearchPanel();
        // The command may leave the panel hidden, and keys typed into a hidden field would test
        // nothing.
        if (!panel || !panel->GetEdit()->isVisible()) return kPlain;
        const char* query = kQueries[Pick(std::size(kQueries))];
        what += std::string(" ") + query;
        // The field may still hold an earlier query, and keyClicks adds to what is there.
        panel->GetEdit()->clear();
        QTest::keyClicks(panel->GetEdit(), QString::fromLatin1(query));
        // Waits 0 to 19 ms, so the next step may come before or after the results. This part
        // depends on real time, and a replay can meet them in another order.
        QTest::qWait(Pick(20));  // results come from a worker thread
        // 0 presses Return, 1 asks for the next match, 2 presses Escape, and 3 leaves the panel as
        // it is for the actions that follow.
        const int key = Pick(4);
        if (key == 0) QTest::keyClick(panel->GetEdit(), Qt::Key_Return);
        if (key == 1 && Enabled(ID_EDIT_FIND_NEXT)) frame->RouteCommand(ID_EDIT_FIND_NEXT);
        if (key == 2) QTest::keyClick(panel->GetEdit(), Qt::Key_Escape);
        return kPlain;
    }
    unsigned FrameLine(std::string& what) {
        auto* down = dynamic_cast<CDownView*>(g_pDownView);
        CMSGTab* page = down ? down->GetMsgPage() : nullptr;
        if (!page || !page->GetFrameLine()->isVisible()) return kPlain;
        static const char* const kLines[] = {
            "01 02 03 04 05 06 07 08", "FF FF", "123#DEADBEEF", "7FF#00", "18FEF100#0102", "zz", "00"};
        const char* line = kLines[Pick(std::size(kLines))];
        what += std::string(" ") + line;
        page->GetFrameLine()->clear();
        QTest::keyClicks(page->GetFrameLine(), QString::fromLatin1(line));
        // The typed frame decides what the page shows from here on, so the pages are not compared
        // with the hub until it speaks again.
        return kDetailsOwn;
    }
    unsigned Language(std::string& what) {
        const UINT id = Chance(50) ? ID_VIEW_LANGUAGE_EN : ID_VIEW_LANGUAGE_ZH;
        what += id == ID_VIEW_LANGUAGE_EN ? " en" : " zh";
        frame->RouteCommand(id);
        return kPlain;
    }
    unsigned Compare(std::string& what) {
        if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return kPlain;
        // The draw may hit the file that is already open, or one that is missing, as well as a
        // different one.
        QString path = m_files[Pick(m_files.size())];
        what += " " + QFileInfo(path).fileName().toStdString();
        theApp.OpenComparison(path);
        return kPlain;
    }
    // The Trace sheet: a log read against whatever database is open, its
    // signals plotted, zoomed, panned, the cursor set, the sheet closed.
    CTraceView* Trace() { return g_pMainTabView ? g_pMainTabView->findChild<CTraceView*>() : nullptr; }
    unsigned Log(std::string&) {
        if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return kPlain;
        theApp.OpenLogAndWait(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/trace.log"));
        return kPlain;
    }
    unsigned Plot(std::string& what) {
        CTraceView* trace = Trace();
        // Besides the sheet, at least one signal is needed: for an empty list Pick would still
        // give 0, which is no valid index.
        if (!trace || !g_pDoc || g_pDoc->m_DBCFile.m_vecSig.empty()) return kPlain;
        const int nSig = Pick(static_cast<int>(g_pDoc->m_DBCFile.m_vecSig.size()));
        what += " signal " + std::to_string(nSig);
        trace->PlotSignal(nSig, Chance(50) ? 0 : -1);
        return kPlain;
    }
    unsigned PlotInput(std::string& what) {
        CTraceView* trace = Trace();
        if (!trace) return kPlain;
        CTracePlot* plot = trace->Plot();
        // Both points are drawn for each kind of input, even where one is unused. Two of the five
        // cases are drags.
        const QPoint a = AnyPoint(plot), b = AnyPoint(plot);
        switch (Pick(5)) {
            case 0: {
                what += " wheel";
                QWheelEvent wheel(a, plot->mapToGlobal(QPointF(a)), {}, {0, Chance(50) ? 120 : -120},
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(plot, &wheel);
                break;
            }
            case 1:
            case 2: {
                const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
                const Qt::KeyboardModifiers mod = mods[Pick(3)];
                what += " drag";
                QTest::mousePress(plot, Qt::LeftButton, mod, a);
                // Built by hand because QTest::mouseMove takes no modifiers. The left button is
                // given as held and not as the cause of the move, which is what a real drag
                // reports.
                QMouseEvent move(QEvent::MouseMove, b, plot->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                                 mod);
                QApplication::sendEvent(plot, &move);
                QTest::mouseRelease(plot, Qt::LeftButton, mod, b);
                break;
            }
            case 3:
                what += " cursor";
                QTest::mouseClick(plot, Qt::LeftButton, {}, a);
                break;
            default: {
                const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_Left, Qt::Key_Right, Qt::Key_Plus,
                                        Qt::Key_Minus};
                what += " key";
                QTest::keyClick(plot, keys[Pick(5)]);
                break;
            }
        }
        (void)plot->grab();
        return kPlain;
    }
    unsigned CloseLog(std::string&) {
        if (CTraceView* trace = Trace()) trace->CloseTrace();
        return kPlain;
    }
    unsigned Look(std::string&) {
        (void)frame->grab();  // paints every pane as it stands
        return kPlain;
    }

    // The actions a user takes, and how often. A new capability of the
    // window (a search box, a page, a command) is one more entry here.
    static constexpr Action kActions[] = {
        {"open", 4, &SoakTest::Open},
        {"recent", 1, &SoakTest::OpenRecent},
        {"close", 1, &SoakTest::Close},
        {"click", 30, &SoakTest::Click},
        {"double-click", 12, &SoakTest::DoubleClick},
        {"key", 24, &SoakTest::Key},
        {"zoom", 6, &SoakTest::Zoom},
        {"drag", 3, &SoakTest::DragDiagram},
        {"wheel", 4, &SoakTest::Wheel},
        {"detail tab", 6, &SoakTest::DetailTab},
        {"project table", 2, &SoakTest::ProjectTable},
        {"sort", 6, &SoakTest::Sort},
        {"resize", 3, &SoakTest::Resize},
        {"next pane", 2, &SoakTest::NextPane},
        {"tooltip", 3, &SoakTest::Tooltip},
        {"copy", 2, &SoakTest::Copy},
        {"look", 2, &SoakTest::Look},
        {"search", 4, &SoakTest::Search},
        {"frame line", 3, &SoakTest::FrameLine},
        {"language", 1, &SoakTest::Language},
        {"compare", 1, &SoakTest::Compare},
        {"log", 1, &SoakTest::Log},
        {"plot", 2, &SoakTest::Plot},
        {"plot input", 4, &SoakTest::PlotInput},
        {"close log", 1, &SoakTest::CloseLog},
    };

    // The selection as the tree shows it; the bus item selects nothing and
    // reads as the bus.
    CDbObject TreeObject() {
        QModelIndexList sel = Tree()->selectionModel()->selectedIndexes();
        // No selection gives a default object, which Disagreement can compare with what the
        // diagram reports.
        if (sel.isEmpty()) return {};
        CDBCTreeModel::Item item = Tree()->GetModel().ItemAt(sel.front());
        if (item.nKind == CDBCTreeModel::kBus) return {CDbObject::Bus, -1};
        return {item.nKind, item.nDbIndex};
    }
    // The words are indexed by nKind and must follow the order of its values; a kind outside 0 to
    // 4 prints as "?" instead of reading past the array.
    static std::string Name(const CDbObject& o) {
        static const char* kinds[] = {"nothing", "bus", "node", "message", "signal"};
        return (o.nKind >= 0 && o.nKind <= 4 ? kinds[o.nKind] : "?") + std::string(" ") +
               std::to_string(o.nIndex);
    }

    // Whether the panes agree after an action; the reason when not.
    std::string Disagreement(unsigned effect) {
        // The checks go from coarse to fine. The window and modal tests come first; then the hub,
        // the tree and the detail pages are compared, and the first mismatch is the one returned.
        if (theApp.m_pMainWnd != frame) return "the main window is gone";
        if (QApplication::activeModalWidget()) return "a modal window stays open";
        CSelectionHub& hub = Doc()->m_selection;
        const CDbObject current = hub.GetCurrent();
        // Checked before anything uses the index, because the signal case below looks it up in
        // m_vecSig.
        if (!hub.IsValid(current)) return "the hub holds " + Name(current) + ", which is not in the database";
        if (Loaded() != Tree()->IsFilled())
            return Loaded() ? "a loaded file left the tree empty" : "the tree outlived its file";
        // The flags outlive the action. When the hub has spoken, the tree is expected to follow
        // unless the lists were clicked, and the pages are expected to follow unless it was a
        // reload, which leaves their flag as it was. When the hub was silent, both keep their
        // earlier state.
        if (m_bHubSpoke) {
            m_bTreeFollows = !(effect & kListsClick);
            if (!(effect & kReload)) m_bDetailsFollow = true;
        }
        // Comes after the hub's part so that it wins: a click in a detail list that also makes the
        // hub speak sets the flag to true above and back to false here.
        if (effect & kDetailsOwn) m_bDetailsFollow = false;
        // With no file there is nothing to select, but the flags above have already been brought
        // up to date.
        if (!Loaded()) return {};

        const CDbObject tree = TreeObject();
        const CDbObject diagram = CVelmoraView::ObjectOf(Diagram()->GetSelected());
        // The bus item selects nothing elsewhere, so it is exempt from both comparisons of the
        // tree.
        if (tree.nKind != CDbObject::Bus && tree != diagram)
            return "the tree selects " + Name(tree) + ", the diagram " + Name(diagram);
        if (m_bTreeFollows && tree.nKind != CDbObject::Bus && tree != current)
            return "the tree selects " + Name(tree) + ", the hub holds " + Name(current);
        if (!m_bDetailsFollow || current.IsNone()) return {};

        CDownView* down = Down();
        // Turns the current row into the index of the item it shows, so a sorted list still
        // compares correctly. -1 stands for no current row or another kind of model; it matches no
        // valid index and so counts as a disagreement.
        auto rowItem = [](QAbstractItemView* v) {
            auto* model = qobject_cast<CReportModel*>(v->model());
            return model && v->currentIndex().isValid() ? model->ItemAt(v->currentIndex().row()) : -1;
        };
        const CDBCFileParsa& db = Doc()->m_DBCFile;
        const int grid = down->GetMsgPage()->GetGrid()->GetShownMessage();
        // A node must be on the project page, a message both in the grid and on its list's current
        // row. A signal must be current in its list while the grid shows the message it belongs
        // to. The bus has no case, so nothing is asked of the pages for it.
        switch (current.nKind) {
            case CDbObject::Node:
                if (down->GetPrjPage()->GetShownNode() != current.nIndex)
                    return "PrjView shows node " + std::to_string(down->GetPrjPage()->GetShownNode()) +
                           ", the hub holds " + Name(current);
                break;
            case CDbObject::Msg:
                if (grid != current.nIndex || rowItem(down->GetMsgPage()->GetMsgList()) != current.nIndex)
                    return "MsgView shows message " + std::to_string(grid) + " on its row " +
                           std::to_string(rowItem(down->GetMsgPage()->GetMsgList())) + ", the hub holds " +
                           Name(current);
                break;
            case CDbObject::Sig:
                if (rowItem(down->GetSigPage()->GetSigList()) != current.nIndex ||
                    grid != db.m_vecSig[current.nIndex].m_nMsg)
                    return "SigView shows signal " +
                           std::to_string(rowItem(down->GetSigPage()->GetSigList())) +
                           " and MsgView message " + std::to_string(grid) + ", the hub holds " +
                           Name(current);
                break;
        }
        return {};
    }

    // Runs the soak; false, with a failure naming how to replay it, at the
    // first disagreement.
    void Soak() {
        int total = 0;
        // The weights add up to 128, so a click comes up in 30 of 128 draws, about 23 %, and
        // opening a file in about 3 %.
        for (const Action& a : kActions) total += a.weight;
        CVelmoraDoc* heard = nullptr;
        for (int n = 1; n <= m_nActions; ++n) {
            // An action can leave another document behind, whose hub has not been connected yet,
            // so this is checked before each action. The frame is the context object, so the
            // connection ends with it or with the hub.
            if (Doc() != heard) {
                heard = Doc();
                QObject::connect(&heard->m_selection, &CSelectionHub::selected, frame,
                                 [this] { m_bHubSpoke = true; });
            }
            // Takes the weights off r until it falls inside an entry. r = 5 less 4 for open leaves
            // 1, less 1 for recent leaves 0, which is below the weight of close, so close is run.
            // As r is less than the total, the walk stays within the table.
            int r = Pick(total);
            const Action* a = kActions;
            while (r >= a->weight) r -= (a++)->weight;
            std::string what = "#" + std::to_string(n) + " " + a->name;
            // Cleared before the action and read after its events are processed, so a selection
            // announced from a queued event still counts for this action.
            m_bHubSpoke = false;
            Log(what + " ...", true);
            unsigned effect = (this->*a->run)(what);
            Log(what + " ...", true);  // with its details, should the events it caused crash
            // Queued work is carried out before the check, since panes that update through posted
            // events would otherwise look out of step.
            QApplication::processEvents();
            Log(what);
            // The tree is read only with a file loaded, and is given as empty otherwise.
            if (m_bTrace)
                std::fprintf(stderr, "%s -> hub %s, tree %s\n", what.c_str(),
                             Name(Doc()->m_selection.GetCurrent()).c_str(),
                             Loaded() ? Name(TreeObject()).c_str() : "empty");
            if (std::string why = Disagreement(effect); !why.empty()) {
                std::string last;
                for (const std::string& line : m_log) last += "  " + line + "\n";
                // ADD_FAILURE does not leave the function, hence the return: after one
                // disagreement the following checks would mostly report the same one again.
                ADD_FAILURE() << "soak seed " << m_nSeed << ", action " << n << ": " << why
                              << "\nlast actions:\n"
                              << last;
                return;
            }
        }
    }

    // Holds the written files and deletes them with the fixture, after TearDown has run.
    QTemporaryDir m_dir;
    QStringList m_files;
    uint64_t m_nSeed = 0;
    int m_nActions = 0;
    // The one source of chance for file choice and actions alike.
    std::mt19937_64 m_rng;
    std::deque<std::string> m_log;
    QTimer m_modalWatch;
    bool m_bTrace = false;  // every action and the selection after it, on stderr
    // Set by the hub's signal, cleared by Soak before each action.
    bool m_bHubSpoke = false;
    bool m_bTreeFollows = true;
    // Starts false: until the hub has spoken for the first time, the pages have nothing to follow.
    bool m_bDetailsFollow = false;
};

TEST_F(SoakTest, RandomActionsLeaveThePanesAgreeing) {
    Soak();
}
