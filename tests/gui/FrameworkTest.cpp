// The application layer: device context drawing and mapping, command
// routing, the splitter's layout, the recent-file list and text decoding.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <gtest/gtest.h>

#include "DC.h"
#include "Document.h"
#include "FrameWnd.h"
#include "Splitter.h"
#include "TextCodec.h"
#include "WinApp.h"

namespace {

// Checks the application layer piece by piece, without the program's own windows. The drawing
// tests paint on a small white image through a CDC inside a block, so that the painter has ended
// before single pixels are read back. The routing test gives a view, a document and an application
// handlers that append to one shared log, whose order shows who was asked first. The remaining
// tests lay out a splitter, store a recent-file list and decode bytes. The text codec's settings
// are static, so that test resets them at its end.
QImage WhiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The mask drops the alpha byte, which reads as 0xFF in an RGB32 image, so white compares as
// 0xFFFFFF rather than 0xFFFFFFFF.
QRgb At(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

}  // namespace

TEST(DeviceContext, AnisotropicMappingConvertsBothWays) {
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2000, 1000);
    dc.SetViewportExt(500, 250);
    dc.SetViewportOrg(-30, 10);
    CPoint p(400, 200);
    dc.LPtoDP(&p);
    // A logical value is scaled by viewport extent over window extent, then moved by the viewport
    // origin: x is 400 * 500 / 2000 - 30 = 70, y is 200 * 250 / 1000 + 10 = 60.
    EXPECT_EQ(p, CPoint(70, 60));
    dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(400, 200));
    // Extents are ignored outside the scalable modes.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowExt(10, 10);
    CPoint q(5, 5);
    dc.LPtoDP(&q);
    // The viewport origin set earlier outlives the change of mode. Were the extents applied too,
    // the scale would be 500 / 10 and x would come out at 220.
    EXPECT_EQ(q, CPoint(5 - 30, 5 + 10));
}

TEST(DeviceContext, RectangleExcludesRightAndBottomAndFillsWithBrush) {
    QImage img = WhiteImage(40, 40);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        CBrush brush(RGB(0, 0, 255));
        dc.SelectObject(&brush);
        dc.Rectangle(10, 10, 20, 20);
    }
    EXPECT_EQ(At(img, 10, 10), 0x000000u);  // outline in the default black pen
    EXPECT_EQ(At(img, 19, 19), 0x000000u);
    EXPECT_EQ(At(img, 20, 20), 0xFFFFFFu);  // right and bottom edge excluded
    EXPECT_EQ(At(img, 15, 15), 0x0000FFu);  // interior in the brush
}

TEST(DeviceContext, HollowBrushLeavesInteriorAndMappingScalesShapes) {
    QImage img = WhiteImage(100, 100);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(100, 100);
        // 200 over 100 doubles each coordinate. The rectangle's edge at 40 falls on device 80,
        // which is excluded, so its outline is drawn in column 79.
        dc.SetViewportExt(200, 200);
        dc.SelectStockObject(HOLLOW_BRUSH);
        dc.Rectangle(5, 5, 40, 40);  // device 10..79
    }
    EXPECT_EQ(At(img, 10, 10), 0x000000u);
    EXPECT_EQ(At(img, 79, 50), 0x000000u);
    EXPECT_EQ(At(img, 80, 50), 0xFFFFFFu);
    EXPECT_EQ(At(img, 40, 40), 0xFFFFFFu);
}

