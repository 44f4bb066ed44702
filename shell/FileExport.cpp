// File > Export…: the open database written by the export engine where the
// export dialog says, on a worker thread while a progress dialog offers Cancel.
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

#include "ExportDialog.h"
#include "ExportFormats.h"
#include "MainFrm.h"
#include "TextCodec.h"
#include "TextDecoder.h"
#include "Velmora.h"
#include "VelmoraDoc.h"

void CVelmoraApp::OnFileExport() {
    if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return;
    CExportDialog dialog(g_pDoc->GetPathName(), m_pMainWnd);
    if (dialog.exec() != QDialog::Accepted || dialog.GetPath().isEmpty()) return;
    QString strError;
    if (!ExportOpenDatabase(dialog.GetFormat(), dialog.GetPath(), strError) && !strError.isEmpty())
        AfxMessageBox(strError, MB_OK | MB_ICONEXCLAMATION);
}

bool CVelmoraApp::ExportOpenDatabase(ExportFormat nFormat, const QString& strPath, QString& rError) {
    if (!g_pDoc || !g_pDoc->m_DBCFile.m_bLoaded) return false;
    const CDBCFileParsa& db = g_pDoc->m_DBCFile;
    const CTextDecoder dec(db.m_bUtf8, CTextCodec::LegacyCodec().toStdString());
    const std::string strOut = strPath.toStdString();
    const std::string strTitle = QFileInfo(g_pDoc->GetPathName()).fileName().toStdString();

    // The worker reads the database the window shows: a reload or a close
    // while it runs first stops it and waits for it (the release hook).
    ExportProgress state;
    std::atomic<bool> bDone{false};
    bool bOk = false;
    ExportError error;
    std::thread worker([&] {
        bOk = ExportDatabase(db, dec, nFormat, strOut, strTitle, error, &state);
        bDone = true;
    });
    // In thousandths: the bar's range is an int, the rows of a large file
    // may not be.
    QProgressDialog progress(CExportDialog::tr("Exporting %1\u2026").arg(strPath),
                             CExportDialog::tr("Cancel"), 0, 0, m_pMainWnd);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    g_pDoc->AddReleaseHook(&progress, [&] {
        state.bCancel = true;
        if (worker.joinable()) worker.join();
    });
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (progress.wasCanceled()) state.bCancel = true;
        if (bDone) {
            loop.quit();
            return;
        }
        // A step that cannot tell how far it is (a workbook being packed)
        // shows the busy bar.
        const uint64_t nTotal = state.nTotal, nDone = std::min<uint64_t>(state.nDone, nTotal);
        // Never the maximum itself, at which the dialog would close.
        progress.setMaximum(nTotal ? 1000 : 0);
        if (nTotal) progress.setValue(static_cast<int>(std::min<uint64_t>(nDone * 1000 / nTotal, 999)));
    });
    poll.start();
    if (!bDone) loop.exec();
    if (worker.joinable()) worker.join();
    progress.reset();
    if (bOk) return true;
    if (error.strReason != kCancelled)
        rError = CExportDialog::tr("Cannot write %1: %2")
                     .arg(QString::fromStdString(error.strPath), QString::fromStdString(error.strReason));
    return false;
}
