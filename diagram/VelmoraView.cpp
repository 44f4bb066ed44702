#include "VelmoraView.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "EntityTips.h"
#include "FrameWnd.h"
#include "SignalLayout.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// Room above the bar for the busiest node's messages: its highest box
// reaches 120 per message + 15 above the bar's top, the labels of that box's
// signals up to 70 further. The document sizes the diagram with the same room.
constexpr int kMsgPitch = 120;
constexpr int kTopRoom = 100;
// The bar's height follows the diagram's (a 18th of it) up to a line of
// message boxes, and the node row sits halfway between the bar and the
// bottom but no further below the bar than this: a node that sends eighty
// messages makes the diagram tall, not the bar, whose label would otherwise
// stand twenty boxes high and push the nodes off any window that shows the
// messages above them.
constexpr int kMaxBarHeight = 60;
constexpr int kMaxNodeDrop = 40;

// A node's run of messages and a message's run of signals, as (first, count),
// empty when the record points outside the lists.
std::pair<int, int> Run(int nFirst, int nCount, size_t nSize) {
    // With a list of 10, a start of 7 and a count of 5 give (7, 3); a negative count gives an
    // empty run.
    int size = static_cast<int>(nSize);
    if (nFirst < 0 || nFirst >= size) return {0, 0};
    return {nFirst, std::clamp(nCount, 0, size - nFirst)};
}
// BuildDiagram counts with this and BuildMessages fills with it, so the room reserved for messages
// matches what is added. The same holds for SigRun and the signals; counting one way and filling
// another could move the lists and break the stored addresses.
std::pair<int, int> MsgRun(const CDBCFileParsa& db, const DBCNODE_T& node) {
    return Run(node.m_nFirstTxMsg, node.m_nTxMsgCount, db.m_vecMsg.size());
}
std::pair<int, int> SigRun(const CDBCFileParsa& db, const DBCMSG_T& msg) {
    return Run(msg.m_nFirstSig, msg.m_nSigCount, db.m_vecSig.size());
}

}  // namespace

CVelmoraView::CVelmoraView(QWidget* pParent) : CZoomView(pParent) {
    g_pDiagramView = this;
    // The user takes over where the window looks.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { m_bShowBus = false; });
    EnablePrintCommands();
    OnCommand(ID_VIEW_ZOOMIN, [this] { OnZoomIn(); });
    OnCommand(ID_VIEW_ZOOMOUT, [this] { OnZoomOut(); });
    OnCommand(ID_VIEW_ZOOMFIT, [this] { OnZoomFit(); });
    OnUpdateCommandUI(ID_VIEW_ZOOMIN, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoomTool == ZOOM_IN); });
    OnUpdateCommandUI(ID_VIEW_ZOOMOUT, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoomTool == ZOOM_OUT); });
}

CVelmoraView::~CVelmoraView() {
    // Cleared only while it still names this view; if another view has registered since, its
    // pointer is kept.
    if (g_pDiagramView == this) g_pDiagramView = nullptr;
}

// ---- building ----

void CVelmoraView::ClearDiagram() {
    m_pSelected = nullptr;
    m_pConnectorsOf = nullptr;
    m_nodeConnectors.clear();
    m_sigBlocks.clear();
    m_nSigEntities = 0;
    m_arrMsgs.clear();
    m_arrNodes.clear();
    m_pBus.reset();
    m_columns.clear();
    m_msgOfRecord.clear();
    m_nBusiestNode = 0;
    m_pDB = nullptr;
}

CRect CVelmoraView::CalcNodeRect(const CRect& rcBus, int, int nHeight, int i, int n) {
    int step = rcBus.Width() / n;
    int x = i * step + 55;
    // The node row sits halfway between the bar and the bottom.
    int y = std::min((nHeight - rcBus.bottom) / 2, kMaxNodeDrop) + rcBus.bottom;
    return CRect(x - 25, y - 20, x + 25, y + 20);
}

// Row 0 is centred 120 units above the bar's top, and each further row 120 higher. The right edge
// is rounded down to a multiple of 64: a left edge of 40 gives 484, cut to 448, so the box is 408
// wide.
CRect CVelmoraView::CalcMsgRect(const CRect& rcNode, const CRect& rcBus, int j) {
    int left = rcNode.left + 10;
    int y = rcBus.top - (j + 1) * kMsgPitch;
    int right = ((left + 444) / 64) * 64;
    return CRect(left, y - 15, right, y + 15);
}

