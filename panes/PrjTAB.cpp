/*
 * Builds and arranges the project page, where the attribute list, four project tables and the
 * communication matrix take turns in one place, and a selected node's attributes and comment claim
 * the right half. ShowTable records the choice in m_nTable and ShowNode the node in m_nNode; the
 * layout and the texts are worked out from these two and from m_rcPage, the last rectangle given.
 * FillTables hands a database to the models and then has RetranslateUi renew the texts.
 * LayoutTables positions its controls from the geometry of others, so it has to run after those
 * are placed and the captions have their text.
 */
#include "PrjTAB.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QTableView>
#include <initializer_list>

#include "AttrListModel.h"
#include "CommMatrixModel.h"
#include "DBCFileParsa.h"
#include "DetailControls.h"
#include "ProjectTables.h"
#include "ReportTable.h"
#include "TextCodec.h"
#include "TextForms.h"
#include "VelmoraDoc.h"
#include "View.h"

CPrjTAB::CPrjTAB(QWidget* pParent)
    : QWidget(pParent),
      m_pAttrModel(new CAttrListModel(160, this)),
      m_strComment(QStringLiteral("COMMENTS:")),
      m_pNodeAttrModel(new CAttrListModel(160, this)) {
    setObjectName(QStringLiteral("PrjView"));
    resize(MapDialogRect(DluRect(0, 0, 872, 127)).Size().ToQt());
    m_pListAttr = CreateReportList(this, DluRect(10, 19, 482, 82));
    new CReportTable(m_pListAttr, m_pAttrModel, QStringLiteral("ProjectAttributes"));
    m_pEditComment = CreateTextBox(this, DluRect(507, 17, 334, 94));
    m_pCaptionAttr = CreateCaption(this, QString(), DluRect(11, 5, 119, 11));
    m_pCaptionComment = CreateCaption(this, QString(), DluRect(507, 5, 98, 11));
    // The node's controls show once a node is selected.
    m_pListNodeAttr = CreateReportList(this, DluRect(0, 0, 0, 0));
    new CReportTable(m_pListNodeAttr, m_pNodeAttrModel, QStringLiteral("NodeAttributes"));
    m_pEditNodeComment = CreateTextBox(this, DluRect(0, 0, 0, 0));
    m_pCaptionNodeAttr = CreateCaption(this, QString(), DluRect(0, 0, 0, 0));
    m_pCaptionNodeComment = CreateCaption(this, QString(), DluRect(0, 0, 0, 0));
    for (QWidget* w : std::initializer_list<QWidget*>{m_pListNodeAttr, m_pEditNodeComment, m_pCaptionNodeAttr,
                                                      m_pCaptionNodeComment})
        w->hide();
    // The file's other tables, chosen in place of the attributes.
    m_pChooser = new QComboBox(this);
    m_pChooser->setObjectName(QStringLiteral("ProjectTableChooser"));
    m_pChooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The names must keep the order of CProjectTableModel::Table, since the same index picks the
    // name and is cast to the table.
    static const char* const kNames[4] = {"ValueTables", "SignalGroups", "EnvironmentVariables",
                                          "RelationAttributes"};
    for (int i = 0; i < 4; ++i) {
        m_pTableModel[i] = new CProjectTableModel(static_cast<CProjectTableModel::Table>(i), this);
        m_pListTable[i] = CreateReportList(this, DluRect(10, 19, 482, 82));
        new CReportTable(m_pListTable[i], m_pTableModel[i], QString::fromLatin1(kNames[i]));
        m_pListTable[i]->hide();
    }
    // The communication matrix, its rows narrowed by search words as the
    // user types them (after a pause: a large file takes a moment).
    m_pMatrixModel = new CCommMatrixModel(this);
    m_pListMatrix = CreateReportList(this, DluRect(10, 19, 482, 82));
    m_pListMatrix->setObjectName(QStringLiteral("CommunicationMatrix"));
    new CReportTable(m_pListMatrix, m_pMatrixModel, QStringLiteral("CommunicationMatrix"));
    m_pListMatrix->hide();
    connect(m_pListMatrix, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnMatrixActivated(index.row(), index.column()); });
    m_pMatrixFilter = new QLineEdit(this);
    m_pMatrixFilter->setObjectName(QStringLiteral("MatrixFilter"));
    m_pMatrixFilter->setClearButtonEnabled(true);
    m_pMatrixFilter->hide();
    // Typing restarts the single-shot timer, so the search runs 250 ms after the last change:
    // edits at 0, 100 and 200 ms cause one search at about 450 ms. Return searches without
    // waiting. textEdited is not emitted for setText, so words set by code do not start the timer.
    m_pFilterTimer = new QTimer(this);
    m_pFilterTimer->setSingleShot(true);
    m_pFilterTimer->setInterval(250);
    connect(m_pFilterTimer, &QTimer::timeout, this, &CPrjTAB::ApplyMatrixFilter);
    connect(m_pMatrixFilter, &QLineEdit::textEdited, m_pFilterTimer, qOverload<>(&QTimer::start));
    connect(m_pMatrixFilter, &QLineEdit::returnPressed, this, &CPrjTAB::ApplyMatrixFilter);
    m_pVersion = new QLabel(this);
    m_pVersion->setObjectName(QStringLiteral("ProjectVersion"));
    m_pVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This call uses the chooser, the filter, the captions and the version label, and lays out the
    // tables, so it has to follow the creation of them all.
    RetranslateUi();
    // The chooser's first item stands for the attributes, hence the offset of one: index 0 gives
    // -1, indices 1 to 4 give tables 0 to 3, and index 5 gives kMatrixTable. The activated signal
    // comes from the user's choice, not from setCurrentIndex.
    connect(m_pChooser, &QComboBox::activated, this, [this](int nIndex) { ShowTable(nIndex - 1); });
    // The list takes the keyboard when the page gets the focus.
    setFocusProxy(m_pListAttr);
    UpdateData(0);
}

