/*
 * Shows the frames of a log to a table view through a movable window. A row plus m_nFirst is a
 * position in the list, and FrameAtPos turns a position into a frame number, either the same
 * number or one looked up in m_rows. SetLog and SetPairs replace the list and put the window back
 * at its start; SetWindow moves it. The store, statistics and database are borrowed, so they must
 * live until SetLog replaces them.
 */
#include "TraceFrameModel.h"

#include <QCoreApplication>
#include <algorithm>

#include "TraceMsgModel.h"

CTraceFrameModel::CTraceFrameModel(QObject* pParent) : QAbstractTableModel(pParent) {}

void CTraceFrameModel::SetLog(const CLogStore* pStore, const LOGSTATS_T* pStats, const CDBCFileParsa* pDb) {
    beginResetModel();
    m_pStore = pStore;
    m_pStats = pStats;
    m_pDb = pDb;
    m_nOrigin = pStore ? pStore->StartTime() : 0;
    // A new log drops the pair filter, because pair numbers index the store they came from.
    m_bAll = true;
    m_rows = {};
    m_vecMerged.clear();
    m_nFirst = 0;
    endResetModel();
    // Sent after the reset has ended, since a listener may call SetWindow, which can begin a reset
    // of its own.
    emit listChanged();
}

void CTraceFrameModel::SetPairs(const std::vector<int>& vecPair) {
    beginResetModel();
    // Without a store the list counts as unfiltered, so FramesOf is not reached through a null
    // pointer.
    m_bAll = vecPair.empty() || !m_pStore;
    m_vecMerged.clear();
    m_rows = {};
    if (!m_bAll) {
        if (vecPair.size() == 1) {
            // The span looks straight into the store's own index, so nothing is copied for a
            // single pair.
            m_rows = m_pStore->FramesOf(static_cast<std::size_t>(vecPair[0]));
        } else {
            for (int p : vecPair) {
                auto f = m_pStore->FramesOf(static_cast<std::size_t>(p));
                m_vecMerged.insert(m_vecMerged.end(), f.begin(), f.end());
            }
            // The pairs were appended one after another; sorting the frame numbers restores log
            // order, so 0, 5 and 2, 9 become 0, 2, 5, 9. The span is taken last, as a growing
            // vector may move its memory.
            std::sort(m_vecMerged.begin(), m_vecMerged.end());
            m_rows = m_vecMerged;
        }
    }
    m_nFirst = 0;
    endResetModel();
    emit listChanged();
}

std::size_t CTraceFrameModel::Total() const {
    return !m_pStore ? 0 : m_bAll ? m_pStore->FrameCount() : m_rows.size();
}

uint32_t CTraceFrameModel::FrameAtPos(std::size_t nPos) const {
    // Not range checked: nPos must be below Total().
    return m_bAll ? static_cast<uint32_t>(nPos) : m_rows[nPos];
}

int64_t CTraceFrameModel::PosAtTime(int64_t nTime) const {
    if (!m_pStore) return -1;
    const auto& frames = m_pStore->m_vecFrame;
    // The search needs times that never fall along the list. Positions before lo are at or before
    // nTime, those from hi on are later. For times 10, 20, 20, 30 and nTime 20, lo ends at 3 and
    // the result is 2; for nTime 5 it is -1.
    std::size_t lo = 0, hi = Total();
    while (lo < hi) {  // the first position after nTime
        const std::size_t mid = lo + (hi - lo) / 2;
        if (frames[FrameAtPos(mid)].m_nTime <= nTime)
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<int64_t>(lo) - 1;
}

void CTraceFrameModel::SetWindow(std::size_t nFirst, int nRows) {
    // rowCount works from the old window, so it has to be asked before the members change.
    const int nOld = rowCount();
    nFirst = std::min(nFirst, Total());
    const int nNew = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(nRows, 0)), Total() - nFirst));
    if (nOld != nNew) {
        // Only at the end of the list or when the view's height changes: a
        // few dozen rows.
        beginResetModel();
        m_nFirst = nFirst;
        m_nRows = nRows;
        endResetModel();
    } else if (nFirst != m_nFirst || nRows != m_nRows) {
        m_nFirst = nFirst;
        m_nRows = nRows;
        // With the row count unchanged, the rows stay and just their contents differ, so scrolling
        // needs no reset. An empty window has no index to report.
        if (nNew) emit dataChanged(index(0, 0), index(nNew - 1, COL_COUNT - 1));
    }
}

int CTraceFrameModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_pStore) return 0;
    // m_nFirst cannot pass Total(): SetWindow clamps it and a new list sets it to 0. Otherwise
    // this unsigned subtraction would wrap.
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(m_nRows), Total() - m_nFirst));
}

int CTraceFrameModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : COL_COUNT;
}

QVariant CTraceFrameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_pStore) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == COL_TIME || index.column() == COL_ID || index.column() == COL_LENGTH
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const LOGFRAME_T& f = m_pStore->m_vecFrame[FrameAt(index.row())];
    const LOGPAIR_T& pair = m_pStore->m_vecPair[f.m_nPair];
    switch (index.column()) {
        case COL_TIME:
            // Times are in nanoseconds and are subtracted as integers, before a double could round
            // them; 1500000 after the origin shows as 0.001500.
            return QString::number(static_cast<double>(f.m_nTime - m_nOrigin) / 1e9, 'f', 6);
        case COL_CHANNEL:
            return QString::fromStdString(m_pStore->m_vecChannel[pair.m_nChannel]);
        case COL_ID:
            return TraceIdText(pair);
        case COL_NAME:
            return m_pStats ? TraceMessageName(m_pDb, m_pStats->m_vecPair[f.m_nPair].m_nMsg) : QString();
        case COL_LENGTH:
            return f.m_nFlags & lfRemote ? QStringLiteral("R") : QString::number(f.m_nLength);
        case COL_DATA:
            // A remote frame carries no data, so it shows no bytes whatever its length field says.
            return TraceBytesText(m_pStore->Payload(f), f.m_nFlags & lfRemote ? 0 : f.m_nLength);
    }
    return {};
}

QVariant CTraceFrameModel::headerData(int nSection, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kHeadings[COL_COUNT] = {
        QT_TRANSLATE_NOOP("CTraceFrameModel", "Time (s)"),   QT_TRANSLATE_NOOP("CTraceFrameModel", "Channel"),
        QT_TRANSLATE_NOOP("CTraceFrameModel", "Identifier"), QT_TRANSLATE_NOOP("CTraceFrameModel", "Message"),
        QT_TRANSLATE_NOOP("CTraceFrameModel", "Length"),     QT_TRANSLATE_NOOP("CTraceFrameModel", "Data")};
    return QCoreApplication::translate("CTraceFrameModel", kHeadings[nSection]);
}
