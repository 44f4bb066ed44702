// The database tree: its items and their codes, the caption, and what a
// selection asks of the diagram and the node message lists.
#include <QTest>
#include <functional>

#include "BrowseFixture.h"

namespace {

// Alpha sends four messages (A2 and A4 without signals), Beta five, Gamma
// two, Quiet nothing; the reader adds the placeholder node Vector__XXX.
const std::string kSmall =
    "BU_: Alpha Beta Gamma Quiet\n"
    "BO_ 1 A1: 8 Alpha\n"
    " SG_ a1s1 : 0|8@1+ (1,0) [0|255] \"\" Gamma\n"
    " SG_ a1s2 : 8|8@1+ (1,0) [0|255] \"\" Gamma,Beta\n"
    "BO_ 2 A2: 8 Alpha\n"
    "BO_ 3 A3: 8 Alpha\n"
    " SG_ a3s1 : 0|8@1+ (1,0) [0|255] \"\" Gamma\n"
    "BO_ 4 A4: 8 Alpha\n"
    "BO_ 11 B1: 8 Beta\n"
    " SG_ b1s1 : 0|8@1+ (1,0) [0|255] \"\" Alpha\n"
    " SG_ b1s2 : 8|8@1+ (1,0) [0|255] \"\" Alpha\n"
    " SG_ b1s3 : 16|8@1+ (1,0) [0|255] \"\" Alpha\n"
    "BO_ 12 B2: 8 Beta\n"
    "BO_ 13 B3: 8 Beta\n"
    "BO_ 14 B4: 8 Beta\n"
    "BO_ 15 B5: 8 Beta\n"
    "BO_ 21 C1: 8 Gamma\n"
    " SG_ c1s1 : 0|8@1+ (1,0) [0|255] \"\" Alpha\n"
    " SG_ c1s2 : 8|8@1+ (1,0) [0|255] \"\" Alpha\n"
    "BO_ 22 C2: 8 Gamma\n"
    " SG_ c2s1 : 0|8@1+ (1,0) [0|255] \"\" Alpha,Beta\n";

// The model's items below the index, one line each, indented by depth.
void Dump(const QAbstractItemModel& model, const QModelIndex& parent, int depth, std::string& out) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QModelIndex child = model.index(row, 0, parent);
        out += std::string(depth * 2, ' ') + child.data().toString().toStdString() + "\n";
        Dump(model, child, depth + 1, out);
    }
}

// The item whose text path is given, from the bus item down.
QModelIndex Find(const QAbstractItemModel& model, const QStringList& path) {
    QModelIndex at = model.index(0, 0);
    for (const QString& name : path) {
        QModelIndex next;
        for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row)
            if (model.index(row, 0, at).data().toString() == name) next = model.index(row, 0, at);
        if (!next.isValid()) return {};
        at = next;
    }
    return at;
}

void ForEachItem(const QAbstractItemModel& model, const QModelIndex& parent,
                 const std::function<void(const QModelIndex&)>& fn) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QModelIndex child = model.index(row, 0, parent);
        fn(child);
        ForEachItem(model, child, fn);
    }
}

bool HasRedNear(const QImage& img, const QRect& rc) {
    return CountColour(img, rc, qRgb(255, 0, 0)) > 20;
}

