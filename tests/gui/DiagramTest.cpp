// The bus diagram: entity geometry, drawing modes and hit tests; the view's
// layout, links, selection by click and by code, connectors, the idle
// picture, and the mended layout of tall diagrams, bit spans, identifiers and
// selections out of view.
#include <QTest>
#include <array>
#include <gtest/gtest.h>

#include "DiagramFixture.h"
#include "WinApp.h"

namespace {

QRgb At(const QImage& img, CPoint p) {
    return img.pixel(p.x, p.y) & 0xFFFFFF;
}
constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF, kDarkBlue = 0x0000C8, kBlack = 0x000000, kWhite = 0xFFFFFF;

}  // namespace

// ---- entities ----

TEST(DiagramEntities, GeometryDerivedFromTheRectangles) {
    CRect bar(10, 700, 1510, 746);
    CDisplayBus bus(bar);
    EXPECT_EQ(bus.m_BusResistance[0], CRect(5, 711, 15, 734));
    EXPECT_EQ(bus.m_BusResistance[1], CRect(1505, 711, 1515, 734));
    EXPECT_EQ(bus.m_strLabel, QStringLiteral("CAN Bus"));
    CDC info;
    info.SelectObject(&bus.m_font);
    TEXTMETRIC tm;
    info.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmAveCharWidth, 1500 / 40);
    EXPECT_NEAR(tm.tmHeight, 46 / 2, 1);

    // A node without messages keeps only the notch of its trunk.
    DBCNODE_T rec;
    rec.m_nTxMsgCount = 0;
    CDisplayNODE node;
    node.Init(rec, 0);
    node.SetGeometry(CRect(30, 780, 80, 820), bar);
    EXPECT_EQ(node.m_ptWire[0], CPoint(46, 700));
    EXPECT_EQ(node.m_ptWire[2], CPoint(63, 746));
    EXPECT_EQ(node.m_ptWire[3], CPoint(63, 780));
    EXPECT_EQ(node.m_ptTrunk[1], CPoint(35, 705));
    EXPECT_EQ(node.m_ptTrunk[3], CPoint(40, 700));
    EXPECT_EQ(node.m_ptTrunk[4], CPoint(30, 700));

    CDisplayMSG msg;
    msg.Init(DBCMSG_T{}, 0);
    msg.SetGeometry(CRect(40, 565, 448, 595), bar);
    EXPECT_EQ(msg.m_lineByte[0][0], CPoint(91, 565));
    EXPECT_EQ(msg.m_lineByte[6][1], CPoint(397, 595));
    EXPECT_EQ(msg.m_crColor, RGB(200, 200, 200));

    // Labels of four signals step up by 70/4, the first on its corner; the
    // face keeps its own width whatever the length (a short signal's label
    // is as readable as a long one's).
    const int lengths[] = {4, 12, 16, 64};
    for (int k = 0; k < 4; ++k) {
        DBCSIG_T s;
        s.m_nBitLen = lengths[k];
        CDisplaySIG sig;
        sig.Init(s, k);
        sig.SetGeometry(CRect(91, 565, 142, 595), bar, k, 4, s.m_nBitLen);
        EXPECT_EQ(565 - sig.m_ptLabel[0].y, (std::array{0, 17, 35, 52}[k]));
        EXPECT_EQ(sig.m_ptLabel[1], CPoint(91, 565));
        EXPECT_EQ(sig.m_pFont->m_nRequestedWidth, 0) << "length " << s.m_nBitLen;
    }
}

