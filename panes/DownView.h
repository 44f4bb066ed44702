// The detail tab host: the project, message and signal pages under one tab
// control with the tabs at its bottom, and a picture to its right.
#pragma once

#include "PaneRegistry.h"
#include "View.h"

class CMSGTab;
class CPrjTAB;
class CProblemsTab;
class CSIGTab;
class CTabPage;
class QLabel;

class CDownView : public CFormView, public CDetailPane {
    Q_OBJECT
public:
    explicit CDownView(QWidget* pParent = nullptr);
    ~CDownView() override;

public:  // CDetailPane
    void ClearDetails() override;
    void FillDetails(CDBCFileParsa* pDB) override;
    void ShowObject(const CDbObject& obj, bool bBringForward) override;
    std::vector<CDbObject> GetShownObjects() const override;
    int GetPage() const override;

public:  // CView
    void OnInitialUpdate() override;

    CTabPage* GetTabCtrl() const { return m_pTabCtrl; }
    QLabel* GetPicture() const { return m_pPicture; }
    CPrjTAB* GetPrjPage() const { return m_pPrjTab; }
    CMSGTab* GetMsgPage() const { return m_pMsgTab; }
    CSIGTab* GetSigPage() const { return m_pSigTab; }
    CProblemsTab* GetProblemsPage() const { return m_pProblemsTab; }
    // The pages by tab: project, message, signal, problems.
    enum { PAGE_PRJ, PAGE_MSG, PAGE_SIG, PAGE_PROBLEMS, PAGE_COUNT };
    // The height that shows nRows rows of the pages' lists (0 before the
    // pages exist).
    int GetHeightForListRows(int nRows) const;
    // The height of the tab strip along the bottom.
    int TabStripHeight() const;
    // Selects tab nPage (0 project, 1 message, 2 signal, 3 problems) and shows its page,
    // leaving the keyboard focus where it is.
    void ShowPage(int nPage) override;
    // The tabs' names in the language now shown (the pages see to theirs).
    void RetranslateUi();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The user chose another tab: its page is shown and takes the focus.
    void OnSelchangeTab();

    CTabPage* m_pTabCtrl;
    QLabel* m_pPicture;
    int m_bPagesCreated = 0;
    CPrjTAB* m_pPrjTab = nullptr;
    CMSGTab* m_pMsgTab = nullptr;
    CSIGTab* m_pSigTab = nullptr;
    CProblemsTab* m_pProblemsTab = nullptr;
    const CDBCFileParsa* m_pDB = nullptr;
};
