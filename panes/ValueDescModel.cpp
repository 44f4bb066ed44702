/*
 * Splits a signal's value description text into rows in two passes: the first finds where the
 * shown part ends and counts the rest, the second parses the model's own copy of that part. The
 * entries are views into the copy, so both are replaced together, between BeginReset and EndReset.
 */
#include "ValueDescModel.h"

#include <QCoreApplication>
#include <QLocale>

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
    // Only the part of the list that is shown is copied and split.
    std::size_t nShownEnd = 0;
    int nShown = 0;
    m_nNotShown = 0;
    ForEachValueDesc(strList, [&](const DBCVALUEDESC_T& entry) {
        if (nShown == kMaxShown) {
            ++m_nNotShown;
            return;
        }
        ++nShown;
        nShownEnd =
            static_cast<std::size_t>(entry.m_strText.data() + entry.m_strText.size() - strList.data());
    });
    // When the list is cut, the +1 takes in the closing quote after the last shown text. The copy
    // has to come before the parse, as the entries must point into m_strList and not into the
    // caller's text.
    m_strList.assign(m_nNotShown ? strList.substr(0, nShownEnd + 1) : strList);
    ParseValueDescs(m_strList, m_vecEntry);
    // 100005 entries give 100000 rows and one more that counts the other 5.
    EndReset(static_cast<int>(m_vecEntry.size()) + (m_nNotShown ? 1 : 0));
}

QString CValueDescModel::ItemText(int nItem, int nColumn) const {
    if (m_nNotShown && nItem == static_cast<int>(m_vecEntry.size()))
        return nColumn == COL_VALUE ? QString()
                                    : QCoreApplication::translate("CReportModel", "… and %1 more")
                                          .arg(QLocale().toString(static_cast<qulonglong>(m_nNotShown)));
    if (nItem < 0 || nItem >= static_cast<int>(m_vecEntry.size())) return {};
    const DBCVALUEDESC_T& e = m_vecEntry[static_cast<size_t>(nItem)];
    return nColumn == COL_VALUE ? QString::number(e.m_nValue) : AfxDbcUnescaped(e.m_strText);
}

bool CValueDescModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    // The counting row has no number of its own, so it goes to the base class too.
    if (nColumn != COL_VALUE || nItem < 0 || nItem >= static_cast<int>(m_vecEntry.size()))
        return CReportModel::SortNumber(nItem, nColumn, rValue);
    rValue = static_cast<double>(m_vecEntry[static_cast<size_t>(nItem)].m_nValue);
    return true;
}
