// The interface switched between Chinese and English while the program runs,
// and the open file read again when it changes on disk.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTranslator>
#include <cstdio>
#include <gtest/gtest.h>

#include "DownView.h"
#include "Language.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "PrjTAB.h"
#include "ProblemsTab.h"
#include "ProblemModel.h"
#include "SIGTab.h"
#include "SearchPanel.h"
#include "ShellFixture.h"
#include "TabPage.h"
#include "VelmoraDoc.h"

// Waits, running the event loop, until cond holds, then checks it (which
// shows the values when the wait timed out).
#define WAIT_EQ(a, b)                                            \
    do {                                                         \
        (void)QTest::qWaitFor([&] { return (a) == (b); }, 5000); \
        ASSERT_EQ(a, b);                                         \
    } while (0)

namespace {

// Drives the shell through its menu commands and reads back what the user would see. The language
// tests gather texts from menus, panes and sheets in small lambdas, switch the language or install
// a translator, and wait until the same lambda gives the new texts, because the change arrives
// through the event loop. The reload tests open a small database in a temporary folder, rewrite or
// replace it, and check that the document, selection and pages follow. They identify objects by
// name across a reload, since places in the file can shift. Both groups work on the shared globals
// theApp, g_pDoc and g_pDownView.
QStringList PopupTexts(CFrameWnd* frame) {
    QStringList texts;
    for (QAction* a : frame->menuBar()->actions()) texts << a->text();
    return texts;
}

// The View menu's items, a submenu by its title followed by its items.
QStringList ViewMenuTexts(CFrameWnd* frame) {
    QStringList texts;
    // Popups count from 0, so 2 is View, after File and Edit. Separators are left out because they
    // carry no text to compare.
    for (QAction* a : frame->GetMenuBarPopup(2)->actions()) {
        if (a->isSeparator()) continue;
        texts << a->text();
        if (a->menu())
            for (QAction* b : a->menu()->actions()) texts << QStringLiteral("> ") + b->text();
    }
    return texts;
}

// Marks every text it is asked for, so that a text not asked for again
// after a LanguageChange shows unmarked.
class CMarkingTranslator : public QTranslator {
public:
    // Context and disambiguation are ignored, so the mark depends on the source text alone. The
    // result shows which language a text is written in at its source: English for the panes,
    // Chinese for the menus.
    QString translate(const char*, const char* source, const char*, int) const override {
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    // A QTranslator with no file loaded counts as empty, and Qt sends no LanguageChange when an
    // empty one is installed. Without this override the windows would not ask for their texts
    // again.
    bool isEmpty() const override { return false; }
};

}  // namespace

TEST_F(ShellTest, ViewLanguageSwitchesMenusPromptsAndTitleAtOnceAndBack) {
    const QStringList zhPopups{"文件(&F)", "编辑(&E)", "查看(&V)", "帮助(&H)"};
    // The later steps switch away from Chinese and back, so the test stops here if the shell does
    // not start in it.
    ASSERT_EQ(PopupTexts(frame), zhPopups);
    EXPECT_EQ(ViewMenuTexts(frame),
              (QStringList{"工具栏(&T)", "状态栏(&S)", "仅显示详细信息(&D)\tCtrl+D", "后退(&B)\tAlt+Left",
                           "前进(&O)\tAlt+Right", "重新加载(&R)\tF5", "语言(&L)", "> 中文", "> English"}));
    EXPECT_TRUE(Enabled(ID_VIEW_LANGUAGE_ZH));
    // The two language items act as a pair: the check mark sits on the current one, and the checks
    // after the switch expect it to have moved.
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_LANGUAGE_ZH)->isChecked());
    EXPECT_FALSE(frame->GetCommandAction(ID_VIEW_LANGUAGE_EN)->isChecked());

    frame->GetCommandAction(ID_VIEW_LANGUAGE_EN)->trigger();
    // Qt posts the change to every window: it arrives through the event loop.
    WAIT_EQ(PopupTexts(frame), (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(ViewMenuTexts(frame),
              (QStringList{"&Toolbar", "&Status Bar", "&Details only\tCtrl+D", "&Back\tAlt+Left",
                           "F&orward\tAlt+Right", "&Reload\tF5", "&Language", "> 中文", "> English"}));
    // The pointer is used again after the switch back to Chinese, so a switch has to give the
    // existing actions new texts, not replace them.
    QAction* open = frame->GetCommandAction(ID_FILE_OPEN);
    EXPECT_EQ(open->text(), QStringLiteral("&Open DBC...\tCtrl+O"));
    EXPECT_EQ(open->statusTip(), QStringLiteral("Open a DBC document"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("Open"));
    EXPECT_EQ(frame->GetCommandAction(ID_VIEW_ZOOMIN)->statusTip(), QStringLiteral("Zoom In"));
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), QStringLiteral("Ready"));
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(1), QStringLiteral("CAP"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - Velmora"));
    EXPECT_TRUE(Enabled(ID_VIEW_LANGUAGE_EN));
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_LANGUAGE_EN)->isChecked());
    EXPECT_FALSE(frame->GetCommandAction(ID_VIEW_LANGUAGE_ZH)->isChecked());
    // A new QSettings object reads the stored choice while the program is still running, so it
    // must be written at the switch and not left until exit.
    EXPECT_EQ(QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Velmora"))
                  .value(QStringLiteral("Settings/Language")),
              QStringLiteral("en"));
    // The file dialog and a message box speak it too.
    frame->RouteCommand(ID_FILE_OPEN);
    // The fixture records a file dialog as its title and filter joined by a bar. value(0) gives an
    // empty string if no dialog came up, so the check then fails instead of reading past the end
    // of the list.
    EXPECT_EQ(dialogs.value(0), QStringLiteral("Open|Velmora Files (*.dbc);;All Files (*.*)"));

    frame->GetCommandAction(ID_VIEW_LANGUAGE_ZH)->trigger();
    WAIT_EQ(PopupTexts(frame), zhPopups);
    EXPECT_EQ(open->statusTip(), QStringLiteral("打开DBC文档"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("打开"));
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), QStringLiteral("就绪"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("无标题 - Velmora"));
    EXPECT_EQ(AfxGetLanguage(), QStringLiteral("zh"));
}

