// The passes of a search over the objects of the database: on the caller's
// thread alone, or in a large database shared with a second thread that
// reads the second half of the messages. Each half keeps what it found on
// its own, and the halves are put one after the other, so that the results,
// their order and the count are those of one pass over all objects.
#include <algorithm>
#include <future>
#include <thread>

#include "ParallelWork.h"
#include "SearchEngine.h"

namespace {

constexpr uint8_t Bit(int nKind) {
    return static_cast<uint8_t>(1u << nKind);
}

}  // namespace

void CSearchEngine::PrefetchSignals(std::size_t nSig, bool bFields) const {
    // The records a few ahead, then the texts of those read by now, then the
    // attribute values those point to: each signal's texts lie apart in the
    // pool, and read one after the other each would be waited for.
    constexpr std::size_t kRecords = 24, kTexts = 12, kValues = 6;
    const std::size_t nSigs = m_db.m_vecSig.size();
    if (nSig + kRecords < nSigs) {
        const char* pRecord = reinterpret_cast<const char*>(&m_db.m_vecSig[nSig + kRecords]);
        for (std::size_t i = 0; i < sizeof(DBCSIG_T); i += 64) __builtin_prefetch(pRecord + i);
    }
    if (nSig + kTexts < nSigs) {
        const DBCSIG_T& sig = m_db.m_vecSig[nSig + kTexts];
        __builtin_prefetch(sig.m_szName.data());
        if (bFields) {
            __builtin_prefetch(sig.m_szComment.data());
            __builtin_prefetch(sig.m_szUnit.data());
            __builtin_prefetch(sig.m_szValueDesc.data());
            __builtin_prefetch(sig.m_vecAttr.data());
        }
    }
    if (bFields && nSig + kValues < nSigs)
        for (const DBCAttribute& attr : m_db.m_vecSig[nSig + kValues].m_vecAttr)
            __builtin_prefetch(attr.m_szValue.data());
}

template <class Fn>
bool CSearchEngine::ForEachObject(const Span& span, const StopFlags& stop, bool bFields, Fn fn) const {
    const uint8_t nKinds = span.nKinds;
    std::size_t nSeen = 0;
    auto Visit = [&](int nKind, std::size_t nCount) -> bool {
        if (!(nKinds & Bit(nKind))) return true;
        for (std::size_t i = 0; i < nCount; ++i) {
            if ((++nSeen & 255) == 0 && stop.Raised()) return false;
            if (!fn(nKind, static_cast<int>(i))) return false;
        }
        return true;
    };
    if (span.bHead && (!Visit(skDatabase, 1) || !Visit(skNode, m_db.m_vecNode.size()) ||
                       !Visit(skValueTable, m_db.m_vecValTable.size())))
        return false;
    const uint8_t nInMessage = nKinds & (Bit(skMessage) | Bit(skSignal) | Bit(skSigGroup));
    const std::size_t nGroups = m_db.m_vecSigGroup.size();
    // A message's signal groups follow it: the walk over them starts where
    // the messages before the span have left it.
    std::size_t nGroup = 0;
    auto GroupsBefore = [&](std::size_t m) {
        while (nGroup < nGroups && m_db.m_vecSigGroup[nGroup].m_nMsg < static_cast<int32_t>(m)) ++nGroup;
    };
    for (std::size_t m = 0; nInMessage && m < span.nMsgBegin; ++m) {
        GroupsBefore(m);
        while (nGroup < nGroups && m_db.m_vecSigGroup[nGroup].m_nMsg == static_cast<int32_t>(m)) ++nGroup;
    }
    for (std::size_t m = span.nMsgBegin; nInMessage && m < span.nMsgEnd; ++m) {
        if ((++nSeen & 255) == 0 && stop.Raised()) return false;
        if ((nKinds & Bit(skMessage)) && !fn(skMessage, static_cast<int>(m))) return false;
        if (nKinds & Bit(skSignal)) {
            const DBCMSG_T& msg = m_db.m_vecMsg[m];
            const auto nFirst = static_cast<std::size_t>(std::max(msg.m_nFirstSig, 0));
            const std::size_t nEnd = std::min(nFirst + static_cast<std::size_t>(std::max(msg.m_nSigCount, 0)),
                                              m_db.m_vecSig.size());
            for (std::size_t s = nFirst; s < nEnd; ++s) {
                PrefetchSignals(s, bFields);
                if ((++nSeen & 255) == 0 && stop.Raised()) return false;
                if (!fn(skSignal, static_cast<int>(s))) return false;
            }
        }
        GroupsBefore(m);
        for (; nGroup < nGroups && m_db.m_vecSigGroup[nGroup].m_nMsg == static_cast<int32_t>(m); ++nGroup)
            if ((nKinds & Bit(skSigGroup)) && !fn(skSigGroup, static_cast<int>(nGroup))) return false;
    }
    return !span.bTail || Visit(skEnvVar, m_db.m_vecEnvVar.size());
}

