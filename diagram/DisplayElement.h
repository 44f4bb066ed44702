// The entities the bus diagram is made of: the bus bar, node boxes, message
// boxes and signal rectangles, each knowing its geometry, how to draw itself
// in a drawing mode, and whether a point hits it.
#pragma once

#include <QString>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "DC.h"

class CDBCFileParsa;
struct DBCNODE_T;
struct DBCMSG_T;
struct DBCSIG_T;

// How an entity is drawn.
enum DrawMode {
    DRAW_NORMAL = 0,    // the plain picture
    DRAW_SELECTED = 1,  // the selected entity, over the picture
    DRAW_LINKED = 2,    // an entity linked to the selection, over the picture
};

// Kinds of entity, as GetEntityType reports them.
enum EntityType { ENTITY_PLAIN = 0, ENTITY_BUS = 1, ENTITY_NODE = 2, ENTITY_MSG = 3, ENTITY_SIG = 4 };

// The room above a message box that the labels of its signals share.
inline constexpr int kSigLabelRise = 70;

// Fonts shared by all entities of one size: a diagram has hundreds of
// thousands of signals but only a few label sizes, and creating a font is far
// dearer than looking one up.
CFont* GetDiagramFont(int nHeight, int nAveWidth);

// Device units per logical unit across and down, as the context maps them.
double DeviceScaleX(const CDC* pDC);
double DeviceScaleY(const CDC* pDC);

// Whether text of that logical cell height (and average character width,
// when one is given) comes out large enough to read on the screen the
// context is mapped to. On paper all text is printed: one zooms into a page.
bool IsTextLegible(const CDC* pDC, int nLogicalHeight, int nLogicalAveWidth = 0);

// The cell height, in device pixels, of the labels of a message's signals on
// this context: the labels stack up in 70 units above the box, each in a
// quarter of the box height or in its share of the 70 when that is less.
// On the screen a label is never smaller than can be read, and is not drawn
// (0) where its share is smaller than that.
int SigLabelPixels(const CDC* pDC, int nBoxHeight, int nSigCount);

// On paper, labels are drawn at least this many device units tall, and a
// label whose room is smaller is not drawn; 0 (the default) prints labels at
// whatever size the scale gives them. Set by the view for the pages that are
// printed at a scale where labels can be read.
void SetPaperLabelFloor(double fDevicePixels);

// Draws a text in device units with its top-left corner at a logical point,
// in the labels' face at that cell height in pixels, cut with an ellipsis
// to nMaxWidth pixels (nothing when not even a few characters fit).
void DrawDeviceText(CDC* pDC, CPoint ptLogical, const QString& strText, int nPixels, int nMaxWidth);

class CEntity {
public:
    CEntity();
    virtual ~CEntity();
    CEntity(const CEntity&) = default;
    CEntity(CEntity&&) = default;
    CEntity& operator=(const CEntity&) = default;
    CEntity& operator=(CEntity&&) = default;

    virtual void SetDefaultPen();
    virtual int GetEntityType() const { return m_nEntityType; }
    virtual void Draw(CDC* pDC, int nMode);
    // Sets plain copying and makes the pen of a selection mode (1 or 2).
    virtual void CreateModePen(CDC* pDC, int nMode, CPen* pPen);
    // Right and bottom edges are outside; the bus is never hit.
    virtual bool HitTest(int x, int y) const;

    // Appends the entity unless it is linked already.
    void AddLink(CEntity* pEntity);

    int32_t m_nEntityType = ENTITY_PLAIN;
    COLORREF m_crColor = 0;
    int32_t m_nPenStyle = PS_SOLID;
    int32_t m_nPenWidth = 1;
    CRect m_rect;
    CEntity* m_pParent = nullptr;
    std::vector<CEntity*> m_arrLinks;
    CRect m_rectBus;
    // The view has worked out m_arrLinks (CVelmoraView::LinksOf).
    bool m_bLinked = false;

protected:
    // First step of every Draw: remembers the raster operation, then makes
    // and selects the pen of the mode. Returns the pen selected before.
    CPen* SelectModePen(CDC* pDC, int nMode, CPen& pen, int& nOldRop);
};

// What the bus keeps of the database-level record; drawing uses none of it.
struct DiagramBusRec {
    int32_t m_nDbAttrCount = 0;
    std::string m_szDbComment;
};

