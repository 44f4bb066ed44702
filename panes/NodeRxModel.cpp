/*
 * Maps a flat list of rows to the signals in the nodes' receive records without copying any names.
 * Append stores one Fill per node with the row offsets of its records; Locate searches those
 * offsets to get from an item back to record and signal, and the text, sort and object queries
 * build on it. The offsets are computed once, so the database and its receive lists must stay in
 * place and unchanged until Clear.
 */
#include "NodeRxModel.h"

#include <algorithm>

#include "DBCFileParsa.h"
#include "TextCodec.h"

namespace {

const LISTCOLUMN kColumns[] = {
    {QT_TRANSLATE_NOOP("CReportModel", "NODE"), Qt::AlignLeft, 0},
    {QT_TRANSLATE_NOOP("CReportModel", "MSG"), Qt::AlignLeft, 0},
    {QT_TRANSLATE_NOOP("CReportModel", "SIG"), Qt::AlignLeft, 0},
};

}  // namespace

CNodeRxModel::CNodeRxModel(QObject* pParent) : CReportModel(kColumns, 0, pParent) {}
CNodeRxModel::~CNodeRxModel() = default;

// Safe to repeat: the columns are set only while there are none.
void CNodeRxModel::CreateColumns() {
    if (ColumnCount() == 0) SetColumns(kColumns, 3);
}

void CNodeRxModel::Clear() {
    BeginReset();
    m_vecFill.clear();
    EndReset(0);
}

// nNode counts from 1; an index outside the node list adds nothing.
void CNodeRxModel::Append(const CDBCFileParsa* pDB, int nNode) {
    if (!pDB || nNode < 1 || nNode > static_cast<int>(pDB->m_vecNode.size())) return;
    const DBCNODE_T& node = pDB->m_vecNode[nNode - 1];
    Fill fill;
    fill.pDB = pDB;
    fill.nNode = nNode;
    // Has to be read before BeginAppend, while the count still covers only the earlier fills.
    fill.nFirstRow = ItemCount();
    fill.vecRecordRow.reserve(node.m_vecReceMsg.size());
    int rows = 0;
    // Each record's start is the number of signals before it: records with 2, 0 and 3 signals
    // start at 0, 2 and 2, and the fill has 5 rows.
    for (const NODE_ReceMSG_T& rec : node.m_vecReceMsg) {
        fill.vecRecordRow.push_back(rows);
        rows += static_cast<int>(rec.m_vecSig.size());
    }
    if (rows == 0) return;
    BeginAppend(rows);
    m_vecFill.push_back(std::move(fill));
    EndAppend(rows);
}

// Needs an item from 0 to ItemCount() - 1, since it steps back from the search result without a
// check. With record starts 0, 2 and 2, local row 1 gives record 0, signal 1; local row 2 finds
// the last start not above it and gives record 2, signal 0.
CNodeRxModel::RowRef CNodeRxModel::Locate(int nItem) const {
    // Fills and records are found by their first rows; a record without
    // signals shares its first row with the next one and is passed over.
    RowRef ref;
    auto fill = std::upper_bound(m_vecFill.begin(), m_vecFill.end(), nItem,
                                 [](int row, const Fill& f) { return row < f.nFirstRow; });
    ref.pFill = &*(fill - 1);
    int local = nItem - ref.pFill->nFirstRow;
    const std::vector<int32_t>& starts = ref.pFill->vecRecordRow;
    auto rec = std::upper_bound(starts.begin(), starts.end(), local) - 1;
    ref.nRecord = static_cast<int>(rec - starts.begin());
    ref.nSig = local - *rec;
    return ref;
}

// The sender is the message's m_nTxNode, or -1 when the message or that node index is out of
// range.
int CNodeRxModel::SenderOf(const RowRef& ref) const {
    const CDBCFileParsa* pDB = ref.pFill->pDB;
    int msg = pDB->m_vecNode[ref.pFill->nNode - 1].m_vecReceMsg[ref.nRecord].m_nMsg;
    if (msg < 0 || msg >= static_cast<int>(pDB->m_vecMsg.size())) return -1;
    int sender = pDB->m_vecMsg[msg].m_nTxNode;
    return sender >= 0 && sender < static_cast<int>(pDB->m_vecNode.size()) ? sender : -1;
}

