/*
 * Maps the rows a view shows to items in file order, and turns Qt's model calls into questions
 * about items that derived models answer. BuildOrder reads the keys of the sort column and sorts
 * item numbers by them; an empty m_vecOrder stands for file order, so an unsorted list needs no
 * permutation. RowOfItem builds the opposite mapping when it is first needed. Derived models
 * change their data between a Begin call and its End call, and the new data must be readable by
 * the End call, since sorting reads it there.
 */
#include "ReportModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

// Texts in the file's bytes sort without regard to ASCII case, so that
// "abc" and "ABD" sort together; bytes beyond ASCII stay as they are.
char FoldAscii(char c) {
    // Upper and lower case letters lie 32 apart in ASCII: 'A' is 65 and becomes 97.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Case decides only between texts that are otherwise equal, so "abc" and "ABC" get a fixed order
// whatever their order in the file.
int CompareTexts(const QString& a, const QString& b) {
    int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c : a.compare(b, Qt::CaseSensitive);
}

// A sort key of a column that holds numbers and texts: numbers first.
struct MixedKey {
    // Tells which of the other two fields counts: str stays empty for a number, and d has no
    // meaning for a text.
    bool bNumber = false;
    double d = 0;
    QString str;
};

}  // namespace

// The column array is not copied and must outlive the model, or its use until SetColumns replaces
// it.
CReportModel::CReportModel(const LISTCOLUMN* pColumns, int nColumns, QObject* pParent)
    : QAbstractTableModel(pParent), m_pColumns(pColumns), m_nColumns(nColumns) {}

bool CReportModel::event(QEvent* e) {
    // Without columns the last section would be -1, which is no valid range for the signals.
    if (e->type() == QEvent::LanguageChange && m_nColumns > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, m_nColumns - 1);
        // Cells may hold translated words too (a problem's severity).
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, m_nColumns - 1));
    }
    return QAbstractTableModel::event(e);
}

QString CReportModel::Heading(int nColumn) const {
    if (nColumn < 0 || nColumn >= m_nColumns) return {};
    return QCoreApplication::translate("CReportModel", m_pColumns[nColumn].pszHeading);
}

// The row must exist: in a sorted list it indexes the permutation without a check.
int CReportModel::ItemAt(int nRow) const {
    return m_vecOrder.empty() ? nRow : m_vecOrder[static_cast<size_t>(nRow)];
}

int CReportModel::RowOfItem(int nItem) const {
    if (nItem < 0 || nItem >= m_nItems) return -1;
    if (m_vecOrder.empty()) return nItem;
    // BuildOrder empties this vector, so a difference in size means that it is out of date. The
    // order {2, 0, 1} gives {1, 2, 0}: item 0 is shown in row 1, item 1 in row 2 and item 2 in row
    // 0.
    if (m_vecRowOf.size() != m_vecOrder.size()) {
        m_vecRowOf.assign(m_vecOrder.size(), -1);
        for (size_t row = 0; row < m_vecOrder.size(); ++row)
            m_vecRowOf[static_cast<size_t>(m_vecOrder[row])] = static_cast<int>(row);
    }
    return m_vecRowOf[static_cast<size_t>(nItem)];
}

// The whole trimmed text must be a number: " 12 " gives 12, "12 ms" gives false. The decimal point
// is a dot whatever the system's locale.
bool CReportModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    bool ok = false;
    rValue = ItemText(nItem, nColumn).trimmed().toDouble(&ok);
    return ok;
}

