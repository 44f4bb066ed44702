/*
 * Presents the open database as a tree for a view: the bus, its nodes, the messages each node
 * sends and their signals, with branches in between where a message is multiplexed. No item
 * objects exist for the plain levels; an index's internal id says what it stands for, ItemAt
 * decodes it, and index, parent and IndexOf build it again. SetDatabase prepares the lookup from
 * message to sender and the lists of further senders, while the branches of a message are laid out
 * in MuxChildren when first asked for and kept until the database changes. Problems are found by
 * kind and database index and only change icons and tips. The database and the problem list are
 * held by pointer, so both must outlive their use here.
 */
#include "DBCTreeModel.h"

#include <QFont>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

#include "DBCFileParsa.h"
#include "MuxText.h"
#include "TextCodec.h"
#include "TracePlot.h"

namespace {

// An index's internal id says what it stands for: three bits of kind, then
// the node index (node items), the message's index in the database
// (message items), that message index and the signal's row under it
// (signals of a message without multiplexing), the node and the row among
// its shared messages (shared items), or the entry of the items below a
// multiplexed message. Full-width positions, so any database fits.
static_assert(sizeof(quintptr) >= 8, "item ids need 64 bits");
constexpr int kKindShift = 61;
// The low 31 bits hold a row and the next 30 a message or node. SigId(5, 2) is thus kind 3 in the
// top bits, 5 shifted up by 31, and 2 at the bottom.
constexpr int kMsgShift = 31;
constexpr quintptr kLow31 = (quintptr(1) << 31) - 1;
constexpr quintptr kLow30 = (quintptr(1) << 30) - 1;  // the field between a row and the kind
enum : quintptr { kIdBus = 0, kIdNode = 1, kIdMsg = 2, kIdSig = 3, kIdShared = 4, kIdSub = 5 };

constexpr quintptr kBusId = kIdBus << kKindShift;
// Arguments of the id builders must not be negative: the sign would extend through the upper bits
// and overwrite the kind.
quintptr NodeId(int nNode) {
    return (kIdNode << kKindShift) | quintptr(nNode);
}
quintptr MsgId(int nMsg) {
    return (kIdMsg << kKindShift) | quintptr(nMsg);
}
quintptr SigId(int nMsg, int nRow) {
    return (kIdSig << kKindShift) | (quintptr(nMsg) << kMsgShift) | quintptr(nRow);
}
quintptr SharedId(int nNode, int nSlot) {
    return (kIdShared << kKindShift) | (quintptr(nNode) << kMsgShift) | quintptr(nSlot);
}
quintptr SubId(int nSub) {
    return (kIdSub << kKindShift) | quintptr(nSub);
}
quintptr IdKind(quintptr id) {
    // The type is unsigned, so the shift brings in zeros and no mask is needed.
    return id >> kKindShift;
}
// The node index of a node item, the message index of a message or signal
// item, the node of a shared item, the entry of an item below a multiplexed
// message.
int IdIndex(quintptr id) {
    // Ids made of two parts keep the index in the middle field, where the 30-bit mask cuts off the
    // kind above it; the others keep it at the bottom.
    const quintptr kind = IdKind(id);
    return static_cast<int>(kind == kIdSig || kind == kIdShared ? (id >> kMsgShift) & kLow30 : id & kLow31);
}
// The row of a signal item under its message, of a shared item under its node.
int IdSigRow(quintptr id) {
    return static_cast<int>(id & kLow31);
}

}  // namespace

CDBCTreeModel::CDBCTreeModel(QObject* pParent) : QAbstractItemModel(pParent) {}
CDBCTreeModel::~CDBCTreeModel() = default;

void CDBCTreeModel::SetIcons(const QIcon& bus, const QIcon& node, const QIcon& msg, const QIcon& sig) {
    // The order follows the kinds, since ItemIcon takes the icon at the kind minus one.
    m_icons[0] = bus;
    m_icons[1] = node;
    m_icons[2] = msg;
    m_icons[3] = sig;
}