// Each index is checked on its own, so a row may have a signal but no message; whatever cannot be
// resolved stays -1.
CNodeRxModel::ItemRef CNodeRxModel::RefOf(int nItem) const {
    ItemRef item;
    if (nItem < 0 || nItem >= ItemCount()) return item;
    RowRef ref = Locate(nItem);
    const CDBCFileParsa* pDB = ref.pFill->pDB;
    const NODE_ReceMSG_T& rec = pDB->m_vecNode[ref.pFill->nNode - 1].m_vecReceMsg[ref.nRecord];
    item.nSender = SenderOf(ref);
    if (rec.m_nMsg >= 0 && rec.m_nMsg < static_cast<int>(pDB->m_vecMsg.size())) item.nMsg = rec.m_nMsg;
    int sig = rec.m_vecSig[ref.nSig];
    if (sig >= 0 && sig < static_cast<int>(pDB->m_vecSig.size())) item.nSig = sig;
    return item;
}

// The view points into the database's own strings and is empty where the index is -1. Like Locate,
// it needs an item in range.
std::string_view CNodeRxModel::NameBytes(int nItem, int nColumn) const {
    ItemRef item = RefOf(nItem);
    const CDBCFileParsa* pDB = Locate(nItem).pFill->pDB;
    switch (nColumn) {
        case kColNode:
            return item.nSender >= 0 ? std::string_view(pDB->m_vecNode[item.nSender].m_szName)
                                     : std::string_view();
        case kColMsg:
            return item.nMsg >= 0 ? std::string_view(pDB->m_vecMsg[item.nMsg].m_szName) : std::string_view();
        case kColSig:
            return item.nSig >= 0 ? std::string_view(pDB->m_vecSig[item.nSig].m_szName) : std::string_view();
        default:
            return {};
    }
}

// Takes a displayed row, not an item, so ItemAt translates it first. The result is false for a
// cell with nothing behind it, such as a row without a sender.
bool CNodeRxModel::CellObject(int nRow, int nColumn, int& nKind, int& nIndex) const {
    if (nRow < 0 || nRow >= ItemCount()) return false;
    const ItemRef ref = RefOf(ItemAt(nRow));
    switch (nColumn) {
        case kColNode:
            nKind = 2;
            nIndex = ref.nSender;
            break;
        case kColMsg:
            nKind = 3;
            nIndex = ref.nMsg;
            break;
        case kColSig:
            nKind = 4;
            nIndex = ref.nSig;
            break;
        default:
            return false;
    }
    return nIndex >= 0;
}

QString CNodeRxModel::ItemText(int nItem, int nColumn) const {
    if (nItem < 0 || nItem >= ItemCount()) return {};
    return AfxDbcText(NameBytes(nItem, nColumn));
}

// The signal column is never blanked. The two others leave out repeats, judged by indices rather
// than by names, so two different messages with equal names are both shown.
QString CNodeRxModel::DisplayText(int nRow, int nColumn) const {
    if (nRow < 0 || nRow >= ItemCount()) return {};
    const int item = ItemAt(nRow);
    if (nColumn == kColSig) return ItemText(item, nColumn);
    const ItemRef ref = RefOf(item);
    // Without a sort column the rows stand in item order, so the row above is simply item - 1.
    if (SortColumn() < 0) {
        RowRef at = Locate(item);
        if (nColumn == kColMsg) return at.nSig == 0 ? ItemText(item, nColumn) : QString();
        // The sender before the fill's first row counts as none.
        bool first = item == at.pFill->nFirstRow;
        int above = first ? -1 : RefOf(item - 1).nSender;
        return ref.nSender != above ? ItemText(item, nColumn) : QString();
    }
    if (nRow == 0) return ItemText(item, nColumn);
    // Once sorted, the neighbour on screen may be any item, so it has to be looked up through
    // ItemAt.
    const ItemRef above = RefOf(ItemAt(nRow - 1));
    bool same = nColumn == kColNode ? ref.nSender == above.nSender : ref.nMsg == above.nMsg;
    return same ? QString() : ItemText(item, nColumn);
}

bool CNodeRxModel::SortBytes(int nItem, int nColumn, std::string_view& rBytes) const {
    rBytes = NameBytes(nItem, nColumn);
    return true;
}
