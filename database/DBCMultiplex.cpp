// Multiplexing: the mN signals of SG_ lines, extended multiplexing
// (SG_MUL_VAL_), and the queries over both.
#include <algorithm>

#include "DBCFileParsa.h"
#include "DBCLexer.h"

using dbclex::npos;

namespace {

// Each SG_MUL_VAL_ walks up the chain of multiplexors of its new one, to
// refuse loops. Real files nest two or three levels; a deeper chain is
// refused too, so that a hostile file cannot make every statement walk far.
constexpr int kMaxMuxDepth = 32;

// One range as SG_MUL_VAL_ writes it: "3-3", "8-15", blanks allowed around
// the '-'. Raw values are unsigned; the two bounds are kept in order.
bool ReadRange(std::string_view strText, DBCMUXRANGE_T& rRange) {
    strText = dbclex::Trim(strText);
    std::size_t nDash = strText.find('-');
    if (nDash == npos) return false;
    std::string_view strLo = dbclex::Trim(strText.substr(0, nDash));
    std::string_view strHi = dbclex::Trim(strText.substr(nDash + 1));
    auto IsNumber = [](std::string_view s) {
        return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == npos;
    };
    if (!IsNumber(strLo) || !IsNumber(strHi)) return false;
    rRange.m_nLo = CDBCFileParsa::ParseID(strLo);
    rRange.m_nHi = CDBCFileParsa::ParseID(strHi);
    return rRange.m_nLo <= rRange.m_nHi;
}

}  // namespace

void CDBCFileParsa::AddMux(int32_t nSig, int32_t nValue) {
    DBCMUX_T& mux = m_vecMux.emplace_back();
    mux.m_nSig = nSig;
    mux.m_nFirstRange = static_cast<uint32_t>(m_vecMuxRange.size());
    mux.m_nRangeCount = 1;
    m_vecMuxRange.push_back({nValue, nValue});
    m_vecMuxLine.push_back(m_nLine);
}

// The signals are read in order, and the post-load steps sort the records
// again after moving them: a binary search finds one.
const DBCMUX_T* CDBCFileParsa::FindMux(int nSig) const {
    // Once the file is read, each signal's record is found by its position.
    if (!m_vecMuxOfSig.empty()) {
        if (nSig < 0 || static_cast<std::size_t>(nSig) >= m_vecMuxOfSig.size()) return nullptr;
        const int32_t nMux = m_vecMuxOfSig[static_cast<std::size_t>(nSig)];
        return nMux < 0 ? nullptr : &m_vecMux[static_cast<std::size_t>(nMux)];
    }
    auto it = std::lower_bound(m_vecMux.begin(), m_vecMux.end(), nSig,
                               [](const DBCMUX_T& mux, int n) { return mux.m_nSig < n; });
    return it != m_vecMux.end() && it->m_nSig == nSig ? &*it : nullptr;
}

int CDBCFileParsa::GetMultiplexor(int nSig) const {
    const DBCMUX_T* pMux = FindMux(nSig);
    return pMux ? pMux->m_nMuxSig : -1;
}

std::span<const DBCMUXRANGE_T> CDBCFileParsa::GetMuxRanges(int nSig) const {
    const DBCMUX_T* pMux = FindMux(nSig);
    return pMux ? MuxRanges(*pMux) : std::span<const DBCMUXRANGE_T>();
}

bool CDBCFileParsa::IsMultiplexor(int nSig) const {
    return nSig >= 0 && static_cast<std::size_t>(nSig) < m_vecSig.size() &&
           m_vecSig[static_cast<std::size_t>(nSig)].m_bMultiplexor;
}

std::vector<DBCMUXUSE_T> CDBCFileParsa::GetMuxUses(int nMsg) const {
    std::vector<DBCMUXUSE_T> vecUse;
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= m_vecMsg.size()) return vecUse;
    const DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
    const int32_t nEnd =
        std::min<int64_t>(int64_t{msg.m_nFirstSig} + msg.m_nSigCount, static_cast<int64_t>(m_vecSig.size()));
    const int32_t nBegin = std::max(msg.m_nFirstSig, 0);
    // Each signal's use by its place in the message, -1 for a signal that is
    // no multiplexor: a message may have thousands.
    std::vector<int32_t> vecUseOf(static_cast<std::size_t>(std::max(nEnd - nBegin, 0)), -1);
    for (int32_t nSig = nBegin; nSig < nEnd; ++nSig) {
        if (!IsMultiplexor(nSig)) continue;
        vecUseOf[static_cast<std::size_t>(nSig - nBegin)] = static_cast<int32_t>(vecUse.size());
        vecUse.push_back({nSig, {}});
    }
    for (int32_t nSig = nBegin; nSig < nEnd; ++nSig) {
        const DBCMUX_T* pMux = FindMux(nSig);
        // A multiplexor outside this message: the reader never links such.
        if (!pMux || pMux->m_nMuxSig < nBegin || pMux->m_nMuxSig >= nEnd) continue;
        const int32_t nUse = vecUseOf[static_cast<std::size_t>(pMux->m_nMuxSig - nBegin)];
        if (nUse < 0) continue;
        for (const DBCMUXRANGE_T& range : MuxRanges(*pMux))
            vecUse[static_cast<std::size_t>(nUse)].m_vecRange.push_back(range);
    }
    for (DBCMUXUSE_T& use : vecUse) {
        std::sort(use.m_vecRange.begin(), use.m_vecRange.end());
        use.m_vecRange.erase(std::unique(use.m_vecRange.begin(), use.m_vecRange.end()), use.m_vecRange.end());
    }
    return vecUse;
}