// Shown when the rows are next painted: the tree fills the database first.
void CDBCTreeModel::SetProblems(const std::vector<DBCDIAG_T>* pProblems) {
    // Only the pointer is kept, and the keys below hold positions in the list. After a change to
    // the list this must be called again.
    m_pProblems = pProblems;
    m_vecProblemKey.clear();
    if (pProblems) {
        for (std::size_t i = 0; i < pProblems->size(); ++i) {
            const DBCDIAG_T& problem = (*pProblems)[i];
            // Problems tied to no object, or to a kind outside node to signal, get no key and so
            // mark no item.
            if (problem.m_nObject >= 0 && problem.m_nObjKind >= kNode && problem.m_nObjKind <= kSig)
                m_vecProblemKey.push_back({problem.m_nObjKind, problem.m_nObject, static_cast<int>(i)});
        }
        // ProblemsOf searches by halving, which needs the keys in order.
        std::sort(m_vecProblemKey.begin(), m_vecProblemKey.end());
    }
}

// Positions in the problem list for one object; empty when it has none. The problem number -1 in
// the search key sorts before every real position, so the search lands on the object's first
// entry.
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
    // A lower severity is worse, and 3 stands for nothing found. Problems of severity 2 and 1 on
    // one object give 1, the warning's dot.
    int nWorst = 3;
    for (int n : ProblemsOf(nKind, nDbIndex)) nWorst = std::min<int>(nWorst, (*m_pProblems)[n].m_nSeverity);
    if (nWorst > 2) return plain;
    // Marked icons are drawn once for each kind and severity and then reused, as this runs
    // whenever a row is painted.
    QIcon& marked = m_marked[nKind - kNode][nWorst];
    if (marked.isNull()) {
        // A dot in the bottom right corner: red for an error, amber for a
        // warning, blue for a note.
        static const QColor kColors[3] = {QColor(220, 30, 30), QColor(240, 160, 0), QColor(40, 110, 220)};
        QPixmap pixmap = plain.pixmap(16, 16);
        // An item without an icon yields a null pixmap, which cannot be painted on; a transparent
        // one lets the dot show all the same.
        if (pixmap.isNull()) pixmap = QPixmap(16, 16), pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(kColors[nWorst]);
        // On a pixmap 16 wide the circle spans 7.5 to 15.5, and the pen adds half a pixel on
        // either side, so the white rim ends just at the edge.
        painter.drawEllipse(QRectF(pixmap.width() - 8.5, pixmap.height() - 8.5, 8, 8));
        // Painting has to be finished before the icon takes the pixmap.
        painter.end();
        marked = QIcon(pixmap);
    }
    return marked;
}

// One line per problem up to ten, then a count of the rest: 13 problems give ten lines and "and 3
// more". The result is empty when there are none, which the tooltip code relies on.
QString CDBCTreeModel::ProblemTip(int nKind, int nDbIndex) const {
    const std::vector<int> vec = ProblemsOf(nKind, nDbIndex);
    if (vec.empty()) return {};
    constexpr int kMaxLines = 10;
    static const char* const kSeverity[] = {QT_TR_NOOP("error"), QT_TR_NOOP("warning"), QT_TR_NOOP("note")};
    QStringList lines;
    for (std::size_t i = 0; i < vec.size() && i < kMaxLines; ++i) {
        const DBCDIAG_T& problem = (*m_pProblems)[static_cast<std::size_t>(vec[i])];
        // Severity and text go in through a single call, which replaces both markers in one pass.
        // A text from the file that itself contains something like %3 is therefore left as it is.
        lines << tr("line %1: %2: %3")
                     .arg(problem.m_nLine)
                     .arg(tr(kSeverity[problem.m_nSeverity < 3 ? problem.m_nSeverity : 0]),
                          AfxEngineText(problem.m_text, EngineArgs::fileText));
    }
    if (vec.size() > kMaxLines) lines << tr("and %1 more").arg(vec.size() - kMaxLines);
    return lines.join(QLatin1Char('\n'));
}

// Further calls do nothing. The flag changes between the begin and end calls because rowCount and
// RootIndex read it.
void CDBCTreeModel::CreateRoot() {
    if (m_bRoot) return;
    beginInsertRows({}, 0, 0);
    m_bRoot = true;
    endInsertRows();
}

