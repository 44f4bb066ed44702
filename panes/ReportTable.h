// What every list of the panes does alike: columns that open wide enough for
// what they hold, widths the user sets kept across runs, sorting by a click
// on a heading, tooltips for cut cells, copying the selected rows, and a
// context menu that copies them or exports what the list shows.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class CReportModel;
class QAbstractItemView;
class QHelpEvent;
class QMenu;
class QModelIndex;
class QTableView;
class QTimer;
class QWidget;

class CReportTable : public QObject {
    Q_OBJECT
public:
    // A column never widens to its contents past this many average characters.
    static constexpr int kMaxAutoChars = 40;
    // Lists longer than four times this are measured on this many rows
    // spread over them, and the rows in sight.
    static constexpr int kSampleRows = 64;
    // Sorting a list longer than this shows the wait cursor.
    static constexpr int kLongList = 50000;

    // Gives pView the model and the behaviour; the view owns the result.
    // strName keys the list's widths in the settings (group "Columns").
    CReportTable(QAbstractItemView* pView, CReportModel* pModel, const QString& strName);
    ~CReportTable() override;

    // The helper attached to a view, if any.
    static CReportTable* Of(const QWidget* pView);

    QAbstractItemView* View() const { return m_pView; }
    CReportModel* Model() const { return m_pModel; }

    // The narrowest a column opens at; the model's column width until set.
    void SetBaseWidth(int nColumn, int nWidth);
    int BaseWidth(int nColumn) const;
    // Widens each column the user has not sized to its heading and the
    // texts of the shown rows and a sample of the others, up to the cap.
    // With bWidenOnly no column gets narrower than it is. Under a fit width
    // (SetFitWidth) the columns share that width instead where they would
    // pass it: first without the opening widths, then with the headings of
    // empty columns cut, then with the widest texts cut to a common width;
    // never below MinFitWidth(). A list that is not shown reads its rows
    // when it is next shown, not for nothing (a large file fills lists on
    // every page): until then only its headings count.
    void FitColumns(bool bWidenOnly = false);
    int MaxAutoWidth() const;
    // The width the columns are to share, 0 for none; fits them again.
    void SetFitWidth(int nWidth);
    int FitWidth() const { return m_nFitWidth; }
    // The least the columns take when they share a fit width: each at its
    // heading, a text column at kMinFitChars of its texts, an empty one at
    // kMinEmptyChars of its heading; the user's widths as they are. As
    // measured by the last FitColumns.
    int MinFitWidth() const { return m_nMinFitWidth; }
    static constexpr int kMinFitChars = 12;
    static constexpr int kMinEmptyChars = 6;
    // Whether the user gave the column its width (kept in the settings).
    bool IsUserSized(int nColumn) const;
    void SaveWidths();

    // Sorts as clicks on the heading do, and shows it on the heading: by a
    // column, or in file order for -1.
    void SortByColumn(int nColumn, bool bAscending = true);

    // The selected rows as tab-separated text under a line of the headings,
    // in the order the list shows them; empty without a selection.
    bool HasSelection() const;
    QString SelectionText() const;
    void Copy() const;

    // The context menu: Copy and "Export…". The caller owns it.
    QMenu* MakeContextMenu(QWidget* pParent);
    // The rows the list shows, in its order, to strPath as CSV, or as XLSX
    // for a name ending in .xlsx, with a progress dialog that offers Cancel
    // when it takes long; false with the reason in rError (empty when the
    // user cancelled).
    bool ExportTo(const QString& strPath, QString& rError) const;
    // Asks for the file, then exports; says what failed in a message box.
    void ExportWithDialog();

    // Copying from whatever has the keyboard focus inside pWithin: one of
    // these lists, or a text box with selected text.
    static bool CanCopyFocus(const QWidget* pWithin);
    static bool CopyFocus(const QWidget* pWithin);

signals:
    // The context menu at the row of index (invalid off the rows) is about
    // to show: a list adds its own commands to it.
    void contextMenuAboutToShow(QMenu* pMenu, const QModelIndex& index);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;

private:
    void OnSortIndicatorChanged(int nSection, int nOrder);
    void OnSectionResized(int nSection, int nNewSize);
    void RestoreWidths();
    void ResizeColumn(int nColumn, int nWidth);
    std::vector<int> SampleRows() const;
    // The tooltip of the cell at the event's point: its whole text when it
    // is cut, and what the model adds.
    bool ShowTip(QHelpEvent* e);
    void GrowColumnLists();

    QAbstractItemView* m_pView;
    QWidget* m_pViewport;  // kept: the filter must not ask a list being destroyed
    QTableView* m_pTable;  // the view as a table; null for a plain list
    CReportModel* m_pModel;
    QString m_strName;
    std::vector<int> m_vecBase;
    std::vector<int> m_vecUser;  // the user's width, 0 where the list sizes the column
    int m_nFitWidth = 0;
    int m_nMinFitWidth = 0;
    bool m_bSizing = false;  // the list itself is resizing a column
    bool m_bDirty = false;   // the user's widths changed since they were saved
    // A fit waiting for the list to be shown: 0 none, 1 widening only, 2 full.
    int m_nFitWhenShown = 0;
    QTimer* m_pSaveTimer;
};
