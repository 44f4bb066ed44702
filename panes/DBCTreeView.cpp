#include "DBCTreeView.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

#include "SearchPanel.h"
#include "TraceView.h"

#include "VelmoraDoc.h"
#include "WinApp.h"

CDBCTreeView::CDBCTreeView(QWidget* pParent) : CTreeView(pParent) {
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Long names are shown whole, with a horizontal scroll bar when needed,
    // never shortened.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_pSearch = new CSearchPanel(this);
    connect(m_pSearch, &CSearchPanel::shownChanged, this, [this] { updateGeometries(); });
}

CDBCTreeView::~CDBCTreeView() {
    if (g_pTreeView == this) g_pTreeView = nullptr;
}

void CDBCTreeView::ClearTree() {
    // A selection change that the removal causes still sees a filled tree,
    // so the flag goes last. A search still reading the database ends first.
    m_pSearch->Attach(nullptr);
    m_model.SetDatabase(nullptr);
    m_bFilled = 0;
    viewport()->update();
}

void CDBCTreeView::FillTree(CDBCFileParsa* pDB) {
    if (!pDB || !pDB->m_bLoaded) return;
    // Rows are read from the database when shown, so even a database with
    // hundreds of thousands of signals fills at once.
    m_model.SetDatabase(pDB);
    if (CVelmoraDoc* pDoc = GetVelmoraDoc(); pDoc && &pDoc->m_DBCFile == pDB)
        m_model.SetProblems(&pDoc->m_vecProblems);
    m_bFilled = 1;
    m_pSearch->Attach(pDB);
    viewport()->update();
}

void CDBCTreeView::SelectObject(const CDbObject& obj) {
    m_bFollowing = true;
    QModelIndex index = m_bFilled ? m_model.IndexOf(obj.nKind, obj.nIndex) : QModelIndex();
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        // A message chosen elsewhere shows its signals too.
        if (obj.nKind == CDbObject::Msg) expand(index);
        scrollTo(index);
    } else {
        clearSelection();
    }
    m_bFollowing = false;
}

CVelmoraDoc* CDBCTreeView::GetVelmoraDoc() const {
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(m_pDocument);
    return pDoc ? pDoc : g_pDoc;
}

void CDBCTreeView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (!m_bRootCreated) {
        CWinApp* app = AfxGetApp();
        if (app)
            m_model.SetIcons(app->LoadIcon(IDI_TREE_BUS), app->LoadIcon(IDI_TREE_NODE),
                             app->LoadIcon(IDI_TREE_MSG), app->LoadIcon(IDI_TREE_SIG));
        setIconSize(QSize(16, 16));
        QPalette pal = palette();
        pal.setColor(QPalette::Base, QColor(210, 230, 190));
        setPalette(pal);
        m_model.CreateRoot();
        m_bRootCreated = 1;
    }
    expand(m_model.RootIndex());
    AddTreeStyle(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
}

void CDBCTreeView::mouseDoubleClickEvent(QMouseEvent* e) {
    CTreeView::mouseDoubleClickEvent(e);
    // A double-click on an item brings its detail page to the front; the
    // press before it has selected the item.
    QModelIndex index = indexAt(e->position().toPoint());
    // A double-click whose press did not select the item (the press went
    // elsewhere, or the selection was let go since) selects it now, so the
    // other panes show it with the tree.
    if (index.isValid() && !selectionModel()->isSelected(index)) setCurrentIndex(index);
    CVelmoraDoc* pDoc = GetVelmoraDoc();
    CDBCTreeModel::Item item = m_model.ItemAt(index);
    if (e->button() == Qt::LeftButton && pDoc && m_bFilled && index.isValid() && index == currentIndex() &&
        item.nKind != CDBCTreeModel::kBus)
        pDoc->m_selection.Select({item.nKind, item.nDbIndex},
                                 CSelectionHub::Tree | CSelectionHub::Diagram | CSelectionHub::Lists,
                                 CSelectionHub::BringForward);
}

void CDBCTreeView::paintEvent(QPaintEvent* e) {
    CTreeView::paintEvent(e);
    if (m_bFilled) return;
    DrawPaneCaption(this, 30, tr("DBC FILE NODE SEND MSG AREA"));
}

void CDBCTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    CTreeView::selectionChanged(selected, deselected);
    if (m_bFollowing) return;
    if (!selected.isEmpty() && !selected.indexes().isEmpty()) OnSelChanged(selected.indexes().first());
}

QItemSelectionModel::SelectionFlags CDBCTreeView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* e) const {
    // A click below the items leaves the selection as it is: the diagram,
    // the lists and the pages go on showing it.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    return CTreeView::selectionCommand(index, e);
}

void CDBCTreeView::OnSelChanged(const QModelIndex& index) {
    // 1. Nothing to show without a loaded, filled database.
    CVelmoraDoc* pDoc = GetVelmoraDoc();
    if (!pDoc || !pDoc->m_DBCFile.m_bLoaded || !m_bFilled || !index.isValid()) return;

    // 2. The bus item selects nothing. Asked by kind: a 256th node's code
    // looks like the bus item's.
    CDBCTreeModel::Item item = m_model.ItemAt(index);
    if (item.nKind == CDBCTreeModel::kBus) return;

    // 3-4. The diagram keeps its entities in tree order: the code's byte of
    // the item's level counts from the base. Where a position outgrows its
    // byte, the entity is named by its database index instead.
    if (g_pDiagramView) {
        if (CDBCTreeModel::CodeHoldsItem(item))
            g_pDiagramView->SelectByCode(index.data(CDBCTreeModel::ItemCodeRole).toUInt(),
                                         m_model.DiagramBase(item));
        else
            g_pDiagramView->SelectEntity(item.nKind, item.nDbIndex);
    }

    // 5. The lists show what the item's node receives (the node it stands
    //    under, for a message that node shares).
    if (g_pListView) {
        g_pListView->ClearLists();
        g_pListView->FillLists(&pDoc->m_DBCFile, item.nUnderNode + 1);
    }

    // 6. The diagram repaints with its new selection.
    if (g_pDiagramView) pDoc->RefreshViews(g_pDiagramView->GetPaneWnd());

    // 7. The detail pages, and whoever listens, learn of it from the hub.
    pDoc->m_selection.Select({item.nKind, item.nDbIndex},
                             CSelectionHub::Tree | CSelectionHub::Diagram | CSelectionHub::Lists);
}

void CDBCTreeView::updateGeometries() {
    CTreeView::updateGeometries();
    // The search panel takes the top of the pane, above the items, and the
    // items keep the rest.
    const int nFrame = frameWidth();
    if (m_pSearch->isHidden()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int nHeight =
        std::clamp(height() * 2 / 5, std::min(140, height() / 2), std::max(140, height() - 60));
    setViewportMargins(0, nHeight, 0, 0);
    m_pSearch->setGeometry(nFrame, nFrame, width() - 2 * nFrame, nHeight);
}

void CDBCTreeView::contextMenuEvent(QContextMenuEvent* e) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(e->globalPos()));
    const CDBCTreeModel::Item item = m_model.ItemAt(index);
    if (!m_bFilled || !index.isValid() || item.nKind == CDBCTreeModel::kBus) return;
    const CDbObject obj{item.nKind, item.nDbIndex};
    QMenu menu(this);
    menu.addAction(tr("Used by"), this, [this, obj] { m_pSearch->ShowUsedBy(obj); });
    if (obj.nKind == CDbObject::Sig) AddPlotAction(&menu, this, obj.nIndex);
    menu.exec(e->globalPos());
}