class CDisplayBus : public CEntity {
public:
    // Builds the bar, its two terminators, the label and its font.
    explicit CDisplayBus(const CRect& rcBar);
    void Init(const CDBCFileParsa& db);

    int GetEntityType() const override { return ENTITY_BUS; }
    void Draw(CDC* pDC, int nMode) override;

    DiagramBusRec m_bus;
    CRect m_BusResistance[2];
    QString m_strLabel;  // as written; drawn through its translation
    CFont m_font;
};

// What a node box keeps of its record: what it draws, and where the record is.
struct DiagramNodeRec {
    std::string m_szName;
    int32_t m_nTxMsgCount = 0;
    int32_t m_nIndex = -1;  // in the database's node list
};

class CDisplayNODE : public CEntity {
public:
    void Init(const DBCNODE_T& node, int nIndex);
    void SetGeometry(const CRect& rcNode, const CRect& rcBus);

    int GetEntityType() const override { return ENTITY_NODE; }
    void Draw(CDC* pDC, int nMode) override;
    void CreateModePen(CDC* pDC, int nMode, CPen* pPen) override;
    bool HitTest(int x, int y) const override;

    DiagramNodeRec m_node;
    // The messages the node sends that are drawn at another of their senders.
    std::vector<CEntity*> m_arrSharedMsgs;
    CPoint m_ptWire[4];
    CPoint m_ptTrunk[5];
    // How wide, in logical units centred on the box, a printed name may be
    // where it does not fit the box: up to the neighbouring nodes.
    int32_t m_nNameRoom = 0;
    // A node has no font of its own: its name is drawn in the context's
    // current font.

private:
    void DrawName(CDC* pDC) const;
};

// What a message box keeps of its record.
struct DiagramMsgRec {
    int64_t m_nID = 0;
    std::string m_szName;
    int32_t m_nDLC = 0;
    int32_t m_nSigCount = 0;
    int32_t m_nIndex = -1;  // in the database's message list
};

class CDisplayMSG : public CEntity {
public:
    void Init(const DBCMSG_T& msg, int nIndex);
    void SetGeometry(const CRect& rcMsg, const CRect& rcBus);

    int GetEntityType() const override { return ENTITY_MSG; }
    void Draw(CDC* pDC, int nMode) override;

    // "0x" and the identifier without the extended-frame flag, "x" for an
    // extended frame, two spaces and the name.
    QString GetLabel() const;
    // Payload bits the box stands for: 64, or 8 per byte of a longer frame.
    int GetBoxBits() const;

    DiagramMsgRec m_msg;
    // The nodes that send the message besides the one it is drawn at.
    std::vector<CEntity*> m_arrTxLinks;
    CPoint m_lineByte[7][2];
    CFont* m_pFont = nullptr;
    // Position of the message's first signal in the view's signal list.
    int32_t m_nFirstSigEntity = 0;
};

// What a signal rectangle keeps of its record.
struct DiagramSigRec {
    std::string m_szName;
    int32_t m_nStartBit = 0;
    int32_t m_nBitLen = 0;
    uint8_t m_nByteOrder = 0;
    int32_t m_nIndex = -1;  // in the database's signal list
};

class CDisplaySIG : public CEntity {
public:
    void Init(const DBCSIG_T& sig, int nIndex);
    // nIndex of nCount signals of the message: where its label stands.
    // nShownBits: how many of the signal's bits lie inside its message box.
    void SetGeometry(const CRect& rcSig, const CRect& rcBus, int nIndex, int nCount, int nShownBits);

    int GetEntityType() const override { return ENTITY_SIG; }
    void Draw(CDC* pDC, int nMode) override;

    // The name followed by start bit and length, "(%2d:%2d)".
    QString GetLabel() const;
    // Where the leader line of signal nIndex of nCount starts: the labels of
    // a message's signals step upward, the first on its corner.
    static CPoint LabelPoint(const CRect& rcSig, int nIndex, int nCount);

    DiagramSigRec m_sig;
    CPoint m_ptLabel[2];
    // The label's font at scale 1: a quarter of the box height, in the
    // face's own width.
    CFont* m_pFont = nullptr;
    int32_t m_nSigCount = 1;  // signals of the message, whose labels share the room above it
    int32_t m_nBoxHeight = 0;
    // How far right the label may reach: the next node's column.
    int32_t m_nLabelLimit = INT32_MAX;
};
