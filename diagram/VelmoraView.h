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

    // Every signal entity, in order: those of each message are made when
    // first needed, and this makes them all (tests and tools walk them; a
    // window never does).
    class SigList {
    public:
        struct Iterator {
            std::vector<CDisplaySIG*>::const_iterator it;
            CDisplaySIG& operator*() const { return **it; }
            Iterator& operator++() {
                ++it;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return it != other.it; }
        };
        explicit SigList(std::vector<CDisplaySIG*> vec) : m_vec(std::move(vec)) {}
        std::size_t size() const { return m_vec.size(); }
        bool empty() const { return m_vec.empty(); }
        CDisplaySIG& operator[](std::size_t i) const { return *m_vec[i]; }
        Iterator begin() const { return {m_vec.begin()}; }
        Iterator end() const { return {m_vec.end()}; }

    private:
        std::vector<CDisplaySIG*> m_vec;
    };

    CDisplayBus* GetBus() const { return m_pBus.get(); }
    const std::vector<CDisplayNODE>& GetNodes() const { return m_arrNodes; }
    const std::vector<CDisplayMSG>& GetMsgs() const { return m_arrMsgs; }
    SigList GetSigs() const;
    // The signal entities of message entity k, made when first asked for.
    CDisplaySIG* SigsOf(int k) const;
    // What an entity links (a signal or message its receivers, a node what
    // it receives), worked out when first asked for: only a selection's
    // links are drawn.
    const std::vector<CEntity*>& LinksOf(const CEntity* pLinked);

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
    void BuildColumns();
    // One past the last signal entity of message entity k.
    int SigEnd(int k) const;
    // The entity of a database signal, made if need be; null for a signal
    // the diagram does not draw. SigEntityAt: by its position among all.
    CDisplaySIG* SigEntityOf(int nSig) const;
    CDisplaySIG* SigEntityAt(int nEntity) const;
    int SigEntityIndexOf(int nSig) const;
    // A signal's rectangle and leader line as its entity would have them,
    // without making the entity: for the outlines of a zoomed-out drawing.
    void AddSigOutlines(std::vector<QLine>& lines, int k) const;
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
    static void AddSigOutline(std::vector<QLine>& lines, const CRect& rc, CPoint ptLabel0, CPoint ptLabel1);

    // Where each node's column of messages lies, including the reach of its
    // labels, for finding what meets an area without walking every entity.
    struct Column {
        int nFirstMsg = 0;  // the node's first message entity
        int nMsgCount = 0;
        int nLeft = 0;        // left edge of the node box and of the trunk
        int nRight = 0;       // right edge of the message boxes
        CRect rcInk;          // everything the column draws, labels included, kInkSlack wider
        int nLabelLimit = 0;  // how far right its signals' labels may reach
    };
    // Room around what a column is estimated to draw.
    static constexpr int kInkSlack = 20;

    std::unique_ptr<CDisplayBus> m_pBus;
    std::vector<CDisplayNODE> m_arrNodes;
    std::vector<CDisplayMSG> m_arrMsgs;
    // The signal entities of each message entity, made when first needed
    // (drawn with their labels, hit, selected or linked): a large file has
    // hundreds of thousands of signals, and a window shows a few hundred.
    // A block never moves: entities refer to one another by address.
    mutable std::vector<std::unique_ptr<CDisplaySIG[]>> m_sigBlocks;
    int m_nSigEntities = 0;
    CEntity* m_pSelected = nullptr;
    // The window keeps to the bar (ShowBusCorner) while it takes its size
    // after a load.
    bool m_bShowBus = false;

    CDBCFileParsa* m_pDB = nullptr;
    // Entity of each database message; -1 for none.
    std::vector<int32_t> m_msgOfRecord;
    std::vector<Column> m_columns;
    int m_nBusiestNode = 0;

    // Connectors of a selected node, merged where they run along one another
    // (thousands of received signals share the bus line and their message's
    // side); made once per selection.
    std::vector<QLine> m_nodeConnectors;
    const CEntity* m_pConnectorsOf = nullptr;
};
