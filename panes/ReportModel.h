// The base of the panes' list models: fixed columns over items kept in file
// order, shown either in that order or sorted by a column through a
// permutation of the items, so the database is never copied or reordered.
#pragma once

#include <QAbstractTableModel>
#include <string_view>
#include <vector>

#include "DetailControls.h"

class CReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CReportModel(const LISTCOLUMN* pColumns, int nColumns, QObject* pParent = nullptr);

    const LISTCOLUMN* Columns() const { return m_pColumns; }
    int ColumnCount() const { return m_nColumns; }
    // The heading of a column as the list shows it.
    virtual QString Heading(int nColumn) const;

    // Items are the rows in file order; a sorted list shows them permuted.
    int ItemCount() const { return m_nItems; }
    int ItemAt(int nRow) const;
    // The row that shows an item, -1 when there is none.
    int RowOfItem(int nItem) const;

    // Shows the items sorted by a column (numbers numerically, texts without
    // regard to case, equal keys in file order), or in file order for -1.
    // The order holds until it is changed: items the model gets later are
    // sorted the same way.
    void Sort(int nColumn, Qt::SortOrder order = Qt::AscendingOrder);
    int SortColumn() const { return m_nSortColumn; }
    Qt::SortOrder SortOrder() const { return m_nSortOrder; }

    // The whole text of a cell of an item.
    virtual QString ItemText(int nItem, int nColumn) const = 0;
    // The text a row shows; the item's whole text unless a model shortens it.
    virtual QString DisplayText(int nRow, int nColumn) const { return ItemText(ItemAt(nRow), nColumn); }
    // What a cell's tooltip adds to the cell's text, if anything.
    virtual QString ExtraTip(int /*nItem*/, int /*nColumn*/) const { return {}; }

public:  // QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int nColumn, Qt::SortOrder order) override { Sort(nColumn, order); }
    // The headings follow the language shown: a widget passes its
    // LanguageChange on to its children, the model among them.
    bool event(QEvent* e) override;

protected:
    // Keys for sorting. A model answers from the database directly where it
    // can, so that sorting a long list decodes no texts; the defaults read
    // ItemText.
    // False when the cell holds no number (it sorts after the numbers).
    virtual bool SortNumber(int nItem, int nColumn, double& rValue) const;
    // The cell's bytes as written, when the model can give them; false
    // makes the sort compare ItemText instead.
    virtual bool SortBytes(int /*nItem*/, int /*nColumn*/, std::string_view& /*rBytes*/) const {
        return false;
    }

    // The columns appear (a model may start without them).
    void SetColumns(const LISTCOLUMN* pColumns, int nColumns);
    // A model replaces all its items between these two.
    void BeginReset();
    void EndReset(int nItems);
    // A model adds nCount items after the last between these two.
    void BeginAppend(int nCount);
    void EndAppend(int nCount);

private:
    // The permutation for the current sort of m_nItems items.
    void BuildOrder();

    const LISTCOLUMN* m_pColumns;
    int m_nColumns;
    int m_nItems = 0;
    int m_nSortColumn = -1;
    Qt::SortOrder m_nSortOrder = Qt::AscendingOrder;
    std::vector<int> m_vecOrder;          // row -> item; empty in file order
    mutable std::vector<int> m_vecRowOf;  // item -> row, made when first asked for
};