// Also serves as the general refresh after a change of database or table, because the chooser's
// row counts and the list's caption depend on both.
void CPrjTAB::RetranslateUi() {
    // Clearing and refilling the chooser moves its current index, and the blocker keeps those
    // passing changes from being signalled. The choice itself survives in m_nTable and is put back
    // below.
    QSignalBlocker block(m_pChooser);
    m_pChooser->clear();
    m_pChooser->addItem(tr("Project attributes"));
    for (int i = 0; i < 4; ++i) {
        auto table = static_cast<CProjectTableModel::Table>(i);
        int rows = m_pDB ? CProjectTableModel::RowCount(*m_pDB, table) : 0;
        m_pChooser->addItem(tr("%1 (%2)").arg(CProjectTableModel::TableTitle(table)).arg(rows));
    }
    m_pChooser->addItem(tr("Communication matrix"));
    m_pChooser->setCurrentIndex(m_nTable + 1);
    m_pCaptionAttr->setText(
        m_nTable < 0 ? tr("Project Attributes:")
        : m_nTable == kMatrixTable
            ? tr("Communication matrix:")
            : CProjectTableModel::TableTitle(static_cast<CProjectTableModel::Table>(m_nTable)) +
                  QLatin1Char(':'));
    m_pMatrixFilter->setPlaceholderText(tr("Search words, as Find takes them"));
    // A filter that cannot be read says why again, in this language.
    if (m_pMatrixFilter->styleSheet().isEmpty())
        m_pMatrixFilter->setToolTip(MatrixFilterTip());
    else
        ApplyMatrixFilter();
    m_pCaptionComment->setText(tr("Project Comments:"));
    m_pCaptionNodeComment->setText(tr("Node Comments:"));
    const QString version = m_pDB ? ProjectVersionText(*m_pDB) : QString();
    m_pVersion->setText(version);
    m_pVersion->setToolTip(version);
    // Comes after the captions have their new texts, because their widths decide where the filter
    // and the version line begin.
    LayoutTables();
    if (m_nNode >= 0) {
        // Setting the tooltip is enough, as LayoutControls cuts the visible caption from it. Until
        // a first rectangle has been given, m_rcPage is empty and the widget's own area stands in.
        m_pCaptionNodeAttr->setToolTip(tr("Node Attributes: %1").arg(m_strNodeName));
        LayoutControls(m_rcPage.IsRectEmpty() ? CRect(rect()) : m_rcPage);
    }
}

