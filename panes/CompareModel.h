// The differences of a comparison as a tree for the Compare sheet: messages
// with their signals and signal groups, nodes, and the rest, each object once
// with the kind of change it underwent, filtered by kinds of change.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>
#include <array>
#include <vector>

#include "DBCCompare.h"

class CCompareModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Group { grMessages, grNodes, grOther, grCount };
    // One row: a group, or an object with the differences that are its own.
    struct Item {
        int nParent = -1;  // the row's parent item; -1 for a group
        int nRow = 0;      // its place under the parent
        int nGroup = grOther;
        bool bGroup = false;
        uint8_t nKind = dkDatabase;   // DBCDiffKind of the object
        uint8_t nChange = dcChanged;  // what happened to the object as a whole
        QString strName;              // under Other without its kind, which is shown translated
        std::vector<int> vecChild;
        std::vector<int> vecDiff;  // positions in the differences given
        // The positions of the object and of its message on each side, -1
        // where there is none (as in DBCDIFF_T).
        int nOld = -1, nNew = -1, nOldMsg = -1, nNewMsg = -1;
    };

    explicit CCompareModel(QObject* pParent = nullptr);

    // The differences to show (kept by the caller as long as the model
    // shows them); every kind of change shown.
    void SetDiffs(const std::vector<DBCDIFF_T>* pDiffs);
    // Shows only objects whose change is in the mask (bits 1 << DBCDiffChange),
    // and the messages that hold such signals.
    void SetChangeFilter(uint32_t nMask);
    uint32_t GetChangeFilter() const { return m_nMask; }
    // Objects of each change among all the differences, whatever the filter.
    int GetCount(int nChange) const { return m_anCount[static_cast<std::size_t>(nChange)]; }

    const Item* GetItem(const QModelIndex& index) const;
    const std::vector<Item>& GetItems() const { return m_vecItem; }
    QModelIndex IndexOf(int nItem) const;

    static QColor ChangeColor(int nChange);
    static QIcon ChangeIcon(int nChange);
    static QString ChangeText(int nChange);
    // The comparison's English words in the language shown: a kind of
    // object (DBCDiffKind), a field's name ("cycle time", "attribute X",
    // "value 3"), a value of the fields that hold a word ("little-endian")
    // and the objects' names, where an attribute definition's names the
    // objects it is for ("BusType (database)"). Anything else as given.
    static QString KindText(int nKind);
    static QString ObjectText(const DBCDIFF_T& diff);
    static QString FieldText(const std::string& strField);
    static QString ValueText(const std::string& strField, const std::string& strValue);

    QModelIndex index(int nRow, int nColumn, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override;

private:
    // Every object of the differences, unfiltered.
    void BuildAll();
    void ApplyFilter();

    const std::vector<DBCDIFF_T>* m_pDiffs = nullptr;
    std::vector<Item> m_vecAll;   // groups first, then objects, children after parents
    std::vector<Item> m_vecItem;  // what the filter lets through
    uint32_t m_nMask = 0xF;
    std::array<int, 4> m_anCount{};
};
