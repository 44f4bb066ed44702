// What a node receives as a table model: one row per received signal with
// its sender and message, each row read from the database when shown.
#pragma once

#include <cstdint>
#include <vector>

#include "ReportModel.h"

class CDBCFileParsa;

class CNodeRxModel : public CReportModel {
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
    // The text row nRow shows in a column.
    QString CellText(int nRow, int nColumn) const { return DisplayText(nRow, nColumn); }
    // The database indices behind an item: the sender (-1 for none), the
    // message and the signal.
    struct ItemRef {
        int nSender = -1;
        int nMsg = -1;
        int nSig = -1;
    };
    ItemRef RefOf(int nItem) const;

public:  // CReportModel
    QString ItemText(int nItem, int nColumn) const override;
    // In file order the names follow the lists' grouping: the sender where it
    // changes, the message on the first row of its signals. Sorted, a name
    // shows where it differs from the row above.
    QString DisplayText(int nRow, int nColumn) const override;

protected:
    bool SortBytes(int nItem, int nColumn, std::string_view& rBytes) const override;

private:
    // The rows one Append added: where they start, and where each of the
    // node's receive records starts among them.
    struct Fill {
        const CDBCFileParsa* pDB = nullptr;
        int nNode = 0;
        int nFirstRow = 0;
        std::vector<int32_t> vecRecordRow;
    };
    // The item's fill, receive record and position in the record's signals.
    struct RowRef {
        const Fill* pFill = nullptr;
        int nRecord = 0;
        int nSig = 0;
    };
    RowRef Locate(int nItem) const;
    int SenderOf(const RowRef& ref) const;
    std::string_view NameBytes(int nItem, int nColumn) const;

    std::vector<Fill> m_vecFill;
};
