/*
 * Turns a database into a table with a row per message and a column per node, and narrows the rows
 * by a search. Rows go through m_vecMsg, which maps an item to its message number, so a filter
 * only replaces that list and leaves the columns and the matrix alone. SetDatabase must come
 * first, since it sets the columns, drops the old matrix and shows every message. Cell texts and
 * sort keys are read from the database on demand, so it must outlive its use here.
 */
#include "CommMatrixModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <numeric>

#include "DBCFileParsa.h"
#include "ExportTables.h"
#include "SearchEngine.h"
#include "TextCodec.h"

namespace {

// The array is sized by COL_FIRST_NODE and its entries follow the order of the COL_ enum. A new
// message column needs both an entry here and an enumerator before COL_FIRST_NODE, which also
// shifts the node columns.
const LISTCOLUMN kMessageColumns[CCommMatrixModel::COL_FIRST_NODE] = {
    {QT_TRANSLATE_NOOP("CReportModel", "ID"), Qt::AlignLeft, 70, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Message"), Qt::AlignLeft, 120},
    {QT_TRANSLATE_NOOP("CReportModel", "Length"), Qt::AlignLeft, 45, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Cycle time"), Qt::AlignLeft, 60, SORT_NUMBER},
};

}  // namespace

CCommMatrixModel::CCommMatrixModel(QObject* pParent)
    : CReportModel(kMessageColumns, COL_FIRST_NODE, pParent) {
    // The base is constructed before this member exists, so it starts on the static table; the
    // member holds a copy until SetDatabase replaces it.
    m_vecColumns.assign(std::begin(kMessageColumns), std::end(kMessageColumns));
}

// The matrix is dropped with the old database, as its cells are numbered by that database's
// messages and nodes. Any filter is dropped too, and all messages are shown.
void CCommMatrixModel::SetDatabase(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    m_matrix.reset();
    // A node's column is its name, which Heading decodes; the text is never
    // looked up for a translation. The old columns stay valid until the
    // list has let go of them.
    std::vector<LISTCOLUMN> vecColumns(std::begin(kMessageColumns), std::end(kMessageColumns));
    const std::size_t nNodes = pDB ? pDB->m_vecNode.size() : 0;
    // Node n gets column COL_FIRST_NODE + n, which NodeOf reverses: with four message columns,
    // node 2 is column 6.
    for (std::size_t n = 0; n < nNodes; ++n) vecColumns.push_back({"", Qt::AlignHCenter, 60, SORT_NUMBER});
    SetColumns(vecColumns.data(), static_cast<int>(vecColumns.size()));
    // Moving the vector hands over its buffer, so the pointer just given to SetColumns stays
    // valid. The old columns are freed here, which is why this must follow SetColumns.
    m_vecColumns = std::move(vecColumns);
    m_strFilter.clear();
    std::vector<int32_t> vecAll(pDB ? pDB->m_vecMsg.size() : 0);
    std::iota(vecAll.begin(), vecAll.end(), 0);
    ShowMessages(std::move(vecAll));
}

void CCommMatrixModel::ShowMessages(std::vector<int32_t> vecMsg) {
    BeginReset();
    m_vecMsg = std::move(vecMsg);
    EndReset(static_cast<int>(m_vecMsg.size()));
}

bool CCommMatrixModel::SetFilter(const QString& strWords, QString& rError) {
    if (!m_pDB) return true;
    const QString strTrimmed = strWords.trimmed();
    std::vector<int32_t> vecShown;
    if (strTrimmed.isEmpty()) {
        vecShown.resize(m_pDB->m_vecMsg.size());
        std::iota(vecShown.begin(), vecShown.end(), 0);
    } else {
        const CSearchQuery query = CSearchQuery::Parse(strTrimmed.toStdString());
        // Leaves before anything is changed, so the rows and m_strFilter still belong to the last
        // filter that could be read.
        if (query.GetError() != seNone) {
            rError = AfxEngineText(query.ErrorText());
            return false;
        }
        CSearchEngine engine(*m_pDB, CTextCodec::LegacyCodec().toStdString());
        // No limit on the hits, because a message cut from the results would be missing from the
        // table.
        const DBCSEARCHOUTCOME_T outcome = engine.Run(query, std::numeric_limits<std::size_t>::max(), false);
        // One flag per message: a message found through several hits is shown once, and the rows
        // come out in file order rather than in the order of the hits.
        std::vector<char> vecKeep(m_pDB->m_vecMsg.size(), 0);
        auto keep = [&](int64_t m) {
            if (m >= 0 && static_cast<std::size_t>(m) < vecKeep.size())
                vecKeep[static_cast<std::size_t>(m)] = 1;
        };
        for (const DBCSEARCHHIT_T& hit : outcome.m_vecHit) {
            if (hit.m_nKind == skMessage) {
                keep(hit.m_nObject);
            } else if (hit.m_nKind == skSignal) {
                keep(m_pDB->m_vecSig[static_cast<std::size_t>(hit.m_nObject)].m_nMsg);
            } else if (hit.m_nKind == skNode) {
                // A node keeps each message whose cell for it is not empty. The first such hit
                // builds the matrix if no cell has been shown yet.
                for (int m = 0; m < Matrix().MessageCount(); ++m)
                    if (!Matrix().Cell(m, hit.m_nObject).IsEmpty()) keep(m);
            }
        }
        for (std::size_t m = 0; m < vecKeep.size(); ++m)
            if (vecKeep[m]) vecShown.push_back(static_cast<int32_t>(m));
    }
    m_strFilter = strTrimmed;
    ShowMessages(std::move(vecShown));
    return true;
}

// Built at most once per database; the reference holds until SetDatabase resets the matrix.
const CCommMatrix& CCommMatrixModel::Matrix() const {
    if (!m_matrix) m_matrix = m_pDB ? CCommMatrix(*m_pDB) : CCommMatrix();
    return *m_matrix;
}

// With a filter that keeps messages 2 and 5, item 1 is message 5. The callers treat -1 as no
// message.
int CCommMatrixModel::MessageOf(int nItem) const {
    return nItem >= 0 && static_cast<std::size_t>(nItem) < m_vecMsg.size()
               ? m_vecMsg[static_cast<std::size_t>(nItem)]
               : -1;
}

// The base has only an empty heading for a node's column, so the name is read from the database
// here.
QString CCommMatrixModel::Heading(int nColumn) const {
    const int nNode = NodeOf(nColumn);
    if (nNode < 0) return CReportModel::Heading(nColumn);
    if (!m_pDB || static_cast<std::size_t>(nNode) >= m_pDB->m_vecNode.size()) return {};
    return AfxDbcText(m_pDB->m_vecNode[static_cast<std::size_t>(nNode)].m_szName);
}

QString CCommMatrixModel::ItemText(int nItem, int nColumn) const {
    const int m = MessageOf(nItem);
    if (!m_pDB || m < 0 || static_cast<std::size_t>(m) >= m_pDB->m_vecMsg.size()) return {};
    const DBCMSG_T& msg = m_pDB->m_vecMsg[static_cast<std::size_t>(m)];
    switch (nColumn) {
        case COL_ID:
            return QString::fromStdString(BusIdText(msg.m_nID));
        case COL_NAME:
            return AfxDbcText(msg.m_szName);
        case COL_LENGTH:
            return QString::number(msg.m_nDLC);
        case COL_CYCLE:
            // A negative cycle time means that there is none; the cell stays blank and SortNumber
            // reports no number.
            return msg.m_nCycleTime >= 0 ? QString::number(msg.m_nCycleTime) : QString();
        default:
            return QString::fromStdString(CCommMatrix::CellText(Matrix().Cell(m, NodeOf(nColumn))));
    }
}

// Returns false where the cell has no number to sort by, and for the name column's text SortBytes
// supplies the key.
bool CCommMatrixModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    const int m = MessageOf(nItem);
    if (!m_pDB || m < 0 || static_cast<std::size_t>(m) >= m_pDB->m_vecMsg.size()) return false;
    const DBCMSG_T& msg = m_pDB->m_vecMsg[static_cast<std::size_t>(m)];
    switch (nColumn) {
        // For example, 2566844672 sorts as 419361024.
        case COL_ID:
            // As on the bus: without the bit that marks an extended frame.
            rValue = static_cast<double>(msg.m_nID & 0x7FFFFFFF);
            return true;
        case COL_LENGTH:
            rValue = msg.m_nDLC;
            return true;
        case COL_CYCLE:
            rValue = msg.m_nCycleTime;
            return msg.m_nCycleTime >= 0;
        default: {
            // A node's column: receivers by the number of signals they
            // receive ("Rx (9)" before "Rx (10)"), then the senders, then
            // the nodes that do neither.
            const COMMCELL_T cell = Matrix().Cell(m, NodeOf(nColumn));
            if (cell.IsEmpty()) return false;
            // The 1e9 puts a sender above any realistic count of received signals: "Rx (10)" gives
            // 10, a plain sender 1000000000, and a sender that also receives 3 signals 1000000003.
            // A double holds all of these exactly.
            rValue = (cell.m_bTx ? 1e9 : 0) + cell.m_nRxSignals;
            return true;
        }
    }
}

bool CCommMatrixModel::SortBytes(int nItem, int nColumn, std::string_view& rBytes) const {
    const int m = MessageOf(nItem);
    if (!m_pDB || m < 0 || static_cast<std::size_t>(m) >= m_pDB->m_vecMsg.size() || nColumn != COL_NAME)
        return false;
    // A view of the stored, undecoded name; it is valid only while the database is unchanged.
    rBytes = m_pDB->m_vecMsg[static_cast<std::size_t>(m)].m_szName;
    return true;
}
