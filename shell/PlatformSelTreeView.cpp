/*
 * Fills a small fixed tree and turns a double click on its platform item into a new sheet of the
 * tab host. Items are told apart by the number under Qt::UserRole, not by their text. The display
 * view's constructor sets g_pPlatformDisplayView, and the click handler adds a sheet only while
 * that pointer is null.
 */
#include "PlatformSelTreeView.h"

#include <QMouseEvent>

#include "FrameWnd.h"
#include "MainTabView.h"
#include "Velmora.h"

CPlatformSelTreeView::CPlatformSelTreeView(QWidget* pParent) : CTreeView(pParent) {
    setModel(&m_model);
    // Standard items are editable by default, so a double click could otherwise start renaming the
    // platform.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CPlatformSelTreeView::~CPlatformSelTreeView() = default;

void CPlatformSelTreeView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // The items are built once; a repeated update just expands the root and sets the tree style
    // again.
    if (!m_bInitialised) {
        setIconSize(QSize(16, 16));
        QPalette pal = palette();
        pal.setColor(QPalette::Base, QColor(210, 230, 190));
        setPalette(pal);
        m_pRoot = new QStandardItem(theApp.LoadIcon(IDI_PLATFORM_VENDOR), QStringLiteral("TI"));
        // Differs from kTms570Code, so a double click with the vendor selected opens no sheet.
        m_pRoot->setData(0, Qt::UserRole);
        auto* chip = new QStandardItem(theApp.LoadIcon(IDI_PLATFORM_CHIP), QStringLiteral("TMS570"));
        chip->setData(kTms570Code, Qt::UserRole);
        m_pRoot->appendRow(chip);
        m_model.appendRow(m_pRoot);
        m_bInitialised = 1;
    }
    expand(m_pRoot->index());
    AddTreeStyle(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
}

void CPlatformSelTreeView::paintEvent(QPaintEvent* e) {
    CTreeView::paintEvent(e);
    DrawPaneCaption(this, 40, tr("HW Platform Select Area"));
}

void CPlatformSelTreeView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The selected item decides, wherever the double click lands.
    QModelIndex selected = currentIndex();
    if (selected.isValid() && selected.data(Qt::UserRole).toInt() == kTms570Code && !g_pPlatformDisplayView &&
        g_pMainTabView) {
        CCreateContext context;
        if (CFrameWnd* frame = AfxGetMainFrame()) context.m_pCurrentDoc = frame->GetActiveDocument();
        g_pMainTabView->AddView(
            QStringLiteral("TMS570"),
            [](QWidget* parent) -> CView* { return new CPlatformDisplayView(parent); }, &context);
    }
    CTreeView::mouseDoubleClickEvent(e);
}

CPlatformDisplayView::CPlatformDisplayView(QWidget* pParent) : CScrollView(pParent) {
    g_pPlatformDisplayView = this;
}

void CPlatformDisplayView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100));
}

void CPlatformDisplayView::OnDraw(CDC*) {}