TEST(DiagramEntities, LabelsHitTestsAndLinks) {
    DBCSIG_T s;
    s.m_szName = "Speed";
    s.m_nStartBit = 3;
    s.m_nBitLen = 12;
    CDisplaySIG sig;
    sig.Init(s, 0);
    EXPECT_EQ(sig.GetLabel(), QStringLiteral("Speed( 3:12)"));

    DBCMSG_T m;
    m.m_szName = "Status";
    m.m_nID = 0x1A5;
    CDisplayMSG msg;
    msg.Init(m, 0);
    EXPECT_EQ(msg.GetLabel(), QStringLiteral("0x1a5  Status"));

    // Right and bottom edges are outside; the bus is never hit.
    sig.m_rect = CRect(10, 20, 30, 40);
    EXPECT_TRUE(sig.HitTest(10, 20));
    EXPECT_TRUE(sig.HitTest(29, 39));
    EXPECT_FALSE(sig.HitTest(30, 25));
    EXPECT_FALSE(sig.HitTest(15, 40));
    CDisplayNODE node;
    node.m_rect = sig.m_rect;
    EXPECT_TRUE(node.HitTest(10, 20));
    EXPECT_FALSE(node.HitTest(30, 20));
    CDisplayBus bus(CRect(0, 0, 100, 100));
    bus.Init(CDBCFileParsa{});
    EXPECT_FALSE(bus.HitTest(50, 50));

    CDisplayNODE a, b;
    msg.AddLink(&a);
    msg.AddLink(&b);
    msg.AddLink(&a);
    EXPECT_EQ(msg.m_arrLinks, (std::vector<CEntity*>{&a, &b}));
}

TEST(DiagramEntities, ModesPensAndTheHollowBrushThatStays) {
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::green);
    CRect bar(10, 150, 190, 160);
    DBCNODE_T rec;
    rec.m_nTxMsgCount = 1;
    CDisplayNODE node;
    node.Init(rec, 0);
    node.SetGeometry(CRect(20, 170, 70, 195), bar);
    CDisplayMSG msg;
    msg.Init(DBCMSG_T{}, 0);
    msg.SetGeometry(CRect(30, 15, 190, 45), bar);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        node.Draw(&dc, DRAW_NORMAL);
        msg.Draw(&dc, DRAW_NORMAL);
    }
    EXPECT_EQ(img.pixel(40, 180) & 0xFFFFFF, kWhite);    // nodes before any message are filled
    EXPECT_EQ(img.pixel(35, 25) & 0xFFFFFF, 0x00FF00u);  // message boxes are not
    EXPECT_EQ(img.pixel(30, 30) & 0xFFFFFF, 0xC8C8C8u);  // in their grey pen
    EXPECT_EQ(img.pixel(25, 100) & 0xFFFFFF, kWhite);    // the trunk, filled

    // Linked: red box, no trunk. Selected: the trunk in dark blue, wide.
    img.fill(Qt::green);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        node.Draw(&dc, DRAW_LINKED);
    }
    EXPECT_EQ(img.pixel(20, 180) & 0xFFFFFF, kRed);
    EXPECT_EQ(img.pixel(20, 100) & 0xFFFFFF, 0x00FF00u);
    img.fill(Qt::green);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        msg.Draw(&dc, DRAW_NORMAL);
        node.Draw(&dc, DRAW_SELECTED);
    }
    EXPECT_EQ(img.pixel(20, 100) & 0xFFFFFF, kDarkBlue);
    EXPECT_EQ(img.pixel(21, 100) & 0xFFFFFF, kDarkBlue);  // three wide
    EXPECT_EQ(img.pixel(40, 180) & 0xFFFFFF, 0x00FF00u);  // after a message, hollow
}

// ---- the view ----