TEST(DeviceContext, NotXorPenDrawnTwiceRestoresThePicture) {
    QImage img = WhiteImage(50, 50);
    // This pixel lies on the path of the line, so the comparison covers a colour as well as plain
    // white.
    img.setPixel(20, 10, qRgb(10, 200, 30));
    QImage before = img.copy();
    {
        QPainter painter(&img);
        CDC dc(&painter);
        CPen pen(PS_DASH, 0, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        // This mode writes NOT (pen XOR picture). With a black pen a dash inverts what is under
        // it, 200 to 55 for instance, and the second pass inverts it back. Both passes start from
        // the same point, so that the dashes fall on the same pixels.
        dc.SetROP2(R2_NOTXORPEN);
        for (int pass = 0; pass < 2; ++pass) {
            dc.MoveTo(5, 10);
            dc.LineTo(45, 10);
        }
    }
    EXPECT_EQ(img, before);
}

TEST(DeviceContext, FontByHeightAndAverageWidth) {
    CFont font;
    font.CreateFont(20, 6, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_MODERN, "Courier New");
    CDC dc;
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    // A fixed-pitch face stretched to width 6 measures about 6 per character.
    EXPECT_NEAR(dc.GetTextExtent(QStringLiteral("ABCDEFGHIJ")).cx, 60, 6);
    // A font that was never created is not selected.
    CFont never;
    // SelectObject returns the font that was selected before the call. Here that font also stays
    // selected, as the next line checks.
    EXPECT_EQ(dc.SelectObject(&never), &font);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
}

TEST(DeviceContext, OpaqueTextFillsItsBackground) {
    QImage img = WhiteImage(120, 40);
    {
        QPainter painter(&img);
        CDC dc(&painter);
        dc.SetBkColor(RGB(255, 0, 0));
        dc.TextOut(5, 5, QStringLiteral("Node"));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(60, 5, QStringLiteral("Node"));
    }
    // Both pixels lie one step in from the corner where their text starts, clear of the letter's
    // strokes, so they show the background: red where the text is opaque, the untouched white
    // where it is transparent.
    EXPECT_EQ(At(img, 6, 6), 0xFF0000u);
    EXPECT_EQ(At(img, 61, 6), 0xFFFFFFu);
}

TEST(DeviceContext, PolygonRegionHitsLikeRectangles) {
    CRgn rgn;
    // The left and top edges belong to the region, the right and bottom ones do not, so this
    // square holds the points 0 to 9 each way.
    CPoint pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_TRUE(rgn.CreatePolygonRgn(pts, 4, ALTERNATE));
    EXPECT_TRUE(rgn.PtInRegion(0, 0));
    EXPECT_TRUE(rgn.PtInRegion(9, 9));
    EXPECT_FALSE(rgn.PtInRegion(10, 5));
    EXPECT_FALSE(rgn.PtInRegion(5, 10));
}

TEST(DeviceContext, SaveAndRestoreBringBackObjectsAndMapping) {
    CDC dc;
    CPen pen(PS_SOLID, 3, RGB(1, 2, 3));
    // The value returned names the saved state, and RestoreDC takes it back. Pen, mapping mode and
    // origin are changed after this point, so all three must return to what they were.
    int saved = dc.SaveDC();
    dc.SelectObject(&pen);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportOrg(7, 7);
    dc.RestoreDC(saved);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_NE(dc.GetCurrentPen(), &pen);
}

namespace {

// A view, document, frame and application that record which handler ran.
struct Log {
    std::vector<std::string> calls;
};

// Command 100 is also handled by the document, which makes the order visible. 101 has an update
// handler but no command handler, and 105 has both, its update handler setting the check mark
// without touching the enabled state.
class TestView : public CViewWnd {
public:
    explicit TestView(Log* log) {
        OnCommand(100, [log] { log->calls.push_back("view"); });
        OnUpdateCommandUI(101, [](CCmdUI* ui) { ui->Enable(0); });
        OnCommand(105, [] {});
        OnUpdateCommandUI(105, [](CCmdUI* ui) { ui->SetCheck(1); });
    }
};

// 100 is shared with the view and must not get here while the view is active; 102 has no handler
// elsewhere, so it does.
class TestDoc : public CDocument {
public:
    explicit TestDoc(Log* log) {
        OnCommand(100, [log] { log->calls.push_back("doc"); });
        OnCommand(102, [log] { log->calls.push_back("doc"); });
    }
};

class TestApp : public CWinApp {
public:
    explicit TestApp(Log* log) : CWinApp("Velmora") {
        OnCommand(103, [log] { log->calls.push_back("app"); });
    }
};

}  // namespace

TEST(CommandRouting, ActiveViewThenDocumentThenFrameThenApplication) {
    Log log;
    // The frame is not handed the application, yet routing has to end there, so the object must
    // exist while commands are routed.
    TestApp app(&log);
    TestDoc doc(&log);
    CFrameWnd frame;
    auto* view = new TestView(&log);
    view->AttachDocument(&doc);
    // The frame takes ownership of its central widget, hence the plain new. Being declared after
    // the document, the frame is destroyed first, and the view goes while its document still
    // exists.
    frame.setCentralWidget(view);
    frame.SetActiveView(view, 0);

    EXPECT_TRUE(frame.RouteCommand(100));  // the view handles it before the document
    EXPECT_TRUE(frame.RouteCommand(102));  // only the document does
    EXPECT_TRUE(frame.RouteCommand(103));  // only the application does
    // With no handler along the route the result is false and the log gains no entry.
    EXPECT_FALSE(frame.RouteCommand(104));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"view", "doc", "app"}));

    auto state = [&](UINT id) {
        // Each query uses a fresh CCmdUI, so a state set for one command cannot leak into the
        // next.
        CCmdUI ui(id);
        frame.RouteUpdate(&ui);
        return ui.m_bEnabled;
    };
    EXPECT_TRUE(state(100));   // a handler enables
    EXPECT_FALSE(state(101));  // the update handler disables
    EXPECT_FALSE(state(104));  // nobody handles it
    EXPECT_TRUE(state(105));   // an update handler that only checks keeps its command enabled
}

