// A scroll view that shows its drawing at any scale, with zoom tools.
#pragma once

#include "ScrollView.h"

class CZoomView : public CScrollView {
    Q_OBJECT
public:
    explicit CZoomView(QWidget* pParent = nullptr);
};
