/*
 * Lays out one message of the database as a grid of byte rows and finds the signals under the
 * mouse. SetMessage has TakeMessage work out rows, names and multiplexor branches, then Layout
 * builds the display records, hit regions and overlaps; a new size or multiplexor choice runs
 * Layout again, while selection, hover, heat map and frame bytes just ask for a repaint. m_vecDisp
 * and m_vecRgn run in parallel, so an index from HitTest fits both. Records and regions use
 * content coordinates: a mouse position needs the scroll offset added first.
 */
#include "MSGSIGStatic.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

#include "DBCFileParsa.h"
#include "MuxText.h"
#include "SignalLayout.h"
#include "TextCodec.h"
#include "TextForms.h"

// Indexed by a signal's place in its message modulo 8, so the ninth signal repeats the first
// colour.
const COLORREF CMSGSIGStatic::s_palette[8] = {
    RGB(128, 255, 255), RGB(129, 254, 204), RGB(223, 254, 129), RGB(253, 222, 130),
    RGB(129, 194, 254), RGB(156, 154, 228), RGB(235, 170, 247), RGB(193, 222, 223),
};

CMSGSIGStatic::CMSGSIGStatic(QWidget* pParent) : QAbstractScrollArea(pParent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, move events come just while a button is held, and hover and tooltips would
    // not follow the mouse.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

CMSGSIGStatic::~CMSGSIGStatic() = default;

void CMSGSIGStatic::SetDatabase(const CDBCFileParsa* pDB) {
    // The old pointer is still set while the message is forgotten. With m_nShownMsg at -1 neither
    // FillMuxSelectors nor Layout reads through it, so the old database may already be gone.
    if (pDB != m_pDB) ForgetMessage();
    m_pDB = pDB;
}

void CMSGSIGStatic::ForgetMessage() {
    // Set first, because the two calls at the end take their cue from it.
    m_nShownMsg = -1;
    m_nSelectedSig = m_nHoverSig = -1;
    m_vecDisp.clear();
    m_vecRgn.clear();
    m_vecOverlap.clear();
    m_vecNamePrefix.clear();
    m_nRowsWanted = m_nDeclaredRows = 8;
    m_nBeyond = 0;
    m_strInfo.clear();
    m_vecBranch.clear();
    m_muxChoice.clear();
    m_vecFrame.clear();
    // With no message this hides the selectors and gives their strip back to the viewport, which
    // Layout then measures.
    FillMuxSelectors();
    Layout();
}

// TakeMessage drops the bytes, so they have to be set after SetMessage. The number of rows does
// not depend on them.
void CMSGSIGStatic::SetFrameBytes(std::vector<uint8_t> vecBytes) {
    m_vecFrame = std::move(vecBytes);
    viewport()->update();
}

void CMSGSIGStatic::SetMessage(int nMsg) {
    if (!m_pDB || nMsg < 0 || nMsg >= static_cast<int>(m_pDB->m_vecMsg.size())) {
        ForgetMessage();
        return;
    }
    TakeMessage(nMsg);
    verticalScrollBar()->setValue(0);
    Layout();
}

// Expects a valid index, which SetMessage has checked, and leaves the layout to its caller.
void CMSGSIGStatic::TakeMessage(int nMsg) {
    m_nShownMsg = nMsg;
    m_nSelectedSig = m_nHoverSig = -1;
    m_vecFrame.clear();
    const DBCMSG_T& msg = m_pDB->m_vecMsg[nMsg];
    // Rows for the declared length, and for every byte a signal reaches.
    int64_t reach = 0;
    int beyond = 0;
    for (int i = 0; i < msg.m_nSigCount; ++i) {
        int index = msg.m_nFirstSig + i;
        // A message's signals lie one after another in the database's table. The loops over them
        // stop at the first index outside it, so that i means the same signal in each.
        if (index < 0 || index >= static_cast<int>(m_pDB->m_vecSig.size())) break;
        const DBCSIG_T& sig = m_pDB->m_vecSig[index];
        // A signal without length or with a negative start takes no cells and must not add rows.
        if (sig.m_nBitLen <= 0 || sig.m_nStartBit < 0) continue;
        // A little-endian signal of 10 bits from bit 12 ends at bit 21, in byte 2, and so reaches
        // 3 bytes.
        int64_t bytes = GetSigByteReach(sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder);
        reach = std::max(reach, bytes);
        if (bytes > msg.m_nDLC) ++beyond;
    }
    // A declared length of 2 with a signal reaching 10 bytes gives 10 rows, 2 of them declared;
    // with a reach of 3 it gives the minimum of 8. The clamp is done in 64 bits, before the reach
    // is narrowed to int.
    m_nRowsWanted = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(msg.m_nDLC, reach), 8, kMaxRows));
    m_nDeclaredRows = std::clamp(msg.m_nDLC, 0, m_nRowsWanted);
    m_nBeyond = beyond;
    // An empty text also tells Layout to keep no line free above the labels.
    m_strInfo.clear();
    if (beyond == 1)
        m_strInfo = tr("1 signal lies beyond the declared length of %1 bytes").arg(msg.m_nDLC);
    else if (beyond > 1)
        m_strInfo = tr("%1 signals lie beyond the declared length of %2 bytes").arg(beyond).arg(msg.m_nDLC);

    // What of each name may go where it does not fit: the part it shares
    // with the message's name or its other signals.
    std::vector<QString> vecNames;
    // No signal is skipped here, not even one without cells, because Layout looks the prefix up by
    // the signal's place in the message.
    for (int i = 0; i < msg.m_nSigCount; ++i) {
        int index = msg.m_nFirstSig + i;
        if (index < 0 || index >= static_cast<int>(m_pDB->m_vecSig.size())) break;
        vecNames.push_back(AfxDbcText(m_pDB->m_vecSig[index].m_szName));
    }
    m_vecNamePrefix = SharedNamePrefixes(AfxDbcText(msg.m_szName), vecNames);

    m_vecBranch = ::GetMuxBranches(*m_pDB, nMsg);
    // The choice is made from the branches, and the selectors from both, so these steps keep this
    // order.
    m_muxChoice = FirstMuxChoice(*m_pDB, m_vecBranch);
    FillMuxSelectors();
}

