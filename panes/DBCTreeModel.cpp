#include "DBCTreeModel.h"

#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

#include "DBCFileParsa.h"
#include "TextCodec.h"

namespace {

// An index's internal id says what it stands for: two bits of kind, then
// the node index (node items), the message's index in the database
// (message items), or that message index and the signal's row under it
// (signal items). Full-width positions, so any database fits.
static_assert(sizeof(quintptr) >= 8, "item ids need 64 bits");
constexpr int kKindShift = 62;
constexpr int kMsgShift = 31;
constexpr quintptr kLow31 = (quintptr(1) << 31) - 1;
enum : quintptr { kIdBus = 0, kIdNode = 1, kIdMsg = 2, kIdSig = 3 };

constexpr quintptr kBusId = kIdBus << kKindShift;
quintptr NodeId(int nNode) {
    return (kIdNode << kKindShift) | quintptr(nNode);
}
quintptr MsgId(int nMsg) {
    return (kIdMsg << kKindShift) | quintptr(nMsg);
}
quintptr SigId(int nMsg, int nRow) {
    return (kIdSig << kKindShift) | (quintptr(nMsg) << kMsgShift) | quintptr(nRow);
}
quintptr IdKind(quintptr id) {
    return id >> kKindShift;
}
// The node index of a node item, the message index of a message or signal item.
int IdIndex(quintptr id) {
    return static_cast<int>(IdKind(id) == kIdSig ? (id >> kMsgShift) & kLow31 : id & kLow31);
}
// The row of a signal item under its message.
int IdSigRow(quintptr id) {
    return static_cast<int>(id & kLow31);
}

}  // namespace

CDBCTreeModel::CDBCTreeModel(QObject* pParent) : QAbstractItemModel(pParent) {}
CDBCTreeModel::~CDBCTreeModel() = default;

void CDBCTreeModel::SetIcons(const QIcon& bus, const QIcon& node, const QIcon& msg, const QIcon& sig) {
    m_icons[0] = bus;
    m_icons[1] = node;
    m_icons[2] = msg;
    m_icons[3] = sig;
}

// Shown when the rows are next painted: the tree fills the database first.
void CDBCTreeModel::SetProblems(const std::vector<DBCDIAG_T>* pProblems) {
    m_pProblems = pProblems;
    m_vecProblemKey.clear();
    if (pProblems) {
        for (std::size_t i = 0; i < pProblems->size(); ++i) {
            const DBCDIAG_T& problem = (*pProblems)[i];
            if (problem.m_nObject >= 0 && problem.m_nObjKind >= kNode && problem.m_nObjKind <= kSig)
                m_vecProblemKey.push_back({problem.m_nObjKind, problem.m_nObject, static_cast<int>(i)});
        }
        std::sort(m_vecProblemKey.begin(), m_vecProblemKey.end());
    }
}

std::vector<int> CDBCTreeModel::ProblemsOf(int nKind, int nDbIndex) const {
    std::vector<int> vec;
    auto it =
        std::lower_bound(m_vecProblemKey.begin(), m_vecProblemKey.end(), ProblemKey{nKind, nDbIndex, -1});
    for (; it != m_vecProblemKey.end() && it->nKind == nKind && it->nDbIndex == nDbIndex; ++it)
        vec.push_back(it->nProblem);
    return vec;
}

QIcon CDBCTreeModel::ItemIcon(int nKind, int nDbIndex) const {
    const QIcon& plain = m_icons[nKind - 1];
    if (m_vecProblemKey.empty() || nKind < kNode) return plain;
    int nWorst = 3;
    for (int n : ProblemsOf(nKind, nDbIndex)) nWorst = std::min<int>(nWorst, (*m_pProblems)[n].m_nSeverity);
    if (nWorst > 2) return plain;
    QIcon& marked = m_marked[nKind - kNode][nWorst];
    if (marked.isNull()) {
        // A dot in the bottom right corner: red for an error, amber for a
        // warning, blue for a note.
        static const QColor kColors[3] = {QColor(220, 30, 30), QColor(240, 160, 0), QColor(40, 110, 220)};
        QPixmap pixmap = plain.pixmap(16, 16);
        if (pixmap.isNull()) pixmap = QPixmap(16, 16), pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(kColors[nWorst]);
        painter.drawEllipse(QRectF(pixmap.width() - 8.5, pixmap.height() - 8.5, 8, 8));
        painter.end();
        marked = QIcon(pixmap);
    }
    return marked;
}