TEST_F(ShellTest, EveryPaneRetranslatesItsCaptionsAndHeadings) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    ASSERT_TRUE(down);
    // With a node selected, the caption of the node attributes has an object to name. Its tool tip
    // is read below and cut at the colon, so the test does not depend on that name.
    g_pDoc->m_selection.Select({CDbObject::Node, 0});
    auto heading = [](QTableView* list) { return list->model()->headerData(1, Qt::Horizontal).toString(); };
    // Takes one text of each kind: a tab, captions on three pages, a tool tip and a column
    // heading. The tool tip is cut at either the ASCII colon or the full-width one (0xFF1A), since
    // the languages differ in which they use.
    auto texts = [&] {
        return QStringList{down->GetTabCtrl()->GetItemText(1),
                           down->GetMsgPage()->GetCaption(0)->text(),
                           down->GetSigPage()->GetCaption(1)->text(),
                           down->GetPrjPage()->GetAttrCaption()->text(),
                           down->GetPrjPage()
                               ->GetNodeAttrCaption()
                               ->toolTip()
                               .section(QLatin1Char(':'), 0, 0)
                               .section(QChar(0xFF1A), 0, 0),
                           heading(down->GetSigPage()->GetSigList())};
    };
    // Kept so that the texts after the translator is removed can be compared with those before it
    // was installed.
    const QStringList plain = texts();
    EXPECT_EQ(plain, (QStringList{"报文视图", "报文列表", "信号属性", "工程属性：", "节点属性", "报文"}));

    CMarkingTranslator marking;
    // Qt asks the translator installed last first, so this one hides the Chinese catalogue beneath
    // it as long as it is installed.
    QApplication::installTranslator(&marking);
    // The node caption lacks its closing bracket because the cut at the colon removes what
    // follows, the bracket included.
    const QStringList marked{"<MsgView>",        "<MSG List>", "<SIG Attribute>", "<Project Attributes:>",
                             "<Node Attributes", "<MSG>"};
    WAIT_EQ(texts(), marked);
    EXPECT_EQ(frame->GetMenuBarPopup(0)->title(), QStringLiteral("<文件(&F)>"));
    // Removal sends LanguageChange as well. The panes ask again and get the Chinese texts from the
    // catalogue underneath, so a pane that kept a marked text would show here.
    QApplication::removeTranslator(&marking);
    WAIT_EQ(texts(), plain);
    EXPECT_EQ(frame->GetMenuBarPopup(0)->title(), QStringLiteral("文件(&F)"));
}

