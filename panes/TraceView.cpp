/*
 * Shows a loaded log as message, frame and signal tables beside a plot, decoded against the
 * database now open. SetLog takes ownership of the log, and Bind ties its identifiers to database
 * messages. The database is only borrowed: a release hook calls Unbind before it goes, and
 * OnInitialUpdate binds again to the next one. Selections travel between the tables, the plot's
 * cursor, the document's selection hub and the message page, with m_bSyncing keeping them from
 * echoing back. m_bRestoring keeps a layout from being saved while plots are cleared or rebuilt.
 */
#include "TraceView.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "DBCFileParsa.h"
#include "DBCObjectRef.h"
#include "DownView.h"
#include "MSGSIGStatic.h"
#include "MSGTab.h"
#include "ProblemModel.h"
#include "ProblemsTab.h"
#include "SIGTab.h"
#include "SigListModel.h"
#include "FrameDecoder.h"
#include "FrameSigModel.h"
#include "ReportTable.h"
#include "SheetsWnd.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "TraceFrameModel.h"
#include "TraceFrameTable.h"
#include "TraceMsgModel.h"
#include "VelmoraDoc.h"

namespace {

// Returned without a parent; the splitter it is later added to takes ownership. Rows have one
// fixed height, so the view needn't measure them, which matters with long logs.
QTableView* MakeTable() {
    auto* p = new QTableView;
    p->setSelectionBehavior(QAbstractItemView::SelectRows);
    p->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p->verticalHeader()->hide();
    p->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    p->verticalHeader()->setDefaultSectionSize(p->fontMetrics().height() + 4);
    p->setWordWrap(false);
    p->horizontalHeader()->setStretchLastSection(true);
    return p;
}

}  // namespace

