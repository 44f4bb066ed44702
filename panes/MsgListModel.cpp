/*
 * Feeds message names to the one-column report list straight from the database. The model keeps
 * only a pointer, so the database must outlive it or be replaced through SetDatabase first.
 */
#include "MsgListModel.h"

#include "TextCodec.h"

namespace {

const LISTCOLUMN kColumns[] = {{QT_TRANSLATE_NOOP("CReportModel", "Name"), Qt::AlignLeft, 0}};

}  // namespace

CMsgListModel::CMsgListModel(QObject* pParent) : CReportModel(kColumns, 1, pParent) {}

void CMsgListModel::SetDatabase(const CDBCFileParsa* pDB) {
    BeginReset();
    m_pDB = pDB;
    EndReset(pDB ? static_cast<int>(pDB->m_vecMsg.size()) : 0);
}

QString CMsgListModel::ItemText(int nMsg, int nColumn) const {
    if (nColumn != 0 || !m_pDB || nMsg < 0 || nMsg >= static_cast<int>(m_pDB->m_vecMsg.size())) return {};
    return AfxDbcText(m_pDB->m_vecMsg[nMsg].m_szName);
}

// Hands out the stored name bytes, not the decoded text, as a view into the database.
bool CMsgListModel::SortBytes(int nMsg, int nColumn, std::string_view& rBytes) const {
    if (nColumn != 0 || !m_pDB || nMsg >= static_cast<int>(m_pDB->m_vecMsg.size())) return false;
    rBytes = m_pDB->m_vecMsg[nMsg].m_szName;
    return true;
}
