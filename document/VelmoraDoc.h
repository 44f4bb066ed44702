// The program's one document: owns the database, loads it through the open
// path, runs the post-load steps, works out the diagram's extent and tells
// the panes to clear and fill themselves. It never writes a file.
#pragma once

#include "DBCFileParsa.h"
#include "Document.h"
#include "FileWatch.h"
#include "SelectionHub.h"

class QWidget;

class CVelmoraDoc : public CDocument {
public:
    CVelmoraDoc();
    ~CVelmoraDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const QString& strPath) override;
    // The open file is watched from then on, and read again when it changes.
    void SetPathName(const QString& strPath, BOOL bAddToMRU = 1) override;

    // Reads the open file again the way it was opened, keeping the selection
    // and the detail pages on the objects of the same names. A file that
    // cannot be read, or that the reader refuses, leaves the database shown
    // as it was. Either way the status bar says what happened; no message
    // box is shown. False when the file was not read.
    bool Reload();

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
    // Watches the open file for changes on disk.
    CFileWatch m_watch;

private:
    // Empties the panes and the database they show.
    void ClearShown();

    QString m_strLoadingPath;
    // While Reload reads: the file goes into a database of its own, which
    // replaces the one shown only when the whole file was read.
    bool m_bReloading = false;
    bool m_bReloadRefused = false;
};
