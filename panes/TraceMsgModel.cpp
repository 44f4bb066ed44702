/*
 * Lists the pairs of a log with their statistics, and holds the text helpers and the delegate that
 * go with them. A row becomes an item through ItemAt, and an item becomes a pair through PairOf;
 * the pair number indexes both the store and the statistics. SetLog rebuilds the items from the
 * listed pairs that pass the filter. For the data column the model also gives a mask of changed
 * bytes, which CChangedBytesDelegate paints behind the text.
 */
#include "TraceMsgModel.h"

#include <QPainter>
#include <QStringList>

#include "DBCFileParsa.h"

namespace {

// The order must follow the COL_ values, which index this table. The columns marked SORT_NUMBER
// are the ones SortNumber answers for.
const LISTCOLUMN kColumns[CTraceMsgModel::COL_COUNT_] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Channel"), Qt::AlignLeft, 50},
    {QT_TRANSLATE_NOOP("CReportModel", "Identifier"), Qt::AlignRight, 80},
    {QT_TRANSLATE_NOOP("CReportModel", "Message"), Qt::AlignLeft, 150},
    {QT_TRANSLATE_NOOP("CReportModel", "Count"), Qt::AlignRight, 70, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Period (ms)"), Qt::AlignRight, 70, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Min (ms)"), Qt::AlignRight, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Max (ms)"), Qt::AlignRight, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Jitter (ms)"), Qt::AlignRight, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Lengths"), Qt::AlignLeft, 50},
    {QT_TRANSLATE_NOOP("CReportModel", "Last data"), Qt::AlignLeft, 200},
};

// From nanoseconds to milliseconds with three decimals: 10000000 gives "10.000".
QString Ms(double dNs) {
    return QString::number(dNs / 1e6, 'f', 3);
}

}  // namespace

// Pads to the widest identifier of its kind, 3 hex digits or 8 when extended: 26 gives 0x01A or
// 0x0000001A. The prefix is added after toUpper, so its x stays small.
QString TraceIdText(const LOGPAIR_T& pair) {
    return QStringLiteral("0x") + QString::number(pair.m_nId, 16)
                                      .toUpper()
                                      .rightJustified(pair.m_bExtended ? 8 : 3, QLatin1Char('0'));
}

// Bytes 10 and 255 give "0A FF". CChangedBytesDelegate splits this text at the single spaces to
// find byte i again, so the separator must not change there alone.
QString TraceBytesText(const uint8_t* pData, int nLength) {
    static const char kHex[] = "0123456789ABCDEF";
    QString s;
    s.reserve(nLength * 3);
    for (int i = 0; i < nLength; ++i) {
        if (i) s += QLatin1Char(' ');
        s += QLatin1Char(kHex[pData[i] >> 4]);
        s += QLatin1Char(kHex[pData[i] & 15]);
    }
    return s;
}

// Empty when there is no database or nMsg is not one of its messages; ItemText and the frame list
// rely on that instead of checking first.
QString TraceMessageName(const CDBCFileParsa* pDb, int nMsg) {
    if (!pDb || nMsg < 0 || static_cast<std::size_t>(nMsg) >= pDb->m_vecMsg.size()) return {};
    return QString::fromUtf8(pDb->m_vecMsg[static_cast<std::size_t>(nMsg)].m_szName.view());
}

CTraceMsgModel::CTraceMsgModel(QObject* pParent) : CReportModel(kColumns, COL_COUNT_, pParent) {}

// Also run by SetFilter with the pointers already held, so these must still be valid then. A store
// has to come with its statistics, as ItemText reads both.
void CTraceMsgModel::SetLog(const CLogStore* pStore, const LOGSTATS_T* pStats, const CDBCFileParsa* pDb) {
    BeginReset();
    m_pStore = pStore;
    m_pStats = pStats;
    m_pDb = pDb;
    m_vecListed = pStore ? ListedPairs(*pStore) : std::vector<uint32_t>();
    m_vecItem.clear();
    const QStringList words = m_strFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (uint32_t p : m_vecListed) {
        bool bKeep = true;
        if (!words.isEmpty()) {
            // m_vecItem is still being filled, so the pair is named directly by a negative item:
            // pair 0 is -1, pair 5 is -6. The spaces between the three texts keep a word from
            // matching across two of them. A pair without a message is found by the "(unknown)"
            // that its cell shows.
            const QString strHay = ItemText(-1 - static_cast<int>(p), COL_CHANNEL) + QLatin1Char(' ') +
                                   ItemText(-1 - static_cast<int>(p), COL_ID) + QLatin1Char(' ') +
                                   ItemText(-1 - static_cast<int>(p), COL_NAME);
            // Every word must occur somewhere in the three texts, in any order and case; a filter
            // without words keeps all pairs.
            for (const QString& w : words) bKeep = bKeep && strHay.contains(w, Qt::CaseInsensitive);
        }
        if (bKeep) m_vecItem.push_back(p);
    }
    EndReset(static_cast<int>(m_vecItem.size()));
}

