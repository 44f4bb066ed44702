// The Trace sheet's Messages list: one row per (channel, identifier) of the
// log with the message it decodes as, its count, periods, jitter, lengths and
// last payload, whose bytes changed since the frame before are marked for the
// delegate that paints them.
#pragma once

#include <QStyledItemDelegate>
#include <vector>

#include "LogStats.h"
#include "ReportModel.h"

class CDBCFileParsa;

class CTraceMsgModel : public CReportModel {
    Q_OBJECT
public:
    enum {
        COL_CHANNEL,
        COL_ID,
        COL_NAME,
        COL_COUNT,
        COL_PERIOD,
        COL_MIN,
        COL_MAX,
        COL_JITTER,
        COL_LENGTHS,
        COL_DATA,
        COL_COUNT_
    };
    // The bytes of COL_DATA that changed, as a bit mask (qulonglong), for the delegate.
    static constexpr int ChangedRole = Qt::UserRole + 1;

    explicit CTraceMsgModel(QObject* pParent = nullptr);

    // Shows the pairs of pStore (null: none) with their statistics; names
    // come from pDb (may be null).
    void SetLog(const CLogStore* pStore, const LOGSTATS_T* pStats, const CDBCFileParsa* pDb);
    // Keeps the items whose channel, identifier or name hold every word.
    void SetFilter(const QString& strWords);

    // The pair an item shows.
    int PairOf(int nItem) const;
    int ItemOfPair(int nPair) const;

    QString ItemText(int nItem, int nColumn) const override;
    QString ExtraTip(int nItem, int nColumn) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;

private:
    const CLogStore* m_pStore = nullptr;
    const LOGSTATS_T* m_pStats = nullptr;
    const CDBCFileParsa* m_pDb = nullptr;
    std::vector<uint32_t> m_vecListed;  // every pair, as listed
    std::vector<uint32_t> m_vecItem;    // item -> pair, those the filter lets through
    QString m_strFilter;
};

// Paints the last payload's bytes, those that changed on a highlight.
class CChangedBytesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Texts of a log shared by the sheet's lists.
QString TraceIdText(const LOGPAIR_T& pair);
QString TraceBytesText(const uint8_t* pData, int nLength);
QString TraceMessageName(const CDBCFileParsa* pDb, int nMsg);
