#include "VelmoraDoc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <new>

#include "DBCProblems.h"
#include "FrameWnd.h"
#include "PaneRegistry.h"
#include "TextCodec.h"
#include "View.h"
#include "WinApp.h"

CVelmoraDoc* g_pDoc = nullptr;
CTreePane* g_pTreeView = nullptr;
CListPane* g_pListView = nullptr;
CDetailPane* g_pDownView = nullptr;
CDiagramPane* g_pDiagramView = nullptr;

namespace {

// The reader's texts carry the file's bytes (a signal's name); they are shown
// the way the panes will show the file's texts.
QString DecodeReaderText(const std::string& text) {
    QString utf8 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!utf8.contains(QChar::ReplacementCharacter)) return utf8;
    bool was = CTextCodec::FileIsUtf8();
    CTextCodec::SetFileIsUtf8(false);
    QString legacy = CTextCodec::Decode(text);
    CTextCodec::SetFileIsUtf8(was);
    return legacy;
}

}  // namespace

CVelmoraDoc::CVelmoraDoc() {
    g_pDoc = this;
    OnCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    OnCommand(ID_VIEW_RELOAD, [this] { Reload(); });
    OnUpdateCommandUI(ID_VIEW_RELOAD, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!GetPathName().isEmpty()); });
    QObject::connect(&m_watch, &CFileWatch::changed, &m_watch, [this](const QString& strPath) {
        if (strPath != GetPathName()) return;
        // Not under a dialog, which may be showing the database; once it
        // has closed.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            m_watch.Again();
            return;
        }
        Reload();
    });
}

CVelmoraDoc::~CVelmoraDoc() = default;

BOOL CVelmoraDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CVelmoraDoc::AddReleaseHook(QObject* pOwner, std::function<void()> fn) {
    m_vecReleaseHook.emplace_back(pOwner, std::move(fn));
}

void CVelmoraDoc::RunReleaseHooks() {
    // A hook may close its owner: the list is taken first.
    auto vecHook = std::move(m_vecReleaseHook);
    m_vecReleaseHook.clear();
    for (auto& [pOwner, fn] : vecHook)
        if (pOwner) fn();
}

void CVelmoraDoc::ClearShown() {
    RunReleaseHooks();
    if (g_pDiagramView) g_pDiagramView->ClearDiagram();
    if (g_pTreeView) g_pTreeView->ClearTree();
    if (g_pListView) g_pListView->ClearLists();
    if (g_pDownView) g_pDownView->ClearDetails();
    m_selection.Reset();
    m_history.Clear();
    m_DBCFile.Reset();
}

void CVelmoraDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) return;
    m_bLoadRefused = false;
    // The file goes into a database of its own, made ready in full (post-load
    // steps and problems) before it replaces the one shown: a file that is
    // refused or too large for the memory leaves what was open.
    CDBCFileParsa fresh;
    std::vector<DBCDIAG_T> vecProblems;
    // A rejected file is reported with the reader's text, then where it was.
    QString where = QFileInfo(m_strLoadingPath).fileName();
    fresh.SetMessageBox([&ar, where](const std::string& text) {
        QString msg = DecodeReaderText(text);
        if (!where.isEmpty())
            msg +=
                QStringLiteral("\n\n") +
                QCoreApplication::translate("CVelmoraDoc", "%1, line %2").arg(where).arg(ar.GetLineNumber());
        AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
    });
    bool bRead = false;
    try {
        bRead = fresh.Load(ar) == 1 && !ar.IsError();
        fresh.SetMessageBox({});
        if (bRead) {
            fresh.RunPostLoad();
            vecProblems = CollectProblems(fresh);
        }
    } catch (const std::bad_alloc&) {
        fresh = CDBCFileParsa();
        vecProblems = {};
        m_bLoadRefused = true;
        AfxMessageBox(QCoreApplication::translate("CVelmoraDoc", "out of memory while reading %1")
                          .arg(m_strLoadingPath),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_bReloading && !bRead) {
        m_bLoadRefused = true;
        return;
    }
    if (m_bReloading || m_DBCFile.m_bLoaded == 1) ClearShown();
    m_DBCFile = std::move(fresh);
    m_vecProblems = std::move(vecProblems);
    if (bRead) {
        m_DBCFile.m_bLoaded = 1;
    } else {
        m_DBCFile.Clear();
    }
    CTextCodec::SetFileIsUtf8(m_DBCFile.m_bUtf8);
}

