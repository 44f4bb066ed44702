// Velmora: a read-only viewer for CAN network databases in the DBC format.
#include <QApplication>

#include "Velmora.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    return theApp.Run();
}
