// The branches of a multiplexed message (the values of each multiplexor that
// select one same set of signals) and the one rule that decides which signals
// a view of the message shows when the user picks branches: the layout grid,
// the database tree and velmora-dump's layout all go by it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "DBCTables.h"

class CDBCFileParsa;

// The values of one multiplexor at which it selects one same set of signals.
// Extended multiplexing lets ranges of different signals overlap: the values
// are cut at the ends of every range, and the pieces that select the same
// signals make one branch.
struct MUXBRANCH_T {
    int32_t m_nMuxSig = -1;
    std::vector<DBCMUXRANGE_T> m_vecRange;  // ascending; adjacent pieces joined
    std::vector<int32_t> m_vecSig;          // the signals it selects itself, in signal order

    // A value of the branch; every value of it selects the same signals.
    int64_t Value() const { return m_vecRange.empty() ? 0 : m_vecRange.front().m_nLo; }
    bool IsSingleValue() const {
        return m_vecRange.size() == 1 && m_vecRange[0].m_nLo == m_vecRange[0].m_nHi;
    }
};

// The branches of every multiplexor of message nMsg: multiplexors in signal
// order, each one's branches by their lowest value. A multiplexor that
// selects nothing has none; so has a message without multiplexing.
std::vector<MUXBRANCH_T> GetMuxBranches(const CDBCFileParsa& db, int nMsg);

// One multiplexor held at a branch, named by a value of it.
struct MuxPick {
    int32_t m_nMuxSig = -1;
    int64_t m_nValue = 0;
    friend bool operator==(const MuxPick&, const MuxPick&) = default;
};

// The branches a view shows: a multiplexor without a pick shows all its
// branches, so an empty choice shows every signal.
using MuxChoice = std::vector<MuxPick>;

// The pick of a multiplexor in a choice; nullptr when it has none.
const MuxPick* FindPick(const MuxChoice& choice, int nMuxSig);

// Whether signal nSig shows under a choice: a plain signal always does; a
// multiplexed one when, on its chain of multiplexors, each picked
// multiplexor's value is one that selects it.
bool IsSignalActive(const CDBCFileParsa& db, int nSig, const MuxChoice& choice);

// The multiplexors a view offers a choice for, one level at a time: those
// that select something and are not multiplexed themselves, then a nested
// one once every multiplexor on its chain is picked at a value that selects
// it. Parents come before the multiplexors they select.
std::vector<int32_t> GetOfferedMuxes(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch,
                                     const MuxChoice& choice);

// The choice a message opens with: each offered multiplexor at its first
// branch, level by level, so that no two branches of one multiplexor are
// drawn over each other.
MuxChoice FirstMuxChoice(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch);

// Picks a branch of multiplexor nMuxSig (a value of it; nullopt for all of
// them), drops the picks of multiplexors no longer offered and opens the
// multiplexors newly offered at their first branch.
void ChooseMuxBranch(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch, MuxChoice& choice,
                     int nMuxSig, std::optional<int64_t> value);

// A choice that shows signal nSig: the first choice when that does,
// otherwise each multiplexor on its chain at the branch of the first value
// that selects the signal below it.
MuxChoice MuxChoiceShowing(const CDBCFileParsa& db, const std::vector<MUXBRANCH_T>& vecBranch, int nSig);

// The choice a frame makes: each multiplexor that fnRaw gives a value for
// (nullopt when the frame does not carry it) picked at the branch holding
// that value, named by the branch's value as a selector names it, or at the
// value itself when no branch holds it.
MuxChoice MuxChoiceOfFrame(const std::vector<MUXBRANCH_T>& vecBranch,
                           const std::function<std::optional<int64_t>(int32_t nMuxSig)>& fnRaw);