CTraceView::CTraceView(QWidget* pParent)
    : CViewWnd(pParent),
      m_pSummary(new QLabel),
      m_pFilter(new QLineEdit),
      m_pClose(new QPushButton),
      m_pMsgModel(new CTraceMsgModel(this)),
      m_pFrameModel(new CTraceFrameModel(this)),
      m_pSigModel(new CFrameSigModel(this)),
      m_pMsgTable(MakeTable()),
      m_pFrameTable(new CTraceFrameTable(m_pFrameModel)),
      m_pSigTable(MakeTable()),
      m_pPlot(new CTracePlot) {
    setObjectName(QStringLiteral("trace"));
    m_pSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pFilter->setClearButtonEnabled(true);
    connect(m_pFilter, &QLineEdit::textChanged, this,
            [this](const QString& s) { m_pMsgModel->SetFilter(s); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { CloseTrace(); });
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(m_pSummary, 1);
    pTop->addWidget(m_pFilter);
    pTop->addWidget(m_pClose);

    m_pMsgTable->setModel(m_pMsgModel);
    new CReportTable(m_pMsgTable, m_pMsgModel, QStringLiteral("TraceMessages"));
    m_pMsgTable->setItemDelegateForColumn(CTraceMsgModel::COL_DATA, new CChangedBytesDelegate(m_pMsgTable));
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(m_pMsgTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnMessageRows(); });
    QHeaderView* pFrameHeader = m_pFrameTable->View()->horizontalHeader();
    pFrameHeader->resizeSection(CTraceFrameModel::COL_TIME, 90);
    pFrameHeader->resizeSection(CTraceFrameModel::COL_CHANNEL, 50);
    pFrameHeader->resizeSection(CTraceFrameModel::COL_ID, 90);  // 0x18FEF100 whole
    pFrameHeader->resizeSection(CTraceFrameModel::COL_NAME, 140);
    pFrameHeader->resizeSection(CTraceFrameModel::COL_LENGTH, 45);
    connect(m_pFrameTable, &CTraceFrameTable::frameChosen, this, [this](std::size_t nPos) { OnFrame(nPos); });
    m_pSigTable->setModel(m_pSigModel);
    m_pSigTable->setDragEnabled(true);
    m_pSigTable->setDragDropMode(QAbstractItemView::DragOnly);
    auto* pSigReport = new CReportTable(m_pSigTable, m_pSigModel, QStringLiteral("TraceFrameSignals"));
    connect(pSigReport, &CReportTable::contextMenuAboutToShow, this,
            [this](QMenu* pMenu, const QModelIndex& index) {
                // A click below the last row has no index, and then no Plot entry is offered.
                if (index.isValid())
                    AddPlotAction(pMenu, this, m_pSigModel->SignalOf(m_pSigModel->ItemAt(index.row())));
            });
    OfferPlotInDetails();

    // The plot knows signals only by number and gets their names, units and samples through this
    // callback. It has to be set before Bind restores any plots.
    m_pPlot->m_fnMakeTrace = [this](int nSig, CTracePlot::Trace& t) { return MakeTrace(nSig, t); };
    // Each change of the plots is stored at once, except those made while a layout is being
    // restored or cleared.
    connect(m_pPlot, &CTracePlot::lanesChanged, this, [this] {
        if (!m_bRestoring) SaveLayout();
    });
    // The message page follows every cursor move, even one caused by choosing a frame. The frame
    // table follows only if the move didn't start there.
    connect(m_pPlot, &CTracePlot::cursorMoved, this, [this](int64_t nTime) {
        ShowCursorFrame();
        if (m_bSyncing) return;
        const int64_t nPos = m_pFrameModel->PosAtTime(nTime);
        if (nPos < 0) return;
        // Selecting the frame would otherwise lead OnFrame to set the cursor to the frame's own
        // time, pulling it away from where the user put it.
        m_bSyncing = true;
        m_pFrameTable->SelectPos(static_cast<std::size_t>(nPos));
        m_bSyncing = false;
    });

    auto* pLeft = new QSplitter(Qt::Vertical);
    pLeft->addWidget(m_pMsgTable);
    pLeft->addWidget(m_pFrameTable);
    pLeft->addWidget(m_pSigTable);
    pLeft->setStretchFactor(0, 3);
    pLeft->setStretchFactor(1, 3);
    pLeft->setStretchFactor(2, 2);
    auto* pMain = new QSplitter(Qt::Horizontal);
    pMain->addWidget(pLeft);
    pMain->addWidget(m_pPlot);
    pMain->setStretchFactor(0, 1);
    pMain->setStretchFactor(1, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pMain, 1);
    if (g_pDoc)
        connect(&g_pDoc->m_selection, &CSelectionHub::selected, this,
                [this](const CDbObject& obj) { OnHubSelected(obj.nKind, obj.nIndex); });
    RetranslateUi();
}

// The models are child objects and outlive the members, m_pStore among them. They must let go of
// the log here, before it is destroyed. The problems page comes first, as ShowProblems compares
// its log with m_pStore.
CTraceView::~CTraceView() {
    ShowProblems(false);
    m_pMsgModel->SetLog(nullptr, nullptr, nullptr);
    m_pFrameModel->SetLog(nullptr, nullptr, nullptr);
    m_pSigModel->Clear();
}

void CTraceView::RetranslateUi() {
    setWindowTitle(tr("Trace"));
    m_pClose->setText(tr("Close"));
    m_pFilter->setPlaceholderText(tr("Filter messages"));
    UpdateSummary();
}

void CTraceView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
    CViewWnd::changeEvent(e);
}

void CTraceView::SetLog(std::unique_ptr<CLogStore> pStore, LOGSTATS_T stats, const QString& strPath) {
    // Clears the plots and series built from the previous log before that log is replaced.
    Unbind();
    m_pStore = std::move(pStore);
    m_stats = std::move(stats);
    m_strPath = strPath;
    m_pPlot->SetExtent(m_stats.m_nStart, m_stats.m_nEnd, m_stats.m_nStart);
    // A newly opened log gets the layout saved for the database, not one kept over a reload.
    m_keptLayout.clear();
    m_strKeptDbPath.clear();
    Bind();
    ShowProblems(true);
}