void CSearchEngine::NamesPass(const Prepared& prep, const Span& span, std::size_t nKeep,
                              const StopFlags& stop, SpanFound& rFound) {
    // What the names' pass settles, by the objects' order: the other fields'
    // pass reads only the objects that the words have not ruled out or
    // ranked already, so that each word costs in proportion to what the
    // words before it left.
    rFound.bNamesDone = ForEachObject(span, stop, false, [&](int nKind, int nObject) {
        DBCSEARCHHIT_T hit;
        const int nRank = Evaluate(prep, nKind, nObject, true, hit);
        rFound.vecSettled.push_back(nRank == kNever || (nRank >= 0 && nRank <= 2));
        if (nRank < 0 || nRank > 2) return true;  // the other fields' pass finds it
        hit.m_nRank = static_cast<uint8_t>(nRank);
        ++rFound.nRanked;
        if (rFound.vecBucket[nRank].size() < nKeep) rFound.vecBucket[nRank].push_back(hit);
        return true;
    });
}

template <class Fn>
bool CSearchEngine::FieldsPass(const Prepared& prep, const Span& span, bool bAfterNames,
                               const StopFlags& stop, const SpanFound& found, Fn fnHit) {
    std::size_t nSeen = 0;
    return ForEachObject(span, stop, true, [&](int nKind, int nObject) {
        if (bAfterNames && found.vecSettled[nSeen++]) return true;
        DBCSEARCHHIT_T hit;
        if (Evaluate(prep, nKind, nObject, false, hit) != 3) return true;
        hit.m_nRank = 3;
        return fnHit(hit);
    });
}

void CSearchEngine::BeginSearch(bool bFieldsFirst) {
    // Enumeration labels are kept for this search only: the database may
    // change between searches.
    m_bLabelsKept = true;
    m_mapLabels.clear();
    m_bFieldsFirst = bFieldsFirst;
}

void CSearchEngine::EndSearch() {
    m_bLabelsKept = false;
    m_mapLabels.clear();
    m_bFieldsFirst = false;
}

std::size_t CSearchEngine::SplitPoint(const CSearchQuery& query) const {
    const std::size_t nMsgs = m_db.m_vecMsg.size(), nObjects = nMsgs + m_db.m_vecSig.size();
    if (!m_nSplitFrom || nMsgs < 2 || nObjects < m_nSplitFrom) return 0;
    if (!(query.Kinds() & (Bit(skMessage) | Bit(skSignal) | Bit(skSigGroup)))) return 0;
    // A pattern keeps a cache that only one thread at a time may use.
    for (const DBCSEARCHTERM_T& term : query.Terms())
        if (term.m_pRegex) return 0;
    if (UsableProcessors() < 2) return 0;
    // Half the messages and signals on either side.
    std::size_t nSum = 0;
    for (std::size_t m = 0; m + 1 < nMsgs; ++m) {
        nSum += 1 + static_cast<std::size_t>(std::max(m_db.m_vecMsg[m].m_nSigCount, 0));
        if (2 * nSum >= nObjects) return m + 1;
    }
    return nMsgs - 1;
}