class TreeTest : public BrowseTest {
protected:
    void Select(const QModelIndex& index) {
        tree.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    std::string ListRow(int row) {
        const CNodeRxModel& m = list.GetModel();
        return (m.CellText(row, 0) + "|" + m.CellText(row, 1) + "|" + m.CellText(row, 2)).toStdString();
    }
};

TEST_F(TreeTest, ShowsNodesMessagesAndSignalsInDatabaseOrderWithTheirPictures) {
    Open(kSmall);
    std::string dump;
    Dump(tree.GetModel(), {}, 0, dump);
    EXPECT_EQ(dump,
              "CANBUS\n"
              "  Alpha\n    A1\n      a1s1\n      a1s2\n    A2\n    A3\n      a3s1\n    A4\n"
              "  Beta\n    B1\n      b1s1\n      b1s2\n      b1s3\n    B2\n    B3\n    B4\n    B5\n"
              "  Gamma\n    C1\n      c1s1\n      c1s2\n    C2\n      c2s1\n"
              "  Quiet\n"
              "  Vector__XXX\n");

    // The first update after the load shows the nodes, collapsed.
    EXPECT_TRUE(tree.isExpanded(tree.GetRootItem()));
    EXPECT_FALSE(tree.isExpanded(Find(tree.GetModel(), {"Alpha"})));

    struct Case {
        QStringList path;
        UINT icon;
    } cases[] = {{{}, IDI_TREE_BUS},
                 {{"Beta"}, IDI_TREE_NODE},
                 {{"Beta", "B1"}, IDI_TREE_MSG},
                 {{"Beta", "B1", "b1s2"}, IDI_TREE_SIG}};
    for (const Case& c : cases) {
        QIcon icon = qvariant_cast<QIcon>(Find(tree.GetModel(), c.path).data(Qt::DecorationRole));
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), AfxGetApp()->LoadIcon(c.icon).pixmap(16, 16).toImage())
            << c.path.join('/').toStdString();
    }
}

TEST_F(TreeTest, ItemCodesPackOneBytePerLevel) {
    Open(kSmall);
    struct Case {
        QStringList path;
        uint32_t code;
    } cases[] = {
        {{}, 0x01000000},
        {{"Alpha"}, 0x01010000},
        {{"Alpha", "A2"}, 0x01010200},
        {{"Quiet"}, 0x01040000},
        {{"Alpha", "A1", "a1s2"}, 0x01010102},
        {{"Gamma", "C2", "c2s1"}, 0x01030201},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(tree.GetModel(), c.path).data(CDBCTreeModel::ItemCodeRole).toUInt(), c.code)
            << c.path.join('/').toStdString();
}

TEST_F(TreeTest, CaptionShowsUntilFilledAndClearingKeepsTheBusItem) {
    tree.resize(300, 400);
    QRect caption(30, 400 / 2, 200, 14);
    EXPECT_TRUE(HasRedNear(tree.grab().toImage(), caption));

    Open(kSmall);
    QImage filled = tree.grab().toImage();
    EXPECT_FALSE(HasRedNear(filled, filled.rect()));
    // The tree's own background colour.
    EXPECT_EQ(filled.pixel(filled.width() - 30, filled.height() - 30) & 0xFFFFFF,
              qRgb(210, 230, 190) & 0xFFFFFF);

    tree.ClearTree();
    EXPECT_EQ(tree.GetModel().rowCount(), 1);
    EXPECT_EQ(tree.GetModel().rowCount(tree.GetRootItem()), 0);
    EXPECT_TRUE(HasRedNear(tree.grab().toImage(), caption));

    // A database without nodes still counts as filled.
    Open("VERSION \"\"\n");
    EXPECT_EQ(tree.GetModel().rowCount(tree.GetRootItem()), 0);
    EXPECT_FALSE(HasRedNear(tree.grab().toImage(), caption));
}