CRect CVelmoraView::CalcSigRect(const CRect& rcMsg, int nStartBit, int nBitLen, int nByteOrder, int nBoxBits,
                                int* pShownBits) {
    // A negative start bit counts as 0 and a length below 1 as one bit, so the span holds at least
    // one bit.
    SigBitSpan span = GetSigBitSpan(std::max(0, nStartBit), std::max(1, nBitLen), nByteOrder);
    int64_t w = rcMsg.Width();
    int64_t bits = std::max(1, nBoxBits);
    // The products are taken in 64 bits. In a box from 40 to 448 that stands for 64 bits, the span
    // 8 to 15 starts 408 * 8 / 64 = 51 units in, at 91, and is 51 wide, ending at 142.
    int64_t left = (w * span.low) / bits + rcMsg.left;
    int64_t right = (w * (span.high - span.low + 1)) / bits + left;
    // A span from 60 to 67 in a 64-bit box shows 4 bits. One that starts past the payload shows 0,
    // and the cut below leaves it no width at the box's right edge.
    if (pShownBits)
        *pShownBits = static_cast<int>(std::max<int64_t>(0, std::min(span.high, bits - 1) - span.low + 1));
    // What lies beyond the payload is cut at the box's edge.
    left = std::min<int64_t>(left, rcMsg.right);
    right = std::min<int64_t>(right, rcMsg.right);
    return CRect(static_cast<int>(left), rcMsg.top, static_cast<int>(right), rcMsg.bottom);
}

void CVelmoraView::BuildDiagram(CDBCFileParsa* pDB, int nWidth, int nHeight) {
    ClearDiagram();
    m_pDB = pDB;
    const CDBCFileParsa& db = *pDB;

    // 1-2. The bar, low enough that the busiest node's messages all lie
    // below the top edge.
    size_t nMsgs = 0;
    for (const DBCNODE_T& node : db.m_vecNode) {
        auto [first, count] = MsgRun(db, node);
        m_nBusiestNode = std::max(m_nBusiestNode, count);
        nMsgs += count;
    }
    int top = std::max((nHeight * 7) / 8, kMsgPitch * m_nBusiestNode + kTopRoom);
    CRect rcBus(10, top, 10 + (nWidth - 20), top + std::min(nHeight / 18, kMaxBarHeight));
    m_pBus = std::make_unique<CDisplayBus>(rcBus);
    m_pBus->Init(db);
    m_msgOfRecord.assign(db.m_vecMsg.size(), -1);

    // 3. A bus alone when there are no nodes.
    const int n = static_cast<int>(db.m_vecNode.size());
    if (n == 0) return;

    // 4. Nodes, each with its messages; their signals wait until they are
    // needed (SigsOf). The lists are sized first: entities refer to one
    // another by address.
    m_arrNodes.reserve(n);
    m_arrMsgs.reserve(nMsgs);
    for (int i = 0; i < n; ++i) {
        CRect rcNode = CalcNodeRect(rcBus, nWidth, nHeight, i, n);
        CDisplayNODE& node = m_arrNodes.emplace_back();
        node.Init(db.m_vecNode[i], i);
        node.SetGeometry(rcNode, rcBus);
        node.m_pParent = m_pBus.get();
        Column& column = m_columns.emplace_back();
        column.nFirstMsg = static_cast<int>(m_arrMsgs.size());
        BuildMessages(db, rcNode, rcBus, i, &node);
        column.nMsgCount = static_cast<int>(m_arrMsgs.size()) - column.nFirstMsg;
    }
    m_sigBlocks.resize(m_arrMsgs.size());
    BuildColumns();
}

