/*
 * Reads names, fields, attributes and identifiers out of the loaded database by kind and position,
 * and turns a hit back into a line of text with the match marked. Raw bytes come from the database
 * first, then lose quotes and escapes where the field has them, and are decoded last; the offsets
 * in a hit count bytes of that final text, so Describe has to repeat the same steps before it cuts
 * a window. The views handed around point either into the database or into the engine's scratch
 * strings, which later calls overwrite, so a text that must outlive the next call is copied into a
 * string.
 */
#include "SearchEngine.h"

#include <algorithm>
#include <cstdio>

#include "TextDecoder.h"
#include "TextForms.h"

namespace {

// The text on one line, cut to a window around [nPos, nPos + nLen) when long.
DBCSEARCHCONTEXT_T MakeContext(std::string_view text, std::size_t nPos, std::size_t nLen) {
    // With a match of 5 bytes at 120 in a text of 300, the window is 80 to 185; the result starts
    // with a three-byte ellipsis, so the match is reported at 3 + 120 - 80 = 43.
    constexpr std::size_t kBefore = 40, kAfter = 60;
    DBCSEARCHCONTEXT_T context;
    // Clamping the position first keeps the subtraction for the length from wrapping below zero,
    // so a hit beyond the text yields an empty match at its end.
    nPos = std::min(nPos, text.size());
    nLen = std::min(nLen, text.size() - nPos);
    std::size_t nBegin = 0, nEnd = text.size();
    // A text that exceeds the match by at most 100 bytes is shown whole. In a longer one, a match
    // within the first 40 bytes leaves the start uncut, and so without an ellipsis.
    if (text.size() > kBefore + kAfter + nLen) {
        if (nPos > kBefore) nBegin = nPos - kBefore;
        nEnd = std::min(text.size(), nPos + nLen + kAfter);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. The start moves left and the end
        // right until neither splits one, so the window may grow by a few bytes but never loses
        // part of the match.
        auto IsTrail = [&](std::size_t i) {
            return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        };
        while (nBegin > 0 && IsTrail(nBegin)) --nBegin;
        while (IsTrail(nEnd)) ++nEnd;
    }
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    if (nBegin > 0) context.m_strText = kEllipsis;
    // Each control byte, such as a line break or tab, becomes exactly one space, which keeps the
    // byte offsets of the match valid.
    for (char c : text.substr(nBegin, nEnd - nBegin))
        context.m_strText += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    context.m_nPos = (nBegin > 0 ? kEllipsis.size() : 0) + nPos - nBegin;
    context.m_nLen = nLen;
    if (nEnd < text.size()) context.m_strText += kEllipsis;
    return context;
}

}  // namespace

std::string CSearchEngine::BusIdText(int64_t nID) {
    auto nValue = static_cast<uint32_t>(nID);
    // Bit 31 is only the file's mark for an extended frame, so 0x98FEF100 prints as 0x18FEF100. If
    // bit 29 or 30 is set as well, nothing is masked: 0xC0000000 stays as it is.
    if ((nValue & 0x80000000u) && !(nValue & 0x60000000u)) nValue &= 0x1FFFFFFFu;
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", nValue);
    return buf;
}

std::string_view CSearchEngine::Decoded(std::string_view raw, std::string& rBuffer) {
    // Returns a view of the caller's bytes and leaves rBuffer untouched here; otherwise the view
    // is of rBuffer and ends with its next change.
    if (m_db.m_bUtf8 || IsAscii(raw)) return raw;
    rBuffer = m_pDecoder->Decode(raw);
    return rBuffer;
}

std::string_view CSearchEngine::Shown(std::string_view text, std::string& rBuffer) {
    // When the unescaped text needs no decoding, the result can be a view of m_strUnescaped rather
    // than of rBuffer, so a different rBuffer does not protect it from the next call.
    return Decoded(Unescape(text, m_strUnescaped), rBuffer);
}

std::string_view CSearchEngine::RawName(int nKind, int nObject) const {
    // The position is not checked here: nObject must be valid for the kind's list. The database
    // has no name and gives an empty view.
    const auto i = static_cast<std::size_t>(nObject);
    switch (nKind) {
        case skNode:
            return m_db.m_vecNode[i].m_szName;
        case skValueTable:
            return m_db.m_vecValTable[i].m_szName;
        case skMessage:
            return m_db.m_vecMsg[i].m_szName;
        case skSignal:
            return m_db.m_vecSig[i].m_szName;
        case skSigGroup:
            return m_db.m_vecSigGroup[i].m_szName;
        case skEnvVar:
            return m_db.m_vecEnvVar[i].m_szName;
        default:
            return {};
    }
}

