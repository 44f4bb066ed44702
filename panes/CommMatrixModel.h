// The communication matrix of the project page: a row per message (its
// identifier as on the bus, name, length and cycle time) and a column per
// node, each cell "Tx", "Rx (N)" with the number of the message's signals the
// node receives, both, or empty; the rows narrowed by search words.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "CommMatrix.h"
#include "DetailControls.h"
#include "ReportModel.h"

class CDBCFileParsa;

class CCommMatrixModel : public CReportModel {
    Q_OBJECT
public:
    // The columns before the nodes'.
    enum { COL_ID, COL_NAME, COL_LENGTH, COL_CYCLE, COL_FIRST_NODE };

    explicit CCommMatrixModel(QObject* pParent = nullptr);

    // A column per node of the database, a row per message; null empties it.
    void SetDatabase(const CDBCFileParsa* pDB);
    void Clear() { SetDatabase(nullptr); }
    // Shows the messages that the search words find (as the search box
    // reads them): the message, one of its signals, or a node that sends or
    // receives it. Empty shows every message. False, with the query's error
    // in rError, for words that cannot be read; the rows are then as before.
    bool SetFilter(const QString& strWords, QString& rError);
    const QString& GetFilter() const { return m_strFilter; }

    // The message an item (a row in file order) is, and the node a column
    // is (-1 for the message's own columns).
    int MessageOf(int nItem) const;
    int NodeOf(int nColumn) const { return nColumn >= COL_FIRST_NODE ? nColumn - COL_FIRST_NODE : -1; }

public:  // CReportModel
    QString Heading(int nColumn) const override;
    QString ItemText(int nItem, int nColumn) const override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;
    bool SortBytes(int nItem, int nColumn, std::string_view& rBytes) const override;

private:
    void ShowMessages(std::vector<int32_t> vecMsg);

    // The matrix, read from the database when a cell is first shown: the
    // project page opens on its attributes, and a large file's matrix has
    // millions of cells.
    const CCommMatrix& Matrix() const;

    const CDBCFileParsa* m_pDB = nullptr;
    mutable std::optional<CCommMatrix> m_matrix;
    std::vector<LISTCOLUMN> m_vecColumns;
    std::vector<int32_t> m_vecMsg;  // the messages shown, in file order
    QString m_strFilter;
};
