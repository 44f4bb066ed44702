// The message page with its layout grid at a known size, for the grid's
// tests, and where the cells of that grid lie.
#pragma once

#include <QImage>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

#include "DetailFixture.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"

// With the grid's viewport at 190 x 182 the grid is (25, 15)-(185, 175):
// 20 pixels per bit column and per byte row, with free pixels right of it
// and below it. Bit boundary b lies at x = 185 - 20 b; row r spans
// y = 15 + 20 r to 35 + 20 r, its middle at 25 + 20 r.
inline constexpr int kViewW = 190, kViewH = 182;
inline constexpr int X(int b) {
    return 185 - 20 * b;
}
inline constexpr int Top(int r) {
    return 15 + 20 * r;
}
inline constexpr int Mid(int r) {
    return 25 + 20 * r;
}

// Colours as the painted image's pixels read without their alpha.
inline QRgb Rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF;
}
inline constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0;

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        page = std::make_unique<CMSGTab>();
        page->resize(900, 400);
        page->show();
        grid = page->GetGrid();
        grid->resize(kViewW, kViewH);
        ASSERT_EQ(grid->viewport()->size(), QSize(kViewW, kViewH));
    }

    // Shows message nMsg of t on the grid.
    void Show(CTestDb& t, int nMsg = 0) {
        page->FillMessages(&t.db);
        grid->SetMessage(nMsg);
    }

    // A database that outlives the page, as the document outlives the panes.
    CTestDb& NewDb() { return dbs.emplace_back(); }

    QImage Picture() { return grid->viewport()->grab().toImage(); }

    // The colour inside the cell of a bit, clear of lines and outlines.
    static QRgb Cell(const QImage& img, int nRow, int nBit) {
        return img.pixel(X(nBit + 1) + 6, Top(nRow) + 5) & 0xFFFFFF;
    }

    std::deque<CTestDb> dbs;
    std::unique_ptr<CMSGTab> page;
    CMSGSIGStatic* grid = nullptr;
};

struct SEG {
    int row, from, to;
};