void CVelmoraView::BuildMessages(const CDBCFileParsa& db, const CRect& rcNode, const CRect& rcBus, int i,
                                 CDisplayNODE* pNode) {
    auto [first, count] = MsgRun(db, db.m_vecNode[i]);
    for (int j = 0; j < count; ++j) {
        int index = first + j;
        CDisplayMSG& msg = m_arrMsgs.emplace_back();
        msg.Init(db.m_vecMsg[index], index);
        CRect rcMsg = CalcMsgRect(rcNode, rcBus, j);
        msg.SetGeometry(rcMsg, rcBus);
        msg.m_pParent = pNode;
        m_msgOfRecord[index] = static_cast<int32_t>(m_arrMsgs.size() - 1);
        msg.m_nFirstSigEntity = m_nSigEntities;
        m_nSigEntities += SigRun(db, db.m_vecMsg[index]).second;
    }
}

CDisplaySIG* CVelmoraView::SigsOf(int k) const {
    std::unique_ptr<CDisplaySIG[]>& block = m_sigBlocks[static_cast<size_t>(k)];
    if (block || !m_pDB) return block.get();
    const CDBCFileParsa& db = *m_pDB;
    CDisplayMSG& msg = const_cast<CDisplayMSG&>(m_arrMsgs[static_cast<size_t>(k)]);
    auto [first, count] = SigRun(db, db.m_vecMsg[msg.m_msg.m_nIndex]);
    if (count == 0) return nullptr;
    const int nBoxBits = msg.GetBoxBits();
    const int nLabelLimit =
        m_columns[static_cast<const CDisplayNODE*>(msg.m_pParent) - m_arrNodes.data()].nLabelLimit;
    block = std::make_unique<CDisplaySIG[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int index = first + i;
        const DBCSIG_T& sigRec = db.m_vecSig[index];
        int nShown = 0;
        CRect rcSig = CalcSigRect(msg.m_rect, sigRec.m_nStartBit, sigRec.m_nBitLen, sigRec.m_nByteOrder,
                                  nBoxBits, &nShown);
        CDisplaySIG& sig = block[static_cast<size_t>(i)];
        sig.Init(sigRec, index);
        sig.SetGeometry(rcSig, msg.m_rectBus, i, count, nShown);
        sig.m_pParent = &msg;
        sig.m_nLabelLimit = std::max(nLabelLimit, sig.m_rect.right);
    }
    return block.get();
}

void CVelmoraView::AddSigOutlines(std::vector<QLine>& lines, int k) const {
    const CDisplayMSG& msg = m_arrMsgs[static_cast<size_t>(k)];
    const int nCount = SigEnd(k) - msg.m_nFirstSigEntity;
    if (const CDisplaySIG* pSigs = m_sigBlocks[static_cast<size_t>(k)].get()) {
        for (int i = 0; i < nCount; ++i)
            AddSigOutline(lines, pSigs[i].m_rect, pSigs[i].m_ptLabel[0], pSigs[i].m_ptLabel[1]);
        return;
    }
    // The geometry SigsOf would give them, without the entities: a zoomed-out
    // drawing shows every signal of the file this way.
    const int nFirst = SigRun(*m_pDB, m_pDB->m_vecMsg[static_cast<size_t>(msg.m_msg.m_nIndex)]).first;
    const int nBoxBits = msg.GetBoxBits();
    for (int i = 0; i < nCount; ++i) {
        const DBCSIG_T& sig = m_pDB->m_vecSig[static_cast<size_t>(nFirst + i)];
        const CRect rc = CalcSigRect(msg.m_rect, sig.m_nStartBit, sig.m_nBitLen, sig.m_nByteOrder, nBoxBits);
        AddSigOutline(lines, rc, CDisplaySIG::LabelPoint(rc, i, nCount), rc.TopLeft());
    }
}

CVelmoraView::SigList CVelmoraView::GetSigs() const {
    std::vector<CDisplaySIG*> vec;
    vec.reserve(static_cast<size_t>(m_nSigEntities));
    for (int k = 0; k < static_cast<int>(m_arrMsgs.size()); ++k) {
        CDisplaySIG* pSigs = SigsOf(k);
        for (int i = 0; i < SigEnd(k) - m_arrMsgs[k].m_nFirstSigEntity; ++i) vec.push_back(pSigs + i);
    }
    return SigList(std::move(vec));
}