void CTraceView::OnInitialUpdate() {
    // Every open and reload ends here: the log is decoded again against the
    // database now shown, whichever it is.
    if (m_pStore && !m_pDb && g_pDoc && g_pDoc->m_DBCFile.m_bLoaded) Bind();
}

void CTraceView::Bind() {
    auto* pDoc = g_pDoc;
    // Stays null when no database is loaded; the log is then still listed, but without message
    // names or decoded signals.
    m_pDb = pDoc && pDoc->m_DBCFile.m_bLoaded ? &pDoc->m_DBCFile : nullptr;
    m_strDbPath = pDoc ? pDoc->GetPathName() : QString();
    if (m_pDb) m_pDecoder = std::make_unique<CFrameDecoder>(*m_pDb);
    if (m_pDb && m_pStore) {
        // The statistics hold one entry for each pair of the log, in the same order, so one index
        // serves both. A negative m_nMsg marks an identifier the database doesn't know.
        for (std::size_t i = 0; i < m_pStore->m_vecPair.size(); ++i)
            m_stats.m_vecPair[i].m_nMsg =
                m_pDecoder->FindMessage(m_pStore->m_vecPair[i].m_nId, m_pStore->m_vecPair[i].m_bExtended);
    } else {
        for (LOGPAIRSTATS_T& p : m_stats.m_vecPair) p.m_nMsg = -1;
    }
    // Handed over only after the messages are looked up, because the models are given the same
    // statistics.
    m_pMsgModel->SetLog(m_pStore.get(), &m_stats, m_pDb);
    m_pFrameModel->SetLog(m_pStore.get(), &m_stats, m_pDb);
    if (pDoc && m_pDb)
        // Let go before the database goes; OnInitialUpdate decodes again
        // against the next one. A reload of the same file keeps the plots.
        pDoc->AddReleaseHook(this, [this] {
            // Taken before Unbind, which empties the plot.
            m_keptLayout = Layout();
            m_strKeptDbPath = m_strDbPath;
            Unbind();
        });
    if (m_pDb) {
        // After a reload of the same file the plots come back from memory. Another database, or
        // one without a path, goes to the settings instead.
        if (!m_strKeptDbPath.isEmpty() && m_strKeptDbPath == m_strDbPath) {
            RestoreLayout(m_keptLayout);
        } else {
            QSettings settings;
            RestoreLayout(settings.value(LayoutKey()).toList());
        }
    }
    // The kept layout serves one binding only; a later one must not bring back old plots.
    m_keptLayout.clear();
    m_strKeptDbPath.clear();
    UpdateSummary();
}

void CTraceView::Unbind() {
    // Clearing the plot reports changed lanes, and without this flag the saved layout would be
    // overwritten with an empty one.
    m_bRestoring = true;
    m_pPlot->Clear();
    m_bRestoring = false;
    // Series are keyed by signal number, which may mean a different signal in the next database.
    m_mapSeries.clear();
    m_pSigModel->Clear();
    m_vecHeat.clear();
    m_nHeatMsg = -1;
    // With no message and no counts set, this takes the colouring off the message page.
    ShowHeatMap();
    m_pDb = nullptr;
    // The decoder was built on the database and must not outlive it.
    m_pDecoder.reset();
    // The models keep the log and lose only the database, so the tables stay filled until the next
    // Bind.
    m_pMsgModel->SetLog(m_pStore.get(), &m_stats, nullptr);
    m_pFrameModel->SetLog(m_pStore.get(), &m_stats, nullptr);
}

// Everything that points into the log lets go before the log is freed, and ShowProblems needs
// m_pStore to recognise its own entry. The close button's click leads here, so the view is hidden
// at once but deleted later, when the button's signal has been dealt with.
void CTraceView::CloseTrace() {
    Unbind();
    ShowProblems(false);
    m_pMsgModel->SetLog(nullptr, nullptr, nullptr);
    m_pFrameModel->SetLog(nullptr, nullptr, nullptr);
    m_pStore.reset();
    hide();
    deleteLater();
}

