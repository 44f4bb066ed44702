// The tables of the project page beside its attributes: value tables,
// signal groups, environment variables and relation attributes, one row per
// record in file order (signal groups by message), each a sortable list.
#pragma once

#include <QString>

#include "ReportModel.h"

class CDBCFileParsa;

class CProjectTableModel : public CReportModel {
    Q_OBJECT
public:
    enum Table { kValueTables, kSignalGroups, kEnvVars, kRelAttrs, kTableCount };

    explicit CProjectTableModel(Table nTable, QObject* pParent = nullptr);

    void SetDatabase(const CDBCFileParsa* pDB);
    void Clear() { SetDatabase(nullptr); }
    Table GetTable() const { return m_nTable; }
    // The rows the table has in a database.
    static int RowCount(const CDBCFileParsa& db, Table nTable);
    // The name the page's chooser gives a table.
    static QString TableTitle(Table nTable);

public:  // CReportModel
    QString ItemText(int nItem, int nColumn) const override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;

private:
    Table m_nTable;
    const CDBCFileParsa* m_pDB = nullptr;
};

// The VERSION text and the bit timing, for the line above the tables;
// empty when the file gives neither.
QString ProjectVersionText(const CDBCFileParsa& db);
