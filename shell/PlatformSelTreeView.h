// The platform selection pane: one vendor, one platform; double-clicking the
// platform opens its (empty) configuration view as a tab of the tab host.
#pragma once

#include <QStandardItemModel>

#include "ScrollView.h"
#include "View.h"

class CPlatformSelTreeView : public CTreeView {
    Q_OBJECT
public:
    explicit CPlatformSelTreeView(QWidget* pParent = nullptr);
    ~CPlatformSelTreeView() override;

    void OnInitialUpdate() override;
    QStandardItem* GetRootItem() const { return m_pRoot; }

    static constexpr int kTms570Code = 16;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int m_bInitialised = 0;
    QStandardItemModel m_model;
    QStandardItem* m_pRoot = nullptr;
};

class CPlatformDisplayView : public CScrollView {
    Q_OBJECT
public:
    explicit CPlatformDisplayView(QWidget* pParent = nullptr);
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
};
