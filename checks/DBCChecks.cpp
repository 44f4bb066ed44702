/*
 * Reports suspect definitions in a loaded database as a list of diagnostics, without changing the
 * database. One checker object walks the messages in order and, for each, looks at the frame, then
 * at its signals one by one, then at their names and shared bits. Warnings go through a common
 * cap, which is finished once after the last message. The overlap search turns signals into bit
 * masks over the same numbering, so that two signals of either byte order can be compared with a
 * plain AND, and then asks the multiplexing chains whether both can be in one frame. The result is
 * moved out at the end, so a checker serves a single run.
 */
#include "DBCChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "DBCDiagCap.h"
#include "SignalLayout.h"
#include "TextForms.h"

namespace {

// The pseudo-message of length 0 that holds the signals of no message.
constexpr std::string_view kIndependentSignals = "VECTOR__INDEPENDENT_SIG_MSG";

// Overlaps are looked for in the first 64 bytes, the longest CAN FD payload.
constexpr int kMaskWords = 8;
// 64 bytes, so the last bit a mask can hold is 511.
constexpr int64_t kMaskBytes = kMaskWords * 8;
// Signals are compared in pairs within a message; a message of absurdly many
// signals that share their bits stops being compared after this many pairs.
constexpr int64_t kMaxPairs = int64_t{1} << 24;

// The bits a signal occupies in the first 64 bytes of its message.
struct SigMask {
    int32_t nSig = -1;
    // The starting values mean an empty mask: nLo lies past the last word and nHi before the
    // first, so the min and max in MakeMask work from the first bit on, and nHi below 0 tells that
    // no bit was set.
    int nLo = kMaskWords;  // first word with a bit set
    int nHi = -1;          // last one
    uint64_t w[kMaskWords] = {};
};

bool IsFdLength(int32_t nLen) {
    switch (nLen) {
        case 12:
        case 16:
        case 20:
        case 24:
        case 32:
        case 48:
        case 64:
            return true;
        default:
            // The short lengths 0 to 8 are valid for CAN FD too; 10, for one, is in neither group
            // and fails.
            return nLen >= 0 && nLen <= 8;
    }
}

// Digits are put in front, lowest first, so 2048 gives "0x800". The loop runs once even for 0,
// which gives "0x0"; a negative number would show as its 64-bit two's complement.
std::string Hex(int64_t n) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    auto u = static_cast<uint64_t>(n);
    do {
        s.insert(s.begin(), kDigits[u & 15]);
        u >>= 4;
    } while (u);
    return "0x" + s;
}

class CChecker {
public:
    explicit CChecker(const CDBCFileParsa& db) : m_db(db) {}

    std::vector<DBCDIAG_T> Run() {
        // Without the attribute, a length above 8 is taken to mean a CAN FD frame.
        m_bFormatsDeclared = DeclaresFrameFormats(m_db);
        for (std::size_t m = 0; m < m_db.m_vecMsg.size(); ++m) CheckMessage(static_cast<int32_t>(m));
        // Must come after the last Add and before the list is moved out.
        m_cap.Finish(m_vecOut);
        return std::move(m_vecOut);
    }

private:
    void Add(int32_t nLine, CEngineText text, uint8_t nKind, int32_t nObject) {
        m_cap.Add(m_vecOut, {nLine, std::move(text), dsWarning, nKind, nObject});
    }
    int32_t SigLine(int32_t nSig) const {
        return static_cast<std::size_t>(nSig) < m_db.m_vecSigLine.size()
                   ? m_db.m_vecSigLine[static_cast<std::size_t>(nSig)]
                   : 0;
    }
    const DBCSIG_T& Sig(int32_t nSig) const { return m_db.m_vecSig[static_cast<std::size_t>(nSig)]; }

    void CheckMessage(int32_t nMsg) {
        const DBCMSG_T& msg = m_db.m_vecMsg[static_cast<std::size_t>(nMsg)];
        // None of the checks apply here: the entry is a container, not a frame, and its signals
        // share no payload.
        if (msg.m_szName == kIndependentSignals) return;
        CheckFrame(nMsg, msg);
        for (int32_t k = 0; k < msg.m_nSigCount; ++k) CheckSignal(msg.m_nFirstSig + k);
        CheckSignalNames(msg);
        CheckOverlaps(msg);
    }