QModelIndex CDBCTreeModel::RootIndex() const {
    return m_bRoot ? createIndex(0, 0, kBusId) : QModelIndex();
}

// Null only empties the tree. Otherwise the old rows are removed completely before the new ones
// are announced, since ids of the old database mean nothing in the new one.
void CDBCTreeModel::SetDatabase(const CDBCFileParsa* pDB) {
    // Rows come and go under the bus item, so it keeps its place, its
    // expansion and its selection.
    QModelIndex root = RootIndex();
    if (m_pDB) {
        // Counted while the old database is still set, as NodeCount gives 0 afterwards. With no
        // nodes there is no row range to announce, so the begin and end calls are both skipped.
        int n = NodeCount();
        if (m_bRoot && n > 0) beginRemoveRows(root, 0, n - 1);
        m_pDB = nullptr;
        m_vecMsgNode.clear();
        // The problems name objects of the old database by index, so they go with it; those of the
        // new one have to be set after this call.
        m_pProblems = nullptr;
        m_vecProblemKey.clear();
        m_vecShared.clear();
        m_vecMuxLayout.clear();
        m_vecMuxTop.clear();
        m_vecSub.clear();
        m_vecBranch.clear();
        if (m_bRoot && n > 0) endRemoveRows();
    }
    if (!pDB) return;
    int n = static_cast<int>(pDB->m_vecNode.size());
    if (m_bRoot && n > 0) beginInsertRows(root, 0, n - 1);
    // Set before the loops because TxCount reads the nodes through it.
    m_pDB = pDB;
    // -1 marks a message that no node's range covers. It gets no item, and IndexOf returns an
    // invalid index for it.
    m_vecMsgNode.assign(pDB->m_vecMsg.size(), -1);
    for (int i = 0; i < n; ++i) {
        int first = pDB->m_vecNode[i].m_nFirstTxMsg;
        for (int j = 0, count = TxCount(i); j < count; ++j) m_vecMsgNode[first + j] = i;
    }
    // The further senders of each message, in the order the file gives them.
    m_vecShared.assign(static_cast<size_t>(n), {});
    for (size_t m = 0; m < pDB->m_vecMsg.size(); ++m) {
        const CIndexList<2>& tx = pDB->m_vecMsg[m].m_vecTxNode;
        // A message with one sender has nobody to share with, and one without an owning node has
        // no item that a shared one could refer to.
        if (tx.size() < 2 || m_vecMsgNode[m] < 0) continue;
        // With senders 2, 0 and 5 and node 2 as the owner, the message is added to the shared
        // lists of nodes 0 and 5. Sender indexes outside the node table are passed over.
        for (size_t i = 0; i < tx.size(); ++i)
            if (tx[i] != m_vecMsgNode[m] && tx[i] >= 0 && tx[i] < n)
                m_vecShared[static_cast<size_t>(tx[i])].push_back(static_cast<int32_t>(m));
    }
    // -2 means not looked at yet, -1 no multiplexing, and 0 or more the message's place in
    // m_vecMuxTop.
    m_vecMuxLayout.assign(pDB->m_vecMsg.size(), -2);
    if (m_bRoot && n > 0) endInsertRows();
}

int CDBCTreeModel::NodeCount() const {
    return m_pDB ? static_cast<int>(m_pDB->m_vecNode.size()) : 0;
}

// The node's message count, cut to what the message table holds: with 10 messages, a first one of
// 8 and a count of 5, the result is 2. A negative first index or one past the end gives 0. Needs a
// database.
int CDBCTreeModel::TxCount(int nNode) const {
    const DBCNODE_T& node = m_pDB->m_vecNode[nNode];
    int room = static_cast<int>(m_pDB->m_vecMsg.size()) - node.m_nFirstTxMsg;
    return node.m_nFirstTxMsg < 0 ? 0 : std::clamp(node.m_nTxMsgCount, 0, std::max(room, 0));
}

int CDBCTreeModel::SharedCount(int nNode) const {
    return nNode >= 0 && static_cast<size_t>(nNode) < m_vecShared.size()
               ? static_cast<int>(m_vecShared[static_cast<size_t>(nNode)].size())
               : 0;
}

