// Views: windows that show a document. The mixin CView carries the document
// link, the update and drawing hooks and printing; the concrete bases pair it
// with the Qt widget the view is built on.
#pragma once

#include <QAbstractScrollArea>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <functional>

#include "CmdTarget.h"
#include "DC.h"

class CDocument;
class CFrameWnd;
class QPrinter;

// Makes a view as a child of the given parent.
using ViewFactory = std::function<class CView*(QWidget* pParent)>;

struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    ViewFactory m_pNewViewClass;
};

struct CPrintInfo {
    bool m_bPreview = false;
    bool m_bDirect = false;
    int m_nCurPage = 1;
    int m_nMinPage = 1;
    int m_nMaxPage = 1;
    CRect m_rectDraw;
    QPrinter* m_pPrinter = nullptr;
    void SetMaxPage(int n) { m_nMaxPage = n; }
};

class CView : public CCmdTarget {
public:
    CView() = default;
    ~CView() override;

    virtual QWidget* GetWnd() = 0;
    CDocument* GetDocument() const { return m_pDocument; }
    // Makes the view one of the document's views.
    void AttachDocument(CDocument* pDoc);
    CFrameWnd* GetParentFrame();

    // The first update after the view's document was opened or created. The
    // default runs OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints the view.
    virtual void OnUpdate(CView* pSender, long lHint, void* pHint);
    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // The frame made this view active (or took that away).
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    // Repaints the whole view, erasing its background.
    virtual void Invalidate(BOOL bErase = 1);

    // Printing.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Shows the print dialog unless printing directly or previewing.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Prints every page of the view onto the printer.
    void PrintTo(QPrinter* pPrinter, CPrintInfo* pInfo);
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // A command goes to the view, then to its document.
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

protected:
    // Adds the print, direct print and print preview commands to the view.
    void EnablePrintCommands();
    // Paints the view: a context on the painter, OnPrepareDC, OnDraw.
    void PaintView(QPainter* pPainter, const QRect& rcExposed);

    CDocument* m_pDocument = nullptr;
};

// A plain view that draws itself with OnDraw.
class CViewWnd : public QWidget, public CView {
    Q_OBJECT
public:
    explicit CViewWnd(QWidget* pParent = nullptr);
    QWidget* GetWnd() override { return this; }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Tree control styles: +/- buttons on items with children, dotted lines
// joining the items, and lines and buttons at the top level too.
enum : UINT { TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4 };

// A view whose window is a tree control.
class CTreeView : public QTreeView, public CView {
    Q_OBJECT
public:
    explicit CTreeView(QWidget* pParent = nullptr);
    QWidget* GetWnd() override { return this; }
    QTreeView& GetTreeCtrl() { return *this; }

    // Adds TVS_ styles to the tree; adding what is already there changes nothing.
    void AddTreeStyle(UINT nStyle);
    UINT GetTreeStyle() const { return m_nTreeStyle; }

private:
    UINT m_nTreeStyle = 0;
};

// A view whose window is a list control in report mode.
class CListView : public QTableView, public CView {
    Q_OBJECT
public:
    explicit CListView(QWidget* pParent = nullptr);
    QWidget* GetWnd() override { return this; }
    QTableView& GetListCtrl() { return *this; }
};

// A view laid out like a dialog: child controls at fixed places.
class CFormView : public QWidget, public CView {
    Q_OBJECT
public:
    CFormView(UINT nIDTemplate, QWidget* pParent = nullptr);
    QWidget* GetWnd() override { return this; }
    UINT GetTemplateId() const { return m_nIDTemplate; }

private:
    UINT m_nIDTemplate;
};

// Writes a pane's caption in red in the fixed OEM font, its top-left corner
// at (x, half the height) of the view's whole client area (header included).
void DrawPaneCaption(QAbstractScrollArea* pView, int x, const QString& strText);

// Dialog units to pixels for the dialogs' 8-point font.
CRect MapDialogRect(const CRect& rcDlu);
