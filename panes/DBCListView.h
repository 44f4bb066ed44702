// The node message lists: what the node selected in the tree receives, with
// the senders, one row per received signal; a clicked cell stays marked.
#pragma once

#include "NodeRxModel.h"
#include "PaneRegistry.h"
#include "View.h"

class CDBCListView : public CListView, public CListPane {
    Q_OBJECT
public:
    explicit CDBCListView(QWidget* pParent = nullptr);
    ~CDBCListView() override;

public:  // CListPane
    void ClearLists() override;
    void FillLists(CDBCFileParsa* pDB, int nNode) override;

public:  // CView
    void OnInitialUpdate() override;

    CNodeRxModel& GetModel() { return m_model; }
    bool IsFilled() const { return m_bFilled != 0; }
    // The marked cell shows while the pane was clicked since the marking
    // was last cleared.
    bool IsMarkedCell(int nRow, int nColumn) const {
        return m_bClicked && nRow == m_nSelRow && nColumn == m_nSelCol;
    }
    int GetMarkedRow() const { return m_nSelRow; }
    int GetMarkedColumn() const { return m_nSelCol; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The object under a cell goes to the detail pages; with bEverywhere
    // (a double-click) to the tree and the diagram as well, its page to the front.
    void SelectCellObject(const QModelIndex& index, bool bEverywhere);

    int m_nSelRow = -1;
    int m_nSelCol = -1;
    int m_bClicked = 0;
    int m_bColumnsCreated = 0;
    int m_bFilled = 0;
    CNodeRxModel m_model;
};
