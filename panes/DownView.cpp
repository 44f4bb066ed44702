#include "DownView.h"

CDownView::CDownView(QWidget* pParent) : CFormView(IDD_DOWNVIEW, pParent) { g_pDownView = this; }
CDownView::~CDownView() = default;
void CDownView::ClearDetails() {}
void CDownView::FillDetails(CDBCFileParsa*) {}
void CDownView::OnInitialUpdate() { CView::OnInitialUpdate(); }