TEST_F(DiagramTest, LayoutOfThreeNodes) {
    Open(kThreeNodes);
    ASSERT_EQ(doc.m_nDiagramWidth, 1520);
    ASSERT_EQ(doc.m_nDiagramHeight, 3 * 120 + 480);
    const CRect& bar = view->GetBus()->m_rect;
    EXPECT_EQ(bar, CRect(10, 840 * 7 / 8, 1510, 840 * 7 / 8 + 840 / 18));

    const char* nodes[] = {"A", "B", "Vector__XXX"};
    const int nodeLeft[] = {30, 530, 1030};
    const int msgSpan[][2] = {{40, 448}, {540, 960}, {1040, 1472}};
    for (int i = 0; i < 3; ++i) {
        const CDisplayNODE& node = Node(nodes[i]);
        EXPECT_EQ(node.m_rect.left, nodeLeft[i]);
        EXPECT_EQ(node.m_rect.Width(), 50);
        EXPECT_EQ(node.m_rect.Height(), 40);
        const CDisplayMSG& msg = view->GetMsgs()[doc.m_DBCFile.m_vecNode[i].m_nFirstTxMsg];
        EXPECT_EQ(msg.m_rect.left, msgSpan[i][0]);
        EXPECT_EQ(msg.m_rect.right, msgSpan[i][1]);
    }
    // A's three messages: centre lines 120, 240 and 360 above the bar; its
    // trunk reaches the last.
    for (int j = 0; j < 3; ++j) {
        const CRect& rc = view->GetMsgs()[j].m_rect;
        EXPECT_EQ(bar.top - rc.CenterPoint().y, 120 * (j + 1));
        EXPECT_EQ(rc.Height(), 30);
    }
    EXPECT_EQ(Node("A").m_ptTrunk[3].y, bar.top - 360);

    // Start bit 8, length 8 in the 408 wide box at 40.
    EXPECT_EQ(Sig("Byte1").m_rect.left, 91);
    EXPECT_EQ(Sig("Byte1").m_rect.right, 142);
    // Labels: messages at half the box height, signals at a quarter.
    CDC info;
    TEXTMETRIC tm;
    info.SelectObject(Msg("Status").m_pFont);
    info.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 15, 1);
    info.SelectObject(Sig("Wide").m_pFont);
    info.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 7, 1);
    // A label may reach to the next node's column, no further.
    EXPECT_EQ(Sig("Wide").m_nLabelLimit, Node("B").m_rect.left - 5);
}

TEST_F(DiagramTest, LinksAreUnionsInFirstSeenOrder) {
    Open(kThreeNodes);
    auto names = [](const std::vector<CEntity*>& links) {
        std::vector<std::string> out;
        for (CEntity* e : links) {
            if (auto* n = dynamic_cast<CDisplayNODE*>(e)) out.push_back(n->m_node.m_szName);
            if (auto* m = dynamic_cast<CDisplayMSG*>(e)) out.push_back(m->m_msg.m_szName);
            if (auto* s = dynamic_cast<CDisplaySIG*>(e)) out.push_back(s->m_sig.m_szName);
        }
        return out;
    };
    EXPECT_EQ(names(view->LinksOf(&Sig("Speed"))), (std::vector<std::string>{"B", "Vector__XXX"}));
    EXPECT_EQ(names(view->LinksOf(&Msg("Status"))), (std::vector<std::string>{"B", "Vector__XXX"}));
    EXPECT_EQ(names(view->LinksOf(&Node("B"))),
              (std::vector<std::string>{"Status", "Speed", "Byte1", "Wide", "Two", "Full"}));
    EXPECT_EQ(names(view->LinksOf(&Node("A"))), (std::vector<std::string>{"FromB", "Back"}));
    // Asked again, the same links, not twice over.
    EXPECT_EQ(view->LinksOf(&Node("B")).size(), 6u);
}