int CVelmoraView::SigEntityIndexOf(int nSig) const {
    if (!m_pDB || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return -1;
    // A message's signals are a run of the list, and its entities theirs.
    const int nMsg = m_pDB->m_vecSig[nSig].m_nMsg;
    if (nMsg < 0 || nMsg >= static_cast<int>(m_msgOfRecord.size()) || m_msgOfRecord[nMsg] < 0) return -1;
    auto [first, count] = SigRun(*m_pDB, m_pDB->m_vecMsg[nMsg]);
    if (nSig < first || nSig >= first + count) return -1;
    return m_arrMsgs[static_cast<size_t>(m_msgOfRecord[nMsg])].m_nFirstSigEntity + (nSig - first);
}

CDisplaySIG* CVelmoraView::SigEntityOf(int nSig) const {
    return SigEntityAt(SigEntityIndexOf(nSig));
}

CDisplaySIG* CVelmoraView::SigEntityAt(int nEntity) const {
    if (nEntity < 0 || nEntity >= m_nSigEntities) return nullptr;
    // The last message whose signals start at or before it holds it.
    auto it = std::upper_bound(m_arrMsgs.begin(), m_arrMsgs.end(), nEntity,
                               [](int n, const CDisplayMSG& msg) { return n < msg.m_nFirstSigEntity; });
    const int k = static_cast<int>(it - m_arrMsgs.begin()) - 1;
    return SigsOf(k) + (nEntity - m_arrMsgs[k].m_nFirstSigEntity);
}

void CVelmoraView::BuildColumns() {
    // Label widths are estimated as drawing estimates them: characters times
    // the font's average width (bytes stand in for characters here).
    CDC info;
    TEXTMETRIC tmNode;
    info.GetTextMetrics(&tmNode);
    TEXTMETRIC tmMsg{};
    if (!m_arrMsgs.empty()) {
        info.SelectObject(m_arrMsgs.front().m_pFont);
        info.GetTextMetrics(&tmMsg);
    }
    const int nameRoom = m_arrNodes.empty() ? 0 : m_pBus->m_rect.Width() / static_cast<int>(m_arrNodes.size()) - 20;
    for (size_t i = 0; i < m_arrNodes.size(); ++i) {
        CDisplayNODE& node = m_arrNodes[i];
        node.m_nNameRoom = nameRoom;
        Column& column = m_columns[i];
        // Signal labels end before the next node's column.
        int labelLimit = i + 1 < m_arrNodes.size() ? m_arrNodes[i + 1].m_rect.left - 5 : m_pBus->m_rect.right;
        column.nLabelLimit = labelLimit;
        column.nLeft = node.m_rect.left;
        column.nRight = node.m_rect.right;
        // The name is in a proportional face: its widest character bounds it.
        int nameWidth = static_cast<int>(node.m_node.m_szName.size()) * tmNode.tmMaxCharWidth;
        CRect ink = node.m_rect;
        ink.left = std::min(ink.left, node.m_rect.CenterPoint().x - nameWidth / 2);
        ink.right = std::max(ink.right, node.m_rect.CenterPoint().x + nameWidth / 2);
        ink.top = std::min(ink.top, node.m_ptTrunk[3].y);
        for (int k = column.nFirstMsg; k < column.nFirstMsg + column.nMsgCount; ++k) {
            const CDisplayMSG& msg = m_arrMsgs[k];
            column.nRight = std::max(column.nRight, msg.m_rect.right);
            int labelChars = 16 + static_cast<int>(msg.m_msg.m_szName.size());
            ink.right = std::max(ink.right, msg.m_rect.left + labelChars * tmMsg.tmAveCharWidth);
            ink.top = std::min(ink.top, msg.m_rect.top - 70);
            // A signal's label may reach the limit, and its rectangle the
            // box's right edge (SigsOf).
            if (SigEnd(k) > msg.m_nFirstSigEntity) ink.right = std::max(ink.right, labelLimit);
            for (int s = 0; labelLimit < msg.m_rect.right && s < SigEnd(k) - msg.m_nFirstSigEntity; ++s)
                ink.right = std::max(ink.right, SigsOf(k)[s].m_rect.right);
        }
        column.rcInk = CRect(ink.left - kInkSlack, ink.top - kInkSlack, ink.right + kInkSlack, ink.bottom + kInkSlack);
    }
}

void CVelmoraView::LinkDiagram() {
    if (!m_pDB) return;
    const CDBCFileParsa& db = *m_pDB;
    const int nNodes = static_cast<int>(m_arrNodes.size());
    // Receivers and what nodes receive are worked out when first asked for
    // (LinksOf): a large file has millions of such links, and only the
    // selection's are drawn.
    for (CDisplayNODE& node : m_arrNodes) {
        node.m_arrLinks.clear();
        node.m_arrSharedMsgs.clear();
        node.m_bLinked = false;
    }
    for (size_t k = 0; k < m_arrMsgs.size(); ++k) {
        CDisplayMSG& msg = m_arrMsgs[k];
        msg.m_arrLinks.clear();
        msg.m_arrTxLinks.clear();
        msg.m_bLinked = false;
        if (CDisplaySIG* pSigs = m_sigBlocks[k].get())
            for (int i = 0; i < SigEnd(static_cast<int>(k)) - msg.m_nFirstSigEntity; ++i) {
                pSigs[i].m_arrLinks.clear();
                pSigs[i].m_bLinked = false;
            }
    }
    // A message that several nodes send is drawn once, at the first: it
    // links the others, and they link it.
    for (size_t m = 0; m < db.m_vecMsg.size() && m < m_msgOfRecord.size(); ++m) {
        const CIndexList<2>& tx = db.m_vecMsg[m].m_vecTxNode;
        const int msg = m_msgOfRecord[m];
        if (tx.size() < 2 || msg < 0) continue;
        CDisplayMSG& entity = m_arrMsgs[static_cast<size_t>(msg)];
        for (size_t i = 0; i < tx.size(); ++i) {
            const int n = tx[i];
            if (n < 0 || n >= nNodes || &m_arrNodes[n] == entity.m_pParent) continue;
            entity.m_arrTxLinks.push_back(&m_arrNodes[n]);
            m_arrNodes[n].m_arrSharedMsgs.push_back(&entity);
        }
    }
}

const std::vector<CEntity*>& CVelmoraView::LinksOf(const CEntity* pLinked) {
    static const std::vector<CEntity*> kNone;
    if (!pLinked) return kNone;
    // One of this view's own entities, whose links are kept in it.
    CEntity* pEntity = const_cast<CEntity*>(pLinked);
    if (pEntity->m_bLinked || !m_pDB) return pEntity->m_arrLinks;
    pEntity->m_bLinked = true;
    const CDBCFileParsa& db = *m_pDB;
    const int nNodes = static_cast<int>(m_arrNodes.size());
    std::vector<CEntity*>& links = pEntity->m_arrLinks;
    switch (pEntity->GetEntityType()) {
        case ENTITY_SIG:
            // Its receivers.
            for (int32_t r : db.m_vecSig[static_cast<CDisplaySIG*>(pEntity)->m_sig.m_nIndex].m_vecRxNode)
                if (r >= 0 && r < nNodes) pEntity->AddLink(&m_arrNodes[r]);
            break;
        case ENTITY_MSG: {
            // The union of its signals' receivers, in the order first met.
            std::vector<char> seen(static_cast<size_t>(nNodes), 0);
            auto [first, count] = SigRun(db, db.m_vecMsg[static_cast<CDisplayMSG*>(pEntity)->m_msg.m_nIndex]);
            for (int s = first; s < first + count; ++s)
                for (int32_t r : db.m_vecSig[s].m_vecRxNode)
                    if (r >= 0 && r < nNodes && !seen[r]) {
                        seen[r] = 1;
                        links.push_back(&m_arrNodes[r]);
                    }
            break;
        }
        case ENTITY_NODE: {
            // The messages and signals it receives, each once.
            const std::vector<NODE_ReceMSG_T>& received =
                db.m_vecNode[static_cast<CDisplayNODE*>(pEntity)->m_node.m_nIndex].m_vecReceMsg;
            size_t nCount = received.size();
            for (const NODE_ReceMSG_T& e : received) nCount += e.m_vecSig.size();
            links.reserve(nCount);
            std::vector<char> seenMsg(m_arrMsgs.size(), 0), seenSig(static_cast<size_t>(m_nSigEntities), 0);
            for (const NODE_ReceMSG_T& e : received) {
                const int msg = e.m_nMsg >= 0 && e.m_nMsg < static_cast<int>(m_msgOfRecord.size())
                                    ? m_msgOfRecord[e.m_nMsg]
                                    : -1;
                if (msg >= 0 && !seenMsg[msg]) {
                    seenMsg[msg] = 1;
                    links.push_back(&m_arrMsgs[msg]);
                }
                for (int32_t q : e.m_vecSig) {
                    const int nAt = SigEntityIndexOf(q);
                    if (nAt < 0 || seenSig[nAt]) continue;
                    seenSig[nAt] = 1;
                    links.push_back(SigEntityAt(nAt));
                }
            }
            break;
        }
        default:
            break;
    }
    return links;
}

// ---- selection ----

int CVelmoraView::SigEnd(int k) const {
    return k + 1 < static_cast<int>(m_arrMsgs.size()) ? m_arrMsgs[k + 1].m_nFirstSigEntity : m_nSigEntities;
}

bool CVelmoraView::SelectAt(int x, int y) {
    // A miss stores null, so a click on empty space clears the selection.
    m_pSelected = HitEntity(x, y);
    return m_pSelected != nullptr;
}

CEntity* CVelmoraView::HitEntity(int x, int y) {
    if (!m_pBus) return nullptr;
    // Columns under the point, in node order; in each, the message rows
    // next to the point. Boxes of different rows never overlap and every
    // signal lies inside its box, so these are the only candidates.
    std::vector<int> columns, msgs;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (x >= m_columns[c].nLeft && x < m_columns[c].nRight) columns.push_back(static_cast<int>(c));
    int row = (m_pBus->m_rect.top - y) / kMsgPitch - 1;
    for (int c : columns) {
        for (int j = std::max(0, row - 1); j <= row + 1 && j < m_columns[c].nMsgCount; ++j) {
            int k = m_columns[c].nFirstMsg + j;
            if (m_arrMsgs[k].HitTest(x, y)) msgs.push_back(k);
        }
    }
    std::sort(msgs.begin(), msgs.end());
    for (int k : msgs) {
        CDisplaySIG* pSigs = SigsOf(k);
        for (int s = 0; s < SigEnd(k) - m_arrMsgs[k].m_nFirstSigEntity; ++s)
            if (pSigs[s].HitTest(x, y)) return &pSigs[s];
    }
    if (!msgs.empty()) return &m_arrMsgs[msgs.front()];
    for (int c : columns)
        if (m_arrNodes[c].HitTest(x, y)) return &m_arrNodes[c];
    return nullptr;
}

// Turns an entity into a kind and record index, which, unlike its address, still mean something to
// the other panes. The bus has no index and gets -1; no entity gives an empty object.
CDbObject CVelmoraView::ObjectOf(const CEntity* pEntity) {
    if (!pEntity) return {};
    switch (pEntity->GetEntityType()) {
        case ENTITY_BUS:
            return {CDbObject::Bus, -1};
        case ENTITY_NODE:
            return {CDbObject::Node, static_cast<const CDisplayNODE*>(pEntity)->m_node.m_nIndex};
        case ENTITY_MSG:
            return {CDbObject::Msg, static_cast<const CDisplayMSG*>(pEntity)->m_msg.m_nIndex};
        case ENTITY_SIG:
            return {CDbObject::Sig, static_cast<const CDisplaySIG*>(pEntity)->m_sig.m_nIndex};
        default:
            return {};
    }
}

QString CVelmoraView::TipAt(int x, int y) {
    // HitEntity leaves m_pSelected alone, so hovering does not change the selection.
    const CEntity* pEntity = HitEntity(x, y);
    return pEntity && m_pDB ? CEntityTips::TipFor(*m_pDB, *pEntity) : QString();
}

void CVelmoraView::SelectByCode(uint32_t nCode, int nBase) {
    int b0 = nCode & 0xFF, b1 = (nCode >> 8) & 0xFF, b2 = (nCode >> 16) & 0xFF, b3 = (nCode >> 24) & 0xFF;
    auto pick = [nBase](auto& arr, int b) -> CEntity* {
        long long index = static_cast<long long>(nBase) + b - 1;
        if (index < 0 || index >= static_cast<long long>(arr.size())) return nullptr;
        return &arr[static_cast<size_t>(index)];
    };
    CEntity* pNew = m_pSelected;
    if (b0 != 0) {
        const long long index = static_cast<long long>(nBase) + b0 - 1;
        if (index >= 0 && index < m_nSigEntities) pNew = SigEntityAt(static_cast<int>(index));
    } else if (b1 != 0) {
        if (CEntity* p = pick(m_arrMsgs, b1)) pNew = p;
    } else if (b2 != 0) {
        if (CEntity* p = pick(m_arrNodes, b2)) pNew = p;
    } else if (b3 != 0) {
        pNew = m_pBus.get();
    } else {
        pNew = nullptr;
    }
    m_pSelected = pNew;
    ShowSelection();
}

void CVelmoraView::SelectEntity(int nKind, int nIndex) {
    auto lookup = [nIndex](const std::vector<int32_t>& map) {
        return nIndex >= 0 && nIndex < static_cast<int>(map.size()) ? map[nIndex] : -1;
    };
    switch (nKind) {
        case ENTITY_BUS:
            m_pSelected = m_pBus.get();
            break;
        case ENTITY_NODE:
            if (nIndex >= 0 && nIndex < static_cast<int>(m_arrNodes.size()))
                m_pSelected = &m_arrNodes[nIndex];
            break;
        case ENTITY_MSG:
            if (int k = lookup(m_msgOfRecord); k >= 0) m_pSelected = &m_arrMsgs[k];
            break;
        case ENTITY_SIG:
            if (CDisplaySIG* pSig = SigEntityOf(nIndex)) m_pSelected = pSig;
            break;
        default:
            m_pSelected = nullptr;
            break;
    }
    ShowSelection();
}

void CVelmoraView::ShowSelection() {
    if (!m_pSelected || m_nMapMode != MM_ANISOTROPIC) return;
    CRect rc = m_pSelected->m_rect;
    CPoint corners[2] = {rc.TopLeft(), rc.BottomRight()};
    LogicalToDevice(corners, 2);
    CRect dev(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    CRect client = GetClientRect();
    bool fits = dev.Width() <= client.Width() && dev.Height() <= client.Height();
    bool visible = fits ? dev.left >= client.left && dev.top >= client.top && dev.right <= client.right &&
                              dev.bottom <= client.bottom
                        : dev.Intersects(client);
    if (!visible) {
        m_bShowBus = false;
        CenterOnLogical(rc.CenterPoint());
    }
}

// ---- view ----

void CVelmoraView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    if (auto* doc = dynamic_cast<CVelmoraDoc*>(GetDocument()))
        SetZoomSizes(CSize(doc->m_nDiagramWidth, doc->m_nDiagramHeight));
    else if (g_pDoc)
        SetZoomSizes(CSize(g_pDoc->m_nDiagramWidth, g_pDoc->m_nDiagramHeight));
    // A new diagram opens on the bar and the first nodes, at the bottom-left
    // of the window, with their lowest messages above: the top-left of a
    // real file's drawing is empty. It stays there while the window takes
    // its size, until the user scrolls, zooms or selects.
    m_bShowBus = m_pBus && IsDatabaseLoaded();
    if (m_bShowBus) ShowBusCorner();
}

void CVelmoraView::resizeEvent(QResizeEvent* e) {
    CZoomView::resizeEvent(e);
    if (m_bShowBus) ShowBusCorner();
}

void CVelmoraView::OnUpdate(CView* pSender, long lHint, void* pHint) {
    CView::OnUpdate(pSender, lHint, pHint);
    // The idle bus is laid out in window coordinates: after Close it must be
    // seen at scale 1 from the corner, wherever the diagram was zoomed to.
    if (!IsDatabaseLoaded() && m_nMapMode == MM_ANISOTROPIC) SetZoomSizes(m_totalLog);
}

QString CVelmoraView::GetPrintTitle() const {
    CVelmoraDoc* doc = GetVelmoraDoc();
    if (!doc || !doc->m_DBCFile.m_bLoaded) return {};
    QString name = QFileInfo(doc->GetPathName()).fileName();
    // A document without a file name falls back to its title; with no database loaded the title
    // stays empty.
    return name.isEmpty() ? doc->GetTitle() : name;
}

bool CVelmoraView::IsDatabaseLoaded() const {
    auto* doc = dynamic_cast<CVelmoraDoc*>(GetDocument());
    if (!doc) doc = g_pDoc;
    return doc && doc->m_DBCFile.m_bLoaded;
}

CVelmoraDoc* CVelmoraView::GetVelmoraDoc() const {
    auto* doc = dynamic_cast<CVelmoraDoc*>(m_pDocument);
    return doc ? doc : g_pDoc;
}

void CVelmoraView::OnLButtonDown(CPoint pt) {
    // While a zoom tool is active the click belongs to it and selects nothing.
    if (GetZoomTool() != ZOOM_NONE) {
        CZoomView::OnLButtonDown(pt);
        return;
    }
    CPoint ptMouse = pt;
    // Entities are laid out in logical units, so the point must be converted before the hit test.
    DeviceToLogical(&ptMouse);
    SelectAt(ptMouse.x, ptMouse.y);
    Invalidate(1);
    // The other panes follow what was clicked; empty space clears the tree's
    // selection too.
    if (CVelmoraDoc* doc = GetVelmoraDoc(); doc && IsDatabaseLoaded())
        doc->m_selection.Select(ObjectOf(m_pSelected), CSelectionHub::Diagram);
}

void CVelmoraView::OnLButtonDblClk(CPoint) {
    // The press before it selected; the selection's page comes forward.
    if (GetZoomTool() != ZOOM_NONE || !m_pSelected) return;
    if (CVelmoraDoc* doc = GetVelmoraDoc()) doc->m_selection.BringPageForward();
}

bool CVelmoraView::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel) m_bShowBus = false;
    if (e->type() != QEvent::ToolTip) return CZoomView::viewportEvent(e);
    auto* help = static_cast<QHelpEvent*>(e);
    CPoint pt(help->pos());
    QString tip;
    if (IsDatabaseLoaded() && m_nMapMode == MM_ANISOTROPIC) {
        DeviceToLogical(&pt);
        tip = TipAt(pt.x, pt.y);
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
}

