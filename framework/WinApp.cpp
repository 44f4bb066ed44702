/*
 * Runs the program around its CWinApp object: start-up and event loop, command line, settings,
 * recent files, printer and dialogs. Run calls InitInstance, then the event loop, then
 * ExitInstance, which saves the settings. Opening a file passes from the file dialog, the recent
 * list or the command line through CWinApp::OpenDocumentFile to the template, which creates the
 * document and main frame when there are none and reuses them afterwards. The application owns the
 * template, the template its document, and g_pApp lets free functions find the application. Hooks
 * can answer in place of the message box and the file, print and preview dialogs.
 */
#include "WinApp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "Document.h"
#include "FrameWnd.h"
#include "ResourceTables.h"

namespace {

CWinApp* g_pApp = nullptr;
MessageBoxHook g_messageBoxHook;
std::function<void(const QString&)> g_traceHook;

}  // namespace

int AfxMessageBox(const QString& strText, UINT nType) {
    if (g_messageBoxHook) return g_messageBoxHook(strText, nType);
    QString caption = g_pApp ? g_pApp->m_pszAppName : QStringLiteral("Velmora");
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The low byte of nType holds two choices: its upper four bits pick the icon, its lower four
    // the buttons. Values not listed give no icon and a single OK button.
    switch (nType & 0xF0) {
        case MB_ICONERROR:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONWARNING:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if ((nType & 0xF) == MB_OKCANCEL) buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if ((nType & 0xF) == MB_YESNO) buttons = QMessageBox::Yes | QMessageBox::No;
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(icon, caption, strText, buttons, parent);
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}

// Returns the hook it replaces, so a caller can put it back afterwards; an empty hook brings back
// the real message box.
MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(g_messageBoxHook, std::move(hook));
}

void AfxTrace(const char* pszFormat, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(buffer, sizeof buffer, pszFormat, args);
    va_end(args);
    if (g_traceHook) g_traceHook(QString::fromUtf8(buffer));
    // Looked up once, at the first trace; setting the variable later has no effect. The hook above
    // gets the text either way.
    static const bool enabled = qEnvironmentVariableIsSet("VELMORA_TRACE");
    if (enabled) std::fputs(buffer, stderr);
}

void AfxSetTraceHook(std::function<void(const QString&)> hook) {
    g_traceHook = std::move(hook);
}

QString AfxLoadString(UINT nID) {
    const char* s = ResLoadString(nID);
    return s ? QCoreApplication::translate("Resources", s) : QString();
}

COLORREF GetSysColor(int nIndex) {
    QPalette pal = QApplication::palette();
    QColor c;
    switch (nIndex) {
        case COLOR_WINDOW:
            c = pal.color(QPalette::Base);
            break;
        case COLOR_WINDOWFRAME:
            c = QColor(100, 100, 100);
            break;
        case COLOR_WINDOWTEXT:
            c = pal.color(QPalette::Text);
            break;
        case COLOR_HIGHLIGHT:
            c = pal.color(QPalette::Highlight);
            break;
        case COLOR_HIGHLIGHTTEXT:
            c = pal.color(QPalette::HighlightedText);
            break;
        case COLOR_BTNFACE:
            c = pal.color(QPalette::Button);
            break;
        default:
            c = pal.color(QPalette::Window);
            break;
    }
    return RGB(c.red(), c.green(), c.blue());
}