TEST_F(DiagramTest, ClickSelectsSignalsBeforeMessagesAndEmptySpaceClears) {
    Open(kThreeNodes);
    const CRect& byte1 = Sig("Byte1").m_rect;
    // Byte1 lies under Speed's bits 8..14, and Speed comes first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      ToDevice({byte1.left + 2, byte1.top + 10}).ToQt());
    EXPECT_EQ(view->GetSelected(), &Sig("Speed"));
    const CRect& status = Msg("Status").m_rect;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      ToDevice({status.right - 3, status.top + 3}).ToQt());
    EXPECT_EQ(view->GetSelected(), &Msg("Status"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ToDevice(Node("B").m_rect.TopLeft()).ToQt());
    EXPECT_EQ(view->GetSelected(), &Node("B"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ToDevice({700, 100}).ToQt());
    EXPECT_EQ(view->GetSelected(), nullptr);

    // Right and bottom edges belong to what lies beyond; the bus is never hit.
    const CRect& nib = Sig("Nib").m_rect;
    EXPECT_TRUE(view->SelectAt(nib.left, nib.top));
    EXPECT_EQ(view->GetSelected(), &Sig("Nib"));
    EXPECT_TRUE(view->SelectAt(nib.right, nib.top));
    EXPECT_EQ(view->GetSelected(), &Msg("Status"));
    EXPECT_FALSE(view->SelectAt(nib.left, status.bottom));
    EXPECT_FALSE(view->SelectAt(700, view->GetBus()->m_rect.top + 5));

    // With a zoom tool, a click zooms and the selection stays.
    view->SelectAt(nib.left, nib.top);
    view->OnCmdMsg(ID_VIEW_ZOOMIN, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ToDevice(Sig("Speed").m_rect.TopLeft()).ToQt());
    EXPECT_EQ(view->GetSelected(), &Sig("Nib"));
    EXPECT_FLOAT_EQ(view->GetZoomScale(), 1.25f);
}

TEST_F(DiagramTest, SelectByCodeAndByPosition) {
    Open(kThreeNodes);
    const auto& sigs = view->GetSigs();
    const auto& msgs = view->GetMsgs();
    const auto& nodes = view->GetNodes();
    struct Case {
        uint32_t code;
        int base;
        const CEntity* expected;
    } cases[] = {
        {0x01010102, 0, &sigs[1]},         {0x01020100, 3, &msgs[3]},
        {0x01020000, 0, &nodes[1]},        {0x01000000, 0, view->GetBus()},
        {0x01010109, 100, view->GetBus()},  // out of range: unchanged
        {0x01050000, 0, view->GetBus()},   {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        view->SelectByCode(c.code, c.base);
        EXPECT_EQ(view->GetSelected(), c.expected) << std::hex << c.code;
    }
    int full = Sig("Full").m_sig.m_nIndex;
    view->SelectEntity(ENTITY_SIG, full);
    EXPECT_EQ(view->GetSelected(), &Sig("Full"));
    view->SelectEntity(ENTITY_MSG, 1000);
    EXPECT_EQ(view->GetSelected(), &Sig("Full"));
    view->SelectEntity(ENTITY_NODE, 2);
    EXPECT_EQ(view->GetSelected(), &nodes[2]);
    view->SelectEntity(7, 0);
    EXPECT_EQ(view->GetSelected(), nullptr);
}

TEST_F(DiagramTest, DatabaseWithoutNodesIsABusAlone) {
    Open("VERSION \"\"\n");
    ASSERT_TRUE(view->GetNodes().empty());
    ASSERT_NE(view->GetBus(), nullptr);
    view->SelectByCode(0x01000000, 0);
    view->SelectByCode(0x01010000, 0);
    EXPECT_EQ(view->GetSelected(), view->GetBus());
    EXPECT_FALSE(view->SelectAt(view->GetBus()->m_rect.left + 20, view->GetBus()->m_rect.top + 2));
}

TEST_F(DiagramTest, ConnectorsInTheirColoursToTheirEntities) {
    Open(kThreeNodes);
    const CDisplayNODE& b = Node("B");
    const CRect& bar = view->GetBus()->m_rect;
    CPoint belowBar = ToDevice({b.m_rect.left, (bar.bottom + b.m_rect.top) / 2});

    // A message: red connectors down to each receiving node, which is
    // redrawn in red.
    view->SelectEntity(ENTITY_MSG, Msg("Status").m_msg.m_nIndex);
    QImage img = Grab();
    EXPECT_EQ(At(img, belowBar), kRed);
    EXPECT_EQ(At(img, ToDevice({b.m_rect.right - 1, b.m_rect.top + 20})), kRed);
    EXPECT_EQ(At(img, ToDevice({Node("A").m_rect.left, (bar.bottom + b.m_rect.top) / 2})), kWhite);

    // A node: dark blue connectors up into each signal it receives, which is
    // redrawn in blue; its trunk in dark blue.
    view->SelectEntity(ENTITY_NODE, 1);
    img = Grab();
    EXPECT_EQ(At(img, belowBar), kDarkBlue);
    const CRect& speed = Sig("Speed").m_rect;
    EXPECT_EQ(At(img, ToDevice({speed.left + speed.Width() / 2, speed.bottom + 8})), kDarkBlue);
    EXPECT_EQ(At(img, ToDevice({speed.left, speed.top + 20})), kBlue);
    EXPECT_EQ(At(img, ToDevice({Sig("Nib").m_rect.left, speed.top + 20})), kBlack);  // B does not receive Nib
    EXPECT_EQ(At(img, ToDevice({b.m_ptTrunk[0].x + 1, bar.top - 60})), kDarkBlue);
}

TEST_F(DiagramTest, AMessageOfSeveralSendersIsDrawnOnceAndLinksTheOthers) {
    Open(R"(BU_: A B C
BO_ 1 Shared: 8 A
 SG_ S : 0|8@1+ (1,0) [0|0] "" B
BO_ 2 Own: 8 C
BO_TX_BU_ 1 : A,C,B;
)",
         {2000, 800});
    ASSERT_EQ(view->GetMsgs().size(), 2u);  // not once per sender
    const CDisplayMSG& shared = Msg("Shared");
    EXPECT_EQ(shared.m_pParent, &Node("A"));
    EXPECT_EQ(shared.m_arrTxLinks, (std::vector<CEntity*>{const_cast<CDisplayNODE*>(&Node("C")),
                                                          const_cast<CDisplayNODE*>(&Node("B"))}));
    EXPECT_EQ(Node("C").m_arrSharedMsgs, (std::vector<CEntity*>{const_cast<CDisplayMSG*>(&shared)}));

    const CRect& bar = view->GetBus()->m_rect;
    const CDisplayNODE& c = Node("C");
    CPoint belowBar = ToDevice({c.m_rect.left, (bar.bottom + c.m_rect.top) / 2});
    const QRgb kGreen = qRgb(0, 150, 0) & 0xFFFFFF;
    // Green to the other senders, from the message and from each of them.
    view->SelectEntity(ENTITY_MSG, shared.m_msg.m_nIndex);
    EXPECT_EQ(At(Grab(), belowBar), kGreen);
    view->SelectEntity(ENTITY_NODE, 2);
    EXPECT_EQ(At(Grab(), belowBar), kGreen);
    view->SelectEntity(ENTITY_MSG, Msg("Own").m_msg.m_nIndex);
    EXPECT_NE(At(Grab(), belowBar), kGreen);
}

TEST_F(DiagramTest, IdleBusAtSixEighthsOfTheWindowBeforeOpenAndAfterClose) {
    view->resize(800, 400);
    view->show();
    view->OnInitialUpdate();
    auto expectIdleBus = [&] {
        QImage img = Grab();
        int h = img.height();
        EXPECT_EQ(img.pixel(400, h * 6 / 8) & 0xFFFFFF, kBlack);
        EXPECT_EQ(img.pixel(400, h * 6 / 8 - 1) & 0xFFFFFF, kWhite);
        EXPECT_EQ(img.pixel(400, h * 7 / 8) & 0xFFFFFF, kWhite);
    };
    expectIdleBus();
    Open(kThreeNodes, {800, 400});
    view->ZoomInAt(nullptr, 3.0f);
    doc.OnFileClose();
    EXPECT_TRUE(view->GetNodes().empty());
    expectIdleBus();
}

// ---- mends ----

TEST_F(DiagramTest, BusiestNodeStaysInsideTheDiagram) {
    QByteArray text = "BU_: A\n";
    for (int i = 0; i < 40; ++i)
        text += QByteArray("BO_ ") + QByteArray::number(i + 1) + " M" + QByteArray::number(i) +
                ": 8 A\n SG_ S" + QByteArray::number(i) + "a : 0|8@1+ (1,0) [0|0] \"\" A\n SG_ S" +
                QByteArray::number(i) + "b : 8|8@1+ (1,0) [0|0] \"\" A\n";
    Open(text);
    const int height = doc.m_nDiagramHeight;
    EXPECT_EQ(view->GetBus()->m_rect.top, height * 7 / 8);  // the bar stays at 7/8
    for (const CDisplayMSG& m : view->GetMsgs()) EXPECT_GE(m.m_rect.top, 0);
    for (const CDisplaySIG& s : view->GetSigs()) EXPECT_GE(s.m_ptLabel[0].y, 0);
    for (const CDisplayNODE& n : view->GetNodes()) {
        EXPECT_GE(n.m_ptTrunk[3].y, 0);
        EXPECT_LE(n.m_rect.bottom, height);
    }
}

TEST_F(DiagramTest, SignalsCoverTheirBitsInsideTheirBox) {
    Open(R"(BU_: A
BO_ 1 Classic: 8 A
 SG_ Motorola : 7|16@0+ (1,0) [0|0] "" A
 SG_ Intel : 8|8@1+ (1,0) [0|0] "" A
BO_ 2 Fd: 64 A
 SG_ Tail : 504|8@1+ (1,0) [0|0] "" A
BO_ 3 Transport: 8 A
 SG_ Text : 0|1600@1+ (1,0) [0|0] "" A
)");
    const CRect& classic = Msg("Classic").m_rect;
    ASSERT_EQ(classic.Width(), 408);
    // Bytes 0 and 1, most significant bit first: the box's first 16 bits.
    EXPECT_EQ(Sig("Motorola").m_rect.left, classic.left);
    EXPECT_EQ(Sig("Motorola").m_rect.right, classic.left + 102);
    // A CAN FD box holds 512 bits: the last byte ends at its right edge.
    const CRect& fd = Msg("Fd").m_rect;
    EXPECT_EQ(Sig("Tail").m_rect.left, fd.left + fd.Width() * 504 / 512);
    EXPECT_LE(Sig("Tail").m_rect.right, fd.right);
    // What lies beyond the payload is cut at the box's edge.
    EXPECT_EQ(Sig("Text").m_rect.left, Msg("Transport").m_rect.left);
    EXPECT_EQ(Sig("Text").m_rect.right, Msg("Transport").m_rect.right);
    // A label always has at least its signal's width.
    EXPECT_GE(Sig("Text").m_nLabelLimit, Sig("Text").m_rect.right);
}

TEST_F(DiagramTest, ExtendedFrameLabelShowsTheBusIdentifier) {
    Open("BU_: A\nBO_ 2566844672 EEC1: 8 A\nBO_ 2147483649 One: 8 A\n");
    EXPECT_EQ(Msg("EEC1").GetLabel(), QStringLiteral("0x18fef100x  EEC1"));
    EXPECT_EQ(Msg("One").GetLabel(), QStringLiteral("0x1x  One"));
}

TEST_F(DiagramTest, SelectionFromTheTreeIsScrolledIntoView) {
    Open(kThreeNodes, {500, 300});
    CPoint far = Msg("FromX").m_rect.CenterPoint();
    CPoint before = ToDevice(far);
    ASSERT_FALSE(view->GetClientRect().PtInRect(before));
    view->SelectEntity(ENTITY_MSG, Msg("FromX").m_msg.m_nIndex);
    const CRect& rc = Msg("FromX").m_rect;
    CRect client = view->GetClientRect();
    EXPECT_TRUE(client.PtInRect(ToDevice(rc.TopLeft())));
    EXPECT_TRUE(client.PtInRect(ToDevice({rc.right - 1, rc.bottom - 1})));
    // Something already in view does not move it.
    CPoint pos = view->GetDeviceScrollPosition();
    view->SelectByCode(0x01030100, 4);
    EXPECT_EQ(view->GetSelected(), &Msg("FromX"));
    EXPECT_EQ(view->GetDeviceScrollPosition(), pos);
}
