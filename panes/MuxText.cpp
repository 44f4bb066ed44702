/*
 * Turns a multiplexor branch into display text, a single value by way of the multiplexor's value
 * descriptions and anything else as a list of ranges. MuxBranchText puts the signal's name in
 * front of what MuxBranchValues returns; both give an empty string when the branch's signal index
 * lies outside the database.
 */
#include "MuxText.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "DBCFileParsa.h"
#include "TextCodec.h"
#include "TextForms.h"

namespace {

// A range whose ends are equal shrinks to one number: 7 to 7 gives "7", while 1 to 2 gives both
// ends.
QString RangeText(const DBCMUXRANGE_T& range) {
    if (range.m_nLo == range.m_nHi) return QString::number(range.m_nLo);
    return QStringLiteral("%1\u2013%2").arg(range.m_nLo).arg(range.m_nHi);
}

}  // namespace

QString MuxBranchValues(const CDBCFileParsa& db, const MUXBRANCH_T& branch) {
    if (branch.m_nMuxSig < 0 || static_cast<size_t>(branch.m_nMuxSig) >= db.m_vecSig.size()) return {};
    if (branch.IsSingleValue()) {
        const int64_t v = branch.Value();
        const std::vector<DBCVALUEDESC_T> texts =
            ParseValueDescs(db.m_vecSig[static_cast<size_t>(branch.m_nMuxSig)].m_szValueDesc);
        // The first description with this value wins if several share it; with none, the bare
        // number is shown.
        auto it = std::find_if(texts.begin(), texts.end(),
                               [v](const DBCVALUEDESC_T& e) { return e.m_nValue == v; });
        if (it != texts.end())
            return QStringLiteral("%1 \u2013 %2").arg(v).arg(AfxDbcUnescaped(it->m_strText));
        return QString::number(v);
    }
    QStringList ranges;
    for (const DBCMUXRANGE_T& range : branch.m_vecRange) ranges << RangeText(range);
    return ranges.join(QStringLiteral(", "));
}

QString MuxBranchText(const CDBCFileParsa& db, const MUXBRANCH_T& branch) {
    if (branch.m_nMuxSig < 0 || static_cast<size_t>(branch.m_nMuxSig) >= db.m_vecSig.size()) return {};
    const QString name = AfxDbcText(db.m_vecSig[static_cast<size_t>(branch.m_nMuxSig)].m_szName);
    if (branch.IsSingleValue()) return QStringLiteral("%1 = %2").arg(name, MuxBranchValues(db, branch));
    return QCoreApplication::translate("MuxText", "%1 in %2").arg(name, MuxBranchValues(db, branch));
}
