// Reading the message layout grid: labels that grow with it, signal names in
// their cells, rows past the declared length, shared cells, and the choice
// of one multiplexor value.
#include <QComboBox>
#include <QFontInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "GridFixture.h"

namespace {

// Pixels of a rectangle of the picture that pass a test.
int CountPixels(const QImage& img, const QRect& rc, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x) n += test(img.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return n;
}
bool IsRed(QRgb c) {
    return qRed(c) > 120 && qGreen(c) < 90 && qBlue(c) < 90;
}
// The height of the dark pixels' span in a rectangle: how tall its text is.
int InkHeight(const QImage& img, const QRect& rc) {
    int top = -1, bottom = -1;
    for (int y = rc.top(); y <= rc.bottom(); ++y)
        for (int x = rc.left(); x <= rc.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                if (top < 0) top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(GridTest, LabelsGrowWithTheGrid) {
    CTestDb& t = NewDb();
    t.AddMsg("M", 8);
    Show(t);
    EXPECT_EQ(grid->GetGeometry().Scale(), 1.0);
    EXPECT_EQ(grid->GetGeometry().FontHeight(), CMSGSIGStatic::kMaxFontHeight);
    QImage small = Picture();
    int byteSmall = InkHeight(small, QRect(0, Top(0), 25, 20));
    int bitSmall = InkHeight(small, QRect(25, 0, 160, 15));
    ASSERT_GT(byteSmall, 4);

    // Twice the natural size: labels, margins and font twice as large.
    grid->resize(2 * CGridGeometry::kNaturalWidth, 2 * CGridGeometry::kNaturalHeight);
    EXPECT_EQ(grid->GetGeometry().Scale(), 2.0);
    EXPECT_EQ(grid->GetGeometry().FontHeight(), 2 * CMSGSIGStatic::kMaxFontHeight);
    EXPECT_EQ(grid->GetGridRect().left, 50);
    EXPECT_EQ(grid->GetGridRect().top, 30);
    QImage big = Picture();
    CRect row0 = grid->GetRowRect(0);
    EXPECT_GE(InkHeight(big, QRect(0, row0.top, 50, row0.Height())), byteSmall * 3 / 2);
    EXPECT_GE(InkHeight(big, QRect(50, 0, grid->GetGridRect().Width(), 30)), bitSmall * 3 / 2);
}

TEST_F(GridTest, SignalNamesAreWrittenOncePerRunWhereTheyFit) {
    CTestDb& t = NewDb();
    t.AddMsg("M", 8);
    t.AddSig("Speed", 0, 16, 1);
    t.AddSig("A_very_long_signal_name_indeed", 16, 12, 1);
    t.AddSig("Flag_with_a_long_name", 28, 1, 1);
    Show(t);
    const std::vector<SIGDISPlay>& recs = grid->GetDisplayRecords();
    ASSERT_EQ(recs.size(), 3u);
    // Once in each of its two whole bytes, centred in the run.
    ASSERT_EQ(recs[0].m_vecLabel.size(), 2u);
    for (int row : {0, 1}) {
        const SIGLABEL& label = recs[0].m_vecLabel[static_cast<size_t>(row)];
        EXPECT_EQ(label.m_strText, "Speed");
        EXPECT_TRUE(QRect(X(8), Top(row), X(0) - X(8), 20).contains(label.m_rcText.ToQt()));
        EXPECT_NEAR((label.m_rcText.left + label.m_rcText.right) / 2, (X(8) + X(0)) / 2, 2);
    }
    // Shortened in the middle where it is cut: the start and the end show.
    const SIGLABEL& cut = recs[1].m_vecLabel.front();
    EXPECT_TRUE(cut.m_strText.startsWith("A_")) << cut.m_strText.toStdString();
    EXPECT_TRUE(cut.m_strText.endsWith("ed")) << cut.m_strText.toStdString();
    EXPECT_TRUE(cut.m_strText.contains(QChar(0x2026)));
    EXPECT_TRUE(QRect(X(8), Top(2), X(0) - X(8), 20).contains(cut.m_rcText.ToQt()));
    // One bit has no room; the tooltip names it.
    EXPECT_TRUE(recs[2].m_vecLabel.empty());
    EXPECT_EQ(grid->TipTextAt(QPoint(X(5) + 5, Mid(3))), "Flag_with_a_long_name");

    // Painted once per run: dark letters inside the label box of each run,
    // none elsewhere in the run but the line and marks of the signal.
    QImage img = Picture();
    auto Dark = [](QRgb c) { return qGray(c) < 100; };
    for (const SIGLABEL& label : recs[0].m_vecLabel)
        EXPECT_GT(CountPixels(img, label.m_rcText.ToQt(), Dark), 10);
    const QRect& box = recs[0].m_vecLabel[0].m_rcText.ToQt();
    EXPECT_LE(CountPixels(img, QRect(X(8) + 4, Top(0) + 2, box.left() - X(8) - 6, 7), Dark), 2);
    // The font is no larger than the lists'.
    EXPECT_LE(QFontInfo(grid->GetNameFont()).pixelSize(), QFontInfo(page->font()).pixelSize());
}

TEST_F(GridTest, ANameThatDoesNotFitDropsThePrefixItShares) {
    CTestDb& t = NewDb();
    t.AddMsg("VCFRONT_status", 8);
    t.AddSig("VCFRONT_LVPowerStateIndex", 0, 8, 1);
    t.AddSig("VCFRONT_LVPowerStateValue", 8, 8, 1);
    t.AddSig("VCF_VSM_Stat", 16, 4, 1);
    Show(t);
    const std::vector<SIGDISPlay>& recs = grid->GetDisplayRecords();
    ASSERT_EQ(recs.size(), 3u);
    const QChar ellipsis(0x2026);
    // "…LVPowerStateIndex" where it fits, else its middle elided too.
    for (int i : {0, 1}) {
        ASSERT_FALSE(recs[static_cast<size_t>(i)].m_vecLabel.empty());
        const QString text = recs[static_cast<size_t>(i)].m_vecLabel.front().m_strText;
        EXPECT_TRUE(text.startsWith(ellipsis) && text.mid(1).startsWith("LV")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(i == 0 ? "x" : "e")) << text.toStdString();
    }
    // The rule itself: prefixes end where words end, never take the whole name.
    EXPECT_EQ(
        SharedNamePrefixes("VCFRONT_status", {"VCFRONT_LVPowerStateIndex", "VCF_VSM_Stat", "VCF_VSM_State"}),
        (std::vector<int>{8, 8, 8}));
    EXPECT_EQ(SharedNamePrefixes("M", {"WheelSpeedFL", "WheelSpeedFR", "Other"}),
              (std::vector<int>{10, 10, 0}));
    EXPECT_EQ(SharedNamePrefixes("M", {"Same", "Same"}), (std::vector<int>{0, 0}));

    // Underscores stay visible in a small font: the box holds the whole glyph.
    QFont small = grid->font();
    small.setPixelSize(CGridGeometry::kMinNamePixels);
    QFontMetrics fm(small);
    QImage img(200, fm.height() + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(small);
        p.setPen(Qt::black);
        p.drawText(img.rect(), Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("____"));
    }
    EXPECT_GT(CountPixels(img, img.rect(), [](QRgb c) { return qGray(c) < 160; }), 4);
}

TEST_F(GridTest, SignalsPastTheDeclaredLengthAddHatchedRowsAndAreCounted) {
    struct Case {
        const char* what;
        int order, start, len, rows;
        std::vector<SEG> segs;  // of the signal past the length
        bool mark, arrow;
    } const cases[] = {
        {"big-endian 9 bytes: the low byte is past the length",
         0,
         7,
         72,
         9,
         {{8, 0, 8}, {7, 0, 8}, {6, 0, 8}, {5, 0, 8}, {4, 0, 8}, {3, 0, 8}, {2, 0, 8}, {1, 0, 8}, {0, 0, 8}},
         true,
         true},
        {"starting past the length", 1, 64, 8, 9, {{8, 0, 8}}, true, true},
        {"up to bit 263, as in a J1939 file", 1, 256, 8, 33, {{32, 0, 8}}, true, true},
        {"little-endian text past 64 bytes, cut at the last row",
         1,
         508,
         1600,
         64,
         {{63, 4, 8}},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestDb& t = NewDb();
        t.AddMsg("M", 8);
        t.AddSig("Inside", 0, 8, 1);
        t.AddSig("Past", c.start, c.len, c.order);
        Show(t);
        EXPECT_EQ(grid->GetRowCount(), c.rows);
        EXPECT_EQ(grid->GetDeclaredRows(), 8);
        EXPECT_EQ(grid->GetBeyondCount(), 1);
        EXPECT_EQ(grid->GetInfoText(), "1 signal lies beyond the declared length of 8 bytes");
        ASSERT_EQ(grid->GetDisplayRecords().size(), 2u);
        const SIGDISPlay& rec = grid->GetDisplayRecords()[1];
        ASSERT_EQ(rec.m_vecSegment.size(), c.segs.size());
        for (size_t k = 0; k < c.segs.size(); ++k) {
            EXPECT_EQ(rec.m_vecSegment[k].m_nRow, c.segs[k].row) << "segment " << k;
            EXPECT_EQ(rec.m_vecSegment[k].m_nFromBit, c.segs[k].from) << "segment " << k;
            EXPECT_EQ(rec.m_vecSegment[k].m_nToBit, c.segs[k].to) << "segment " << k;
        }
        EXPECT_EQ(rec.m_bStartMark, c.mark);
        EXPECT_EQ(rec.m_bArrow, c.arrow);
    }

    // Several signals past the length are counted in the line above the grid.
    CTestDb& many = NewDb();
    many.AddMsg("PGN", 8);
    for (int i = 0; i < 4; ++i) many.AddSig("S" + std::to_string(i), 48 + 16 * i, 16, 1);
    Show(many);
    EXPECT_EQ(grid->GetBeyondCount(), 3);
    EXPECT_EQ(grid->GetInfoText(), "3 signals lie beyond the declared length of 8 bytes");
    EXPECT_GT(grid->GetGridRect().top, CMSGSIGStatic::kTopMargin);  // the line takes room above the labels
    EXPECT_GT(CountPixels(Picture(), QRect(0, 0, kViewW, grid->GetGridRect().top - 15), IsRed), 10);

    // A 5-byte message: its last three rows are hatched and labelled in red,
    // with a red line where the length ends; no line of text above.
    CTestDb& short5 = NewDb();
    short5.AddMsg("Short", 5);
    short5.AddSig("A", 0, 8, 1);
    Show(short5);
    EXPECT_EQ(grid->GetRowCount(), 8);
    EXPECT_EQ(grid->GetDeclaredRows(), 5);
    EXPECT_EQ(grid->GetInfoText(), "");
    EXPECT_EQ(grid->GetGridRect().top, CMSGSIGStatic::kTopMargin);
    QImage img = Picture();
    auto hatch = [](QRgb c) { return c == qRgb(150, 150, 150) - 0xFF000000u; };
    EXPECT_GT(CountPixels(img, QRect(X(8) + 2, Top(6) + 2, 150, 16), hatch), 20);
    EXPECT_EQ(CountPixels(img, QRect(X(8) + 2, Top(2) + 2, 150, 16), hatch), 0);
    EXPECT_GT(CountPixels(img, QRect(0, Top(6), 25, 20), IsRed), 5);
    EXPECT_EQ(CountPixels(img, QRect(0, Top(2), 25, 20), IsRed), 0);
    EXPECT_TRUE(IsRed(img.pixel(X(3), Top(5)) & 0xFFFFFF));
    EXPECT_EQ(grid->TipTextAt(QPoint(X(3), Mid(6))), "Beyond the declared length of 5 bytes");
    EXPECT_EQ(grid->TipTextAt(QPoint(X(3), Mid(2))), "");
}

TEST_F(GridTest, OverlappingSignalsAreCrossHatchedAndBothNamed) {
    CTestDb& t = NewDb();
    t.AddMsg("Overlap", 8);
    t.AddSig("Whole", 0, 8, 1);
    t.AddSig("High", 4, 8, 1);
    Show(t);
    ASSERT_EQ(grid->GetOverlapCells().size(), 1u);
    EXPECT_EQ(grid->GetOverlapCells()[0], CRect(X(8), Top(0), X(4), Top(1)));
    EXPECT_EQ(grid->TipTextAt(QPoint(X(6) + 6, Top(0) + 5)), "Whole\nHigh");
    EXPECT_EQ(grid->TipTextAt(QPoint(X(2) + 6, Top(0) + 5)), "Whole");
    QImage img = Picture();
    auto hatch = [](QRgb c) { return c == 0x3C3C3C; };
    EXPECT_GT(CountPixels(img, QRect(X(8) + 1, Top(0) + 1, X(4) - X(8) - 2, 18), hatch), 10);
    EXPECT_EQ(CountPixels(img, QRect(X(4) + 1, Top(1) + 1, X(0) - X(4) - 2, 18), hatch), 0);
}

TEST_F(GridTest, AMultiplexedMessageShowsOneBranchAtATime) {
    CTestDb& t = NewDb();
    // Mode picks Low0 or Low1 (same cells) or, at 2, the nested multiplexor
    // Sub, whose ranges pick Deep or Far.
    ASSERT_TRUE(t.Load(R"(BU_: ECU
BO_ 1 Muxed: 8 ECU
 SG_ Mode M : 0|4@1+ (1,0) [0|0] "" ECU
 SG_ Low0 m0 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Low1 m1 : 8|8@1+ (1,0) [0|0] "" ECU
 SG_ Sub m2M : 16|8@1+ (1,0) [0|0] "" ECU
 SG_ Deep m2 : 24|8@1+ (1,0) [0|0] "" ECU
 SG_ Far m2 : 32|8@1+ (1,0) [0|0] "" ECU
 SG_ Plain : 56|8@1+ (1,0) [0|0] "" ECU
BO_ 2 Flat: 8 ECU
 SG_ Only : 0|8@1+ (1,0) [0|0] "" ECU
CM_ SG_ 1 Low1 "second branch";
VAL_ 1 Mode 1 "Sport" ;
SG_MUL_VAL_ 1 Deep Sub 0-3, 9-9;
SG_MUL_VAL_ 1 Far Sub 4-8;
)"));
    Show(t);

    auto names = [&] {
        QStringList list;
        for (const SIGDISPlay& rec : grid->GetDisplayRecords()) list << QString::fromStdString(rec.m_szName);
        return list;
    };
    auto items = [&](int nLevel) {
        QStringList list;
        for (int i = 0; i < grid->GetMuxSelector(nLevel)->count(); ++i)
            list << grid->GetMuxSelector(nLevel)->itemText(i);
        return list;
    };
    auto row1Colour = [&] {
        CRect row = grid->GetRowRect(1);
        return Picture().pixel(grid->XOfBit(2) + 4, row.top + 3) & 0xFFFFFF;
    };
    QComboBox* selector = grid->GetMuxSelector();
    ASSERT_TRUE(selector->isVisibleTo(page.get()));
    EXPECT_EQ(grid->GetMuxSelectorCount(), 1);
    EXPECT_EQ(items(0), QStringList({"all", "Mode = 0", "Mode = 1 \u2013 Sport", "Mode = 2"}));
    // The first value at first: one branch, nothing painted over another.
    EXPECT_EQ(names(), QStringList({"Mode", "Low0", "Plain"}));
    EXPECT_TRUE(grid->GetOverlapCells().empty());
    EXPECT_EQ(row1Colour(), Rgb(CMSGSIGStatic::s_palette[1]));

    selector->setCurrentIndex(2);
    EXPECT_EQ(names(), QStringList({"Mode", "Low1", "Plain"}));
    EXPECT_EQ(row1Colour(), Rgb(CMSGSIGStatic::s_palette[2]));
    CRect row1 = grid->GetRowRect(1);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->XOfBit(4), row1.top + 3));
    EXPECT_EQ(page->GetCommentBox()->toPlainText(), "second branch");

    // The nested multiplexor gets its own selector, at its first branch.
    selector->setCurrentIndex(3);
    ASSERT_EQ(grid->GetMuxSelectorCount(), 2);
    EXPECT_TRUE(grid->GetMuxSelector(1)->isVisibleTo(page.get()));
    EXPECT_EQ(items(1), QStringList({"all", "Sub in 0\u20133, 9", "Sub in 4\u20138"}));
    EXPECT_EQ(names(), QStringList({"Mode", "Sub", "Deep", "Plain"}));
    grid->GetMuxSelector(1)->setCurrentIndex(2);
    EXPECT_EQ(names(), QStringList({"Mode", "Sub", "Far", "Plain"}));
    grid->GetMuxSelector(1)->setCurrentIndex(0);
    EXPECT_EQ(names(), QStringList({"Mode", "Sub", "Deep", "Far", "Plain"}));
    selector->setCurrentIndex(1);
    EXPECT_EQ(grid->GetMuxSelectorCount(), 1);
    EXPECT_FALSE(grid->GetMuxSelector(1));

    grid->SetMuxChoice({});
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(names(), QStringList({"Mode", "Low0", "Low1", "Sub", "Deep", "Far", "Plain"}));
    ASSERT_EQ(grid->GetOverlapCells().size(), 1u);
    EXPECT_EQ(grid->GetOverlapCells()[0], CRect(grid->XOfBit(8), row1.top, grid->XOfBit(0), row1.bottom));

    // A signal chosen elsewhere brings up the branches that hold it.
    grid->SetMessage(0);
    grid->ShowSignalBranch(t.db.FindSig(1, "Far"));
    EXPECT_EQ(names(), QStringList({"Mode", "Sub", "Far", "Plain"}));
    EXPECT_EQ(grid->GetMuxSelector(1)->currentText(), "Sub in 4\u20138");

    // A message without multiplexing has no selector and its whole height.
    grid->SetMessage(1);
    EXPECT_FALSE(selector->isVisibleTo(page.get()));
    EXPECT_EQ(grid->viewport()->height(), kViewH);
}

}  // namespace

// A big-endian signal, chosen or under the mouse, gets an arrow from its most
// significant bit (the one the file names) to its least, and its tooltip says
// which is which; a little-endian signal gets neither.
TEST_F(GridTest, ABigEndianSignalPointsFromItsMostToItsLeastSignificantBit) {
    CTestDb& t = NewDb();
    t.AddMsg("M", 8);
    t.AddSig("Motorola", 3, 12, 0);  // from byte 0 bit 3 down to byte 1 bit 0, payload bit 8
    t.AddSig("Intel", 16, 8, 1);
    Show(t);
    auto arrowPixels = [this] {
        return CountPixels(Picture(), QRect(0, 0, kViewW, kViewH),
                           [](QRgb c) { return qBlue(c) > 140 && qRed(c) < 80 && qGreen(c) < 100; });
    };
    EXPECT_EQ(arrowPixels(), 0);
    QPoint from, to;
    ASSERT_TRUE(grid->GetBitArrow(0, from, to));
    EXPECT_EQ(from, QPoint((X(4) + X(3)) / 2, Mid(0)));
    EXPECT_EQ(to, QPoint((X(1) + X(0)) / 2, Mid(1)));
    EXPECT_FALSE(grid->GetBitArrow(1, from, to));

    grid->SetSelectedSignal(1);
    EXPECT_EQ(arrowPixels(), 0);
    grid->SetSelectedSignal(0);
    const int nArrow = arrowPixels();
    EXPECT_GT(nArrow, 100);  // a line across a row and more, and its head
    grid->SetSelectedSignal(-1);
    EXPECT_EQ(arrowPixels(), 0);

    // The mouse over either end's cells: the same arrow.
    const QPoint overMotorola(X(6) + 5, Mid(1)), overIntel(X(3) + 5, Mid(2));
    QTest::mouseMove(grid->viewport(), overIntel);
    EXPECT_EQ(grid->GetHoverSignal(), 1);
    EXPECT_EQ(arrowPixels(), 0);
    QTest::mouseMove(grid->viewport(), overMotorola);
    EXPECT_EQ(grid->GetHoverSignal(), 0);
    EXPECT_EQ(arrowPixels(), nArrow);

    EXPECT_EQ(
        grid->TipTextAt(overMotorola),
        "Motorola: big-endian; the file's start bit 3 is its most significant bit, its least significant "
        "is bit 8");
    EXPECT_EQ(grid->TipTextAt(overIntel), "Intel");
}