DBCSEARCHOUTCOME_T CSearchEngine::Scan(const CSearchQuery& query, const Prepared& prep, bool bNamesPass,
                                       bool bFieldsFirst, std::size_t nKeep, bool bCount,
                                       const std::atomic<bool>* pCancel,
                                       const std::function<void(const DBCSEARCHOUTCOME_T&)>& fnFirst) {
    DBCSEARCHOUTCOME_T outcome;
    outcome.m_bCounted = true;
    BeginSearch(bFieldsFirst);
    struct Ended {
        CSearchEngine* pEngine;
        ~Ended() { pEngine->EndSearch(); }
    } ended{this};

    // 1. The second half, if any, on a thread of its own: its names, then
    // (without waiting for the first half) its other fields, keeping at
    // most the nKeep results that the first half may leave room for.
    const std::size_t nSplit = SplitPoint(query);
    Span span{query.Kinds(), 0, m_db.m_vecMsg.size(), true, true};
    SpanFound found, foundSecond;
    std::atomic<bool> bStop{false};
    std::promise<void> namesSecond;
    std::future<void> namesSecondDone = namesSecond.get_future();
    std::thread second;
    struct Joined {
        std::atomic<bool>& bStop;
        std::thread& thread;
        ~Joined() {
            bStop = true;
            if (thread.joinable()) thread.join();
        }
    } joined{bStop, second};
    if (nSplit) {
        span.nMsgEnd = nSplit;
        span.bTail = false;
        if (!m_pHelper) m_pHelper = std::make_unique<CSearchEngine>(m_db, m_strLegacy);
        second = std::thread([&, pEngine = m_pHelper.get()] {
            pEngine->BeginSearch(bFieldsFirst);
            const Span spanSecond{query.Kinds(), nSplit, m_db.m_vecMsg.size(), false, true};
            const StopFlags stop{pCancel, &bStop};
            if (bNamesPass)
                pEngine->NamesPass(prep, spanSecond, nKeep, stop, foundSecond);
            else
                foundSecond.bNamesDone = true;
            const bool bGoOn = foundSecond.bNamesDone;
            namesSecond.set_value();
            if (bGoOn)
                foundSecond.bFieldsDone = pEngine->FieldsPass(
                    prep, spanSecond, bNamesPass, stop, foundSecond, [&](const DBCSEARCHHIT_T& hit) {
                        ++foundSecond.nField;
                        if (foundSecond.vecField.size() < nKeep) foundSecond.vecField.push_back(hit);
                        return bCount || foundSecond.vecField.size() < nKeep;
                    });
            pEngine->EndSearch();
        });
    }

    // 2. The names of the first half (or of all), and the ranked results of
    // both halves in order.
    const StopFlags stop{pCancel, nullptr};
    if (bNamesPass)
        NamesPass(prep, span, nKeep, stop, found);
    else
        found.bNamesDone = true;
    if (nSplit) namesSecondDone.wait();
    if (!found.bNamesDone || (nSplit && !foundSecond.bNamesDone)) {
        outcome.m_bCancelled = true;
        return outcome;
    }
    for (int nRank = 0; nRank < 3; ++nRank)
        for (const SpanFound* pFound : {&found, &foundSecond})
            for (const DBCSEARCHHIT_T& hit : pFound->vecBucket[nRank])
                if (outcome.m_vecHit.size() < nKeep) outcome.m_vecHit.push_back(hit);
    outcome.m_nTotal = found.nRanked + foundSecond.nRanked;
    bool bFirstSent = false;
    auto SendFirst = [&] {
        if (bFirstSent) return;
        bFirstSent = true;
        outcome.m_bCounted = false;
        if (fnFirst) fnFirst(outcome);
    };
    if (outcome.m_vecHit.size() >= nKeep) {
        SendFirst();
        if (!bCount) return outcome;
    }

    // 3. The other fields of the first half, then what the second half found
    // in them.
    auto Take = [&](const DBCSEARCHHIT_T& hit) {
        ++outcome.m_nTotal;
        if (outcome.m_vecHit.size() < nKeep) {
            outcome.m_vecHit.push_back(hit);
            if (outcome.m_vecHit.size() == nKeep) {
                SendFirst();
                if (!bCount) return false;
            }
        }
        return true;
    };
    bool bDone = FieldsPass(prep, span, bNamesPass, stop, found, Take);
    if (bDone && nSplit) {
        second.join();
        for (const DBCSEARCHHIT_T& hit : foundSecond.vecField)
            if (!(bDone = Take(hit))) break;
        if (bDone) {
            // Counted beyond those it kept.
            outcome.m_nTotal += foundSecond.nField - foundSecond.vecField.size();
            bDone = foundSecond.bFieldsDone;
        }
    }
    if (!bDone && !(bFirstSent && !bCount)) {
        outcome.m_bCancelled = true;
        return outcome;
    }
    outcome.m_bCounted = bDone;
    if (!bFirstSent && fnFirst) fnFirst(outcome);
    return outcome;
}