TEST(Splitter, IdealSizesThenLastTakesTheRestAndSmallOnesHide) {
    CSplitterWnd split;
    ASSERT_TRUE(split.CreateStatic(nullptr, 1, 3));
    split.resize(500, 100);
    split.SetColumnInfo(0, 100, 10);
    split.SetColumnInfo(1, 5, 10);  // below its minimum: not shown
    split.RecalcLayout();
    int cur, min;
    split.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 100);
    split.GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, 0);
    split.GetColumnInfo(2, cur, min);
    // The hidden column takes its bar with it. One bar remains, between columns 0 and 2, and is
    // the only one subtracted.
    EXPECT_EQ(cur, 500 - 100 - CSplitterWnd::kBarSize);
}

TEST(Splitter, ABarBetweenShownPanesIsDrawnAndShowsTheResizeCursor) {
    CSplitterWnd split;
    ASSERT_TRUE(split.CreateStatic(nullptr, 2, 1));
    split.resize(200, 200);
    split.SetRowInfo(0, 100, 10);
    split.RecalcLayout();
    const QColor window = split.palette().color(QPalette::Window);
    // Counts the pixels of one row that are not in the window colour: 200 is a line across the
    // full width, 0 an untouched row.
    auto Differs = [&](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += QColor(img.pixel(x, y)) != window;
        return n;
    };
    auto Hover = [&](int y) {
        // The move is sent straight to the splitter with no button down, so the cursor can be read
        // as soon as the call returns.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, y), QPointF(100, y), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&split, &move);
        return split.cursor().shape();
    };
    // The bar is rows 100 to 105: a line along each edge, dots across the middle.
    QImage img = split.grab().toImage();
    EXPECT_EQ(Differs(img, 100), 200);
    EXPECT_EQ(Differs(img, 100 + CSplitterWnd::kBarSize - 1), 200);
    EXPECT_GT(Differs(img, 102), 6);
    EXPECT_EQ(Differs(img, 50), 0);
    EXPECT_GE(CSplitterWnd::kBarSize, 5);
    EXPECT_EQ(Hover(102), Qt::SplitVCursor);
    EXPECT_EQ(Hover(50), Qt::ArrowCursor);
    // A row too small to show leaves no bar to see or grab.
    split.SetRowInfo(0, 0, 10);
    split.RecalcLayout();
    img = split.grab().toImage();
    for (int y = 0; y < 10; ++y) EXPECT_EQ(Differs(img, y), 0) << y;
    EXPECT_EQ(Hover(2), Qt::ArrowCursor);
}

TEST(RecentFiles, KeepsFourNewestFirstAndStoresThem) {
    CWinApp app("Velmora");
    app.SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    app.LoadStdProfileSettings(4);
    // Five files go into a list of four, so f1, the oldest, drops out.
    for (int i = 1; i <= 5; ++i) app.AddToRecentFileList(QStringLiteral("/tmp/f%1.dbc").arg(i));
    QStringList names = app.GetRecentFileList()->GetNames();
    EXPECT_EQ(names, (QStringList{"/tmp/f5.dbc", "/tmp/f4.dbc", "/tmp/f3.dbc", "/tmp/f2.dbc"}));
    // A separate QSettings with the same organization and application names reads what was stored,
    // not the list in memory. The entries count from 1.
    QSettings s(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Velmora"));
    EXPECT_EQ(s.value("Recent File List/File1").toString(), "/tmp/f5.dbc");
    EXPECT_EQ(s.value("Recent File List/File4").toString(), "/tmp/f2.dbc");
    EXPECT_FALSE(s.contains("Recent File List/File5"));
}

TEST(TextCodec, DecodesUtf8OrTheLegacyCodePage) {
    CTextCodec::SetFileIsUtf8(true);
    EXPECT_EQ(CTextCodec::Decode("Gr\xC3\xBC\xC3\x9F"), QStringLiteral("Grüß"));
    CTextCodec::SetFileIsUtf8(false);
    CTextCodec::SetLegacyCodec("Windows-1252");
    // In Windows-1252 the byte 0x80 is the euro sign, whereas Latin-1 has a control character
    // there, so this tells the two apart.
    EXPECT_EQ(CTextCodec::Decode("\x80 \xE4"), QStringLiteral("€ ä"));
    CTextCodec::SetLegacyCodec("GBK");
    // GBK takes two bytes for each of these characters, so four bytes give two.
    EXPECT_EQ(CTextCodec::Decode("\xB3\xB5\xCB\xD9"), QStringLiteral("车速"));
    // Without these two calls the code page and the UTF-8 setting chosen above would carry over
    // into later tests of the same run.
    CTextCodec::SetLegacyCodec({});
    CTextCodec::SetFileIsUtf8(true);
}
