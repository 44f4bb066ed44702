#include "DBCListView.h"

CDBCListView::CDBCListView(QWidget* pParent) : CListView(pParent) {}
CDBCListView::~CDBCListView() = default;
void CDBCListView::ClearLists() {}
void CDBCListView::FillLists(CDBCFileParsa*, int) {}
void CDBCListView::OnInitialUpdate() { CView::OnInitialUpdate(); }
