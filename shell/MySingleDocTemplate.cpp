/*
 * Answers the new-file name, filter name and extension for file kinds 1 and 2, read from theApp at
 * each call, and leaves the rest to the base template.
 */
#include "MySingleDocTemplate.h"

#include <QCoreApplication>

#include "Velmora.h"

BOOL CMySingleDocTemplate::GetDocString(QString& rString, DocStringIndex index) const {
    int kind = theApp.m_nFileKind;
    if (kind == 1 || kind == 2) {
        switch (index) {
            case fileNewName:
            case filterName:
                rString =
                    kind == 1
                        ? QCoreApplication::translate("CMySingleDocTemplate", "Platform Configer File(*.xml)")
                        : QCoreApplication::translate("CMySingleDocTemplate", "Autosar config File(*.arxml)");
                return 1;
            case filterExt:
                rString = kind == 1 ? QStringLiteral(".xml") : QStringLiteral(".arxml");
                return 1;
            default:
                break;
        }
    }
    // Reached for kind 0 with whatever index, and for kinds 1 and 2 with an index the switch
    // doesn't handle.
    CSingleDocTemplate::GetDocString(rString, index);
    return 1;
}
