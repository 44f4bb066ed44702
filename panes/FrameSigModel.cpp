/*
 * Shows one decoded frame as list rows and turns edits of those rows into requests. SetFrame
 * copies the frame and builds a table from item to position in the frame's signal vector; texts,
 * tips, colours, flags and sort keys then reach their signal through Decoded. An edit runs from
 * the delegate's editor to setData, which emits valueEntered and changes nothing itself, so new
 * values appear with the next SetFrame. The database is held by pointer and read on each query, so
 * Clear or another SetFrame must come before it goes away.
 */
#include "FrameSigModel.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QMimeData>

#include "DBCFileParsa.h"
#include "SignalLayout.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "TracePlot.h"

namespace {

// Listed in the order of the COL_ enum, since ItemText and the other methods address columns by
// those numbers. The macro just marks the titles for translation; the strings here stay in
// English.
const LISTCOLUMN kColumns[CFrameSigModel::COL_COUNT] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Signal"), Qt::AlignLeft, 90},
    {QT_TRANSLATE_NOOP("CReportModel", "Raw"), Qt::AlignRight, 60, SORT_AUTO},
    {QT_TRANSLATE_NOOP("CReportModel", "Physical"), Qt::AlignRight, 70, SORT_AUTO},
    {QT_TRANSLATE_NOOP("CReportModel", "Unit"), Qt::AlignLeft, 40},
    {QT_TRANSLATE_NOOP("CReportModel", "Value"), Qt::AlignLeft, 70},
};

// Out of range: a pale red the black text stays readable on.
const QColor kOutOfRange(255, 200, 200);
// Grey text for a signal that the frame is too short to hold.
const QColor kNotPresent(128, 128, 128);

}  // namespace

CFrameSigModel::CFrameSigModel(QObject* pParent) : CReportModel(kColumns, COL_COUNT, pParent) {}

// The length is stored before the two paths part, because ExtraTip quotes it even where the rows
// stay the same.
void CFrameSigModel::SetFrame(const CDBCFileParsa* pDB, const DECODEDFRAME_T& frame, int nBytes) {
    m_nBytes = nBytes;
    std::vector<int> vecItem;
    // A signal the frame is too short for is kept and listed as not present; an unselected
    // multiplexed one is dropped. With the second of three signals inactive the table is {0, 2},
    // so item 1 is position 2.
    for (std::size_t i = 0; i < frame.m_vecSig.size(); ++i)
        if (frame.m_vecSig[i].m_state != SigState::inactive) vecItem.push_back(static_cast<int>(i));
    // The same rows with new values keep the list's current cell and its
    // sorted order (a sort by a value column is made again).
    const bool bSameRows = pDB == m_pDB && frame.m_nMsg == m_frame.m_nMsg && vecItem == m_vecItem &&
                           SortColumn() != COL_RAW && SortColumn() != COL_PHYSICAL &&
                           SortColumn() != COL_VALUE;
    if (bSameRows) {
        m_frame = frame;
        // The range covers the whole table, so the sorted order of the rows does not matter. An
        // empty list has no last row to name and emits nothing.
        if (ItemCount() > 0) emit dataChanged(index(0, 0), index(ItemCount() - 1, COL_COUNT - 1));
        return;
    }
    // The pointer, the frame and the table change together inside the reset, as an item number
    // makes sense just for the frame it was built from.
    BeginReset();
    m_pDB = pDB;
    m_frame = frame;
    m_vecItem = std::move(vecItem);
    EndReset(static_cast<int>(m_vecItem.size()));
}

void CFrameSigModel::Clear() {
    BeginReset();
    m_pDB = nullptr;
    m_frame = DECODEDFRAME_T();
    m_vecItem.clear();
    EndReset(0);
}

// A non-null result also proves that m_pDB is set, which the callers rely on when they look up the
// signal. The pointer leads into m_frame and holds until the next SetFrame or Clear.
const DECODEDSIG_T* CFrameSigModel::Decoded(int nItem) const {
    if (!m_pDB || nItem < 0 || nItem >= static_cast<int>(m_vecItem.size())) return nullptr;
    return &m_frame.m_vecSig[static_cast<std::size_t>(m_vecItem[static_cast<std::size_t>(nItem)])];
}

