// The Trace sheet: a log opened from the menu's path, by a drop and waited
// for as the command line does; the message list against the counts of the
// fixture; a row selecting its message everywhere; a plotted series drawn
// through the right pixels; the cursor's values; Cancel leaving no sheet.
#include <QAbstractItemModelTester>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "DownView.h"
#include "FrameSigModel.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "ProblemModel.h"
#include "ProblemsTab.h"
#include "ReportTable.h"
#include "SIGTab.h"
#include "SigListModel.h"
#include "ShellFixture.h"
#include "TraceFrameModel.h"
#include "TraceFrameTable.h"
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
        // The sheet's models keep the rules of item models through every
        // change the tests make (the testers go with their models).
        if (CTraceView* pView = Sheet())
            for (QAbstractItemModel* pModel : std::initializer_list<QAbstractItemModel*>{
                     pView->MessageModel(), pView->FrameModel(), pView->SignalModel()})
                new QAbstractItemModelTester(pModel, QAbstractItemModelTester::FailureReportingMode::Fatal,
                                             pModel);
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
    static CDownView* Down() { return dynamic_cast<CDownView*>(g_pDownView); }
    static int MessageNamed(const char* pszName) {
        for (std::size_t i = 0; i < g_pDoc->m_DBCFile.m_vecMsg.size(); ++i)
            if (g_pDoc->m_DBCFile.m_vecMsg[i].m_szName.view() == pszName) return static_cast<int>(i);
        return -1;
    }
    static int SignalNamed(const char* pszName) {
        for (std::size_t i = 0; i < g_pDoc->m_DBCFile.m_vecSig.size(); ++i)
            if (g_pDoc->m_DBCFile.m_vecSig[i].m_szName.view() == pszName) return static_cast<int>(i);
        return -1;
    }
    // The names plotted, plot by plot.
    static std::vector<std::vector<QString>> Plotted(const CTracePlot* pPlot) {
        std::vector<std::vector<QString>> names;
        for (const CTracePlot::Lane& lane : pPlot->Lanes()) {
            names.emplace_back();
            for (const CTracePlot::Trace& t : lane.vecTrace) names.back().push_back(t.strName);
        }
        return names;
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
    EXPECT_EQ(pView->FrameModel()->Total(), 130u);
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
    EXPECT_EQ(pView->FrameModel()->Total(), 20u);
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
    pView->FrameTable()->SelectPos(35);
    EXPECT_EQ(pView->SignalModel()->ItemCount(), 2);
    EXPECT_EQ(pView->SignalModel()->index(0, CFrameSigModel::COL_PHYSICAL).data().toString(),
              QStringLiteral("350"));
    EXPECT_TRUE(pView->Plot()->HasCursor());
}

