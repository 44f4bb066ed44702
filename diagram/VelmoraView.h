// The bus diagram view: builds the diagram's entities from the database,
// lays them out, draws them (only what meets the painted area, and less at
// small scales), keeps the selected entity and draws its connectors.
#pragma once

#include <QLine>
#include <memory>
#include <vector>

#include "DisplayElement.h"
#include "PaneRegistry.h"
#include "ZoomView.h"

class CVelmoraDoc;

class CVelmoraView : public CZoomView, public CDiagramPane {
    Q_OBJECT
public:
    explicit CVelmoraView(QWidget* pParent = nullptr);
    ~CVelmoraView() override;

public:  // CDiagramPane
    void ClearDiagram() override;
    void BuildDiagram(CDBCFileParsa* pDB, int nWidth, int nHeight) override;
    void LinkDiagram() override;
    void SelectByCode(uint32_t nCode, int nBase) override;
    void SelectEntity(int nKind, int nIndex) override;
    CRect GetDiagramClientRect() const override { return GetClientRect(); }
    QWidget* GetPaneWnd() override { return this; }

public:
    // Selects the entity at a logical point: signals first, then messages,
    // then nodes; the bus never. Returns whether anything was hit.
    bool SelectAt(int x, int y);
    // The entity a click at a logical point would select, or null.
    CEntity* HitEntity(int x, int y);
    CEntity* GetSelected() const { return m_pSelected; }
    // The database object an entity draws (nothing for null).
    static CDbObject ObjectOf(const CEntity* pEntity);
    // The tooltip for a logical point: what is there, or empty.
    QString TipAt(int x, int y);

    CDisplayBus* GetBus() const { return m_pBus.get(); }
    const std::vector<CDisplayNODE>& GetNodes() const { return m_arrNodes; }
    const std::vector<CDisplayMSG>& GetMsgs() const { return m_arrMsgs; }
    const std::vector<CDisplaySIG>& GetSigs() const { return m_arrSigs; }

    static CRect CalcNodeRect(const CRect& rcBus, int nWidth, int nHeight, int i, int n);
    static CRect CalcMsgRect(const CRect& rcNode, const CRect& rcBus, int j);
    // The rectangle of the payload bits a signal occupies, in a box of
    // nBoxBits bits, cut at the box's right edge. nShownBits gets how many
    // of its bits lie inside the box.
    static CRect CalcSigRect(const CRect& rcMsg, int nStartBit, int nBitLen, int nByteOrder, int nBoxBits,
                             int* pShownBits = nullptr);

public:  // CView
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, long lHint, void* pHint) override;
    void OnDraw(CDC* pDC) override;
    // A printed diagram is headed by its file's name.
    QString GetPrintTitle() const override;
    void OnZoomChanged() override;

    // What the drawing covers (bar, node columns with their labels), in
    // logical units, within the diagram's extent.
    CRect GetInkRect() const;
    // Scrolls to the bar and the first nodes, at the bottom-left of the
    // window, with the lowest messages above them.
    void ShowBusCorner();
    // A message's label is half its box high: 15 units.
    static constexpr int kMsgLabelUnits = 15;

    // Printing across pages (VelmoraViewFit.cpp).
    CRect GetPrintArea() const override { return GetInkRect(); }
    bool HasInkIn(const CRect& rcLogical) const override;
    void GetPrintLabelUnits(double& fNamed, double& fAll) const override;
    void SetPrintLabelFloor(double fDevicePixels) override;

protected:
    void OnLButtonDown(CPoint pt) override;
    void OnLButtonUp(CPoint pt) override;
    void OnLButtonDblClk(CPoint pt) override;
    bool viewportEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The zoom tool's prompt in the language now shown; the drawing and the
    // tooltips ask for their texts as they show them.
    void RetranslateUi();

    void OnZoomIn();
    void OnZoomOut();
    void OnZoomFit();

private:
    void BuildMessages(const CDBCFileParsa& db, const CRect& rcNode, const CRect& rcBus, int i,
                       CDisplayNODE* pNode);
    void BuildSignals(const CDBCFileParsa& db, const CRect& rcMsg, CDisplayMSG* pMsg);
    void BuildColumns();
    // One past the last signal entity of message entity k.
    int SigEnd(int k) const;
    // Scrolls the selected entity into view when it lies outside the window.
    void ShowSelection();
    bool IsDatabaseLoaded() const;
    CVelmoraDoc* GetVelmoraDoc() const;

    // Painting (VelmoraViewDraw.cpp).
    void DrawIdle(CDC* pDC);
    void DrawDiagram(CDC* pDC);
    void DrawSelection(CDC* pDC);
    void DrawLinks(CEntity* pSelected, CDC* pDC, const CRect& rcClip);
    void DrawConnector(CDC* pDC, const CPoint* pPoints, int nCount, int nArrow, COLORREF crColor);
    void LinkToNode(const CEntity* pSrc, const CEntity* pNode, CPoint* pPoints) const;
    // The connector between a message and one of its other senders.
    void TxLink(const CEntity* pMsg, const CEntity* pNode, CPoint* pPoints) const;
    void NodeToLink(const CEntity* pNode, const CEntity* pSig, CPoint* pPoints) const;
    void BuildNodeConnectors();
    // Node columns and message rows that meet a logical rectangle.
    template <class Fn>
    void ForEachVisibleMessage(const CRect& rcClip, Fn fn) const;
    // Signal rectangles as outline segments, for scales that show no labels.
    void AddSigOutline(std::vector<QLine>& lines, const CDisplaySIG& sig) const;

    // Where each node's column of messages lies, including the reach of its
    // labels, for finding what meets an area without walking every entity.
    struct Column {
        int nFirstMsg = 0;  // the node's first message entity
        int nMsgCount = 0;
        int nLeft = 0;   // left edge of the node box and of the trunk
        int nRight = 0;  // right edge of the message boxes
        CRect rcInk;     // everything the column draws, labels included, kInkSlack wider
    };
    // Room around what a column is estimated to draw.
    static constexpr int kInkSlack = 20;

    std::unique_ptr<CDisplayBus> m_pBus;
    std::vector<CDisplayNODE> m_arrNodes;
    std::vector<CDisplayMSG> m_arrMsgs;
    std::vector<CDisplaySIG> m_arrSigs;
    CEntity* m_pSelected = nullptr;
    // The window keeps to the bar (ShowBusCorner) while it takes its size
    // after a load.
    bool m_bShowBus = false;

    CDBCFileParsa* m_pDB = nullptr;
    // Entity of each database message and signal; -1 for none.
    std::vector<int32_t> m_msgOfRecord;
    std::vector<int32_t> m_sigOfRecord;
    std::vector<Column> m_columns;
    int m_nBusiestNode = 0;

    // Connectors of a selected node, merged where they run along one another
    // (thousands of received signals share the bus line and their message's
    // side); made once per selection.
    std::vector<QLine> m_nodeConnectors;
    const CEntity* m_pConnectorsOf = nullptr;
};