// The text comes back as stored, with no unquoting or decoding. A kind that lacks the field, such
// as a value table asked for its comment, gives an empty text, which callers treat like an empty
// field.
CDBCText CSearchEngine::RawField(int nKind, int nObject, int nField) const {
    const auto i = static_cast<std::size_t>(nObject);
    switch (nField) {
        case sfComment:
            switch (nKind) {
                case skDatabase:
                    return m_db.m_szDbComment;
                case skNode:
                    return m_db.m_vecNode[i].m_szComment;
                case skMessage:
                    return m_db.m_vecMsg[i].m_szComment;
                case skSignal:
                    return m_db.m_vecSig[i].m_szComment;
                case skEnvVar:
                    return m_db.m_vecEnvVar[i].m_szComment;
                default:
                    return {};
            }
        case sfUnit:
            if (nKind == skSignal) return m_db.m_vecSig[i].m_szUnit;
            if (nKind == skEnvVar) return m_db.m_vecEnvVar[i].m_szUnit;
            return {};
        case sfValue:
            if (nKind == skSignal) return m_db.m_vecSig[i].m_szValueDesc;
            if (nKind == skEnvVar) return m_db.m_vecEnvVar[i].m_szValueDesc;
            if (nKind == skValueTable) return m_db.m_vecValTable[i].m_szValueDesc;
            return {};
        default:
            return {};
    }
}

const std::vector<DBCAttribute>* CSearchEngine::Attributes(int nKind, int nObject) const {
    const auto i = static_cast<std::size_t>(nObject);
    switch (nKind) {
        case skDatabase:
            return &m_db.m_vecDbAttr;
        case skNode:
            return &m_db.m_vecNode[i].m_vecAttr;
        case skMessage:
            return &m_db.m_vecMsg[i].m_vecAttr;
        case skSignal:
            return &m_db.m_vecSig[i].m_vecAttr;
        case skEnvVar:
            return &m_db.m_vecEnvVar[i].m_vecAttr;
        default:
            // Value tables and signal groups carry no attributes, so callers must test for null
            // before they use the list.
            return nullptr;
    }
}

const std::vector<DBCAttribute>* CSearchEngine::AttributeDefs(int nKind) const {
    switch (nKind) {
        case skDatabase:
            return &m_db.m_vecDbAttrDef;
        case skNode:
            return &m_db.m_vecNodeAttrDef;
        case skMessage:
            return &m_db.m_vecMsgAttrDef;
        case skSignal:
            return &m_db.m_vecSigAttrDef;
        case skEnvVar:
            return &m_db.m_vecEvAttrDef;
        default:
            return nullptr;
    }
}

int64_t CSearchEngine::MessageId(int nKind, int nObject) const {
    const auto i = static_cast<std::size_t>(nObject);
    int nMsg = -1;
    if (nKind == skMessage) nMsg = nObject;
    if (nKind == skSignal) nMsg = m_db.m_vecSig[i].m_nMsg;
    if (nKind == skSigGroup) nMsg = m_db.m_vecSigGroup[i].m_nMsg;
    // Catches kinds that belong to no message as well as a signal or group whose message position
    // is outside the list.
    if (nMsg < 0 || static_cast<std::size_t>(nMsg) >= m_db.m_vecMsg.size()) return -1;
    return m_db.m_vecMsg[static_cast<std::size_t>(nMsg)].m_nID;
}

std::string CSearchEngine::Name(int nKind, int nObject) {
    return std::string(Decoded(RawName(nKind, nObject), m_strName));
}