bool CVelmoraDoc::RefuseNonDbc(const QString& strPath) {
    // Judged before the document lets go of what it shows, from the file's
    // first 64 KB: one database in memory at a time, however large the files.
    // A file that cannot be opened is reported by the open that follows.
    CArchive probe;
    std::string error;
    m_nRefusal = probe.Open(QFile::encodeName(strPath).toStdString(), error) ? SniffDbc(probe) : drNone;
    if (probe.IsError()) m_nRefusal = drNone;
    if (m_nRefusal == drNone) return false;
    const QString reason = m_nRefusal == drBinary ? QCoreApplication::translate("CVelmoraDoc", "binary file")
                           : m_nRefusal == drEmpty
                               ? QCoreApplication::translate("CVelmoraDoc", "empty file")
                               : QCoreApplication::translate("CVelmoraDoc", "no DBC statement found");
    AfxMessageBox(QCoreApplication::translate("CVelmoraDoc", "%1: not a DBC file: %2").arg(strPath, reason),
                  MB_OK | MB_ICONEXCLAMATION);
    return true;
}

QString CVelmoraDoc::LoadSummary(const QString& strPath) const {
    auto Count = [](std::size_t n, const char* pszOne, const char* pszMany) {
        return n == 1 ? QCoreApplication::translate("CVelmoraDoc", pszOne)
                      : QCoreApplication::translate("CVelmoraDoc", pszMany).arg(n);
    };
    const std::array<int64_t, 3> counts = CountBySeverity(m_vecProblems);
    QStringList problems;
    if (counts[dsError])
        problems << Count(counts[dsError], QT_TRANSLATE_NOOP("CVelmoraDoc", "1 error"),
                          QT_TRANSLATE_NOOP("CVelmoraDoc", "%1 errors"));
    if (counts[dsWarning])
        problems << Count(counts[dsWarning], QT_TRANSLATE_NOOP("CVelmoraDoc", "1 warning"),
                          QT_TRANSLATE_NOOP("CVelmoraDoc", "%1 warnings"));
    if (counts[dsNote])
        problems << Count(counts[dsNote], QT_TRANSLATE_NOOP("CVelmoraDoc", "1 note"),
                          QT_TRANSLATE_NOOP("CVelmoraDoc", "%1 notes"));
    if (problems.isEmpty()) problems << QCoreApplication::translate("CVelmoraDoc", "no problems");
    const QString separator =
        QCoreApplication::translate("CVelmoraDoc", ", ", "between the kinds of problems");
    return QCoreApplication::translate("CVelmoraDoc", "%1: %2, %3, %4, %5")
        .arg(QFileInfo(strPath).fileName(),
             Count(m_DBCFile.m_vecNode.size(), QT_TRANSLATE_NOOP("CVelmoraDoc", "1 node"),
                   QT_TRANSLATE_NOOP("CVelmoraDoc", "%1 nodes")),
             Count(m_DBCFile.m_vecMsg.size(), QT_TRANSLATE_NOOP("CVelmoraDoc", "1 message"),
                   QT_TRANSLATE_NOOP("CVelmoraDoc", "%1 messages")),
             Count(m_DBCFile.m_vecSig.size(), QT_TRANSLATE_NOOP("CVelmoraDoc", "1 signal"),
                   QT_TRANSLATE_NOOP("CVelmoraDoc", "%1 signals")),
             problems.join(separator));
}

BOOL CVelmoraDoc::OnOpenDocument(const QString& strPath) {
    if (RefuseNonDbc(strPath)) return 0;
    // Reading a large file takes a moment; the cursor says so.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_strLoadingPath = strPath;
    BOOL opened = CDocument::OnOpenDocument(strPath);
    m_strLoadingPath.clear();
    if (!opened || m_bLoadRefused) {
        QApplication::restoreOverrideCursor();
        return 0;
    }
    if (m_DBCFile.m_bLoaded == 0) {
        QApplication::restoreOverrideCursor();
        return 1;
    }
    ComputeDiagramExtent();
    if (g_pDiagramView) {
        CRect rc = g_pDiagramView->GetDiagramClientRect();
        if (rc.Width() > m_nDiagramWidth) m_nDiagramWidth = rc.Width();
        if (rc.Height() > m_nDiagramHeight) m_nDiagramHeight = rc.Height();
        g_pDiagramView->ClearDiagram();
        g_pDiagramView->BuildDiagram(&m_DBCFile, m_nDiagramWidth, m_nDiagramHeight);
        g_pDiagramView->LinkDiagram();
    }
    if (g_pTreeView) g_pTreeView->FillTree(&m_DBCFile);
    if (g_pDownView) g_pDownView->FillDetails(&m_DBCFile);
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        app->m_pMainWnd->SetMessageText(LoadSummary(strPath));
    QApplication::restoreOverrideCursor();
    return 1;
}

