// The zoom view under the diagram: scales and device totals of the tools,
// box zoom, the click threshold, cancelling, restore, the tool commands with
// their buttons, cursors and status texts.
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "FrameWnd.h"
#include "VelmoraView.h"
#include "WinApp.h"

namespace {

// Members are built from top to bottom and destroyed in reverse, so app exists before the frame
// and the view and outlives both; Qt needs its application object before the first widget. Moving
// app below them would break that. Mouse positions in these tests are viewport pixels, drawing
// positions are logical units.
class ZoomViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* bar = new CStatusBar(&frame);
        UINT ids[] = {ID_SEPARATOR};
        bar->SetIndicators(ids, 1);
        frame.SetStatusBar(bar);
    }
    // A 2000 x 1000 drawing in a window whose client area, with both scroll
    // bars shown, is the given size.
    void Show(QSize client, CSize total = {2000, 1000}) {
        // The scroll bar width comes from the style, so the client area comes out right under
        // whatever style the tests run. It holds only while the drawing exceeds the client both
        // ways, as 2000 x 1000 exceeds 800 x 600: with a bar missing, the viewport would be larger
        // than asked.
        int sb = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
        view.resize(client + QSize(sb, sb));
        view.show();
        view.SetZoomSizes(total);
        // A failed ASSERT leaves just this helper: the calling test runs on, with the failure
        // recorded.
        ASSERT_EQ(view.viewport()->size(), client);
    }
    void Command(UINT nID) { view.OnCmdMsg(nID, nullptr); }
    // The second argument of OnCmdMsg makes the difference: null runs the command, a CCmdUI asks
    // for its state. Asking must not toggle the tool, as the command test calls this between its
    // steps.
    int Checked(UINT nID) {
        CCmdUI ui(nID);
        view.OnCmdMsg(nID, &ui);
        return ui.m_nCheck;
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.viewport(), to);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    }
    // The result holds for the scale and scroll position at the time of the call, so a point has
    // to be converted again after each zoom.
    CPoint ToDevice(CPoint p) {
        view.LogicalToDevice(&p);
        return p;
    }

    CWinApp app{"Velmora"};
    CFrameWnd frame;
    CVelmoraView view;
};

}  // namespace

TEST_F(ZoomViewTest, ZoomInClicksMultiplyTheScaleAndCentreOnThePoint) {
    Show({800, 600});
    Command(ID_VIEW_ZOOMIN);
    CPoint target(700, 400);
    // At scale 1.25 the point (700, 400) lies at device (875, 500). Centring it in 800 x 600 needs
    // a scroll position of (475, 200), well inside the range, so the edges of the drawing don't
    // get in the way.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ToDevice(target).ToQt());
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.25f);
    EXPECT_EQ(view.GetDeviceTotalSize(), CSize(2500, 1250));
    CPoint centre = view.LogicalCenter();
    EXPECT_NEAR(centre.x, target.x, 1);
    EXPECT_NEAR(centre.y, target.y, 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ToDevice(target).ToQt());
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.5625f);
    // 1000 * 1.5625 is 1562.5: the device size is cut off, not rounded up.
    EXPECT_EQ(view.GetDeviceTotalSize(), CSize(3125, 1562));
    // A double-click comes as press, release, double-click, release: one click.
    QPointF at = ToDevice(target).ToQt();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event, hence none for a release although the
        // left button caused it.
        QMouseEvent e(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &e);
    }
    // One more factor of 1.25, not two: the second press arrives as a double-click event and must
    // not count as a click of its own.
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.5625f * 1.25f);

    // A new drawing starts again at scale 1, from its corner.
    view.SetZoomSizes(CSize(2000, 1000));
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.0f);
    EXPECT_EQ(view.GetDeviceTotalSize(), CSize(2000, 1000));
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 0));
}

