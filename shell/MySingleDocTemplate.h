// The document template: its document strings follow the kind of file the
// last Open command was for.
#pragma once

#include "WinApp.h"

class CMySingleDocTemplate : public CSingleDocTemplate {
public:
    using CSingleDocTemplate::CSingleDocTemplate;
    BOOL GetDocString(QString& rString, DocStringIndex index) const override;
};
