/*
 * Drives the message page, joining a sortable message list, a bit-layout grid, an attribute table,
 * comment and value-description boxes, and a frame line whose bytes are decoded and edited.
 * OnDblclkMsgList is the hub: a click in the list, ShowMessage and a typed line that names another
 * message all lead there. The message's bytes live in m_vecBytes, and m_nFrameMsg says which
 * message they belong to; both have to be set before DecodeFrame spreads them to the grid and the
 * signal list. Comment and value descriptions are staged in members first and reach their controls
 * through UpdateData(0).
 */
#include "MSGTab.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <algorithm>

#include "AttrListModel.h"
#include "DBCFileParsa.h"
#include "DetailControls.h"
#include "FrameDecoder.h"
#include "FrameSigModel.h"
#include "GridGeometry.h"
#include "MSGSIGStatic.h"
#include "MsgInfo.h"
#include "MsgListModel.h"
#include "PaneRegistry.h"
#include "ReportTable.h"
#include "SelectionHub.h"
#include "SignalEncoder.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "ValueDescModel.h"
#include "VelmoraDoc.h"
#include "View.h"

CMSGTab::CMSGTab(QWidget* pParent)
    : QWidget(pParent),
      m_pMsgModel(new CMsgListModel(this)),
      m_pAttrModel(new CAttrListModel(160, this)),
      m_pValueDescModel(new CValueDescModel(this)),
      m_pFrameSigModel(new CFrameSigModel(this)) {
    setObjectName(QStringLiteral("MsgView"));
    resize(MapDialogRect(DluRect(0, 0, 770, 154)).Size().ToQt());

    m_pListMsg = new QListView(this);
    new CReportTable(m_pListMsg, m_pMsgModel, QStringLiteral("Messages"));
    m_pListMsg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Equal rows let the list lay out tens of thousands of names at once.
    m_pListMsg->setUniformItemSizes(true);
    // These dialog-unit positions are starting places; LayoutControls moves the controls again
    // once the page is given a rectangle.
    MoveWindow(m_pListMsg, MapDialogRect(DluRect(7, 24, 217, 88)));
    // The row passed in is ignored: the handler reads the list's current index itself, which lets
    // ShowMessage call the same handler after moving that index.
    OnListActivated(m_pListMsg, [this](int) { OnDblclkMsgList(); });

    m_pGrid = new CMSGSIGStatic(this);
    MoveWindow(m_pGrid, MapDialogRect(DluRect(243, 25, 141, 90)));
    connect(m_pGrid, &CMSGSIGStatic::signalDoubleClicked, this, &CMSGTab::OnGridSignal);

    m_pInfo = new QLabel(this);
    m_pInfo->setObjectName(QStringLiteral("MessageInfo"));
    // Names from the database appear literally, even when they contain characters that Qt would
    // otherwise take for rich text.
    m_pInfo->setTextFormat(Qt::PlainText);
    m_pInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pInfo->hide();
    m_pListAttr = CreateReportList(this, DluRect(406, 19, 181, 113));
    new CReportTable(m_pListAttr, m_pAttrModel, QStringLiteral("MessageAttributes"));
    m_pEditComment = CreateTextBox(this, DluRect(599, 20, 153, 48));
    m_pListValueDesc = CreateReportList(this, DluRect(601, 81, 150, 44));
    new CReportTable(m_pListValueDesc, m_pValueDescModel, QStringLiteral("MessageValueDescriptions"));

    m_pCaption[0] = CreateCaption(this, QString(), DluRect(23, 7, 106, 15));
    m_pCaption[1] = CreateCaption(this, QString(), DluRect(250, 7, 94, 15));
    m_pCaption[2] = CreateCaption(this, QString(), DluRect(436, 7, 101, 12));
    m_pCaption[3] = CreateCaption(this, QString(), DluRect(625, 7, 104, 13));

    m_pFrameLabel = new QLabel(this);
    m_pFrameLine = new QLineEdit(this);
    m_pFrameLabel->setBuddy(m_pFrameLine);
    m_pFrameLine->setClearButtonEnabled(true);
    // textEdited fires for the user's edits but not for setText, so ShowFrameText can rewrite the
    // line without coming back into OnFrameEdited.
    connect(m_pFrameLine, &QLineEdit::textEdited, this, &CMSGTab::OnFrameEdited);
    m_pFrameSigList = CreateReportList(this, DluRect(243, 120, 141, 30));
    new CReportTable(m_pFrameSigList, m_pFrameSigModel, QStringLiteral("FrameSignals"));
    m_pFrameSigList->setItemDelegateForColumn(CFrameSigModel::COL_VALUE,
                                              new CFrameValueDelegate(m_pFrameSigList));
    m_pFrameSigList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    // A signal drags from here onto a plot of the Trace sheet.
    m_pFrameSigList->setDragEnabled(true);
    m_pFrameSigList->setDragDropMode(QAbstractItemView::DragOnly);
    // Encoding resets the list: it waits until the editor has closed.
    connect(m_pFrameSigModel, &CFrameSigModel::valueEntered, this, &CMSGTab::OnValueEntered,
            Qt::QueuedConnection);
    m_pFrameStatus = new QLabel(this);
    m_pFrameStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Has to follow the creation of the captions, information label, frame line and status label,
    // since it writes to all of them.
    RetranslateUi();
    setFocusProxy(m_pListMsg);
}

