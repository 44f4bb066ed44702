// The bus diagram view: builds the diagram's entities from the database,
// draws them, and keeps the selected entity.
#pragma once

#include "PaneRegistry.h"
#include "ZoomView.h"

class CVelmoraView : public CZoomView, public CDiagramPane {
    Q_OBJECT
public:
    explicit CVelmoraView(QWidget* pParent = nullptr);
    ~CVelmoraView() override;

    void ClearDiagram() override;
    void BuildDiagram(CDBCFileParsa* pDB, int nWidth, int nHeight) override;
    void LinkDiagram() override;
    void SelectByCode(uint32_t nCode, int nBase) override;
    void SelectEntity(int nKind, int nIndex) override;
    CRect GetDiagramClientRect() const override { return GetClientRect(); }
    QWidget* GetPaneWnd() override { return this; }

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
};
