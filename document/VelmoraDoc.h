// The program's one document: owns the database, loads it through the open
// path, runs the post-load steps, works out the diagram's extent and tells
// the panes to clear and fill themselves. It never writes a file.
#pragma once

#include <QPointer>
#include <functional>
#include <QString>
#include <vector>

#include "DBCFileParsa.h"
#include "DBCSniff.h"
#include "Document.h"
#include "NavHistory.h"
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

    void ComputeDiagramExtent();
    void OnFileClose();
    // Repaints each window given (any may be null), background erased.
    void RefreshViews(QWidget* pWnd1, QWidget* pWnd2 = nullptr, QWidget* pWnd3 = nullptr,
                      QWidget* pWnd4 = nullptr);

    // fn runs, while pOwner lives, just before the database is emptied: the
    // file is closed or another is loaded. Whoever keeps pointers into the
    // database (a comparison) lets go of them there.
    void AddReleaseHook(QObject* pOwner, std::function<void()> fn);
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
    // The selections made, for Back and Forward; emptied with the database.
    CNavHistory m_history{&m_selection};
    // Watches the open file for changes on disk.
    CFileWatch m_watch;

private:
    void RunReleaseHooks();
    // Empties the panes and the database they show.
    void ClearShown();
    // Tells the user and returns true when the file is not a DBC file; the
    // document and the panes are then left as they are.
    bool RefuseNonDbc(const QString& strPath);

    QString m_strLoadingPath;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_vecReleaseHook;
    // While Reload reads: the file goes into a database of its own, which
    // replaces the one shown only when the whole file was read.
    bool m_bReloading = false;
    // The last read was refused: a reload that failed, or out of memory.
    bool m_bLoadRefused = false;
};
