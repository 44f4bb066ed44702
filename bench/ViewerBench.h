// The whole viewer for the benchmarks that time it as a user meets it: the
// application without arguments of its own, settings kept apart from the
// user's, message boxes written to standard error; and the process's memory.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Velmora.h"

class CBenchViewer {
public:
    CBenchViewer(char** argv, const char* pszName) : m_app(m_nArgs, argv) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        AfxSetMessageBoxHook([pszName](const QString& text, UINT) {
            std::fprintf(stderr, "%s: %s\n", pszName, qPrintable(text));
            return IDOK;
        });
    }
    // The main window made and shown at that size; false when it could not be made.
    bool Start(int nWidth, int nHeight) {
        if (!theApp.InitInstance()) return false;
        theApp.m_pMainWnd->resize(nWidth, nHeight);
        theApp.m_pMainWnd->ShowWindow(SW_SHOW);
        return true;
    }
    QApplication& App() { return m_app; }
    // For a benchmark that ends with _Exit, past every destructor.
    void RemoveSettings() { m_settings.remove(); }

private:
    int m_nArgs = 1;  // before m_app, which keeps a reference to it
    QApplication m_app;
    QTemporaryDir m_settings;
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
inline long StatusKb(const char* pszField) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string strKey = std::string(pszField) + ":";
    while (std::getline(in, line))
        if (line.rfind(strKey, 0) == 0) return std::atol(line.c_str() + strKey.size());
    return 0;
}
