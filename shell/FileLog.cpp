// File > Open Log..., a log dropped on the window and --log: a recorded log
// read on a worker thread, its progress and a Cancel in the status bar, then
// shown in a "Trace" sheet of the tabbed host.
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "CommandLine.h"
#include "FrameWnd.h"
#include "LogStats.h"
#include "MainTabView.h"
#include "TraceLoader.h"
#include "TraceView.h"
#include "Velmora.h"
#include "VelmoraDoc.h"

// When m_fnGetOpenFileName is set it supplies the path in place of the file dialog; an empty path,
// as a cancelled dialog gives, starts nothing.
void CVelmoraApp::OnFileOpenLog() {
    if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return;
    const QString strTitle = CTraceView::tr("Open Log");
    const QString strFilter = CTraceView::tr("CAN logs (*.log *.asc *.trc *.blf *.csv *.txt);;All files (*)");
    const QString strPath = m_fnGetOpenFileName
                                ? m_fnGetOpenFileName(strTitle, strFilter)
                                : QFileDialog::getOpenFileName(m_pMainWnd, strTitle, QString(), strFilter);
    if (!strPath.isEmpty()) OpenLog(strPath);
}

// Judges by content, not by extension: the first 65536 bytes, or the whole of a shorter file, go
// to DetectLogFormat. A file that cannot be opened counts as no log.
bool CVelmoraApp::IsLogFile(const QString& strPath) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(64 << 10);
    return DetectLogFormat(std::string_view(head.constData(), static_cast<std::size_t>(head.size()))) !=
           LogFormat::unknown;
}

// Sets the reading going and leaves the rest to the finished handler below, which shows the
// result, sets m_nLogStatus and removes the widgets added here. It keeps its own copy of plots, as
// the caller's list may be gone by then.
void CVelmoraApp::OpenLog(const QString& strPath, const QStringList& plots) {
    if (!g_pDoc || !g_pMainTabView || !m_pMainWnd) return;
    // The earlier loader is only told to stop: its own finished handler takes its bar and button
    // away and deletes it.
    if (m_pLogLoader) m_pLogLoader->Cancel();
    auto* pLoader = new CTraceLoader(m_pMainWnd);
    pLoader->setObjectName(QStringLiteral("logLoader"));
    m_pLogLoader = pLoader;
    // The progress and its Cancel, at the right of the status bar while reading.
    QStatusBar* pBar = m_pMainWnd->statusBar();
    auto* pProgress = new QProgressBar;
    pProgress->setObjectName(QStringLiteral("logProgress"));
    pProgress->setRange(0, 1000);
    pProgress->setMaximumWidth(200);
    pProgress->setFormat(QFileInfo(strPath).fileName() + QStringLiteral(" %p%"));
    auto* pCancel = new QPushButton(CTraceView::tr("Cancel"));
    pCancel->setObjectName(QStringLiteral("logCancel"));
    pBar->addPermanentWidget(pProgress);
    pBar->addPermanentWidget(pCancel);
    auto* pTimer = new QTimer(pLoader);
    pTimer->setInterval(40);
    // The bar is the context object, so deleting it cuts this connection; the timer lives on until
    // the loader is deleted and must not reach a bar that is gone. Progress() is a fraction: 0.25
    // sets 250 of 1000, shown as 25%.
    QObject::connect(pTimer, &QTimer::timeout, pProgress, [pProgress, pLoader] {
        pProgress->setValue(static_cast<int>(pLoader->Progress() * 1000));
    });
    pTimer->start();
    QObject::connect(pCancel, &QPushButton::clicked, pLoader, [pLoader] { pLoader->Cancel(); });
    QObject::connect(pLoader, &CTraceLoader::finished, pLoader, [this, pLoader, pProgress, pCancel, plots] {
        delete pProgress;
        delete pCancel;
        // Another log may have been opened meanwhile; m_pLogLoader then points to the newer loader
        // and must stay.
        if (m_pLogLoader == pLoader) m_pLogLoader = nullptr;
        // Deferred, because the loader is still emitting this signal and its path, error and
        // results are read below.
        pLoader->deleteLater();
        const QString strName = QFileInfo(pLoader->Path()).fileName();
        // A Cancel pressed before the result shows wins, however far reading got.
        switch (pLoader->WasCancelled() ? LogReadStatus::cancelled : pLoader->Status()) {
            case LogReadStatus::cancelled:
                m_nLogStatus = -1;
                m_pMainWnd->SetMessageText(CTraceView::tr("Reading %1 cancelled").arg(strName));
                return;
            case LogReadStatus::unreadable:
            case LogReadStatus::unknownFormat:
                m_nLogStatus = pLoader->Status() == LogReadStatus::unreadable ? 1 : 2;
                AfxMessageBox(CTraceView::tr("Cannot open %1: %2").arg(strName, pLoader->Error()),
                              MB_OK | MB_ICONEXCLAMATION);
                return;
            case LogReadStatus::ok:
                break;
        }
        // A --plot that names nothing is wrong usage, as a --select that does.
        m_nLogStatus = ShowLog(pLoader->TakeStore(), pLoader->TakeStats(), pLoader->Path(), plots)
                           ? 0
                           : CVelmoraCommandLineInfo::ExitUsage;
    });
    // -2 means still reading, and is set before Start so that it cannot overwrite a result. The
    // handler replaces it with 0 for a log shown, 1 for unreadable, 2 for an unknown format, -1
    // for cancelled, or ExitUsage for a plot name that failed.
    m_nLogStatus = -2;
    pLoader->Start(strPath, g_pDoc->m_DBCFile.m_bLoaded ? DatabaseBitrate(g_pDoc->m_DBCFile) : -1);
}

