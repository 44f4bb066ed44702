// The signal page of the detail tabs: every signal of the database with its
// definition in one row; a double-clicked row shows the signal's attributes,
// comment and value descriptions.
#pragma once

#include <QWidget>
#include <string_view>

#include "Afx.h"

class CAttrListModel;
class CDBCFileParsa;
class CSigListModel;
class CValueDescModel;
class QLabel;
class QPlainTextEdit;
class QTableView;

class CSIGTab : public QWidget {
    Q_OBJECT
public:
    explicit CSIGTab(QWidget* pParent = nullptr);
    ~CSIGTab() override;

    // No signals, no attributes, empty boxes, shown at once.
    void Clear();
    // One row per signal of the database, in database order.
    void Fill(const CDBCFileParsa* pDB);
    // Pushes the comment and value descriptions into their controls (the
    // page's values never flow back).
    void UpdateData(BOOL bSaveAndValidate);
    // Places the controls inside the page's rectangle rc: the signal list
    // beside the others, or above them where the page shows all its columns.
    void LayoutControls(const CRect& rc);
    bool IsStacked() const { return m_bStacked; }
    // Rows the signal list keeps when it stands above the others.
    static constexpr int kMinStackedRows = 6;

    // The user double-clicked row nRow of the signal list (-1: below the
    // rows); a sorted list shows another signal than nRow there.
    void OnDblclkSigList(int nRow);
    // Signal nSig chosen elsewhere: its row is selected and shown as a
    // double-click on it would show it.
    void ShowSignal(int nSig);
    // The signal whose attributes, comment and values show, -1 for none.
    int GetShownSignal() const { return m_nShownSig; }

    QTableView* GetSigList() const { return m_pListSig; }
    CSigListModel* GetSigModel() const { return m_pSigModel; }
    QTableView* GetAttrList() const { return m_pListAttr; }
    QPlainTextEdit* GetCommentBox() const { return m_pEditComment; }
    QTableView* GetValueDescList() const { return m_pListValueDesc; }
    // "Name in file: ..." over the attributes, shown for a signal that a long name renamed.
    QLabel* GetSignalInfo() const { return m_pInfo; }
    QLabel* GetCaption(int nIndex) const { return m_pCaption[nIndex]; }  // signals, attributes, comment
    // The captions in the language now shown.
    void RetranslateUi();

protected:
    void changeEvent(QEvent* e) override;

private:
    void UpdateSignalInfo();
    // What the signal list's frame and vertical scroll bar take of its width.
    int ListChrome() const;
    // Where the signal list ends when it stands above the others in rc.
    int StackedListBottom(const CRect& rc) const;
    bool WouldStack(const CRect& rc) const;

    const CDBCFileParsa* m_pDB = nullptr;
    CRect m_rcLayout;
    bool m_bStacked = false;
    bool m_bLayingOut = false;
    int m_nShownSig = -1;
    QTableView* m_pListSig;
    CSigListModel* m_pSigModel;
    QLabel* m_pInfo;
    QTableView* m_pListAttr;
    CAttrListModel* m_pAttrModel;
    QPlainTextEdit* m_pEditComment;
    QTableView* m_pListValueDesc;
    CValueDescModel* m_pValueDescModel;
    QLabel* m_pCaption[3];
    QString m_strComment;
    std::string_view m_strValueDesc;  // the database's, which outlives the page's showing it
};
