#include "AttrListModel.h"

#include <string_view>
#include <unordered_map>

#include "TextCodec.h"

CAttrListModel::CAttrListModel(int nSettingWidth, QObject* pParent)
    : QAbstractTableModel(pParent), m_columns{{"I", Qt::AlignHCenter, 20},
                                              {"Name", Qt::AlignLeft, 60},
                                              {"Default", Qt::AlignLeft, 60},
                                              {"PRJ Setting", Qt::AlignLeft, nSettingWidth},
                                              {"Type", Qt::AlignLeft, 60},
                                              {"Data", Qt::AlignLeft, 100}} {}

void CAttrListModel::SetProject(const std::vector<DBCAttribute>* pDefs) {
    beginResetModel();
    m_pDefs = pDefs;
    m_pValues = nullptr;
    m_vecValueOf.clear();
    m_nRows = pDefs ? static_cast<int>(pDefs->size()) : 0;
    endResetModel();
}

void CAttrListModel::SetObject(const std::vector<DBCAttribute>* pDefs,
                               const std::vector<DBCAttribute>* pValues) {
    beginResetModel();
    m_pDefs = pDefs;
    m_pValues = pValues;
    m_vecValueOf.assign(pDefs ? pDefs->size() : 0, -1);
    if (pDefs && pValues) {
        // A name given twice takes its first value.
        std::unordered_map<std::string_view, int> first;
        for (size_t v = 0; v < pValues->size(); ++v)
            first.emplace((*pValues)[v].m_szName, static_cast<int>(v));
        for (size_t d = 0; d < pDefs->size(); ++d) {
            auto it = first.find((*pDefs)[d].m_szName);
            if (it != first.end()) m_vecValueOf[d] = it->second;
        }
    }
    m_nRows = pDefs ? static_cast<int>(pDefs->size()) : 0;
    endResetModel();
}

void CAttrListModel::Clear() {
    beginResetModel();
    m_pDefs = nullptr;
    m_pValues = nullptr;
    m_vecValueOf.clear();
    m_nRows = 0;
    endResetModel();
}

int CAttrListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

int CAttrListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : COL_COUNT;
}

QString CAttrListModel::SettingText(int nRow) const {
    const DBCAttribute& def = (*m_pDefs)[nRow];
    if (!m_pValues) return AfxDbcText(def.m_szValue);
    int v = m_vecValueOf[nRow];
    return AfxDbcText(v >= 0 ? (*m_pValues)[v].m_szValue : def.m_szDefault);
}

QVariant CAttrListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_pDefs || index.row() >= m_nRows ||
        index.row() >= static_cast<int>(m_pDefs->size()))
        return {};
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(m_columns[index.column()].nAlign | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const DBCAttribute& def = (*m_pDefs)[index.row()];
    switch (index.column()) {
        case COL_INDEX:
            return QString::number(index.row());
        case COL_NAME:
            return AfxDbcText(def.m_szName);
        case COL_DEFAULT:
            return AfxDbcText(def.m_szDefault);
        case COL_SETTING:
            return SettingText(index.row());
        case COL_TYPE:
            return AfxDbcText(def.m_szType);
        case COL_DATA:
            return AfxDbcText(def.m_szRange);
        default:
            return {};
    }
}

QVariant CAttrListModel::headerData(int nSection, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= COL_COUNT) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(m_columns[nSection].pszHeading);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(m_columns[nSection].nAlign | Qt::AlignVCenter);
    return {};
}
