// The panes the document fills and clears, as the document sees them, and
// the process-wide pointers through which document and panes reach one
// another. Each pointer is set once, by the pane itself or by the frame that
// creates it, and owns nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "Afx.h"

class CDBCFileParsa;
class CVelmoraDoc;
class QWidget;

// An object of the database as the panes select it: a kind (as the diagram's
// entities: 1 the bus, 2 a node, 3 a message, 4 a signal; 0 nothing) and its
// index in the database's list of that kind.
struct CDbObject {
    enum Kind { None = 0, Bus = 1, Node = 2, Msg = 3, Sig = 4 };
    int nKind = None;
    int nIndex = -1;
    bool IsNone() const { return nKind == None; }
    bool operator==(const CDbObject&) const = default;
};

class CDiagramPane {
public:
    virtual ~CDiagramPane() = default;
    virtual void ClearDiagram() = 0;
    virtual void BuildDiagram(CDBCFileParsa* pDB, int nWidth, int nHeight) = 0;
    virtual void LinkDiagram() = 0;
    // Selects the entity of a tree item code, counting from a base index.
    virtual void SelectByCode(uint32_t nCode, int nBase) = 0;
    // Selects by database position: kind 1 the bus, 2 node nIndex, 3 message
    // nIndex, 4 signal nIndex (indices into the database's lists); any other
    // kind clears the selection. For trees whose positions do not fit a code.
    virtual void SelectEntity(int nKind, int nIndex) = 0;
    virtual CRect GetDiagramClientRect() const = 0;
    virtual QWidget* GetPaneWnd() = 0;
};

class CTreePane {
public:
    virtual ~CTreePane() = default;
    virtual void ClearTree() = 0;
    virtual void FillTree(CDBCFileParsa* pDB) = 0;
    // Selects the object's item (or no item) and shows it, without telling
    // anyone: the selection hub asks, and tells the other panes itself.
    virtual void SelectObject(const CDbObject& obj) = 0;
};

class CListPane {
public:
    virtual ~CListPane() = default;
    virtual void ClearLists() = 0;
    // nNode is the node's index + 1.
    virtual void FillLists(CDBCFileParsa* pDB, int nNode) = 0;
};

class CDetailPane {
public:
    virtual ~CDetailPane() = default;
    virtual void ClearDetails() = 0;
    virtual void FillDetails(CDBCFileParsa* pDB) = 0;
    // Fills the pages that show the object as a double-click in them would;
    // the page shown changes only with bBringForward.
    virtual void ShowObject(const CDbObject& obj, bool bBringForward) = 0;
    // What the pages show: each page's node, message or signal, and the
    // page in front (-1 where there are no pages).
    virtual std::vector<CDbObject> GetShownObjects() const { return {}; }
    virtual int GetPage() const { return -1; }
    virtual void ShowPage(int /*nPage*/) {}
};

extern CVelmoraDoc* g_pDoc;
extern CTreePane* g_pTreeView;
extern CListPane* g_pListView;
extern CDetailPane* g_pDownView;
extern CDiagramPane* g_pDiagramView;
