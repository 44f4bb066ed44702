// The Trace sheet: a log opened from the menu's path, by a drop and waited
// for as the command line does; the message list against the counts of the
// fixture; a row selecting its message everywhere; a plotted series drawn
// through the right pixels; the cursor's values; Cancel leaving no sheet.
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "DownView.h"
#include "FrameSigModel.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "ShellFixture.h"
#include "TraceFrameModel.h"
#include "TraceLoader.h"
#include "TraceMsgModel.h"
#include "TraceView.h"
#include "VelmoraDoc.h"
#include "resource.h"

namespace {

const QString kDbc = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/trace.dbc");
// Engine (0x100) every 100 ms for 10 s, Speed = 10 × its number, Gear Park
// to 3 s, Drive to 7 s, then Reverse; Body (0x200) every 500 ms; an unknown
// 0x7FF on can1 every second.
const QString kLog = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/trace.log");

class TraceSheetTest : public ShellTest {
protected:
    CTraceView* Sheet() { return g_pMainTabView->findChild<CTraceView*>(); }
    CTraceView* Open(const QStringList& plots = {}) {
        EXPECT_TRUE(theApp.OpenDocumentFile(kDbc));
        EXPECT_EQ(theApp.OpenLogAndWait(kLog, plots), 0);
        QApplication::processEvents();
        return Sheet();
    }
    static QString Cell(CTraceMsgModel* pModel, int nRow, int nColumn) {
        return pModel->index(nRow, nColumn).data().toString();
    }
    static int RowOf(CTraceMsgModel* pModel, const QString& strId) {
        for (int r = 0; r < pModel->rowCount(); ++r)
            if (Cell(pModel, r, CTraceMsgModel::COL_ID) == strId) return r;
        return -1;
    }
};

TEST_F(TraceSheetTest, MessagesListsEachIdentifierWithItsCountsAndName) {
    CTraceView* pView = Open();
    ASSERT_TRUE(pView);
    CTraceMsgModel* pModel = pView->MessageModel();
    ASSERT_EQ(pModel->rowCount(), 3);
    struct Case {
        const char* id;
        const char* channel;
        const char* name;
        const char* count;
        const char* period;
    } cases[] = {{"0x100", "can0", "Engine", "100", "100.000"},
                 {"0x200", "can0", "Body", "20", "500.000"},
                 {"0x7FF", "can1", "(unknown)", "10", "1000.000"}};
    for (const Case& c : cases) {
        const int r = RowOf(pModel, QLatin1String(c.id));
        ASSERT_GE(r, 0) << c.id;
        EXPECT_EQ(Cell(pModel, r, CTraceMsgModel::COL_CHANNEL), QLatin1String(c.channel));
        EXPECT_EQ(Cell(pModel, r, CTraceMsgModel::COL_NAME), CTraceMsgModel::tr(c.name));
        EXPECT_EQ(Cell(pModel, r, CTraceMsgModel::COL_COUNT), QLatin1String(c.count));
        EXPECT_EQ(Cell(pModel, r, CTraceMsgModel::COL_PERIOD), QLatin1String(c.period));
    }
    // The last Engine frame's Speed bytes changed; its Gear byte did not.
    const int r = RowOf(pModel, QStringLiteral("0x100"));
    EXPECT_EQ(Cell(pModel, r, CTraceMsgModel::COL_DATA), QStringLiteral("DE 03 02 00 00 00 00 00"));
    EXPECT_EQ(pModel->index(r, CTraceMsgModel::COL_DATA).data(CTraceMsgModel::ChangedRole).toULongLong(), 1u);
    EXPECT_EQ(pView->FrameModel()->rowCount(), 130);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(TraceSheetTest, RowSelectsMessageEverywhereAndFiltersFrames) {
    CTraceView* pView = Open();
    ASSERT_TRUE(pView);
    CTraceMsgModel* pModel = pView->MessageModel();
    pView->MessageTable()->selectRow(RowOf(pModel, QStringLiteral("0x200")));
    const CDbObject cur = g_pDoc->m_selection.GetCurrent();
    EXPECT_EQ(cur.nKind, CDbObject::Msg);
    EXPECT_EQ(
        QString::fromUtf8(g_pDoc->m_DBCFile.m_vecMsg[static_cast<std::size_t>(cur.nIndex)].m_szName.view()),
        QStringLiteral("Body"));
    EXPECT_EQ(pView->FrameModel()->rowCount(), 20);
    // The bit that toggles changed at every frame, the others never.
    ASSERT_FALSE(pView->HeatMap().empty());
    EXPECT_EQ(pView->HeatMap()[0], 19u);
    EXPECT_EQ(pView->HeatMap()[1], 0u);
    // MsgView's grid shows it while it shows Body.
    CMSGSIGStatic* pGrid = dynamic_cast<CDownView*>(g_pDownView)->GetMsgPage()->GetGrid();
    EXPECT_EQ(pGrid->GetHeatMapMessage(), cur.nIndex);
    EXPECT_EQ(pGrid->GetShownMessage(), cur.nIndex);
    EXPECT_EQ(pGrid->GetHeatMap(), pView->HeatMap());
    // And back: the hub's selection picks the row.
    int nEngine = -1;
    for (std::size_t i = 0; i < g_pDoc->m_DBCFile.m_vecMsg.size(); ++i)
        if (g_pDoc->m_DBCFile.m_vecMsg[i].m_szName.view() == "Engine") nEngine = static_cast<int>(i);
    g_pDoc->m_selection.Select({CDbObject::Msg, nEngine});
    EXPECT_EQ(pView->MessageTable()->currentIndex().row(), RowOf(pModel, QStringLiteral("0x100")));
    // A frame chosen shows its decoded signals and moves the cursor.
    pView->FrameTable()->selectRow(35);
    EXPECT_EQ(pView->SignalModel()->ItemCount(), 2);
    EXPECT_EQ(pView->SignalModel()->index(0, CFrameSigModel::COL_PHYSICAL).data().toString(),
              QStringLiteral("350"));
    EXPECT_TRUE(pView->Plot()->HasCursor());
}

TEST_F(TraceSheetTest, PlottedSeriesPassesThroughItsPixelsAndCursorShowsValues) {
    CTraceView* pView = Open({QStringLiteral("Engine.Speed"), QStringLiteral("Engine.Gear")});
    ASSERT_TRUE(pView);
    CTracePlot* pPlot = pView->Plot();
    ASSERT_EQ(pPlot->Lanes().size(), 2u);
    pPlot->resize(800, 400);
    const QImage image = pPlot->grab().toImage();
    const QColor color = pPlot->Lanes()[0].vecTrace[0].color;
    // Speed = 10 × n at n × 100 ms: the line passes each sample's pixel
    // (one pixel of slack for rounding).
    int nHit = 0, nTried = 0;
    for (int n = 5; n < 95; n += 7) {
        const int64_t t = pPlot->ViewFrom() + int64_t{n} * 100'000'000;
        const int x = static_cast<int>(pPlot->XOfTime(t)),
                  y = static_cast<int>(pPlot->YOfValue(0, 0, 10.0 * n));
        ++nTried;
        bool bHit = false;
        for (int dx = -1; dx <= 1 && !bHit; ++dx)
            for (int dy = -1; dy <= 1 && !bHit; ++dy) bHit = image.pixelColor(x + dx, y + dy) == color;
        nHit += bHit;
    }
    EXPECT_EQ(nHit, nTried);
    // Nothing of it far from the line: the middle of the lane at the start.
    const int x0 = static_cast<int>(pPlot->XOfTime(pPlot->ViewFrom() + 500'000'000));
    EXPECT_NE(image.pixelColor(x0, static_cast<int>(pPlot->YOfValue(0, 0, 700))), color);

    pPlot->SetCursorTime(pPlot->ViewFrom() + 4'050'000'000);
    EXPECT_EQ(pPlot->LegendText(0, 0), QStringLiteral("Engine.Speed = 400 rpm"));
    EXPECT_EQ(pPlot->LegendText(1, 0), QStringLiteral("Engine.Gear = Drive"));
    pPlot->SetRange(pPlot->ViewFrom(), pPlot->ViewFrom() + 900'000'000);
    const CTracePlot::RangeStats r = pPlot->StatsOf(0, 0);
    EXPECT_EQ(r.nCount, 10u);
    EXPECT_EQ(r.dMin, 0);
    EXPECT_EQ(r.dMax, 90);
    EXPECT_EQ(r.dMean, 45);
    // Home after a zoom shows the whole log again.
    const int64_t nFrom = pPlot->ViewFrom(), nTo = pPlot->ViewTo();
    QWheelEvent wheel(QPointF(400, 100), pPlot->mapToGlobal(QPointF(400, 100)), {}, {0, 240}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pPlot, &wheel);
    EXPECT_LT(pPlot->ViewTo() - pPlot->ViewFrom(), nTo - nFrom);
    QTest::keyClick(pPlot, Qt::Key_Home);
    EXPECT_EQ(pPlot->ViewFrom(), nFrom);
    EXPECT_EQ(pPlot->ViewTo(), nTo);
}

TEST_F(TraceSheetTest, DroppedLogOpensSheet) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kDbc));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(kLog)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    QApplication::sendEvent(frame, &drop);
    QTRY_VERIFY(Sheet() != nullptr);
    EXPECT_EQ(Sheet()->MessageModel()->rowCount(), 3);
    // The database stays the one open.
    EXPECT_TRUE(g_pDoc->GetPathName().endsWith(QLatin1String("trace.dbc")));
}

