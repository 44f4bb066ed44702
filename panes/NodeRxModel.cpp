#include "NodeRxModel.h"

#include <algorithm>

#include "DBCFileParsa.h"
#include "TextCodec.h"

CNodeRxModel::CNodeRxModel(QObject* pParent) : QAbstractTableModel(pParent) {}
CNodeRxModel::~CNodeRxModel() = default;

void CNodeRxModel::CreateColumns() {
    if (m_bColumns) return;
    beginInsertColumns({}, kColNode, kColSig);
    m_bColumns = true;
    endInsertColumns();
}

void CNodeRxModel::Clear() {
    beginResetModel();
    m_vecFill.clear();
    m_nRows = 0;
    endResetModel();
}

void CNodeRxModel::Append(const CDBCFileParsa* pDB, int nNode) {
    if (!pDB || nNode < 1 || nNode > static_cast<int>(pDB->m_vecNode.size())) return;
    const DBCNODE_T& node = pDB->m_vecNode[nNode - 1];
    Fill fill;
    fill.pDB = pDB;
    fill.nNode = nNode;
    fill.nFirstRow = m_nRows;
    fill.vecRecordRow.reserve(node.m_vecReceMsg.size());
    int rows = 0;
    for (const NODE_ReceMSG_T& rec : node.m_vecReceMsg) {
        fill.vecRecordRow.push_back(rows);
        rows += static_cast<int>(rec.m_vecSig.size());
    }
    if (rows == 0) return;
    beginInsertRows({}, m_nRows, m_nRows + rows - 1);
    m_vecFill.push_back(std::move(fill));
    m_nRows += rows;
    endInsertRows();
}

CNodeRxModel::RowRef CNodeRxModel::Locate(int nRow) const {
    // Fills and records are found by their first rows; a record without
    // signals shares its first row with the next one and is passed over.
    RowRef ref;
    auto fill = std::upper_bound(m_vecFill.begin(), m_vecFill.end(), nRow,
                                 [](int row, const Fill& f) { return row < f.nFirstRow; });
    ref.pFill = &*(fill - 1);
    int local = nRow - ref.pFill->nFirstRow;
    const std::vector<int32_t>& starts = ref.pFill->vecRecordRow;
    auto rec = std::upper_bound(starts.begin(), starts.end(), local) - 1;
    ref.nRecord = static_cast<int>(rec - starts.begin());
    ref.nSig = local - *rec;
    return ref;
}

int CNodeRxModel::SenderOf(const RowRef& ref) const {
    const CDBCFileParsa* pDB = ref.pFill->pDB;
    int msg = pDB->m_vecNode[ref.pFill->nNode - 1].m_vecReceMsg[ref.nRecord].m_nMsg;
    if (msg < 0 || msg >= static_cast<int>(pDB->m_vecMsg.size())) return -1;
    int sender = pDB->m_vecMsg[msg].m_nTxNode;
    return sender >= 0 && sender < static_cast<int>(pDB->m_vecNode.size()) ? sender : -1;
}

QString CNodeRxModel::CellText(int nRow, int nColumn) const {
    if (nRow < 0 || nRow >= m_nRows) return {};
    RowRef ref = Locate(nRow);
    const CDBCFileParsa* pDB = ref.pFill->pDB;
    const NODE_ReceMSG_T& rec = pDB->m_vecNode[ref.pFill->nNode - 1].m_vecReceMsg[ref.nRecord];
    switch (nColumn) {
        case kColNode: {
            // The sender before the fill's first row counts as none.
            int sender = SenderOf(ref);
            bool first = nRow == ref.pFill->nFirstRow;
            int above = first ? -1 : SenderOf(Locate(nRow - 1));
            return sender != above && sender >= 0 ? AfxDbcText(pDB->m_vecNode[sender].m_szName) : QString();
        }
        case kColMsg:
            if (ref.nSig != 0 || rec.m_nMsg < 0 || rec.m_nMsg >= static_cast<int>(pDB->m_vecMsg.size()))
                return {};
            return AfxDbcText(pDB->m_vecMsg[rec.m_nMsg].m_szName);
        case kColSig: {
            int sig = rec.m_vecSig[ref.nSig];
            if (sig < 0 || sig >= static_cast<int>(pDB->m_vecSig.size())) return {};
            return AfxDbcText(pDB->m_vecSig[sig].m_szName);
        }
        default:
            return {};
    }
}

bool CNodeRxModel::CellObject(int nRow, int nColumn, int& nKind, int& nIndex) const {
    if (nRow < 0 || nRow >= m_nRows) return false;
    RowRef ref = Locate(nRow);
    const CDBCFileParsa* pDB = ref.pFill->pDB;
    const NODE_ReceMSG_T& rec = pDB->m_vecNode[ref.pFill->nNode - 1].m_vecReceMsg[ref.nRecord];
    switch (nColumn) {
        case kColNode:
            nKind = 2;
            nIndex = SenderOf(ref);
            break;
        case kColMsg:
            nKind = 3;
            nIndex = rec.m_nMsg < static_cast<int>(pDB->m_vecMsg.size()) ? rec.m_nMsg : -1;
            break;
        case kColSig:
            nKind = 4;
            nIndex =
                rec.m_vecSig[ref.nSig] < static_cast<int>(pDB->m_vecSig.size()) ? rec.m_vecSig[ref.nSig] : -1;
            break;
        default:
            return false;
    }
    return nIndex >= 0;
}

int CNodeRxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

int CNodeRxModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_bColumns ? 0 : 3;
}

QVariant CNodeRxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The tooltip shows what a narrow column cuts short.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        QString text = CellText(index.row(), index.column());
        if (role == Qt::ToolTipRole && text.isEmpty()) return {};
        return text;
    }
    return {};
}

QVariant CNodeRxModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) {
        static const char* const kHeadings[] = {"NODE", "MSG", "SIG"};
        return QString::fromLatin1(kHeadings[section]);
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags CNodeRxModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
