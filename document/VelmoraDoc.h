// The program's one document: owns the database, loads it through the open
// path, runs the post-load steps, works out the diagram's extent and tells
// the panes to clear and fill themselves. It never writes a file.
#pragma once

#include <QPointer>
#include <functional>
#include <vector>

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

    // fn runs, while pOwner lives, just before the database is emptied: the
    // file is closed or another is loaded. Whoever keeps pointers into the
    // database (a comparison) lets go of them there.
    void AddReleaseHook(QObject* pOwner, std::function<void()> fn);

    CDBCFileParsa m_DBCFile;
    int m_nDiagramWidth = 2000;
    int m_nDiagramHeight = 1000;
    // What is selected in the panes; every selection goes through it.
    CSelectionHub m_selection{this};
    // The selections made, for Back and Forward; emptied with the database.
    CNavHistory m_history{&m_selection};

private:
    void RunReleaseHooks();

    QString m_strLoadingPath;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_vecReleaseHook;
};