void CPrjTAB::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Qt sends LanguageChange when a translator is installed or removed.
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
}

// The pointer is kept and read again by later calls of RetranslateUi and OnMatrixActivated, so the
// database must outlive its use here; pass null before it is destroyed.
void CPrjTAB::FillTables(const CDBCFileParsa* pDB) {
    m_pDB = pDB;
    for (CProjectTableModel* pModel : m_pTableModel) pModel->SetDatabase(pDB);
    m_pMatrixModel->SetDatabase(pDB);
    // The words stay: a reloaded file shows the same rows of its new reading.
    if (pDB && !m_pMatrixFilter->text().trimmed().isEmpty()) ApplyMatrixFilter();
    if (CReportTable* pTable = CReportTable::Of(m_pListMatrix)) pTable->FitColumns();
    RetranslateUi();
}

void CPrjTAB::ShowTable(int nTable) {
    // A number outside 0 to kMatrixTable falls back to the attributes: 7 becomes -1. The lines
    // below rely on this, since GetTableList uses any number other than kMatrixTable as an array
    // index.
    m_nTable = nTable >= 0 && nTable <= kMatrixTable ? nTable : -1;
    for (int i = 0; i < 4; ++i) m_pListTable[i]->setVisible(i == m_nTable);
    m_pListMatrix->setVisible(m_nTable == kMatrixTable);
    m_pMatrixFilter->setVisible(m_nTable == kMatrixTable);
    m_pListAttr->setVisible(m_nTable < 0);
    // The focus proxy has to move with the choice, because a hidden list cannot take the keyboard.
    setFocusProxy(m_nTable < 0 ? m_pListAttr : GetTableList(m_nTable));
    RetranslateUi();
}

QString CPrjTAB::MatrixFilterTip() {
    return tr(
        "Shows the messages these words find, those with a signal they find, and those that a node they "
        "find sends or receives");
}

void CPrjTAB::ApplyMatrixFilter() {
    // When Return brought us here, the timer may still be running from the last keystroke and
    // would repeat the same search.
    m_pFilterTimer->stop();
    QString strError;
    const bool bOk = m_pMatrixModel->SetFilter(m_pMatrixFilter->text(), strError);
    // A query that cannot be read keeps the rows and says why in red.
    m_pMatrixFilter->setStyleSheet(bOk ? QString() : QStringLiteral("color: #b00000"));
    m_pMatrixFilter->setToolTip(bOk ? MatrixFilterTip() : strError);
}

void CPrjTAB::OnMatrixActivated(int nRow, int nColumn) {
    if (!m_pDB || !g_pDoc || nRow < 0) return;
    const int nNode = m_pMatrixModel->NodeOf(nColumn);
    // The view's row is not the item's number once rows are sorted or filtered, so ItemAt
    // translates it first.
    const int nMsg = m_pMatrixModel->MessageOf(m_pMatrixModel->ItemAt(nRow));
    // A node's column selects the node only where the cell has text. An empty cell there, or a
    // column without a node, falls through to the row's message.
    if (nNode >= 0 && !m_pMatrixModel->ItemText(m_pMatrixModel->ItemAt(nRow), nColumn).isEmpty())
        g_pDoc->m_selection.Select({CDbObject::Node, nNode});
    else if (nMsg >= 0)
        g_pDoc->m_selection.Select({CDbObject::Msg, nMsg});
}

