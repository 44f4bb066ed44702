/*
 * Asks for an export format and a place to write, and confirms before existing files are replaced;
 * the writing itself is not done here. The combo box index is the link between the translated item
 * texts and the format list. The path follows the format until the user types, browses or
 * SetPath() is called; from then on a format change adapts only its ending. A second piece of
 * state remembers the path picked in the save dialog, so that accept() does not ask about it
 * again.
 */
#include "ExportDialog.h"

#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "ExportTables.h"
#include "WinApp.h"

namespace {

// Indexed by the combo box, so the order must match the addItem() calls in RetranslateUi(). The
// bound 4 in GetFormat() and SetFormat() must grow with the list.
const ExportFormat kFormats[] = {ExportFormat::csv, ExportFormat::xlsx, ExportFormat::markdown,
                                 ExportFormat::html};

const char* Suffix(ExportFormat nFormat) {
    switch (nFormat) {
        case ExportFormat::xlsx:
            return ".xlsx";
        case ExportFormat::markdown:
            return ".md";
        case ExportFormat::html:
            return ".html";
        default:
            // CSV is written to a folder, so car.dbc proposes car_tables.
            return "_tables";
    }
}

}  // namespace

CExportDialog::CExportDialog(const QString& strDbcPath, QWidget* pParent)
    : QDialog(pParent), m_strDbcPath(strDbcPath) {
    setObjectName(QStringLiteral("ExportDialog"));
    m_pFormatLabel = new QLabel(this);
    m_pFormat = new QComboBox(this);
    m_pFormat->setObjectName(QStringLiteral("ExportFormat"));
    m_pPathLabel = new QLabel(this);
    m_pPath = new QLineEdit(this);
    m_pPath->setObjectName(QStringLiteral("ExportPath"));
    m_pPath->setMinimumWidth(360);
    m_pBrowse = new QPushButton(this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(m_pFormatLabel, 0, 0);
    pGrid->addWidget(m_pFormat, 0, 1, 1, 2);
    pGrid->addWidget(m_pPathLabel, 1, 0);
    pGrid->addWidget(m_pPath, 1, 1);
    pGrid->addWidget(m_pBrowse, 1, 2);
    pGrid->addWidget(pButtons, 2, 0, 1, 3);
    RetranslateUi();
    m_pPath->setText(DefaultPath(ExportFormat::csv));
    connect(m_pFormat, &QComboBox::currentIndexChanged, this, &CExportDialog::OnFormatChanged);
    // textEdited is emitted for typing but not for setText(), so proposed paths do not count as
    // edited.
    connect(m_pPath, &QLineEdit::textEdited, this, [this] { m_bPathEdited = true; });
    connect(m_pBrowse, &QPushButton::clicked, this, &CExportDialog::OnBrowse);
    // accept() is virtual, so this pointer to QDialog::accept still reaches the override below.
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CExportDialog::RetranslateUi() {
    setWindowTitle(tr("Export"));
    m_pFormatLabel->setText(tr("Format:"));
    m_pPathLabel->setText(tr("Write to:"));
    m_pBrowse->setText(tr("Browse\u2026"));
    // The box is empty on the first call and its index is -1; later calls keep the user's choice.
    const int nIndex = std::max(0, m_pFormat->currentIndex());
    // clear() and addItem() change the current index; unblocked, a change of language would run
    // OnFormatChanged() and rewrite the path.
    const QSignalBlocker block(m_pFormat);
    m_pFormat->clear();
    m_pFormat->addItem(tr("CSV files, one per table, in a folder"));
    m_pFormat->addItem(tr("Excel workbook (XLSX), a sheet per table"));
    m_pFormat->addItem(tr("Markdown report"));
    m_pFormat->addItem(tr("HTML report, one self-contained file"));
    m_pFormat->setCurrentIndex(nIndex);
}

void CExportDialog::accept() {
    const QString strPath = GetPath();
    // An empty path keeps the dialog open without a message.
    if (strPath.isEmpty()) return;
    QString strQuestion;
    if (GetFormat() == ExportFormat::csv) {
        // Looks for the table files by name; other contents of the folder raise no question.
        QStringList present;
        for (const char* pszName : kExportTableNames) {
            const QString strFile = QString::fromLatin1(pszName) + QStringLiteral(".csv");
            if (QFileInfo::exists(QDir(strPath).filePath(strFile))) present << strFile;
        }
        if (!present.isEmpty())
            strQuestion = tr("The folder %1 already holds %2. Replace them?")
                              .arg(QDir::toNativeSeparators(strPath), present.join(QStringLiteral(", ")));
    } else if (QFileInfo::exists(strPath) && strPath != m_strAsked) {
        strQuestion = tr("%1 already exists. Replace it?").arg(QDir::toNativeSeparators(strPath));
    }
    // Any answer but yes leaves the dialog open, with format and path kept.
    if (!strQuestion.isEmpty() && AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    QDialog::accept();
}

void CExportDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
}

ExportFormat CExportDialog::GetFormat() const {
    const int n = m_pFormat->currentIndex();
    return n >= 0 && n < 4 ? kFormats[n] : ExportFormat::csv;
}

void CExportDialog::SetFormat(ExportFormat nFormat) {
    // A changed index runs OnFormatChanged(), which also adapts the ending of a path set before.
    for (int i = 0; i < 4; ++i)
        if (kFormats[i] == nFormat) m_pFormat->setCurrentIndex(i);
}

QString CExportDialog::GetPath() const {
    return m_pPath->text().trimmed();
}

void CExportDialog::SetPath(const QString& strPath) {
    m_pPath->setText(strPath);
    m_bPathEdited = true;
}

QString CExportDialog::DefaultPath(ExportFormat nFormat) const {
    // completeBaseName() drops only the last ending: car.v2.dbc gives car.v2. An empty DBC path
    // gives the name database.
    const QFileInfo info(m_strDbcPath);
    const QString strBase =
        info.completeBaseName().isEmpty() ? QStringLiteral("database") : info.completeBaseName();
    return info.dir().filePath(strBase + QLatin1String(Suffix(nFormat)));
}

void CExportDialog::OnFormatChanged() {
    if (!m_bPathEdited) {
        m_pPath->setText(DefaultPath(GetFormat()));
        return;
    }
    // A chosen place keeps its folder and name; only the ending follows.
    QFileInfo info(GetPath());
    // With Markdown chosen, plan.xlsx becomes plan.md; with CSV it becomes plan_tables.
    QString strBase = info.completeBaseName();
    if (strBase.endsWith(QStringLiteral("_tables"))) strBase.chop(7);
    if (info.suffix().isEmpty() && GetFormat() != ExportFormat::csv) strBase = info.fileName();
    m_pPath->setText(info.dir().filePath(strBase + QLatin1String(Suffix(GetFormat()))));
}

void CExportDialog::OnBrowse() {
    QString strPath;
    if (GetFormat() == ExportFormat::csv) {
        strPath = QFileDialog::getExistingDirectory(this, tr("Folder for the CSV files"), GetPath());
    } else {
        const QString strFilter = GetFormat() == ExportFormat::xlsx       ? tr("Excel workbook (*.xlsx)")
                                  : GetFormat() == ExportFormat::markdown ? tr("Markdown (*.md)")
                                                                          : tr("HTML (*.html)");
        strPath = QFileDialog::getSaveFileName(this, tr("Export"), GetPath(), strFilter);
        // The save dialog has already asked about replacing this file. A path edited afterwards
        // differs from it, and accept() asks again.
        m_strAsked = strPath;
    }
    if (!strPath.isEmpty()) SetPath(strPath);
}
