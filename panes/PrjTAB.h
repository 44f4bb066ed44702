// The project page of the detail tabs: the database-level attributes and the
// database's comment, and beside them those of the node selected last. A
// chooser above the attributes puts the file's value tables, signal groups,
// environment variables, relation attributes or the communication matrix
// (with a line of search words that narrows its rows) in their place, and a
// line above the comment gives the VERSION text and the bit timing.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "Afx.h"

class CAttrListModel;
class CCommMatrixModel;
class CProjectTableModel;
class QLineEdit;
class QComboBox;
class CDBCFileParsa;
class QLabel;
class QPlainTextEdit;
class QTableView;
class QTimer;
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
    // Places the controls inside the page's rectangle rc: the database's
    // in the whole page, or in its left half when a node is shown.
    void LayoutControls(const CRect& rc);
    // Shows node nNode's attributes (by the rule of the message and signal
    // pages) and comment beside the database's.
    void ShowNode(const CDBCFileParsa* pDB, int nNode);

    // The database whose tables the chooser offers; null empties them.
    void FillTables(const CDBCFileParsa* pDB);
    // Shows the attributes (-1), one of CProjectTableModel's tables, or the
    // communication matrix (kMatrixTable).
    static constexpr int kMatrixTable = 4;
    void ShowTable(int nTable);
    int GetShownTable() const { return m_nTable; }
    QComboBox* GetTableChooser() const { return m_pChooser; }
    QTableView* GetTableList(int nTable) const {
        return nTable == kMatrixTable ? m_pListMatrix : m_pListTable[nTable];
    }
    CCommMatrixModel* GetMatrixModel() const { return m_pMatrixModel; }
    // The search words that narrow the matrix's rows.
    QLineEdit* GetMatrixFilter() const { return m_pMatrixFilter; }
    // A double-click on a cell of the matrix: its node (in a node's column)
    // or its message is selected in every pane.
    void OnMatrixActivated(int nRow, int nColumn);
    QLabel* GetVersionLine() const { return m_pVersion; }

    QTableView* GetAttrList() const { return m_pListAttr; }
    int GetShownNode() const { return m_nNode; }
    QTableView* GetNodeAttrList() const { return m_pListNodeAttr; }
    QPlainTextEdit* GetNodeCommentBox() const { return m_pEditNodeComment; }
    QLabel* GetNodeAttrCaption() const { return m_pCaptionNodeAttr; }
    QPlainTextEdit* GetCommentBox() const { return m_pEditComment; }
    QLabel* GetAttrCaption() const { return m_pCaptionAttr; }
    QLabel* GetCommentCaption() const { return m_pCaptionComment; }
    // The chooser's items and the captions in the language now shown.
    void RetranslateUi();

protected:
    void changeEvent(QEvent* e) override;

private:
    // The chooser and the version line in the caption row, the chosen
    // table over the attribute list's place.
    void LayoutTables();
    void ApplyMatrixFilter();
    static QString MatrixFilterTip();

    const CDBCFileParsa* m_pDB = nullptr;
    int m_nTable = -1;
    QComboBox* m_pChooser;
    QTableView* m_pListTable[4];
    CProjectTableModel* m_pTableModel[4];
    QTableView* m_pListMatrix;
    CCommMatrixModel* m_pMatrixModel;
    QLineEdit* m_pMatrixFilter;
    QTimer* m_pFilterTimer;
    QLabel* m_pVersion;
    QTableView* m_pListAttr;
    CAttrListModel* m_pAttrModel;
    QPlainTextEdit* m_pEditComment;
    QLabel* m_pCaptionAttr;
    QLabel* m_pCaptionComment;
    QString m_strComment;
    // The node shown beside the database, -1 for none.
    int m_nNode = -1;
    QTableView* m_pListNodeAttr;
    CAttrListModel* m_pNodeAttrModel;
    QPlainTextEdit* m_pEditNodeComment;
    QLabel* m_pCaptionNodeAttr;
    QLabel* m_pCaptionNodeComment;
    QString m_strNodeName;
    CRect m_rcPage;
};
