// Building blocks shared by the detail pages: report lists with fixed columns,
// read-only text boxes, captions, and moving a control to a rectangle.
#pragma once

#include <QString>
#include <Qt>
#include <functional>

#include "Afx.h"

class QAbstractItemView;
class QLabel;
class QPlainTextEdit;
class QTableView;
class QWidget;

// How a column sorts: by text, by number, or by number where a cell holds
// one and by text after the numbers otherwise.
enum { SORT_TEXT = 0, SORT_NUMBER = 1, SORT_AUTO = 2 };

// One column of a report list: heading, alignment, the width in pixels it
// opens at (at least), and how it sorts.
struct LISTCOLUMN {
    const char* pszHeading;
    Qt::Alignment nAlign;
    int nWidth;
    int nSort = SORT_TEXT;
};

// Places a control at a rectangle given in its parent's coordinates.
void MoveWindow(QWidget* pWnd, const CRect& rc);
// The rectangle a control covers in its parent's coordinates.
CRect GetWindowRect(const QWidget* pWnd);

// A report list: whole rows selected, fixed row height (so that long lists
// lay out at once), no row numbers. CReportTable gives it its model.
QTableView* CreateReportList(QWidget* pParent, const CRect& rcDlu);

// A multi-line box without line wrapping that the user cannot edit but can
// scroll and copy from, so a long comment can be read to its end.
QPlainTextEdit* CreateTextBox(QWidget* pParent, const CRect& rcDlu);
// Shows a database text as it stands in the file (Windows and Unix line
// ends both break lines).
void SetBoxText(QPlainTextEdit* pEdit, const QString& strText);

// Calls fn when the user double-clicks in the list, with the row under the
// mouse (-1 below the last row), or presses Return or Enter, with the
// current row.
void OnListActivated(QAbstractItemView* pList, std::function<void(int nRow)> fn);

QLabel* CreateCaption(QWidget* pParent, const QString& strText, const CRect& rcDlu);

// The row of captions along the top of a page, a line of its font and some
// room, and the margin the page leaves below its controls: the rest of the
// page's height goes to its lists.
int PageCaptionHeight(const QWidget* pPage);
constexpr int kPageBottomMargin = 4;

// A dialog-unit rectangle from its place and size.
constexpr CRect DluRect(int x, int y, int cx, int cy) {
    return CRect(x, y, x + cx, y + cy);
}