    void CheckFrame(int32_t nMsg, const DBCMSG_T& msg) {
        const int64_t nID = msg.m_nID;
        // The branches exclude one another, so an identifier gets one warning at most. The range
        // test comes first, which leaves the later ones only values that fit in 32 bits.
        if (nID < 0 || nID > 0xFFFFFFFFll)
            Add(msg.m_nLine, {QT_TRANSLATE_NOOP("CEngineText", "identifier %1 is out of range"), nID},
                DBCOBJ_MSG, nMsg);
        else if (IsExtendedFrame(nID) && BusIdentifier(nID) > 0x1FFFFFFFu)
            Add(msg.m_nLine,
                {QT_TRANSLATE_NOOP("CEngineText", "extended identifier %1 is above 0x1FFFFFFF"),
                 Hex(BusIdentifier(nID))},
                DBCOBJ_MSG, nMsg);
        else if (!IsExtendedFrame(nID) && nID > 0x7FF)
            Add(msg.m_nLine,
                {QT_TRANSLATE_NOOP("CEngineText", "standard identifier %1 is above 0x7FF"), Hex(nID)},
                DBCOBJ_MSG, nMsg);

        // The same length can fail in two ways. Length 10 in a database that declares no formats
        // counts as CAN FD and is reported as no CAN FD length; where formats are declared and
        // this one is not FD, it is reported as above 8, unless the format is J1939.
        const bool bFd = msg.m_nFrameFormat == ffFdStandard || msg.m_nFrameFormat == ffFdExtended ||
                         (!m_bFormatsDeclared && msg.m_nDLC > 8);
        if (msg.m_nDLC < 0)
            Add(msg.m_nLine, {QT_TRANSLATE_NOOP("CEngineText", "negative length %1"), msg.m_nDLC}, DBCOBJ_MSG,
                nMsg);
        else if (bFd && !IsFdLength(msg.m_nDLC))
            Add(msg.m_nLine,
                {QT_TRANSLATE_NOOP("CEngineText", "length %1 is not a CAN FD frame length"), msg.m_nDLC},
                DBCOBJ_MSG, nMsg);
        // A J1939 parameter group longer than 8 bytes goes by the transport protocol.
        else if (!bFd && msg.m_nFrameFormat != ffJ1939 && msg.m_nDLC > 8)
            Add(msg.m_nLine,
                {QT_TRANSLATE_NOOP("CEngineText", "length %1 is above 8 for a frame that is not CAN FD"),
                 msg.m_nDLC},
                DBCOBJ_MSG, nMsg);
    }

