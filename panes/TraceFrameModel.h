// The Trace sheet's Frames list: every frame of the log (time, channel,
// identifier, message, length, bytes), or those of the selected pairs. Rows
// are frame positions, computed only when shown, so that ten million rows
// scroll as fast as ten.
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

    // The frame position a row shows, and the row of the last frame at or
    // before a time (-1 for none).
    uint32_t FrameAt(int nRow) const;
    int RowAtTime(int64_t nTime) const;
    // Times are shown in seconds from the log's start.
    int64_t Origin() const { return m_nOrigin; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CLogStore* m_pStore = nullptr;
    const LOGSTATS_T* m_pStats = nullptr;
    const CDBCFileParsa* m_pDb = nullptr;
    int64_t m_nOrigin = 0;
    bool m_bAll = true;
    // The filtered rows: one pair's index directly, several merged.
    std::span<const uint32_t> m_rows;
    std::vector<uint32_t> m_vecMerged;
};