// Returns false only when a name in plots could not be plotted. The store and the statistics are
// moved into the view, so the counts for the message are read back from there.
bool CVelmoraApp::ShowLog(std::unique_ptr<CLogStore> pStore, LOGSTATS_T stats, const QString& strPath,
                          const QStringList& plots) {
    // One log at a time: a new one takes the place of the last.
    for (CTraceView* pOld : g_pMainTabView->findChildren<CTraceView*>(Qt::FindDirectChildrenOnly))
        pOld->CloseTrace();
    CCreateContext context;
    context.m_pCurrentDoc = g_pDoc;
    if (!g_pMainTabView->AddView(
            CTraceView::tr("Trace"), [](QWidget* pParent) -> CView* { return new CTraceView(pParent); },
            &context))
        return true;
    auto* pView = static_cast<CTraceView*>(g_pMainTabView->GetLastView());
    pView->SetLog(std::move(pStore), std::move(stats), strPath);
    bool bPlotted = true;
    if (!plots.isEmpty()) {
        pView->Plot()->Clear();
        for (const QString& strName : plots)
            if (!pView->PlotSignal(strName)) {
                // The loop goes on after a failing name, so one run reports them all.
                std::fprintf(stderr, "velmora: --plot sig:%s: no such signal, or not a number\n",
                             qPrintable(strName));
                bPlotted = false;
            }
    }
    g_pMainTabView->GetSheets()->ActivateSheet(pView);
    const CLogStore* p = pView->Store();
    m_pMainWnd->SetMessageText(CTraceView::tr("%1: %2 frames, %3 lines skipped")
                                   .arg(QFileInfo(strPath).fileName())
                                   .arg(p->FrameCount())
                                   .arg(p->m_nProblems));
    return bPlotted;
}

// Makes a blocking call of OpenLog: events are processed, with sleeps between them, until the
// finished handler replaces the -2.
int CVelmoraApp::OpenLogAndWait(const QString& strPath, const QStringList& plots) {
    OpenLog(strPath, plots);
    while (m_nLogStatus == -2) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return m_nLogStatus;
}
