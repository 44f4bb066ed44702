// The signal list of the signal page: one row per signal of the database,
// in database order unless sorted, each cell's text made when it is shown.
#pragma once

#include "DBCFileParsa.h"
#include "ReportModel.h"

class CSigListModel : public CReportModel {
    Q_OBJECT
public:
    // The definition's columns, then what the rest of the file says of the
    // signal: multiplexor and selecting values, signal groups, and the value
    // table its value descriptions copy.
    enum { COL_COUNT = 21 };

    explicit CSigListModel(QObject* pParent = nullptr);

    void SetDatabase(const CDBCFileParsa* pDB);
    void Clear() { SetDatabase(nullptr); }

    static const LISTCOLUMN* StaticColumns();
    // The text of one cell of signal nSig, as the list shows it.
    QString CellText(int nSig, int nColumn) const { return ItemText(nSig, nColumn); }

public:  // CReportModel
    QString ItemText(int nSig, int nColumn) const override;
    // A row drags its signal onto a plot of the Trace sheet.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

protected:
    bool SortNumber(int nSig, int nColumn, double& rValue) const override;
    bool SortBytes(int nSig, int nColumn, std::string_view& rBytes) const override;

private:
    // The number a numeric column shows for signal nSig; false for the others.
    bool NumberOf(int nSig, int nColumn, double& rValue) const;

    const CDBCFileParsa* m_pDB = nullptr;
};
