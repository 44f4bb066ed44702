// The problems of the file shown as a list: severity, line, object and text;
// after them the lines or objects a recorded log skipped, under the log's
// name, while the Trace sheet shows it.
#pragma once

#include <QString>
#include <vector>

#include "DBCFileParsa.h"
#include "LogStore.h"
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
    // The problems of the log read from strName (pStore kept alive by the
    // caller while shown; null lists none). They stay when the database's
    // change.
    void SetLogProblems(const QString& strName, const CLogStore* pStore);
    const CLogStore* LogStore() const { return m_pLog; }
    // The node, message or signal that problem nItem concerns; nothing for
    // one that concerns none (every log problem).
    CDbObject ObjectOf(int nItem) const;

public:  // CReportModel
    QString ItemText(int nItem, int nColumn) const override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;

private:
    int DbCount() const { return m_pProblems ? static_cast<int>(m_pProblems->size()) : 0; }
    // Rows of the log: its problems kept, and one more saying how many
    // were counted beyond them.
    int LogCount() const;

    const CDBCFileParsa* m_pDB = nullptr;
    const std::vector<DBCDIAG_T>* m_pProblems = nullptr;
    QString m_strLog;
    const CLogStore* m_pLog = nullptr;
};