void CReportModel::BuildOrder() {
    m_vecOrder.clear();
    m_vecRowOf.clear();
    const int col = m_nSortColumn;
    // Returning with the order empty is what puts the list in file order.
    if (col < 0 || col >= m_nColumns || m_nItems == 0) return;
    const size_t n = static_cast<size_t>(m_nItems);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const bool desc = m_nSortOrder == Qt::DescendingOrder;

    // Keys are read once per item; the comparisons only read the keys. A
    // cell without a key of the column's kind goes after the others in
    // either direction; equal keys keep file order (the sort is stable).
    auto sortBy = [&](auto&& less) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(a, b); });
    };
    switch (m_pColumns[col].nSort) {
        case SORT_NUMBER: {
            std::vector<double> keys(n);
            // NaN marks a cell without a number.
            for (size_t i = 0; i < n; ++i)
                if (!SortNumber(static_cast<int>(i), col, keys[i])) keys[i] = std::nan("");
            sortBy([&](int a, int b) {
                double x = keys[static_cast<size_t>(a)], y = keys[static_cast<size_t>(b)];
                // Comparisons with NaN are false both ways, which would break the consistent
                // ordering that the sort requires, so NaN is handled before the numbers are
                // compared.
                if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
                // Descending swaps the operands. Negating the result instead would call equal keys
                // less than each other and lose their file order.
                return desc ? y < x : x < y;
            });
            break;
        }
        case SORT_AUTO: {
            std::vector<MixedKey> keys(n);
            for (size_t i = 0; i < n; ++i) {
                MixedKey& k = keys[i];
                k.bNumber = SortNumber(static_cast<int>(i), col, k.d);
                if (!k.bNumber) k.str = ItemText(static_cast<int>(i), col);
            }
            sortBy([&](int a, int b) {
                const MixedKey& x = keys[static_cast<size_t>(a)];
                const MixedKey& y = keys[static_cast<size_t>(b)];
                // The direction is left out here, so 5, 10, a, b turns into 10, 5, b, a and the
                // numbers stay in front.
                if (x.bNumber != y.bNumber) return x.bNumber;
                if (x.bNumber) return desc ? y.d < x.d : x.d < y.d;
                int c = CompareTexts(x.str, y.str);
                return desc ? c > 0 : c < 0;
            });
            break;
        }
        default: {
            // Texts compare by a copy folded to lower case, made once per
            // item, so that each comparison is a plain one; the texts as
            // they are decide between equal copies.
            std::vector<std::string_view> bytes(n);
            bool bBytes = true;
            // A single cell without bytes sends the whole column to the QString comparison below,
            // as keys of two kinds could not be compared with each other.
            for (size_t i = 0; i < n && bBytes; ++i) bBytes = SortBytes(static_cast<int>(i), col, bytes[i]);
            if (bBytes) {
                size_t total = 0;
                for (std::string_view b : bytes) total += b.size();
                // Allocated at its full size at once, because the keys are views into it and would
                // dangle if it grew.
                std::string folded(total, '\0');
                std::vector<std::string_view> keys(n);
                // Each item's first sixteen folded bytes as two numbers
                // decide most comparisons without reading the texts.
                struct Entry {
                    uint64_t nHigh, nLow;
                    int32_t nItem;
                };
                std::vector<Entry> entries(n);
                size_t at = 0;
                for (size_t i = 0; i < n; ++i) {
                    uint64_t prefix[2] = {0, 0};
                    for (size_t k = 0; k < bytes[i].size(); ++k) {
                        folded[at + k] = FoldAscii(bytes[i][k]);
                        // The first byte goes into the highest bits, so comparing the numbers
                        // gives the same result as comparing byte by byte: "ab" becomes 0x6162
                        // followed by six zero bytes. Byte 8 starts the second number. The zeros
                        // behind a short text put it before a longer one with the same start.
                        if (k < 16)
                            prefix[k / 8] |= uint64_t{static_cast<unsigned char>(folded[at + k])}
                                             << (56 - 8 * (k % 8));
                    }
                    keys[i] = std::string_view(folded).substr(at, bytes[i].size());
                    entries[i] = {prefix[0], prefix[1], static_cast<int32_t>(i)};
                    at += bytes[i].size();
                }
                std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
                    if (a.nHigh != b.nHigh) return desc ? a.nHigh > b.nHigh : a.nHigh < b.nHigh;
                    if (a.nLow != b.nLow) return desc ? a.nLow > b.nLow : a.nLow < b.nLow;
                    size_t x = static_cast<size_t>(a.nItem), y = static_cast<size_t>(b.nItem);
                    // Texts of up to 16 bytes are held whole in the two numbers, so only a longer
                    // one needs its folded copy compared.
                    int c = keys[x].size() <= 16 && keys[y].size() <= 16 ? 0 : keys[x].compare(keys[y]);
                    if (c == 0) c = bytes[x].compare(bytes[y]);
                    if (c != 0) return desc ? c > 0 : c < 0;
                    // std::sort is not stable, so the item number has to settle ties; it does so
                    // in ascending order for both directions.
                    return a.nItem < b.nItem;  // equal texts in file order
                });
                for (size_t i = 0; i < n; ++i) order[i] = entries[i].nItem;
                break;
            }
            // Here each text is decoded, and case is folded for all of Unicode, not for ASCII
            // alone.
            std::vector<QString> texts(n), keys(n);
            for (size_t i = 0; i < n; ++i) {
                texts[i] = ItemText(static_cast<int>(i), col);
                keys[i] = texts[i].toCaseFolded();
            }
            sortBy([&](int a, int b) {
                size_t x = static_cast<size_t>(a), y = static_cast<size_t>(b);
                int c = keys[x].compare(keys[y]);
                if (c == 0) c = texts[x].compare(texts[y]);
                return desc ? c > 0 : c < 0;
            });
            break;
        }
    }
    m_vecOrder = std::move(order);
}