// SG_MUL_VAL_ ID SIGNAL MULTIPLEXOR LO-HI, LO-HI ... ;
void CDBCFileParsa::ParseMuxValues(std::string_view strText) {
    dbclex::CTokenWalk walk(strText);
    std::string_view strID, strName, strMuxName;
    if (!walk.Next(strID) || !walk.Next(strName) || !walk.Next(strMuxName)) {
        AddDiag(QT_TRANSLATE_NOOP("CEngineText", "SG_MUL_VAL_ without signal and multiplexor"));
        return;
    }
    const int64_t nID = ParseID(strID);
    int nSig = SeenSig(nID, strName);
    if (nSig < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText", "SG_MUL_VAL_ for unknown signal '%1' in message %2"),
                 strName, nID});
        return;
    }
    int nMuxSig = SeenSig(nID, strMuxName);
    if (nMuxSig < 0) {
        AddDiag({QT_TRANSLATE_NOOP("CEngineText",
                                   "SG_MUL_VAL_ for '%1' in message %2 names unknown multiplexor '%3'"),
                 strName, nID, strMuxName});
        return;
    }
    // The ranges, separated by commas, up to the ';', go where the signal's
    // record will point; a statement that cannot be used takes them back.
    const std::size_t nFirstRange = m_vecMuxRange.size();
    // pszWhy: the template of the whole text, of the signal's name (%1),
    // its message's identifier (%2) and the multiplexor's name (%3).
    auto Refuse = [&](const char* pszWhy) {
        m_vecMuxRange.resize(nFirstRange);
        AddDiag({pszWhy, strName, nID, strMuxName});
    };
    std::string_view strRanges = walk.Rest();
    strRanges = strRanges.substr(0, strRanges.find(';'));
    bool bBad = dbclex::Trim(strRanges).empty();
    dbclex::ForEachListName(strRanges, [&](std::string_view strRange) {
        DBCMUXRANGE_T range;
        if (ReadRange(strRange, range))
            m_vecMuxRange.push_back(range);
        else
            bBad = true;
    });
    if (bBad)
        return Refuse(
            QT_TRANSLATE_NOOP("CEngineText", "SG_MUL_VAL_ for '%1' in message %2 with a malformed range"));
    const DBCMUX_T* pFound = FindMux(nSig);
    if (!pFound)
        return Refuse(
            QT_TRANSLATE_NOOP("CEngineText", "SG_MUL_VAL_ for '%1' in message %2, which is not multiplexed"));
    if (!IsMultiplexor(nMuxSig))
        return Refuse(QT_TRANSLATE_NOOP("CEngineText",
                                        "SG_MUL_VAL_ for '%1' in message %2: '%3' is not a multiplexor"));
    // Refuse a loop: the new multiplexor must not be selected, however
    // indirectly, by the signal itself.
    int nDepth = 0;
    for (int n = nMuxSig; n >= 0; n = GetMultiplexor(n))
        if (n == nSig || ++nDepth > kMaxMuxDepth)
            return Refuse(
                n == nSig
                    ? QT_TRANSLATE_NOOP(
                          "CEngineText",
                          "SG_MUL_VAL_ for '%1' in message %2 would make its multiplexors a loop")
                    : QT_TRANSLATE_NOOP("CEngineText",
                                        "SG_MUL_VAL_ for '%1' in message %2 nests multiplexors too deep"));
    DBCMUX_T& mux = m_vecMux[static_cast<std::size_t>(pFound - m_vecMux.data())];
    if (mux.m_bExtended)
        AddDiag(
            {QT_TRANSLATE_NOOP("CEngineText", "SG_MUL_VAL_ for '%1' in message %2 replaces an earlier one"),
             strName, nID},
            dsWarning, DBCOBJ_SIG, nSig);
    mux.m_nMuxSig = nMuxSig;
    mux.m_bExtended = true;
    m_vecMuxLine[static_cast<std::size_t>(pFound - m_vecMux.data())] = m_nLine;
    mux.m_nFirstRange = static_cast<uint32_t>(nFirstRange);
    mux.m_nRangeCount = static_cast<uint32_t>(m_vecMuxRange.size() - nFirstRange);
}

