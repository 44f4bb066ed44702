/*
 * Merges the reader's diagnostics with the findings of RunChecks into one list by line, and turns
 * its entries into names and totals. CollectProblems works on a copy of m_vecDiag, so the database
 * stays as it was, and the other functions take entries of such a list. An object reference is
 * resolved by index, so it needs the database the list came from.
 */
#include "DBCProblems.h"

#include <algorithm>

#include "DBCChecks.h"

std::vector<DBCDIAG_T> CollectProblems(const CDBCFileParsa& db) {
    std::vector<DBCDIAG_T> vecProblems = db.m_vecDiag;
    std::vector<DBCDIAG_T> vecChecks = RunChecks(db);
    // An offset rather than an iterator, since the insert may reallocate. The merge needs both
    // halves in line order: the sort covers only the checks' half, so m_vecDiag must already be in
    // that order.
    const auto nReader = static_cast<std::ptrdiff_t>(vecProblems.size());
    vecProblems.insert(vecProblems.end(), std::make_move_iterator(vecChecks.begin()),
                       std::make_move_iterator(vecChecks.end()));
    std::sort(vecProblems.begin() + nReader, vecProblems.end(),
              [](const DBCDIAG_T& a, const DBCDIAG_T& b) { return a.m_nLine < b.m_nLine; });
    std::inplace_merge(vecProblems.begin(), vecProblems.begin() + nReader, vecProblems.end(),
                       [](const DBCDIAG_T& a, const DBCDIAG_T& b) { return a.m_nLine < b.m_nLine; });
    return vecProblems;
}

std::string_view SeverityName(int nSeverity) {
    switch (nSeverity) {
        case dsWarning:
            return "warning";
        case dsNote:
            return "note";
        default:
            return "error";
    }
}

std::string ProblemObjectRef(const CDBCFileParsa& db, const DBCDIAG_T& problem) {
    const auto n = static_cast<std::size_t>(problem.m_nObject);
    if (problem.m_nObject < 0) return {};
    switch (problem.m_nObjKind) {
        case DBCOBJ_NODE:
            if (n < db.m_vecNode.size()) return "node:" + db.m_vecNode[n].m_szName.str();
            break;
        case DBCOBJ_MSG:
            if (n < db.m_vecMsg.size()) return "msg:" + db.m_vecMsg[n].m_szName.str();
            break;
        case DBCOBJ_SIG:
            if (n < db.m_vecSig.size()) {
                const DBCSIG_T& sig = db.m_vecSig[n];
                // A negative m_nMsg becomes a huge value here and fails the bound below.
                const auto nMsg = static_cast<std::size_t>(sig.m_nMsg);
                if (nMsg < db.m_vecMsg.size())
                    return "sig:" + db.m_vecMsg[nMsg].m_szName.str() + "." + sig.m_szName.str();
            }
            break;
        default:
            break;
    }
    return {};
}

// An entry with m_nMore 4 counts as 5.
std::array<int64_t, 3> CountBySeverity(const std::vector<DBCDIAG_T>& vecProblems) {
    std::array<int64_t, 3> counts{};
    for (const DBCDIAG_T& problem : vecProblems)
        if (problem.m_nSeverity < counts.size())
            counts[problem.m_nSeverity] += 1 + static_cast<int64_t>(problem.m_nMore);
    return counts;
}

uint64_t CountProblems(const std::vector<DBCDIAG_T>& vecProblems) {
    uint64_t n = 0;
    for (const DBCDIAG_T& problem : vecProblems) n += 1 + problem.m_nMore;
    return n;
}
