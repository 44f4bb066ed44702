// The database tree as an item model: the bus item, its nodes, the messages
// each node sends and their signals, read from the database when shown.
//
// A multiplexed message holds its plain signals (and its multiplexor), then
// a branch per value or range of the multiplexor holding the signals it
// selects, a nested multiplexor's branches inside its own branch. A message
// that several nodes send stands with its signals under the first, and as a
// shared item without children under each of the others.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <cstdint>
#include <vector>

#include "MuxChoice.h"

class CDBCFileParsa;
struct DBCDIAG_T;

class CDBCTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // Item kinds; the values are the diagram's entity kinds.
    enum Kind { kBus = 1, kNode = 2, kMsg = 3, kSig = 4 };
    enum Role {
        ItemCodeRole = Qt::UserRole,  // uint32 item code, positions cut to a byte each
        KindRole,                     // Kind
        DbIndexRole,                  // index in the database's list of that kind (-1 for the bus)
        NodeIndexRole,                // index of the item's node (-1 for the bus)
    };
    static constexpr uint32_t kBusCode = 0x01000000;

    // An item's place: its node's index, its message's position among the
    // node's messages, its signal's position among the message's signals
    // (each -1 above the item's level), and its index in the database list.
    // A branch and a shared message are message items (they select their
    // message) with a mark; the node under which an item stands can then
    // differ from its message's node.
    struct Item {
        Kind nKind = kBus;
        int nNode = -1;
        int nMsg = -1;
        int nSig = -1;
        int nDbIndex = -1;
        bool bBranch = false;
        bool bShared = false;
        int nUnderNode = -1;  // the node item above it
    };

    explicit CDBCTreeModel(QObject* pParent = nullptr);
    ~CDBCTreeModel() override;

    // The pictures of the bus, node, message and signal items.
    void SetIcons(const QIcon& bus, const QIcon& node, const QIcon& msg, const QIcon& sig);
    // Inserts the bus item; until then the model is empty.
    void CreateRoot();
    QModelIndex RootIndex() const;
    // Shows the database's nodes under the bus item; null removes them.
    void SetDatabase(const CDBCFileParsa* pDB);
    const CDBCFileParsa* GetDatabase() const { return m_pDB; }
    // The problems of the database shown, which the caller keeps alive while
    // it is shown: items of objects with problems get a mark on their icon
    // (its colour by the worst) and list them in their tooltip. Null: none.
    void SetProblems(const std::vector<DBCDIAG_T>* pProblems);
    // Positions in the problem list of those of an object, in list order.
    std::vector<int> ProblemsOf(int nKind, int nDbIndex) const;

    Item ItemAt(const QModelIndex& index) const;
    // The item of a database object of that kind (the bus, a node, a message
    // or signal that a node sends); invalid when the tree has none.
    QModelIndex IndexOf(int nKind, int nDbIndex) const;
    // The code of an item from its 1-based numbers (0: not at that level).
    static uint32_t MakeCode(int nNodeNo, int nMsgNo, int nSigNo);
    // True when each of the item's numbers fits the byte its code gives it.
    static bool CodeHoldsItem(const Item& item);
    // How many entities of the item's level come before the item's parent
    // in tree order: messages under the preceding nodes for a message,
    // signals under the preceding messages for a signal, 0 for a node.
    int DiagramBase(const Item& item) const;

public:  // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A signal drags onto a plot of the Trace sheet.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    // An item below a multiplexed message: a signal or a branch.
    struct SubItem {
        int32_t nMsg = -1;
        int32_t nParent = -1;  // the branch above, -1 for the message
        int32_t nRow = 0;
        int32_t nSig = -1;     // the signal's database index; -1 for a branch
        int32_t nBranch = -1;  // into m_vecBranch
        std::vector<int32_t> vecChild;
    };

    int NodeCount() const;
    int TxCount(int nNode) const;
    int SharedCount(int nNode) const;
    int SigCount(int nMsgIndex) const;
    // The icon of an item of that kind, marked for its worst problem.
    QIcon ItemIcon(int nKind, int nDbIndex) const;
    QString ProblemTip(int nKind, int nDbIndex) const;
    // The items directly under a multiplexed message, made when first
    // asked for; null for a message without multiplexing.
    const std::vector<int32_t>* MuxChildren(int nMsg) const;
    int32_t AddSub(int nMsg, int32_t nParent, int32_t nRow, int32_t nSig, int32_t nBranch) const;
    QModelIndex SubIndex(int32_t nSub) const;

    const CDBCFileParsa* m_pDB = nullptr;
    bool m_bRoot = false;
    // Node of each message that a node sends, -1 for the others.
    std::vector<int32_t> m_vecMsgNode;
    // The messages each node sends besides those it is the first sender of.
    std::vector<std::vector<int32_t>> m_vecShared;
    // Per message: -2 not looked at, -1 not multiplexed, else its entry in
    // m_vecMuxTop.
    mutable std::vector<int32_t> m_vecMuxLayout;
    mutable std::vector<std::vector<int32_t>> m_vecMuxTop;
    mutable std::vector<SubItem> m_vecSub;
    mutable std::vector<MUXBRANCH_T> m_vecBranch;
    QIcon m_icons[4];
    const std::vector<DBCDIAG_T>* m_pProblems = nullptr;
    // (kind, index, position in the problem list) of the problems with an
    // object, sorted: an object's are found by a binary search.
    struct ProblemKey {
        int nKind, nDbIndex, nProblem;
        auto operator<=>(const ProblemKey&) const = default;
    };
    std::vector<ProblemKey> m_vecProblemKey;
    // Node, message and signal icons marked as having an error, a warning
    // or a note; made when first shown.
    mutable QIcon m_marked[3][3];
};
