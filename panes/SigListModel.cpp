/*
 * Presents each signal of a database as one list row, with text to display, keys to sort by and a
 * payload to drag. NumberOf() is the common source of the numeric cells: ItemText() formats its
 * value and SortNumber() returns it as it is, so display and order agree. Columns it declines get
 * their text from ItemText(), and some of them a byte key from SortBytes(). The model keeps a
 * plain pointer to the database and reads it at each request, so the database has to outlive its
 * use here.
 */
#include "SigListModel.h"

#include <QMimeData>
#include <QStringList>

#include "SignalLayout.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "TracePlot.h"

namespace {

// These values index kColumns, so a new column goes in at the same place in both, and COL_COUNT
// has to grow with them.
enum {
    COL_INDEX,
    COL_MSG,
    COL_NAME,
    COL_TYPE,
    COL_START,
    COL_LSB,
    COL_MSB,
    COL_SIZE,
    COL_ORDER,
    COL_VALUETYPE,
    COL_FACTOR,
    COL_OFFSET,
    COL_MIN,
    COL_MAX,
    COL_UNIT,
    COL_RECEIVER,
    COL_SIGVALTYPE,
    COL_MUX,
    COL_MUXVALUES,
    COL_GROUPS,
    COL_VALTABLE,
};

// One entry per COL_ value, in the same order. QT_TRANSLATE_NOOP only marks a title for
// translation under the context "CReportModel"; the array holds the untranslated text. Entries
// that name no sort kind get that member's default.
const LISTCOLUMN kColumns[CSigListModel::COL_COUNT] = {
    {QT_TRANSLATE_NOOP("CReportModel", "I"), Qt::AlignHCenter, 20, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "MSG"), Qt::AlignHCenter, 40},
    {QT_TRANSLATE_NOOP("CReportModel", "Name"), Qt::AlignLeft, 40},
    {QT_TRANSLATE_NOOP("CReportModel", "Type"), Qt::AlignLeft, 40},
    {QT_TRANSLATE_NOOP("CReportModel", "StartBit"), Qt::AlignLeft, 60, SORT_NUMBER},
    // The file's start bit is the most significant bit of a big-endian
    // signal and the least of a little-endian one: both ends, to be sure.
    {QT_TRANSLATE_NOOP("CReportModel", "LSB"), Qt::AlignLeft, 40, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "MSB"), Qt::AlignLeft, 40, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Size"), Qt::AlignLeft, 40, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "ByteOrder"), Qt::AlignLeft, 70},
    {QT_TRANSLATE_NOOP("CReportModel", "ValueType"), Qt::AlignLeft, 70, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Factor"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "VOffset"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Minimum"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Maximum"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Unit"), Qt::AlignLeft, 60},
    {QT_TRANSLATE_NOOP("CReportModel", "Receiver"), Qt::AlignLeft, 100},
    {QT_TRANSLATE_NOOP("CReportModel", "SigvalType"), Qt::AlignLeft, 80, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Multiplexor"), Qt::AlignLeft, 80},
    {QT_TRANSLATE_NOOP("CReportModel", "Selected at"), Qt::AlignLeft, 70, SORT_AUTO},
    {QT_TRANSLATE_NOOP("CReportModel", "Signal groups"), Qt::AlignLeft, 90},
    {QT_TRANSLATE_NOOP("CReportModel", "Value table"), Qt::AlignLeft, 80},
};

}  // namespace

CSigListModel::CSigListModel(QObject* pParent) : CReportModel(kColumns, COL_COUNT, pParent) {}

const LISTCOLUMN* CSigListModel::StaticColumns() {
    return kColumns;
}

void CSigListModel::SetDatabase(const CDBCFileParsa* pDB) {
    // The pointer changes between the two calls, so no view reads the new database with the old
    // row count. A null database gives an empty list.
    BeginReset();
    m_pDB = pDB;
    EndReset(pDB ? static_cast<int>(pDB->m_vecSig.size()) : 0);
}

// Expects a database and a valid nSig; the callers test them first. False means that the cell has
// no number, either because the column holds text or because the signal's ends cannot be
// determined.
bool CSigListModel::NumberOf(int nSig, int nColumn, double& rValue) const {
    const DBCSIG_T& s = m_pDB->m_vecSig[nSig];
    switch (nColumn) {
        case COL_INDEX:
            rValue = nSig;
            break;
        case COL_START:
            rValue = s.m_nStartBit;
            break;
        case COL_LSB:
        case COL_MSB: {
            int64_t nLsb = 0, nMsb = 0;
            // On failure ItemText() finds no case for these columns either, so the cell stays
            // empty.
            if (!GetSigEnds(s.m_nStartBit, s.m_nBitLen, s.m_nByteOrder, nLsb, nMsb)) return false;
            rValue = static_cast<double>(nColumn == COL_LSB ? nLsb : nMsb);
            break;
        }
        case COL_SIZE:
            rValue = s.m_nBitLen;
            break;
        case COL_VALUETYPE:
            rValue = s.m_nValueType;
            break;
        case COL_FACTOR:
            rValue = s.m_dFactor;
            break;
        case COL_OFFSET:
            rValue = s.m_dOffset;
            break;
        case COL_MIN:
            rValue = s.m_dMin;
            break;
        case COL_MAX:
            rValue = s.m_dMax;
            break;
        case COL_SIGVALTYPE:
            rValue = s.m_nSigValType;
            break;
        default:
            return false;
    }
    return true;
}