void CVelmoraDoc::ComputeDiagramExtent() {
    int busiest = 0;
    for (const DBCNODE_T& node : m_DBCFile.m_vecNode) busiest = std::max(busiest, node.m_nTxMsgCount);
    m_nDiagramWidth = static_cast<int>(m_DBCFile.m_vecNode.size()) * 500 + 20;
    m_nDiagramHeight = busiest * 120 + 480;
    // The diagram puts the bar at 7/8 of the height and stacks the busiest
    // node's messages 120 apart above it; its highest box and the labels of
    // its signals need 120 per message plus 100 above the bar. Past about 21
    // messages that no longer fits, so the height grows until it does.
    int room = busiest * 120 + 100;
    m_nDiagramHeight = std::max(m_nDiagramHeight, (room * 8 + 6) / 7);
    // Below the bar the node row needs room of its own.
    if (!m_DBCFile.m_vecNode.empty()) m_nDiagramHeight = std::max(m_nDiagramHeight, 600);
}

void CVelmoraDoc::SetPathName(const QString& strPath, BOOL bAddToMRU) {
    CDocument::SetPathName(strPath, bAddToMRU);
    m_watch.Watch(GetPathName());
}

bool CVelmoraDoc::Reload() {
    const QString path = GetPathName();
    CWinApp* app = AfxGetApp();
    if (path.isEmpty() || !app || !app->GetDocTemplate()) return false;
    const CSelectionHub::Memo memo = m_selection.Remember();
    // What the open path would show in message boxes is the reason given.
    QStringList said;
    MessageBoxHook previous = AfxSetMessageBoxHook([&said](const QString& strText, UINT) {
        said << strText.simplified();
        return IDOK;
    });
    m_bReloading = true;
    // The same path as File > Open, without bringing the window forward:
    // the change was most likely made in another program.
    CDocument* pOpened = app->GetDocTemplate()->OpenDocumentFile(&path, 0);
    m_bReloading = false;
    AfxSetMessageBoxHook(std::move(previous));
    const QString name = QFileInfo(path).fileName();
    CFrameWnd* frame = AfxGetMainFrame();
    if (!pOpened) {
        // A read that failed half-way leaves the document untitled; it still
        // shows this file.
        if (GetPathName().isEmpty()) SetPathName(path, 0);
        QString why = said.isEmpty() ? QCoreApplication::translate("CVelmoraDoc", "the file was refused")
                                     : said.join(QLatin1Char(' '));
        if (frame)
            frame->SetMessageText(
                QCoreApplication::translate("CVelmoraDoc",
                                            "Could not reload %1, still showing what was read before: %2")
                    .arg(name, why));
        return false;
    }
    m_selection.Restore(memo);
    if (frame) frame->SetMessageText(QCoreApplication::translate("CVelmoraDoc", "Reloaded %1").arg(name));
    return true;
}

void CVelmoraDoc::OnFileClose() {
    m_watch.Watch(QString());
    ClearShown();
    UpdateAllViews(nullptr);
    DeleteContents();
    ClearPathName();
    SetModifiedFlag(0);
    SetTitle(QCoreApplication::translate("CDocTemplate", "无标题"));
}

void CVelmoraDoc::RefreshViews(QWidget* pWnd1, QWidget* pWnd2, QWidget* pWnd3, QWidget* pWnd4) {
    for (QWidget* w : {pWnd1, pWnd2, pWnd3, pWnd4}) {
        if (!w) continue;
        if (auto* view = dynamic_cast<CView*>(w))
            view->Invalidate(1);
        else
            w->update();
    }
}
