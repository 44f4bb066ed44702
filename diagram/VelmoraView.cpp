#include "VelmoraView.h"

#include "VelmoraDoc.h"

CVelmoraView::CVelmoraView(QWidget* pParent) : CZoomView(pParent) {
    g_pDiagramView = this;
    EnablePrintCommands();
}

CVelmoraView::~CVelmoraView() = default;

void CVelmoraView::ClearDiagram() {}
void CVelmoraView::BuildDiagram(CDBCFileParsa*, int, int) {}
void CVelmoraView::LinkDiagram() {}
void CVelmoraView::SelectByCode(uint32_t, int) {}
void CVelmoraView::SelectEntity(int, int) {}

void CVelmoraView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (g_pDoc) SetScrollSizes(MM_TEXT, CSize(g_pDoc->m_nDiagramWidth, g_pDoc->m_nDiagramHeight));
}

void CVelmoraView::OnDraw(CDC*) {}
