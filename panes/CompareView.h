// The "Compare" sheet: what changed between the open database and a second
// file, as a tree of differences with counts and a filter, both layout grids
// of a message side by side with its changed signals outlined, a table of
// field changes, and release notes in Markdown to copy or save.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "CompareModel.h"
#include "DBCCompare.h"
#include "View.h"

class CDBCFileParsa;
class CMSGSIGStatic;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;

class CCompareView : public CViewWnd {
    Q_OBJECT
public:
    explicit CCompareView(QWidget* pParent = nullptr);
    ~CCompareView() override;

    // Loads strPath as the second database and compares the open one (the
    // old side) with it. False, with the reason in strError, when the file
    // cannot be read or the reader rejects it; the sheet then shows nothing.
    bool OpenOther(const QString& strPath, QString& strError);
    // Makes the second file the old side, or the open one again.
    void SwapSides();
    bool IsSwapped() const { return m_bSwapped; }
    // Lets go of both databases and closes the sheet: the open database is
    // about to go, or the user closed the comparison.
    void CloseComparison();

    const std::vector<DBCDIFF_T>& GetDiffs() const { return m_vecDiff; }
    CCompareModel* GetModel() const { return m_pModel; }
    QTreeView* GetTree() const { return m_pTree; }
    CMSGSIGStatic* GetOldGrid() const { return m_pGridOld; }
    CMSGSIGStatic* GetNewGrid() const { return m_pGridNew; }
    QTableWidget* GetFieldTable() const { return m_pFields; }
    QLabel* GetCountLabel() const { return m_pCounts; }
    QCheckBox* GetChangeFilter(int nChange) const { return m_apShow[static_cast<std::size_t>(nChange)]; }
    // Release notes of every difference.
    QString GetMarkdown() const;
    bool ExportMarkdown(const QString& strPath) const;
    void CopyMarkdown() const;

    void OnDraw(CDC*) override {}

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    void Recompare();
    void UpdateCounts();
    void OnFilterChanged();
    // The kinds of change the filter's boxes let through, as a mask.
    uint32_t ShownChanges() const;
    void OnItemSelected();
    void OnExport();
    // The old and new database, after a swap too.
    const CDBCFileParsa* OldDb() const;
    const CDBCFileParsa* NewDb() const;
    QString OldName() const { return m_bSwapped ? m_strOtherName : m_strMainName; }
    QString NewName() const { return m_bSwapped ? m_strMainName : m_strOtherName; }

    const CDBCFileParsa* m_pMainDb = nullptr;  // the document's; valid until CloseComparison
    std::unique_ptr<CDBCFileParsa> m_pOther;
    std::unique_ptr<CTextDecoder> m_pMainDec, m_pOtherDec;
    QString m_strMainName, m_strOtherName;
    bool m_bSwapped = false;
    std::vector<DBCDIFF_T> m_vecDiff;

    CCompareModel* m_pModel;
    QLabel* m_pCounts;
    std::array<QCheckBox*, 4> m_apShow{};
    QPushButton* m_pCopy;
    QPushButton* m_pExport;
    QPushButton* m_pSwap;
    QPushButton* m_pClose;
    QTreeView* m_pTree;
    QLabel* m_pOldCaption;
    QLabel* m_pNewCaption;
    CMSGSIGStatic* m_pGridOld;
    CMSGSIGStatic* m_pGridNew;
    QTableWidget* m_pFields;
};