void CPrjTAB::LayoutTables() {
    // The chosen table takes the attribute list's place; the chooser ends
    // where the list ends, in the caption row; the version line ends where
    // the comment box ends.
    const QRect list = m_pListAttr->geometry();
    for (QTableView* pTable : m_pListTable) pTable->setGeometry(list);
    m_pListMatrix->setGeometry(list);
    const QRect caption = m_pCaptionAttr->geometry();
    QSize hint = m_pChooser->sizeHint();
    // The chooser gets its preferred width, but at most half the list, which leaves room for the
    // caption and the filter.
    int w = std::min(hint.width(), list.width() / 2);
    // QRect::right() is the last pixel inside, so one is added to reach the edge: a list at 10
    // that is 480 wide has right() 489, and a chooser 120 wide starts at 370. The vertical term
    // centres it on the caption row, even where it is the taller of the two.
    m_pChooser->setGeometry(list.right() + 1 - w, caption.top() + (caption.height() - hint.height()) / 2, w,
                            hint.height());
    // The matrix's search words between the caption's text and the chooser.
    const int captionText =
        list.left() + m_pCaptionAttr->fontMetrics().horizontalAdvance(m_pCaptionAttr->text()) + 8;
    // Takes what is left, less a gap of 6: with the caption's text ending at 150 and the chooser
    // at 370, the width is 214. A long caption in a narrow page gives 0, not a negative width.
    m_pMatrixFilter->setGeometry(captionText, m_pChooser->y(), std::max(0, m_pChooser->x() - 6 - captionText),
                                 hint.height());
    const QRect comment = m_pEditComment->geometry();
    const int textWidth = m_pCaptionComment->fontMetrics().horizontalAdvance(m_pCaptionComment->text()) + 12;
    m_pVersion->setGeometry(comment.left() + textWidth, caption.top(),
                            std::max(0, comment.width() - textWidth), caption.height());
}

CPrjTAB::~CPrjTAB() = default;

// Leaves m_nTable and the filter's words alone, so the same table stays chosen, now empty, for the
// next file. Dropping the node last gives the whole page back to the database's controls.
void CPrjTAB::Clear() {
    m_pAttrModel->Clear();
    FillTables(nullptr);
    m_strComment.clear();
    UpdateData(0);
    ShowNode(nullptr, -1);
}

void CPrjTAB::ShowNode(const CDBCFileParsa* pDB, int nNode) {
    // A null database or an index out of range counts as no node, which hides the node's controls.
    bool bShown = pDB && nNode >= 0 && nNode < static_cast<int>(pDB->m_vecNode.size());
    if (bShown) {
        const DBCNODE_T& node = pDB->m_vecNode[nNode];
        m_pNodeAttrModel->SetObject(&pDB->m_vecNodeAttrDef, &node.m_vecAttr);
        m_strNodeName = AfxDbcText(node.m_szName);
        m_pCaptionNodeAttr->setToolTip(tr("Node Attributes: %1").arg(m_strNodeName));
        // The tooltip holds the full caption; LayoutControls shortens the visible text from it at
        // every layout, so a wider page can show more of the name again.
        m_pCaptionNodeAttr->setText(m_pCaptionNodeAttr->toolTip());
        SetBoxText(m_pEditNodeComment, AfxDbcQuoted(node.m_szComment));
    } else {
        m_pNodeAttrModel->Clear();
        m_pEditNodeComment->clear();
    }
    // Has to be read before m_nNode is overwritten. Going from a node to none still needs a layout
    // to widen the database's controls, while none to none needs nothing.
    bool bWasShown = m_nNode >= 0;
    m_nNode = bShown ? nNode : -1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_pListNodeAttr, m_pEditNodeComment, m_pCaptionNodeAttr,
                                                      m_pCaptionNodeComment})
        w->setVisible(bShown);
    // Another node's name is cut anew; the database's controls move when
    // the node's come or go.
    if (bShown || bWasShown) LayoutControls(m_rcPage.IsRectEmpty() ? CRect(rect()) : m_rcPage);
}

