// The rows of an attribute list: one per attribute definition, with the
// value the shown object (the database, a message or a signal) has for it.
#pragma once

#include <vector>

#include "DBCFileParsa.h"
#include "ReportModel.h"

class CAttrListModel : public CReportModel {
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

    // A value or default of a definition as a reader wants it: a text
    // without its quotes, an enumeration's label with its index
    // ("StandardCAN_FD (14)"); anything else as written. pRaw, when given,
    // gets the value as written where the shown text differs from it.
    static QString ValueText(const DBCAttribute& def, std::string_view strValue, QString* pRaw = nullptr);

public:  // CReportModel
    QString ItemText(int nRow, int nColumn) const override;
    QString ExtraTip(int nRow, int nColumn) const override;

private:
    std::string_view SettingValue(int nRow) const;

    LISTCOLUMN m_columns[COL_COUNT];
    const std::vector<DBCAttribute>* m_pDefs = nullptr;
    const std::vector<DBCAttribute>* m_pValues = nullptr;  // null for the project level
    std::vector<int> m_vecValueOf;  // per definition: index of its value in m_pValues, or -1
};
