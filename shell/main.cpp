// Velmora: a read-only viewer for CAN network databases in the DBC format.
#include <QApplication>
#include <cstdio>

#include "CommandLine.h"
#include "Velmora.h"

int main(int argc, char** argv) {
    {
        // Help, the version and wrong usage need no window system: a
        // terminal without a display gets them too.
        QCoreApplication probe(argc, argv);
        CVelmoraCommandLineInfo info;
        QString out, err;
        if (int status = info.Parse(QCoreApplication::arguments(), out, err); status >= 0) {
            std::fputs(qPrintable(out), stdout);
            std::fputs(qPrintable(err), stderr);
            return status;
        }
        // A picture or a PDF file is made without a display where there is none.
        if (info.IsUnattended() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    return theApp.Run();
}
