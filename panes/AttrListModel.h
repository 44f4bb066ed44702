// The rows of an attribute list: one per attribute definition, with the
// value the shown object (the database, a message or a signal) has for it.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "DBCFileParsa.h"
#include "DetailControls.h"

class CAttrListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { COL_INDEX, COL_NAME, COL_DEFAULT, COL_SETTING, COL_TYPE, COL_DATA, COL_COUNT };

    explicit CAttrListModel(int nSettingWidth, QObject* pParent = nullptr);

    // The database-level definitions, which carry the database's own value.
    void SetProject(const std::vector<DBCAttribute>* pDefs);
    // The definitions of one kind and the values one object of that kind has;
    // a definition the object has no value for shows its default.
    void SetObject(const std::vector<DBCAttribute>* pDefs, const std::vector<DBCAttribute>* pValues);
    void Clear();

    const LISTCOLUMN* Columns() const { return m_columns; }

public:  // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int role) const override;

private:
    QString SettingText(int nRow) const;

    LISTCOLUMN m_columns[COL_COUNT];
    const std::vector<DBCAttribute>* m_pDefs = nullptr;
    const std::vector<DBCAttribute>* m_pValues = nullptr;  // null for the project level
    std::vector<int> m_vecValueOf;  // per definition: index of its value in m_pValues, or -1
    int m_nRows = 0;                // fixed at the fill, so that no layout reads the database
};
