#include "MuxChoice.h"

#include <algorithm>

#include "DBCFileParsa.h"

namespace {

// The message's run of signals, clamped to the list.
std::pair<int, int> SignalRun(const CDBCFileParsa& db, int nMsg) {
    if (nMsg < 0 || nMsg >= static_cast<int>(db.m_vecMsg.size())) return {0, 0};
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<size_t>(nMsg)];
    int count = static_cast<int>(db.m_vecSig.size());
    int first = std::clamp(msg.m_nFirstSig, 0, count);
    return {first, std::clamp(first + msg.m_nSigCount, first, count)};
}

}  // namespace

std::vector<int64_t> GetMuxValues(const CDBCFileParsa& db, int nMsg) {
    std::vector<int64_t> values;
    auto [first, end] = SignalRun(db, nMsg);
    for (int i = first; i < end; ++i) {
        const DBCSIG_T& sig = db.m_vecSig[static_cast<size_t>(i)];
        if (sig.m_nMuxType == 2) values.push_back(sig.m_nMuxValue);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

int GetMuxSignal(const CDBCFileParsa& db, int nMsg) {
    auto [first, end] = SignalRun(db, nMsg);
    for (int i = first; i < end; ++i)
        if (db.m_vecSig[static_cast<size_t>(i)].m_nMuxType == 1) return i;
    return -1;
}

bool IsSignalActive(const CDBCFileParsa& db, int nSig, MuxChoice choice) {
    if (nSig < 0 || nSig >= static_cast<int>(db.m_vecSig.size())) return false;
    const DBCSIG_T& sig = db.m_vecSig[static_cast<size_t>(nSig)];
    return !choice || sig.m_nMuxType != 2 || sig.m_nMuxValue == *choice;
}