int CFrameSigModel::SignalOf(int nItem) const {
    const DECODEDSIG_T* d = Decoded(nItem);
    return d ? d->m_nSig : -1;
}

std::vector<std::pair<int64_t, QString>> CFrameSigModel::ValueTexts(int nItem) const {
    std::vector<std::pair<int64_t, QString>> vec;
    const int nSig = SignalOf(nItem);
    if (nSig < 0) return vec;
    // Parsed afresh on each call, so the cost falls when an editor opens, not when a frame
    // arrives.
    for (const DBCVALUEDESC_T& e :
         ParseValueDescs(m_pDB->m_vecSig[static_cast<std::size_t>(nSig)].m_szValueDesc))
        vec.emplace_back(e.m_nValue, AfxDbcUnescaped(e.m_strText));
    return vec;
}

QString CFrameSigModel::ItemText(int nItem, int nColumn) const {
    const DECODEDSIG_T* d = Decoded(nItem);
    if (!d) return {};
    const DBCSIG_T& sig = m_pDB->m_vecSig[static_cast<std::size_t>(d->m_nSig)];
    std::string s;
    switch (nColumn) {
        case COL_NAME:
            return AfxDbcText(sig.m_szName);
        case COL_RAW:
            // The raw column carries the notice for the row; physical, unit and value stay blank.
            if (!d->IsActive()) return tr("not present");
            AppendRawText(s, m_frame, *d);
            return QString::fromStdString(s);
        case COL_PHYSICAL:
            if (!d->IsActive()) return {};
            // Bytes that are all printable show as characters; others take the general physical
            // form below.
            if (d->m_kind == SigValueKind::bytes && IsPrintable(m_frame.Bytes(*d))) {
                s = m_frame.Bytes(*d);
                return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
            }
            AppendPhysicalText(s, m_frame, *d);
            return QString::fromStdString(s);
        case COL_UNIT:
            return d->IsActive() ? AfxDbcQuoted(sig.m_szUnit) : QString();
        case COL_VALUE:
            return d->IsActive() ? AfxDbcText(d->m_strValueText) : QString();
        default:
            return {};
    }
}

QString CFrameSigModel::ExtraTip(int nItem, int nColumn) const {
    const DECODEDSIG_T* d = Decoded(nItem);
    if (!d) return {};
    const DBCSIG_T& sig = m_pDB->m_vecSig[static_cast<std::size_t>(d->m_nSig)];
    // This test comes first and holds for every column, since a signal that is not present has no
    // value to compare with its range.
    if (!d->IsActive())
        return tr("The signal needs %1 bytes; the frame has %2")
            .arg(GetSigByteReach(sig.m_nStartBit, std::max(sig.m_nBitLen, 1), sig.m_nByteOrder))
            .arg(m_nBytes);
    if (!d->m_bInRange && nColumn == COL_PHYSICAL) {
        std::string strMin, strMax;
        AppendNumber(strMin, sig.m_dMin);
        AppendNumber(strMax, sig.m_dMax);
        return tr("Outside the signal's range %1 to %2")
            .arg(QString::fromStdString(strMin), QString::fromStdString(strMax));
    }
    return {};
}

QVariant CFrameSigModel::data(const QModelIndex& index, int role) const {
    const int nItem = index.isValid() ? ItemAt(index.row()) : -1;
    const DECODEDSIG_T* d = Decoded(nItem);
    // No column is checked, so the colour fills the whole row, while the range tip belongs to the
    // physical column.
    if (d && role == Qt::BackgroundRole && !d->m_bInRange && d->IsActive()) return QBrush(kOutOfRange);
    if (d && role == Qt::ForegroundRole && !d->IsActive()) return QBrush(kNotPresent);
    // The line editor opens with the text the cell shows.
    if (d && role == Qt::EditRole) return ItemText(nItem, index.column());
    return CReportModel::data(index, role);
}

QStringList CFrameSigModel::mimeTypes() const {
    return {QLatin1String(kSignalMimeType)};
}

