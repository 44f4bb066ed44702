// Shared pieces of the browsing tests: a document loaded from DBC text with
// the real tree and lists registered as its panes, and a diagram that records
// what it is asked to select and says which database entity that is.
#pragma once

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "DBCListView.h"
#include "DBCTreeView.h"
#include "PaneRegistry.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

// Keeps its entities in tree order, as the bus diagram does, so that a
// selection by item code and base can be traced back to the database.
struct RecordingDiagram : CDiagramPane {
    struct Call {
        bool bByCode = false;
        uint32_t nCode = 0;
        int nBase = 0;
        int nKind = 0;
        int nIndex = 0;
    };
    // A database entity: kind 2 node, 3 message, 4 signal, and its index.
    struct Entity {
        int nKind = 0;
        int nIndex = -1;
        bool operator==(const Entity&) const = default;
    };

    void ClearDiagram() override { nodes.clear(), msgs.clear(), sigs.clear(); }
    void BuildDiagram(CDBCFileParsa* pDB, int, int) override {
        for (int i = 0; i < static_cast<int>(pDB->m_vecNode.size()); ++i) {
            nodes.push_back(i);
            const DBCNODE_T& node = pDB->m_vecNode[i];
            for (int m = node.m_nFirstTxMsg; m < node.m_nFirstTxMsg + node.m_nTxMsgCount; ++m)
                msgs.push_back(m);
        }
        for (int m : msgs)
            for (int k = 0; k < pDB->m_vecMsg[m].m_nSigCount; ++k)
                sigs.push_back(pDB->m_vecMsg[m].m_nFirstSig + k);
    }
    void LinkDiagram() override {}
    void SelectByCode(uint32_t nCode, int nBase) override { calls.push_back({true, nCode, nBase, 0, 0}); }
    void SelectEntity(int nKind, int nIndex) override { calls.push_back({false, 0, 0, nKind, nIndex}); }
    CRect GetDiagramClientRect() const override { return {}; }
    QWidget* GetPaneWnd() override { return &pane; }

    // What a call selects among entities kept in tree order.
    Entity Resolve(const Call& c) const {
        if (!c.bByCode) return {c.nKind, c.nIndex};
        auto pick = [&](int kind, const std::vector<int>& list, int pos) {
            return pos >= 0 && pos < static_cast<int>(list.size()) ? Entity{kind, list[pos]} : Entity{};
        };
        int b0 = c.nCode & 0xFF, b1 = (c.nCode >> 8) & 0xFF, b2 = (c.nCode >> 16) & 0xFF;
        if (b0) return pick(4, sigs, c.nBase + b0 - 1);
        if (b1) return pick(3, msgs, c.nBase + b1 - 1);
        if (b2) return pick(2, nodes, c.nBase + b2 - 1);
        return {};
    }

    std::vector<int> nodes, msgs, sigs;
    std::vector<Call> calls;
    QWidget pane;
};

class BrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        static CWinApp* app = new CWinApp("Velmora");  // the icons come through the application
        (void)app;
        g_pDiagramView = &diagram;
        g_pTreeView = &tree;
        g_pListView = &list;
        tree.AttachDocument(&doc);
        list.AttachDocument(&doc);
        treeTester = std::make_unique<QAbstractItemModelTester>(
            &tree.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        listTester = std::make_unique<QAbstractItemModelTester>(
            &list.GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        tree.OnInitialUpdate();
        list.OnInitialUpdate();
    }
    void TearDown() override {
        g_pDiagramView = nullptr;
        g_pTreeView = nullptr;
        g_pListView = nullptr;
    }

    // Opens the text as a file, as File Open does, with the framework's
    // first update of each pane afterwards.
    void Open(const std::string& text) {
        QString path = dir.filePath(QStringLiteral("fixture%1.dbc").arg(++files));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
        f.close();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        tree.OnInitialUpdate();
        list.OnInitialUpdate();
    }

    QTemporaryDir dir;
    int files = 0;
    CVelmoraDoc doc;
    RecordingDiagram diagram;
    CDBCTreeView tree;
    CDBCListView list;
    std::unique_ptr<QAbstractItemModelTester> treeTester, listTester;
};

// Counts the pixels of one colour in a rectangle of an image.
inline int CountColour(const QImage& img, const QRect& rc, QRgb colour) {
    int n = 0;
    QRect r = rc.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}
