// The document's load flow: what it asks of the panes and in which order,
// the diagram's extent, a rejected file, an unreadable file, one that fails
// while being read, and Close.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "PaneRegistry.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// Shared by all four fakes, so a single vector comparison checks which calls were made and their
// order across panes. Tests clear it after their preparatory open, so that only the step under
// test is compared.
std::vector<std::string> g_calls;

struct FakeDiagram : CDiagramPane {
    // Reported to the document as the window's size. At 100 by 100 it is smaller than any extent
    // kThreeNodes gives, so it matters only where a test enlarges it.
    CRect client{0, 0, 100, 100};
    int width = 0, height = 0;
    void ClearDiagram() override { g_calls.push_back("ClearDiagram"); }
    void BuildDiagram(CDBCFileParsa*, int w, int h) override {
        width = w, height = h;
        g_calls.push_back("BuildDiagram");
    }
    void LinkDiagram() override { g_calls.push_back("LinkDiagram"); }
    void SelectByCode(uint32_t, int) override {}
    // Logged as kind:index, so "SelectEntity 4:0" is signal 0. SelectByCode above logs nothing,
    // and a call to it would go unnoticed here.
    void SelectEntity(int kind, int index) override {
        g_calls.push_back("SelectEntity " + std::to_string(kind) + ":" + std::to_string(index));
    }
    CRect GetDiagramClientRect() const override { return client; }
    QWidget* GetPaneWnd() override { return nullptr; }
};
struct FakeTree : CTreePane {
    void ClearTree() override { g_calls.push_back("ClearTree"); }
    void FillTree(CDBCFileParsa*) override { g_calls.push_back("FillTree"); }
    // The call is logged before onSelect runs, so whatever the callback sets off appears after it
    // in g_calls.
    void SelectObject(const CDbObject& obj) override {
        g_calls.push_back("SelectObject " + std::to_string(obj.nKind) + ":" + std::to_string(obj.nIndex));
        if (onSelect) onSelect(obj);
    }
    // What a real tree does when its selection moves: it reports it.
    std::function<void(const CDbObject&)> onSelect;
};
struct FakeList : CListPane {
    void ClearLists() override { g_calls.push_back("ClearLists"); }
    void FillLists(CDBCFileParsa*, int node) override {
        g_calls.push_back("FillLists " + std::to_string(node));
    }
};
struct FakeDetails : CDetailPane {
    void ClearDetails() override { g_calls.push_back("ClearDetails"); }
    void FillDetails(CDBCFileParsa*) override { g_calls.push_back("FillDetails"); }
    void ShowObject(const CDbObject& obj, bool bForward) override {
        g_calls.push_back("ShowObject " + std::to_string(obj.nKind) + ":" + std::to_string(obj.nIndex) +
                          (bForward ? " forward" : ""));
    }
};

// The fakes are members while each test's document is a local of the test body. The document is
// therefore destroyed first, with the panes still registered.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_pDiagramView = &diagram;
        g_pTreeView = &tree;
        g_pListView = &list;
        g_pDownView = &details;
        // Keeps each message text for the tests to count and compare, and answers IDOK. The lambda
        // holds the fixture's address, so TearDown has to remove it.
        AfxSetMessageBoxHook([this](const QString& text, UINT) {
            boxes << text;
            return IDOK;
        });
    }
    // The globals point at members of this fixture, which is destroyed after each test; left set,
    // they would dangle.
    void TearDown() override {
        g_pDiagramView = nullptr;
        g_pTreeView = nullptr;
        g_pListView = nullptr;
        g_pDownView = nullptr;
        AfxSetMessageBoxHook({});
    }
    // The QFile is closed by its destructor on return, so the text is on disk before a document
    // opens the path. The file goes when the temporary directory is removed.
    QString Write(const QString& name, const QByteArray& text) {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }

    QTemporaryDir dir;
    FakeDiagram diagram;
    FakeTree tree;
    FakeList list;
    FakeDetails details;
    QStringList boxes;
};