    void CheckSignal(int32_t nSig) {
        const DBCSIG_T& sig = Sig(nSig);
        // With factor 0 every raw value gives the offset, so comparing the range would only add
        // noise; the value descriptions are passed over as well.
        if (sig.m_dFactor == 0) {
            Add(SigLine(nSig), QT_TRANSLATE_NOOP("CEngineText", "factor 0"), DBCOBJ_SIG, nSig);
            return;
        }
        // IEEE floats take their range from the format, not from the bits.
        if (sig.m_nSigValType != 0 || sig.m_nBitLen < 1 || sig.m_nBitLen > 64) return;
        const bool bSigned = sig.m_nValueType != 0;
        // Computed as doubles, because 64 bits unsigned would not fit a signed integer. With 8
        // bits the raw range is -128 to 127 signed and 0 to 255 unsigned.
        const double dRawLo = bSigned ? -std::ldexp(1.0, sig.m_nBitLen - 1) : 0.0;
        const double dRawHi =
            bSigned ? std::ldexp(1.0, sig.m_nBitLen - 1) - 1 : std::ldexp(1.0, sig.m_nBitLen) - 1;
        if (sig.m_dMin != 0 || sig.m_dMax != 0) {  // [0|0] says no range
            const double a = dRawLo * sig.m_dFactor + sig.m_dOffset;
            const double b = dRawHi * sig.m_dFactor + sig.m_dOffset;
            // A negative factor turns the ends round: 8 bits unsigned with factor -0.5 and offset
            // 10 give a = 10 and b = -117.5, so the range is -117.5 to 10.
            const double dLo = std::min(a, b), dHi = std::max(a, b);
            // Writers often print six significant digits: a bound rounded
            // that way is no problem.
            const double dSlack = 1e-5 * std::max(std::fabs(dLo), std::fabs(dHi)) + 1e-12;
            if (sig.m_dMin < dLo - dSlack)
                Add(SigLine(nSig),
                    {QT_TRANSLATE_NOOP("CEngineText",
                                       "minimum %1 is below %2, the lowest value the signal can take"),
                     ShortestNumber(sig.m_dMin), ShortestNumber(dLo)},
                    DBCOBJ_SIG, nSig);
            // Example of the slack: 20 bits unsigned with factor 1 reach 1048575, which six digits
            // print as 1.04858e+06. That is 5 too high, but the slack is about 10.5, so it passes.
            if (sig.m_dMax > dHi + dSlack)
                Add(SigLine(nSig),
                    {QT_TRANSLATE_NOOP("CEngineText",
                                       "maximum %1 is above %2, the highest value the signal can take"),
                     ShortestNumber(sig.m_dMax), ShortestNumber(dHi)},
                    DBCOBJ_SIG, nSig);
        }
        if (sig.m_szValueDesc.empty() || sig.m_nBitLen >= 64) return;
        // A signed signal's value may be written as its two's complement bits.
        const int64_t nLo = bSigned ? -(int64_t{1} << (sig.m_nBitLen - 1)) : 0;
        const int64_t nHi = (int64_t{1} << sig.m_nBitLen) - 1;
        int64_t nBad = 0;
        int64_t nFirstBad = 0;
        // All values that do not fit are counted, but only the first is kept for the text. A
        // signed signal of 8 bits accepts -128 to 255, so -1 and 255 both pass and 256 counts.
        ForEachValueDesc(sig.m_szValueDesc, [&](const DBCVALUEDESC_T& desc) {
            if (desc.m_nValue < nLo || desc.m_nValue > nHi)
                if (nBad++ == 0) nFirstBad = desc.m_nValue;
        });
        // The count of bits is one only where the signal is a flag.
        const char* const kBad[2][2] = {
            {QT_TRANSLATE_NOOP("CEngineText", "value description for raw value %1 that %3 bits cannot hold"),
             QT_TRANSLATE_NOOP("CEngineText", "value description for raw value %1 that %3 bit cannot hold")},
            {QT_TRANSLATE_NOOP("CEngineText",
                               "value description for raw value %1 (and %2 more) that %3 bits cannot hold"),
             QT_TRANSLATE_NOOP("CEngineText",
                               "value description for raw value %1 (and %2 more) that %3 bit cannot hold")}};
        // The first index picks the text with "more", the second the singular "bit". An unsigned
        // flag with descriptions for 0, 1, 2 and 3 has two bad values and reads "raw value 2 (and
        // 1 more) that 1 bit cannot hold".
        if (nBad > 0)
            Add(SigLine(nSig), {kBad[nBad > 1][sig.m_nBitLen == 1], nFirstBad, nBad - 1, sig.m_nBitLen},
                DBCOBJ_SIG, nSig);
    }

    void CheckSignalNames(const DBCMSG_T& msg) {
        if (msg.m_nSigCount < 2) return;
        // Sorted by a key of integers (length, first bytes), so that only
        // names alike in those are compared whole; positions break ties, so
        // the later of two alike is the one reported.
        m_vecNameKey.clear();
        for (int32_t k = 0; k < msg.m_nSigCount; ++k) {
            const std::string_view strName = Sig(msg.m_nFirstSig + k).m_szName;
            // Starts at zero so that names shorter than 8 bytes leave the rest defined. The
            // machine's byte order changes how the keys sort, but not which are equal.
            uint64_t nPrefix = 0;
            std::memcpy(&nPrefix, strName.data(), std::min<std::size_t>(strName.size(), 8));
            m_vecNameKey.push_back({strName.size(), nPrefix, msg.m_nFirstSig + k});
        }
        std::sort(m_vecNameKey.begin(), m_vecNameKey.end());
        auto Name = [&](int32_t n) { return std::string_view(Sig(n).m_szName); };
        for (std::size_t j = 1; j < m_vecNameKey.size(); ++j) {
            const NameKey& b = m_vecNameKey[j];
            // Walks back through the whole run of equal size and prefix, since different names can
            // lie between two alike: EngineSpeedA, EngineSpeedB, EngineSpeedA share length 12 and
            // prefix "EngineSp", and the third must get past the second to meet the first.
            // Stopping at the first match gives one warning per repeated signal, so three alike
            // give two.
            for (std::size_t i = j;
                 i-- > 0 && m_vecNameKey[i].nSize == b.nSize && m_vecNameKey[i].nPrefix == b.nPrefix;) {
                if (Name(m_vecNameKey[i].nSig) != Name(b.nSig)) continue;
                Add(SigLine(b.nSig),
                    {QT_TRANSLATE_NOOP("CEngineText", "duplicate signal name '%1' in its message"),
                     Name(b.nSig)},
                    DBCOBJ_SIG, b.nSig);
                break;
            }
        }
    }