void CDBCFileParsa::ResolvePlainMux() {
    // The entries are in signal order, so those of one message follow one
    // another: each message's signals are looked at once.
    int32_t nMsg = -1, nFirstM = -1, nCountM = 0;
    for (std::size_t i = 0; i < m_vecMux.size(); ++i) {
        DBCMUX_T& mux = m_vecMux[i];
        const DBCSIG_T& sig = m_vecSig[static_cast<std::size_t>(mux.m_nSig)];
        if (sig.m_nMsg != nMsg) {
            nMsg = sig.m_nMsg;
            nFirstM = -1;
            nCountM = 0;
            const DBCMSG_T& msg = m_vecMsg[static_cast<std::size_t>(nMsg)];
            // Its multiplexors that are not multiplexed themselves: M, or a bare m.
            for (int32_t k = 0; k < msg.m_nSigCount; ++k) {
                const int32_t nCandidate = msg.m_nFirstSig + k;
                if (!m_vecSig[static_cast<std::size_t>(nCandidate)].m_bMultiplexor || FindMux(nCandidate))
                    continue;
                if (nCountM++ == 0) nFirstM = nCandidate;
            }
        }
        if (mux.m_bExtended) continue;
        mux.m_nMuxSig = nFirstM;
        if (nCountM == 1) continue;
        const int64_t nID = m_vecMsg[static_cast<std::size_t>(nMsg)].m_nID;
        CEngineText diag =
            nCountM == 0
                ? CEngineText(QT_TRANSLATE_NOOP("CEngineText",
                                                "multiplexed signal '%1' of message %2 has no multiplexor"),
                              sig.m_szName, nID)
                : CEngineText(
                      QT_TRANSLATE_NOOP("CEngineText",
                                        "multiplexed signal '%1' of message %2 is taken to be selected by "
                                        "the first of its %3 multiplexors"),
                      sig.m_szName, nID, nCountM);
        m_diagCap.Add(m_vecDiag,
                      {m_vecMuxLine[i], std::move(diag), nCountM == 0 ? uint8_t{dsWarning} : uint8_t{dsNote},
                       DBCOBJ_SIG, mux.m_nSig});
    }
    LimitMuxDepth();
    std::vector<int32_t>().swap(m_vecMuxLine);
    IndexMux();
}

// SG_MUL_VAL_ statements in the order child before parent link a chain that
// no single statement sees whole: its depth is known only now. A link that
// makes a chain deeper than kMaxMuxDepth is cut, so that whatever follows a
// signal's multiplexors (layouts, checks, decoding) takes a few steps.
void CDBCFileParsa::LimitMuxDepth() {
    // Depth of each record's chain: 1 for a signal whose multiplexor is not
    // multiplexed. Records are in signal order, a chain may run either way:
    // each is computed once, walking up to the first known depth.
    std::vector<int32_t> vecDepth(m_vecMux.size(), 0);
    std::vector<std::size_t> vecPath;
    auto Index = [&](int32_t nSig) -> int64_t {
        const DBCMUX_T* p = FindMux(nSig);
        return p ? p - m_vecMux.data() : -1;
    };
    for (std::size_t i = 0; i < m_vecMux.size(); ++i) {
        vecPath.clear();
        int64_t n = static_cast<int64_t>(i);
        while (n >= 0 && vecDepth[static_cast<std::size_t>(n)] == 0 && vecPath.size() <= m_vecMux.size()) {
            vecPath.push_back(static_cast<std::size_t>(n));
            n = Index(m_vecMux[static_cast<std::size_t>(n)].m_nMuxSig);
        }
        int32_t nDepth = n >= 0 ? vecDepth[static_cast<std::size_t>(n)] : 0;
        for (std::size_t k = vecPath.size(); k-- > 0;) {
            DBCMUX_T& mux = m_vecMux[vecPath[k]];
            if (++nDepth > kMaxMuxDepth) {
                m_diagCap.Add(
                    m_vecDiag,
                    {m_vecMuxLine[vecPath[k]],
                     {QT_TRANSLATE_NOOP("CEngineText",
                                        "SG_MUL_VAL_ for '%1' nests multiplexors too deep, skipped"),
                      m_vecSig[static_cast<std::size_t>(mux.m_nSig)].m_szName},
                     dsError,
                     DBCOBJ_SIG,
                     mux.m_nSig});
                mux.m_nMuxSig = -1;
                nDepth = 1;
            }
            vecDepth[vecPath[k]] = nDepth;
        }
    }
}

void CDBCFileParsa::IndexMux() {
    m_vecMuxOfSig.assign(m_vecSig.size(), -1);
    for (std::size_t i = 0; i < m_vecMux.size(); ++i) {
        const auto nSig = static_cast<std::size_t>(m_vecMux[i].m_nSig);
        if (nSig < m_vecMuxOfSig.size()) m_vecMuxOfSig[nSig] = static_cast<int32_t>(i);
    }
}
