// The signal list of the signal page: one row per signal of the database,
// in database order, each cell's text made when it is shown.
#pragma once

#include <QAbstractTableModel>

#include "DBCFileParsa.h"
#include "DetailControls.h"

class CSigListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { COL_COUNT = 15 };

    explicit CSigListModel(QObject* pParent = nullptr);

    void SetDatabase(const CDBCFileParsa* pDB);
    void Clear() { SetDatabase(nullptr); }

    static const LISTCOLUMN* Columns();
    // The text of one cell, as the list shows it.
    QString CellText(int nSig, int nColumn) const;

public:  // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int role) const override;

private:
    const CDBCFileParsa* m_pDB = nullptr;
    int m_nRows = 0;
};