QString CDBCTreeModel::ProblemTip(int nKind, int nDbIndex) const {
    const std::vector<int> vec = ProblemsOf(nKind, nDbIndex);
    if (vec.empty()) return {};
    constexpr int kMaxLines = 10;
    static const char* const kSeverity[] = {QT_TR_NOOP("error"), QT_TR_NOOP("warning"), QT_TR_NOOP("note")};
    QStringList lines;
    for (std::size_t i = 0; i < vec.size() && i < kMaxLines; ++i) {
        const DBCDIAG_T& problem = (*m_pProblems)[static_cast<std::size_t>(vec[i])];
        lines << tr("line %1: %2: %3")
                     .arg(problem.m_nLine)
                     .arg(tr(kSeverity[problem.m_nSeverity < 3 ? problem.m_nSeverity : 0]),
                          AfxDbcText(problem.m_strText));
    }
    if (vec.size() > kMaxLines) lines << tr("and %1 more").arg(vec.size() - kMaxLines);
    return lines.join(QLatin1Char('\n'));
}

void CDBCTreeModel::CreateRoot() {
    if (m_bRoot) return;
    beginInsertRows({}, 0, 0);
    m_bRoot = true;
    endInsertRows();
}

QModelIndex CDBCTreeModel::RootIndex() const {
    return m_bRoot ? createIndex(0, 0, kBusId) : QModelIndex();
}

void CDBCTreeModel::SetDatabase(const CDBCFileParsa* pDB) {
    // Rows come and go under the bus item, so it keeps its place, its
    // expansion and its selection.
    QModelIndex root = RootIndex();
    if (m_pDB) {
        int n = NodeCount();
        if (m_bRoot && n > 0) beginRemoveRows(root, 0, n - 1);
        m_pDB = nullptr;
        m_vecMsgNode.clear();
        m_pProblems = nullptr;
        m_vecProblemKey.clear();
        if (m_bRoot && n > 0) endRemoveRows();
    }
    if (!pDB) return;
    int n = static_cast<int>(pDB->m_vecNode.size());
    if (m_bRoot && n > 0) beginInsertRows(root, 0, n - 1);
    m_pDB = pDB;
    m_vecMsgNode.assign(pDB->m_vecMsg.size(), -1);
    for (int i = 0; i < n; ++i) {
        int first = pDB->m_vecNode[i].m_nFirstTxMsg;
        for (int j = 0, count = TxCount(i); j < count; ++j) m_vecMsgNode[first + j] = i;
    }
    if (m_bRoot && n > 0) endInsertRows();
}

int CDBCTreeModel::NodeCount() const {
    return m_pDB ? static_cast<int>(m_pDB->m_vecNode.size()) : 0;
}

int CDBCTreeModel::TxCount(int nNode) const {
    const DBCNODE_T& node = m_pDB->m_vecNode[nNode];
    int room = static_cast<int>(m_pDB->m_vecMsg.size()) - node.m_nFirstTxMsg;
    return node.m_nFirstTxMsg < 0 ? 0 : std::clamp(node.m_nTxMsgCount, 0, std::max(room, 0));
}

int CDBCTreeModel::SigCount(int nMsgIndex) const {
    const DBCMSG_T& msg = m_pDB->m_vecMsg[nMsgIndex];
    int room = static_cast<int>(m_pDB->m_vecSig.size()) - msg.m_nFirstSig;
    return msg.m_nFirstSig < 0 ? 0 : std::clamp(msg.m_nSigCount, 0, std::max(room, 0));
}

CDBCTreeModel::Item CDBCTreeModel::ItemAt(const QModelIndex& index) const {
    Item item;
    if (!index.isValid() || !m_pDB) return item;
    quintptr id = index.internalId();
    switch (IdKind(id)) {
        case kIdNode:
            item.nKind = kNode;
            item.nNode = item.nDbIndex = IdIndex(id);
            break;
        case kIdMsg: {
            int m = IdIndex(id);
            item.nKind = kMsg;
            item.nNode = m_vecMsgNode[m];
            item.nMsg = m - m_pDB->m_vecNode[item.nNode].m_nFirstTxMsg;
            item.nDbIndex = m;
            break;
        }
        case kIdSig: {
            int m = IdIndex(id);
            item.nKind = kSig;
            item.nNode = m_vecMsgNode[m];
            item.nMsg = m - m_pDB->m_vecNode[item.nNode].m_nFirstTxMsg;
            item.nSig = IdSigRow(id);
            item.nDbIndex = m_pDB->m_vecMsg[m].m_nFirstSig + item.nSig;
            break;
        }
        default:
            break;
    }
    return item;
}

QModelIndex CDBCTreeModel::IndexOf(int nKind, int nDbIndex) const {
    if (nKind == kBus) return RootIndex();
    if (!m_pDB || !m_bRoot || nDbIndex < 0) return {};
    switch (nKind) {
        case kNode:
            return nDbIndex < NodeCount() ? createIndex(nDbIndex, 0, NodeId(nDbIndex)) : QModelIndex();
        case kMsg: {
            if (nDbIndex >= static_cast<int>(m_vecMsgNode.size()) || m_vecMsgNode[nDbIndex] < 0) return {};
            int row = nDbIndex - m_pDB->m_vecNode[m_vecMsgNode[nDbIndex]].m_nFirstTxMsg;
            return createIndex(row, 0, MsgId(nDbIndex));
        }
        case kSig: {
            if (nDbIndex >= static_cast<int>(m_pDB->m_vecSig.size())) return {};
            int m = m_pDB->m_vecSig[nDbIndex].m_nMsg;
            if (m < 0 || m >= static_cast<int>(m_vecMsgNode.size()) || m_vecMsgNode[m] < 0) return {};
            int row = nDbIndex - m_pDB->m_vecMsg[m].m_nFirstSig;
            return row >= 0 && row < SigCount(m) ? createIndex(row, 0, SigId(m, row)) : QModelIndex();
        }
        default:
            return {};
    }
}

