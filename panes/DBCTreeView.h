// The database tree: the bus, its nodes, the messages each node sends and
// their signals; a selection highlights the entity in the diagram and lists
// what the item's node receives.
#pragma once

#include "DBCTreeModel.h"
#include "PaneRegistry.h"
#include "View.h"

class CDBCTreeView : public CTreeView, public CTreePane {
    Q_OBJECT
public:
    explicit CDBCTreeView(QWidget* pParent = nullptr);
    ~CDBCTreeView() override;

public:  // CTreePane
    void ClearTree() override;
    void FillTree(CDBCFileParsa* pDB) override;
    void SelectObject(const CDbObject& obj) override;

public:  // CView
    void OnInitialUpdate() override;

    CDBCTreeModel& GetModel() { return m_model; }
    QModelIndex GetRootItem() const { return m_model.RootIndex(); }
    bool IsFilled() const { return m_bFilled != 0; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e = nullptr) const override;

private:
    void OnSelChanged(const QModelIndex& item);
    CVelmoraDoc* GetVelmoraDoc() const;

    int m_bRootCreated = 0;
    // The selection hub is moving the selection: nothing to pass on.
    bool m_bFollowing = false;
    int m_bFilled = 0;
    CDBCTreeModel m_model;
};
