// The program's one document: owns the database, loads it through the open
// path, runs the post-load steps, works out the diagram's extent and tells
// the panes to clear and fill themselves. It never writes a file.
#pragma once

#include "DBCFileParsa.h"
#include "Document.h"
#include "NavHistory.h"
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

    CDBCFileParsa m_DBCFile;
    int m_nDiagramWidth = 2000;
    int m_nDiagramHeight = 1000;
    // What is selected in the panes; every selection goes through it.
    CSelectionHub m_selection{this};
    // The selections made, for Back and Forward; emptied with the database.
    CNavHistory m_history{&m_selection};

private:
    QString m_strLoadingPath;
};
