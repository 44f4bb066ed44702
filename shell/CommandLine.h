// The viewer's command line: what it asks for, and how it is read.
#pragma once

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

#include "PrintTiles.h"
#include "WinApp.h"

class CVelmoraCommandLineInfo : public CCommandLineInfo {
    Q_DECLARE_TR_FUNCTIONS(CVelmoraCommandLineInfo)

public:
    // Exit statuses besides success.
    enum { ExitUnreadable = 1, ExitRejected = 2, ExitUsage = 64 };

    // Reads args (the program's name first). Returns -1 when the program is
    // to run; otherwise the status to exit with at once, after writing
    // strOut (--help, --version) or strErr (a usage error: what is wrong,
    // then the usage line).
    int Parse(const QStringList& args, QString& strOut, QString& strErr);

    // The program runs unattended: it writes a picture or a PDF file and
    // ends, and its messages go to stderr.
    bool IsUnattended() const { return !m_strScreenshot.isEmpty() || !m_strPrintPdf.isEmpty(); }

    QString m_strScreenshot;  // --screenshot OUT.png
    QSize m_sizeScreenshot{1600, 1000};
    QString m_strPrintPdf;  // --print-pdf OUT.pdf
    PrintPages m_printPages = PrintPages::All;  // --pages overview|tiles|all
    QString m_strSelect;    // --select node:NAME | msg:NAME | msg:0x1A0 | sig:MESSAGE.SIGNAL
    int m_nTab = -1;        // --tab prj|msg|sig: 0, 1, 2
    QString m_strCompare;   // --compare OTHER.dbc
    QString m_strLog;       // --log LOG
    QStringList m_plots;    // --plot sig:M.S,...: MESSAGE.SIGNAL each
    QString m_strLanguage;  // --lang en|zh: "en", "zh", or empty for the one kept in the settings
};
