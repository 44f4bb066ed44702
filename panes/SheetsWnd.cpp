/*
 * Shows one child of the host at a time and draws a tab for each. No list of sheets is kept:
 * Sheets() reads the host's children on every call, and the front sheet is the first that is not
 * hidden. Create() has to come first, as it sets the host, font and tab area and installs the
 * event filter through which host events lead to a new layout, a new front sheet or a repaint.
 * DrawTabs() and GetSheetFromPoint() each compute the tab positions, so their spacing must stay
 * equal.
 */
#include "SheetsWnd.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "WinApp.h"

CSheetsWnd::CSheetsWnd(QWidget* pParent) : QWidget(pParent) { hide(); }

CSheetsWnd::~CSheetsWnd() {
    // The host may be gone already; the QPointer is then null.
    if (m_pHost) m_pHost->removeEventFilter(this);
}

CRect CSheetsWnd::GetSheetRect(QWidget* pHost) {
    CRect rc(0, 0, pHost->width(), pHost->height());
    rc.top = rc.bottom - GetSystemMetrics(SM_CYVTHUMB);
    return rc;
}

BOOL CSheetsWnd::Create(QWidget* pHost, COLORREF crTab) {
    // Refuses a null host, and a second call once a host is set.
    if (!pHost || m_pHost) return 0;
    CRect rc = GetSheetRect(pHost);
    m_brushTab.CreateSolidBrush(crTab);
    setParent(pHost);
    setObjectName(QStringLiteral("sheets"));
    setGeometry(rc.ToQt());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    int h = rc.Height();
    // A negative height asks for the character height, here 80% of the strip: h = 20 gives -16.
    m_font.CreateFont(-(h * 8) / 10, 0, 0, 0, FW_LIGHT, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_rcTabArea = CRect(0, 0, rc.Width(), h);
    // With h = 20 the tabs start at x = 42; clicks to the left of that hit no tab.
    m_rcTabArea.left += 2 * h + 2;
    m_pHost = pHost;
    pHost->installEventFilter(this);
    // setParent() hides a widget, so it has to be shown again.
    show();
    return 1;
}

std::vector<QWidget*> CSheetsWnd::Sheets() const {
    std::vector<QWidget*> sheets;
    if (!m_pHost) return sheets;
    // The order of the children is the order of the tabs. Windows owned by the host, such as
    // dialogs, are left out.
    for (QObject* o : m_pHost->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != this && !w->isWindow()) sheets.push_back(w);
    }
    return sheets;
}

QWidget* CSheetsWnd::GetFirstSheet() {
    // There is a single cursor per strip, and DrawTabs() walks with it too, so a walk started
    // inside another one disturbs the outer one.
    m_nSheetCursor = -1;
    return GetNextSheet();
}

QWidget* CSheetsWnd::GetNextSheet() {
    std::vector<QWidget*> sheets = Sheets();
    ++m_nSheetCursor;
    if (m_nSheetCursor >= static_cast<int>(sheets.size())) return nullptr;
    return sheets[m_nSheetCursor];
}

QWidget* CSheetsWnd::GetActiveSheet() {
    // Tests isHidden() and not isVisible(), so the front sheet is found even while the host itself
    // is not on screen.
    for (QWidget* w : Sheets())
        if (!w->isHidden()) return w;
    return nullptr;
}

QString CSheetsWnd::GetSheetName(QWidget* pSheet) {
    QString name = pSheet ? pSheet->windowTitle() : QString();
    return name.isEmpty() ? QCoreApplication::translate("CSheetsWnd", "Sheet") : name;
}

int CSheetsWnd::MeasureName(const QString& strName) const {
    return QFontMetrics(m_font.GetQFont()).horizontalAdvance(strName);
}

QWidget* CSheetsWnd::GetSheetFromPoint(int x, int y) {
    if (!m_rcTabArea.PtInRect({x, y})) return nullptr;
    int p = x - m_nTabOffset - m_rcTabArea.left;
    int pos = 8;
    for (QWidget* w : Sheets()) {
        int width = MeasureName(GetSheetName(w));
        // With names 40 pixels wide the first tab takes p from 1 to 56 and the second begins at
        // 55, since pos moves on to 62. Where they overlap, the left one wins.
        if (pos - 8 < p && pos + width + 8 >= p) return w;
        pos += width + 14;
    }
    return nullptr;
}