// Returns the new entry's position, which becomes part of item ids, so entries must not be moved
// or removed while the database is set. The vector may reallocate here: keep positions across
// calls, not references.
int32_t CDBCTreeModel::AddSub(int nMsg, int32_t nParent, int32_t nRow, int32_t nSig, int32_t nBranch) const {
    m_vecSub.push_back({nMsg, nParent, nRow, nSig, nBranch, {}});
    return static_cast<int32_t>(m_vecSub.size() - 1);
}

// The top rows of a multiplexed message, or null for a plain one, whose rows are then simply its
// signals. The pointer leads into m_vecMuxTop, which may grow when another message is laid out, so
// use it before the next call.
const std::vector<int32_t>* CDBCTreeModel::MuxChildren(int nMsg) const {
    if (!m_pDB || nMsg < 0 || static_cast<size_t>(nMsg) >= m_vecMuxLayout.size()) return nullptr;
    int32_t& layout = m_vecMuxLayout[static_cast<size_t>(nMsg)];
    if (layout == -2) {
        // Set ahead of the early return, so that a plain message is searched only once.
        layout = -1;
        const int first = m_pDB->m_vecMsg[static_cast<size_t>(nMsg)].m_nFirstSig;
        const int end = first + SigCount(nMsg);
        // m_vecMux is ordered by signal: is any signal of the message in it?
        auto it = std::lower_bound(m_pDB->m_vecMux.begin(), m_pDB->m_vecMux.end(), first,
                                   [](const DBCMUX_T& mux, int n) { return mux.m_nSig < n; });
        // The search finds the first entry at or after the message's first signal; if that lies at
        // or past the end, it belongs to a later message.
        if (it == m_pDB->m_vecMux.end() || it->m_nSig >= end) return nullptr;
        const std::vector<MUXBRANCH_T> vecBranch = GetMuxBranches(*m_pDB, nMsg);
        // The branches of all messages share one vector. With 6 already stored, branch 2 of this
        // message is kept as 8.
        const int32_t nBranchBase = static_cast<int32_t>(m_vecBranch.size());
        m_vecBranch.insert(m_vecBranch.end(), vecBranch.begin(), vecBranch.end());
        std::vector<int32_t> top;
        // The branches of multiplexor nMux under nParent (-1 the message),
        // each holding its signals, then the branches of the multiplexors
        // among them. Chains of multiplexors never loop.
        auto addBranches = [&](auto& self, int nMux, int32_t nParent, std::vector<int32_t>& rows) -> void {
            for (size_t b = 0; b < vecBranch.size(); ++b) {
                if (vecBranch[b].m_nMuxSig != nMux) continue;
                // A signal of -1 is what tells a branch from a signal entry later. The row is the
                // number of rows already in the list it joins.
                const int32_t branch = AddSub(nMsg, nParent, static_cast<int32_t>(rows.size()), -1,
                                              nBranchBase + static_cast<int32_t>(b));
                rows.push_back(branch);
                // Collected apart from the branch's entry, because each AddSub may move m_vecSub
                // and with it that entry's own list.
                std::vector<int32_t> children;
                for (int32_t nSig : vecBranch[b].m_vecSig)
                    children.push_back(AddSub(nMsg, branch, static_cast<int32_t>(children.size()), nSig, -1));
                // A second pass, so that the branches of nested multiplexors follow all signals of
                // this branch. They become siblings of the multiplexor's signal, not its children.
                for (int32_t nSig : vecBranch[b].m_vecSig)
                    if (m_pDB->IsMultiplexor(nSig)) self(self, nSig, branch, children);
                // Looked up again by position, since the recursion may have moved the entries.
                m_vecSub[static_cast<size_t>(branch)].vecChild = std::move(children);
            }
        };
        // Signals that no multiplexor selects stay under the message (also
        // one whose multiplexor is missing, so that none is lost), then the
        // branches of the multiplexors that nothing selects.
        for (int nSig = first; nSig < end; ++nSig) {
            const DBCMUX_T* pMux = m_pDB->FindMux(nSig);
            if (!pMux || pMux->m_nMuxSig < 0)
                top.push_back(AddSub(nMsg, -1, static_cast<int32_t>(top.size()), nSig, -1));
        }
        for (int nSig = first; nSig < end; ++nSig)
            if (!m_pDB->FindMux(nSig) && m_pDB->IsMultiplexor(nSig)) addBranches(addBranches, nSig, -1, top);
        // The size before the push is the index the list is about to get.
        layout = static_cast<int32_t>(m_vecMuxTop.size());
        m_vecMuxTop.push_back(std::move(top));
    }
    return layout < 0 ? nullptr : &m_vecMuxTop[static_cast<size_t>(layout)];
}

