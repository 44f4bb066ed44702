// The program's one document: owns the database, loads it through the open
// path, runs the post-load steps, works out the diagram's extent and tells
// the panes to clear and fill themselves. It never writes a file.
#pragma once

#include <QString>
#include <vector>

#include "DBCFileParsa.h"
#include "DBCSniff.h"
#include "Document.h"
#include "SelectionHub.h"

class QWidget;

class CVelmoraDoc : public CDocument {
public:
    CVelmoraDoc();
    ~CVelmoraDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const QString& strPath) override;

    void RunPostLoad();
    void ComputeDiagramExtent();
    void OnFileClose();
    // Repaints each window given (any may be null), background erased.
    void RefreshViews(QWidget* pWnd1, QWidget* pWnd2 = nullptr, QWidget* pWnd3 = nullptr,
                      QWidget* pWnd4 = nullptr);

    // What the status bar says after a load: "FILE: 12 nodes, 143 messages,
    // 1315 signals, 3 warnings".
    QString LoadSummary(const QString& strPath) const;

    CDBCFileParsa m_DBCFile;
    // The problems of the file shown, the reader's and the checks', by line;
    // their objects are positions in m_DBCFile.
    std::vector<DBCDIAG_T> m_vecProblems;
    // Why the last open refused its file without loading it; drNone when it did not.
    DBCRefusal m_nRefusal = drNone;
    int m_nDiagramWidth = 2000;
    int m_nDiagramHeight = 1000;
    // What is selected in the panes; every selection goes through it.
    CSelectionHub m_selection{this};

private:
    // Tells the user and returns true when the file is not a DBC file; the
    // document and the panes are then left as they are.
    bool RefuseNonDbc(const QString& strPath);

    QString m_strLoadingPath;
};