void CMSGTab::RetranslateUi() {
    m_pCaption[0]->setText(tr("MSG List"));
    m_pCaption[1]->setText(tr("MSG Layout"));
    m_pCaption[2]->setText(tr("MSG & SIG Attribute"));
    m_pCaption[3]->setText(tr("Comments and Value Des"));
    m_pFrameLabel->setText(tr("&Frame"));
    m_pFrameLine->setPlaceholderText(tr("Bytes (01 02 A0) or a frame line (123#0102A0, 18FEF100: 01 02)"));
    m_pFrameLine->setToolTip(
        tr("The frame's payload in hex. A line with an identifier (candump's 123#11223344, "
           "\"ID: bytes\") shows the message of that identifier."));
    // The information and the status are built again from m_nShownMsg, m_frameError and
    // m_bFrameRounded, not translated from the text on show, so a language change loses neither.
    UpdateMessageInfo();
    ShowFrameStatus();
}

void CMSGTab::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
}

// Defined here and not in the header because unique_ptr needs the complete CFrameDecoder to delete
// it, and the header only forward-declares that class.
CMSGTab::~CMSGTab() = default;

void CMSGTab::Clear() {
    // The database pointer and shown message go first, so that UpdateMessageInfo finds nothing to
    // describe and hides its label.
    m_pDB = nullptr;
    m_nShownMsg = -1;
    UpdateMessageInfo();
    m_pMsgModel->Clear();
    m_pGrid->SetDatabase(nullptr);
    m_pGrid->viewport()->update();
    m_pAttrModel->Clear();
    m_strComment.clear();
    // This is a view into the database's text, not a copy; emptying it before UpdateData hands the
    // model an empty list.
    m_strValueDesc = {};
    m_pDecoder.reset();
    m_nFrameMsg = m_nPendingMsg = -1;
    m_vecBytes.clear();
    m_pFrameSigModel->Clear();
    m_pFrameLine->clear();
    SetFrameStatus({});
    UpdateData(0);
}

void CMSGTab::FillMessages(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    m_nShownMsg = -1;
    UpdateMessageInfo();
    m_pMsgModel->SetDatabase(pDB);
    m_pGrid->SetDatabase(pDB);
    m_pDecoder = pDB ? std::make_unique<CFrameDecoder>(*pDB) : nullptr;
    // With no frame message, the next message shown counts as a new one and starts with zero
    // bytes, even if it has the same position as one shown from the previous database.
    m_nFrameMsg = m_nPendingMsg = -1;
}

void CMSGTab::SetCommentText(std::string_view strText) {
    // The comment is converted into a QString the page owns, unlike the value descriptions, which
    // stay a view and rely on the database staying alive.
    m_strComment = AfxDbcQuoted(strText);
}

void CMSGTab::SetValueDescText(std::string_view strText) {
    m_strValueDesc = strText;
}