QModelIndex CDBCTreeModel::SubIndex(int32_t nSub) const {
    return createIndex(m_vecSub[static_cast<size_t>(nSub)].nRow, 0, SubId(nSub));
}

// Cut to the signal table in the same way as TxCount does for messages.
int CDBCTreeModel::SigCount(int nMsgIndex) const {
    const DBCMSG_T& msg = m_pDB->m_vecMsg[nMsgIndex];
    int room = static_cast<int>(m_pDB->m_vecSig.size()) - msg.m_nFirstSig;
    return msg.m_nFirstSig < 0 ? 0 : std::clamp(msg.m_nSigCount, 0, std::max(room, 0));
}

// The reverse of the id builders. The bus, an invalid index or an empty model gives an item left
// at its defaults. nNode is the message's first sender and nUnderNode the node the row hangs
// under; they differ only for shared items.
CDBCTreeModel::Item CDBCTreeModel::ItemAt(const QModelIndex& index) const {
    Item item;
    if (!index.isValid() || !m_pDB) return item;
    quintptr id = index.internalId();
    // A message's item as its first sender shows it.
    auto message = [&](int m) {
        item.nKind = kMsg;
        item.nNode = item.nUnderNode = m_vecMsgNode[m];
        // Counted within the sender: message 7 of a node whose first message is 4 becomes 3.
        item.nMsg = m - m_pDB->m_vecNode[item.nNode].m_nFirstTxMsg;
        item.nDbIndex = m;
    };
    auto signal = [&](int m, int nSig) {
        message(m);
        item.nKind = kSig;
        item.nSig = nSig - m_pDB->m_vecMsg[m].m_nFirstSig;
        item.nDbIndex = nSig;
    };
    switch (IdKind(id)) {
        case kIdNode:
            item.nKind = kNode;
            item.nNode = item.nUnderNode = item.nDbIndex = IdIndex(id);
            break;
        case kIdMsg:
            message(IdIndex(id));
            break;
        case kIdSig: {
            int m = IdIndex(id);
            signal(m, m_pDB->m_vecMsg[m].m_nFirstSig + IdSigRow(id));
            break;
        }
        case kIdShared: {
            int node = IdIndex(id);
            // Filled in as the first sender's item, so a shared row leads to the same database
            // message; only the next two fields set it apart.
            message(m_vecShared[static_cast<size_t>(node)][static_cast<size_t>(IdSigRow(id))]);
            item.bShared = true;
            item.nUnderNode = node;
            break;
        }
        case kIdSub: {
            const SubItem& sub = m_vecSub[static_cast<size_t>(IdIndex(id))];
            if (sub.nSig >= 0) {
                signal(sub.nMsg, sub.nSig);
            } else {
                // A branch answers with its message's kind and index. Code that must tell the two
                // apart has to check bBranch.
                message(sub.nMsg);
                item.bBranch = true;
            }
            break;
        }
        default:
            break;
    }
    return item;
}

// Finds the item to select for a database object. For a message it gives the one under its first
// sender, not a shared one, and never a branch. The index is invalid when the object has no place
// in the tree.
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
            if (row < 0 || row >= SigCount(m)) return {};
            // Lays out the message if that has not happened yet, so a signal can be found before
            // its message was ever expanded.
            if (const std::vector<int32_t>* pTop = MuxChildren(m)) {
                // The signal's first place in the message's branches: its
                // items were made together, from its first top item on.
                for (size_t i = pTop->empty() ? m_vecSub.size() : static_cast<size_t>(pTop->front());
                     i < m_vecSub.size() && m_vecSub[i].nMsg == m; ++i)
                    if (m_vecSub[i].nSig == nDbIndex) return SubIndex(static_cast<int32_t>(i));
                return {};
            }
            // For a plain message the row is the signal's offset from the message's first signal.
            return createIndex(row, 0, SigId(m, row));
        }
        default:
            return {};
    }
}

