/*
 * Presents two sources as one run of items: the database's problems come first, numbered from 0,
 * and the log's follow from DbCount() on. Either source can be replaced without the other, and
 * each replacement resets the model with the new total. ItemText and SortNumber first decide which
 * part an item falls in and subtract DbCount() for the log's. Both sources are held as plain
 * pointers and read whenever a cell is asked for.
 */
#include "ProblemModel.h"

#include <QCoreApplication>

#include "DBCProblems.h"
#include "DetailControls.h"
#include "TextCodec.h"

namespace {

// The rows must follow the order of the COL_ constants, by which ItemText and SortNumber tell the
// columns apart.
const LISTCOLUMN kColumns[CProblemModel::COL_COUNT] = {
    // Sorted by weight: errors, warnings, notes.
    {QT_TRANSLATE_NOOP("CReportModel", "Severity"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Line"), Qt::AlignRight, 50, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Object"), Qt::AlignLeft, 160},
    {QT_TRANSLATE_NOOP("CReportModel", "Text"), Qt::AlignLeft, 300},
};

// Indexed by severity number, so the order here has to match that numbering; dsWarning is used as
// an index directly.
const char* const kSeverities[] = {QT_TRANSLATE_NOOP("CProblemModel", "error"),
                                   QT_TRANSLATE_NOOP("CProblemModel", "warning"),
                                   QT_TRANSLATE_NOOP("CProblemModel", "note")};

}  // namespace

CProblemModel::CProblemModel(QObject* pParent) : CReportModel(kColumns, COL_COUNT, pParent) {}

void CProblemModel::SetProblems(const CDBCFileParsa* pDB, const std::vector<DBCDIAG_T>* pProblems) {
    BeginReset();
    // Both pointers are set or neither is. ItemText relies on this when it dereferences m_pDB
    // after testing m_pProblems alone.
    m_pDB = pProblems ? pDB : nullptr;
    m_pProblems = pDB ? pProblems : nullptr;
    // The log's rows are counted again because they stay in the list, though their item numbers
    // shift with the number of database problems.
    EndReset(DbCount() + LogCount());
}

void CProblemModel::SetLogProblems(const QString& strName, const CLogStore* pStore) {
    BeginReset();
    m_strLog = strName;
    m_pLog = pStore;
    EndReset(DbCount() + LogCount());
}

int CProblemModel::LogCount() const {
    if (!m_pLog) return 0;
    const std::size_t nKept = m_pLog->m_vecProblem.size();
    // The store may count more problems than it keeps. With 100 kept and 130 counted there are 101
    // rows, and the last one says that 30 more are not listed.
    return static_cast<int>(nKept + (m_pLog->m_nProblems > nKept ? 1 : 0));
}

CDbObject CProblemModel::ObjectOf(int nItem) const {
    // Log items are numbered from DbCount() up, so this bounds check also turns them away with no
    // object.
    if (!m_pProblems || nItem < 0 || nItem >= static_cast<int>(m_pProblems->size())) return {};
    const DBCDIAG_T& problem = (*m_pProblems)[static_cast<std::size_t>(nItem)];
    if (problem.m_nObject < 0) return {};
    switch (problem.m_nObjKind) {
        case DBCOBJ_NODE:
            return {CDbObject::Node, problem.m_nObject};
        case DBCOBJ_MSG:
            return {CDbObject::Msg, problem.m_nObject};
        case DBCOBJ_SIG:
            return {CDbObject::Sig, problem.m_nObject};
        default:
            return {};
    }
}

QString CProblemModel::ItemText(int nItem, int nColumn) const {
    if (nItem >= DbCount() && nItem < DbCount() + LogCount()) {
        // A line of the log that could not be read: a warning, since
        // reading went on without it.
        const std::size_t nAt = static_cast<std::size_t>(nItem - DbCount());
        // True for the closing row alone, whose index equals the number of problems kept; it has
        // no entry in m_vecProblem and must not be looked up there.
        const bool bMore = nAt >= m_pLog->m_vecProblem.size();
        switch (nColumn) {
            case COL_SEVERITY:
                return QCoreApplication::translate("CProblemModel", kSeverities[dsWarning]);
            case COL_LINE:
                // Where the log is located by byte offsets, m_nWhere is no line number, so this
                // cell stays empty and the text column gives the position.
                return bMore || m_pLog->m_bOffsets ? QString()
                                                   : QString::number(m_pLog->m_vecProblem[nAt].m_nWhere);
            case COL_OBJECT:
                return m_strLog;
            default:
                if (bMore)
                    return QCoreApplication::translate("CProblemModel", "%1 more not listed")
                        .arg(m_pLog->m_nProblems - m_pLog->m_vecProblem.size());
                // The reader's reasons are the engine's, as velmora-dump prints them.
                if (m_pLog->m_bOffsets)
                    return QCoreApplication::translate("CProblemModel", "at byte %1: %2")
                        .arg(m_pLog->m_vecProblem[nAt].m_nWhere)
                        .arg(AfxEngineText(m_pLog->m_vecProblem[nAt].m_reason));
                return AfxEngineText(m_pLog->m_vecProblem[nAt].m_reason);
        }
    }
    if (!m_pProblems || nItem < 0 || nItem >= static_cast<int>(m_pProblems->size())) return {};
    const DBCDIAG_T& problem = (*m_pProblems)[static_cast<std::size_t>(nItem)];
    switch (nColumn) {
        case COL_SEVERITY:
            // A severity of 3 or more has no name in the table and is shown with the first one,
            // "error".
            return QCoreApplication::translate(
                "CProblemModel", kSeverities[problem.m_nSeverity < 3 ? problem.m_nSeverity : 0]);
        case COL_LINE:
            // Zero or less means no line is known, and the cell is left empty.
            return problem.m_nLine > 0 ? QString::number(problem.m_nLine) : QString();
        case COL_OBJECT:
            return AfxDbcText(ProblemObjectRef(*m_pDB, problem));
        default:
            // The reader's texts quote names as the file writes them.
            return AfxEngineText(problem.m_text, EngineArgs::fileText);
    }
}

// Gives the two numeric columns their sort values and leaves the others to the base class. The
// split between database and log items must stay the same as in ItemText, or rows would sort by
// another problem's values.
bool CProblemModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    if (nItem >= DbCount() && nItem < DbCount() + LogCount()) {
        // After the database's problems of the same weight, in file order.
        const std::size_t nAt = static_cast<std::size_t>(nItem - DbCount());
        // Matches the "warning" that ItemText shows for log rows, so sorting by severity puts them
        // among the database's warnings.
        if (nColumn == COL_SEVERITY)
            rValue = dsWarning;
        else if (nColumn == COL_LINE)
            rValue = nAt < m_pLog->m_vecProblem.size()
                         ? static_cast<double>(m_pLog->m_vecProblem[nAt].m_nWhere)
                         : 1e18;
        else
            return CReportModel::SortNumber(nItem, nColumn, rValue);
        return true;
    }
    if (!m_pProblems || nItem < 0 || nItem >= static_cast<int>(m_pProblems->size()))
        return CReportModel::SortNumber(nItem, nColumn, rValue);
    const DBCDIAG_T& problem = (*m_pProblems)[static_cast<std::size_t>(nItem)];
    if (nColumn == COL_LINE)
        rValue = problem.m_nLine;
    else if (nColumn == COL_SEVERITY)
        rValue = problem.m_nSeverity;
    else
        return CReportModel::SortNumber(nItem, nColumn, rValue);
    return true;
}