// A sends M1 to M5, B sends M6 and C sends nothing. Messages count from 0 in file order, so M6 is
// message 5, and S1 is signal 0.
const QByteArray kThreeNodes =
    "BU_: A B C\n"
    "BO_ 1 M1: 8 A\n SG_ S1 : 0|8@1+ (1,0) [0|0] \"\" B\n"
    "BO_ 2 M2: 8 A\nBO_ 3 M3: 8 A\nBO_ 4 M4: 8 A\nBO_ 5 M5: 8 A\n"
    "BO_ 6 M6: 8 B\n";

}  // namespace

TEST_F(DocumentTest, OpenFillsThePanesAndASecondOpenClearsThemFirst) {
    CVelmoraDoc doc;
    QString path = Write("a.dbc", kThreeNodes);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ClearDiagram", "BuildDiagram", "LinkDiagram", "FillTree",
                                                 "FillDetails"}));
    g_calls.clear();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // The first four calls empty the panes of the database that was open; the other five are the
    // same as for a first open. ClearDiagram therefore appears twice, since filling begins with a
    // clear of its own.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ClearDiagram", "ClearTree", "ClearLists", "ClearDetails",
                                                 "ClearDiagram", "BuildDiagram", "LinkDiagram", "FillTree",
                                                 "FillDetails"}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DocumentTest, ExtentFollowsNodesAndBusiestNodeAndNeverUndercutsTheWindow) {
    CVelmoraDoc doc;
    // Three nodes plus the placeholder of the BU_ line; A sends five messages.
    ASSERT_TRUE(doc.OnOpenDocument(Write("a.dbc", kThreeNodes)));
    // Taken from the parsed database, so the placeholder counts too: four nodes give 4 * 500 + 20
    // = 2020.
    int nodes = static_cast<int>(doc.m_DBCFile.m_vecNode.size());
    EXPECT_EQ(doc.m_nDiagramWidth, nodes * 500 + 20);
    EXPECT_EQ(diagram.width, doc.m_nDiagramWidth);
    // A's five messages need 5 * 120 + 480 = 1080. The check is a lower bound, so a taller diagram
    // also passes.
    EXPECT_GE(doc.m_nDiagramHeight, 5 * 120 + 480);

    // Must be set before the open, which works out the extent. One message needs only 120 + 480 =
    // 600 in height, far below 3000, so the window's size wins.
    diagram.client = CRect(0, 0, 4000, 3000);
    ASSERT_TRUE(doc.OnOpenDocument(Write("b.dbc", "BO_ 1 M: 8 X\n")));
    EXPECT_EQ(doc.m_nDiagramWidth, 4000);
    EXPECT_EQ(doc.m_nDiagramHeight, 3000);
}

TEST_F(DocumentTest, RejectedFileShowsTheReasonAndLeavesThePanesEmpty) {
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write("good.dbc", kThreeNodes)));
    g_calls.clear();
    // Broken has length 0 and stands on the fourth line. The valid node, message and signal before
    // it show that what was already parsed is dropped as well.
    QString bad = Write("bad.dbc",
                        "BU_: A\nBO_ 1 M: 8 A\n SG_ Ok : 0|8@1+ (1,0) [0|0] \"\" A\n"
                        " SG_ Broken : 8|0@1+ (1,0) [0|0] \"\" A\n");
    EXPECT_TRUE(doc.OnOpenDocument(bad));  // the open succeeds; the load was rejected
    // An ASSERT, because the next lines index boxes[0], which must exist.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Broken size is zero")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("bad.dbc, line 4")) << boxes[0].toStdString();
    EXPECT_EQ(doc.m_DBCFile.m_bLoaded, 0);
    EXPECT_TRUE(doc.m_DBCFile.m_vecNode.empty());
    // The old panes were cleared and nothing was filled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ClearDiagram", "ClearTree", "ClearLists", "ClearDetails"}));
}