TEST_F(ZoomViewTest, BoxZoomFitsTheBoxWhicheverCornerItStartsFrom) {
    Show({800, 600});
    view.ZoomToRect(CRect(0, 0, 500, 100));
    // The smaller ratio wins so that the whole box stays visible: 801 / 500 = 1.602 against 601 /
    // 100 = 6.01. The extents are the client size plus one.
    EXPECT_FLOAT_EQ(view.GetZoomScale(), std::min(801.0f / 500, 601.0f / 100));

    Command(ID_VIEW_ZOOMIN);
    float scale[2];
    CPoint pos[2];
    const QPoint corners[2][2] = {{{100, 100}, {300, 200}}, {{300, 200}, {100, 100}}};
    for (int i = 0; i < 2; ++i) {
        // Back to scale 1, where a pixel is one logical unit, so both drags mark the same box. The
        // tool chosen before the loop survives this call.
        view.SetZoomSizes(CSize(2000, 1000));
        Drag(corners[i][0], corners[i][1]);
        scale[i] = view.GetZoomScale();
        pos[i] = view.GetDeviceScrollPosition();
        EXPECT_FALSE(view.IsDragging());
        EXPECT_EQ(view.GetZoomTool(), CZoomView::ZOOM_IN);
    }
    // The box is 200 x 100 whichever way it is dragged: 4.005 across against 6.01 down gives
    // 4.005.
    EXPECT_FLOAT_EQ(scale[0], std::min(801.0f / 200, 601.0f / 100));
    EXPECT_FLOAT_EQ(scale[1], scale[0]);
    EXPECT_EQ(pos[1], pos[0]);
    // The box's centre is now the window's.
    CPoint centre = view.LogicalCenter();
    EXPECT_NEAR(centre.x, 200, 1);
    EXPECT_NEAR(centre.y, 150, 1);
}

TEST_F(ZoomViewTest, BoxesUnderTenUnitsAreClicks) {
    Show({800, 600});
    Command(ID_VIEW_ZOOMIN);
    // 9 x 5 is under ten both ways and zooms by one click's factor.
    Drag({100, 100}, {109, 105});
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.25f);
    view.SetZoomSizes(CSize(2000, 1000));
    // One side of ten is enough for a box, however small the other: 80.1 across against 120.2
    // down.
    Drag({100, 100}, {110, 105});
    EXPECT_FLOAT_EQ(view.GetZoomScale(), std::min(801.0f / 10, 601.0f / 5));
}

TEST_F(ZoomViewTest, RightClickCancelsTheBoxThenTurnsTheToolOff) {
    Show({800, 600});
    Command(ID_VIEW_ZOOMIN);
    QImage before = view.viewport()->grab().toImage();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(view.viewport(), {300, 200});
    ASSERT_TRUE(view.IsDragging());
    // The box is drawn over the picture, inverted: a dashed line on white.
    auto boxPixels = [&] {
        int n = 0;
        // Counts black pixels along the box's top edge, clear of its corners at 100 and 300; the
        // mask drops the alpha byte. A dashed line blackens just part of the 180 samples, hence
        // the modest threshold.
        for (int x = 110; x < 290; ++x) n += (view.GetBackBuffer()->pixel(x, 100) & 0xFFFFFF) == 0;
        return n;
    };
    EXPECT_GT(boxPixels(), 40);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, {300, 200});
    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(boxPixels(), 0);
    // Both the back buffer and the widget have to be restored, so the picture is compared as well
    // as the samples.
    EXPECT_EQ(view.viewport()->grab().toImage(), before);
    EXPECT_EQ(view.GetZoomTool(), CZoomView::ZOOM_IN);
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.0f);

    // Without a box, the tool goes off and the status text stays.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, {300, 200});
    EXPECT_EQ(view.GetZoomTool(), CZoomView::ZOOM_NONE);
    EXPECT_EQ(frame.GetMessageText(), QStringLiteral("Click to zoom in on point or drag a zoom box."));
}

TEST_F(ZoomViewTest, RestoreFitsTheWholeDrawingKeepingItsAspect) {
    view.resize(1000, 300);
    view.show();
    view.SetZoomSizes(CSize(2000, 1000));
    Command(ID_VIEW_ZOOMIN);
    // The height decides: 300 / 1000 = 0.3 against 1000 / 2000 = 0.5. The drawing becomes 600 x
    // 300, which leaves (1000 - 600) / 2 = 200 pixels on either side.
    Command(ID_VIEW_ZOOMFIT);
    EXPECT_EQ(view.GetZoomTool(), CZoomView::ZOOM_NONE);
    EXPECT_EQ(view.GetDeviceTotalSize(), CSize(600, 300));
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 0.3f);
    // Narrower than the window: centred.
    EXPECT_EQ(ToDevice({0, 0}), CPoint(200, 0));
    EXPECT_EQ(ToDevice({2000, 1000}), CPoint(800, 300));
}