void CMSGTab::UpdateData(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) return;
    SetBoxText(m_pEditComment, m_strComment);
    m_pValueDescModel->SetList(m_strValueDesc);
}

void CMSGTab::LayoutControls(const CRect& rc) {
    // Kept so that UpdateMessageInfo can repeat the layout when the information text changes.
    m_rcLayout = rc;
    int w = rc.Width();
    int top = rc.top + PageCaptionHeight(this), bottom = rc.bottom - kPageBottomMargin;
    int listHeight = bottom - top;
    // Four columns: the message list, the grid, the attributes over the
    // frame's signals, and the message's information, comment and value
    // descriptions. The grid takes cells 1.6 lines of the lists' font wide
    // before the attribute column takes what is left of its share.
    const int share = (4 * w - 160) / 15;
    // The division rounds 1.6 line heights up: a height of 17 gives (136 + 4) / 5 = 28 for 27.2.
    // The frame is added on both sides because the cells have to fit inside it.
    const int gridMin =
        CGridGeometry::WidthForCells((fontMetrics().height() * 8 + 4) / 5) + 2 * m_pGrid->frameWidth();
    // The list takes a fifth of the width after 40 pixels of gaps, and the other columns a third
    // of the rest each. With w = 1000 and rc.left = 0 the list is 192 wide and share is 256: grid
    // 202 to 458, attributes 468 to 724, comment 734 to 990.
    CRect list(rc.left, top, rc.left + (w - 40) / 5, bottom);
    CRect grid(list.right + 10, top, 0, bottom);
    grid.right = grid.left + std::max(share, gridMin);
    CRect comment(rc.left + w - 10 - share, top, rc.left + w - 10, top + listHeight / 2);
    // When gridMin pushes the grid far to the right, the attribute column shrinks to zero width
    // instead of getting a right edge left of its left one.
    CRect attr(grid.right + 10, top, std::max(grid.right + 10, comment.left - 10), bottom);
    CRect valueDesc(comment.left, comment.bottom + 5, comment.right, bottom);
    // The frame line over the grid; under the attributes, the frame's
    // signals (three fifths) and a line for what could not be read or written.
    const int lineHeight = m_pFrameLine->sizeHint().height();
    const int labelWidth = m_pFrameLabel->sizeHint().width();
    const int statusHeight = m_pFrameStatus->fontMetrics().height() + 2;
    MoveWindow(m_pFrameLabel, CRect(grid.left, grid.top, grid.left + labelWidth, grid.top + lineHeight));
    MoveWindow(m_pFrameLine, CRect(grid.left + labelWidth + 4, grid.top, grid.right, grid.top + lineHeight));
    // On a very short page the grid ends up with zero height, not a negative one.
    grid.top = std::min(grid.top + lineHeight + 4, grid.bottom);
    const int frameTop = bottom - statusHeight - 2;
    // With top 20, bottom 320 and a status height of 18, frameTop is 300: the signals run from 20
    // + 112 + 5 = 137 to 300, the attributes end at 132 and the status line takes 302 to 320.
    CRect frameSigs(attr.left, top + (frameTop - top) * 2 / 5 + 5, attr.right, frameTop);
    attr.bottom = frameSigs.top - 5;
    MoveWindow(m_pFrameSigList, frameSigs);
    MoveWindow(m_pFrameStatus, CRect(attr.left, bottom - statusHeight, attr.right, bottom));
    MoveWindow(m_pListMsg, list);
    MoveWindow(m_pGrid, grid);
    // The message information heads the last column, as many lines as it
    // has (a third of the column at most); comment and value descriptions
    // share the rest.
    if (m_pInfo->isVisibleTo(this)) {
        // isVisibleTo asks whether the label would show if the page did, so the space is reserved
        // even while the page itself is hidden. Three lines with a spacing of 16 ask for 52
        // pixels, cut to a third of the column if that is less.
        int lines = static_cast<int>(m_pInfo->text().count(QLatin1Char('\n'))) + 1;
        int height = std::min(lines * m_pInfo->fontMetrics().lineSpacing() + 4, listHeight / 3);
        MoveWindow(m_pInfo, CRect(comment.left, top, comment.right, top + height));
        comment.top += height + 2;
        comment.bottom = comment.top + (bottom - comment.top) / 2;
        valueDesc.top = comment.bottom + 5;
    }
    MoveWindow(m_pListAttr, attr);
    MoveWindow(m_pEditComment, comment);
    MoveWindow(m_pListValueDesc, valueDesc);
    grid.top = attr.top = comment.top = top;  // captions over whole columns
    attr.bottom = bottom;
    // The order has to match m_pCaption: list, grid, attributes, comment.
    const CRect* headed[4] = {&list, &grid, &attr, &comment};
    for (int i = 0; i < 4; ++i)
        MoveWindow(m_pCaption[i], CRect(headed[i]->left, rc.top, headed[i]->right, top));
}