// Matches OnLButtonDown: a release reaches the zoom code only while a tool is active.
void CVelmoraView::OnLButtonUp(CPoint pt) {
    if (GetZoomTool() != ZOOM_NONE) CZoomView::OnLButtonUp(pt);
}

// ---- zoom commands ----

namespace {

void SetStatusText(const QString& text) {
    if (CFrameWnd* frame = AfxGetMainFrame()) frame->SetMessageText(text);
}

}  // namespace

void CVelmoraView::RetranslateUi() {
    // The tool's prompt stays in the status bar while the tool is chosen.
    if (GetZoomTool() == ZOOM_NONE) return;
    SetStatusText(GetZoomTool() == ZOOM_IN ? tr("Click to zoom in on point or drag a zoom box.")
                                           : tr("Click to zoom out on point."));
}

void CVelmoraView::changeEvent(QEvent* e) {
    CZoomView::changeEvent(e);
    if (e->type() != QEvent::LanguageChange) return;
    RetranslateUi();
    viewport()->update();  // the bus's label
}

void CVelmoraView::OnZoomIn() {
    if (CWinApp* app = AfxGetApp()) m_hToolCursor = app->LoadCursor(IDC_CURSOR_ZOOMIN);
    if (m_nZoomTool == ZOOM_IN) {
        SetZoomTool(ZOOM_NONE);
        SetStatusText(QString());
    } else {
        SetZoomTool(ZOOM_IN);
        SetStatusText(tr("Click to zoom in on point or drag a zoom box."));
    }
}

void CVelmoraView::OnZoomOut() {
    if (CWinApp* app = AfxGetApp()) m_hToolCursor = app->LoadCursor(IDC_CURSOR_ZOOMOUT);
    if (m_nZoomTool == ZOOM_OUT) {
        SetZoomTool(ZOOM_NONE);
        SetStatusText(QString());
    } else {
        SetZoomTool(ZOOM_OUT);
        SetStatusText(tr("Click to zoom out on point."));
    }
}