TEST_F(TreeTest, SelectionSelectsInTheDiagramAndListsWhatTheNodeReceives) {
    Open(kSmall);
    struct Case {
        QStringList path;
        uint32_t code;
        int base;
        std::string firstRow;  // of the lists afterwards
    } cases[] = {
        {{"Alpha"}, 0x01010000, 0, "Beta|B1|b1s1"},
        {{"Beta", "B3"}, 0x01020300, 4, "Alpha|A1|a1s2"},
        // Third node after nodes sending four and five messages.
        {{"Gamma", "C2"}, 0x01030200, 9, "Alpha|A1|a1s1"},
        {{"Alpha", "A3", "a3s1"}, 0x01010301, 2, "Beta|B1|b1s1"},
        // Signals of A1..A4 (3), B1..B5 (3), C1 (2) come first.
        {{"Gamma", "C2", "c2s1"}, 0x01030201, 8, "Alpha|A1|a1s1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        diagram.calls.clear();
        Select(Find(tree.GetModel(), c.path));
        ASSERT_EQ(diagram.calls.size(), 1u);
        EXPECT_TRUE(diagram.calls[0].bByCode);
        EXPECT_EQ(diagram.calls[0].nCode, c.code);
        EXPECT_EQ(diagram.calls[0].nBase, c.base);
        EXPECT_TRUE(list.IsFilled());
        EXPECT_EQ(ListRow(0), c.firstRow);
    }
    EXPECT_EQ(list.GetModel().rowCount(), 3);  // Gamma's: a1s1, a1s2, a3s1

    // The bus item asks nothing and leaves the lists alone.
    diagram.calls.clear();
    Select(tree.GetRootItem());
    EXPECT_TRUE(diagram.calls.empty());
    EXPECT_EQ(ListRow(0), "Alpha|A1|a1s1");

    // A node that receives nothing empties the lists.
    Select(Find(tree.GetModel(), {"Quiet"}));
    EXPECT_EQ(list.GetModel().rowCount(), 0);
    EXPECT_TRUE(list.IsFilled());
}

TEST_F(TreeTest, SelectionWithoutALoadedDatabaseDoesNothing) {
    // Only the bus item, nothing loaded.
    Select(tree.GetRootItem());
    Open(kSmall);
    doc.m_DBCFile.m_bLoaded = 0;
    Select(Find(tree.GetModel(), {"Beta", "B1"}));
    EXPECT_TRUE(diagram.calls.empty());
    EXPECT_FALSE(list.IsFilled());
    doc.m_DBCFile.m_bLoaded = 1;
}

TEST_F(TreeTest, EveryItemSelectsItsOwnEntityPast255PerLevel) {
    // Node N0 sends 300 messages, the first with 300 signals; nodes N1..N299
    // send one message with one signal each.
    std::string text = "BU_:";
    for (int n = 0; n < 300; ++n) text += " N" + std::to_string(n);
    text += "\n";
    int id = 1;
    auto message = [&](int node, int index, int nSigs) {
        std::string name = "M" + std::to_string(node) + "_" + std::to_string(index);
        text += "BO_ " + std::to_string(id++) + " " + name + ": 8 N" + std::to_string(node) + "\n";
        for (int k = 0; k < nSigs; ++k)
            text += " SG_ " + name + "_S" + std::to_string(k) + " : 0|1@1+ (1,0) [0|1] \"\" N0\n";
    };
    for (int j = 0; j < 300; ++j) message(0, j, j == 0 ? 300 : 1);
    for (int n = 1; n < 300; ++n) message(n, 0, 1);
    Open(text);

    const CDBCFileParsa& db = doc.m_DBCFile;
    int items = 0;
    ForEachItem(tree.GetModel(), tree.GetRootItem(), [&](const QModelIndex& index) {
        if (HasFailure()) return;
        diagram.calls.clear();
        Select(index);
        ASSERT_EQ(diagram.calls.size(), 1u) << index.data().toString().toStdString();
        RecordingDiagram::Entity got = diagram.Resolve(diagram.calls[0]);
        // The entity of the item's own name, found in the database.
        const std::string name = index.data().toString().toStdString();
        CDBCText picked = got.nKind == 2   ? db.m_vecNode[got.nIndex].m_szName
                          : got.nKind == 3 ? db.m_vecMsg[got.nIndex].m_szName
                          : got.nKind == 4 ? db.m_vecSig[got.nIndex].m_szName
                                           : "(nothing)";
        ASSERT_EQ(picked, name);
        // The lists show what the item's node receives: only N0 receives.
        ASSERT_EQ(list.GetModel().rowCount() > 0, name.rfind("N0", 0) == 0 || name.rfind("M0_", 0) == 0)
            << name;
        ++items;
    });
    EXPECT_EQ(items, 300 + 1 + 599 + 300 + 299 + 299);  // with the placeholder node
}

// Gear's multiplexor Mode selects Low0, or Low1 and the nested multiplexor
// Sub, which selects Deep; Both is sent by Alpha and by Beta.
const std::string kBranches =
    "BU_: Alpha Beta\n"
    "BO_ 1 Gear: 8 Alpha\n"
    " SG_ Mode M : 0|4@1+ (1,0) [0|15] \"\" Beta\n"
    " SG_ Low0 m0 : 8|8@1+ (1,0) [0|255] \"\" Beta\n"
    " SG_ Low1 m1 : 8|8@1+ (1,0) [0|255] \"\" Beta\n"
    " SG_ Sub m1M : 16|4@1+ (1,0) [0|15] \"\" Beta\n"
    " SG_ Deep m0 : 24|8@1+ (1,0) [0|255] \"\" Beta\n"
    " SG_ Speed : 56|8@1+ (1,0) [0|255] \"\" Beta\n"
    "BO_ 2 Both: 8 Alpha\n"
    " SG_ x : 0|8@1+ (1,0) [0|255] \"\" Alpha\n"
    "BO_TX_BU_ 2 : Alpha,Beta;\n"
    "VAL_ 1 Mode 0 \"Off\" 1 \"Gear data\" ;\n"
    "SG_MUL_VAL_ 1 Deep Sub 0-0;\n";

TEST_F(TreeTest, MultiplexorBranchesAndMessagesOfSeveralSenders) {
    Open(kBranches);
    std::string dump;
    Dump(tree.GetModel(), tree.GetRootItem(), 0, dump);
    EXPECT_EQ(dump,
              "Alpha\n"
              "  Gear\n"
              "    Mode\n    Speed\n"
              "    Mode = 0 \u2013 Off\n      Low0\n"
              "    Mode = 1 \u2013 Gear data\n      Low1\n      Sub\n      Sub = 0\n        Deep\n"
              "  Both\n    x\n"
              "Beta\n"
              "  Both (shared)\n"
              "Vector__XXX\n");

    // A signal in a branch, a branch and a shared message select what they
    // stand for: the same code as where the signal and the message stand.
    struct Case {
        QStringList path;
        uint32_t code;
        std::string firstRow;  // of the lists: what the node above receives
    } cases[] = {
        {{"Alpha", "Gear", "Mode = 1 \u2013 Gear data", "Sub = 0", "Deep"}, 0x01010105, "Alpha|Both|x"},
        {{"Alpha", "Gear", "Mode = 0 \u2013 Off"}, 0x01010100, "Alpha|Both|x"},
        {{"Beta", "Both (shared)"}, 0x01010200, "Alpha|Gear|Mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        diagram.calls.clear();
        Select(Find(tree.GetModel(), c.path));
        ASSERT_EQ(diagram.calls.size(), 1u);
        EXPECT_EQ(diagram.calls[0].nCode, c.code);
        EXPECT_EQ(ListRow(0), c.firstRow);
    }
    // Chosen elsewhere, a signal is shown at its first place.
    const int deep = doc.m_DBCFile.FindSig(1, "Deep");
    EXPECT_EQ(tree.GetModel().IndexOf(CDBCTreeModel::kSig, deep),
              Find(tree.GetModel(), {"Alpha", "Gear", "Mode = 1 \u2013 Gear data", "Sub = 0", "Deep"}));
    EXPECT_EQ(tree.GetModel().IndexOf(CDBCTreeModel::kMsg, doc.m_DBCFile.FindMsg(2)),
              Find(tree.GetModel(), {"Alpha", "Both"}));
}

}  // namespace