void CMSGTab::OnDblclkMsgList() {
    // Of several selected messages, the one the user clicked last.
    QModelIndex current = m_pListMsg->currentIndex();
    // A current row need not be selected, for instance after Ctrl+click deselects it; then the
    // page keeps what it shows.
    if (!current.isValid() || !m_pListMsg->selectionModel()->isSelected(current) || !m_pDB) return;
    // Sorting makes rows differ from database positions; from here on n is a position in m_vecMsg.
    int n = m_pMsgModel->ItemAt(current.row());
    if (n < 0 || n >= static_cast<int>(m_pDB->m_vecMsg.size())) return;
    // The grid gets its message before DecodeFrame runs, because that asks the grid for its
    // multiplexor branches.
    m_pGrid->SetMessage(n);
    m_pGrid->viewport()->update();
    m_nShownMsg = n;
    UpdateMessageInfo();
    // Another message starts with its length of zero bytes, or with the
    // bytes of the frame line that chose it; the same one keeps its frame.
    if (n == m_nPendingMsg) {
        // The line is rewritten as plain bytes, so a pasted 123#0102A0 becomes 01 02 A0 once its
        // message is shown.
        m_vecBytes = std::move(m_vecPending);
        ShowFrameText();
    } else if (n != m_nFrameMsg) {
        // The clamp comes before the cast, as a negative length would turn into a huge size; 64 is
        // the longest CAN FD payload. A length of 8 gives eight zero bytes.
        m_vecBytes.assign(static_cast<size_t>(std::clamp(m_pDB->m_vecMsg[n].m_nDLC, 0, 64)), 0);
        ShowFrameText();
        SetFrameStatus({});
    }
    // Pending bytes are dropped whichever message was shown, so they can't turn up later when the
    // user picks their message by hand.
    m_nPendingMsg = -1;
    m_vecPending.clear();
    m_nFrameMsg = n;
    DecodeFrame();
    const DBCMSG_T& msg = m_pDB->m_vecMsg[n];
    m_pAttrModel->SetObject(&m_pDB->m_vecMsgAttrDef, &msg.m_vecAttr);
    SetCommentText(msg.m_szComment);
    // A signal's value descriptions belong to the message shown before.
    m_strValueDesc = {};
    UpdateData(0);
}

void CMSGTab::ShowMessage(int nMsg) {
    if (!m_pDB || nMsg < 0 || nMsg >= m_pMsgModel->ItemCount()) return;
    // The list may be sorted: the message's row, wherever it stands.
    QModelIndex index = m_pMsgModel->index(m_pMsgModel->RowOfItem(nMsg), 0);
    if (!index.isValid()) return;
    // ClearAndSelect makes the row both current and selected, the two things OnDblclkMsgList
    // checks. Moving the selection in code doesn't activate the row, hence the direct call below.
    m_pListMsg->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_pListMsg->scrollTo(index);
    OnDblclkMsgList();
}

