// A document: owns the program's data, is opened from a file through a
// loading archive, and keeps the list of views that show it.
#pragma once

#include <QString>
#include <vector>

#include "Archive.h"
#include "CmdTarget.h"

class CView;
class CDocTemplate;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    // A new, untitled document: empties the contents; the path stays empty.
    virtual BOOL OnNewDocument();
    // Opens the file, empties the contents, and hands a loading archive over
    // the file to Serialize. A file that cannot be opened is reported in a
    // message box naming it, and the result is 0 with the document unchanged;
    // one whose reading fails on the way is reported the same way and leaves
    // the document empty and untitled.
    virtual BOOL OnOpenDocument(const QString& strPath);
    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents() {}

    void SetModifiedFlag(BOOL bModified = 1) { m_bModified = bModified != 0; }
    BOOL IsModified() const { return m_bModified; }
    virtual void SetTitle(const QString& strTitle);
    const QString& GetTitle() const { return m_strTitle; }
    // Sets the path and takes the file's name as the title; a real file also
    // goes on the recent-file list.
    virtual void SetPathName(const QString& strPath, BOOL bAddToMRU = 1);
    const QString& GetPathName() const { return m_strPathName; }
    void ClearPathName() { m_strPathName.clear(); }

    // OnUpdate on every view but the sender.
    void UpdateAllViews(CView* pSender, long lHint = 0, void* pHint = nullptr);
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* p) { m_pDocTemplate = p; }

    // A command goes to the document, then to its template.
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

protected:
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_viewList;
    CDocTemplate* m_pDocTemplate = nullptr;
};