// The default interface is Chinese throughout: tabs, captions, headings, the
// status summary, and Qt's own buttons where Debian's catalogue is installed;
// a switch takes Qt's along.
TEST_F(ShellTest, ChineseReachesThePanesAndQtsOwnButtons) {
    ASSERT_EQ(AfxGetLanguage(), QStringLiteral("zh"));
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    ASSERT_TRUE(down);
    auto tabs = [&] {
        QStringList texts;
        for (int i = 0; i < CDownView::PAGE_COUNT; ++i) texts << down->GetTabCtrl()->GetItemText(i);
        return texts;
    };
    // Reads the headings from the model, not the view, so the columns need not be scrolled into
    // sight.
    auto headings = [&] {
        QAbstractItemModel* model = down->GetSigPage()->GetSigList()->model();
        return QStringList{model->headerData(2, Qt::Horizontal).toString(),
                           model->headerData(8, Qt::Horizontal).toString()};
    };
    // Builds a new button box on each call, so the text is the one Qt gives at that moment. The
    // ampersand marks the shortcut letter and is removed before comparing.
    auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
    };
    // The text of a standard button comes from Qt's own catalogue, not the program's. Where that
    // file is not installed, the Chinese checks on the button are left out.
    const bool bQtCatalogue = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                                QStringLiteral("/qtbase_zh_CN.qm"));
    EXPECT_EQ(tabs(), (QStringList{"工程视图", "报文视图", "信号视图", "问题"}));
    EXPECT_EQ(headings(), (QStringList{"名称", "字节序"}));
    EXPECT_EQ(down->GetMsgPage()->GetCaption(1)->text(), QStringLiteral("报文布局"));
    // With a file open this pane holds a summary with counts in it, so the test looks for the
    // words beside a number and not for the whole text.
    EXPECT_TRUE(frame->GetStatusBar()->GetPaneText(0).contains(QStringLiteral("个报文")))
        << frame->GetStatusBar()->GetPaneText(0).toStdString();
    if (bQtCatalogue) {
        EXPECT_EQ(cancel(), QStringLiteral("取消"));
    }
    // No page shows a caption, heading, button or tip in English.
    for (int page = 0; page < CDownView::PAGE_COUNT; ++page) {
        // Each page is brought to the front and its pending events are run before the texts are
        // gathered, so that what is checked is the page as it is shown.
        down->ShowPage(page);
        QApplication::processEvents();
        EXPECT_EQ(EnglishTexts(frame), QStringList()) << "page " << page;
    }

    frame->GetCommandAction(ID_VIEW_LANGUAGE_EN)->trigger();
    WAIT_EQ(tabs(), (QStringList{"PrjView", "MsgView", "SigView", "Problems"}));
    EXPECT_FALSE(EnglishTexts(frame).isEmpty());  // the walk finds them where they are
    EXPECT_EQ(headings(), (QStringList{"Name", "ByteOrder"}));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));

    frame->GetCommandAction(ID_VIEW_LANGUAGE_ZH)->trigger();
    WAIT_EQ(tabs()[3], QStringLiteral("问题"));
    if (bQtCatalogue) {
        EXPECT_EQ(cancel(), QStringLiteral("取消"));
    }
    // The skip comes last so that the checks which do not need Qt's catalogue have run by now. The
    // result then says that part of the test was left out instead of reporting a full pass.
    if (!bQtCatalogue) GTEST_SKIP() << "qtbase_zh_CN.qm is not installed (scripts/setup installs it)";
}

