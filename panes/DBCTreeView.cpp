#include "DBCTreeView.h"

CDBCTreeView::CDBCTreeView(QWidget* pParent) : CTreeView(pParent) {}
CDBCTreeView::~CDBCTreeView() = default;
void CDBCTreeView::ClearTree() {}
void CDBCTreeView::FillTree(CDBCFileParsa*) {}
void CDBCTreeView::OnInitialUpdate() { CView::OnInitialUpdate(); }
