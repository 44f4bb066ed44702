/*
 * Answers who uses an object by following the index links stored in the database, with one branch
 * per kind. Nothing is cached, so a call for a node or a value table scans a whole list. Each
 * stored index is checked against the list it points into before it becomes a hit, so a dangling
 * link is dropped and not reported.
 */
#include "UsedBy.h"

#include <algorithm>

namespace {

DBCSEARCHHIT_T Hit(int nKind, int nObject, int nField, int nItem) {
    DBCSEARCHHIT_T hit;
    hit.m_nKind = static_cast<uint8_t>(nKind);
    hit.m_nObject = nObject;
    hit.m_nField = static_cast<uint8_t>(nField);
    hit.m_nItem = nItem;
    return hit;
}

bool InRange(int n, std::size_t nSize) {
    return n >= 0 && static_cast<std::size_t>(n) < nSize;
}

}  // namespace

std::vector<DBCSEARCHHIT_T> FindUsedBy(const CDBCFileParsa& db, int nKind, int nObject) {
    std::vector<DBCSEARCHHIT_T> vecHit;
    switch (nKind) {
        case skSignal: {
            if (!InRange(nObject, db.m_vecSig.size())) break;
            const DBCSIG_T& sig = db.m_vecSig[static_cast<std::size_t>(nObject)];
            if (InRange(sig.m_nMsg, db.m_vecMsg.size()))
                vecHit.push_back(Hit(skMessage, sig.m_nMsg, sfCarrier, nObject));
            // Hits follow the receiver list as stored, repeats included.
            for (int32_t nNode : sig.m_vecRxNode)
                if (InRange(nNode, db.m_vecNode.size()))
                    vecHit.push_back(Hit(skNode, nNode, sfReceiver, nObject));
            break;
        }
        case skNode: {
            if (!InRange(nObject, db.m_vecNode.size())) break;
            for (std::size_t m = 0; m < db.m_vecMsg.size(); ++m) {
                // One hit per message, however often the node is listed.
                const auto& vecTx = db.m_vecMsg[m].m_vecTxNode;
                if (std::find(vecTx.begin(), vecTx.end(), nObject) != vecTx.end())
                    vecHit.push_back(Hit(skMessage, static_cast<int>(m), sfTx, nObject));
            }
            for (const NODE_ReceMSG_T& rece : db.m_vecNode[static_cast<std::size_t>(nObject)].m_vecReceMsg)
                if (InRange(rece.m_nMsg, db.m_vecMsg.size()))
                    vecHit.push_back(Hit(skMessage, rece.m_nMsg, sfRx, nObject));
            break;
        }
        case skMessage: {
            if (!InRange(nObject, db.m_vecMsg.size())) break;
            const DBCMSG_T& msg = db.m_vecMsg[static_cast<std::size_t>(nObject)];
            for (int32_t nNode : msg.m_vecTxNode)
                if (InRange(nNode, db.m_vecNode.size())) vecHit.push_back(Hit(skNode, nNode, sfTx, nNode));
            // One flag per node merges receivers shared by several signals and puts them in node
            // order: lists {2, 0} and {2} give 0, then 2.
            std::vector<char> vecRx(db.m_vecNode.size(), 0);
            // A message's signals are one run in m_vecSig: first 5 and count 3 read 5, 6 and 7.
            // The loop raises a negative start to 0 and stops at the list's end.
            const int32_t nEnd = msg.m_nFirstSig + msg.m_nSigCount;
            for (int32_t s = std::max(msg.m_nFirstSig, 0); s < nEnd && InRange(s, db.m_vecSig.size()); ++s)
                for (int32_t nNode : db.m_vecSig[static_cast<std::size_t>(s)].m_vecRxNode)
                    if (InRange(nNode, vecRx.size())) vecRx[static_cast<std::size_t>(nNode)] = 1;
            for (std::size_t n = 0; n < vecRx.size(); ++n)
                if (vecRx[n]) vecHit.push_back(Hit(skNode, static_cast<int>(n), sfRx, static_cast<int>(n)));
            break;
        }
        case skValueTable: {
            if (!InRange(nObject, db.m_vecValTable.size())) break;
            // Signals without value descriptions are passed over before the table lookup. m_nItem
            // is -1, as the signal itself is the hit.
            for (std::size_t s = 0; s < db.m_vecSig.size(); ++s)
                if (!db.m_vecSig[s].m_szValueDesc.empty() &&
                    db.FindValueTableOf(static_cast<int>(s)) == nObject)
                    vecHit.push_back(Hit(skSignal, static_cast<int>(s), sfValue, -1));
            break;
        }
        default:
            break;
    }
    return vecHit;
}
