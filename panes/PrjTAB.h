// The project page of the detail tabs: the database-level attributes and the
// database's comment.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "Afx.h"

class CAttrListModel;
class QLabel;
class QPlainTextEdit;
class QTableView;
struct DBCAttribute;

class CPrjTAB : public QWidget {
    Q_OBJECT
public:
    explicit CPrjTAB(QWidget* pParent = nullptr);
    ~CPrjTAB() override;

    // No attributes, an empty comment, shown at once.
    void Clear();
    // The comment the box shows at the next UpdateData.
    void SetCommentText(std::string_view strComment);
    // One row per database-level definition, with the value the file gives
    // the database.
    void FillAttributes(const std::vector<DBCAttribute>* pDefs);
    // Pushes the comment into its box (the page's values never flow back).
    void UpdateData(BOOL bSaveAndValidate);
    // Places the controls inside the page's rectangle rc.
    void LayoutControls(const CRect& rc);

    QTableView* GetAttrList() const { return m_pListAttr; }
    QPlainTextEdit* GetCommentBox() const { return m_pEditComment; }
    QLabel* GetAttrCaption() const { return m_pCaptionAttr; }
    QLabel* GetCommentCaption() const { return m_pCaptionComment; }

private:
    QTableView* m_pListAttr;
    CAttrListModel* m_pAttrModel;
    QPlainTextEdit* m_pEditComment;
    QLabel* m_pCaptionAttr;
    QLabel* m_pCaptionComment;
    QString m_strComment;
};