void CTraceMsgModel::SetFilter(const QString& strWords) {
    m_strFilter = strWords;
    SetLog(m_pStore, m_pStats, m_pDb);
}

// Gives -1 for an item outside the list, which the callers take as no pair.
int CTraceMsgModel::PairOf(int nItem) const {
    return nItem >= 0 && nItem < static_cast<int>(m_vecItem.size())
               ? static_cast<int>(m_vecItem[static_cast<std::size_t>(nItem)])
               : -1;
}

// Searches the items one by one; -1 also means that the filter hides the pair.
int CTraceMsgModel::ItemOfPair(int nPair) const {
    for (std::size_t i = 0; i < m_vecItem.size(); ++i)
        if (static_cast<int>(m_vecItem[i]) == nPair) return static_cast<int>(i);
    return -1;
}

// nItem below zero names pair -1 - nItem directly (for the filter).
QString CTraceMsgModel::ItemText(int nItem, int nColumn) const {
    // The same formula both ways: -6 gives pair 5 again.
    const int nPair = nItem < 0 ? -1 - nItem : PairOf(nItem);
    if (!m_pStore || nPair < 0) return {};
    const LOGPAIR_T& pair = m_pStore->m_vecPair[static_cast<std::size_t>(nPair)];
    const LOGPAIRSTATS_T& st = m_pStats->m_vecPair[static_cast<std::size_t>(nPair)];
    switch (nColumn) {
        case COL_CHANNEL:
            return QString::fromStdString(m_pStore->m_vecChannel[pair.m_nChannel]);
        case COL_ID:
            return TraceIdText(pair);
        case COL_NAME: {
            QString s = TraceMessageName(m_pDb, st.m_nMsg);
            return s.isEmpty() ? tr("(unknown)") : s;
        }
        case COL_COUNT:
            return QString::number(st.m_nCount);
        case COL_PERIOD:
            // A period needs two frames, so a pair seen once leaves this and the next three
            // columns blank.
            return st.m_nCount > 1 ? Ms(st.m_dMeanPeriod) : QString();
        case COL_MIN:
            return st.m_nCount > 1 ? Ms(st.m_dMinPeriod) : QString();
        case COL_MAX:
            return st.m_nCount > 1 ? Ms(st.m_dMaxPeriod) : QString();
        case COL_JITTER:
            return st.m_nCount > 1 ? Ms(st.m_dJitter) : QString();
        case COL_LENGTHS: {
            QStringList l;
            // Covers payloads up to the 64 bytes of CAN FD; a pair seen with lengths 2 and 8 shows
            // "2,8".
            for (int n = 0; n <= 64; ++n)
                if (st.HasLength(n)) l << QString::number(n);
            return l.join(QLatin1Char(','));
        }
        case COL_DATA: {
            auto frames = m_pStore->FramesOf(static_cast<std::size_t>(nPair));
            if (frames.empty()) return {};
            // FramesOf gives frame numbers, not frames; the last one is looked up in the store's
            // frame list.
            const LOGFRAME_T& f = m_pStore->m_vecFrame[frames.back()];
            return TraceBytesText(m_pStore->Payload(f), f.m_nLength);
        }
    }
    return {};
}

QString CTraceMsgModel::ExtraTip(int nItem, int nColumn) const {
    // Explains the "(unknown)" name; a message number below zero means that none was matched.
    if (nColumn == COL_NAME && m_pStats && PairOf(nItem) >= 0 &&
        m_pStats->m_vecPair[static_cast<std::size_t>(PairOf(nItem))].m_nMsg < 0)
        return tr("No message of the database has this identifier.");
    return {};
}

