/*
 * Reads a log and computes its statistics on a worker thread, then reports back on this object's
 * own thread. Start clears the results, the worker fills them, and a queued call joins the worker
 * before finished is emitted; the results are for reading after that. The cancel flag and the
 * progress counters are atomic because both threads use them during the read.
 */
#include "TraceLoader.h"

#include <QMetaObject>

#include "TextCodec.h"

CTraceLoader::CTraceLoader(QObject* pParent) : QObject(pParent) {}

CTraceLoader::~CTraceLoader() {
    // The worker writes to members of this object, so it has to end before they are destroyed.
    m_bCancel = true;
    Join();
}

void CTraceLoader::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void CTraceLoader::Start(const QString& strPath, int64_t nBitrate) {
    m_bCancel = true;
    Join();
    m_bCancel = false;
    m_nDone = 0;
    m_nTotal = 0;
    m_strPath = strPath;
    m_pStore = std::make_unique<CLogStore>();
    m_stats = {};
    m_strError.clear();
    const std::string strFile = strPath.toStdString();
    m_thread = std::thread([this, strFile, nBitrate] {
        LogReadOptions options;
        options.pCancel = &m_bCancel;
        options.fnProgress = [this](uint64_t nDone, uint64_t nTotal) {
            m_nDone.store(nDone, std::memory_order_relaxed);
            m_nTotal.store(nTotal, std::memory_order_relaxed);
        };
        std::string strError;
        LogReadStatus status = ReadLogFile(strFile, *m_pStore, strError, options);
        // A cancel that came too late for the reader still counts, and saves computing the
        // statistics.
        if (status == LogReadStatus::ok && m_bCancel) status = LogReadStatus::cancelled;
        // The statistics need no database: the GUI thread names the pairs'
        // messages, the database being its own to change meanwhile.
        if (status == LogReadStatus::ok) m_stats = ComputeLogStats(*m_pStore, nullptr, nBitrate);
        m_status = status;
        m_strError = AfxEngineReason(strError);
        // Queued because a thread cannot join itself. Joining before the signal makes IsRunning
        // false for whoever receives it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Join();
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void CTraceLoader::Cancel() {
    m_bCancel = true;
}

double CTraceLoader::Progress() const {
    const uint64_t nTotal = m_nTotal.load(std::memory_order_relaxed);
    // Zero until the reader first reports a total.
    return nTotal ? static_cast<double>(m_nDone.load(std::memory_order_relaxed)) / static_cast<double>(nTotal)
                  : 0.0;
}
