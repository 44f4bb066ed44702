// The problems of the file shown as a list: severity, line, object and text.
#pragma once

#include <vector>

#include "DBCFileParsa.h"
#include "PaneRegistry.h"
#include "ReportModel.h"

class CProblemModel : public CReportModel {
    Q_OBJECT
public:
    enum { COL_SEVERITY, COL_LINE, COL_OBJECT, COL_TEXT, COL_COUNT };

    explicit CProblemModel(QObject* pParent = nullptr);

    // The problems of pDB, which the caller keeps alive while they are shown;
    // null empties the list.
    void SetProblems(const CDBCFileParsa* pDB, const std::vector<DBCDIAG_T>* pProblems);
    // The node, message or signal that problem nItem concerns; nothing for
    // one that concerns none.
    CDbObject ObjectOf(int nItem) const;

public:  // CReportModel
    QString ItemText(int nItem, int nColumn) const override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;

private:
    const CDBCFileParsa* m_pDB = nullptr;
    const std::vector<DBCDIAG_T>* m_pProblems = nullptr;
};