void CMSGTab::OnGridSignal(int nSig) {
    // nSig counts through the signals of the whole database, not those of the shown message.
    if (!m_pDB || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return;
    const DBCSIG_T& sig = m_pDB->m_vecSig[nSig];
    m_pGrid->SetSelectedSignal(nSig);
    SetCommentText(sig.m_szComment);
    SetValueDescText(sig.m_szValueDesc);
    UpdateData(0);
}

void CMSGTab::UpdateMessageInfo() {
    const QString text = m_pDB && m_nShownMsg >= 0 ? MessageInfoText(*m_pDB, m_nShownMsg) : QString();
    // Unchanged text with matching visibility needs no new layout. Visibility is compared too, so
    // that an empty label is hidden and a filled one shown.
    if (text == m_pInfo->text() && m_pInfo->isVisibleTo(this) == !text.isEmpty()) return;
    m_pInfo->setText(text);
    m_pInfo->setVisible(!text.isEmpty());
    m_pInfo->setToolTip(text);
    // The label's height decides where the comment and value descriptions start, so new text means
    // a new layout, provided a rectangle has been given.
    if (m_rcLayout.Width() > 0) LayoutControls(m_rcLayout);
}

// ---- The frame ----

void CMSGTab::SetFrameStatus(CEngineText error, bool bRounded) {
    m_frameError = std::move(error);
    m_bFrameRounded = bRounded;
    ShowFrameStatus();
}

void CMSGTab::ShowFrameStatus() {
    // What was typed is UTF-8, as the frame line gave it.
    m_pFrameStatus->setText(!m_frameError.Empty() ? AfxEngineText(m_frameError)
                            : m_bFrameRounded     ? tr("Rounded to the nearest value the signal holds")
                                                  : QString());
    m_pFrameStatus->setStyleSheet(!m_frameError.Empty() ? QStringLiteral("color: #b00000") : QString());
}

void CMSGTab::ShowFrameText() {
    QString strText;
    for (size_t i = 0; i < m_vecBytes.size(); ++i) {
        if (i) strText += QLatin1Char(' ');
        strText += QStringLiteral("%1").arg(m_vecBytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    m_pFrameLine->setText(strText);
}

void CMSGTab::DecodeFrame() {
    if (!m_pDecoder || !m_pDB || m_nFrameMsg < 0) return;
    DECODEDFRAME_T frame;
    // The bytes are read as message m_nFrameMsg, so callers set both before coming here.
    m_pDecoder->Decode(m_nFrameMsg, m_vecBytes.data(), m_vecBytes.size(), frame);
    m_pFrameSigModel->SetFrame(m_pDB, frame, static_cast<int>(m_vecBytes.size()));
    // The grid shows the branches the frame's multiplexors select.
    const int nFirst = m_pDB->m_vecMsg[static_cast<size_t>(m_nFrameMsg)].m_nFirstSig;
    const MuxChoice choice =
        MuxChoiceOfFrame(m_pGrid->GetMuxBranches(), [&](int32_t nMuxSig) -> std::optional<int64_t> {
            // The decoded signals are counted from the message's first one: with nFirst 40,
            // multiplexor 42 is entry 2. A multiplexor outside the message or not active in this
            // frame yields no value and so selects no branch.
            const int nAt = nMuxSig - nFirst;
            if (nAt < 0 || nAt >= static_cast<int>(frame.m_vecSig.size()) ||
                !frame.m_vecSig[static_cast<size_t>(nAt)].IsActive())
                return std::nullopt;
            return frame.m_vecSig[static_cast<size_t>(nAt)].RawSigned();
        });
    // An empty choice leaves the branches the grid shows now, and an equal one is not set again.
    if (!choice.empty() && choice != m_pGrid->GetMuxChoice()) m_pGrid->SetMuxChoice(choice);
    m_pGrid->SetFrameBytes(m_vecBytes);
}

void CMSGTab::OnFrameEdited(const QString& strText) {
    if (!m_pDecoder || !m_pDB) return;
    const QByteArray line = strText.toUtf8();
    // Emptying the line clears the error but leaves the frame's bytes, the grid and the signal
    // values as they were.
    if (line.trimmed().isEmpty()) {
        SetFrameStatus({});
        return;
    }
    FrameLine frameLine;
    DECODEDFRAME_T frame;
    CEngineText error;
    // The view points into line, which therefore has to stay alive through the call. Bytes without
    // an identifier are read for m_nFrameMsg.
    if (!m_pDecoder->DecodeLine(std::string_view(line.constData(), static_cast<size_t>(line.size())),
                                FrameLineIds::optional, m_nFrameMsg, frameLine, frame, error)) {
        // What was typed so far stays; the frame stays as it was.
        SetFrameStatus(std::move(error));
        return;
    }
    SetFrameStatus({});
    std::vector<uint8_t> vecBytes(frameLine.aData, frameLine.aData + frameLine.nLength);
    // The same message keeps the line exactly as typed; calling ShowFrameText here would reformat
    // it under the user's cursor.
    if (frame.m_nMsg == m_nFrameMsg) {
        m_vecBytes = std::move(vecBytes);
        DecodeFrame();
        return;
    }
    // Another message's frame: selected everywhere, shown with these bytes.
    m_nPendingMsg = frame.m_nMsg;
    // Both pending members are set before the selection changes, because OnDblclkMsgList looks for
    // them when it shows the message. Set later, they would be missed and the message would start
    // with zero bytes.
    m_vecPending = std::move(vecBytes);
    if (g_pDoc) g_pDoc->m_selection.Select({CDbObject::Msg, frame.m_nMsg}, 0, CSelectionHub::BringForward);
    // If selecting has already shown the message, m_nFrameMsg equals it by now; otherwise, as when
    // there is no document, it is shown directly.
    if (m_nFrameMsg != frame.m_nMsg) ShowMessage(frame.m_nMsg);
}

void CMSGTab::ShowFrame(int nMsg, std::vector<uint8_t> vecBytes) {
    // A frame from elsewhere doesn't switch messages; it is dropped unless its message is the one
    // whose bytes are on the page.
    if (!m_pDB || nMsg < 0 || nMsg != m_nFrameMsg) return;
    m_vecBytes = std::move(vecBytes);
    SetFrameStatus({});
    ShowFrameText();
    DecodeFrame();
}

void CMSGTab::OnValueEntered(int nSig, const QVariant& value) {
    if (!m_pDB || m_nFrameMsg < 0 || nSig < 0 || nSig >= static_cast<int>(m_pDB->m_vecSig.size())) return;
    // Encoding works on a copy, so a refused value leaves the frame's own bytes untouched.
    std::vector<uint8_t> vecBytes = m_vecBytes;
    CEngineText error;
    ENCODEDVALUE_T enc;
    bool bOk = false;
    if (value.typeId() == QMetaType::LongLong) {
        // The cast keeps the two's complement bits of a negative raw value: -1 becomes all ones.
        bOk = EncodeRaw(*m_pDB, nSig, static_cast<uint64_t>(value.toLongLong()), vecBytes.data(),
                        vecBytes.size(), error);
    } else {
        // A value description's text as the viewer shows it, else a number.
        const QString strText = value.toString().trimmed();
        bool bText = false;
        // The exact-case pass comes first: with "on" = 1 and "On" = 2, typing "On" writes 2, while
        // "ON" matches in the second pass and writes 1, the first in the list.
        for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            for (const DBCVALUEDESC_T& e :
                 ParseValueDescs(m_pDB->m_vecSig[static_cast<size_t>(nSig)].m_szValueDesc))
                if (!bText && AfxDbcUnescaped(e.m_strText).compare(strText, cs) == 0) {
                    // Set whether or not the encoding succeeds, so a recognised description that
                    // is refused reports its own error and isn't tried again as a number.
                    bText = true;
                    bOk = EncodeRaw(*m_pDB, nSig, static_cast<uint64_t>(e.m_nValue), vecBytes.data(),
                                    vecBytes.size(), error);
                }
        }
        if (!bText) {
            const QByteArray bytes = strText.toUtf8();
            bOk = EncodeText(*m_pDB, nSig,
                             std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                             vecBytes.data(), vecBytes.size(), enc, error);
        }
    }
    if (!bOk) {
        SetFrameStatus(std::move(error));
        DecodeFrame();  // the list shows the value the frame still has
        return;
    }
    SetFrameStatus({}, enc.m_bRounded);
    m_vecBytes = std::move(vecBytes);
    // The line now shows the new bytes, replacing whatever was typed there, and DecodeFrame reads
    // the value back from them, so the list shows what the frame really holds.
    ShowFrameText();
    DecodeFrame();
}
