/*
 * Builds the HTML tooltip for an entity of the bus diagram. TipFor picks a builder by entity type
 * and uses the index the entity stores to look up the full record in the database, since the
 * entity itself keeps only what it draws. The builders join translated phrases with names and
 * comments that are escaped before they enter the markup. No state is kept between calls, so a tip
 * reflects the database as passed.
 */
#include "EntityTips.h"

#include <QStringList>
#include <algorithm>

#include "DBCFileParsa.h"
#include "DBCObjectRef.h"
#include "DisplayElement.h"
#include "TextCodec.h"
#include "TextForms.h"

namespace {

// Escaping keeps a name from being read as markup: "A<B" becomes "A&lt;B".
QString Html(std::string_view text) {
    return AfxDbcText(text).toHtmlEscaped();
}

// A comment as the panes show it: without its quotes, escapes decoded, its lines kept.
QString CommentHtml(std::string_view comment) {
    // Escape first, then insert the <br> tags, or the tags themselves would be escaped and shown
    // as text.
    QString text = AfxDbcQuoted(comment).trimmed().toHtmlEscaped();
    // CRLF goes before the lone newline; the other order would leave a stray carriage return in
    // front of each break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}

// Up to kMaxNames names, then how many more.
template <class NameOf>
QString NameList(int nCount, NameOf nameOf) {
    // nameOf must return escaped HTML, as its result is joined unchanged. With kMaxNames + 3
    // entries the list ends in "and 3 more"; a count of zero gives an empty string.
    QStringList names;
    for (int i = 0; i < nCount && i < CEntityTips::kMaxNames; ++i) names << nameOf(i);
    QString list = names.join(QStringLiteral(", "));
    if (nCount > CEntityTips::kMaxNames)
        list +=
            QStringLiteral(", ") + CEntityTips::tr("and %n more", nullptr, nCount - CEntityTips::kMaxNames);
    return list;
}

QString BusId(int64_t nID) {
    // Only the digits are put in upper case, so the prefix stays "0x".
    QString id = QStringLiteral("0x") + QString::number(BusIdentifier(nID), 16).toUpper();
    return IsExtendedFrame(nID) ? CEntityTips::tr("%1 (extended)").arg(id) : id;
}

QString NodeTip(const CDBCFileParsa& db, int nNode) {
    const DBCNODE_T& node = db.m_vecNode[nNode];
    QString tip = QStringLiteral("<b>%1</b>").arg(CEntityTips::tr("Node %1").arg(Html(node.m_szName)));
    QString comment = CommentHtml(node.m_szComment);
    if (!comment.isEmpty()) tip += QStringLiteral("<br><i>%1</i>").arg(comment);
    // The messages a node sends are consecutive in m_vecMsg. A count running past the end is cut:
    // 5 messages from index 8 in a list of 10 give 2.
    int sent = std::clamp<int64_t>(
        node.m_nTxMsgCount, 0, static_cast<int64_t>(db.m_vecMsg.size()) - std::max(0, node.m_nFirstTxMsg));
    tip += QStringLiteral("<br>") + CEntityTips::tr("Sends %n message(s)", nullptr, sent);
    if (sent > 0)
        tip += QStringLiteral(": ") +
               NameList(sent, [&](int i) { return Html(db.m_vecMsg[node.m_nFirstTxMsg + i].m_szName); });
    int received = static_cast<int>(node.m_vecReceMsg.size());
    int nSignals = 0;
    for (const NODE_ReceMSG_T& rec : node.m_vecReceMsg) nSignals += static_cast<int>(rec.m_vecSig.size());
    tip += QStringLiteral("<br>") + CEntityTips::tr("Receives %n message(s)", nullptr, received);
    if (received > 0) {
        tip += QStringLiteral(" ") + CEntityTips::tr("(%n signal(s))", nullptr, nSignals);
        tip += QStringLiteral(": ") + NameList(received, [&](int i) {
                   int m = node.m_vecReceMsg[i].m_nMsg;
                   // An index outside the message list still takes a place as "?", so the names
                   // agree with the count before them.
                   return m >= 0 && m < static_cast<int>(db.m_vecMsg.size()) ? Html(db.m_vecMsg[m].m_szName)
                                                                             : QStringLiteral("?");
               });
    }
    return tip;
}

// An index outside the node list, such as -1, reads as "none", so callers need no check of their
// own.
QString NodeName(const CDBCFileParsa& db, int nNode) {
    return nNode >= 0 && nNode < static_cast<int>(db.m_vecNode.size()) ? Html(db.m_vecNode[nNode].m_szName)
                                                                       : CEntityTips::tr("none");
}

QString MsgTip(const CDBCFileParsa& db, int nMsg) {
    const DBCMSG_T& msg = db.m_vecMsg[nMsg];
    // Both values go in with one arg call, so a "%1" or "%2" inside a message name is not taken
    // for a placeholder.
    QString tip = QStringLiteral("<b>%1 %2</b>").arg(BusId(msg.m_nID), Html(msg.m_szName));
    tip += QStringLiteral("<br>") + CEntityTips::tr("Length: %n byte(s)", nullptr, msg.m_nDLC);
    tip += QStringLiteral("<br>") + CEntityTips::tr("Transmitter: %1").arg(NodeName(db, msg.m_nTxNode));
    tip += QStringLiteral("<br>") + CEntityTips::tr("%n signal(s)", nullptr, msg.m_nSigCount);
    return tip;
}

QString SigTip(const CDBCFileParsa& db, int nSig) {
    const DBCSIG_T& sig = db.m_vecSig[nSig];
    QString tip = QStringLiteral("<b>%1</b>").arg(CEntityTips::tr("Signal %1").arg(Html(sig.m_szName)));
    // Without a valid parent message the "in ..." part is left out and the rest of the tip still
    // appears.
    if (sig.m_nMsg >= 0 && sig.m_nMsg < static_cast<int>(db.m_vecMsg.size()))
        tip += QStringLiteral(" ") + CEntityTips::tr("in %1").arg(Html(db.m_vecMsg[sig.m_nMsg].m_szName));
    tip += QStringLiteral("<br>") + CEntityTips::tr("Start bit: %1").arg(sig.m_nStartBit);
    tip += QStringLiteral("<br>") + CEntityTips::tr("Length: %n bit(s)", nullptr, sig.m_nBitLen);
    tip += QStringLiteral("<br>") + (sig.m_nByteOrder ? CEntityTips::tr("Byte order: little-endian (Intel)")
                                                      : CEntityTips::tr("Byte order: big-endian (Motorola)"));
    int receivers = static_cast<int>(sig.m_vecRxNode.size());
    tip += QStringLiteral("<br>") +
           CEntityTips::tr("Receivers: %1")
               .arg(receivers == 0 ? CEntityTips::tr("none") : NameList(receivers, [&](int i) {
                   return NodeName(db, sig.m_vecRxNode[i]);
               }));
    return tip;
}

}  // namespace

// The index is a position in the lists of db, so db must be the database the entity was
// initialised from. A bus, a plain entity or an index out of range gives an empty string.
QString CEntityTips::TipFor(const CDBCFileParsa& db, const CEntity& entity) {
    auto inRange = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
    QString tip;
    switch (entity.GetEntityType()) {
        case ENTITY_NODE: {
            // The downcast relies on each display class returning its own fixed type from
            // GetEntityType.
            int n = static_cast<const CDisplayNODE&>(entity).m_node.m_nIndex;
            if (inRange(n, db.m_vecNode.size())) tip = NodeTip(db, n);
            break;
        }
        case ENTITY_MSG: {
            int m = static_cast<const CDisplayMSG&>(entity).m_msg.m_nIndex;
            if (inRange(m, db.m_vecMsg.size())) tip = MsgTip(db, m);
            break;
        }
        case ENTITY_SIG: {
            int s = static_cast<const CDisplaySIG&>(entity).m_sig.m_nIndex;
            if (inRange(s, db.m_vecSig.size())) tip = SigTip(db, s);
            break;
        }
        default:
            break;
    }
    // The <qt> tags make Qt treat the text as rich text instead of guessing; an empty tip stays
    // empty, without tags.
    return tip.isEmpty() ? tip : QStringLiteral("<qt>") + tip + QStringLiteral("</qt>");
}