QVariant CTraceMsgModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int nPair = PairOf(ItemAt(index.row()));
    if (nPair < 0) return {};
    // An unmatched name is set apart by its colour here and by italics below; other roles and
    // columns go to the base class.
    if (role == Qt::ForegroundRole && index.column() == COL_NAME &&
        m_pStats->m_vecPair[static_cast<std::size_t>(nPair)].m_nMsg < 0)
        return QColor(150, 60, 60);
    if (role == Qt::FontRole && index.column() == COL_NAME &&
        m_pStats->m_vecPair[static_cast<std::size_t>(nPair)].m_nMsg < 0) {
        QFont f;
        f.setItalic(true);
        return f;
    }
    // Bit i is set when byte i of the pair's last frame differs from the frame before it or lies
    // past that frame's end. After 01 05, the bytes 01 02 03 set bits 1 and 2, a mask of 6. Bytes
    // that a shorter frame dropped leave no mark, and a single frame gives 0.
    if (role == ChangedRole && index.column() == COL_DATA) {
        auto frames = m_pStore->FramesOf(static_cast<std::size_t>(nPair));
        qulonglong nMask = 0;
        if (frames.size() >= 2) {
            const LOGFRAME_T& a = m_pStore->m_vecFrame[frames[frames.size() - 2]];
            const LOGFRAME_T& b = m_pStore->m_vecFrame[frames.back()];
            const uint8_t *pa = m_pStore->Payload(a), *pb = m_pStore->Payload(b);
            // The mask has 64 bits, so the shift must stay below 64.
            for (int i = 0; i < b.m_nLength && i < 64; ++i)
                if (i >= a.m_nLength || pa[i] != pb[i]) nMask |= 1ull << i;
        }
        return nMask;
    }
    return CReportModel::data(index, role);
}

// Sorts by the full values, not by the rounded text. False means that the cell has no number,
// which matches the blank cells of pairs seen once.
bool CTraceMsgModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    const int nPair = PairOf(nItem);
    if (nPair < 0) return false;
    const LOGPAIRSTATS_T& st = m_pStats->m_vecPair[static_cast<std::size_t>(nPair)];
    switch (nColumn) {
        case COL_COUNT:
            rValue = static_cast<double>(st.m_nCount);
            return true;
        case COL_PERIOD:
            rValue = st.m_dMeanPeriod;
            return st.m_nCount > 1;
        case COL_MIN:
            rValue = st.m_dMinPeriod;
            return st.m_nCount > 1;
        case COL_MAX:
            rValue = st.m_dMaxPeriod;
            return st.m_nCount > 1;
        case COL_JITTER:
            rValue = st.m_dJitter;
            return st.m_nCount > 1;
    }
    return CReportModel::SortNumber(nItem, nColumn, rValue);
}

void CChangedBytesDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // A cell without the role gives an invalid variant, which converts to 0 and so gets the
    // ordinary painting.
    const qulonglong nMask = index.data(CTraceMsgModel::ChangedRole).toULongLong();
    if (!nMask) {
        QStyledItemDelegate::paint(pPainter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString strText = opt.text;
    // With its text taken out, the style draws just the background and the selection; the bytes
    // are then painted over them one at a time.
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, opt.widget);
    const QFontMetrics fm(opt.font);
    const QRect rc = opt.rect.adjusted(3, 0, -2, 0);
    int x = rc.left();
    pPainter->save();
    pPainter->setFont(opt.font);
    const QStringList bytes = strText.split(QLatin1Char(' '));
    const int nSpace = fm.horizontalAdvance(QLatin1Char(' '));
    // Stops at the cell's right edge, so long payloads cost no drawing that nobody sees.
    for (int i = 0; i < bytes.size() && x < rc.right(); ++i) {
        const int w = fm.horizontalAdvance(bytes[i]);
        // The shift binds before the &, so this tests bit i. The mark is filled before its byte is
        // drawn, or it would cover the digits.
        if (i < 64 && (nMask >> i & 1))
            pPainter->fillRect(QRect(x - 1, rc.top() + 1, w + 2, rc.height() - 2), QColor(255, 200, 80));
        pPainter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        pPainter->drawText(QRect(x, rc.top(), w, rc.height()), Qt::AlignVCenter, bytes[i]);
        x += w + nSpace;
    }
    // The view paints its other cells with the same painter, so the font and pen set here must not
    // stay.
    pPainter->restore();
}