void CReportModel::Sort(int nColumn, Qt::SortOrder order) {
    // Any column that does not exist means file order, for which the direction is of no account in
    // the next test.
    if (nColumn < 0 || nColumn >= m_nColumns) nColumn = -1;
    if (nColumn == m_nSortColumn && (nColumn < 0 || order == m_nSortOrder)) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Selections and the current row stay on their items.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> items;
    items.reserve(static_cast<size_t>(before.size()));
    // The items must be noted before BuildOrder, while ItemAt still answers from the old
    // permutation; RowOfItem below then finds their new rows.
    for (const QModelIndex& index : before) items.push_back(index.isValid() ? ItemAt(index.row()) : -1);
    m_nSortColumn = nColumn;
    m_nSortOrder = order;
    BuildOrder();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        int row = RowOfItem(items[static_cast<size_t>(i)]);
        after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CReportModel::SetColumns(const LISTCOLUMN* pColumns, int nColumns) {
    // First columns are inserted and not reset, so listeners can tell their arrival from a change
    // of content.
    if (m_nColumns == 0 && nColumns > 0) {
        beginInsertColumns({}, 0, nColumns - 1);
        m_pColumns = pColumns;
        m_nColumns = nColumns;
        endInsertColumns();
        return;
    }
    beginResetModel();
    m_pColumns = pColumns;
    m_nColumns = nColumns;
    BuildOrder();
    endResetModel();
}

void CReportModel::BeginReset() {
    beginResetModel();
}

void CReportModel::EndReset(int nItems) {
    m_nItems = std::max(0, nItems);
    // Must come before the reset ends, since views may read rows as soon as they hear of it.
    BuildOrder();
    endResetModel();
}

// EndAppend must get the same count, and the sort column must not change in between, because both
// decide which kind of End call matches. With 10 items, adding 3 announces rows 10 to 12.
void CReportModel::BeginAppend(int nCount) {
    if (nCount <= 0) return;
    // Sorted, the new items land anywhere among the old ones.
    if (m_nSortColumn >= 0)
        beginResetModel();
    else
        beginInsertRows({}, m_nItems, m_nItems + nCount - 1);
}

void CReportModel::EndAppend(int nCount) {
    if (nCount <= 0) return;
    m_nItems += nCount;
    if (m_nSortColumn >= 0) {
        BuildOrder();
        endResetModel();
    } else {
        endInsertRows();
    }
}

int CReportModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so the table is empty below any valid index.
    return parent.isValid() ? 0 : m_nItems;
}

int CReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nColumns;
}

QVariant CReportModel::data(const QModelIndex& index, int role) const {
    // Also keeps an outdated index from reaching the unchecked lookup in ItemAt.
    if (!index.isValid() || index.row() >= m_nItems || index.column() >= m_nColumns) return {};
    switch (role) {
        case Qt::DisplayRole:
            return DisplayText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return static_cast<int>(m_pColumns[index.column()].nAlign | Qt::AlignVCenter);
        case Qt::ToolTipRole: {
            // ExtraTip is asked by item, while DisplayText above takes the row and maps it itself.
            QString tip = ExtraTip(ItemAt(index.row()), index.column());
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        default:
            return {};
    }
}

QVariant CReportModel::headerData(int nSection, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= m_nColumns) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:  // the whole heading where a narrow column cuts it
            return Heading(nSection);
        case Qt::TextAlignmentRole:
            return static_cast<int>(m_pColumns[nSection].nAlign | Qt::AlignVCenter);
        case Qt::InitialSortOrderRole:
            return static_cast<int>(Qt::AscendingOrder);
        default:
            return {};
    }
}

Qt::ItemFlags CReportModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
