// Reads a log on a worker thread so that the window keeps painting and
// answering while it loads: the progress is polled from the GUI thread, a
// Cancel stops the reader, and the store with its statistics is handed over
// on the GUI thread once reading ends.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "LogReader.h"
#include "LogStats.h"

class CTraceLoader : public QObject {
    Q_OBJECT
public:
    explicit CTraceLoader(QObject* pParent = nullptr);
    ~CTraceLoader() override;

    // Starts reading strPath; nBitrate for the bus load (-1 for none).
    void Start(const QString& strPath, int64_t nBitrate);
    void Cancel();
    bool WasCancelled() const { return m_bCancel; }
    bool IsRunning() const { return m_thread.joinable(); }
    // The share read so far, 0 to 1.
    double Progress() const;
    QString Path() const { return m_strPath; }

    // After finished: what was read (null unless ok) and why not.
    LogReadStatus Status() const { return m_status; }
    QString Error() const { return m_strError; }
    std::unique_ptr<CLogStore> TakeStore() { return std::move(m_pStore); }
    LOGSTATS_T TakeStats() { return std::move(m_stats); }

signals:
    void finished();

private:
    void Join();

    QString m_strPath;
    std::thread m_thread;
    std::atomic<bool> m_bCancel{false};
    std::atomic<uint64_t> m_nDone{0}, m_nTotal{0};
    std::unique_ptr<CLogStore> m_pStore;
    LOGSTATS_T m_stats;
    LogReadStatus m_status = LogReadStatus::ok;
    QString m_strError;
};
