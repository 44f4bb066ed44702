#include "MsgListModel.h"

#include "TextCodec.h"

CMsgListModel::CMsgListModel(QObject* pParent) : QAbstractListModel(pParent) {}

void CMsgListModel::SetDatabase(const CDBCFileParsa* pDB) {
    beginResetModel();
    m_pDB = pDB;
    m_nRows = pDB ? static_cast<int>(pDB->m_vecMsg.size()) : 0;
    endResetModel();
}

int CMsgListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

QVariant CMsgListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !m_pDB ||
        index.row() >= static_cast<int>(m_pDB->m_vecMsg.size()))
        return {};
    return AfxDbcText(m_pDB->m_vecMsg[index.row()].m_szName);
}