int GetSystemMetrics(int nIndex) {
    QStyle* style = QApplication::style();
    switch (nIndex) {
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return style->pixelMetric(QStyle::PM_ScrollBarExtent);
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT nIDResource, std::function<CDocument*()> docClass,
                           std::function<CFrameWnd*()> frameClass, ViewFactory viewClass)
    : m_nIDResource(nIDResource),
      m_docClass(std::move(docClass)),
      m_frameClass(std::move(frameClass)),
      m_viewClass(std::move(viewClass)) {}

CDocTemplate::~CDocTemplate() = default;

// The resource string holds fields separated by line breaks, and index selects one: "A\nB" gives
// "B" for 1 and an empty string for 2. The result is 1 in either case, so callers test the string.
BOOL CDocTemplate::GetDocString(QString& rString, DocStringIndex index) const {
    QStringList fields = AfxLoadString(m_nIDResource).split(QLatin1Char('\n'));
    rString = index < fields.size() ? fields[index] : QString();
    return 1;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    QString title;
    if (!GetDocString(title, docName) || title.isEmpty())
        title = QCoreApplication::translate("CDocTemplate", "无标题");
    pDocument->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument() {
    CDocument* doc = m_docClass();
    doc->SetDocTemplate(this);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
    // The context lives only until this method returns, so the frame must not keep its address.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_viewClass;
    CFrameWnd* frame = m_frameClass();
    if (!frame->LoadFrame(m_nIDResource, &context)) {
        TRACE("Warning: CDocTemplate couldn't create a frame.\n");
        delete frame;
        return nullptr;
    }
    return frame;
}

CSingleDocTemplate::~CSingleDocTemplate() {
    delete m_pOnlyDoc;
}

// Document and frame outlive a call: later opens load into the same document and show it in the
// same frame. A null pPath starts a new document, and a null result reports failure.
CDocument* CSingleDocTemplate::OpenDocumentFile(const QString* pPath, BOOL bMakeVisible) {
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    CFrameWnd* frame = AfxGetApp()->m_pMainWnd;
    if (!doc) {
        doc = m_pOnlyDoc = CreateNewDocument();
        created = true;
    }
    if (!frame) {
        frame = CreateNewFrame(doc);
        if (!frame) {
            AfxMessageBox(QCoreApplication::translate("CDocTemplate", "创建空文档失败。"),
                          MB_OK | MB_ICONEXCLAMATION);
            if (created) {
                delete doc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
        AfxGetApp()->m_pMainWnd = frame;
    }
    if (!pPath) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            TRACE("CDocument::OnNewDocument returned FALSE.\n");
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(*pPath)) {
            // The document was told what failed and is unchanged; a frame
            // made just for it goes again.
            if (created) {
                // The pointer is cleared first, so AfxGetApp does not lead to a frame that is
                // being destroyed. The frame goes before the document because views still attached
                // to the document call its RemoveView from their destructors.
                AfxGetApp()->m_pMainWnd = nullptr;
                delete frame;
                delete doc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
        // Set only once loading succeeded, so a failed open leaves the old path.
        doc->SetPathName(*pPath);
    }
    // Comes last, so the views make their first update from the loaded document.
    frame->InitialUpdateFrame(doc, bMakeVisible);
    return doc;
}

// ---------------------------------------------------------------------------

void CCommandLineInfo::ParseParam(const QString& strParam, bool bFlag, bool) {
    if (bFlag) {
        QString flag = strParam.toLower();
        if (flag == QLatin1String("p")) {
            m_nShellCommand = FilePrint;
        } else if (flag == QLatin1String("pt")) {
            m_nShellCommand = FilePrintTo;
            m_bPrintTo = true;
        } else if (flag == QLatin1String("dde")) {
            m_nShellCommand = FileDDE;
        } else if (flag == QLatin1String("register") || flag == QLatin1String("regserver")) {
            m_nShellCommand = AppRegister;
        } else if (flag == QLatin1String("unregister") || flag == QLatin1String("unregserver")) {
            m_nShellCommand = AppUnregister;
        } else {
            m_unknown << strParam;
        }
        return;
    }
    if (m_strFileName.isEmpty()) {
        m_strFileName = strParam;
        // A file name turns a plain start into an open but leaves a command that a flag gave
        // earlier: "-p a.dbc" stays FilePrint.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    } else if (m_bPrintTo && m_strPrinterName.isEmpty()) {
        // Reached only after -pt: "-pt a.dbc Office" gives the file a.dbc and the printer Office,
        // while without the flag the second name goes to m_unknown.
        m_strPrinterName = strParam;
    } else {
        m_unknown << strParam;
    }
}

CRecentFileList::CRecentFileList(int nSize, const QString& strSection, const QString& strEntryFormat)
    : m_nSize(nSize), m_strSection(strSection), m_strEntryFormat(strEntryFormat) {}

void CRecentFileList::Add(const QString& strPath) {
    QString path = QFileInfo(strPath).absoluteFilePath();
    // Adding B to A, B, C gives B, A, C: the old entry goes before the new one is put in front, so
    // the list does not grow. This relies on the path being absolute, or one file could appear
    // under two spellings.
    m_names.removeAll(path);
    m_names.prepend(path);
    while (m_names.size() > m_nSize) m_names.removeLast();
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < m_names.size()) m_names.removeAt(nIndex);
}

void CRecentFileList::ReadList(QSettings& settings) {
    m_names.clear();
    settings.beginGroup(m_strSection);
    for (int i = 1; i <= m_nSize; ++i) {
        QString name = settings.value(m_strEntryFormat.arg(i)).toString();
        // Missing numbers are skipped, so the names close up and the next WriteList renumbers
        // them.
        if (!name.isEmpty()) m_names << name;
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
    settings.beginGroup(m_strSection);
    // Clears the group first; a list that became shorter would otherwise leave its old last
    // entries behind.
    settings.remove(QString());
    for (int i = 0; i < m_names.size(); ++i) settings.setValue(m_strEntryFormat.arg(i + 1), m_names[i]);
    settings.endGroup();
}

// ---------------------------------------------------------------------------

CWinApp::CWinApp(const char* pszAppName) {
    // Set first, so AfxGetApp already works while a derived constructor runs.
    g_pApp = this;
    if (pszAppName) m_pszAppName = QString::fromUtf8(pszAppName);
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, [this](UINT nID) {
        // The command ids are consecutive, so the distance to the first one is the list index: the
        // id two above it means index 2, the third name.
        int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
        if (!m_pRecentFileList || index >= m_pRecentFileList->GetNames().size()) return;
        QString path = m_pRecentFileList->GetNames()[index];
        if (!OpenDocumentFile(path)) {
            // An entry that cannot be opened leaves the list, and the stored list is updated at
            // once.
            m_pRecentFileList->Remove(index);
            if (auto s = OpenSettings()) m_pRecentFileList->WriteList(*s);
        }
    });
    OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

CWinApp::~CWinApp() {
    // Another application object may have taken the place since; it is left alone.
    if (g_pApp == this) g_pApp = nullptr;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

BOOL CWinApp::InitInstance() {
    return 1;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run() {
    if (m_pszAppName.isEmpty()) m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    if (!InitInstance()) {
        // ExitInstance runs after a failed start as well; its result is dropped in favour of
        // m_nInitExitCode.
        ExitInstance();
        return m_nInitExitCode;
    }
    int code = QApplication::exec();
    int exitCode = ExitInstance();
    // A non-zero code from the event loop wins over the one from ExitInstance.
    return code ? code : exitCode;
}

void CWinApp::SetRegistryKey(const QString& strCompany) {
    // Must come before settings are first read: OpenSettings uses the key current at each call, so
    // a later change would read from one place and write to another.
    m_pszRegistryKey = strCompany;
}

std::unique_ptr<QSettings> CWinApp::OpenSettings() const {
    // Falls back to the resource title as Run does, so calls made before Run find the same
    // settings.
    QString app = m_pszAppName.isEmpty() ? AfxLoadString(AFX_IDS_APP_TITLE) : m_pszAppName;
    return std::make_unique<QSettings>(m_pszRegistryKey, app);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // With 0 no list is created, and the recent file commands and AddToRecentFileList do nothing.
    if (nMaxMRU > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(
            static_cast<int>(nMaxMRU), QStringLiteral("Recent File List"), QStringLiteral("File%1"));
        auto settings = OpenSettings();
        m_pRecentFileList->ReadList(*settings);
    }
    m_nNumPreviewPages = GetProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewPages"), 0);
}

void CWinApp::SaveStdProfileSettings() {
    auto settings = OpenSettings();
    if (m_pRecentFileList) m_pRecentFileList->WriteList(*settings);
    // Zero, the default when nothing is stored, is not written, so a value stored earlier remains.
    if (m_nNumPreviewPages != 0)
        settings->setValue(QStringLiteral("Settings/PreviewPages"), m_nNumPreviewPages);
}

QString CWinApp::GetProfileString(const QString& strSection, const QString& strEntry,
                                  const QString& strDefault) const {
    return OpenSettings()->value(strSection + QLatin1Char('/') + strEntry, strDefault).toString();
}

int CWinApp::GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const {
    bool ok = false;
    int v = OpenSettings()->value(strSection + QLatin1Char('/') + strEntry, nDefault).toInt(&ok);
    return ok ? v : nDefault;
}

void CWinApp::WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue) const {
    OpenSettings()->setValue(strSection + QLatin1Char('/') + strEntry, nValue);
}

void CWinApp::WriteProfileString(const QString& strSection, const QString& strEntry,
                                 const QString& strValue) const {
    OpenSettings()->setValue(strSection + QLatin1Char('/') + strEntry, strValue);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // Takes ownership: the template must come from new, and one added earlier is deleted.
    m_pDocTemplate.reset(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        // Switches start with '-' ('/' starts a path here).
        bool flag = a.size() > 1 && a.startsWith(QLatin1Char('-'));
        // "-pt" and "--pt" both become "pt"; a lone "-" is too short for a flag and passes as a
        // plain parameter.
        if (flag) a = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        rCmdInfo.ParseParam(a, flag, i == args.size() - 1);
    }
}

// A non-zero result lets the program go on; zero ends it, either because the work is done or
// because the file could not be opened.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
            return m_pMainWnd != nullptr;
        case CCommandLineInfo::FileOpen:
            return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
        case CCommandLineInfo::FilePrint:
        case CCommandLineInfo::FilePrintTo: {
            if (!OpenDocumentFile(rCmdInfo.m_strFileName)) return 0;
            // The name goes to the application's printer, which DoPreparePrinting hands to the
            // view's print, so it must be set before the command is sent.
            if (!rCmdInfo.m_strPrinterName.isEmpty()) GetPrinter()->setPrinterName(rCmdInfo.m_strPrinterName);
            m_pMainWnd->RouteCommand(ID_FILE_PRINT_DIRECT);
            return 0;  // printed; the program ends
        }
        case CCommandLineInfo::AppRegister:
        case CCommandLineInfo::AppUnregister:
        case CCommandLineInfo::FileDDE:
            return 0;  // nothing to register here; the program ends
        default:
            return 1;
    }
}

CDocument* CWinApp::OpenDocumentFile(const QString& strPath) {
    if (!m_pDocTemplate) return nullptr;
    return m_pDocTemplate->OpenDocumentFile(&strPath);
}

void CWinApp::AddToRecentFileList(const QString& strPath) {
    if (!m_pRecentFileList) return;
    m_pRecentFileList->Add(strPath);
    if (auto s = OpenSettings()) m_pRecentFileList->WriteList(*s);
}

void CWinApp::OnFileNew() {
    if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(nullptr);
}

BOOL CWinApp::DoPromptFileName(QString& strFileName, bool, CDocTemplate* pTemplate) {
    QString filter;
    if (pTemplate) {
        QString name, ext;
        pTemplate->GetDocString(name, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        if (!name.isEmpty()) filter = name + QStringLiteral(";;");
    }
    filter += QCoreApplication::translate("CWinApp", "所有文件(*.*)");
    QString title = QCoreApplication::translate("CWinApp", "打开");
    strFileName = m_fnGetOpenFileName ? m_fnGetOpenFileName(title, filter)
                                      : QFileDialog::getOpenFileName(m_pMainWnd, title, QString(), filter);
    return strFileName.isEmpty() ? 0 : 1;
}

void CWinApp::OnFileOpen() {
    QString path;
    if (!DoPromptFileName(path, true, m_pDocTemplate.get())) return;
    OpenDocumentFile(path);
}

QPrinter* CWinApp::GetPrinter() {
    // Made on first use and kept, so choices made for one print carry over to the next; callers
    // must not delete it.
    if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_pPrinter.get();
}

void CWinApp::OnFilePrintSetup() {
    // The print dialog in set-up use: the printer, its properties and the
    // page are chosen here and kept in the application's printer, which the
    // later prints and previews start from; nothing is printed.
    QPrintDialog dlg(GetPrinter(), m_pMainWnd);
    // The text after the first line break is the title; without a break the result is empty and
    // the dialog keeps its own.
    QString title = AfxLoadString(ID_FILE_PRINT_SETUP).section(QLatin1Char('\n'), 1);
    if (!title.isEmpty()) dlg.setWindowTitle(title);
    if (auto* buttons = dlg.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QCoreApplication::translate("CWinApp", "OK"));
    }
    dlg.exec();
}

bool CWinApp::DoPrintDialog(QPrinter* pPrinter, int nMinPage, int nMaxPage) {
    if (m_fnPrintDialog) return m_fnPrintDialog(pPrinter);
    QPrintDialog dlg(pPrinter, m_pMainWnd);
    // Keeps the range valid when nMaxPage lies below nMinPage: 1 and 0 give 1 to 1.
    dlg.setMinMax(nMinPage, std::max(nMinPage, nMaxPage));
    return dlg.exec() == QDialog::Accepted;
}

void CWinApp::DoPrintPreview(QPrinter* pPrinter, std::function<void(QPrinter*)> paint) {
    if (m_fnPrintPreview) {
        m_fnPrintPreview(pPrinter, std::move(paint));
        return;
    }
    QPrintPreviewDialog dlg(pPrinter, m_pMainWnd);
    // The reference to paint stays valid because exec below does not return until the dialog
    // closes.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    dlg.resize(900, 700);
    dlg.exec();
    // Turns 0 into 1, so that SaveStdProfileSettings writes the entry.
    if (m_nNumPreviewPages == 0) m_nNumPreviewPages = 1;
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->close();
    else
        QApplication::quit();
}

QIcon CWinApp::LoadIcon(UINT nID) const {
    return QIcon(QStringLiteral(":/res/icon%1.xpm").arg(nID));
}

QCursor CWinApp::LoadCursor(UINT nID) const {
    QPixmap pm(QStringLiteral(":/res/cursor%1.xpm").arg(nID));
    // A missing picture gives the arrow; otherwise the hot spot is the top left corner.
    return pm.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pm, 0, 0);
}

QPixmap CWinApp::LoadBitmap(UINT nID) const {
    return QPixmap(QStringLiteral(":/res/bitmap%1.xpm").arg(nID));
}

bool CWinApp::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // The application's own handlers come before the template's.
    if (CCmdTarget::OnCmdMsg(nID, pCmdUI)) return true;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, pCmdUI);
}
