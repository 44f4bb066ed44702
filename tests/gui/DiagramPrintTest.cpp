// Printing the diagram across pages: how the pages are planned, and what a
// printed file of many messages holds.
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DiagramFixture.h"
#include "PrintTiles.h"
#include "WinApp.h"
#include "resource.h"

namespace {

// Pages of 100 x 150 device units upright, 150 x 100 turned; the drawing
// reads at a scale of 1 unless a case says otherwise.
PrintPlanInput Input(CRect rcArea, PrintPages pages = PrintPages::All) {
    PrintPlanInput in;
    in.rcArea = rcArea;
    in.sizePortrait = CSize(100, 150);
    in.sizeLandscape = CSize(150, 100);
    in.nOverlap = 10;
    in.pages = pages;
    return in;
}

QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << program.toStdString() << " (poppler-utils)";
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(Run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The words of each page of a PDF with their heights in points.
struct Word {
    QString text;
    double height;
};
std::vector<std::vector<Word>> WordsByPage(const QString& pdf) {
    std::vector<std::vector<Word>> pages;
    const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression page("<page "), word(
        "<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (const QString& text : html.split(page).mid(1)) {
        std::vector<Word>& words = pages.emplace_back();
        for (auto it = word.globalMatch(text); it.hasNext();) {
            QRegularExpressionMatch m = it.next();
            words.push_back({m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()});
        }
    }
    return pages;
}

}  // namespace

TEST(PrintPlan, PagesForTheAreaAndTheLabels) {
    struct Case {
        const char* what;
        PrintPlanInput in;
        int nPages;
        bool bLandscape;
        bool bOverview;
    } cases[] = {
        // Reads whole on a page turned to it: one page.
        {"small", Input(CRect(0, 0, 80, 60)), 1, true, true},
        // Too tall to read whole: the overview, then 5 upright tiles (7 turned).
        {"tall", Input(CRect(0, 0, 100, 600)), 6, false, true},
        {"tall, tiles only", Input(CRect(0, 0, 100, 600), PrintPages::Tiles), 5, false, false},
        {"tall, overview only", Input(CRect(0, 0, 100, 600), PrintPages::Overview), 1, false, true},
        // Wide: turned tiles are fewer.
        {"wide", Input(CRect(0, 0, 600, 100)), 6, true, true},
    };
    for (const Case& c : cases) {
        PrintPlan plan = PlanPrint(c.in);
        EXPECT_EQ(plan.PageCount(), c.nPages) << c.what;
        EXPECT_EQ(plan.bLandscape, c.bLandscape) << c.what;
        EXPECT_EQ(plan.bOverview, c.bOverview) << c.what;
    }

    // Neighbours share the overlap; together the tiles cover the area.
    PrintPlan tall = PlanPrint(Input(CRect(0, 0, 100, 600)));
    ASSERT_EQ(tall.tiles.size(), 5u);
    EXPECT_EQ(tall.nRows, 5);
    EXPECT_EQ(tall.nCols, 1);
    for (size_t i = 1; i < tall.tiles.size(); ++i) {
        EXPECT_EQ(tall.tiles[i].nRow, static_cast<int>(i));
        EXPECT_NEAR(tall.tiles[i - 1].rcLogical.bottom - tall.tiles[i].rcLogical.top, 10, 1);
    }
    EXPECT_LE(tall.tiles.front().rcLogical.top, 0);
    EXPECT_GE(tall.tiles.back().rcLogical.bottom, 600);

    // Tiles with nothing on them are left out; the others keep their place.
    PrintPlanInput bottom = Input(CRect(0, 0, 100, 600), PrintPages::Tiles);
    bottom.hasInk = [](const CRect& rc) { return rc.bottom > 590; };
    PrintPlan sparse = PlanPrint(bottom);
    ASSERT_EQ(sparse.tiles.size(), 1u);
    EXPECT_EQ(sparse.tiles[0].nRow, 4);
    EXPECT_EQ(sparse.nRows, 5);

    // Every label would take more pages than the budget: the scale goes
    // down until the tiles fit, but never below what the names need.
    PrintPlanInput crowded = Input(CRect(0, 0, 100, 600), PrintPages::Tiles);
    crowded.fMinScale = 0.5;
    crowded.fFullScale = 4;
    crowded.nPageBudget = 8;
    PrintPlan fitted = PlanPrint(crowded);
    EXPECT_LE(fitted.PageCount(), 8);
    EXPECT_GT(fitted.fTileScale, 1.0);
    EXPECT_LT(fitted.fTileScale, 4.0);
    crowded.nPageBudget = 1;
    EXPECT_DOUBLE_EQ(PlanPrint(crowded).fTileScale, 0.5);
}

TEST_F(DiagramTest, PrintsAFileOfManyMessagesOverPagesWithLabelsOfSixPoints) {
    CWinApp app("Velmora");
    // Node A sends thirty messages of six signals; B one.
    QByteArray text = "BU_: A B\n";
    for (int i = 1; i <= 30; ++i) {
        text += "BO_ " + QByteArray::number(i) + " Msg" + QByteArray::number(i) + ": 8 A\n";
        for (int k = 0; k < 6; ++k)
            text += " SG_ S" + QByteArray::number(i) + "_" + QByteArray::number(k) + " : " +
                    QByteArray::number(k * 8) + "|8@1+ (1,0) [0|0] \"\" B\n";
    }
    Open(text + "BO_ 100 FromB: 8 B\n");
    QString pdf = dir.filePath(QStringLiteral("tiles.pdf"));
    QPrinter* printer = app.GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    view->OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);

    const int pages = PageCount(pdf);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, view->GetPrintPlan().PageCount());
    const std::vector<std::vector<Word>> words = WordsByPage(pdf);
    ASSERT_EQ(static_cast<int>(words.size()), pages);
    // After the overview, every page says where it goes and every word on
    // it is at least 6 points high; the node names and the labels are there.
    QStringList found;
    for (size_t p = 1; p < words.size(); ++p) {
        QString page;
        for (const Word& w : words[p]) {
            page += w.text + ' ';
            EXPECT_GE(w.height, 6.0) << w.text.toStdString() << " on page " << p + 1;
            found << w.text;
        }
        EXPECT_TRUE(page.contains(QRegularExpression("page \\d+/\\d+ of \\d+ × \\d+"))) << page.toStdString();
    }
    for (const char* name : {"A", "B", "Msg1", "Msg30", "S1_0(", "S30_5(", "FromB"})
        EXPECT_TRUE(found.indexOf(QRegularExpression(QRegularExpression::escape(name) + ".*")) >= 0) << name;

    // Print Preview pages through the same pages.
    int previewed = 0;
    app.m_fnPrintPreview = [&](QPrinter* pPrinter, std::function<void(QPrinter*)> paint) {
        QPrintPreviewWidget preview(pPrinter);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&paint](QPrinter* p) { paint(p); });
        preview.updatePreview();
        previewed = preview.pageCount();
    };
    view->OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
    EXPECT_EQ(previewed, pages);

    // The print dialog's range of pages is printed, and only for that print.
    app.m_fnPrintDialog = [](QPrinter* p) {
        p->setPrintRange(QPrinter::PageRange);
        p->setFromTo(2, 3);
        return true;
    };
    view->OnCmdMsg(ID_FILE_PRINT, nullptr);
    EXPECT_EQ(PageCount(pdf), 2);
    view->OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);
    EXPECT_EQ(PageCount(pdf), pages);

    // The overview alone is one page.
    view->SetPrintPages(PrintPages::Overview);
    view->OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);
    EXPECT_EQ(PageCount(pdf), 1);
}