QComboBox* CMSGSIGStatic::GetMuxSelector(int nLevel) const {
    return nLevel >= 0 && nLevel < GetMuxSelectorCount() ? m_vecSelector[static_cast<size_t>(nLevel)]
                                                         : nullptr;
}

// Brings the selector boxes in line with the current choice, which decides the multiplexors on
// offer. Surplus boxes are hidden and used again later, not deleted, so a box is not destroyed
// while its own signal is being handled.
void CMSGSIGStatic::FillMuxSelectors(bool bKeepSame) {
    // The former list is kept to tell which levels still show the same multiplexor.
    const std::vector<int32_t> vecBefore = std::move(m_vecOffered);
    m_vecOffered.clear();
    if (m_pDB && m_nShownMsg >= 0) m_vecOffered = GetOfferedMuxes(*m_pDB, m_vecBranch, m_muxChoice);
    while (m_vecSelector.size() < m_vecOffered.size()) {
        auto* pBox = new QComboBox(this);
        pBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Boxes are appended and stay in place, so the level captured by the handler remains right
        // for the box's lifetime.
        const int level = static_cast<int>(m_vecSelector.size());
        connect(pBox, &QComboBox::currentIndexChanged, this,
                [this, level](int nIndex) { OnMuxSelected(level, nIndex); });
        m_vecSelector.push_back(pBox);
    }
    // Each selector: "all", then the multiplexor's branches; the item's data
    // is a value of its branch. A selector that keeps its multiplexor keeps
    // its items (it may be the one whose change brought us here).
    for (size_t n = 0; n < m_vecSelector.size(); ++n) {
        QComboBox* pBox = m_vecSelector[n];
        // Clearing, filling and selecting would each emit currentIndexChanged and lead back into
        // OnMuxSelected.
        QSignalBlocker block(pBox);
        if (n >= m_vecOffered.size()) {
            pBox->clear();
            pBox->hide();
            continue;
        }
        const int nMux = m_vecOffered[n];
        // Just a change made in a selector asks to keep items; a new message or a choice set from
        // outside fills every box again.
        const bool bSame = bKeepSame && n < vecBefore.size() && vecBefore[n] == nMux;
        if (!bSame) {
            pBox->clear();
            pBox->addItem(tr("all"));
            for (const MUXBRANCH_T& branch : m_vecBranch)
                if (branch.m_nMuxSig == nMux)
                    pBox->addItem(MuxBranchText(*m_pDB, branch),
                                  QVariant::fromValue<qlonglong>(branch.Value()));
        }
        const MuxPick* pPick = FindPick(m_muxChoice, nMux);
        int current = 0;
        // Starts at 1 because "all" has no data: it would read as 0 and be taken for a picked
        // value of 0. If nothing matches, "all" stays current.
        for (int i = 1; pPick && i < pBox->count(); ++i)
            if (pBox->itemData(i).toLongLong() == pPick->m_nValue) current = i;
        if (pBox->currentIndex() != current) pBox->setCurrentIndex(current);
        pBox->show();
    }
    PlaceMuxSelectors();
}