void CTraceView::ShowProblems(bool bShow) {
    auto* pDown = dynamic_cast<CDownView*>(g_pDownView);
    CProblemsTab* pPage = pDown ? pDown->GetProblemsPage() : nullptr;
    if (!pPage) return;
    // Clears the page only if it still shows this view's log; the problems of another log stay.
    if (bShow && m_pStore)
        pPage->SetLogProblems(QFileInfo(m_strPath).fileName(), m_pStore.get());
    else if (pPage->GetModel()->LogStore() == m_pStore.get())
        pPage->SetLogProblems({}, nullptr);
}

void CTraceView::OfferPlotInDetails() {
    // The detail pages' signal lists offer Plot while the sheet lives.
    auto* pDown = dynamic_cast<CDownView*>(g_pDownView);
    if (!pDown) return;
    // Connects a list's context menu to this view. The view is the connection's context, so the
    // offer ends when the view is destroyed. Lists without a report table are passed over.
    auto Offer = [this](QTableView* pList, auto fnSignalOfRow) {
        if (CReportTable* pTable = pList ? CReportTable::Of(pList) : nullptr)
            connect(pTable, &CReportTable::contextMenuAboutToShow, this,
                    [this, fnSignalOfRow](QMenu* pMenu, const QModelIndex& index) {
                        if (index.isValid()) AddPlotAction(pMenu, this, fnSignalOfRow(index.row()));
                    });
    };
    if (CMSGTab* pMsg = pDown->GetMsgPage()) {
        // Null if the list has a model of another type, and then nothing is offered.
        auto* pModel = qobject_cast<CFrameSigModel*>(pMsg->GetFrameSigList()->model());
        if (pModel)
            Offer(pMsg->GetFrameSigList(),
                  [pModel](int nRow) { return pModel->SignalOf(pModel->ItemAt(nRow)); });
    }
    if (CSIGTab* pSig = pDown->GetSigPage()) {
        CSigListModel* pModel = pSig->GetSigModel();
        // Items of this model are signal numbers already, while the message page's list has to
        // translate them through SignalOf.
        Offer(pSig->GetSigList(), [pModel](int nRow) { return pModel->ItemAt(nRow); });
    }
}

void CTraceView::UpdateSummary() {
    if (!m_pStore) {
        m_pSummary->clear();
        return;
    }
    QString s = tr("%1 (%2): %3 frames, %4 messages, %5 s")
                    .arg(QFileInfo(m_strPath).fileName(), QString::fromStdString(m_pStore->m_strFormat))
                    .arg(m_stats.m_nFrames)
                    .arg(m_pStore->m_vecPair.size())
                    .arg(m_stats.m_dDuration, 0, 'f', 3);
    if (m_pStore->m_nProblems) s += tr(", %1 lines skipped").arg(m_pStore->m_nProblems);
    m_pSummary->setText(s);
}

