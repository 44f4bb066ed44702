/*
 * Shows attribute definitions as rows and works out, for each one, which value the shown object
 * has. SetProject, SetObject and Clear keep pointers to the caller's vectors between BeginReset
 * and EndReset, so those vectors must stay alive and unmoved until the next of these calls.
 * ItemText and ExtraTip read them on demand: SettingValue picks the stored value, and ValueText
 * turns it into display text. The tip uses the raw form that ValueText hands back beside the text.
 */
#include "AttrListModel.h"

#include <QCoreApplication>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "TextCodec.h"
#include "TextForms.h"

// The base class receives the address of m_columns before the array is filled, because members are
// initialised after the base. The entries must stand in the order of the COL_ enum, as ItemText
// picks its text by column number.
CAttrListModel::CAttrListModel(int nSettingWidth, QObject* pParent)
    : CReportModel(m_columns, COL_COUNT, pParent),
      m_columns{{QT_TRANSLATE_NOOP("CReportModel", "I"), Qt::AlignHCenter, 20, SORT_NUMBER},
                {QT_TRANSLATE_NOOP("CReportModel", "Name"), Qt::AlignLeft, 60},
                {QT_TRANSLATE_NOOP("CReportModel", "Default"), Qt::AlignLeft, 60, SORT_AUTO},
                {QT_TRANSLATE_NOOP("CReportModel", "PRJ Setting"), Qt::AlignLeft, nSettingWidth, SORT_AUTO},
                {QT_TRANSLATE_NOOP("CReportModel", "Type"), Qt::AlignLeft, 60},
                {QT_TRANSLATE_NOOP("CReportModel", "Data"), Qt::AlignLeft, 100}} {}

// A null m_pValues is what tells SettingValue to read each definition's own value.
void CAttrListModel::SetProject(const std::vector<DBCAttribute>* pDefs) {
    BeginReset();
    m_pDefs = pDefs;
    m_pValues = nullptr;
    m_vecValueOf.clear();
    EndReset(pDefs ? static_cast<int>(pDefs->size()) : 0);
}

void CAttrListModel::SetObject(const std::vector<DBCAttribute>* pDefs,
                               const std::vector<DBCAttribute>* pValues) {
    BeginReset();
    m_pDefs = pDefs;
    m_pValues = pValues;
    // Sized to the definitions, since SettingValue indexes it by row; -1 stands until a value of
    // the same name is found.
    m_vecValueOf.assign(pDefs ? pDefs->size() : 0, -1);
    if (pDefs && pValues) {
        // A name given twice takes its first value.
        std::unordered_map<std::string_view, int> first;
        for (size_t v = 0; v < pValues->size(); ++v)
            first.emplace((*pValues)[v].m_szName, static_cast<int>(v));
        // Matching is by name, so values may come in another order than the definitions, and a
        // value without a definition gets no row.
        for (size_t d = 0; d < pDefs->size(); ++d) {
            auto it = first.find((*pDefs)[d].m_szName);
            if (it != first.end()) m_vecValueOf[d] = it->second;
        }
    }
    EndReset(pDefs ? static_cast<int>(pDefs->size()) : 0);
}

void CAttrListModel::Clear() {
    BeginReset();
    m_pDefs = nullptr;
    m_pValues = nullptr;
    m_vecValueOf.clear();
    EndReset(0);
}

QString CAttrListModel::ValueText(const DBCAttribute& def, std::string_view strValue, QString* pRaw) {
    // Cleared first, so that on each early return below the caller sees an empty raw text.
    if (pRaw) pRaw->clear();
    if (def.m_nType == 1) return AfxDbcQuoted(strValue);
    if (def.m_nType != 2) return AfxDbcText(strValue);
    // An enumeration's value is its label's index; a default is often
    // written as the label itself.
    std::string_view text = Unquote(strValue);
    if (text.empty()) return {};
    int64_t index = -1;
    std::string_view label;
    // The text counts as an index only when the whole of it is a number. With the labels
    // "StandardCAN","ExtendedCAN","reserved","J1939PG", the value 3 becomes "J1939PG (3)", while
    // the default "StandardCAN" fails to parse, is found as the first label and becomes
    // "StandardCAN (0)". Text such as 3x, or a number too large for int64_t, is also tried as a
    // label.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec == std::errc() && end == text.data() + text.size()) {
        label = EnumLabel(def.m_szRange, index);
        if (label.empty()) return AfxDbcText(strValue);
    } else {
        std::vector<std::string_view> labels = EnumLabels(def.m_szRange);
        auto it = std::find(labels.begin(), labels.end(), text);
        if (it == labels.end()) return AfxDbcUnescaped(text);
        index = it - labels.begin();
        label = *it;
    }
    if (pRaw) *pRaw = AfxDbcText(strValue);
    return QStringLiteral("%1 (%2)").arg(AfxDbcUnescaped(label)).arg(index);
}

// Needs a valid row and a non-null m_pDefs, which its callers check first. The view points into
// the definitions or values and lasts no longer than they do.
std::string_view CAttrListModel::SettingValue(int nRow) const {
    const DBCAttribute& def = (*m_pDefs)[nRow];
    if (!m_pValues) return def.m_szValue;
    int v = m_vecValueOf[nRow];
    return v >= 0 ? std::string_view((*m_pValues)[v].m_szValue) : std::string_view(def.m_szDefault);
}

QString CAttrListModel::ItemText(int nRow, int nColumn) const {
    if (!m_pDefs || nRow < 0 || nRow >= static_cast<int>(m_pDefs->size())) return {};
    const DBCAttribute& def = (*m_pDefs)[nRow];
    switch (nColumn) {
        case COL_INDEX:
            return QString::number(nRow);
        case COL_NAME:
            return AfxDbcQuoted(def.m_szName);
        case COL_DEFAULT:
            return ValueText(def, def.m_szDefault);
        case COL_SETTING:
            return ValueText(def, SettingValue(nRow));
        case COL_TYPE:
            return AfxDbcText(def.m_szType);
        case COL_DATA:
            return AfxDbcText(def.m_szRange);
        default:
            return {};
    }
}

// ValueText is called here only for its raw text. That is filled only when an enumeration's label
// was resolved, so other values get no tip.
QString CAttrListModel::ExtraTip(int nRow, int nColumn) const {
    if (!m_pDefs || nRow < 0 || nRow >= static_cast<int>(m_pDefs->size())) return {};
    if (nColumn != COL_DEFAULT && nColumn != COL_SETTING) return {};
    const DBCAttribute& def = (*m_pDefs)[nRow];
    QString raw;
    ValueText(def, nColumn == COL_DEFAULT ? std::string_view(def.m_szDefault) : SettingValue(nRow), &raw);
    return raw.isEmpty() ? QString()
                         : QCoreApplication::translate("CAttrListModel", "As written: %1").arg(raw);
}