TEST_F(ShellTest, ChineseReachesFindUsedByAndTheSheets) {
    ASSERT_EQ(AfxGetLanguage(), QStringLiteral("zh"));
    ASSERT_TRUE(
        theApp.OpenDocumentFile(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/compare_old.dbc")));
    auto* panel = frame->GetSearchPanel();
    ASSERT_TRUE(panel);
    // Edit > Find with results, then Used by: the box, its buttons and the line under it.
    frame->RouteCommand(ID_EDIT_FIND);
    QTest::keyClicks(panel->GetEdit(), QStringLiteral("Engine"));
    // Results arrive after the typing, so the texts are read once the search has ended; reading
    // earlier could miss texts that appear with the results.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->IsSearching(); }, 5000));
    EXPECT_EQ(EnglishTexts(frame), QStringList()) << "Find";
    panel->ShowUsedBy({CDbObject::Node, 0});
    EXPECT_EQ(EnglishTexts(frame), QStringList()) << "Used by";
    // File > Compare with..., and a log in a Trace sheet.
    nextOpenFile = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/compare_new.dbc");
    // The path set in nextOpenFile answers the file dialog this command opens, so it has to be set
    // before the command runs.
    frame->RouteCommand(ID_FILE_COMPARE);
    QApplication::processEvents();
    EXPECT_EQ(EnglishTexts(frame), QStringList()) << "Compare";
    ASSERT_EQ(theApp.OpenLogAndWait(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/trace.log")), 0);
    EXPECT_EQ(EnglishTexts(frame), QStringList()) << "Trace";
}

// What the engines write, shown as they come in the panes: a problem with
// the file in the Problems page and the tree's tip, why a frame line or a
// query is refused and why a line of a log is skipped. Chinese by default,
// English after a switch, at once and without typing again.
TEST_F(ShellTest, TheEnginesTextsFollowTheLanguage) {
    ASSERT_EQ(AfxGetLanguage(), QStringLiteral("zh"));
    QTemporaryDir dir;
    const QString strLog = dir.filePath(QStringLiteral("damaged.log"));
    {
        // The block closes the file, which writes out its buffer, before the program opens it.
        QFile file(strLog);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line is well formed. The second has a G in its identifier, so it is skipped
        // and reported as a problem under the name of the log.
        file.write("(1700000000.000000) can0 100#00\n(1700000000.100000) can0 1G0#00\n");
    }
    ASSERT_TRUE(theApp.OpenDocumentFile(QStringLiteral(VELMORA_PROBLEM_DBC)));
    ASSERT_EQ(theApp.OpenLogAndWait(strLog), 0);
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    ASSERT_TRUE(down);
    const CDbObject gear = g_pDoc->m_selection.FindByName("sig:Status.Gear");
    // Selecting the signal makes its row the tree's current one, which is how the test gets hold
    // of that row. The message is selected afterwards, for the frame line on the message page.
    g_pDoc->m_selection.Select(gear);
    auto* tree = dynamic_cast<QTreeView*>(g_pTreeView);
    ASSERT_TRUE(tree);
    // A plain QModelIndex stays usable only while the model keeps its rows. It is read again after
    // each switch, so a change of language must not rebuild the tree.
    const QModelIndex gearItem = tree->currentIndex();
    g_pDoc->m_selection.Select(g_pDoc->m_selection.FindByName("msg:Status"));
    down->ShowPage(CDownView::PAGE_MSG);
    QLineEdit* frameLine = down->GetMsgPage()->GetFrameLine();
    // The identifier reads as hex but the data does not, so the line is refused for its byte and
    // not for an unknown message.
    QTest::keyClicks(frameLine, QStringLiteral("100#GG"));
    frame->RouteCommand(ID_EDIT_FIND);
    CSearchPanel* panel = frame->GetSearchPanel();
    // The slashes make the query a regular expression, and its open bracket has no partner, so the
    // panel has an error to explain.
    QTest::keyClicks(panel->GetEdit(), QStringLiteral("/(a/"));
    QAbstractItemModel* problems = down->GetProblemsPage()->GetModel();
    // Finds a problem by its object column and returns the text of the first match. With no match
    // it returns an empty string, so the comparison of all five texts fails and shows which one is
    // absent.
    auto Problem = [&](const QString& strObject) {
        for (int r = 0; r < problems->rowCount(); ++r)
            if (problems->index(r, CProblemModel::COL_OBJECT).data().toString() == strObject)
                return problems->index(r, CProblemModel::COL_TEXT).data().toString();
        return QString();
    };
    auto texts = [&] {
        return QStringList{Problem(QStringLiteral("sig:Status.Gear")),
                           gearItem.data(Qt::ToolTipRole).toString(),
                           down->GetMsgPage()->GetFrameStatus()->text(), panel->GetStatusText(),
                           Problem(QStringLiteral("damaged.log"))};
    };
    const QStringList chinese{"与信号“Speed”重叠", "第 4 行：警告：与信号“Speed”重叠", "“GG”不是十六进制字节",
                              "无效的正则表达式 /(a/：'(' 缺少对应的 ')'（第 2 个字符）",
                              "缺少 1 到 8 位十六进制标识符及其后的 '#'"};
    EXPECT_EQ(texts(), chinese);

    // Nothing is typed, selected or opened again after this, so each text has to be made anew from
    // what the program has kept about the error.
    frame->GetCommandAction(ID_VIEW_LANGUAGE_EN)->trigger();
    WAIT_EQ(texts(), (QStringList{"overlaps signal 'Speed'", "line 4: warning: overlaps signal 'Speed'",
                                  "'GG' is not a hex byte",
                                  "invalid regular expression /(a/: '(' without its ')' (at character 2)",
                                  "no identifier of 1 to 8 hex digits followed by '#'"}));
    frame->GetCommandAction(ID_VIEW_LANGUAGE_ZH)->trigger();
    WAIT_EQ(texts(), chinese);
}

// ---- reload ----

namespace {

// Engine is sent by ECU and Body by GW. Both versions declare the same nodes in the same order, so
// going from one to the other moves messages and signals but leaves the nodes where they are.
const char kTwoMessages[] =
    "VERSION \"\"\n"
    "BU_: ECU GW\n"
    "BO_ 100 Engine: 8 ECU\n"
    " SG_ Speed : 0|16@1+ (1,0) [0|65535] \"rpm\" GW\n"
    " SG_ Temp : 16|8@1+ (1,-40) [0|255] \"C\" GW\n"
    "BO_ 200 Body: 8 GW\n"
    " SG_ Door : 0|1@1+ (1,0) [0|1] \"\" ECU\n";

// The same with a message of ECU's ahead of Engine, which moves Engine and
// its signals one place on.
const char kThreeMessages[] =
    "VERSION \"\"\n"
    "BU_: ECU GW\n"
    "BO_ 50 Brake: 8 ECU\n"
    " SG_ Pressure : 0|8@1+ (1,0) [0|255] \"bar\" GW\n"
    "BO_ 100 Engine: 8 ECU\n"
    " SG_ Speed : 0|16@1+ (1,0) [0|65535] \"rpm\" GW\n"
    " SG_ Temp : 16|8@1+ (1,-40) [0|255] \"C\" GW\n"
    "BO_ 200 Body: 8 GW\n"
    " SG_ Door : 0|1@1+ (1,0) [0|1] \"\" ECU\n";

// A signal of length 0: the reader refuses the file.
const char kRefused[] =
    "BU_: ECU\n"
    "BO_ 100 Engine: 8 ECU\n"
    " SG_ Speed : 0|0@1+ (1,0) [0|0] \"\" ECU\n";

// Rewrites the file in place, so it stays the same file to the system, unlike a rename over it.
// True means that the whole text was taken: an empty text counts as success, as 0 bytes are asked
// for and 0 written.
bool WriteFile(const QString& path, const char* text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == qint64(qstrlen(text));
}

}  // namespace

// A shell with its own copy of bus.dbc open. The folder is temporary and belongs to the test, so a
// test can overwrite, replace or delete the file without touching the shared fixtures.
class ReloadTest : public ShellTest {
protected:
    void SetUp() override {
        // The base comes first because the steps below need the running shell: they open a
        // document through theApp and then look up the view in g_pDownView.
        ShellTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("bus.dbc"));
        ASSERT_TRUE(WriteFile(path, kTwoMessages));
        ASSERT_TRUE(theApp.OpenDocumentFile(path));
        down = dynamic_cast<CDownView*>(g_pDownView);
        ASSERT_TRUE(down);
    }
    // Goes through g_pDoc on each call, so a condition that is polled during a wait sees the
    // database as it stands after a reload.
    const CDBCFileParsa& Db() const { return g_pDoc->m_DBCFile; }
    // Names carry their kind in front, as in "sig:Engine.Speed" or "node:GW". The index in the
    // result holds for the database loaded at the time of the call, so it has to be looked up
    // again after a reload.
    CDbObject Find(const char* name) const { return g_pDoc->m_selection.FindByName(name); }
    std::string Selected() const { return g_pDoc->m_selection.NameOf(g_pDoc->m_selection.GetCurrent()); }

    QTemporaryDir dir;
    QString path;
    CDownView* down = nullptr;
};

TEST_F(ReloadTest, FileWrittenInPlaceOrReplacedIsReloadedWithTheSelectionKeptByName) {
    // This copy keeps the index from before the reload, which the checks below use as the starting
    // point: Pressure is placed ahead of Speed, so Speed must turn up at this index plus one.
    const CDbObject speed = Find("sig:Engine.Speed");
    ASSERT_FALSE(speed.IsNone());
    g_pDoc->m_selection.Select(speed);
    // The message page shows another message than the selection's.
    down->ShowObject(Find("msg:Body"), false);
    down->ShowPage(1);

    ASSERT_TRUE(WriteFile(path, kThreeMessages));
    // The test does not call Reload itself. The change on disk has to be noticed and read while
    // the wait runs the event loop, and the third message shows that it was.
    WAIT_EQ(Db().m_vecMsg.size(), size_t(3));
    EXPECT_EQ(frame->GetMessageText(), QStringLiteral("已重新加载 bus.dbc"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The same signal, now one place on.
    EXPECT_EQ(Selected(), "sig:Engine.Speed");
    EXPECT_EQ(g_pDoc->m_selection.GetCurrent().nIndex, speed.nIndex + 1);
    EXPECT_EQ(down->GetSigPage()->GetShownSignal(), speed.nIndex + 1);
    // Body moves from place 1 to place 2, as Brake is added ahead of it. A page that kept the bare
    // index would now show Engine.
    EXPECT_EQ(down->GetMsgPage()->GetGrid()->GetShownMessage(), Find("msg:Body").nIndex);
    EXPECT_EQ(down->GetPage(), 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("bus.dbc - Velmora"));

    // An editor's save: a new file renamed over the old one. The new file is
    // watched in its turn.
    g_pDoc->m_selection.Select(Find("node:GW"));
    // The temporary file is in the same folder, so the rename stays within one file system.
    const QString temp = dir.filePath(QStringLiteral(".bus.dbc.swp"));
    ASSERT_TRUE(WriteFile(temp, kTwoMessages));
    // std::rename replaces an existing file on POSIX systems, whereas QFile::rename refuses to
    // when the target exists.
    ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()), 0);
    WAIT_EQ(Db().m_vecMsg.size(), size_t(2));
    EXPECT_EQ(Selected(), "node:GW");
    EXPECT_EQ(down->GetPrjPage()->GetShownNode(), Find("node:GW").nIndex);
    // If the watch had stayed with the file that was replaced, this write would go unnoticed and
    // the wait would time out with two messages.
    ASSERT_TRUE(WriteFile(path, kThreeMessages));
    WAIT_EQ(Db().m_vecMsg.size(), size_t(3));
    EXPECT_EQ(Selected(), "node:GW");
}

TEST_F(ReloadTest, FailedReloadKeepsTheDatabaseAndSaysWhyWithoutABox) {
    g_pDoc->m_selection.Select(Find("msg:Body"));
    const QString before = frame->GetMessageText();

    // Refused content, and a file emptied as an editor does before it writes:
    // what was read before stays, the status bar says why, and the next
    // change is read.
    const struct {
        const char* pszText;
        const char* pszWhy;
    } kRefusals[] = {{kRefused, "size is zero"}, {"", "空文件"}, {"\n \n", "空文件"}};
    for (const auto& refusal : kRefusals) {
        SCOPED_TRACE(refusal.pszWhy);
        // Clearing the text first lets the wait below recognise the new message. The refusal left
        // from the previous case would otherwise end the wait at once.
        frame->SetMessageText(QString());
        ASSERT_TRUE(WriteFile(path, refusal.pszText));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->GetMessageText().isEmpty(); }, 5000));
        EXPECT_TRUE(frame->GetMessageText().startsWith(QStringLiteral("无法重新加载 bus.dbc")));
        EXPECT_TRUE(frame->GetMessageText().contains(QString::fromUtf8(refusal.pszWhy)))
            << frame->GetMessageText().toStdString();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_EQ(Db().m_bLoaded, 1);
        // A refused file must not disturb what is loaded: both messages, the selection by name,
        // the path and the title have to be as they were before the attempt.
        EXPECT_EQ(Db().m_vecMsg.size(), size_t(2));
        EXPECT_EQ(Selected(), "msg:Body");
        EXPECT_EQ(g_pDoc->GetPathName(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("bus.dbc - Velmora"));
    }
    ASSERT_TRUE(WriteFile(path, kTwoMessages));
    // The content equals what is already loaded, so the number of messages cannot show that the
    // file was read. The status text changes from the refusal to the success message, and the wait
    // goes by that.
    WAIT_EQ(frame->GetMessageText(), QStringLiteral("已重新加载 bus.dbc"));
    EXPECT_EQ(Selected(), "msg:Body");

    // A file that is gone cannot be read either.
    ASSERT_TRUE(QFile::remove(path));
    // Called directly, so the result is known at once and does not depend on when the removal is
    // noticed. The message has to name the full path of the file.
    EXPECT_FALSE(g_pDoc->Reload());
    EXPECT_TRUE(frame->GetMessageText().contains(path)) << frame->GetMessageText().toStdString();
    EXPECT_EQ(Db().m_vecMsg.size(), size_t(2));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("bus.dbc - Velmora"));

    // Once it is back, View > Reload reads it.
    ASSERT_TRUE(WriteFile(path, kThreeMessages));
    EXPECT_TRUE(Enabled(ID_VIEW_RELOAD));
    // The key press runs the command before it returns, so the new database is checked straight
    // away with no wait.
    QTest::keyClick(frame, Qt::Key_F5);
    EXPECT_EQ(Db().m_vecMsg.size(), size_t(3));
    EXPECT_EQ(Selected(), "msg:Body");
    // Covers the whole test: neither the refused contents nor the missing file may have opened a
    // message box.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    frame->RouteCommand(ID_FILE_CLOSE);
    // With the document closed there is no file to read again, so the command must be disabled.
    EXPECT_FALSE(Enabled(ID_VIEW_RELOAD));
}