TEST_F(DocumentTest, UnreadableFileIsReportedByNameAndChangesNothing) {
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write("good.dbc", kThreeNodes)));
    g_calls.clear();
    QString missing = dir.filePath("missing.dbc");
    // The failure comes before any pane is cleared, so the earlier database stays loaded and
    // g_calls stays empty. A rejected file, by contrast, costs the old contents.
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(missing));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(doc.m_DBCFile.m_bLoaded, 1);
}

TEST_F(DocumentTest, FileThatFailsWhileBeingReadIsReportedAndLeavesNothingShown) {
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write("good.dbc", kThreeNodes)));
    // Set by hand so that the empty path checked at the end can only come from the failed load
    // having cleared it.
    doc.SetPathName(dir.filePath("good.dbc"), 0);
    g_calls.clear();
    // It opens like a file, and its first read fails.
    const QString failing = QStringLiteral("/proc/self/mem");
    // Reading starts at offset 0, which stands for address 0 of this process. Nothing is normally
    // mapped there, so the read fails with EIO although the open succeeded.
    EXPECT_FALSE(doc.OnOpenDocument(failing));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(failing)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("Input/output error")) << boxes[0].toStdString();
    EXPECT_EQ(doc.m_DBCFile.m_bLoaded, 0);
    EXPECT_TRUE(doc.m_DBCFile.m_vecNode.empty());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ClearDiagram", "ClearTree", "ClearLists", "ClearDetails"}));
}

TEST_F(DocumentTest, AFileTooLargeForTheMemoryIsRefusedAndWhatWasOpenStays) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer takes its address space up front: no limit to set";
#else
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write("good.dbc", kThreeNodes)));
    // One value list of 64 MB, read under a limit that leaves 48 MB of
    // address space: the line alone does not fit.
    QByteArray big = "BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|255] \"\" A\nVAL_ 1 S";
    while (big.size() < (64 << 20)) big += " 1 \"one\" 2 \"two\"";
    const QString path = Write("big.dbc", big + " ;\n");
    // The 64 MB must be given back before the process size is measured. Otherwise they would raise
    // the limit, and the freed space could later hold the line that is meant not to fit.
    big.clear();
    big.squeeze();
    g_calls.clear();
    long nPages = 0;
    // The first field of statm is the total virtual size in pages, the same quantity RLIMIT_AS
    // bounds.
    std::ifstream("/proc/self/statm") >> nPages;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    // Copying keeps the hard limit as it was. Only the soft limit is lowered, which an
    // unprivileged process may raise again.
    rlimit limit = before;
    // With 4096-byte pages and 100000 pages in use, this gives 409600000 + 50331648 = 459931648
    // bytes.
    limit.rlim_cur = static_cast<rlim_t>(nPages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (48 << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    // The result is only stored here and checked after the limit is lifted, so that a failing
    // check does not have to build its message under the low limit.
    const BOOL opened = doc.OnOpenDocument(path);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);

    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("out of memory while reading ") + path);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(doc.m_DBCFile.m_bLoaded, 1);
    // Six are the messages of good.dbc; big.dbc has one, so the count tells which database is
    // held.
    EXPECT_EQ(doc.m_DBCFile.m_vecMsg.size(), size_t(6));
#endif
}