// The path is encoded because QSettings treats slashes in a key as group separators. The URL form
// of Base64 has none of its own, so each database gets one flat key.
QString CTraceView::LayoutKey() const {
    return QStringLiteral("TraceLayout/") +
           QString::fromLatin1(m_strDbPath.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

QVariantList CTraceView::Layout() const {
    // A plot: its signals (MESSAGE.SIGNAL) and whether they share an axis.
    QVariantList plots;
    for (const CTracePlot::Lane& lane : m_pPlot->Lanes()) {
        QStringList names;
        // Stored by name, since a signal's number can change when the database is edited.
        // RestoreLayout looks the names up again.
        for (const CTracePlot::Trace& t : lane.vecTrace) names << t.strName;
        plots << QVariantMap{{QStringLiteral("signals"), names},
                             {QStringLiteral("shared"), lane.bSharedAxis}};
    }
    return plots;
}

void CTraceView::SaveLayout() const {
    // Without a path there is no key that would find the layout again.
    if (!m_pDb || m_strDbPath.isEmpty()) return;
    QSettings settings;
    settings.setValue(LayoutKey(), Layout());
}

void CTraceView::RestoreLayout(const QVariantList& plots) {
    if (plots.isEmpty()) return;
    // Also keeps PlotSignal from bringing the sheet to the front for each restored signal.
    m_bRestoring = true;
    m_pPlot->Clear();
    for (const QVariant& v : plots) {
        const QVariantMap plot = v.toMap();
        // The first signal found opens a new lane, and those after it join that lane, which is
        // then the last. If the database lacks the first name, the second opens the lane; if none
        // is found, the plot is dropped.
        int nLane = -1;
        for (const QString& strName : plot.value(QStringLiteral("signals")).toStringList())
            if (PlotSignal(strName, nLane)) nLane = static_cast<int>(m_pPlot->Lanes().size()) - 1;
        // A stored plot without this entry gets a shared axis.
        if (nLane >= 0) m_pPlot->SetSharedAxis(nLane, plot.value(QStringLiteral("shared"), true).toBool());
    }
    m_bRestoring = false;
}

bool CTraceView::PlotSignal(const QString& strName, int nLane) {
    if (!m_pDb) return false;
    // Has to stay alive through the lookup, because the string_view only points into it.
    const QByteArray what = (QStringLiteral("sig:") + strName).toUtf8();
    const DBCOBJREF_T ref =
        FindObjectRef(*m_pDb, std::string_view(what.constData(), static_cast<size_t>(what.size())));
    // The name must lead to a signal; a failed lookup or another kind of object plots nothing.
    if (ref.m_nError != DBCREF_OK || ref.m_nKind != CDbObject::Sig) return false;
    return PlotSignal(ref.m_nIndex, nLane);
}

bool CTraceView::PlotSignal(int nSig, int nLane) {
    if (!m_pPlot->AddSignal(nLane, nSig)) return false;
    if (m_bRestoring) return true;
    // Brings the trace sheet to the front when the user plots from elsewhere. Only the direct
    // children of the parent are searched for the sheet window.
    if (QWidget* pHost = parentWidget())
        if (auto* pSheets = pHost->findChild<CSheetsWnd*>(QString(), Qt::FindDirectChildrenOnly))
            pSheets->ActivateSheet(this);
    return true;
}

// Fills a trace for the plot. The samples are decoded from the log the first time a signal is
// asked for and shared from m_mapSeries afterwards, so plotting it again costs little.
bool CTraceView::MakeTrace(int nSig, CTracePlot::Trace& t) {
    if (!m_pDb || !m_pStore || nSig < 0 || static_cast<std::size_t>(nSig) >= m_pDb->m_vecSig.size())
        return false;
    // The lookup inserts an empty entry, which is removed again if building fails. pSeries refers
    // into the map and must not be used after that.
    auto& pSeries = m_mapSeries[nSig];
    if (!pSeries) {
        auto p = std::make_shared<CSignalSeries>();
        std::string strError;
        if (!BuildSignalSeries(*m_pStore, *m_pDb, nSig, -1, *p, strError)) {
            m_mapSeries.erase(nSig);
            return false;
        }
        // Done once, before the series is stored and handed to the plot.
        p->BuildPyramid();
        pSeries = std::move(p);
    }
    const DBCSIG_T& sig = m_pDb->m_vecSig[static_cast<std::size_t>(nSig)];
    t.nSig = nSig;
    // This MESSAGE.SIGNAL form is also what Layout stores and PlotSignal looks up; changing it
    // would orphan saved layouts.
    t.strName =
        TraceMessageName(m_pDb, sig.m_nMsg) + QLatin1Char('.') + QString::fromUtf8(sig.m_szName.view());
    t.strUnit = AfxDbcQuoted(sig.m_szUnit.view());
    t.pSeries = pSeries;
    t.dFactor = sig.m_dFactor;
    t.dOffset = sig.m_dOffset;
    // Any entry here also makes the plot draw the signal as steps and label them.
    for (const DBCVALUEDESC_T& e : ParseValueDescs(sig.m_szValueDesc.view()))
        t.vecValueText.emplace_back(e.m_nValue, AfxDbcUnescaped(e.m_strText));
    return true;
}

// All selected rows decide which frames are listed, but only the current row drives the bit
// colouring and the selection elsewhere.
void CTraceView::OnMessageRows() {
    if (!m_pStore) return;
    std::vector<int> vecPair;
    const QModelIndexList rows = m_pMsgTable->selectionModel()->selectedRows();
    // Filtering and sorting change the rows, so each goes through its item to reach the log's
    // pair.
    for (const QModelIndex& i : rows) vecPair.push_back(m_pMsgModel->PairOf(m_pMsgModel->ItemAt(i.row())));
    m_pFrameModel->SetPairs(vecPair);
    m_vecHeat.clear();
    m_nHeatMsg = -1;
    const QModelIndex cur = m_pMsgTable->currentIndex();
    const int nPair = cur.isValid() ? m_pMsgModel->PairOf(m_pMsgModel->ItemAt(cur.row())) : -1;
    if (nPair >= 0) {
        m_vecHeat = CountBitChanges(*m_pStore, static_cast<std::size_t>(nPair));
        m_nHeatMsg = m_stats.m_vecPair[static_cast<std::size_t>(nPair)].m_nMsg;
        // The message everywhere else: tree, diagram, MsgView.
        if (m_nHeatMsg >= 0 && g_pDoc && !m_bSyncing) {
            m_bSyncing = true;
            g_pDoc->m_selection.Select({CDbObject::Msg, m_nHeatMsg});
            m_bSyncing = false;
        }
    }
    // Both come after the selection above, since that may change the message on the page and
    // ShowCursorFrame asks the page which one it shows.
    ShowHeatMap();
    ShowCursorFrame();
}

void CTraceView::ShowHeatMap() {
    if (auto* pDown = dynamic_cast<CDownView*>(g_pDownView))
        if (CMSGTab* pPage = pDown->GetMsgPage()) pPage->GetGrid()->SetHeatMap(m_nHeatMsg, m_vecHeat);
}

void CTraceView::ShowCursorFrame() {
    // MsgView shows its message's frame at the cursor: the bits on the grid,
    // the signals' values in the list under it.
    auto* pDown = dynamic_cast<CDownView*>(g_pDownView);
    CMSGTab* pPage = pDown ? pDown->GetMsgPage() : nullptr;
    if (!pPage || !m_pStore || !m_pDb || !m_pPlot->HasCursor()) return;
    // The message on the page decides, not the row selected here; the two can differ.
    const int nMsg = pPage->GetGrid()->GetShownMessage();
    if (nMsg < 0) return;
    // The selected row's pair when it is of that message, else the first that is.
    const QModelIndex cur = m_pMsgTable->currentIndex();
    int nPair = cur.isValid() ? m_pMsgModel->PairOf(m_pMsgModel->ItemAt(cur.row())) : -1;
    if (nPair >= 0 && m_stats.m_vecPair[static_cast<std::size_t>(nPair)].m_nMsg != nMsg) nPair = -1;
    for (std::size_t p = 0; p < m_stats.m_vecPair.size() && nPair < 0; ++p)
        if (m_stats.m_vecPair[p].m_nMsg == nMsg) nPair = static_cast<int>(p);
    if (nPair < 0) return;
    const auto frames = m_pStore->FramesOf(static_cast<std::size_t>(nPair));
    const int64_t nCursor = m_pPlot->CursorTime();
    // Finds the latest frame at or before the cursor. With frames at 10, 20 and 30, a cursor at 20
    // or 25 gives the one at 20; a cursor at 5 comes before all of them, and the page stays as it
    // is.
    const auto it = std::upper_bound(
        frames.begin(), frames.end(), nCursor,
        [this](int64_t t, uint32_t nFrame) { return t < m_pStore->m_vecFrame[nFrame].m_nTime; });
    if (it == frames.begin()) return;
    const LOGFRAME_T& f = m_pStore->m_vecFrame[*(it - 1)];
    // A remote frame requests data and carries none, so there are no bits to show.
    if (f.m_nFlags & lfRemote) return;
    const uint8_t* pData = m_pStore->Payload(f);
    pPage->ShowFrame(nMsg, std::vector<uint8_t>(pData, pData + f.m_nLength));
}

void CTraceView::OnFrame(std::size_t nPos) {
    // nPos counts within the frames now listed, not within the whole log; FrameAtPos translates
    // it.
    if (!m_pStore || nPos >= m_pFrameModel->Total()) return;
    const LOGFRAME_T& f = m_pStore->m_vecFrame[m_pFrameModel->FrameAtPos(nPos)];
    // Without the guard the moved cursor would select a frame by time again, possibly another one
    // with the same time stamp.
    if (!m_bSyncing) {
        m_bSyncing = true;
        m_pPlot->SetCursorTime(f.m_nTime);
        m_bSyncing = false;
    }
    const int nMsg = m_stats.m_vecPair[f.m_nPair].m_nMsg;
    // Without a database, a known message or data there is nothing to decode; clearing keeps the
    // previous frame's signals from standing beside this one.
    if (!m_pDecoder || nMsg < 0 || (f.m_nFlags & lfRemote)) {
        m_pSigModel->Clear();
        return;
    }
    DECODEDFRAME_T decoded;
    m_pDecoder->Decode(nMsg, m_pStore->Payload(f), f.m_nLength, decoded);
    m_pSigModel->SetFrame(m_pDb, decoded, f.m_nLength);
}

void CTraceView::OnHubSelected(int nKind, int nIndex) {
    if (m_bSyncing || !m_pStore || !m_pDb) return;
    // A selected signal leads to its message. Other kinds, and signal numbers outside the
    // database, give -1 and leave the table alone.
    int nMsg = nKind == CDbObject::Msg ? nIndex
               : nKind == CDbObject::Sig && static_cast<std::size_t>(nIndex) < m_pDb->m_vecSig.size()
                   ? m_pDb->m_vecSig[static_cast<std::size_t>(nIndex)].m_nMsg
                   : -1;
    if (nMsg < 0) return;
    for (std::size_t p = 0; p < m_stats.m_vecPair.size(); ++p) {
        if (m_stats.m_vecPair[p].m_nMsg != nMsg) continue;
        const int nRow = m_pMsgModel->RowOfItem(m_pMsgModel->ItemOfPair(static_cast<int>(p)));
        // The filter may hide this pair's row while another pair of the same message is still
        // visible, so the search goes on.
        if (nRow < 0) continue;
        // Selecting the row runs OnMessageRows. Without the guard it would send the message to the
        // hub and replace a signal the user had just selected.
        m_bSyncing = true;
        m_pMsgTable->selectRow(nRow);
        m_pMsgTable->scrollTo(m_pMsgModel->index(nRow, 0));
        m_bSyncing = false;
        break;
    }
    // MsgView has just shown the message afresh.
    ShowCursorFrame();
}

void AddPlotAction(QMenu* pMenu, QWidget* pFrom, int nSig) {
    // The view is looked up in the window the menu belongs to. If there is none, or the row has no
    // signal, the menu stays unchanged.
    CTraceView* pTrace = nSig >= 0 && pFrom ? pFrom->window()->findChild<CTraceView*>() : nullptr;
    if (!pTrace) return;
    pMenu->addSeparator();
    // With the view as context, the action does nothing if the view is destroyed while the menu is
    // open. Lane -1 asks for a new plot.
    pMenu->addAction(CTraceView::tr("Plot"), pTrace, [pTrace, nSig] { pTrace->PlotSignal(nSig, -1); });
}
