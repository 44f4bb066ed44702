// Small helpers shared by the device context and its drawing objects.
#pragma once

#include <QColor>
#include <cmath>

#include "Afx.h"

inline QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

inline int Round(double v) { return static_cast<int>(std::lround(v)); }
