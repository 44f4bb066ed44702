/*
 * Cuts the values of each multiplexor into branches and keeps a set of picks in step with how
 * multiplexors nest. GetMuxBranches builds the branch list from the database; the later functions
 * take that list and rely on its order, with the branches of one multiplexor side by side. Whether
 * a signal shows or a multiplexor is offered is found by walking FindMux upwards, one multiplexor
 * at a time. FirstMuxChoice and ChooseMuxBranch work in rounds, because a pick can open
 * multiplexors one level further down.
 */
#include "MuxChoice.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "DBCFileParsa.h"

namespace {

bool RangesContain(std::span<const DBCMUXRANGE_T> ranges, int64_t nValue) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const DBCMUXRANGE_T& r) { return r.Contains(nValue); });
}

bool HasBranches(const std::vector<MUXBRANCH_T>& vecBranch, int nMuxSig) {
    return std::any_of(vecBranch.begin(), vecBranch.end(),
                       [&](const MUXBRANCH_T& b) { return b.m_nMuxSig == nMuxSig; });
}

const MUXBRANCH_T* FirstBranch(const std::vector<MUXBRANCH_T>& vecBranch, int nMuxSig) {
    auto it = std::find_if(vecBranch.begin(), vecBranch.end(),
                           [&](const MUXBRANCH_T& b) { return b.m_nMuxSig == nMuxSig; });
    return it == vecBranch.end() ? nullptr : &*it;
}

// Whether every multiplexor on nSig's chain is picked at a value that selects
// the one below it.
bool ChainPicked(const CDBCFileParsa& db, int nSig, const MuxChoice& choice) {
    // Stricter than IsSignalActive: a multiplexor without a pick fails here but lets the signal
    // through there. A signal that is not multiplexed has no chain and passes, so top multiplexors
    // are offered even under an empty choice.
    for (const DBCMUX_T* pMux = db.FindMux(nSig); pMux; pMux = db.FindMux(pMux->m_nMuxSig)) {
        const MuxPick* pPick = FindPick(choice, pMux->m_nMuxSig);
        if (pMux->m_nMuxSig < 0 || !pPick || !RangesContain(db.MuxRanges(*pMux), pPick->m_nValue))
            return false;
    }
    return true;
}

}  // namespace

std::vector<MUXBRANCH_T> GetMuxBranches(const CDBCFileParsa& db, int nMsg) {
    std::vector<MUXBRANCH_T> vecBranch;
    if (nMsg < 0 || static_cast<size_t>(nMsg) >= db.m_vecMsg.size()) return vecBranch;
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<size_t>(nMsg)];
    const int nFirst = std::max(msg.m_nFirstSig, 0);
    // The sum is taken in 64 bits so that it cannot overflow, then held to the end of the signal
    // table.
    const int nEnd = static_cast<int>(std::min<int64_t>(int64_t{msg.m_nFirstSig} + msg.m_nSigCount,
                                                        static_cast<int64_t>(db.m_vecSig.size())));
    // The signals of each multiplexor, read once: a message may have
    // thousands of multiplexors, each selecting a few signals.
    std::unordered_map<int32_t, std::vector<int32_t>> mapSelected;
    // Only signals with a multiplexing entry get in, so the FindMux result can be dereferenced
    // without a test further down.
    for (int nSig = nFirst; nSig < nEnd; ++nSig)
        if (const DBCMUX_T* pMux = db.FindMux(nSig); pMux && pMux->m_nMuxSig >= 0)
            mapSelected[pMux->m_nMuxSig].push_back(nSig);
    static const std::vector<int32_t> kNone;
    for (const DBCMUXUSE_T& use : db.GetMuxUses(nMsg)) {
        auto itSelected = mapSelected.find(use.m_nMuxSig);
        const std::vector<int32_t>& vecSelected = itSelected == mapSelected.end() ? kNone : itSelected->second;
        std::vector<int64_t> vecCut;
        // A cut is a value where the selection may change: the start of a range and the value
        // after its end. With A at 0-3 and B at 2-5 the cuts are 0, 2, 4 and 6, giving 0-1 for A,
        // 2-3 for both, 4-5 for B, and an empty piece from 6 up. A range that ends at the largest
        // int64_t gets no second cut, as adding 1 would overflow.
        for (const DBCMUXRANGE_T& range : use.m_vecRange) {
            vecCut.push_back(range.m_nLo);
            if (range.m_nHi < std::numeric_limits<int64_t>::max()) vecCut.push_back(range.m_nHi + 1);
        }
        std::sort(vecCut.begin(), vecCut.end());
        // A repeated cut would make a piece whose end lies one below its start.
        vecCut.erase(std::unique(vecCut.begin(), vecCut.end()), vecCut.end());
        const size_t nUseFirst = vecBranch.size();
        for (size_t k = 0; k < vecCut.size(); ++k) {
            const int64_t nHi =
                k + 1 < vecCut.size() ? vecCut[k + 1] - 1 : std::numeric_limits<int64_t>::max();
            const DBCMUXRANGE_T piece{vecCut[k], nHi};
            std::vector<int32_t> vecSig;
            // No range begins or ends inside a piece, so its lowest value answers for all of it.
            for (int32_t nSig : vecSelected)
                if (RangesContain(db.MuxRanges(*db.FindMux(nSig)), piece.m_nLo)) vecSig.push_back(nSig);
            if (vecSig.empty()) continue;  // a gap between ranges
            // Both lists are in signal order, so equal sets compare equal as vectors. The search
            // covers this multiplexor's branches only.
            auto it =
                std::find_if(vecBranch.begin() + static_cast<std::ptrdiff_t>(nUseFirst), vecBranch.end(),
                             [&](const MUXBRANCH_T& b) { return b.m_vecSig == vecSig; });
            if (it == vecBranch.end()) {
                vecBranch.push_back({use.m_nMuxSig, {piece}, std::move(vecSig)});
            } else if (it->m_vecRange.back().m_nHi + 1 == piece.m_nLo) {
                // Pieces 0-3 and 4-7 with the same signals become 0-7, while 0-3 and 8-9 stay two
                // ranges. The + 1 in the test cannot overflow: only the last piece reaches the
                // largest value, and none follows it.
                it->m_vecRange.back().m_nHi = piece.m_nHi;
            } else {
                it->m_vecRange.push_back(piece);
            }
        }
    }
    return vecBranch;
}

