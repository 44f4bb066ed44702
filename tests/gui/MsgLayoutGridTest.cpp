// The message layout grid: where each signal's cells, line, start mark and
// arrowhead land for both byte orders, the outlines, colours, long (CAN FD)
// messages, nothing drawn outside the grid, the tooltip and double clicks.
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "GridFixture.h"

namespace {

// Builds small message databases in memory, shows one message in the grid widget and compares the
// result with rows, bit ranges, pixels and hit indexes worked out by hand. Each test fills a new
// database, hands it to the grid through Show or the message page, then reads the display records,
// a rendered picture or HitTest. Grid and row rectangles do not move with scrolling, so a test
// that scrolls subtracts the scroll bar's value before it probes a pixel or a hit.
struct LayoutCase {
    const char* what;
    // Order is 1 for little-endian and 0 for big-endian. Start counts bits as 8 * byte + bit and
    // names the lowest bit of a little-endian signal but the highest of a big-endian one, so byte
    // 0 alone has start 0 in one order and start 7 in the other.
    int order, start, len;
    // Row, first bit and end bit, the end bit not included: {0, 4, 8} is bits 4 to 7 of byte 0.
    std::vector<SEG> segs;  // from the least significant bit's byte on
    // Corners start at the top right, run down the right side and come back up the left; points
    // along a straight edge are left out. Bit 0 is the rightmost column, so X falls as the bit
    // number rises.
    std::vector<CPoint> outline;
    bool mark, arrow;
};

// With eight rows a row is 20 pixels high and the first starts at y 15, so row 7 spans 155 to 175.
// Little-endian start 4, length 8 fills bits 4 to 7 of byte 0 and bits 0 to 3 of byte 1; the two
// pieces touch only at X(4), 35, so the outline passes that point twice.
const LayoutCase kLayoutCases[] = {
    {"little-endian byte 0",
     1,
     0,
     8,
     {{0, 0, 8}},
     {{X(0), 15}, {X(0), 35}, {X(8), 35}, {X(8), 15}},
     true,
     true},
    {"big-endian byte 0", 0, 7, 8, {{0, 0, 8}}, {{X(0), 15}, {X(0), 35}, {X(8), 35}, {X(8), 15}}, true, true},
    {"little-endian across two bytes, no shared edge",
     1,
     4,
     8,
     {{0, 4, 8}, {1, 0, 4}},
     {{X(4), 15}, {X(4), 35}, {X(0), 35}, {X(0), 55}, {X(4), 55}, {X(4), 35}, {X(8), 35}, {X(8), 15}},
     true,
     true},
    {"last byte ends at the grid's bottom",
     1,
     56,
     8,
     {{7, 0, 8}},
     {{X(0), 155}, {X(0), 175}, {X(8), 175}, {X(8), 155}},
     true,
     true},
    {"whole payload",
     1,
     0,
     64,
     {{0, 0, 8}, {1, 0, 8}, {2, 0, 8}, {3, 0, 8}, {4, 0, 8}, {5, 0, 8}, {6, 0, 8}, {7, 0, 8}},
     {{X(0), 15}, {X(0), 175}, {X(8), 175}, {X(8), 15}},
     true,
     true},
    {"one bit at bit 7", 1, 7, 1, {{0, 7, 8}}, {{X(7), 15}, {X(7), 35}, {X(8), 35}, {X(8), 15}}, true, true},
    {"big-endian 16 bits from bit 7: byte 1 holds the low bits",
     0,
     7,
     16,
     {{1, 0, 8}, {0, 0, 8}},
     {{X(0), 15}, {X(0), 55}, {X(8), 55}, {X(8), 15}},
     true,
     true},
    {"big-endian 12 bits from bit 3: low nibble of byte 0, then byte 1",
     0,
     3,
     12,
     {{1, 0, 8}, {0, 0, 4}},
     {{X(0), 15}, {X(0), 55}, {X(8), 55}, {X(8), 35}, {X(4), 35}, {X(4), 15}},
     true,
     true},
    {"big-endian 12 bits from bit 15: byte 1, then the high nibble of byte 2",
     0,
     15,
     12,
     {{2, 4, 8}, {1, 0, 8}},
     {{X(0), 35}, {X(0), 55}, {X(4), 55}, {X(4), 75}, {X(8), 75}, {X(8), 35}},
     true,
     true},
};

TEST_F(GridTest, SegmentsAndOutlinesFollowTheTrueBitPositions) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.what);
        CTestDb& t = NewDb();
        t.AddMsg("M", 8);
        t.AddSig("S", c.start, c.len, c.order);
        Show(t);
        ASSERT_EQ(grid->GetDisplayRecords().size(), 1u);
        const SIGDISPlay& rec = grid->GetDisplayRecords()[0];
        ASSERT_EQ(rec.m_vecSegment.size(), c.segs.size());
        for (size_t k = 0; k < c.segs.size(); ++k) {
            const SIGSEGMENT& s = rec.m_vecSegment[k];
            EXPECT_EQ(s.m_nRow, c.segs[k].row) << "segment " << k;
            EXPECT_EQ(s.m_nFromBit, c.segs[k].from) << "segment " << k;
            EXPECT_EQ(s.m_nToBit, c.segs[k].to) << "segment " << k;
            // The line runs at mid-row from the right edge of the segment's lowest bit to the left
            // edge of its highest.
            EXPECT_EQ(s.m_ptStart, CPoint(X(c.segs[k].from), Mid(c.segs[k].row))) << "segment " << k;
            EXPECT_EQ(s.m_ptEnd, CPoint(X(c.segs[k].to), Mid(c.segs[k].row))) << "segment " << k;
        }
        // Compared corner by corner, so the same shape begun at another corner or walked the other
        // way round fails.
        EXPECT_EQ(rec.m_vecOutline, c.outline);
        EXPECT_EQ(rec.m_bStartMark, c.mark);
        EXPECT_EQ(rec.m_bArrow, c.arrow);
        EXPECT_EQ(rec.m_crFill, CMSGSIGStatic::s_palette[0]);
        EXPECT_EQ(rec.m_nByteOrder, c.order);
    }
}