void CMSGSIGStatic::PlaceMuxSelectors() {
    // Side by side, on as many lines as the width needs; the rows start below.
    int x = 0, y = 0, lineHeight = 0;
    // In a width of 200, boxes of 120 and 100 do not share a line: the second would start at 124
    // and end at 224, so it wraps.
    for (size_t n = 0; n < m_vecOffered.size(); ++n) {
        QComboBox* pBox = m_vecSelector[n];
        QSize hint = pBox->sizeHint();
        int w = std::min(width(), hint.width());
        if (x > 0 && x + w > width()) {
            x = 0;
            y += lineHeight + 2;
            lineHeight = 0;
        }
        pBox->setGeometry(x, y, w, hint.height());
        x += w + 4;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // The margin takes its height from the viewport, so Layout has to run after this.
    setViewportMargins(0, m_vecOffered.empty() ? 0 : y + lineHeight + 2, 0, 0);
}

void CMSGSIGStatic::OnMuxSelected(int nLevel, int nIndex) {
    if (!m_pDB || nLevel < 0 || nLevel >= GetMuxSelectorCount()) return;
    QComboBox* pBox = m_vecSelector[static_cast<size_t>(nLevel)];
    std::optional<int64_t> value;
    // Entry 0 is "all" and leaves the value empty, which stands for no branch.
    if (nIndex > 0) value = pBox->itemData(nIndex).toLongLong();
    ChooseMuxBranch(*m_pDB, m_vecBranch, m_muxChoice, m_vecOffered[static_cast<size_t>(nLevel)], value);
    // The new choice can bring in or remove other multiplexors, so all levels are gone through,
    // not just the changed one.
    FillMuxSelectors(true);
    Layout();
    viewport()->update();
}

// Ignored while no message is shown, as there are no branches to apply the choice to.
void CMSGSIGStatic::SetMuxChoice(const MuxChoice& choice) {
    if (!m_pDB || m_nShownMsg < 0) return;
    m_muxChoice = choice;
    FillMuxSelectors();
    Layout();
    viewport()->update();
}

void CMSGSIGStatic::ShowSignalBranch(int nSig) {
    // A choice that already shows the signal is left alone; otherwise the whole choice is replaced
    // by one that shows it.
    if (!m_pDB || m_nShownMsg < 0 || IsSignalActive(*m_pDB, nSig, m_muxChoice)) return;
    SetMuxChoice(MuxChoiceShowing(*m_pDB, m_vecBranch, nSig));
}

int CMSGSIGStatic::ScrollOffset() const {
    return verticalScrollBar()->value();
}

// Rebuilds everything that depends on the size, the message or the multiplexor choice. The
// geometry comes first, since fonts, records and overlaps are measured from it.
void CMSGSIGStatic::Layout() {
    // 1. Geometry, scrolling and the fonts for this size.
    int info = m_strInfo.isEmpty() ? 0 : fontMetrics().height() + 2;
    m_geo.Layout(CRect(viewport()->rect()), m_nRowsWanted, info);
    QScrollBar* bar = verticalScrollBar();
    // A range of zero hides the bar, as its policy is to appear when needed.
    bar->setRange(0, m_geo.ScrollRange());
    bar->setPageStep(std::max(1, m_geo.Client().bottom - m_geo.Grid().top));
    bar->setSingleStep(std::max(1, m_geo.RowHeight()));
    const int labelRoom = m_geo.Grid().left - m_geo.Client().left - 2;
    // The font is made again when its size or the room left of the grid changes; the room also
    // differs between up to ten rows and more, without a change of size.
    if (!m_font.IsCreated() || m_nFontHeight != m_geo.FontHeight() || m_nFontWidth != m_geo.CharWidth() ||
        m_nFontRoom != labelRoom) {
        m_font.CreateFont(m_geo.FontHeight(), m_geo.CharWidth(), 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN, "Courier New");
        m_nFontHeight = m_geo.FontHeight();
        m_nFontWidth = m_geo.CharWidth();
        m_nFontRoom = labelRoom;
        // Capitals are wider than the face's average: narrower letters
        // where the longest byte label would run into the grid.
        const QString widest = QStringLiteral("BYTE%1").arg(m_geo.Rows() > 10 ? 88 : 8);
        const int extent = QFontMetrics(m_font.GetQFont()).horizontalAdvance(widest);
        // With a character width of 5, a room of 23 and a label 30 wide, the new width is 5 * 23 /
        // 30 = 3.
        if (extent > labelRoom && labelRoom > 0)
            m_font.SetQFont(m_font.GetQFont(), std::max(1, m_geo.CharWidth() * labelRoom / extent));
    }
    m_fontName = m_geo.NameFont(font());

    // 2. The shown signals: outline, line, marks, name and hit region each,
    //    coloured by their place in the message whatever is shown.
    m_vecDisp.clear();
    m_vecRgn.clear();
    m_vecOverlap.clear();
    // Leaves an empty grid: the geometry is up to date, the lists are cleared.
    if (m_nShownMsg < 0 || !m_pDB) return;
    const DBCMSG_T& msg = m_pDB->m_vecMsg[m_nShownMsg];
    int nSig = static_cast<int>(m_pDB->m_vecSig.size());
    for (int i = 0; i < msg.m_nSigCount; ++i) {
        int index = msg.m_nFirstSig + i;
        if (index < 0 || index >= nSig) break;
        if (!IsSignalActive(*m_pDB, index, m_muxChoice)) continue;
        const DBCSIG_T& sig = m_pDB->m_vecSig[index];
        SIGDISPlay rec;
        rec.m_szName = sig.m_szName;
        rec.m_nByteOrder = sig.m_nByteOrder;
        rec.m_nSig = index;
        // The segments have to exist before the labels, which are placed one per segment.
        m_geo.LayoutSignal(sig, rec);
        m_geo.PlaceLabels(rec, AfxDbcText(sig.m_szName),
                          i < static_cast<int>(m_vecNamePrefix.size()) ? m_vecNamePrefix[i] : 0, m_fontName);
        rec.m_crFill = rec.m_crSecond = s_palette[i % 8];
        CRgn rgn;
        // A signal without cells in the grid has no outline. Its empty region is stored all the
        // same, to keep the two vectors in step.
        if (!rec.m_vecOutline.empty())
            rgn.CreatePolygonRgn(rec.m_vecOutline.data(), static_cast<int>(rec.m_vecOutline.size()),
                                 ALTERNATE);
        m_vecDisp.push_back(std::move(rec));
        m_vecRgn.push_back(std::move(rgn));
        m_bToolTipEnabled = true;
    }
    LayoutOverlaps();
}

void CMSGSIGStatic::LayoutOverlaps() {
    // Count the shown signals in every cell; each run of shared cells in a
    // row becomes one rectangle.
    const int rows = m_geo.Rows();
    // One counter for each cell, at row * 8 + bit. LayoutSignal cuts segments off at the last row,
    // so the index stays inside.
    std::vector<uint8_t> count(static_cast<size_t>(rows) * 8, 0);
    for (const SIGDISPlay& rec : m_vecDisp)
        for (const SIGSEGMENT& seg : rec.m_vecSegment)
            for (int b = seg.m_nFromBit; b < seg.m_nToBit; ++b) {
                uint8_t& c = count[static_cast<size_t>(seg.m_nRow) * 8 + b];
                // Stops at 255, as a counter that wrapped to 0 would make a shared cell look free.
                if (c < 255) ++c;
            }
    for (int r = 0; r < rows; ++r) {
        CRect row = m_geo.RowRect(r);
        for (int b = 0; b < 8;) {
            if (count[static_cast<size_t>(r) * 8 + b] < 2) {
                ++b;
                continue;
            }
            int end = b;
            while (end < 8 && count[static_cast<size_t>(r) * 8 + end] >= 2) ++end;
            // Signals on bits 0 to 4 and 3 to 6 share bits 3 and 4: b is 3 and end is 5. Higher
            // bits lie further left, so end gives the left edge.
            m_vecOverlap.emplace_back(m_geo.XOfBit(end), row.top, m_geo.XOfBit(b), row.bottom);
            b = end;
        }
    }
}

// Returns an index into m_vecDisp, not a signal number, or -1. Where signals overlap, bLast picks
// the last in message order, otherwise the first.
int CMSGSIGStatic::HitTest(QPoint ptViewport, bool bLast) const {
    // Rows scrolled up under the bit labels, or out of sight, cannot be hit.
    if (ptViewport.y() < m_geo.Grid().top || !viewport()->rect().contains(ptViewport)) return -1;
    QPoint p(ptViewport.x(), ptViewport.y() + ScrollOffset());
    int hit = -1;
    for (int i = 0; i < static_cast<int>(m_vecRgn.size()); ++i) {
        if (!m_vecRgn[i].PtInRegion(p.x(), p.y())) continue;
        hit = i;
        if (!bLast) break;
    }
    return hit;
}

QString CMSGSIGStatic::TipTextAt(QPoint ptViewport) const {
    if (ptViewport.y() < m_geo.Grid().top || !viewport()->rect().contains(ptViewport) || m_nShownMsg < 0)
        return {};
    int row = 0, bit = 0;
    // Works by cell, not by region, so each signal that shares the cell gets its own line.
    if (!m_geo.CellAt(CPoint(ptViewport.x(), ptViewport.y() + ScrollOffset()), row, bit)) return {};
    QStringList lines;
    for (const SIGDISPlay& rec : m_vecDisp)
        for (const SIGSEGMENT& seg : rec.m_vecSegment)
            if (seg.m_nRow == row && bit >= seg.m_nFromBit && bit < seg.m_nToBit) {
                // Which bit a big-endian start bit names is the question
                // its readers ask most: the tooltip answers it.
                const DBCSIG_T& sig = m_pDB->m_vecSig[static_cast<size_t>(rec.m_nSig)];
                // A 16-bit big-endian signal whose most significant bit is 7 fills byte 0 from bit
                // 7 down to 0, then byte 1 from 15 down to 8, so the text names bits 7 and 8.
                int64_t nLsb = 0, nMsb = 0;
                if (sig.m_nByteOrder == 0 && GetSigEnds(sig.m_nStartBit, sig.m_nBitLen, 0, nLsb, nMsb))
                    lines << tr("%1: big-endian; the file's start bit %2 is its most significant bit, its "
                                "least "
                                "significant is bit %3")
                                 .arg(AfxDbcText(rec.m_szName))
                                 .arg(nMsb)
                                 .arg(nLsb);
                else
                    lines << AfxDbcText(rec.m_szName);
                // A signal has one segment in a row at most, so the rest of its segments cannot
                // match.
                break;
            }
    // Added even where no signal lies. With a declared length of 2 it appears from row 2 on.
    if (row >= m_nDeclaredRows)
        lines << tr("Beyond the declared length of %1 bytes").arg(m_pDB->m_vecMsg[m_nShownMsg].m_nDLC);
    return lines.join(QLatin1Char('\n'));
}

void CMSGSIGStatic::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The selectors wrap by width and so decide how much height the viewport keeps for the grid.
    PlaceMuxSelectors();
    Layout();
}

