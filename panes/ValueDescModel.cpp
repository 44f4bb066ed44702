/*
 * Parses a signal's value descriptions into entries and serves them to the report list as text and
 * as sort numbers, an item index being the entry's position.
 */
#include "ValueDescModel.h"

#include "TextCodec.h"

namespace {

const LISTCOLUMN kColumns[CValueDescModel::COL_COUNT] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Value"), Qt::AlignRight, 50, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Text"), Qt::AlignLeft, 100},
};

}  // namespace

CValueDescModel::CValueDescModel(QObject* pParent) : CReportModel(kColumns, COL_COUNT, pParent) {}

void CValueDescModel::SetList(std::string_view strList) {
    BeginReset();
    // The entries point into this copy, so it is filled before the parse and must not change
    // without a new one.
    m_strList.assign(strList);
    m_vecEntry = ParseValueDescs(m_strList);
    EndReset(static_cast<int>(m_vecEntry.size()));
}

QString CValueDescModel::ItemText(int nItem, int nColumn) const {
    if (nItem < 0 || nItem >= static_cast<int>(m_vecEntry.size())) return {};
    const DBCVALUEDESC_T& e = m_vecEntry[static_cast<size_t>(nItem)];
    return nColumn == COL_VALUE ? QString::number(e.m_nValue) : AfxDbcText(e.m_strText);
}

bool CValueDescModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    if (nColumn != COL_VALUE || nItem < 0 || nItem >= static_cast<int>(m_vecEntry.size()))
        return CReportModel::SortNumber(nItem, nColumn, rValue);
    // As numbers 9 comes before 10; as text it would come after.
    rValue = static_cast<double>(m_vecEntry[static_cast<size_t>(nItem)].m_nValue);
    return true;
}