TEST_F(GridTest, PaintsTheCellsStartMarkAndArrowWhereTheBitsAre) {
    const QRgb fill = Rgb(CMSGSIGStatic::s_palette[0]), white = kWhite, black = kBlack;
    {
        SCOPED_TRACE("big-endian 12 bits from bit 3");
        CTestDb& t = NewDb();
        t.AddMsg("M", 8);
        t.AddSig("S", 3, 12, 0);
        Show(t);
        QImage img = Picture();
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(Cell(img, 0, bit), bit < 4 ? fill : white) << "byte 0 bit " << bit;
            EXPECT_EQ(Cell(img, 1, bit), fill) << "byte 1 bit " << bit;
            EXPECT_EQ(Cell(img, 2, bit), white) << "byte 2 bit " << bit;
        }
        // Start mark 2 pixels inside the least significant bit (byte 1 bit 0),
        // reaching a quarter row up and down; arrowhead at the left edge of
        // the most significant bit (byte 0 bit 3), opening to the right.
        EXPECT_EQ(img.pixel(X(0) - 2, Mid(1) - 4) & 0xFFFFFF, black);
        EXPECT_EQ(img.pixel(X(0) - 2, Mid(1) + 4) & 0xFFFFFF, black);
        // A quarter of a 20-pixel row is 5: at 4 pixels from the middle the mark is still there,
        // at 7 it has ended but the row has not, so the fill shows.
        EXPECT_EQ(img.pixel(X(0) - 2, Mid(1) - 7) & 0xFFFFFF, fill);
        EXPECT_EQ(img.pixel(X(4) + 3, Mid(0) - 3) & 0xFFFFFF, black);
        EXPECT_EQ(img.pixel(X(4) + 3, Mid(0) + 3) & 0xFFFFFF, black);
        EXPECT_EQ(img.pixel(X(0) - 2, Mid(0) - 4) & 0xFFFFFF, fill);  // no mark in the top row
    }
    {
        SCOPED_TRACE("little-endian 8 bits from bit 4");
        CTestDb& t = NewDb();
        t.AddMsg("M", 8);
        t.AddSig("S", 4, 8, 1);
        Show(t);
        QImage img = Picture();
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(Cell(img, 0, bit), bit >= 4 ? fill : white) << "byte 0 bit " << bit;
            EXPECT_EQ(Cell(img, 1, bit), bit < 4 ? fill : white) << "byte 1 bit " << bit;
        }
        EXPECT_EQ(img.pixel(X(4) - 2, Mid(0) - 4) & 0xFFFFFF, black);  // start mark in byte 0 at bit 4
        EXPECT_EQ(img.pixel(X(4) + 3, Mid(1) + 3) & 0xFFFFFF, black);  // arrowhead in byte 1 after bit 3
    }
}

