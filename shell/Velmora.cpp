#include "Velmora.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "Document.h"
#include "FrameWnd.h"
#include "MainFrm.h"
#include "MainTabView.h"
#include "MySingleDocTemplate.h"
#include "VelmoraDoc.h"

CVelmoraApp theApp;
CMainTabView* g_pMainTabView = nullptr;
CPlatformDisplayView* g_pPlatformDisplayView = nullptr;

void CVelmoraCommandLineInfo::ParseParam(const QString& strParam, bool bFlag, bool bLast) {
    if (m_nExpect == Screenshot) {
        m_strScreenshot = strParam;
        m_nExpect = None;
        return;
    }
    if (m_nExpect == Size) {
        QStringList wh = strParam.split(QLatin1Char('x'));
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) m_sizeScreenshot = QSize(wh[0].toInt(), wh[1].toInt());
        m_nExpect = None;
        return;
    }
    if (bFlag && strParam == QLatin1String("screenshot")) {
        m_nExpect = Screenshot;
        return;
    }
    if (bFlag && strParam == QLatin1String("size")) {
        m_nExpect = Size;
        return;
    }
    CCommandLineInfo::ParseParam(strParam, bFlag, bLast);
}

CVelmoraApp::CVelmoraApp() {
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_FILE_OPENXML, [this] { OnFileOpenXml(); });
    OnCommand(ID_FILE_OPENARXML, [this] { OnFileOpenArxml(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

BOOL CVelmoraApp::InitInstance() {
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMySingleDocTemplate(
        IDR_MAINFRAME, [] { return new CVelmoraDoc; }, [] { return new CMainFrame; },
        [](QWidget* parent) -> CView* { return new CMainTabView(parent); }));

    CVelmoraCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Taking a picture runs unattended: messages go to stderr instead of
    // waiting for someone to press OK.
    if (!cmdInfo.m_strScreenshot.isEmpty()) {
        AfxSetMessageBoxHook([](const QString& text, UINT) {
            std::fprintf(stderr, "velmora: %s\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            return IDOK;
        });
    }
    // A file named on the command line is opened once the frame and all its
    // panes exist and have had their first update, before the window shows.
    QString openPath;
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
        openPath = cmdInfo.m_strFileName;
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    }
    if (!ProcessShellCommand(cmdInfo)) return 0;
    if (!openPath.isEmpty() && !OpenDocumentFile(openPath)) {
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        return 0;
    }

    if (!cmdInfo.m_strScreenshot.isEmpty()) {
        m_pMainWnd->resize(cmdInfo.m_sizeScreenshot);
        m_pMainWnd->ShowWindow(SW_SHOW);
        QString out = cmdInfo.m_strScreenshot;
        QTimer::singleShot(0, m_pMainWnd, [this, out] { QApplication::exit(SaveScreenshot(out) ? 0 : 1); });
        return 1;
    }
    // Where no window manager maximises the window, it still opens large.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect avail = screen->availableGeometry();
        m_pMainWnd->setGeometry(avail.adjusted(avail.width() / 20, avail.height() / 20, -avail.width() / 20,
                                               -avail.height() / 20));
    }
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->update();
    return 1;
}

bool CVelmoraApp::SaveScreenshot(const QString& strPath) {
    QApplication::processEvents();
    m_pMainWnd->UpdateCmdUI();
    QPixmap shot = m_pMainWnd->grab();
    if (!shot.save(strPath)) {
        std::fprintf(stderr, "velmora: cannot write %s\n", qPrintable(strPath));
        return false;
    }
    return true;
}

void CVelmoraApp::OnFileOpen() {
    m_nFileKind = 0;
    CWinApp::OnFileOpen();
}

QString CVelmoraApp::GetWebAddress() const {
    return GetProfileString(QStringLiteral("Settings"), QStringLiteral("WebAddress"),
                            QStringLiteral("https://velmora.example"));
}

void CVelmoraApp::ShowNotYetMessage() {
    AfxMessageBox(QStringLiteral("功能尚在开发中，请您留意我们的官网") + GetWebAddress(), MB_OK | MB_ICONWARNING);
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
    setWindowTitle(QStringLiteral("关于 Velmora"));
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    CRect rc = MapDialogRect(CRect(0, 0, 389, 146));
    setFixedSize(rc.Width(), rc.Height());
    auto* icon = new QLabel(this);
    icon->setPixmap(theApp.LoadIcon(IDR_MAINFRAME).pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("Velmora 1.0 版"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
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
