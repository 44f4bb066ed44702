// Reading the bus diagram: signal labels where they fit, node names inside
// their boxes, tooltips of what is under the pointer, and the printed page.
#include <QApplication>
#include <QHelpEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "DiagramFixture.h"
#include "WinApp.h"
#include "resource.h"

TEST(DiagramLabels, SignalLabelsWhereTheirShareOfTheRoomCanBeRead) {
    // The labels of a message's signals share 70 units above a 30-unit box.
    struct Case {
        double scale;
        int nSigCount;
        bool bPrinting;
        int nPixels;
    } cases[] = {
        {1, 4, false, 9},    // a quarter box is 7 pixels: drawn at the legible 9
        {1, 16, false, 0},   // 4.4 pixels each: no room to read them
        {3, 16, false, 13},  // each gets its 70 / 16 units
        {4, 1, false, 28},   // the quarter box, the whole room being larger
        {0.1, 1, false, 0},  // 7 pixels of room
        {0.1, 1, true, 0},   // on paper too small for even a pixel
        {5, 16, true, 21},   // on paper there is no legible minimum
        {0.5, 16, true, 2},
    };
    for (const Case& c : cases) {
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter painter(&img);
        CDC dc(&painter, c.bPrinting);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(static_cast<int>(1000 * c.scale), static_cast<int>(1000 * c.scale));
        EXPECT_EQ(SigLabelPixels(&dc, 30, c.nSigCount), c.nPixels)
            << "scale " << c.scale << ", " << c.nSigCount << " signals" << (c.bPrinting ? ", printing" : "");
    }
}

TEST_F(DiagramTest, LabelsAreDrawnWhereTheyFitAndNodeNamesInsideTheirBoxes) {
    Open(R"(BU_: Short AVeryLongNodeNameIndeed
BO_ 1 Few: 8 Short
 SG_ Alpha : 0|8@1+ (1,0) [0|0] "" AVeryLongNodeNameIndeed
 SG_ Beta : 8|8@1+ (1,0) [0|0] "" AVeryLongNodeNameIndeed
)");
    QImage img = Grab();
    // Dark pixels (text is smoothed) in a logical rectangle.
    auto ink = [&](const CRect& rcLogical) {
        CPoint a = ToDevice(rcLogical.TopLeft()), b = ToDevice(rcLogical.BottomRight());
        QRect r = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).intersected(img.rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    // Beta's label stands right of its leader line, 35 units above the box.
    const CDisplaySIG& beta = Sig("Beta");
    EXPECT_GT(ink(CRect(beta.m_ptLabel[0].x + 2, beta.m_ptLabel[0].y, beta.m_ptLabel[0].x + 80,
                        beta.m_ptLabel[0].y + 9)),
              20);
    // A name too long for its box is made smaller and cut, never drawn
    // beyond the box.
    const CRect& box = Node("AVeryLongNodeNameIndeed").m_rect;
    EXPECT_GT(ink(CRect(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2)), 10);
    EXPECT_EQ(ink(CRect(box.right + 1, box.top + 5, box.right + 40, box.bottom - 5)), 0);
    EXPECT_EQ(ink(CRect(box.left - 40, box.top + 5, box.left - 1, box.bottom - 5)), 0);

    // Zoomed out until a label's room is below what can be read: no text
    // above the box, only the leader lines.
    view->ZoomOutAt(nullptr, 4.0f);
    img = Grab();
    const CDisplaySIG& alpha = Sig("Alpha");
    CRect above(beta.m_ptLabel[0].x + 3, beta.m_ptLabel[0].y, beta.m_ptLabel[0].x + 80, alpha.m_rect.top - 1);
    EXPECT_EQ(ink(above), 0);
}

TEST_F(DiagramTest, TooltipsSayWhatIsUnderThePointer) {
    Open(kThreeNodes +
         "BO_ 2566844672 EEC1: 8 B\n SG_ Rpm : 24|16@0- (1,0) [0|0] \"\" A\n"
         "CM_ BU_ A \"Engine \"\"front\"\"\";\n");
    auto tipAt = [&](const CEntity& e) {
        CPoint p = e.m_rect.TopLeft();
        return view->TipAt(p.x + 1, p.y + 1);
    };
    struct Case {
        QString tip;
        QStringList parts;
    } cases[] = {
        {tipAt(Node("A")),
         {"Node A", "Engine", "Sends 3 message(s): Status, Two, Three",
          "Receives 2 message(s) (2 signal(s)): FromB, EEC1"}},
        {tipAt(Node("Vector__XXX")),
         {"Sends 1 message(s): FromX", "Receives 1 message(s) (3 signal(s)): Status"}},
        {tipAt(Msg("Status")), {"0x1A5 Status", "Length: 8 byte(s)", "Transmitter: A", "4 signal(s)"}},
        {tipAt(Msg("EEC1")), {"0x18FEF100 (extended) EEC1", "Transmitter: B"}},
        {tipAt(Sig("Speed")),
         {"Signal Speed", "in Status", "Start bit: 3", "Length: 12 bit(s)", "little-endian (Intel)",
          "Receivers: B, Vector__XXX"}},
        {tipAt(Sig("Rpm")), {"Start bit: 24", "big-endian (Motorola)", "Receivers: A"}},
    };
    for (const Case& c : cases)
        for (const QString& part : c.parts)
            EXPECT_TRUE(c.tip.contains(part.toHtmlEscaped()))
                << c.tip.toStdString() << " has no " << part.toStdString();
    EXPECT_TRUE(view->TipAt(700, 100).isEmpty());

    // Hovering shows it.
    CPoint speed = ToDevice(Sig("Speed").m_rect.TopLeft());
    QPoint at(speed.x + 1, speed.y + 1);
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains("Signal Speed"));
    QToolTip::hideText();
}