QString CSigListModel::ItemText(int nSig, int nColumn) const {
    // The row count is fixed when the list is filled; a database that shrank
    // since (it never does between a fill and the next clear) shows nothing.
    if (!m_pDB || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return {};
    const DBCSIG_T& s = m_pDB->m_vecSig[nSig];
    double d = 0;
    // Numeric columns end here, so the switch below deals with the text columns, plus LSB and MSB
    // cells without a value, which fall to its default.
    if (NumberOf(nSig, nColumn, d)) return QString::fromStdString(ShortestNumber(d));
    switch (nColumn) {
        // A signal may carry a message number outside the table, so it is checked before use and
        // the cell is left empty.
        case COL_MSG:
            return s.m_nMsg >= 0 && s.m_nMsg < static_cast<int>(m_pDB->m_vecMsg.size())
                       ? AfxDbcText(m_pDB->m_vecMsg[s.m_nMsg].m_szName)
                       : QString();
        case COL_NAME:
            return AfxDbcText(s.m_szName);
        case COL_TYPE:
            // Any multiplexing type other than 0 shows as "M".
            return s.m_nMuxType != 0 ? QStringLiteral("M") : QStringLiteral("N");
        case COL_ORDER:
            return s.m_nByteOrder != 0 ? QStringLiteral("L") : QStringLiteral("B");
        case COL_UNIT:
            return AfxDbcQuoted(s.m_szUnit);
        case COL_RECEIVER:
            return AfxDbcText(s.m_szReceiver);
        case COL_MUX: {
            const int mux = m_pDB->GetMultiplexor(nSig);
            if (mux >= 0) return AfxDbcText(m_pDB->m_vecSig[static_cast<size_t>(mux)].m_szName);
            // The signal has a multiplexing entry but no multiplexor was found for it. A signal
            // without such an entry shows an empty cell, so the two cases can be told apart.
            return m_pDB->FindMux(nSig) ? tr("(none)") : QString();
        }
        case COL_MUXVALUES: {
            QStringList ranges;
            // A range with equal ends is written as one number: 3 to 3 and 5 to 7 give "3, 5–7".
            for (const DBCMUXRANGE_T& r : m_pDB->GetMuxRanges(nSig))
                ranges << (r.m_nLo == r.m_nHi ? QString::number(r.m_nLo)
                                              : QStringLiteral("%1\u2013%2").arg(r.m_nLo).arg(r.m_nHi));
            return ranges.join(QStringLiteral(", "));
        }
        case COL_GROUPS: {
            QStringList groups;
            for (int32_t g : m_pDB->GetSigGroupsOf(nSig))
                groups << AfxDbcText(m_pDB->m_vecSigGroup[static_cast<size_t>(g)].m_szName);
            return groups.join(QStringLiteral(", "));
        }
        case COL_VALTABLE: {
            const int table = m_pDB->FindValueTableOf(nSig);
            // A negative number means that the signal has no value table.
            return table >= 0 ? AfxDbcText(m_pDB->m_vecValTable[static_cast<size_t>(table)].m_szName)
                              : QString();
        }
        default:
            return {};
    }
}

bool CSigListModel::SortNumber(int nSig, int nColumn, double& rValue) const {
    if (!m_pDB || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return false;
    // Where NumberOf() has no value, the base class decides whether the cell still sorts as a
    // number.
    return NumberOf(nSig, nColumn, rValue) || CReportModel::SortNumber(nSig, nColumn, rValue);
}

// Gives the stored bytes as the sort key, without converting them for display as ItemText() does.
// The names are views into the database and not copies, so they hold only while it stays
// unchanged. False means that the column has no byte key here.
bool CSigListModel::SortBytes(int nSig, int nColumn, std::string_view& rBytes) const {
    if (!m_pDB || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return false;
    const DBCSIG_T& s = m_pDB->m_vecSig[nSig];
    switch (nColumn) {
        case COL_MSG:
            // A message number out of range gives an empty key and still returns true, so such
            // signals sort together as empty names.
            rBytes = s.m_nMsg >= 0 && s.m_nMsg < static_cast<int>(m_pDB->m_vecMsg.size())
                         ? std::string_view(m_pDB->m_vecMsg[s.m_nMsg].m_szName)
                         : std::string_view();
            return true;
        case COL_NAME:
            rBytes = s.m_szName;
            return true;
        case COL_UNIT:
            // The key leaves out the quotes the unit is stored with.
            rBytes = Unquote(s.m_szUnit);
            return true;
        case COL_RECEIVER:
            rBytes = s.m_szReceiver;
            return true;
        default:
            return false;
    }
}

Qt::ItemFlags CSigListModel::flags(const QModelIndex& index) const {
    // The drag flag is added for real items only; an invalid index, which stands for the empty
    // area, cannot be dragged.
    return CReportModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList CSigListModel::mimeTypes() const {
    return {QLatin1String(kSignalMimeType)};
}

QMimeData* CSigListModel::mimeData(const QModelIndexList& indexes) const {
    // A selection of one row arrives as several indexes, one for each column, and a payload holds
    // one signal, so the first index that maps to an existing signal decides. ItemAt() is needed
    // because the payload must name the signal and not the row it is shown in.
    for (const QModelIndex& i : indexes) {
        const int nSig = ItemAt(i.row());
        if (!m_pDB || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) continue;
        auto* pMime = new QMimeData;
        // The payload is the signal's index as decimal text, "42" for signal 42. It has a meaning
        // only for the database shown here.
        pMime->setData(QLatin1String(kSignalMimeType), QByteArray::number(nSig));
        // Ownership passes to the caller.
        return pMime;
    }
    // Without data the view starts no drag.
    return nullptr;
}
