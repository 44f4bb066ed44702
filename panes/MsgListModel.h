// The message list of the message page: entry n is the name of the
// database's message n.
#pragma once

#include <QAbstractListModel>

#include "DBCFileParsa.h"

class CMsgListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CMsgListModel(QObject* pParent = nullptr);

    void SetDatabase(const CDBCFileParsa* pDB);
    void Clear() { SetDatabase(nullptr); }

public:  // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const CDBCFileParsa* m_pDB = nullptr;
    int m_nRows = 0;
};