    // ---- Overlaps ----

    // False for a signal that is multiplexed but has no multiplexor on its
    // chain: it is never in a frame.
    bool CanBeActive(int32_t nSig) const {
        // A signal without a multiplex entry never enters the loop and counts as active.
        for (const DBCMUX_T* pMux = m_db.FindMux(nSig); pMux; pMux = m_db.FindMux(pMux->m_nMuxSig))
            if (pMux->m_nMuxSig < 0) return false;
        return true;
    }

    // Both bounds belong to a range, so 0 to 3 and 3 to 5 share the value 3 and are not disjoint.
    // An empty list is disjoint from everything.
    static bool Disjoint(std::span<const DBCMUXRANGE_T> a, std::span<const DBCMUXRANGE_T> b) {
        for (const DBCMUXRANGE_T& ra : a)
            for (const DBCMUXRANGE_T& rb : b)
                if (ra.m_nLo <= rb.m_nHi && rb.m_nLo <= ra.m_nHi) return false;
        return true;
    }

    // True when some frame can hold both signals: unless a multiplexor on both
    // their chains selects them by values that have none in common.
    bool CanCoexist(int32_t a, int32_t b) const {
        // Every pair of links is compared, not just the signals' own entries, because the values
        // that part them may lie further up. If a is selected by an inner multiplexor that itself
        // needs value 0 of an outer one, and b needs value 1 of that outer one, they never meet. A
        // signal with no entry, such as a plain multiplexor, can coexist with any other.
        for (const DBCMUX_T* pA = m_db.FindMux(a); pA; pA = m_db.FindMux(pA->m_nMuxSig))
            for (const DBCMUX_T* pB = m_db.FindMux(b); pB; pB = m_db.FindMux(pB->m_nMuxSig))
                if (pA->m_nMuxSig == pB->m_nMuxSig && Disjoint(m_db.MuxRanges(*pA), m_db.MuxRanges(*pB)))
                    return false;
        return true;
    }

    // Bit b of payload byte n becomes bit 8n + b of the mask, for both byte orders. The caller has
    // already ruled out negative start bits and lengths below 1. A signal that lies wholly past
    // byte 63 leaves the mask empty.
    void MakeMask(int32_t nSig, SigMask& mask) const {
        const DBCSIG_T& sig = Sig(nSig);
        mask = SigMask{};
        mask.nSig = nSig;
        if (sig.m_nByteOrder != 0) {
            // Little-endian bits run up from the start bit: whole words at a time.
            const int64_t nFirst = sig.m_nStartBit;
            const int64_t nLast = std::min<int64_t>(nFirst + sig.m_nBitLen - 1, kMaskBytes * 8 - 1);
            // One pass per word touched. Start bit 60 with length 10 covers 60 to 69: the first
            // pass sets the top 4 bits of word 0, the second the low 6 bits of word 1.
            for (int64_t nBit = nFirst; nBit <= nLast;) {
                const int nWord = static_cast<int>(nBit / 64);
                const int64_t nEnd = std::min<int64_t>(nLast, nWord * 64 + 63);
                const int nCount = static_cast<int>(nEnd - nBit + 1);
                // A full word is a case of its own, as shifting a 64-bit value by 64 is undefined.
                const uint64_t nBits =
                    nCount == 64 ? ~uint64_t{0} : ((uint64_t{1} << nCount) - 1) << (nBit % 64);
                mask.w[nWord] |= nBits;
                mask.nLo = std::min(mask.nLo, nWord);
                mask.nHi = std::max(mask.nHi, nWord);
                nBit = nEnd + 1;
            }
            return;
        }
        // In the other byte order the bits need not be contiguous in this numbering, so they are
        // gathered byte by byte.
        const SigBitSpan span = GetSigBitSpan(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder);
        const int64_t nLast = std::min(span.high / 8, kMaskBytes - 1);
        for (int64_t nByte = span.low / 8; nByte <= nLast; ++nByte) {
            int nFrom = 0, nTo = 0;
            if (!GetSigBitsInByte(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, nByte, nFrom, nTo))
                continue;
            // Both ends are included, hence the 2: bits 2 to 5 give (2 << 3) - 1 = 15, moved up to
            // 0x3C. In byte 9 that lands in word 1, shifted by 8.
            const uint64_t nBits = ((uint64_t{2} << (nTo - nFrom)) - 1) << nFrom;
            const int nWord = static_cast<int>(nByte / 8);
            mask.w[nWord] |= nBits << ((nByte % 8) * 8);
            mask.nLo = std::min(mask.nLo, nWord);
            mask.nHi = std::max(mask.nHi, nWord);
        }
    }

