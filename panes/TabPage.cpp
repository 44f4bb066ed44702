/*
 * Puts a QTabBar along the bottom edge and reports the user's tab choices through selChanged,
 * while m_bSetting silences changes the code makes itself. The pages sit in a vector in tab order,
 * and switching them is left to the receiver.
 */
#include "TabPage.h"

#include <QResizeEvent>

CTabPage::CTabPage(QWidget* pParent) : QWidget(pParent), m_pTabBar(new QTabBar(this)) {
    m_pTabBar->setShape(QTabBar::RoundedSouth);
    m_pTabBar->setDrawBase(true);
    m_pTabBar->setExpanding(false);
    connect(m_pTabBar, &QTabBar::currentChanged, this, [this] {
        if (!m_bSetting) emit selChanged();
    });
}

void CTabPage::AddPage(QWidget* pPage, const QString& strText) {
    // QTabBar makes the first inserted tab current and signals at once, before m_pages holds the
    // page.
    m_bSetting = true;
    m_pTabBar->insertTab(m_nPageCount, strText);
    m_bSetting = false;
    m_pages.insert(m_pages.begin() + m_nPageCount, pPage);
    if (pPage) pPage->setVisible(m_nPageCount == 0);
    ++m_nPageCount;
}

void CTabPage::SetCurSel(int nItem) {
    m_bSetting = true;
    m_pTabBar->setCurrentIndex(nItem);
    m_bSetting = false;
}

QWidget* CTabPage::GetItemData(int nItem) const {
    return nItem >= 0 && nItem < static_cast<int>(m_pages.size()) ? m_pages[nItem] : nullptr;
}

void CTabPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    int h = m_pTabBar->sizeHint().height();
    m_pTabBar->setGeometry(0, height() - h, width(), h);
    m_pTabBar->raise();
}
