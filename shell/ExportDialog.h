// The dialog of File > Export…: the format (CSV files in a folder, an XLSX
// workbook, a Markdown or an HTML report) and where to write it.
#pragma once

#include <QDialog>
#include <QString>

#include "ExportFormats.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CExportDialog : public QDialog {
    Q_OBJECT
public:
    // strDbcPath, the open file, gives the output its first name and folder.
    explicit CExportDialog(const QString& strDbcPath, QWidget* pParent = nullptr);

    ExportFormat GetFormat() const;
    void SetFormat(ExportFormat nFormat);
    QString GetPath() const;
    void SetPath(const QString& strPath);
    QComboBox* GetFormatBox() const { return m_pFormat; }
    QLineEdit* GetPathBox() const { return m_pPath; }

    void RetranslateUi();

public:  // QDialog
    // Asks before files already there are replaced (unless the save dialog
    // of Browse… just asked); an empty path keeps the dialog open.
    void accept() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    // The path for a format beside the open file: NAME_tables/, NAME.xlsx…
    QString DefaultPath(ExportFormat nFormat) const;
    void OnFormatChanged();
    void OnBrowse();

    QString m_strDbcPath;
    QComboBox* m_pFormat;
    QLineEdit* m_pPath;
    QPushButton* m_pBrowse;
    QLabel* m_pFormatLabel;
    QLabel* m_pPathLabel;
    bool m_bPathEdited = false;  // the user typed or chose a path: a new format keeps its folder
    QString m_strAsked;          // the path whose replacing the save dialog confirmed
};
