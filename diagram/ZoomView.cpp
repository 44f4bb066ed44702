#include "ZoomView.h"

CZoomView::CZoomView(QWidget* pParent) : CScrollView(pParent) { m_bCenter = true; }
