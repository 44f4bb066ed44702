// The database tree: the bus, its nodes, the messages each node sends and
// their signals; a selection highlights the entity in the diagram and lists
// what the item's node receives.
#pragma once

#include "DBCTreeModel.h"
#include "PaneRegistry.h"
#include "View.h"

class CSearchPanel;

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

    // The search box and its results, shown above the items when open; the
    // tree gives it the database it shows and its "Used by" requests.
    CSearchPanel* GetSearchPanel() const { return m_pSearch; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;
    void contextMenuEvent(QContextMenuEvent* e) override;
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
    CSearchPanel* m_pSearch;
};