TEST_F(TraceSheetTest, CancelLeavesNoSheet) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kDbc));
    theApp.OpenLog(kLog);
    auto* pCancel = frame->findChild<QPushButton*>(QStringLiteral("logCancel"));
    ASSERT_TRUE(pCancel);
    QTest::mouseClick(pCancel, Qt::LeftButton);
    QTRY_VERIFY(frame->findChild<CTraceLoader*>() == nullptr);
    QApplication::processEvents();
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_EQ(frame->findChild<QPushButton*>(QStringLiteral("logCancel")), nullptr);
}

TEST_F(TraceSheetTest, ReloadDecodesAgainAndCloseLetsGo) {
    CTraceView* pView = Open({QStringLiteral("Engine.Speed")});
    ASSERT_TRUE(pView);
    ASSERT_TRUE(g_pDoc->Reload());
    QApplication::processEvents();
    ASSERT_EQ(Sheet(), pView);
    EXPECT_EQ(pView->Plot()->Lanes().size(), 1u);
    EXPECT_EQ(Cell(pView->MessageModel(), RowOf(pView->MessageModel(), QStringLiteral("0x100")),
                   CTraceMsgModel::COL_NAME),
              QStringLiteral("Engine"));
    pView->CloseTrace();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Sheet(), nullptr);
}

}  // namespace
