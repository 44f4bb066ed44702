// The tabbed view host: holds full views as sheets under a strip of tabs;
// the bus diagram is its first sheet.
#pragma once

#include "SheetsWnd.h"
#include "View.h"

class CMainTabView : public CViewWnd {
    Q_OBJECT
public:
    explicit CMainTabView(QWidget* pParent = nullptr);
    ~CMainTabView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    // Adds a view of that class as a sheet titled strTitle.
    BOOL AddView(const QString& strTitle, const ViewFactory& viewClass, CCreateContext* pContext);

    CSheetsWnd* GetSheets() { return &m_wndSheets; }
    QWidget* GetLastView() const { return m_pLastView; }

private:
    int m_bInitialised = 0;
    CSheetsWnd m_wndSheets;
    int m_bFirstViewPending = 1;
    QWidget* m_pLastView = nullptr;
};
