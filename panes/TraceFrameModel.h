// The Trace sheet's Frames list: every frame of the log (time, channel,
// identifier, message, length, bytes), or those of the selected pairs. The
// list's positions are counted here; the model's rows are only the window of
// them in sight (CTraceFrameTable moves it), so that a view never holds, lays
// out or allocates anything for ten million rows.
#pragma once

#include <QAbstractTableModel>
#include <span>
#include <vector>

#include "LogStats.h"

class CDBCFileParsa;

class CTraceFrameModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { COL_TIME, COL_CHANNEL, COL_ID, COL_NAME, COL_LENGTH, COL_DATA, COL_COUNT };

    explicit CTraceFrameModel(QObject* pParent = nullptr);

    void SetLog(const CLogStore* pStore, const LOGSTATS_T* pStats, const CDBCFileParsa* pDb);
    // Shows only the frames of these pairs; none: every frame.
    void SetPairs(const std::vector<int>& vecPair);

    // How many frames the list holds, the frame at a position of it, and the
    // position of the last frame at or before a time (-1 for none).
    std::size_t Total() const;
    uint32_t FrameAtPos(std::size_t nPos) const;
    int64_t PosAtTime(int64_t nTime) const;
    // The rows shown: nRows positions from nFirst (fewer at the end).
    void SetWindow(std::size_t nFirst, int nRows);
    std::size_t First() const { return m_nFirst; }
    // The frame a row of the window shows.
    uint32_t FrameAt(int nRow) const { return FrameAtPos(m_nFirst + static_cast<std::size_t>(nRow)); }
    // Times are shown in seconds from the log's start.
    int64_t Origin() const { return m_nOrigin; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Other frames are listed (a log, or a filter): positions start again.
    void listChanged();

private:
    const CLogStore* m_pStore = nullptr;
    const LOGSTATS_T* m_pStats = nullptr;
    const CDBCFileParsa* m_pDb = nullptr;
    int64_t m_nOrigin = 0;
    bool m_bAll = true;
    // The filtered rows: one pair's index directly, several merged.
    std::span<const uint32_t> m_rows;
    std::vector<uint32_t> m_vecMerged;
    std::size_t m_nFirst = 0;
    int m_nRows = 0;
};
