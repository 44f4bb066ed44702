// The application: start-up, the application-level commands and the About box.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <memory>

#include "ExportFormats.h"
#include "PaneRegistry.h"
#include "WinApp.h"

class CMainTabView;
class QPrinter;
class CPlatformDisplayView;

extern CMainTabView* g_pMainTabView;
extern CPlatformDisplayView* g_pPlatformDisplayView;

class CVelmoraCommandLineInfo;
class CLogStore;
class CTraceLoader;
struct LOGSTATS_T;

class CVelmoraApp : public CWinApp {
    Q_DECLARE_TR_FUNCTIONS(CVelmoraApp)

public:
    CVelmoraApp();

    BOOL InitInstance() override;

    void OnFileOpen();
    void OnFileOpenXml();
    void OnFileOpenArxml();
    void OnAppAbout();
    // File > Compare with...: the open database is the old side, the file
    // chosen the new one, shown in a "Compare" sheet beside the database.
    void OnFileCompare();
    // Opens the comparison with strPath in place of any earlier one; false,
    // after telling the user why, when that file cannot be loaded.
    bool OpenComparison(const QString& strPath);
    // File > Export…: the open database as CSV files, an XLSX workbook, or a
    // Markdown or HTML report, where the export dialog says.
    void OnFileExport();
    // Writes the open database as File > Export… does, waiting for it with
    // a progress dialog; false with what went wrong (empty when cancelled).
    bool ExportOpenDatabase(ExportFormat nFormat, const QString& strPath, QString& rError);
    // File > Open Log...: a recorded log read against the open database.
    void OnFileOpenLog();
    // Reads strPath on a worker thread, with its progress and a Cancel in
    // the status bar, then shows it in a "Trace" sheet in place of any
    // earlier one with the signals named in plots (MESSAGE.SIGNAL) plotted.
    void OpenLog(const QString& strPath, const QStringList& plots = {});
    // The same, waiting until reading ends: 0 shown, 1 unreadable, 2 not a
    // log of a known format, 64 shown but a signal of plots names nothing
    // plottable, -1 cancelled.
    int OpenLogAndWait(const QString& strPath, const QStringList& plots = {});
    // Whether the file's first bytes are those of a log of a known format.
    static bool IsLogFile(const QString& strPath);
    // View > Language: shows the interface in that language ("zh", "en") at
    // once and keeps the choice for the next run.
    void OnViewLanguage(const QString& strCode);
    // The text after the XML and ARXML commands' notice: the product's web address.
    QString GetWebAddress() const;

    // What the next open is for: 0 DBC database, 1 XML, 2 ARXML.
    int m_nFileKind = 0;

    // Prints the diagram of the open file, without a dialog, on pPrinter;
    // false when nothing could be printed (the reason went to a message box).
    bool PrintDiagram(QPrinter* pPrinter);
    // Prints the diagram of the open file to a PDF file; false when the
    // file cannot be written.
    bool PrintPdf(const QString& strPath);
    // What the command line's --select names in the open database; false,
    // with the reason, when it names nothing.
    bool ResolveSelection(const CVelmoraCommandLineInfo& info, CDbObject& obj, QString& strError);
    // Selects obj everywhere and shows detail page nTab, or, for -1, the
    // selection's page.
    void ApplySelection(const CDbObject& obj, int nTab);

private:
    void ShowNotYetMessage();
    // False when a signal of plots names nothing plottable.
    bool ShowLog(std::unique_ptr<CLogStore> pStore, LOGSTATS_T stats, const QString& strPath,
                 const QStringList& plots);
    QPointer<CTraceLoader> m_pLogLoader;
    int m_nLogStatus = 0;  // as OpenLogAndWait returns; -2 while reading
    bool SaveScreenshot(const QString& strPath);
};

extern CVelmoraApp theApp;

// The About box.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
};