// The result points into choice, so it must not be used after a pick is added or dropped.
const MuxPick* FindPick(const MuxChoice& choice, int nMuxSig) {
    auto it =
        std::find_if(choice.begin(), choice.end(), [&](const MuxPick& p) { return p.m_nMuxSig == nMuxSig; });
    return it == choice.end() ? nullptr : &*it;
}

bool IsSignalActive(const CDBCFileParsa& db, int nSig, const MuxChoice& choice) {
    if (nSig < 0 || static_cast<size_t>(nSig) >= db.m_vecSig.size()) return false;
    // This comes before the chain walk, so an empty choice shows even a signal whose multiplexor
    // index is negative; any pick at all hides it.
    if (choice.empty()) return true;
    for (const DBCMUX_T* pMux = db.FindMux(nSig); pMux; pMux = db.FindMux(pMux->m_nMuxSig)) {
        // A signal multiplexed by no signal of its message is in no frame.
        if (pMux->m_nMuxSig < 0) return false;
        const MuxPick* pPick = FindPick(choice, pMux->m_nMuxSig);
        if (pPick && !RangesContain(db.MuxRanges(*pMux), pPick->m_nValue)) return false;
    }
    return true;
}

std::vector<int32_t> GetOfferedMuxes(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch,
                                     const MuxChoice& choice) {
    std::vector<int32_t> vecMux;
    // Comparing with the last entry is enough to drop duplicates only while each multiplexor's
    // branches stand together.
    for (const MUXBRANCH_T& branch : vecBranch)
        if (vecMux.empty() || vecMux.back() != branch.m_nMuxSig) vecMux.push_back(branch.m_nMuxSig);
    // By depth, so that a parent comes first whatever the signal order.
    auto depth = [&](int nSig) {
        int n = 0;
        for (const DBCMUX_T* pMux = db.FindMux(nSig); pMux; pMux = db.FindMux(pMux->m_nMuxSig)) ++n;
        return n;
    };
    // Done before the sort, so depth never follows a chain that holds a negative index.
    std::erase_if(vecMux, [&](int32_t nMux) { return !ChainPicked(db, nMux, choice); });
    std::stable_sort(vecMux.begin(), vecMux.end(), [&](int32_t a, int32_t b) { return depth(a) < depth(b); });
    return vecMux;
}

