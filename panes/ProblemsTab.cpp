/*
 * Shows the problem model in a table that fills the page and turns an activated row into a
 * selection in the document. Fill and SetLogProblems each replace their own part of the rows and
 * then fit the columns to the new texts.
 */
#include "ProblemsTab.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "DetailControls.h"
#include "ProblemModel.h"
#include "ReportTable.h"
#include "VelmoraDoc.h"

CProblemsTab::CProblemsTab(QWidget* pParent) : QWidget(pParent), m_pModel(new CProblemModel(this)) {
    setObjectName(QStringLiteral("Problems"));
    m_pList = CreateReportList(this, DluRect(0, 0, 100, 100));
    new CReportTable(m_pList, m_pModel, QStringLiteral("Problems"));
    // The last column takes the room that is left: the texts are the longest.
    m_pList->horizontalHeader()->setStretchLastSection(true);
    OnListActivated(m_pList, [this](int nRow) { OnActivated(nRow); });
    setFocusProxy(m_pList);
}

CProblemsTab::~CProblemsTab() = default;

// Removes the database's problems only; a log's rows remain until SetLogProblems is given null.
void CProblemsTab::Clear() {
    m_pModel->SetProblems(nullptr, nullptr);
}

void CProblemsTab::Fill(const CDBCFileParsa* pDB, const std::vector<DBCDIAG_T>* pProblems) {
    m_pModel->SetProblems(pDB, pProblems);
    if (CReportTable* pTable = CReportTable::Of(m_pList)) pTable->FitColumns();
}

void CProblemsTab::SetLogProblems(const QString& strName, const CLogStore* pStore) {
    m_pModel->SetLogProblems(strName, pStore);
    if (CReportTable* pTable = CReportTable::Of(m_pList)) pTable->FitColumns();
}

void CProblemsTab::LayoutControls(const CRect& rc) {
    const int nMargin = 4;
    // A page narrower or lower than both margins together gives a size of 0 instead of a negative
    // one.
    m_pList->setGeometry(nMargin, nMargin, std::max(0, rc.Width() - 2 * nMargin),
                         std::max(0, rc.Height() - 2 * nMargin));
}

void CProblemsTab::OnActivated(int nRow) {
    if (nRow < 0 || !g_pDoc) return;
    // ItemAt maps the row as sorted to the model's item. A log row, or a problem tied to no
    // object, yields none and leaves the selection as it was.
    const CDbObject obj = m_pModel->ObjectOf(m_pModel->ItemAt(nRow));
    if (!obj.IsNone()) g_pDoc->m_selection.Select(obj);
}