void CMSGSIGStatic::SetSelectedSignal(int nSig) {
    if (nSig == m_nSelectedSig) return;
    m_nSelectedSig = nSig;
    viewport()->update();
}

void CMSGSIGStatic::SetHoverSignal(int nSig) {
    // Called on every mouse move; this test limits repaints to moves that change the signal under
    // the pointer.
    if (nSig == m_nHoverSig) return;
    m_nHoverSig = nSig;
    viewport()->update();
}

// Gives the centres of a big-endian signal's end bits in content coordinates. It fails, leaving
// both points untouched, for a signal that is not shown, is little-endian, has a single bit or
// ends outside the grid.
bool CMSGSIGStatic::GetBitArrow(int nSig, QPoint& rFrom, QPoint& rTo) const {
    if (!m_pDB || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return false;
    if (std::none_of(m_vecDisp.begin(), m_vecDisp.end(),
                     [nSig](const SIGDISPlay& r) { return r.m_nSig == nSig; }))
        return false;
    const DBCSIG_T& sig = m_pDB->m_vecSig[static_cast<size_t>(nSig)];
    int64_t nLsb = 0, nMsb = 0;
    if (sig.m_nByteOrder != 0 || !GetSigEnds(sig.m_nStartBit, sig.m_nBitLen, 0, nLsb, nMsb) || nLsb == nMsb ||
        nLsb / 8 >= m_geo.Rows() || nMsb / 8 >= m_geo.Rows())
        return false;
    // Bit 10 is bit 2 of row 1. In a grid from 0 to 160 its edges are at 120 and 100, so its
    // centre is at 110.
    auto centre = [this](int64_t nBit) {
        const int bit = static_cast<int>(nBit % 8);
        const CRect row = m_geo.RowRect(static_cast<int>(nBit / 8));
        return QPoint((m_geo.XOfBit(bit) + m_geo.XOfBit(bit + 1)) / 2, (row.top + row.bottom) / 2);
    };
    rFrom = centre(nMsb);
    rTo = centre(nLsb);
    return true;
}

void CMSGSIGStatic::SetHeatMap(int nMsg, std::vector<uint32_t> vecCount) {
    // The counts keep their own message number and are not cleared when another message is shown.
    m_nHeatMsg = nMsg;
    m_vecHeat = std::move(vecCount);
    viewport()->update();
}

void CMSGSIGStatic::mouseMoveEvent(QMouseEvent* e) {
    QPoint p = e->position().toPoint();
    const int hit = HitTest(p, true);
    SetHoverSignal(hit >= 0 ? m_vecDisp[static_cast<size_t>(hit)].m_nSig : -1);
    QString tip = m_bToolTipEnabled ? TipTextAt(p) : QString();
    if (!tip.isEmpty()) {
        m_strTipText = tip;
        QToolTip::showText(viewport()->mapToGlobal(p), m_strTipText, viewport());
    } else if (!m_strTipText.isEmpty()) {
        // The application has a single tooltip, so it is hidden just when this widget was showing
        // one.
        m_strTipText.clear();
        QToolTip::hideText();
    }
    QAbstractScrollArea::mouseMoveEvent(e);
}

void CMSGSIGStatic::leaveEvent(QEvent* e) {
    // No further move event arrives once the pointer has left, so hover and tooltip are reset
    // here.
    SetHoverSignal(-1);
    if (!m_strTipText.isEmpty()) {
        m_strTipText.clear();
        QToolTip::hideText();
    }
    QAbstractScrollArea::leaveEvent(e);
}

void CMSGSIGStatic::mouseDoubleClickEvent(QMouseEvent* e) {
    // Takes the first signal in message order where several overlap, unlike the hover, which takes
    // the last.
    int hit = HitTest(e->position().toPoint(), false);
    if (hit >= 0 && m_pDB && m_nShownMsg >= 0) emit signalDoubleClicked(m_vecDisp[hit].m_nSig);
    QAbstractScrollArea::mouseDoubleClickEvent(e);
}