MuxChoice FirstMuxChoice(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch) {
    MuxChoice choice;
    // Each round opens the level below the last; chains never loop, so the
    // rounds end.
    for (bool bMore = true; bMore;) {
        bMore = false;
        // The list is made before this round's picks, so a nested multiplexor waits for the next
        // round. With two levels, round one picks the top, round two the nested one, and round
        // three adds nothing and ends the loop.
        for (int32_t nMux : GetOfferedMuxes(db, vecBranch, choice)) {
            if (FindPick(choice, nMux)) continue;
            choice.push_back({nMux, FirstBranch(vecBranch, nMux)->Value()});
            bMore = true;
        }
    }
    return choice;
}

void ChooseMuxBranch(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch, MuxChoice& choice,
                     int nMuxSig, std::optional<int64_t> value) {
    if (!HasBranches(vecBranch, nMuxSig)) return;
    // Taken before the change, to tell multiplexors that open now from those already offered
    // without a pick, which stay showing all their branches.
    const std::vector<int32_t> vecBefore = GetOfferedMuxes(db, vecBranch, choice);
    std::erase_if(choice, [&](const MuxPick& p) { return p.m_nMuxSig == nMuxSig; });
    if (value) choice.push_back({nMuxSig, *value});
    for (bool bMore = true; bMore;) {
        bMore = false;
        const std::vector<int32_t> vecNow = GetOfferedMuxes(db, vecBranch, choice);
        // This also drops the new pick if nMuxSig itself is not offered, so parents have to be
        // picked before the multiplexors below them.
        bMore = std::erase_if(choice, [&](const MuxPick& p) {
                    return std::find(vecNow.begin(), vecNow.end(), p.m_nMuxSig) == vecNow.end();
                }) > 0;
        for (int32_t nMux : vecNow) {
            // Skipping nMuxSig keeps a nullopt request from being turned back into a first-branch
            // pick.
            if (FindPick(choice, nMux) || nMux == nMuxSig ||
                std::find(vecBefore.begin(), vecBefore.end(), nMux) != vecBefore.end())
                continue;
            choice.push_back({nMux, FirstBranch(vecBranch, nMux)->Value()});
            bMore = true;
        }
    }
}

MuxChoice MuxChoiceShowing(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch, int nSig) {
    MuxChoice choice = FirstMuxChoice(db, vecBranch);
    if (IsSignalActive(db, nSig, choice)) return choice;
    // The chain from the top multiplexor down, each with a value that
    // selects the signal below it.
    std::vector<MuxPick> vecChain;
    for (const DBCMUX_T* pMux = db.FindMux(nSig); pMux && pMux->m_nMuxSig >= 0;
         pMux = db.FindMux(pMux->m_nMuxSig))
        vecChain.insert(vecChain.begin(), {pMux->m_nMuxSig, db.MuxRanges(*pMux).front().m_nLo});
    // Top down, since ChooseMuxBranch would drop a nested pick whose parents do not select it yet.
    for (const MuxPick& pick : vecChain) {
        auto it = std::find_if(vecBranch.begin(), vecBranch.end(), [&](const MUXBRANCH_T& b) {
            return b.m_nMuxSig == pick.m_nMuxSig && RangesContain(b.m_vecRange, pick.m_nValue);
        });
        if (it != vecBranch.end()) ChooseMuxBranch(db, vecBranch, choice, pick.m_nMuxSig, it->Value());
    }
    return choice;
}

MuxChoice MuxChoiceOfFrame(const std::vector<MUXBRANCH_T>& vecBranch,
                           const std::function<std::optional<int64_t>(int32_t nMuxSig)>& fnRaw) {
    MuxChoice choice;
    for (const MUXBRANCH_T& branch : vecBranch) {
        if (FindPick(choice, branch.m_nMuxSig)) continue;
        const std::optional<int64_t> raw = fnRaw(branch.m_nMuxSig);
        if (!raw) continue;
        MuxPick pick{branch.m_nMuxSig, *raw};
        // With a branch of 2-3 and 7-8, a raw value of 8 is stored as 2, so frames on the same
        // branch give equal picks. A raw value in no branch stays as it is.
        for (const MUXBRANCH_T& b : vecBranch)
            if (b.m_nMuxSig == pick.m_nMuxSig && RangesContain(b.m_vecRange, *raw)) pick.m_nValue = b.Value();
        choice.push_back(pick);
    }
    return choice;
}