TEST_F(ZoomViewTest, ZoomOutHasNoLowerLimitAndCentresASmallDrawing) {
    Show({800, 600});
    Command(ID_VIEW_ZOOMOUT);
    for (int i = 0; i < 5; ++i) QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, {400, 300});
    // Repeated division follows the view step by step. The scale is about 0.32768, so 2000 x 1000
    // gives 655.36 x 327.68, cut off to 655 x 327.
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.0f / 1.25f / 1.25f / 1.25f / 1.25f / 1.25f);
    CSize total = view.GetDeviceTotalSize();
    EXPECT_EQ(total, CSize(655, 327));
    // Read after the clicks instead of taken as 800 x 600: a drawing this small needs no scroll
    // bars, and the client area may have grown.
    CRect client = view.GetClientRect();
    EXPECT_EQ(ToDevice({0, 0}), CPoint((client.Width() - total.cx) / 2, (client.Height() - total.cy) / 2));
}

TEST_F(ZoomViewTest, ToolCommandsSwitchButtonsCursorsAndStatusTexts) {
    Show({800, 600});
    struct Step {
        UINT command;
        int tool;
        const char* status;
    } steps[] = {
        {ID_VIEW_ZOOMIN, CZoomView::ZOOM_IN, "Click to zoom in on point or drag a zoom box."},
        {ID_VIEW_ZOOMIN, CZoomView::ZOOM_NONE, ""},
        {ID_VIEW_ZOOMIN, CZoomView::ZOOM_IN, "Click to zoom in on point or drag a zoom box."},
        {ID_VIEW_ZOOMOUT, CZoomView::ZOOM_OUT, "Click to zoom out on point."},
        {ID_VIEW_ZOOMOUT, CZoomView::ZOOM_NONE, ""},
        {ID_VIEW_ZOOMOUT, CZoomView::ZOOM_OUT, "Click to zoom out on point."},
        {ID_VIEW_ZOOMFIT, CZoomView::ZOOM_NONE, "Click to zoom out on point."},
    };
    // Each row starts from the state the row before it left. Repeating a command turns its tool
    // off and clears the text, the other command switches over directly, and restore turns the
    // tool off but leaves the text.
    for (const Step& s : steps) {
        Command(s.command);
        EXPECT_EQ(view.GetZoomTool(), s.tool);
        EXPECT_EQ(frame.GetMessageText(), QString::fromUtf8(s.status));
        // The bool becomes 0 or 1, so the check state must be exactly one of these.
        EXPECT_EQ(Checked(ID_VIEW_ZOOMIN), s.tool == CZoomView::ZOOM_IN);
        EXPECT_EQ(Checked(ID_VIEW_ZOOMOUT), s.tool == CZoomView::ZOOM_OUT);
        EXPECT_EQ(view.viewport()->cursor().shape(),
                  s.tool == CZoomView::ZOOM_NONE ? Qt::ArrowCursor : Qt::BitmapCursor);
    }
}

TEST_F(ZoomViewTest, ZoomingInStopsBeforeTheDeviceSizeOverflows) {
    Show({800, 600});
    // Unlimited, 200 steps would multiply the scale by about 2.4e19, far beyond an int device
    // size. Steps past the limit must be refused.
    for (int i = 0; i < 200; ++i) view.ZoomInAt(nullptr, CZoomView::kZoomFactor);
    CSize total = view.GetDeviceTotalSize();
    EXPECT_GT(total.cx, 1000000);
    EXPECT_LE(total.cx, 1 << 24);
    // Size and scale must still agree, so a refused step may change neither. Up to 1 << 24 a float
    // holds each integer exactly, so the division starts from the true width.
    EXPECT_FLOAT_EQ(total.cx / view.GetZoomScale(), 2000.0f);
    // Restore still works from there.
    view.ZoomToFit();
    // The width is the tighter side here, and without scroll bars the drawing spans the whole
    // view.
    EXPECT_EQ(view.GetDeviceTotalSize().cx, view.width());
}