TEST_F(DiagramTest, PrintsTheDiagramCentredOnAPageOfItsAspectUnderItsFileName) {
    CWinApp app("Velmora");
    Open(kThreeNodes);
    QString pdf = dir.filePath(QStringLiteral("diagram.pdf"));
    QPrinter* printer = app.GetPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageOrientation(QPageLayout::Portrait);
    view->OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);
    // A diagram wider than tall turns the page.
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0)
            << program.toStdString() << " (poppler-utils)";
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Every label is printed, whatever its size on the page; the header
    // names the file.
    // A file of a few messages prints on one page.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
    QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* word :
         {"test.dbc", "Vector__XXX", "Status", "Speed( 3:12)", "Nib(40: 4)", "FromX", "0x1a5"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word << " not in:\n" << text.toStdString();
    // Its fonts travel with it.
    QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts)
        EXPECT_EQ(line.split(' ', Qt::SkipEmptyParts).value(line.split(' ', Qt::SkipEmptyParts).size() - 5),
                  QStringLiteral("yes"))
            << line.toStdString();

    // The page, rendered: landscape, the header's line at the top, the
    // drawing as wide as the page allows, with as much room left of it as
    // right of it.
    run(QStringLiteral("pdftoppm"), {"-r", "40", "-png", "-singlefile", pdf, dir.filePath("page")});
    QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
    auto inkInRows = [&](int from, int to) {
        int ink = 0, left = page.width(), right = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    ++ink;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::tuple(ink, left, right);
    };
    auto [inkHeader, hl, hr] = inkInRows(0, page.height() / 12);
    EXPECT_GT(inkHeader, 20);
    auto [inkBody, left, right] = inkInRows(page.height() / 12, page.height());
    EXPECT_GT(inkBody, 500);
    EXPECT_GT(right - left, page.width() * 8 / 10);
    EXPECT_NEAR(left, page.width() - 1 - right, page.width() / 50);
}

namespace {

// A node that sends forty messages stands in a tower far above the bar.
QByteArray TallTower() {
    QByteArray text = "BU_: A B\n";
    for (int i = 1; i <= 40; ++i)
        text += "BO_ " + QByteArray::number(i) + " M" + QByteArray::number(i) + ": 8 A\n SG_ S" +
                QByteArray::number(i) + " : 0|8@1+ (1,0) [0|0] \"\" B\n";
    return text + "BO_ 100 FromB: 8 B\n";
}

}  // namespace

TEST_F(DiagramTest, OpensOnTheBusAndFitKeepsItReadable) {
    Open(TallTower(), {1000, 900});
    auto inView = [this](const CRect& rc) {
        CPoint a = ToDevice(rc.TopLeft()), b = ToDevice(rc.BottomRight());
        return view->GetClientRect().Intersects(CRect(a.x, a.y, b.x, b.y));
    };
    auto wholeInView = [this](const CRect& rc) {
        CPoint a = ToDevice(rc.TopLeft()), b = ToDevice(rc.BottomRight());
        CRect client = view->GetClientRect();
        return a.x >= client.left && a.y >= client.top && b.x <= client.right && b.y <= client.bottom;
    };
    // The bar's top edge, as painted: dark across the window at its row.
    auto barPainted = [this] {
        QImage img = Grab();
        int y = ToDevice(view->GetBus()->m_rect.TopLeft()).y;
        if (y < 0 || y >= img.height()) return false;
        int dark = 0;
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
        return dark > img.width() * 3 / 4;
    };
    const CRect& bar = view->GetBus()->m_rect;
    // The bar is a line of message boxes high however tall the drawing, and
    // the nodes stay close below it.
    EXPECT_LE(bar.Height(), 60);
    EXPECT_LE(Node("A").m_rect.top - bar.bottom, 20);

    // The first view: the bar, the first node and its lowest message.
    EXPECT_TRUE(barPainted());
    EXPECT_TRUE(wholeInView(Node("A").m_rect));
    EXPECT_TRUE(inView(Msg("M1").m_rect));
    EXPECT_FALSE(inView(Msg("M40").m_rect));
    // It stays there while the window takes its size...
    view->resize(1000, 400);
    EXPECT_TRUE(barPainted());
    EXPECT_TRUE(wholeInView(Node("A").m_rect));
    // ...until the user scrolls.
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    view->resize(1000, 600);
    EXPECT_FALSE(inView(bar));

    // Fit: the whole tower would leave its labels unreadable; the width is
    // fitted and the window goes back to the bar, node boxes whole.
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_ZOOMFIT, nullptr));
    const CRect ink = view->GetInkRect();
    EXPECT_NEAR(view->GetZoomScale() * ink.Width(), view->GetClientRect().Width(), 30);
    EXPECT_TRUE(barPainted());
    EXPECT_TRUE(wholeInView(Node("A").m_rect));
    EXPECT_TRUE(wholeInView(Node("B").m_rect));

    // A drawing that reads whole is fitted whole, labels and boxes inside.
    Open(kThreeNodes);
    ASSERT_TRUE(view->OnCmdMsg(ID_VIEW_ZOOMFIT, nullptr));
    EXPECT_TRUE(wholeInView(view->GetInkRect()));
    EXPECT_TRUE(wholeInView(Node("Vector__XXX").m_rect));
    EXPECT_GT(view->GetZoomScale() * view->GetInkRect().Width(), view->GetClientRect().Width() * 0.9);
}
