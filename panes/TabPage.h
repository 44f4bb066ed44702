// A tab control with its tabs along the bottom. It does not own the pages it
// names: they are its children, placed by its owner; it counts them and shows
// only the first one added.
#pragma once

#include <QTabBar>
#include <QWidget>
#include <vector>

class CTabPage : public QWidget {
    Q_OBJECT
public:
    explicit CTabPage(QWidget* pParent = nullptr);

    void AddPage(QWidget* pPage, const QString& strText);
    int GetPageCount() const { return m_nPageCount; }
    int GetItemCount() const { return m_pTabBar->count(); }
    int GetCurSel() const { return m_pTabBar->currentIndex(); }
    void SetCurSel(int nItem);
    QWidget* GetItemData(int nItem) const;
    QString GetItemText(int nItem) const { return m_pTabBar->tabText(nItem); }
    QTabBar* GetTabBar() const { return m_pTabBar; }

signals:
    // The user chose another tab.
    void selChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QTabBar* m_pTabBar;
    int m_nPageCount = 0;
    std::vector<QWidget*> m_pages;
    bool m_bSetting = false;
};