// The payload is the signal's database index in decimal, "17" for signal 17. A selected row brings
// one index per column, so the first that names a signal is enough; with none, the null result
// starts no drag.
QMimeData* CFrameSigModel::mimeData(const QModelIndexList& indexes) const {
    for (const QModelIndex& i : indexes) {
        const int nSig = SignalOf(ItemAt(i.row()));
        if (nSig < 0) continue;
        auto* pMime = new QMimeData;
        pMime->setData(QLatin1String(kSignalMimeType), QByteArray::number(nSig));
        return pMime;
    }
    return nullptr;
}

Qt::ItemFlags CFrameSigModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = CReportModel::flags(index);
    const int nItem = index.isValid() ? ItemAt(index.row()) : -1;
    const DECODEDSIG_T* d = Decoded(nItem);
    // Dragging needs no present value, so a signal this frame is too short for can still be
    // dragged; editing below needs one.
    if (d && d->m_kind != SigValueKind::bytes) f |= Qt::ItemIsDragEnabled;
    if (!d || !d->IsActive() || d->m_kind == SigValueKind::bytes) return f;
    const DBCSIG_T& sig = m_pDB->m_vecSig[static_cast<std::size_t>(d->m_nSig)];
    if (index.column() == COL_PHYSICAL || (index.column() == COL_VALUE && !sig.m_szValueDesc.empty()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool CFrameSigModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int nSig = SignalOf(ItemAt(index.row()));
    if (nSig < 0) return false;
    // The page encodes the value and gives the frame back; a value it
    // refuses leaves the frame (and this row) as it was.
    emit valueEntered(nSig, value);
    // True means the request went out, not that the value was accepted. A connected slot may
    // already have called SetFrame, so the index is not used again.
    return true;
}

bool CFrameSigModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    const DECODEDSIG_T* d = Decoded(nItem);
    // Signals without a number to compare are left to the base class.
    if (!d || !d->IsActive() || d->m_kind == SigValueKind::bytes ||
        (nColumn != COL_RAW && nColumn != COL_PHYSICAL))
        return CReportModel::SortNumber(nItem, nColumn, rValue);
    rValue = nColumn == COL_RAW ? d->RawNumber() : d->m_dPhysical;
    return true;
}

QWidget* CFrameValueDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    const auto* pModel = qobject_cast<const CFrameSigModel*>(index.model());
    // The value column needs this model directly: behind a proxy the cast fails and the standard
    // editor opens.
    if (!pModel || index.column() != CFrameSigModel::COL_VALUE)
        return QStyledItemDelegate::createEditor(pParent, option, index);
    auto* pCombo = new QComboBox(pParent);
    // Value 0 described as "Park" is listed as "Park (0)" and carries the raw 0 as its data.
    for (const auto& [nValue, strText] : pModel->ValueTexts(pModel->ItemAt(index.row())))
        pCombo->addItem(QStringLiteral("%1 (%2)").arg(strText).arg(nValue),
                        QVariant::fromValue<qlonglong>(nValue));
    return pCombo;
}

void CFrameValueDelegate::setEditorData(QWidget* pEditor, const QModelIndex& index) const {
    auto* pCombo = qobject_cast<QComboBox*>(pEditor);
    const auto* pModel = qobject_cast<const CFrameSigModel*>(index.model());
    if (!pCombo || !pModel) {
        QStyledItemDelegate::setEditorData(pEditor, index);
        return;
    }
    const DECODEDSIG_T* d = pModel->Decoded(pModel->ItemAt(index.row()));
    // The search uses the type createEditor stored. A raw value without a description finds
    // nothing, and the box keeps its current entry.
    const int nAt =
        d && d->IsInteger() ? pCombo->findData(QVariant::fromValue<qlonglong>(d->RawSigned())) : -1;
    if (nAt >= 0) pCombo->setCurrentIndex(nAt);
}

void CFrameValueDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel,
                                       const QModelIndex& index) const {
    auto* pCombo = qobject_cast<QComboBox*>(pEditor);
    if (!pCombo) {
        QStyledItemDelegate::setModelData(pEditor, pModel, index);
        return;
    }
    // The raw number is passed on, not the text, so valueEntered carries a qlonglong. A box
    // without entries has index -1 and writes nothing.
    if (pCombo->currentIndex() >= 0) pModel->setData(index, pCombo->currentData());
}