// One byte per level, counted from 1, with 0 for a level that does not apply: the third message of
// the second node adds 0x020300 to the bus code.
uint32_t CDBCTreeModel::MakeCode(int nNodeNo, int nMsgNo, int nSigNo) {
    return kBusCode | (static_cast<uint32_t>(nNodeNo & 0xFF) << 16) |
           (static_cast<uint32_t>(nMsgNo & 0xFF) << 8) | static_cast<uint32_t>(nSigNo & 0xFF);
}

bool CDBCTreeModel::CodeHoldsItem(const Item& item) {
    // Codes count from 1, so index 254 becomes 255 and still fits, while 255 would become 256 and
    // be masked to 0.
    return item.nNode < 255 && item.nMsg < 255 && item.nSig < 255;
}

// How many messages come before the item's node, or how many signals before the item's message.
// With 3 and 2 messages in the first two nodes, any message of the third gets 5; its own place in
// the node is not added. Other kinds give 0.
int CDBCTreeModel::DiagramBase(const Item& item) const {
    int base = 0;
    if (!m_pDB) return base;
    if (item.nKind == kMsg) {
        for (int n = 0; n < item.nNode; ++n) base += TxCount(n);
    } else if (item.nKind == kSig) {
        for (int n = 0; n <= item.nNode; ++n) {
            int first = m_pDB->m_vecNode[n].m_nFirstTxMsg;
            // Earlier nodes count in full, the item's own node only up to its message.
            int count = n == item.nNode ? item.nMsg : TxCount(n);
            for (int j = 0; j < count; ++j) base += SigCount(first + j);
        }
    }
    return base;
}

// Must accept exactly the rows that rowCount reports and give each the id that parent and IndexOf
// would build, or the view's stored indexes no longer match.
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
            // Own messages come first, shared ones after them. With 4 own and 2 shared, row 5 is
            // shared slot 1.
            int own = TxCount(node);
            if (row < own) return createIndex(row, 0, MsgId(m_pDB->m_vecNode[node].m_nFirstTxMsg + row));
            return row - own < SharedCount(node) ? createIndex(row, 0, SharedId(node, row - own))
                                                 : QModelIndex();
        }
        case kIdMsg: {
            int m = IdIndex(id);
            if (const std::vector<int32_t>* pTop = MuxChildren(m))
                return row < static_cast<int>(pTop->size()) ? SubIndex((*pTop)[static_cast<size_t>(row)])
                                                            : QModelIndex();
            return row < SigCount(m) ? createIndex(row, 0, SigId(m, row)) : QModelIndex();
        }
        case kIdSub: {
            const SubItem& sub = m_vecSub[static_cast<size_t>(IdIndex(id))];
            return row < static_cast<int>(sub.vecChild.size())
                       ? SubIndex(sub.vecChild[static_cast<size_t>(row)])
                       : QModelIndex();
        }
        // Signals and shared items have no rows below them.
        default:
            return {};
    }
}

// Each parent is rebuilt with its own row as well as its id, because Qt compares both when it
// matches indexes.
QModelIndex CDBCTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || !m_pDB) return {};
    quintptr id = child.internalId();
    auto messageIndex = [&](int m) {
        return createIndex(m - m_pDB->m_vecNode[m_vecMsgNode[m]].m_nFirstTxMsg, 0, MsgId(m));
    };
    switch (IdKind(id)) {
        case kIdNode:
            return RootIndex();
        case kIdMsg:
            return createIndex(m_vecMsgNode[IdIndex(id)], 0, NodeId(m_vecMsgNode[IdIndex(id)]));
        case kIdShared:
            // The node that lists the shared row, not the message's first sender.
            return createIndex(IdIndex(id), 0, NodeId(IdIndex(id)));
        case kIdSig:
            return messageIndex(IdIndex(id));
        case kIdSub: {
            const SubItem& sub = m_vecSub[static_cast<size_t>(IdIndex(id))];
            // -1 means the entry sits directly under the message; otherwise the parent is a
            // branch.
            return sub.nParent < 0 ? messageIndex(sub.nMsg) : SubIndex(sub.nParent);
        }
        default:
            return {};
    }
}

int CDBCTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return m_bRoot ? 1 : 0;
    // By Qt's convention only the first column has children.
    if (parent.column() != 0 || !m_pDB) return 0;
    quintptr id = parent.internalId();
    switch (IdKind(id)) {
        case kIdBus:
            return NodeCount();
        case kIdNode:
            return TxCount(IdIndex(id)) + SharedCount(IdIndex(id));
        case kIdMsg: {
            // Asking for the row count is enough to have the branches of a message laid out.
            const std::vector<int32_t>* pTop = MuxChildren(IdIndex(id));
            return pTop ? static_cast<int>(pTop->size()) : SigCount(IdIndex(id));
        }
        case kIdSub:
            return static_cast<int>(m_vecSub[static_cast<size_t>(IdIndex(id))].vecChild.size());
        default:
            return 0;
    }
}

int CDBCTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant CDBCTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Answered before ItemAt, which has nothing to say about the bus, and without needing a
    // database, so the root shows in an empty tree too.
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
            // Tested before the name is taken, as the branch's kind would otherwise bring up the
            // message's name.
            if (item.bBranch) {
                const SubItem& sub = m_vecSub[static_cast<size_t>(IdIndex(index.internalId()))];
                return MuxBranchText(*m_pDB, m_vecBranch[static_cast<size_t>(sub.nBranch)]);
            }
            const CDBCText name = item.nKind == kNode  ? m_pDB->m_vecNode[item.nDbIndex].m_szName
                                  : item.nKind == kMsg ? m_pDB->m_vecMsg[item.nDbIndex].m_szName
                                                       : m_pDB->m_vecSig[item.nDbIndex].m_szName;
            if (item.bShared) return tr("%1 (shared)").arg(AfxDbcText(name));
            return AfxDbcText(name);
        }
        case Qt::ToolTipRole: {
            QStringList tip;
            if (item.bShared)
                tip << tr("Also sent by this node; shown with its signals under %1, its first sender")
                           .arg(AfxDbcText(m_pDB->m_vecNode[item.nNode].m_szName));
            // A branch would only repeat the problems of its message, so it gets none. An object
            // without problems adds an empty string, which is removed next to avoid a blank line.
            if (!item.bBranch) tip << ProblemTip(item.nKind, item.nDbIndex);
            tip.removeAll(QString());
            return tip.isEmpty() ? QVariant() : QVariant(tip.join(QLatin1Char('\n')));
        }
        case Qt::FontRole:
            if (item.bShared || item.bBranch) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            return {};
        case Qt::DecorationRole:
            return item.bBranch ? QVariant() : QVariant(ItemIcon(item.nKind, item.nDbIndex));
        case ItemCodeRole:
            // A shared row carries the code of the message under its first sender.
            return MakeCode(item.nNode + 1, item.nMsg + 1, item.nSig + 1);
        case KindRole:
            return item.nKind;
        case DbIndexRole:
            return item.nDbIndex;
        case NodeIndexRole:
            // The node the row hangs under, so that choosing a shared row refers to that node and
            // not to the first sender.
            return item.nUnderNode;
        default:
            return {};
    }
}

Qt::ItemFlags CDBCTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Branches report the message kind and thus cannot be dragged.
    return ItemAt(index).nKind == kSig ? f | Qt::ItemIsDragEnabled : f;
}

QStringList CDBCTreeModel::mimeTypes() const {
    return {QLatin1String(kSignalMimeType)};
}

// Carries the first signal among the indexes as decimal text, "42" for signal 42; further ones are
// ignored. The caller owns the result, and null tells the view that there is nothing to drag.
QMimeData* CDBCTreeModel::mimeData(const QModelIndexList& indexes) const {
    for (const QModelIndex& i : indexes) {
        const Item item = ItemAt(i);
        if (item.nKind != kSig) continue;
        auto* pMime = new QMimeData;
        pMime->setData(QLatin1String(kSignalMimeType), QByteArray::number(item.nDbIndex));
        return pMime;
    }
    return nullptr;
}