uint32_t CDBCTreeModel::MakeCode(int nNodeNo, int nMsgNo, int nSigNo) {
    return kBusCode | (static_cast<uint32_t>(nNodeNo & 0xFF) << 16) |
           (static_cast<uint32_t>(nMsgNo & 0xFF) << 8) | static_cast<uint32_t>(nSigNo & 0xFF);
}

bool CDBCTreeModel::CodeHoldsItem(const Item& item) {
    return item.nNode < 255 && item.nMsg < 255 && item.nSig < 255;
}

int CDBCTreeModel::DiagramBase(const Item& item) const {
    int base = 0;
    if (!m_pDB) return base;
    if (item.nKind == kMsg) {
        for (int n = 0; n < item.nNode; ++n) base += TxCount(n);
    } else if (item.nKind == kSig) {
        for (int n = 0; n <= item.nNode; ++n) {
            int first = m_pDB->m_vecNode[n].m_nFirstTxMsg;
            int count = n == item.nNode ? item.nMsg : TxCount(n);
            for (int j = 0; j < count; ++j) base += SigCount(first + j);
        }
    }
    return base;
}

QModelIndex CDBCTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) return {};
    if (!parent.isValid()) return row == 0 ? RootIndex() : QModelIndex();
    if (!m_pDB) return {};
    quintptr id = parent.internalId();
    switch (IdKind(id)) {
        case kIdBus:
            return row < NodeCount() ? createIndex(row, 0, NodeId(row)) : QModelIndex();
        case kIdNode: {
            int node = IdIndex(id);
            if (row >= TxCount(node)) return {};
            return createIndex(row, 0, MsgId(m_pDB->m_vecNode[node].m_nFirstTxMsg + row));
        }
        case kIdMsg: {
            int m = IdIndex(id);
            return row < SigCount(m) ? createIndex(row, 0, SigId(m, row)) : QModelIndex();
        }
        default:
            return {};
    }
}

QModelIndex CDBCTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || !m_pDB) return {};
    quintptr id = child.internalId();
    switch (IdKind(id)) {
        case kIdNode:
            return RootIndex();
        case kIdMsg:
            return createIndex(m_vecMsgNode[IdIndex(id)], 0, NodeId(m_vecMsgNode[IdIndex(id)]));
        case kIdSig: {
            int m = IdIndex(id);
            int node = m_vecMsgNode[m];
            return createIndex(m - m_pDB->m_vecNode[node].m_nFirstTxMsg, 0, MsgId(m));
        }
        default:
            return {};
    }
}

int CDBCTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return m_bRoot ? 1 : 0;
    if (parent.column() != 0 || !m_pDB) return 0;
    quintptr id = parent.internalId();
    switch (IdKind(id)) {
        case kIdBus:
            return NodeCount();
        case kIdNode:
            return TxCount(IdIndex(id));
        case kIdMsg:
            return SigCount(IdIndex(id));
        default:
            return 0;
    }
}

int CDBCTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant CDBCTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (IdKind(index.internalId()) == kIdBus) {
        switch (role) {
            case Qt::DisplayRole:
                return QStringLiteral("CANBUS");
            case Qt::DecorationRole:
                return m_icons[0];
            case ItemCodeRole:
                return kBusCode;
            case KindRole:
                return kBus;
            case DbIndexRole:
            case NodeIndexRole:
                return -1;
            default:
                return {};
        }
    }
    Item item = ItemAt(index);
    switch (role) {
        case Qt::DisplayRole: {
            const CDBCText name = item.nKind == kNode  ? m_pDB->m_vecNode[item.nDbIndex].m_szName
                                  : item.nKind == kMsg ? m_pDB->m_vecMsg[item.nDbIndex].m_szName
                                                       : m_pDB->m_vecSig[item.nDbIndex].m_szName;
            return AfxDbcText(name);
        }
        case Qt::DecorationRole:
            return ItemIcon(item.nKind, item.nDbIndex);
        case Qt::ToolTipRole: {
            const QString tip = ProblemTip(item.nKind, item.nDbIndex);
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        case ItemCodeRole:
            return MakeCode(item.nNode + 1, item.nMsg + 1, item.nSig + 1);
        case KindRole:
            return item.nKind;
        case DbIndexRole:
            return item.nDbIndex;
        case NodeIndexRole:
            return item.nNode;
        default:
            return {};
    }
}

Qt::ItemFlags CDBCTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