TEST_F(GridTest, NothingIsDrawnOutsideTheGrid) {
    const QRgb white = kWhite;
    for (int order : {1, 0}) {
        SCOPED_TRACE(order ? "little-endian" : "big-endian");
        CTestDb& t = NewDb();
        t.AddMsg("TP_DT", 8);
        // 1600 bits are 200 bytes, far more than the message's own 8. Start 0 in little-endian and
        // start 7 in big-endian both make the signal cover byte 0 whole and run on downwards
        // without a gap.
        t.AddSig("Text", order ? 0 : 7, 1600, order);
        Show(t);
        // The text reaches past 64 bytes: the rows stop at the 64th.
        ASSERT_EQ(grid->GetRowCount(), CMSGSIGStatic::kMaxRows);
        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(bar->maximum());
        QImage img = Picture();
        const CRect& g = grid->GetGridRect();
        int bottom = g.bottom - bar->value();
        // Shows that the signal does reach the last row; without this an empty picture would pass
        // the white scans below.
        EXPECT_EQ(img.pixel(g.left + 30, bottom - 5) & 0xFFFFFF, Rgb(CMSGSIGStatic::s_palette[0]));
        // Both scans begin one pixel past the edge, so the edge lines themselves are not judged.
        // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
        for (int y = bottom + 1; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, white) << x << "," << y;
        for (int y = g.top; y < img.height(); ++y)
            for (int x = g.right + 1; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, white) << x << "," << y;
        // Below the grid the signal cannot be hit either.
        EXPECT_EQ(grid->HitTest(QPoint(100, bottom - 5), false), 0);
        EXPECT_EQ(grid->HitTest(QPoint(100, bottom + 2), false), -1);
    }
}

TEST_F(GridTest, NineSignalsCycleThroughThePaletteAndLaterSignalsCoverEarlierOnes) {
    CTestDb& t = NewDb();
    t.AddMsg("Nine", 8);
    // Four bits each, two signals to a byte: N8 starts at bit 32, in row 4, and takes colour 8 % 8
    // = 0 again.
    for (int i = 0; i < 9; ++i) t.AddSig("N" + std::to_string(i), 4 * i, 4, 1);
    Show(t);
    ASSERT_EQ(grid->GetDisplayRecords().size(), 9u);
    QImage img = Picture();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->GetDisplayRecords()[i].m_crFill, CMSGSIGStatic::s_palette[i % 8]);
        // In the highest of its four bits, clear of the name in the middle.
        EXPECT_EQ(Cell(img, (4 * i) / 8, (4 * i) % 8 + 3), Rgb(CMSGSIGStatic::s_palette[i % 8]));
    }

    CTestDb& overlap = NewDb();
    overlap.AddMsg("Overlap", 8);
    overlap.AddSig("Whole", 0, 8, 1).m_szComment = "\"first\"";
    // High shares bits 4 to 7 of byte 0 with Whole and goes on into byte 1. Bit 1 therefore keeps
    // the first colour while bit 5 shows the second.
    overlap.AddSig("High", 4, 8, 1).m_szComment = "\"second\"";
    Show(overlap);
    img = Picture();
    EXPECT_EQ(Cell(img, 0, 1), Rgb(CMSGSIGStatic::s_palette[0]));
    EXPECT_EQ(Cell(img, 0, 5), Rgb(CMSGSIGStatic::s_palette[1]));
    // Hovering names the signal on top; a double click takes the first.
    QPoint shared(X(6) + 6, Top(0) + 5);
    // HitTest gives a signal's index, or -1 for none. Its flag decides between overlapping
    // signals: true finds the one drawn last, false the first in the message.
    EXPECT_EQ(grid->HitTest(shared, true), 1);
    EXPECT_EQ(grid->HitTest(shared, false), 0);
}