TEST_F(DocumentTest, CloseEmptiesEverythingAndAnEmptyFileIsRefused) {
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Write("a.dbc", kThreeNodes)));
    doc.SetPathName(dir.filePath("a.dbc"), 0);
    g_calls.clear();
    doc.OnFileClose();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ClearDiagram", "ClearTree", "ClearLists", "ClearDetails"}));
    EXPECT_EQ(doc.m_DBCFile.m_bLoaded, 0);
    EXPECT_TRUE(doc.m_DBCFile.m_vecMsg.empty());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("无标题"));

    // An empty file is no DBC file: nothing is read, nothing shown changes.
    g_calls.clear();
    // The document is already closed here, so nothing needs clearing. Filling would still begin
    // with ClearDiagram, so an empty g_calls shows that the refusal came earlier.
    EXPECT_FALSE(doc.OnOpenDocument(Write("empty.dbc", "")));
    EXPECT_EQ(doc.m_nRefusal, drEmpty);
    EXPECT_EQ(doc.m_DBCFile.m_bLoaded, 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(DocumentTest, SelectionShowsInEveryPaneThatDidNotShowItItself) {
    CVelmoraDoc doc;
    // A sends M1 (with S1, which B receives) to M5; B sends M6.
    ASSERT_TRUE(doc.OnOpenDocument(Write("a.dbc", kThreeNodes)));
    // A lambda connected without a context object runs during the emit, so the vector is complete
    // when Select returns.
    std::vector<CDbObject> heard;
    QObject::connect(&doc.m_selection, &CSelectionHub::selected,
                     [&heard](const CDbObject& obj) { heard.push_back(obj); });
    using H = CSelectionHub;
    // nShownBy is a set of bits naming the panes that already show the object and are to be
    // skipped. An empty calls list also marks the object as one the hub refuses.
    struct Case {
        CDbObject obj;
        unsigned nShownBy;
        unsigned nFlags;
        std::vector<std::string> calls;
    } cases[] = {
        // Chosen from outside the panes: every pane shows it; the lists,
        // what the signal's sender receives.
        {{CDbObject::Sig, 0},
         0,
         0,
         {"SelectObject 4:0", "SelectEntity 4:0", "ClearLists", "FillLists 1", "ShowObject 4:0"}},
        // Clicked in the diagram: the others follow.
        {{CDbObject::Msg, 5},
         H::Diagram,
         0,
         {"SelectObject 3:5", "ClearLists", "FillLists 2", "ShowObject 3:5"}},
        // Double-clicked in the node lists, which keep their node: its page comes forward.
        {{CDbObject::Node, 2},
         H::Lists,
         H::BringForward,
         {"SelectObject 2:2", "SelectEntity 2:2", "ShowObject 2:2 forward"}},
        // Clicked in the lists: the detail pages alone.
        {{CDbObject::Sig, 0}, H::Tree | H::Diagram | H::Lists, 0, {"ShowObject 4:0"}},
        // Nothing: the tree and the diagram let go; lists and pages stay.
        {{}, H::Diagram, 0, {"SelectObject 0:-1"}},
        // What the database does not have is not selected.
        {{CDbObject::Msg, 99}, 0, 0, {}},
        {{CDbObject::Node, -1}, 0, 0, {}},
    };
    // All cases run on one document, so the selection carries over from one to the next. FillLists
    // follows the sender: S1 lies in A's M1 and gives 1, while M6 from B gives 2.
    for (const Case& c : cases) {
        g_calls.clear();
        heard.clear();
        doc.m_selection.Select(c.obj, c.nShownBy, c.nFlags);
        EXPECT_EQ(g_calls, c.calls) << c.obj.nKind << ":" << c.obj.nIndex;
        bool taken = !c.calls.empty();
        // A selection that is taken is announced exactly once, and a refused one not at all.
        EXPECT_EQ(heard, taken ? std::vector<CDbObject>{c.obj} : std::vector<CDbObject>{});
        if (taken) {
            EXPECT_EQ(doc.m_selection.GetCurrent(), c.obj);
        }
    }

    // A pane that reports the change the hub made is not heard again.
    tree.onSelect = [&doc](const CDbObject&) { doc.m_selection.Select({CDbObject::Node, 0}, H::Tree); };
    g_calls.clear();
    // Only the tree's bit is absent, so only the tree is called, and it answers by selecting node
    // 0 from inside that call. Were this heard, further panes would be logged and node 0 would be
    // current instead of message 1.
    doc.m_selection.Select({CDbObject::Msg, 1}, H::Diagram | H::Lists | H::Details);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SelectObject 3:1"}));
    EXPECT_EQ(doc.m_selection.GetCurrent(), (CDbObject{CDbObject::Msg, 1}));
    // The callback refers to the local doc, which the fixture's tree outlives. Removing it also
    // keeps it out of the close below.
    tree.onSelect = {};

    // Closing forgets it.
    doc.OnFileClose();
    EXPECT_TRUE(doc.m_selection.GetCurrent().IsNone());
}