void CPrjTAB::SetCommentText(std::string_view strComment) {
    m_strComment = AfxDbcQuoted(strComment);
}

void CPrjTAB::FillAttributes(const std::vector<DBCAttribute>* pDefs) {
    m_pAttrModel->SetProject(pDefs);
}

void CPrjTAB::UpdateData(BOOL bSaveAndValidate) {
    if (!bSaveAndValidate) SetBoxText(m_pEditComment, m_strComment);
}

void CPrjTAB::LayoutControls(const CRect& rc) {
    // Kept so that ShowNode and RetranslateUi can repeat the layout without being given the
    // rectangle again.
    m_rcPage = rc;
    // The database's list and comment, then the node's the same way in the
    // right half.
    // The caption row also holds the table chooser.
    const int caption = std::max(PageCaptionHeight(this), m_pChooser->sizeHint().height() + 2);
    // Splits one part into a list and a comment box below their captions. A part 872 wide starting
    // at 0 gives a list from 0 to 426 and a comment from 426 to 862, leaving 10 at the right edge;
    // half that width gives 0 to 208 and 208 to 426.
    auto place = [caption](const CRect& rcPart, QWidget* pList, QWidget* pComment, QWidget* pListCaption,
                           QWidget* pCommentCaption) {
        int w = rcPart.Width();
        const int top = rcPart.top + caption, bottom = rcPart.bottom - kPageBottomMargin;
        CRect list(rcPart.left, top, rcPart.left + (w - 20) / 2, bottom);
        CRect comment(list.right, top, list.right + w / 2, bottom);
        MoveWindow(pList, list);
        MoveWindow(pComment, comment);
        MoveWindow(pListCaption, CRect(list.left, rcPart.top, list.left + 400, top));
        MoveWindow(pCommentCaption, CRect(comment.left, rcPart.top, comment.left + 400, top));
    };
    if (m_nNode < 0) {
        place(rc, m_pListAttr, m_pEditComment, m_pCaptionAttr, m_pCaptionComment);
        LayoutTables();
        return;
    }
    CRect left(rc.left, rc.top, rc.left + rc.Width() / 2, rc.bottom);
    // Starting where the left part ends gives the odd pixel of an uneven width to the right part.
    CRect right(left.right, rc.top, rc.right, rc.bottom);
    place(left, m_pListAttr, m_pEditComment, m_pCaptionAttr, m_pCaptionComment);
    place(right, m_pListNodeAttr, m_pEditNodeComment, m_pCaptionNodeAttr, m_pCaptionNodeComment);
    // Captions 400 wide would run into the next control's; the node's name
    // is cut to its list's width (the tooltip has it whole).
    for (QWidget* w : {m_pCaptionAttr, m_pCaptionComment, m_pCaptionNodeAttr, m_pCaptionNodeComment}) {
        // The node's list caption must stop at the node's comment box, the other captions at the
        // middle of the page or at its right edge, depending on the half they are in. On a page
        // 872 wide from 0, the node caption starts at 436 and is cut from 400 to 208 by the limit
        // of 644.
        int limit = w == m_pCaptionNodeAttr ? m_pEditNodeComment->x()
                    : w->x() < right.left   ? right.left
                                            : rc.right;
        if (w->geometry().right() >= limit) w->resize(limit - w->x(), w->height());
    }
    // Needs the final width from the loop above, and keeps 4 pixels spare.
    m_pCaptionNodeAttr->setText(m_pCaptionNodeAttr->fontMetrics().elidedText(
        m_pCaptionNodeAttr->toolTip(), Qt::ElideRight, m_pCaptionNodeAttr->width() - 4));
    LayoutTables();
}
