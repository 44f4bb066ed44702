#include "MsgInfo.h"

#include <QCoreApplication>
#include <QStringList>

#include "DBCFileParsa.h"
#include "TextCodec.h"

namespace {

// Pads with zeros to at least nDigits and never cuts: 0x1A with three digits gives "0x01A". A
// negative n would come out as its 64-bit two's complement, so callers with signed values test for
// that first.
QString Hex(int64_t n, int nDigits) {
    return QStringLiteral("0x") + QString::number(static_cast<qulonglong>(n), 16)
                                      .toUpper()
                                      .rightJustified(nDigits, QLatin1Char('0'));
}

}  // namespace

QString FrameFormatText(int nFormat) {
    switch (nFormat) {
        case ffExtended:
            return QCoreApplication::translate("CMSGTab", "CAN extended (29-bit)");
        case ffFdStandard:
            return QCoreApplication::translate("CMSGTab", "CAN FD standard (11-bit)");
        case ffFdExtended:
            return QCoreApplication::translate("CMSGTab", "CAN FD extended (29-bit)");
        case ffJ1939:
            return QCoreApplication::translate("CMSGTab", "J1939 parameter group");
        default:
            return QCoreApplication::translate("CMSGTab", "CAN standard (11-bit)");
    }
}

QString NameInFileText(const CDBCFileParsa& db, int nKind, int nObject) {
    const std::string_view strInFile = db.NameInFile(nKind, nObject);
    if (strInFile.empty()) return {};
    return QCoreApplication::translate("CMSGTab", "Name in file: %1").arg(AfxDbcText(strInFile));
}

QString MessageInfoText(const CDBCFileParsa& db, int nMsg) {
    if (nMsg < 0 || static_cast<size_t>(nMsg) >= db.m_vecMsg.size()) return {};
    const DBCMSG_T& msg = db.m_vecMsg[static_cast<size_t>(nMsg)];
    // Few lines, so that they fit above the attributes on a small window: the
    // frame, the file's own name where a long name replaced it, how it is
    // sent, and the J1939 fields.
    QStringList lines;
    // Bit 31 of the identifier as written marks an extended frame; the bus
    // carries the 29 bits below it.
    const bool bMarked = msg.m_nID >= 0 && (msg.m_nID & 0x80000000) != 0;
    const bool bExtended = bMarked || msg.m_nFrameFormat == ffExtended ||
                           msg.m_nFrameFormat == ffFdExtended || msg.m_nFrameFormat == ffJ1939;
    const int64_t nBusId = bMarked ? msg.m_nID & 0x1FFFFFFF : msg.m_nID;
    QString strId = nBusId < 0 ? QString::number(nBusId) : Hex(nBusId, bExtended ? 8 : 3);
    const QString format = IsFdByLength(db, nMsg)
                               ? QCoreApplication::translate("CMSGTab", "CAN FD (by its length)")
                               : FrameFormatText(msg.m_nFrameFormat);
    QString frame = QCoreApplication::translate("CMSGTab", "%1, ID %2 on the bus").arg(format, strId);
    if (nBusId != msg.m_nID) frame += QCoreApplication::translate("CMSGTab", " (written %1)").arg(msg.m_nID);
    lines << frame;
    // Only here does the file's own name show: it goes before the senders,
    // which the tree and the diagram show too, on a window that has room
    // for two lines.
    if (QString inFile = NameInFileText(db, DBCOBJ_MSG, nMsg); !inFile.isEmpty()) lines << inFile;

    QStringList sent;
    if (msg.m_nCycleTime >= 0)
        sent << QCoreApplication::translate("CMSGTab", "cycle time %1 ms").arg(msg.m_nCycleTime);
    if (!msg.m_szSendType.empty())
        sent << QCoreApplication::translate("CMSGTab", "send type %1").arg(AfxDbcText(msg.m_szSendType));
    QStringList tx;
    for (size_t i = 0; i < msg.m_vecTxNode.size(); ++i) {
        const int n = msg.m_vecTxNode[i];
        if (n >= 0 && static_cast<size_t>(n) < db.m_vecNode.size())
            tx << AfxDbcText(db.m_vecNode[static_cast<size_t>(n)].m_szName);
    }
    sent << (tx.isEmpty()
                 ? QCoreApplication::translate("CMSGTab", "no transmitter")
                 : QCoreApplication::translate("CMSGTab", "sent by %1").arg(tx.join(QStringLiteral(", "))));
    QString how = sent.join(QStringLiteral(", "));
    lines << how.left(1).toUpper() + how.mid(1);

    DBCJ1939_T j1939;
    if (db.GetJ1939(nMsg, j1939)) {
        QString j =
            QCoreApplication::translate("CMSGTab", "J1939: priority %1, PGN %2 (%3), source address %4 (%5)")
                .arg(j1939.m_nPriority)
                .arg(Hex(j1939.m_nPGN, 4))
                .arg(j1939.m_nPGN)
                .arg(Hex(j1939.m_nSourceAddr, 2))
                .arg(j1939.m_nSourceAddr);
        if (j1939.IsPdu1())
            j += QCoreApplication::translate("CMSGTab", ", destination %1 (%2)")
                     .arg(Hex(j1939.m_nDestAddr, 2))
                     .arg(j1939.m_nDestAddr);
        lines << j;
    }
    return lines.join(QLatin1Char('\n'));
}
