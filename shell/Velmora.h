// The application: start-up, the application-level commands and the About box.
#pragma once

#include <QDialog>
#include <QSize>

#include "WinApp.h"

class CMainTabView;
class CPlatformDisplayView;

extern CMainTabView* g_pMainTabView;
extern CPlatformDisplayView* g_pPlatformDisplayView;

// The command line: a file to open, and --screenshot OUT.png [--size WxH].
class CVelmoraCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const QString& strParam, bool bFlag, bool bLast) override;

    QString m_strScreenshot;
    QSize m_sizeScreenshot{1600, 1000};

private:
    enum { None, Screenshot, Size } m_nExpect = None;
};

class CVelmoraApp : public CWinApp {
public:
    CVelmoraApp();

    BOOL InitInstance() override;

    void OnFileOpen();
    void OnFileOpenXml();
    void OnFileOpenArxml();
    void OnAppAbout();
    // The text after the XML and ARXML commands' notice: the product's web address.
    QString GetWebAddress() const;

    // What the next open is for: 0 DBC database, 1 XML, 2 ARXML.
    int m_nFileKind = 0;

private:
    void ShowNotYetMessage();
    bool SaveScreenshot(const QString& strPath);
};

extern CVelmoraApp theApp;

// The About box.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
};
