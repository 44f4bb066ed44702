/*
 * Loads a second database beside the open document's one, compares the two and shows the result as
 * a tree, two message layouts and a table of fields, or as Markdown text. OpenOther does the
 * loading and hands over to Recompare, which fills m_vecDiff, passes it to the model and selects a
 * first message; from there the tree's current row drives OnItemSelected, which refills grids and
 * table. The model and the grids keep pointers into m_vecDiff and the databases, so they are
 * detached before that data is cleared or released. Swapping sides flips a flag and compares
 * again.
 */
#include "CompareView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "Archive.h"
#include "DBCCompareText.h"
#include "DBCFileParsa.h"
#include "MSGSIGStatic.h"
#include "TextCodec.h"
#include "VelmoraDoc.h"
#include "WinApp.h"

namespace {

// A grid with the caption that names its side above it.
QWidget* GridColumn(QLabel* pCaption, CMSGSIGStatic* pGrid) {
    auto* pColumn = new QWidget;
    auto* pLayout = new QVBoxLayout(pColumn);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pCaption);
    pLayout->addWidget(pGrid, 1);
    return pColumn;
}

}  // namespace

// The widgets are created without a parent; the layouts and splitters below adopt them, and
// through those this view comes to own them.
CCompareView::CCompareView(QWidget* pParent)
    : CViewWnd(pParent),
      m_pModel(new CCompareModel(this)),
      m_pCounts(new QLabel),
      m_pCopy(new QPushButton),
      m_pExport(new QPushButton),
      m_pSwap(new QPushButton),
      m_pClose(new QPushButton),
      m_pTree(new QTreeView),
      m_pOldCaption(new QLabel),
      m_pNewCaption(new QLabel),
      m_pGridOld(new CMSGSIGStatic),
      m_pGridNew(new CMSGSIGStatic),
      m_pFields(new QTableWidget(0, 5)) {
    setObjectName(QStringLiteral("compare"));
    auto* pTop = new QHBoxLayout;
    m_pCounts->setWordWrap(true);
    m_pCounts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (std::size_t i = 0; i < m_apShow.size(); ++i) {
        m_apShow[i] = new QCheckBox;
        // Checked before the signal is connected: otherwise OnFilterChanged would run here and
        // ShownChanges would read boxes that are not created yet.
        m_apShow[i]->setChecked(true);
        m_apShow[i]->setIcon(CCompareModel::ChangeIcon(static_cast<int>(i)));
        connect(m_apShow[i], &QCheckBox::toggled, this, [this] { OnFilterChanged(); });
        pTop->addWidget(m_apShow[i]);
    }
    pTop->addStretch(1);
    for (QPushButton* pButton : {m_pSwap, m_pCopy, m_pExport, m_pClose}) pTop->addWidget(pButton);
    connect(m_pCopy, &QPushButton::clicked, this, [this] { CopyMarkdown(); });
    connect(m_pExport, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(m_pSwap, &QPushButton::clicked, this, [this] { SwapSides(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { CloseComparison(); });

    // The model has to be set first: the header has no sections to configure without it, and the
    // selection model connected below is the one setModel creates. Setting another model later
    // would replace that selection model and lose the connection.
    m_pTree->setModel(m_pModel);
    m_pTree->setUniformRowHeights(true);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pTree->setMinimumWidth(300);
    // A tree's header stretches its last section by default, which would override the fit to
    // contents chosen for column 1.
    m_pTree->header()->setStretchLastSection(false);
    connect(m_pTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { OnItemSelected(); });

    m_pFields->verticalHeader()->hide();
    m_pFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pFields->horizontalHeader()->setStretchLastSection(true);
    m_pFields->setWordWrap(false);

    auto* pGrids = new QSplitter(Qt::Horizontal);
    pGrids->addWidget(GridColumn(m_pOldCaption, m_pGridOld));
    pGrids->addWidget(GridColumn(m_pNewCaption, m_pGridNew));
    auto* pRight = new QSplitter(Qt::Vertical);
    pRight->addWidget(pGrids);
    pRight->addWidget(m_pFields);
    pRight->setStretchFactor(0, 3);
    pRight->setStretchFactor(1, 2);
    auto* pMain = new QSplitter(Qt::Horizontal);
    pMain->addWidget(m_pTree);
    pMain->addWidget(pRight);
    pMain->setStretchFactor(0, 2);
    pMain->setStretchFactor(1, 3);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(m_pCounts);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pMain, 1);
    // Comes last because it also runs UpdateCounts and OnItemSelected, which use the widgets built
    // above.
    RetranslateUi();
}

// Child widgets are deleted by the base class, after members such as m_vecDiff and m_pOther are
// already gone, so the pointers are dropped here while their targets still exist.
CCompareView::~CCompareView() {
    // The grids and the model point into the databases this view owns.
    m_pGridOld->SetDatabase(nullptr);
    m_pGridNew->SetDatabase(nullptr);
    m_pModel->SetDiffs(nullptr);
}

// Runs once from the constructor and again on each language change. The field table stores
// translated text in its cells, so it is refilled through OnItemSelected instead of being
// repainted.
void CCompareView::RetranslateUi() {
    setWindowTitle(tr("Compare"));
    m_apShow[dcAdded]->setText(tr("Added"));
    m_apShow[dcRemoved]->setText(tr("Removed"));
    m_apShow[dcChanged]->setText(tr("Changed"));
    m_apShow[dcRenamed]->setText(tr("Renamed"));
    m_pSwap->setText(tr("Swap sides"));
    m_pSwap->setToolTip(tr("Compare the other way round: the second file as the old side"));
    m_pCopy->setText(tr("Copy as Markdown"));
    m_pExport->setText(tr("Export Markdown..."));
    m_pClose->setText(tr("Close"));
    m_pFields->setHorizontalHeaderLabels({tr("Object"), tr("Change"), tr("Field"), tr("Old"), tr("New")});
    UpdateCounts();
    OnItemSelected();
    // The tree's headings and words come from the model when drawn.
    emit m_pModel->headerDataChanged(Qt::Horizontal, 0, m_pModel->columnCount() - 1);
    m_pTree->viewport()->update();
}

void CCompareView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
    CViewWnd::changeEvent(e);
}

// Works on local objects until the load has succeeded, so a failure returns false with strError
// set and leaves the comparison shown before as it was.
bool CCompareView::OpenOther(const QString& strPath, QString& strError) {
    auto* pDoc = dynamic_cast<CVelmoraDoc*>(GetDocument());
    if (!pDoc || !pDoc->m_DBCFile.m_bLoaded) {
        strError = tr("No database is open.");
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto pOther = std::make_unique<CDBCFileParsa>();
    CArchive ar;
    std::string strOpenError;
    std::vector<std::string> vecMessage;
    bool bLoaded = false;
    if (ar.Open(strPath.toStdString(), strOpenError)) {
        // Messages are collected instead of being shown, and the first one later serves as the
        // reason for a rejection. The callback refers to a local vector while the database
        // outlives this function, so it is removed again right after loading.
        pOther->SetMessageBox([&](const std::string& strText) { vecMessage.push_back(strText); });
        bLoaded = pOther->Load(ar) == 1 && !ar.IsError();
        pOther->SetMessageBox(nullptr);
        if (bLoaded) pOther->RunPostLoad();
    }
    QApplication::restoreOverrideCursor();
    const std::string strLegacy = CTextCodec::LegacyCodec().toStdString();
    // A file that could not be opened or read is reported with the archive's reason; one that was
    // read but not accepted is reported with the parser's first message, decoded with the file's
    // own encoding, or with a general text if there was none.
    if (!bLoaded) {
        const QString strName = QFileInfo(strPath).fileName();
        if (!strOpenError.empty() || ar.IsError())
            strError =
                tr("Cannot read %1: %2")
                    .arg(strName, AfxEngineReason(strOpenError.empty() ? ar.GetError() : strOpenError));
        else
            strError =
                tr("%1 was rejected: %2")
                    .arg(strName,
                         vecMessage.empty()
                             ? tr("not a DBC file")
                             : QString::fromStdString(
                                   CTextDecoder(pOther->m_bUtf8, strLegacy).Decode(vecMessage.front())));
        return false;
    }
    // Only borrowed from the document, whereas m_pOther is owned by this view. The decoder for the
    // other side reads pOther, so it is made before the move empties that pointer.
    m_pMainDb = &pDoc->m_DBCFile;
    m_pMainDec = std::make_unique<CTextDecoder>(m_pMainDb->m_bUtf8, strLegacy);
    m_pOtherDec = std::make_unique<CTextDecoder>(pOther->m_bUtf8, strLegacy);
    m_pOther = std::move(pOther);
    m_strMainName = QFileInfo(pDoc->GetPathName()).fileName();
    // A document without a path, such as one never saved, is named by its title.
    if (m_strMainName.isEmpty()) m_strMainName = pDoc->GetTitle();
    m_strOtherName = QFileInfo(strPath).fileName();
    // Gone before the open database is emptied or replaced.
    pDoc->AddReleaseHook(this, [this] { CloseComparison(); });
    Recompare();
    return true;
}

// Unswapped, the open document is the old side and the loaded file the new one. A swap exchanges
// these roles but not the ownership.
const CDBCFileParsa* CCompareView::OldDb() const {
    return m_bSwapped ? m_pOther.get() : m_pMainDb;
}

const CDBCFileParsa* CCompareView::NewDb() const {
    return m_bSwapped ? m_pMainDb : m_pOther.get();
}

// Rebuilds everything from the two databases. Model and grids let go first, since clearing
// m_vecDiff would leave the model's item positions pointing at nothing.
void CCompareView::Recompare() {
    m_pGridOld->SetDatabase(nullptr);
    m_pGridNew->SetDatabase(nullptr);
    m_pModel->SetDiffs(nullptr);
    m_vecDiff.clear();
    if (m_pMainDb && m_pOther) {
        const DBCDiffSide main{*m_pMainDb, *m_pMainDec}, other{*m_pOther, *m_pOtherDec};
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_vecDiff = m_bSwapped ? CompareDatabases(other, main) : CompareDatabases(main, other);
        QApplication::restoreOverrideCursor();
        m_pGridOld->SetDatabase(OldDb());
        m_pGridNew->SetDatabase(NewDb());
    }
    m_pModel->SetDiffs(&m_vecDiff);
    // SetDiffs shows every kind of change again, so the state of the check boxes is applied
    // afresh.
    m_pModel->SetChangeFilter(ShownChanges());
    m_pTree->expandToDepth(0);
    UpdateCounts();
    // The first changed message is shown at once, else the first message.
    const auto& vecItem = m_pModel->GetItems();
    // Relies on the groups standing at the front of the items, each at the index of its Group
    // value.
    const CCompareModel::Item& group = vecItem[CCompareModel::grMessages];
    int nFirst = group.vecChild.empty() ? -1 : group.vecChild.front();
    // With children 3 (added), 5 (changed) and 7 (changed), nFirst starts as 3 and ends as 5; were
    // none changed, it would stay 3.
    for (int n : group.vecChild)
        if (vecItem[static_cast<std::size_t>(n)].nChange == dcChanged) {
            nFirst = n;
            break;
        }
    if (nFirst >= 0) m_pTree->setCurrentIndex(m_pModel->IndexOf(nFirst));
    // Selecting a row may already have led here through currentChanged; the direct call also
    // covers the case without a message, where grids and table must be emptied.
    OnItemSelected();
}

void CCompareView::SwapSides() {
    if (!m_pOther) return;
    m_bSwapped = !m_bSwapped;
    Recompare();
}

// Data is released at once because the document's release hook cannot wait, but the view itself
// goes through deleteLater: this can run inside the Close button's own clicked signal, where
// deleting the button immediately would break the call in progress.
void CCompareView::CloseComparison() {
    m_pGridOld->SetDatabase(nullptr);
    m_pGridNew->SetDatabase(nullptr);
    m_pModel->SetDiffs(nullptr);
    m_vecDiff.clear();
    m_pOther.reset();
    m_pMainDb = nullptr;
    hide();
    deleteLater();
}

void CCompareView::UpdateCounts() {
    if (!m_pOther) {
        m_pCounts->clear();
        return;
    }
    // Both names go in with one arg call, so a file name that itself contains "%2" is not taken
    // for a placeholder.
    QString strText = tr("%1 → %2: ").arg(OldName(), NewName());
    if (m_vecDiff.empty()) {
        strText += tr("no differences");
    } else {
        // The first four numbers count objects and the last counts differences: an object with
        // three changed fields adds one to "changed" and three to the total. The filter affects
        // none of them.
        strText += tr("%1 added, %2 removed, %3 changed, %4 renamed (%5 differences)")
                       .arg(m_pModel->GetCount(dcAdded))
                       .arg(m_pModel->GetCount(dcRemoved))
                       .arg(m_pModel->GetCount(dcChanged))
                       .arg(m_pModel->GetCount(dcRenamed))
                       .arg(m_vecDiff.size());
    }
    m_pCounts->setText(strText);
    m_pOldCaption->setText(tr("Old: %1").arg(OldName()));
    m_pNewCaption->setText(tr("New: %1").arg(NewName()));
}

// Box i stands for bit i, matching the DBCDiffChange values: boxes 0 and 2 checked give 1 + 4 = 5,
// all four give 0xF.
uint32_t CCompareView::ShownChanges() const {
    uint32_t nMask = 0;
    for (std::size_t i = 0; i < m_apShow.size(); ++i)
        if (m_apShow[i]->isChecked()) nMask |= 1u << i;
    return nMask;
}

// The filter changes which items exist, so the groups are expanded again and the details are
// refreshed from whatever row is current now.
void CCompareView::OnFilterChanged() {
    m_pModel->SetChangeFilter(ShownChanges());
    m_pTree->expandToDepth(0);
    OnItemSelected();
}

// A message lists its own differences followed by those of its children; a child lists only its
// own, while the grids show its message. A group, or no selection, empties both. The item pointers
// refer into the model's vector and are used only within this call.
void CCompareView::OnItemSelected() {
    const CCompareModel::Item* pItem = m_pModel->GetItem(m_pTree->currentIndex());
    const auto& vecItem = m_pModel->GetItems();
    // The message whose grids show, and the items whose differences the table lists.
    const CCompareModel::Item* pMsg = nullptr;
    std::vector<const CCompareModel::Item*> vecListed;
    if (pItem && !pItem->bGroup) {
        vecListed.push_back(pItem);
        if (pItem->nKind == dkMessage) {
            pMsg = pItem;
            for (int n : pItem->vecChild) vecListed.push_back(&vecItem[static_cast<std::size_t>(n)]);
        } else if (pItem->nParent >= 0 &&
                   vecItem[static_cast<std::size_t>(pItem->nParent)].nKind == dkMessage &&
                   !vecItem[static_cast<std::size_t>(pItem->nParent)].bGroup) {
            pMsg = &vecItem[static_cast<std::size_t>(pItem->nParent)];
        }
    }
    // Both layouts of the message, each with the signals that changed on its side.
    std::vector<std::pair<int, QColor>> vecOldMark, vecNewMark;
    if (pMsg) {
        // All changed signals of the message are marked, even if just one is selected. A signal
        // with nOld = 4 and nNew = -1 is marked in the old grid only. Signals hidden by the filter
        // are not among the children and stay unmarked.
        for (int n : pMsg->vecChild) {
            const CCompareModel::Item& sig = vecItem[static_cast<std::size_t>(n)];
            if (sig.nKind != dkSignal) continue;
            const QColor color = CCompareModel::ChangeColor(sig.nChange);
            if (sig.nOld >= 0) vecOldMark.emplace_back(sig.nOld, color);
            if (sig.nNew >= 0) vecNewMark.emplace_back(sig.nNew, color);
        }
    }
    auto Show = [](CMSGSIGStatic* pGrid, int nMsg, std::vector<std::pair<int, QColor>> vecMark) {
        pGrid->SetMarkedSignals(std::move(vecMark));
        // A message that exists on one side only has -1 for the other, whose grid is then cleared
        // instead of keeping the previous message.
        if (nMsg >= 0)
            pGrid->SetMessage(nMsg);
        else
            pGrid->ForgetMessage();
        pGrid->viewport()->update();
    };
    Show(m_pGridOld, pMsg ? pMsg->nOld : -1, std::move(vecOldMark));
    Show(m_pGridNew, pMsg ? pMsg->nNew : -1, std::move(vecNewMark));

    m_pFields->setRowCount(0);
    for (const CCompareModel::Item* pListed : vecListed) {
        for (int n : pListed->vecDiff) {
            // The positions in vecDiff index m_vecDiff, so this must be the same vector the model
            // was given, unchanged since.
            const DBCDIFF_T& diff = m_vecDiff[static_cast<std::size_t>(n)];
            const int nRow = m_pFields->rowCount();
            m_pFields->insertRow(nRow);
            // The order must match the header labels set in RetranslateUi and the five columns
            // created in the constructor.
            const QString cells[] = {CCompareModel::ObjectText(diff),
                                     CCompareModel::ChangeText(diff.m_nChange),
                                     CCompareModel::FieldText(diff.m_strField),
                                     CCompareModel::ValueText(diff.m_strField, diff.m_strOld),
                                     CCompareModel::ValueText(diff.m_strField, diff.m_strNew)};
            for (int c = 0; c < 5; ++c) {
                auto* pCell = new QTableWidgetItem(cells[c]);
                pCell->setForeground(CCompareModel::ChangeColor(diff.m_nChange));
                m_pFields->setItem(nRow, c, pCell);
            }
        }
    }
    m_pFields->resizeColumnsToContents();
}

// Covers all differences, whatever the check boxes hide, with the sides as currently swapped.
QString CCompareView::GetMarkdown() const {
    return QString::fromStdString(
        FormatDiffMarkdown(m_vecDiff, OldName().toStdString(), NewName().toStdString()));
}

bool CCompareView::ExportMarkdown(const QString& strPath) const {
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = GetMarkdown().toUtf8();
    // The flush forces buffered bytes out, so that an error such as a full disk is reported here
    // and not lost when the file closes.
    return file.write(bytes) == bytes.size() && file.flush();
}

void CCompareView::CopyMarkdown() const {
    QApplication::clipboard()->setText(GetMarkdown());
}

void CCompareView::OnExport() {
    // The suggested name follows the new side: "plant.dbc" gives "plant-changes.md". An empty path
    // means the dialog was cancelled.
    const QString strPath = QFileDialog::getSaveFileName(
        this, tr("Export Markdown"), QFileInfo(NewName()).completeBaseName() + QStringLiteral("-changes.md"),
        tr("Markdown (*.md);;All files (*)"));
    if (strPath.isEmpty()) return;
    if (!ExportMarkdown(strPath))
        AfxMessageBox(tr("Cannot write %1.").arg(QFileInfo(strPath).fileName()), MB_OK | MB_ICONEXCLAMATION);
}
