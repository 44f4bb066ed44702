/*
 * Turns a parsed command line into one of three runs: printing, a screenshot or an interactive
 * window. InitInstance drives them all, in a fixed order: language, document template, empty
 * frame, file, selection, comparison, log, and then the ending the options ask for. Printing ends
 * inside InitInstance, while a screenshot and the work left for an interactive window go into zero
 * timers that run from the event loop. The steps share g_pDoc and the global pane pointers, which
 * are tested for null before use because a document or pane may not exist. The menu commands are
 * bound in the constructor and work on the same document.
 */
#include "Velmora.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "CommandLine.h"
#include "DBCObjectRef.h"
#include "Document.h"
#include "DownView.h"
#include "PrjTAB.h"
#include "FrameWnd.h"
#include "Language.h"
#include "MainFrm.h"
#include "MainTabView.h"
#include "MySingleDocTemplate.h"
#include "VelmoraDoc.h"
#include "VelmoraView.h"

// Constructed before main runs, so before there is a QApplication. The constructor therefore only
// registers handlers, and whatever needs a window belongs in InitInstance.
CVelmoraApp theApp;
CMainTabView* g_pMainTabView = nullptr;
CPlatformDisplayView* g_pPlatformDisplayView = nullptr;

CVelmoraApp::CVelmoraApp() {
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_FILE_OPENXML, [this] { OnFileOpenXml(); });
    OnCommand(ID_FILE_OPENARXML, [this] { OnFileOpenArxml(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommand(ID_FILE_COMPARE, [this] { OnFileCompare(); });
    // Looks at g_pDoc afresh on each call, so the command is greyed until a database is loaded and
    // follows later opens without further code.
    OnUpdateCommandUI(ID_FILE_COMPARE,
                      [](CCmdUI* pCmdUI) { pCmdUI->Enable(g_pDoc && g_pDoc->m_DBCFile.m_bLoaded); });
    OnCommand(ID_FILE_EXPORT, [this] { OnFileExport(); });
    OnUpdateCommandUI(ID_FILE_EXPORT,
                      [](CCmdUI* pCmdUI) { pCmdUI->Enable(g_pDoc && g_pDoc->m_DBCFile.m_bLoaded); });
    OnCommand(ID_FILE_OPENLOG, [this] { OnFileOpenLog(); });
    OnUpdateCommandUI(ID_FILE_OPENLOG,
                      [](CCmdUI* pCmdUI) { pCmdUI->Enable(g_pDoc && g_pDoc->m_DBCFile.m_bLoaded); });
    for (auto [nID, code] :
         {std::pair{UINT(ID_VIEW_LANGUAGE_ZH), "zh"}, std::pair{UINT(ID_VIEW_LANGUAGE_EN), "en"}}) {
        // Both lambdas below hold their own copy of strCode, because the loop variables are gone
        // by the time a command runs.
        const QString strCode = QLatin1String(code);
        OnCommand(nID, [this, strCode] { OnViewLanguage(strCode); });
        OnUpdateCommandUI(nID, [strCode](CCmdUI* pCmdUI) {
            pCmdUI->Enable(1);
            // Asks for the current language rather than the stored one, so the check mark is also
            // right when the command line chose the language for this run.
            pCmdUI->SetCheck(AfxGetLanguage() == strCode ? 1 : 0);
        });
    }
}

void CVelmoraApp::OnViewLanguage(const QString& strCode) {
    AfxSetLanguage(strCode);
    // InitInstance reads this entry at the next start, unless the command line then gives a
    // language that AfxSetLanguage accepts.
    WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Language"), strCode);
}

// Returns 1 when the event loop still has work, which is the window or the screenshot timer, and 0
// when the run is over. The exit code for a finished run is left in m_nInitExitCode.
BOOL CVelmoraApp::InitInstance() {
    CVelmoraCommandLineInfo cmdInfo;
    QString out, err;
    // A status of 0 or more ends the run with that exit code, and a negative one means go on. main
    // has parsed the arguments once already, before any window system was needed; this second pass
    // fills the cmdInfo that the steps below use.
    if (int status = cmdInfo.Parse(QCoreApplication::arguments(), out, err); status >= 0) {
        std::fputs(qPrintable(out), stdout);
        std::fputs(qPrintable(err), stderr);
        m_nInitExitCode = status;
        return 0;
    }

    // As in MFC, the key decides where profile settings are kept, so it has to be set before the
    // first of them is read.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);
    // The command line's language holds for this run; the menu's is kept.
    if (!AfxSetLanguage(cmdInfo.m_strLanguage))
        AfxSetLanguage(
            GetProfileString(QStringLiteral("Settings"), QStringLiteral("Language"), QStringLiteral("zh")));
    // Has to be registered before ProcessShellCommand, whose FileNew builds the document, frame
    // and view from these factories.
    AddDocTemplate(new CMySingleDocTemplate(
        IDR_MAINFRAME, [] { return new CVelmoraDoc; }, [] { return new CMainFrame; },
        [](QWidget* parent) -> CView* { return new CMainTabView(parent); }));

    // Taking a picture or printing runs unattended: messages go to stderr
    // instead of waiting for someone to press OK.
    const bool bPrint = cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                        cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    // Besides redirecting messages, this flag turns a bad selection or comparison into an early
    // exit, where an interactive run would still show its window.
    const bool bUnattended = cmdInfo.IsUnattended() || bPrint;
    if (bUnattended) {
        // Each message becomes a single line on stderr, as newlines turn into spaces, and is
        // answered with IDOK whatever buttons it asked for.
        AfxSetMessageBoxHook([](const QString& text, UINT) {
            std::fprintf(stderr, "velmora: %s\n",
                         qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            return IDOK;
        });
    }
    // A file named on the command line is opened once the frame and all its
    // panes exist and have had their first update, before the window shows.
    QString openPath = cmdInfo.m_strFileName;
    // Overwrites the command that bPrint was worked out from, so bPrint must be set before this
    // point.
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(cmdInfo)) return 0;
    // Deletes the frame here because no event loop will run to close it. Returning 0 lets callers
    // write "return endEarly(...)" and leave InitInstance in one step.
    auto endEarly = [this](int nStatus) {
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        m_nInitExitCode = nStatus;
        return 0;
    };
    if (!openPath.isEmpty() && !OpenDocumentFile(openPath))
        return endEarly(g_pDoc && g_pDoc->m_nRefusal != drNone ? CVelmoraCommandLineInfo::ExitRejected
                                                               : CVelmoraCommandLineInfo::ExitUnreadable);
    // Taken once, after the only open that start-up makes. The comparison, the log and printing
    // all depend on it.
    const bool bLoaded = g_pDoc && g_pDoc->m_DBCFile.m_bLoaded;
    // Printing a file the reader rejected prints nothing.
    if ((bPrint || !cmdInfo.m_strPrintPdf.isEmpty()) && !bLoaded)
        return endEarly(CVelmoraCommandLineInfo::ExitRejected);
    CDbObject selection;
    // The error is printed in either kind of run. With a window the start goes on with nothing
    // selected, since ResolveSelection clears the selection before it looks anything up.
    if (QString error; !ResolveSelection(cmdInfo, selection, error)) {
        std::fprintf(stderr, "velmora: %s\n", qPrintable(error));
        if (bUnattended) return endEarly(CVelmoraCommandLineInfo::ExitUsage);
    }

    // The order of the conditions matters: bUnattended comes last so that a windowed run opens the
    // comparison too and only the early exit depends on it.
    if (bLoaded && !cmdInfo.m_strCompare.isEmpty() && !OpenComparison(cmdInfo.m_strCompare) && bUnattended)
        return endEarly(CVelmoraCommandLineInfo::ExitUnreadable);

    // A picture or a print waits for the log; a window shows first and reads
    // it with its progress and Cancel in the status bar, usable meanwhile.
    if (bLoaded && !cmdInfo.m_strLog.isEmpty() && bUnattended) {
        // Only positive results end the run: 1, 2 and 64 become the exit code as they are. A log
        // that was shown (0) or cancelled (-1) lets the picture or print go ahead.
        const int nStatus = OpenLogAndWait(cmdInfo.m_strLog, cmdInfo.m_plots);
        if (nStatus > 0) return endEarly(nStatus);
    }

    if (bPrint || !cmdInfo.m_strPrintPdf.isEmpty()) {
        ApplySelection(selection, cmdInfo.m_nTab);
        // Without a diagram view the page choice is skipped here, and PrintDiagram then returns
        // false, so the run ends with ExitUnreadable.
        if (auto* view = g_pDiagramView ? dynamic_cast<CVelmoraView*>(g_pDiagramView->GetPaneWnd()) : nullptr)
            view->SetPrintPages(cmdInfo.m_printPages);
        bool bDone = true;
        // A printer command takes precedence: if a PDF path is given as well, the PDF is not
        // written.
        if (bPrint) {
            if (!cmdInfo.m_strPrinterName.isEmpty()) GetPrinter()->setPrinterName(cmdInfo.m_strPrinterName);
            bDone = PrintDiagram(GetPrinter());
        } else {
            bDone = PrintPdf(cmdInfo.m_strPrintPdf);
        }
        return endEarly(bDone ? 0 : CVelmoraCommandLineInfo::ExitUnreadable);
    }
    if (!cmdInfo.m_strScreenshot.isEmpty()) {
        m_pMainWnd->resize(cmdInfo.m_sizeScreenshot);
        m_pMainWnd->ShowWindow(SW_SHOW);
        // Copied because cmdInfo is a local that no longer exists when the timer fires. The timer
        // is needed as well for QApplication::exit, which has no effect before the event loop
        // runs.
        QString shot = cmdInfo.m_strScreenshot;
        int tab = cmdInfo.m_nTab;
        QTimer::singleShot(0, m_pMainWnd, [this, shot, selection, tab] {
            // Selected once the window has its size, so the diagram scrolls
            // to the selection in the window as it is.
            QApplication::processEvents();
            ApplySelection(selection, tab);
            QApplication::exit(SaveScreenshot(shot) ? 0 : 1);
        });
        return 1;
    }
    // The cast relies on the template above creating a CMainFrame as its frame.
    auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
    if (!frame->RestoreWindowState()) {
        // Where no window manager maximises the window, it still opens large.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect avail = screen->availableGeometry();
            // Leaves a margin of a twentieth on each side. An available area of 1920 by 1080 at
            // the origin gives 96 and 54 pixels, so a window of 1728 by 972 at (96, 54).
            m_pMainWnd->setGeometry(avail.adjusted(avail.width() / 20, avail.height() / 20,
                                                   -avail.width() / 20, -avail.height() / 20));
        }
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    } else {
        m_pMainWnd->ShowWindow(frame->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    m_pMainWnd->update();
    // Printing and screenshots have returned by now, so a log that was already read above is not
    // read again here.
    if (bLoaded && !cmdInfo.m_strLog.isEmpty()) {
        const QString strLog = cmdInfo.m_strLog;
        const QStringList plots = cmdInfo.m_plots;
        QTimer::singleShot(0, m_pMainWnd, [this, strLog, plots] { OpenLog(strLog, plots); });
    }
    // A tab below 0 means that no page was asked for. With no selection either, the panes stay as
    // they first appeared.
    if (!selection.IsNone() || cmdInfo.m_nTab >= 0) {
        int tab = cmdInfo.m_nTab;
        QTimer::singleShot(0, m_pMainWnd, [this, selection, tab] { ApplySelection(selection, tab); });
    }
    return 1;
}

// True does not mean that something was found: an empty --select also returns true and leaves obj
// as none, so callers have to test obj.IsNone().
bool CVelmoraApp::ResolveSelection(const CVelmoraCommandLineInfo& info, CDbObject& obj, QString& strError) {
    obj = {};
    strError.clear();
    if (info.m_strSelect.isEmpty()) return true;
    const CDBCFileParsa* db = g_pDoc && g_pDoc->m_DBCFile.m_bLoaded ? &g_pDoc->m_DBCFile : nullptr;
    QString reason;
    if (!db) {
        reason = tr("no database is open");
    } else {
        // Owns the bytes that the string_view below points to, so it must outlive the call to
        // FindObjectRef.
        QByteArray what = info.m_strSelect.toUtf8();
        DBCOBJREF_T ref =
            FindObjectRef(*db, std::string_view(what.constData(), static_cast<size_t>(what.size())));
        switch (ref.m_nError) {
            case DBCREF_OK:
                obj = {ref.m_nKind, ref.m_nIndex};
                return true;
            case DBCREF_NO_NODE:
                reason = tr("no node of that name");
                break;
            case DBCREF_NO_MSG:
                reason = tr("no message of that name or identifier");
                break;
            case DBCREF_NO_SIG:
                reason = tr("no signal of that name in the message");
                break;
            case DBCREF_NO_SIG_MSG:
                reason = tr("no message of that name");
                break;
            default:
                reason = tr("not one of node:NAME, msg:NAME, msg:0x1A0 or sig:MESSAGE.SIGNAL");
                break;
        }
    }
    // Passing both values to one arg call keeps a "%2" typed by the user from being taken as a
    // placeholder. With no message A, "sig:A.X" gives "--select sig:A.X: no message of that name".
    strError = QStringLiteral("--select %1: %2").arg(info.m_strSelect, reason);
    return false;
}

void CVelmoraApp::ApplySelection(const CDbObject& obj, int nTab) {
    // BringForward is passed only when no page was asked for. Otherwise the page shown at the end
    // of this method is the one the caller named, not the one belonging to the selection.
    if (g_pDoc && !obj.IsNone())
        g_pDoc->m_selection.Select(obj, 0, nTab < 0 ? unsigned(CSelectionHub::BringForward) : 0u);
    // dynamic_cast gives null for a null pane as well, so a missing pane only skips the page
    // change; the selection has been made by then.
    auto* down = dynamic_cast<CDownView*>(g_pDownView);
    if (!down || nTab < 0) return;
    // Past the pages: the project page with its communication matrix.
    if (nTab >= CDownView::PAGE_COUNT) {
        down->GetPrjPage()->ShowTable(CPrjTAB::kMatrixTable);
        nTab = 0;
    }
    down->ShowPage(nTab);
}

bool CVelmoraApp::PrintDiagram(QPrinter* pPrinter) {
    auto* view = g_pDiagramView ? dynamic_cast<CVelmoraView*>(g_pDiagramView->GetPaneWnd()) : nullptr;
    if (!view) return false;
    pPrinter->setDocName(g_pDoc ? g_pDoc->GetTitle() : QString());
    view->SetPageOrientation(pPrinter);
    CPrintInfo info;
    info.m_bDirect = true;
    // Printing says what went wrong in a message box, and only then.
    int nSaid = 0;
    // Installing an empty hook first is how the current one is fetched. It has to be in outer
    // before the counting hook, which refers to it, can be called.
    MessageBoxHook outer = AfxSetMessageBoxHook({});
    AfxSetMessageBoxHook([&nSaid, &outer](const QString& strText, UINT nType) {
        ++nSaid;
        if (outer) return outer(strText, nType);
        // With no outer hook the real box must appear, so this hook steps aside while it is shown.
        // Left in place, AfxMessageBox would call it again without end.
        MessageBoxHook self = AfxSetMessageBoxHook({});
        int nAnswer = AfxMessageBox(strText, nType);
        AfxSetMessageBoxHook(std::move(self));
        return nAnswer;
    });
    view->PrintTo(pPrinter, &info);
    // Must happen before the function returns, because the counting hook refers to the locals
    // nSaid and outer.
    AfxSetMessageBoxHook(std::move(outer));
    // Any message at all during printing counts as failure, even if the printer reports no error.
    return nSaid == 0 && pPrinter->printerState() != QPrinter::Error;
}

bool CVelmoraApp::PrintPdf(const QString& strPath) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strPath);
    // The print's own result is not enough: there must also be a regular file at the path.
    if (!PrintDiagram(&printer) || !QFileInfo(strPath).isFile()) {
        std::fprintf(stderr, "velmora: cannot write %s\n", qPrintable(strPath));
        return false;
    }
    return true;
}

bool CVelmoraApp::SaveScreenshot(const QString& strPath) {
    // Lets pending layout and painting finish, then UpdateCmdUI brings the commands' enabled and
    // checked states up to date before the window is grabbed.
    QApplication::processEvents();
    m_pMainWnd->UpdateCmdUI();
    QPixmap shot = m_pMainWnd->grab();
    // With no format given, Qt picks one from the file name's suffix, so an unknown suffix fails
    // here just as an unwritable path does.
    if (!shot.save(strPath)) {
        std::fprintf(stderr, "velmora: cannot write %s\n", qPrintable(strPath));
        return false;
    }
    return true;
}

void CVelmoraApp::OnFileOpen() {
    // The XML and ARXML commands leave 1 or 2 here, so it is set back before the base class starts
    // the open.
    m_nFileKind = 0;
    CWinApp::OnFileOpen();
}

QString CVelmoraApp::GetWebAddress() const {
    return GetProfileString(QStringLiteral("Settings"), QStringLiteral("WebAddress"),
                            QStringLiteral("https://velmora.example"));
}

void CVelmoraApp::ShowNotYetMessage() {
    AfxMessageBox(tr("功能尚在开发中，请您留意我们的官网") + GetWebAddress(), MB_OK | MB_ICONWARNING);
}

void CVelmoraApp::OnFileOpenXml() {
    m_nFileKind = 1;
    ShowNotYetMessage();
}

void CVelmoraApp::OnFileOpenArxml() {
    m_nFileKind = 2;
    ShowNotYetMessage();
}

void CVelmoraApp::OnAppAbout() {
    CAboutDlg dlg(m_pMainWnd);
    dlg.exec();
}

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(tr("关于 Velmora"));
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    // The size is in dialog units, which by Windows convention scale with the font, so the font is
    // set first.
    CRect rc = MapDialogRect(CRect(0, 0, 389, 146));
    setFixedSize(rc.Width(), rc.Height());
    auto* icon = new QLabel(this);
    icon->setPixmap(theApp.LoadIcon(IDR_MAINFRAME).pixmap(32, 32));
    auto* name = new QLabel(tr("Velmora 1.0 版"), this);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(name, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout(this);
    col->addLayout(row);
    col->addStretch(1);
}