    // Compares each signal with those before it, so an overlap is reported at the later one. msg
    // must be an element of the database's own vector, not a copy: the note below gets the
    // message's index from its address.
    void CheckOverlaps(const DBCMSG_T& msg) {
        m_vecMask.clear();
        for (int32_t k = 0; k < msg.m_nSigCount; ++k) {
            const int32_t nSig = msg.m_nFirstSig + k;
            const DBCSIG_T& sig = Sig(nSig);
            if (sig.m_nStartBit < 0 || sig.m_nBitLen < 1 || !CanBeActive(nSig)) continue;
            MakeMask(nSig, m_vecMask.emplace_back());
            if (m_vecMask.back().nHi < 0) m_vecMask.pop_back();
        }
        int64_t nPairs = 0;
        for (std::size_t j = 1; j < m_vecMask.size(); ++j) {
            const SigMask& b = m_vecMask[j];
            int32_t nFirst = -1;
            int nMore = 0;
            for (std::size_t i = 0; i < j; ++i) {
                const SigMask& a = m_vecMask[i];
                // Masks with no word in common are passed over before counting, so signals spread
                // over the payload do not use up the limit.
                if (a.nHi < b.nLo || b.nHi < a.nLo) continue;
                // If all signals share a word, the limit is first passed at 5794 of them. Warnings
                // already added for this message stay, and the note is appended directly, not
                // through the cap.
                if (++nPairs > kMaxPairs) {
                    m_vecOut.push_back(
                        {msg.m_nLine,
                         QT_TRANSLATE_NOOP("CEngineText",
                                           "too many signals sharing bits to look for overlaps among them"),
                         dsNote, DBCOBJ_MSG, static_cast<int32_t>(&msg - m_db.m_vecMsg.data())});
                    return;
                }
                bool bShared = false;
                for (int w = std::max(a.nLo, b.nLo); w <= std::min(a.nHi, b.nHi) && !bShared; ++w)
                    bShared = (a.w[w] & b.w[w]) != 0;
                if (!bShared || !CanCoexist(a.nSig, b.nSig)) continue;
                if (nFirst < 0)
                    nFirst = a.nSig;
                else
                    ++nMore;
            }
            // One warning per signal, naming the earliest it overlaps. If A, B and C all use the
            // same bit, A gets none, B "overlaps signal 'A'" and C "overlaps signal 'A' and 1
            // more".
            if (nFirst >= 0)
                Add(SigLine(b.nSig),
                    nMore > 0
                        ? CEngineText(QT_TRANSLATE_NOOP("CEngineText", "overlaps signal '%1' and %2 more"),
                                      Sig(nFirst).m_szName, nMore)
                        : CEngineText(QT_TRANSLATE_NOOP("CEngineText", "overlaps signal '%1'"),
                                      Sig(nFirst).m_szName),
                    DBCOBJ_SIG, b.nSig);
        }
    }

    const CDBCFileParsa& m_db;
    // Set by Run before the first message, because CheckFrame reads it.
    bool m_bFormatsDeclared = false;
    std::vector<DBCDIAG_T> m_vecOut;
    CDBCDiagCap m_cap;
    // Scratch space for one message, cleared but not freed between messages so that its memory is
    // used again.
    std::vector<SigMask> m_vecMask;
    // The order of the fields is the sort order, since the defaulted comparison goes through them
    // as declared.
    struct NameKey {
        std::size_t nSize;
        uint64_t nPrefix;
        int32_t nSig;
        auto operator<=>(const NameKey&) const = default;
    };
    std::vector<NameKey> m_vecNameKey;
};

}  // namespace

std::vector<DBCDIAG_T> RunChecks(const CDBCFileParsa& db) {
    return CChecker(db).Run();
}