TEST_F(TraceSheetTest, FramesListMovesAWindowOfRowsThroughEveryFrame) {
    CTraceView* pView = Open();
    ASSERT_TRUE(pView);
    CTraceFrameTable* pTable = pView->FrameTable();
    CTraceFrameModel* pModel = pView->FrameModel();
    pTable->resize(500, 200);
    QApplication::processEvents();
    // The view holds the rows in sight, not the 130 frames.
    const int nRows = pModel->rowCount();
    ASSERT_GT(nRows, 3);
    ASSERT_LT(nRows, 20);
    EXPECT_EQ(pTable->ScrollBar()->maximum(), 130 - (nRows - 1));
    // Whatever position is chosen shows in sight with its frame's time.
    auto Check = [&](int64_t nPos) {
        EXPECT_EQ(pTable->CurrentPos(), nPos);
        const int nRow = pTable->View()->currentIndex().row();
        ASSERT_GE(nRow, 0) << nPos;
        EXPECT_EQ(static_cast<int64_t>(pModel->First()) + nRow, nPos);
        const double dTime =
            static_cast<double>(pView->Store()->m_vecFrame[pModel->FrameAtPos(nPos)].m_nTime -
                                pModel->Origin()) /
            1e9;
        EXPECT_EQ(pModel->index(nRow, CTraceFrameModel::COL_TIME).data().toString(),
                  QString::number(dTime, 'f', 6));
    };
    pTable->SelectPos(100);
    Check(100);
    struct Case {
        Qt::Key key;
        int64_t nPos;
    } cases[] = {{Qt::Key_End, 129},
                 {Qt::Key_Up, 128},
                 {Qt::Key_Home, 0},
                 {Qt::Key_Down, 1},
                 {Qt::Key_PageDown, 1 + (nRows - 1)}};
    for (const Case& c : cases) {
        QTest::keyClick(pTable->View(), c.key);
        Check(c.nPos);
    }
    // The wheel moves the window; the chosen frame keeps its place in the list.
    const std::size_t nFirst = pModel->First();
    QWheelEvent wheel(QPointF(50, 50), pTable->View()->viewport()->mapToGlobal(QPointF(50, 50)), {},
                      {0, -360}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pTable->View()->viewport(), &wheel);
    EXPECT_GT(pModel->First(), nFirst);
    EXPECT_EQ(pTable->CurrentPos(), 1 + (nRows - 1));
    // The plots' cursor chooses the last frame at its time, in sight: at
    // 5 s, 51 of Engine, 10 of Body and 5 of 0x7FF lie at or before it.
    pView->Plot()->SetCursorTime(pView->Plot()->ViewFrom() + 5'000'000'000);
    Check(65);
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

TEST_F(TraceSheetTest, HeatMapShadesOnlyTheBitsThatChange) {
    CTraceView* pView = Open();
    ASSERT_TRUE(pView);
    pView->MessageTable()->selectRow(RowOf(pView->MessageModel(), QStringLiteral("0x200")));
    CMSGSIGStatic* pGrid = Down()->GetMsgPage()->GetGrid();
    pGrid->resize(400, 300);
    QApplication::processEvents();
    const QImage heat = pGrid->viewport()->grab().toImage();
    pGrid->SetHeatMap(-1, {});
    const QImage plain = pGrid->viewport()->grab().toImage();
    // Inside a cell, clear of its lines and of the bit's value in the middle.
    const CRect& rcGrid = pGrid->GetGridRect();
    auto Pixel = [&](const QImage& img, int nRow, int nBit) {
        const int x = rcGrid.right - rcGrid.Width() * (nBit + 1) / 8 + 4;
        return img.pixelColor(x, pGrid->GetRowRect(nRow).top + 4);
    };
    // Door (bit 0) toggles at every frame: its cell is redder; bit 1 and
    // the second byte never change and stay as they were.
    EXPECT_GT(Pixel(heat, 0, 0).red() - Pixel(heat, 0, 0).green(),
              Pixel(plain, 0, 0).red() - Pixel(plain, 0, 0).green());
    EXPECT_EQ(Pixel(heat, 0, 1), Pixel(plain, 0, 1));
    EXPECT_EQ(Pixel(heat, 1, 0), Pixel(plain, 1, 0));
}

TEST_F(TraceSheetTest, MsgViewShowsItsMessagesFrameAtTheCursor) {
    CTraceView* pView = Open({QStringLiteral("Engine.Speed")});
    ASSERT_TRUE(pView);
    pView->MessageTable()->selectRow(RowOf(pView->MessageModel(), QStringLiteral("0x100")));
    CMSGTab* pPage = Down()->GetMsgPage();
    ASSERT_EQ(pPage->GetGrid()->GetShownMessage(), MessageNamed("Engine"));
    // At 4.05 s the last Engine frame is that of 4.0 s: Speed 400, Drive.
    pView->Plot()->SetCursorTime(pView->Plot()->ViewFrom() + 4'050'000'000);
    const std::vector<uint8_t> frame = {0x90, 0x01, 0x01, 0, 0, 0, 0, 0};
    EXPECT_EQ(pPage->GetFrameBytes(), frame);
    EXPECT_EQ(pPage->GetGrid()->GetFrameBytes(), frame);
    EXPECT_EQ(pPage->GetFrameLine()->text(), QStringLiteral("90 01 01 00 00 00 00 00"));
    // The same when the message comes from elsewhere, the cursor staying.
    g_pDoc->m_selection.Select({CDbObject::Msg, MessageNamed("Body")});
    g_pDoc->m_selection.Select({CDbObject::Msg, MessageNamed("Engine")});
    EXPECT_EQ(pPage->GetFrameBytes(), frame);
}

TEST_F(TraceSheetTest, ProblemsPageListsTheLogsSkippedLinesUnderItsName) {
    QTemporaryDir dir;
    const QString strLog = dir.filePath(QStringLiteral("damaged.log"));
    {
        QFile file(strLog);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "(1700000000.000000) can0 100#0000000000000000\n"
            "garbage\n"
            "(1700000000.100000) can0 100#0A00000000000000\n"
            "(1700000000.200000) can0 1G0#00\n");
    }
    ASSERT_TRUE(theApp.OpenDocumentFile(kDbc));
    const int nDbProblems = Down()->GetProblemsPage()->GetModel()->rowCount();
    ASSERT_EQ(theApp.OpenLogAndWait(strLog), 0);
    CProblemModel* pModel = Down()->GetProblemsPage()->GetModel();
    auto Rows = [&] {
        std::vector<std::pair<QString, QString>> rows;  // line, object
        for (int r = 0; r < pModel->rowCount(); ++r)
            if (pModel->index(r, CProblemModel::COL_OBJECT).data().toString() == QLatin1String("damaged.log"))
                rows.emplace_back(pModel->index(r, CProblemModel::COL_LINE).data().toString(),
                                  pModel->index(r, CProblemModel::COL_TEXT).data().toString());
        return rows;
    };
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, QStringLiteral("2"));
    EXPECT_EQ(rows[1].first, QStringLiteral("4"));
    EXPECT_FALSE(rows[0].second.isEmpty());
    EXPECT_EQ(pModel->rowCount(), nDbProblems + 2);
    // A reload lists the database's problems again, and the log's still.
    ASSERT_TRUE(g_pDoc->Reload());
    QApplication::processEvents();
    EXPECT_EQ(Rows().size(), 2u);
    // Closing the sheet takes them away.
    Sheet()->CloseTrace();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(pModel->rowCount(), nDbProblems);
}

TEST_F(TraceSheetTest, AnotherDatabaseDecodesTheLogAgainWithItsOwnPlots) {
    CTraceView* pView = Open({QStringLiteral("Engine.Speed"), QStringLiteral("Engine.Gear")});
    ASSERT_TRUE(pView);
    auto Name = [&] {
        return Cell(pView->MessageModel(), RowOf(pView->MessageModel(), QStringLiteral("0x100")),
                    CTraceMsgModel::COL_NAME);
    };
    // Closed: the log stays, unnamed; opened again: named, its plots back.
    g_pDoc->OnFileClose();
    QApplication::processEvents();
    ASSERT_EQ(Sheet(), pView);
    EXPECT_EQ(Name(), CTraceMsgModel::tr("(unknown)"));
    EXPECT_TRUE(pView->Plot()->Lanes().empty());
    ASSERT_TRUE(theApp.OpenDocumentFile(kDbc));
    QApplication::processEvents();
    EXPECT_EQ(Name(), QStringLiteral("Engine"));
    const std::vector<std::vector<QString>> plots = {{QStringLiteral("Engine.Speed")},
                                                     {QStringLiteral("Engine.Gear")}};
    EXPECT_EQ(Plotted(pView->Plot()), plots);
    // Another file has plots of its own (none yet); back again, these.
    ASSERT_TRUE(theApp.OpenDocumentFile(kSample));
    QApplication::processEvents();
    EXPECT_TRUE(pView->Plot()->Lanes().empty());
    EXPECT_NE(Name(), QStringLiteral("Engine"));
    ASSERT_TRUE(theApp.OpenDocumentFile(kDbc));
    QApplication::processEvents();
    EXPECT_EQ(Plotted(pView->Plot()), plots);
}

TEST_F(TraceSheetTest, SignalListsOfferPlotAndDragOntoThePlot) {
    CTraceView* pView = Open();
    ASSERT_TRUE(pView);
    const int nSpeed = SignalNamed("Speed"), nGear = SignalNamed("Gear");
    // SigView's list and MsgView's decoded list: Plot in the context menu.
    CSIGTab* pSig = Down()->GetSigPage();
    g_pDoc->m_selection.Select({CDbObject::Msg, MessageNamed("Engine")});
    CMSGTab* pMsg = Down()->GetMsgPage();
    auto* pDecoded = qobject_cast<CFrameSigModel*>(pMsg->GetFrameSigList()->model());
    ASSERT_TRUE(pDecoded);
    struct Case {
        QTableView* pList;
        int nRow;
        int nSig;
    } cases[] = {{pSig->GetSigList(), pSig->GetSigModel()->RowOfItem(nSpeed), nSpeed},
                 {pMsg->GetFrameSigList(), pDecoded->RowOfItem(1), nGear}};
    for (const Case& c : cases) {
        pView->Plot()->Clear();
        QMenu menu;
        emit CReportTable::Of(c.pList)->contextMenuAboutToShow(&menu, c.pList->model()->index(c.nRow, 0));
        QAction* pPlot = nullptr;
        for (QAction* a : menu.actions())
            if (a->text() == CTraceView::tr("Plot")) pPlot = a;
        ASSERT_TRUE(pPlot) << c.nSig;
        pPlot->trigger();
        ASSERT_EQ(pView->Plot()->Lanes().size(), 1u);
        EXPECT_EQ(pView->Plot()->Lanes()[0].vecTrace[0].nSig, c.nSig);
    }
    // A row of SigView's list dropped on the plot joins it.
    std::unique_ptr<QMimeData> pMime(pSig->GetSigModel()->mimeData(
        {pSig->GetSigModel()->index(pSig->GetSigModel()->RowOfItem(nSpeed), 0)}));
    ASSERT_TRUE(pMime);
    CTracePlot* pPlot = pView->Plot();
    const QPoint pt = pPlot->LaneRect(0).center();
    QDragEnterEvent enter(pt, Qt::CopyAction, pMime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pPlot, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(pt), Qt::CopyAction, pMime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pPlot, &drop);
    const std::vector<std::vector<QString>> plots = {
        {QStringLiteral("Engine.Gear"), QStringLiteral("Engine.Speed")}};
    EXPECT_EQ(Plotted(pPlot), plots);
}

TEST_F(TraceSheetTest, SignalsOfTheirOwnAxesGetAColumnEachAndTheDataShownSaves) {
    CTraceView* pView = Open({QStringLiteral("Engine.Speed")});
    ASSERT_TRUE(pView);
    CTracePlot* pPlot = pView->Plot();
    pPlot->resize(800, 300);
    ASSERT_TRUE(pView->PlotSignal(QStringLiteral("Engine.Gear"), 0));
    // rpm and no unit: an axis each, the second left of the first, in its colour.
    ASSERT_FALSE(pPlot->Lanes()[0].bSharedAxis);
    EXPECT_EQ(pPlot->PlotLeft(), 8 + 2 * CTracePlot::kAxisWidth);
    const QImage image = pPlot->grab().toImage();
    const QColor gear = pPlot->Lanes()[0].vecTrace[1].color;
    int nGearPixels = 0;
    for (int x = 8; x < 8 + CTracePlot::kAxisWidth; ++x)
        for (int y = 0; y < image.height(); ++y) nGearPixels += image.pixelColor(x, y) == gear;
    EXPECT_GT(nGearPixels, 10);
    // The data shown saves as CSV: 2 s to 3 s, Speed then Gear (Drive).
    pPlot->SetView(pPlot->ViewFrom() + 2'000'000'000, pPlot->ViewFrom() + 3'000'000'000);
    QTemporaryDir dir;
    const QString strCsv = dir.filePath(QStringLiteral("plot.csv"));
    ASSERT_TRUE(pPlot->SaveCsv(strCsv));
    QFile file(strCsv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("time,Engine.Speed,Engine.Gear"));
    EXPECT_EQ(lines[1], QStringLiteral("2.000000,200,0"));
    EXPECT_EQ(lines[11], QStringLiteral("3.000000,300,1"));
    // Its picture as SVG carries the axes' marks and units too.
    const QString svg = pPlot->ToSvg();
    EXPECT_TRUE(svg.contains(QLatin1String(">3.0 s</text>")));
    EXPECT_TRUE(svg.contains(QLatin1String(">rpm</text>")));
    EXPECT_EQ(svg.count(QLatin1String("<path")), 2);
}

}  // namespace