void CSheetsWnd::DrawTabs(CDC* pDC) {
    if (m_rcTabArea.IsRectEmpty()) return;
    int W = m_rcTabArea.Width(), H = m_rcTabArea.Height();
    // 1. Draw into an off-screen picture, on white.
    CBitmap bitmap;  // outlives the context that draws into it
    bitmap.CreateCompatibleBitmap(pDC, W, H);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    mem.SelectObject(&bitmap);
    mem.PatBlt(0, 0, W, H - 1, WHITENESS);
    mem.SelectObject(&m_font);
    mem.SetBkMode(TRANSPARENT);
    CBrush black(RGB(0, 0, 0));
    CBrush white(RGB(255, 255, 255));

    // 2. Every sheet's tab, left to right.
    QWidget* active = GetActiveSheet();
    int x = m_nTabOffset + 8;
    CPoint activeOutline[4];
    CRect activeRect;
    for (QWidget* sheet = GetFirstSheet(); sheet; sheet = GetNextSheet()) {
        QString name = GetSheetName(sheet);
        int w = MeasureName(name);
        CRect tab(x - 4, 0, x + w + 4, H);
        // At x = 18 and w = 40 the slanted outline spans 6 to 70 at the bottom. The next tab has x
        // = 72 and starts at 60, so neighbours overlap by 10 pixels and the front tab needs its
        // second drawing below.
        CPoint outline[4] = {{x - 12, H}, {x - 4, 0}, {x + w + 4, 0}, {x + w + 12, H}};
        CRgn rgn;
        rgn.CreatePolygonRgn(outline, 4, WINDING);
        mem.FillRgn(&rgn, &m_brushTab);
        mem.FrameRgn(&rgn, &black, 1, 1);
        mem.DrawText(name, &tab, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        // activeOutline has no values before this. The walk covers the same children as
        // GetActiveSheet(), so a non-null active is met here.
        if (sheet == active) {
            std::copy(outline, outline + 4, activeOutline);
            activeRect = tab;
        }
        x += (w + 8) + 6;
    }

    // 3. The front tab again, in white, over its neighbours.
    if (active) {
        CRgn rgn;
        rgn.CreatePolygonRgn(activeOutline, 4, WINDING);
        mem.FillRgn(&rgn, &white);
        mem.Polygon(activeOutline, 4);
        mem.DrawText(GetSheetName(active), &activeRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }

    // 4. Onto the strip.
    pDC->BitBlt(m_rcTabArea.left, m_rcTabArea.top, W, H, &mem, 0, 0, SRCCOPY);
}

void CSheetsWnd::LayoutSheets() {
    if (!m_pHost) return;
    CRect r = GetSheetRect(m_pHost);
    int T = m_rcTabArea.Height();
    setGeometry(r.left, 0, r.Width(), T);
    // Hidden sheets are placed too, so ActivateSheet() needs no layout. A host lower than the
    // strip gives them height 0.
    for (QWidget* w : Sheets()) w->setGeometry(r.left, T, r.Width(), std::max(0, r.bottom - T));
    m_rcTabArea.right = r.right;
    update();
}

bool CSheetsWnd::eventFilter(QObject* pWatched, QEvent* e) {
    if (pWatched == m_pHost) {
        switch (e->type()) {
        case QEvent::Resize:
            LayoutSheets();
            break;
        // Qt sends this after the child has left children(), so Sheets() no longer lists it.
        case QEvent::ChildRemoved:
            // A sheet that closes while in front hands the front to the first.
            if (!GetActiveSheet()) {
                std::vector<QWidget*> sheets = Sheets();
                if (!sheets.empty()) ActivateSheet(sheets.front());
            }
            update();
            break;
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            // The new child may still be under construction. update() only schedules a paint,
            // which reads the title later.
            update();
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(pWatched, e);
}

void CSheetsWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // WA_OpaquePaintEvent means Qt clears nothing beforehand, so the whole strip is filled here.
    painter.fillRect(rect(), Qt::white);
    CDC dc(&painter);
    dc.MoveTo(0, height() - 1);
    dc.LineTo(width(), height() - 1);
    DrawTabs(&dc);
}

void CSheetsWnd::ActivateSheet(QWidget* pSheet) {
    // Read before show(): afterwards two sheets are not hidden, and the wrong one could be taken
    // for the old front.
    QWidget* active = GetActiveSheet();
    if (!pSheet || pSheet == active) return;
    pSheet->setEnabled(true);
    pSheet->show();
    if (active) active->hide();
    update();
}

void CSheetsWnd::mousePressEvent(QMouseEvent* e) {
    QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton && m_rcTabArea.PtInRect(CPoint(pt))) {
        if (QWidget* sheet = GetSheetFromPoint(pt.x(), pt.y())) ActivateSheet(sheet);
    }
    QWidget::mousePressEvent(e);
}