DBCSEARCHCONTEXT_T CSearchEngine::Describe(const DBCSEARCHHIT_T& hit) {
    const int nKind = hit.m_nKind;
    switch (hit.m_nField) {
        case sfName:
            return MakeContext(Name(nKind, hit.m_nObject), hit.m_nPos, hit.m_nLen);
        case sfNameInFile: {
            // Every kind other than node and message is looked up as a signal.
            const int nRefKind = nKind == skNode ? DBCOBJ_NODE : nKind == skMessage ? DBCOBJ_MSG : DBCOBJ_SIG;
            return MakeContext(std::string(Decoded(m_db.NameInFile(nRefKind, hit.m_nObject), m_strName)), hit.m_nPos,
                               hit.m_nLen);
        }
        case sfId: {
            const std::string strId = BusIdText(MessageId(nKind, hit.m_nObject));
            return MakeContext(strId, 0, strId.size());
        }
        case sfPgn: {
            DBCJ1939_T j1939;
            const int64_t nID = MessageId(nKind, hit.m_nObject);
            j1939 = J1939FromId(static_cast<uint64_t>(nID < 0 ? 0 : nID));
            char buf[32];
            // The item counts as kByPgn only for a message. The marked part then starts after the
            // 7 bytes of "by PGN ", so for 0xFEF1 the 6 bytes "0xFEF1" are marked.
            const bool bByPgn = hit.m_nKind == skMessage && hit.m_nItem == kByPgn;
            std::snprintf(buf, sizeof buf, bByPgn ? "by PGN 0x%04X" : "0x%04X", static_cast<unsigned>(j1939.m_nPGN));
            const std::size_t nLen = std::char_traits<char>::length(buf);
            return MakeContext(buf, bByPgn ? 7 : 0, bByPgn ? nLen - 7 : nLen);
        }
        case sfTx:
        case sfRx: {
            // The item is a node's position here, and the node's whole name is marked; the hit's
            // own offsets are not used.
            if (hit.m_nItem < 0 || static_cast<std::size_t>(hit.m_nItem) >= m_db.m_vecNode.size()) return {};
            const std::string strNode = Name(skNode, hit.m_nItem);
            return MakeContext(strNode, 0, strNode.size());
        }
        case sfCarrier:
        case sfReceiver: {
            if (hit.m_nItem < 0 || static_cast<std::size_t>(hit.m_nItem) >= m_db.m_vecSig.size()) return {};
            const std::string strSig = Name(skSignal, hit.m_nItem);
            return MakeContext(strSig, 0, strSig.size());
        }
        case sfValue: {
            // The item numbers the entries in the order ParseValueDescs returns them, so the field
            // is parsed again to find the one that matched.
            const std::vector<DBCVALUEDESC_T> vecEntry =
                ParseValueDescs(RawField(nKind, hit.m_nObject, sfValue));
            if (hit.m_nItem < 0 || static_cast<std::size_t>(hit.m_nItem) >= vecEntry.size()) return {};
            const DBCVALUEDESC_T& entry = vecEntry[static_cast<std::size_t>(hit.m_nItem)];
            const std::string strHead = std::to_string(entry.m_nValue) + " = ";
            return MakeContext(strHead + std::string(Shown(entry.m_strText, m_strField)),
                               strHead.size() + hit.m_nPos, hit.m_nLen);
        }
        case sfAttr: {
            const DBCAttribute* pAttr = nullptr;
            bool bDefault = hit.m_nItem < 0;
            const std::vector<DBCAttribute>* pList =
                bDefault ? AttributeDefs(nKind) : Attributes(nKind, hit.m_nObject);
            // Undoes the encoding of defaults: -1 is definition 0 and -3 is definition 2.
            // Definitions belong to the kind, so the object's position plays no part in that case.
            const std::size_t nItem = static_cast<std::size_t>(bDefault ? -1 - hit.m_nItem : hit.m_nItem);
            if (pList && nItem < pList->size()) pAttr = &(*pList)[nItem];
            if (!pAttr) return {};
            // The name is copied before the value is read, since both may go through the same
            // unescaping buffer.
            const std::string strHead = std::string(Shown(Unquote(pAttr->m_szName), m_strName)) + " = ";
            const std::string strValue(AttrValueText(*pAttr, bDefault, m_strValue));
            return MakeContext(strHead + strValue, strHead.size() + hit.m_nPos, hit.m_nLen);
        }
        default: {
            // Comments and units end up here: one quoted text without a head, so the hit's offsets
            // apply unchanged.
            const std::string strText(
                Shown(Unquote(RawField(nKind, hit.m_nObject, hit.m_nField)), m_strField));
            return MakeContext(strText, hit.m_nPos, hit.m_nLen);
        }
    }
}
