// The Problems page of the detail tabs: everything the load skipped, guessed
// or found suspect, one row each; a double-click selects the row's object.
#pragma once

#include <QWidget>
#include <vector>

#include "Afx.h"

class CDBCFileParsa;
class CLogStore;
class CProblemModel;
class QString;
class QTableView;
struct DBCDIAG_T;

class CProblemsTab : public QWidget {
    Q_OBJECT
public:
    explicit CProblemsTab(QWidget* pParent = nullptr);
    ~CProblemsTab() override;

    void Clear();
    // The list shows pProblems, which the caller keeps alive until Clear.
    void Fill(const CDBCFileParsa* pDB, const std::vector<DBCDIAG_T>* pProblems);
    // The lines a log skipped, after the database's problems under the
    // log's name, while the caller keeps pStore alive; null takes them away.
    void SetLogProblems(const QString& strName, const CLogStore* pStore);
    // The list fills the page's rectangle rc.
    void LayoutControls(const CRect& rc);

    QTableView* GetProblemList() const { return m_pList; }
    CProblemModel* GetModel() const { return m_pModel; }

private:
    // Selects the object of the row in every pane, leaving this page in front.
    void OnActivated(int nRow);

    CProblemModel* m_pModel;
    QTableView* m_pList;
};
