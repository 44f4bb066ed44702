// What a node receives as a table model: one row per received signal with
// its sender and message, each row read from the database when shown.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

class CDBCFileParsa;

class CNodeRxModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kColNode = 0, kColMsg = 1, kColSig = 2 };

    explicit CNodeRxModel(QObject* pParent = nullptr);
    ~CNodeRxModel() override;

    // Inserts the NODE, MSG and SIG columns; until then the model has none.
    void CreateColumns();
    // Removes every row.
    void Clear();
    // Appends the rows of node nNode (its index + 1): one per signal of each
    // message the node receives. The sender's name shows where it differs
    // from the row above, the message's on its first row.
    void Append(const CDBCFileParsa* pDB, int nNode);
    QString CellText(int nRow, int nColumn) const;
    // What a cell stands for, empty or not: the row's sender (kind 2), its
    // message (3) or its signal (4), by index in the database's lists.
    // False when there is none (a sender that is no node).
    bool CellObject(int nRow, int nColumn, int& nKind, int& nIndex) const;

public:  // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // The rows one Append added: where they start, and where each of the
    // node's receive records starts among them.
    struct Fill {
        const CDBCFileParsa* pDB = nullptr;
        int nNode = 0;
        int nFirstRow = 0;
        std::vector<int32_t> vecRecordRow;
    };
    // The row's fill, receive record and position in the record's signals.
    struct RowRef {
        const Fill* pFill = nullptr;
        int nRecord = 0;
        int nSig = 0;
    };
    RowRef Locate(int nRow) const;
    int SenderOf(const RowRef& ref) const;

    bool m_bColumns = false;
    int m_nRows = 0;
    std::vector<Fill> m_vecFill;
};