TEST_F(GridTest, LongMessagesShowARowPerByteAndScrollWhenRowsGetTooShort) {
    struct {
        int dlc, rows;
    } const kRows[] = {{0, 8}, {5, 8}, {8, 8}, {12, 12}, {64, 64}, {1785, 64}};
    for (auto c : kRows) {
        CTestDb& t = NewDb();
        t.AddMsg("M", c.dlc);
        Show(t);
        EXPECT_EQ(grid->GetRowCount(), c.rows) << "length " << c.dlc;
    }

    // Ten rows share the height; past byte 9 the labels take two digits and
    // rows too short for the labels scroll.
    CTestDb& fd10 = NewDb();
    fd10.AddMsg("FD10", 10);
    fd10.AddSig("Last", 72, 8, 1);
    Show(fd10);
    // Ten rows of 16 pixels fill the same 160 as eight rows of 20, so nothing scrolls. Twelve rows
    // would get only 13 each; they are held at the minimum height instead and the grid outgrows
    // the view.
    EXPECT_EQ(grid->GetGridRect(), CRect(25, 15, 185, 15 + 10 * 16));
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->GetDisplayRecords()[0].m_vecSegment[0].m_nRow, 9);
    CTestDb& fd12 = NewDb();
    fd12.AddMsg("FD12", 12);
    Show(fd12);
    EXPECT_EQ(grid->GetGridRect().left, CMSGSIGStatic::kWideLabelMargin);
    EXPECT_EQ(grid->GetRowRect(0).Height(), CMSGSIGStatic::kMinRowHeight);
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);

    // Sixty-four rows keep a legible height and scroll under the bit labels.
    CTestDb& fd = NewDb();
    fd.AddMsg("FD64", 64);
    fd.AddSig("Head", 0, 8, 1);
    // 496 is 62 * 8, so the 16 bits fill rows 62 and 63, the last two.
    fd.AddSig("Tail", 496, 16, 1);
    Show(fd);
    EXPECT_EQ(grid->GetRowRect(1).Height(), CMSGSIGStatic::kMinRowHeight);
    const SIGDISPlay& tail = grid->GetDisplayRecords()[1];
    ASSERT_EQ(tail.m_vecSegment.size(), 2u);
    EXPECT_EQ(tail.m_vecSegment[0].m_nRow, 62);
    EXPECT_EQ(tail.m_vecSegment[1].m_nRow, 63);
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    int y63 = grid->GetRowRect(63).top + 3;
    EXPECT_EQ(grid->HitTest(QPoint(100, y63), false), -1);  // below the viewport
    bar->setValue(bar->maximum());
    EXPECT_EQ(grid->HitTest(QPoint(100, y63 - bar->value()), false), 1);
    // The top row has scrolled under the labels: it is neither hit nor drawn there.
    EXPECT_EQ(grid->HitTest(QPoint(100, 5), false), -1);
    QImage img = Picture();
    EXPECT_EQ(img.pixel(grid->GetGridRect().left + 6, y63 - bar->value()) & 0xFFFFFF,
              Rgb(CMSGSIGStatic::s_palette[1]));
    // A new message starts at the top again.
    grid->SetMessage(0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(GridTest, HoverShowsTheSignalNameAndDoubleClickShowsItsTexts) {
    CTestDb& t = NewDb();
    t.AddMsg("Msg", 8);
    DBCSIG_T& a = t.AddSig("Alpha", 0, 8, 1);
    a.m_szComment = "\"Alpha comment\"";
    // The texts are stored with their quotes. The page shows them taken apart: the comment without
    // quotes, the two value pairs as two rows.
    a.m_szValueDesc = "0 \"Off\" 1 \"On\" ";
    t.AddSig("Beta", 8, 8, 1);
    page->FillMessages(&t.db);
    page->GetMsgList()->setCurrentIndex(page->GetMsgList()->model()->index(0, 0));
    page->OnDblclkMsgList();
    ASSERT_EQ(grid->GetShownMessage(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));

    QWidget* vp = grid->viewport();
    WithoutRaiseWarnings([&] {
        QTest::mouseMove(vp, QPoint(X(4), Mid(1)));
        EXPECT_EQ(grid->GetTipText(), "Beta");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "Beta");
        QTest::mouseMove(vp, QPoint(X(4), Mid(0)));
        EXPECT_EQ(grid->GetTipText(), "Alpha");
        QTest::mouseMove(vp, QPoint(X(4), Mid(5)));
        EXPECT_EQ(grid->GetTipText(), "");
        // Qt takes a tooltip down after a short delay, so the test waits for it to go instead of
        // checking at once.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    });

    // Outside every signal a double click changes nothing.
    page->GetCommentBox()->setPlainText("unchanged");
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(X(4), Mid(5)));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "unchanged");
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(X(4), Mid(0)));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "Alpha comment");
    EXPECT_EQ(page->GetValueDescList()->model()->rowCount(), 2);
    // A signal without texts empties both boxes.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(X(4), Mid(1)));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "");
    EXPECT_EQ(page->GetValueDescList()->model()->rowCount(), 0);
}

TEST_F(GridTest, AMessageWithoutSignalsAndAForgottenMessageShowTheEmptyGrid) {
    CTestDb& t = NewDb();
    t.AddMsg("Empty", 8);
    t.AddMsg("Full", 8);
    t.AddSig("S", 0, 64, 1);
    Show(t, 0);
    EXPECT_EQ(grid->GetShownMessage(), 0);
    EXPECT_TRUE(grid->GetDisplayRecords().empty());
    // Kept as the reference picture: after Clear the grid must match it pixel for pixel, so a
    // forgotten message looks like an eight-byte one without signals.
    QImage empty = Picture();
    EXPECT_EQ(Cell(empty, 3, 3), kWhite);
    grid->SetMessage(1);
    EXPECT_EQ(Cell(Picture(), 3, 3), Rgb(CMSGSIGStatic::s_palette[0]));
    page->Clear();
    EXPECT_EQ(grid->GetShownMessage(), -1);
    EXPECT_TRUE(grid->GetDisplayRecords().empty());
    EXPECT_EQ(grid->HitTest(QPoint(100, 100), false), -1);
    EXPECT_EQ(Picture(), empty);
}

}  // namespace
