// The database tree: the bus, its nodes, the messages each node sends and
// their signals; a selection highlights the entity in the diagram and lists
// what the item's node receives.
#pragma once

#include "PaneRegistry.h"
#include "View.h"

class CDBCTreeView : public CTreeView, public CTreePane {
    Q_OBJECT
public:
    explicit CDBCTreeView(QWidget* pParent = nullptr);
    ~CDBCTreeView() override;

    void ClearTree() override;
    void FillTree(CDBCFileParsa* pDB) override;
    void OnInitialUpdate() override;
};
