// The message list of the message page: entry n is the name of the
// database's message n.
#pragma once

#include "DBCFileParsa.h"
#include "ReportModel.h"

class CMsgListModel : public CReportModel {
    Q_OBJECT
public:
    explicit CMsgListModel(QObject* pParent = nullptr);

    void SetDatabase(const CDBCFileParsa* pDB);
    void Clear() { SetDatabase(nullptr); }

public:  // CReportModel
    QString ItemText(int nMsg, int nColumn) const override;

protected:
    bool SortBytes(int nMsg, int nColumn, std::string_view& rBytes) const override;

private:
    const CDBCFileParsa* m_pDB = nullptr;
};
