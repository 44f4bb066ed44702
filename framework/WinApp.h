// The application object, the single-document template that ties document,
// frame and view together, the command line, the recent-file list, settings,
// message boxes, resources and the debug trace.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "CmdTarget.h"
#include "View.h"

class CDocument;
class CFrameWnd;
class QPrinter;
class QSettings;

// Message box styles and answers.
enum {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Shows a message box captioned with the application's title; returns the
// button pressed. Tests install a hook that records the text instead.
int AfxMessageBox(const QString& strText, UINT nType = MB_OK);
using MessageBoxHook = std::function<int(const QString& strText, UINT nType)>;
// Returns the hook it replaces, to be put back.
MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook);

// One line of the debug trace: written to stderr only when the environment
// variable VELMORA_TRACE is set; a hook sees every line.
void AfxTrace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
#define TRACE AfxTrace
void AfxSetTraceHook(std::function<void(const QString&)> hook);

// The string of that id from the string table (empty when there is none).
QString AfxLoadString(UINT nID);

// System colours and metrics.
enum {
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15
};
enum { SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYVTHUMB = 9, SM_CXHTHUMB = 10 };
COLORREF GetSysColor(int nIndex);
int GetSystemMetrics(int nIndex);

class CDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CDocTemplate(UINT nIDResource, std::function<CDocument*()> docClass,
                 std::function<CFrameWnd*()> frameClass, ViewFactory viewClass);
    ~CDocTemplate() override;

    // Field of the document string: the resource's string, seven fields
    // separated by line feeds.
    virtual BOOL GetDocString(QString& rString, DocStringIndex index) const;
    // Opens a file into the one document, or with a null path makes it a new
    // untitled document; creates document and frame the first time.
    virtual CDocument* OpenDocumentFile(const QString* pPath, BOOL bMakeVisible = 1) = 0;
    void SetDefaultTitle(CDocument* pDocument);
    UINT GetResourceId() const { return m_nIDResource; }

protected:
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* pDoc);

    UINT m_nIDResource;
    std::function<CDocument*()> m_docClass;
    std::function<CFrameWnd*()> m_frameClass;
    ViewFactory m_viewClass;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(const QString* pPath, BOOL bMakeVisible = 1) override;
    CDocument* GetDocument() const { return m_pOnlyDoc; }

private:
    CDocument* m_pOnlyDoc = nullptr;
};

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };
    virtual ~CCommandLineInfo() = default;
    // One argument; bFlag when it started with '-' or '--' (which is then removed).
    virtual void ParseParam(const QString& strParam, bool bFlag, bool bLast);

    int m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QStringList m_unknown;

private:
    bool m_bPrintTo = false;
};

class CRecentFileList {
public:
    CRecentFileList(int nSize, const QString& strSection, const QString& strEntryFormat);
    void Add(const QString& strPath);
    void Remove(int nIndex);
    int GetSize() const { return m_nSize; }
    const QStringList& GetNames() const { return m_names; }
    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    int m_nSize;
    QString m_strSection;
    QString m_strEntryFormat;
    QStringList m_names;
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // InitInstance, the event loop, ExitInstance; the result is the exit code.
    int Run();

    void SetRegistryKey(const QString& strCompany);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    std::unique_ptr<QSettings> OpenSettings() const;
    QString GetProfileString(const QString& strSection, const QString& strEntry,
                             const QString& strDefault = {}) const;
    int GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const;
    void WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue) const;
    void WriteProfileString(const QString& strSection, const QString& strEntry,
                            const QString& strValue) const;

    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    virtual CDocument* OpenDocumentFile(const QString& strPath);
    void AddToRecentFileList(const QString& strPath);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // The standard commands; the application's own map binds them.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    QIcon LoadIcon(UINT nID) const;
    QCursor LoadCursor(UINT nID) const;
    QPixmap LoadBitmap(UINT nID) const;

    // The printer the print commands use; created on first use.
    QPrinter* GetPrinter();
    // The print dialog, offering the pages from nMinPage to nMaxPage.
    bool DoPrintDialog(QPrinter* pPrinter, int nMinPage = 1, int nMaxPage = 1);
    void DoPrintPreview(QPrinter* pPrinter, std::function<void(QPrinter*)> paint);

    // Replaceable dialogs (tests answer them without showing anything).
    std::function<QString(const QString& strTitle, const QString& strFilter)> m_fnGetOpenFileName;
    std::function<bool(QPrinter*)> m_fnPrintDialog;
    std::function<void(QPrinter*, std::function<void(QPrinter*)>)> m_fnPrintPreview;

    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    CFrameWnd* m_pMainWnd = nullptr;
    // What Run returns when InitInstance fails (or ends the program early).
    int m_nInitExitCode = 1;
    QString m_pszAppName;
    QString m_pszRegistryKey;
    int m_nNumPreviewPages = 0;

protected:
    // File dialog of File Open: the template's filter, then all files.
    BOOL DoPromptFileName(QString& strFileName, bool bOpenFileDialog, CDocTemplate* pTemplate);

private:
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<QPrinter> m_pPrinter;
};

CWinApp* AfxGetApp();
