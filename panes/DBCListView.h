// The node message lists: what the node selected in the tree receives, with
// the senders, one row per received signal.
#pragma once

#include "PaneRegistry.h"
#include "View.h"

class CDBCListView : public CListView, public CListPane {
    Q_OBJECT
public:
    explicit CDBCListView(QWidget* pParent = nullptr);
    ~CDBCListView() override;

    void ClearLists() override;
    void FillLists(CDBCFileParsa* pDB, int nNode) override;
    void OnInitialUpdate() override;
};
