// The detail tab host: the project, message and signal pages under one tab
// control, with a picture beside it.
#pragma once

#include "PaneRegistry.h"
#include "View.h"

class CDownView : public CFormView, public CDetailPane {
    Q_OBJECT
public:
    explicit CDownView(QWidget* pParent = nullptr);
    ~CDownView() override;

    void ClearDetails() override;
    void FillDetails(CDBCFileParsa* pDB) override;
    void OnInitialUpdate() override;
};
