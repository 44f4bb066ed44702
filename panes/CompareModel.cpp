/*
 * Shows a flat list of differences as a tree: groups at the top, then objects, with the signals
 * and signal groups of a message below it. BuildAll gathers the differences of each object into
 * m_vecAll once per comparison, and ApplyFilter copies the items that pass the change mask into
 * m_vecItem, the list that the views see. Items refer to each other by position in their vector,
 * and a QModelIndex carries its item's position in m_vecItem as internal id. Both lists start with
 * the groups in their fixed order and keep parents before children, and the filter and index
 * functions rely on that. The static functions at the end turn the engine's English words into
 * translated text.
 */
#include "CompareModel.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

CCompareModel::CCompareModel(QObject* pParent) : QAbstractItemModel(pParent) {}

// The vector is kept by pointer, and each item's vecDiff holds positions in it, so it must stay
// alive and unchanged while it is shown. Null leaves just the empty groups.
void CCompareModel::SetDiffs(const std::vector<DBCDIFF_T>* pDiffs) {
    m_pDiffs = pDiffs;
    // One bit per kind of change, tested in ApplyFilter as bit nChange; 0xF lets kinds 0 to 3
    // through, so a new comparison starts unfiltered.
    m_nMask = 0xF;
    // Can run before the reset, because the views read m_vecItem and not m_vecAll. ApplyFilter
    // replaces m_vecItem and so must run inside it.
    BuildAll();
    beginResetModel();
    ApplyFilter();
    endResetModel();
}

void CCompareModel::SetChangeFilter(uint32_t nMask) {
    // A model reset makes views lose their selection and expanded branches, so an unchanged mask
    // does nothing.
    if (nMask == m_nMask) return;
    m_nMask = nMask;
    beginResetModel();
    ApplyFilter();
    endResetModel();
}

// Rebuilds m_vecAll and the counts per kind of change from the differences. The filter plays no
// part here, so m_anCount covers hidden objects as well.
void CCompareModel::BuildAll() {
    m_vecAll.clear();
    m_anCount.fill(0);
    // The groups go in first, so that a group's number is also its position; AddItem can then take
    // grMessages, grNodes or grOther directly as a parent.
    for (int g = 0; g < grCount; ++g) {
        Item& group = m_vecAll.emplace_back();
        group.bGroup = true;
        group.nGroup = g;
        group.nRow = g;
    }
    if (!m_pDiffs) return;
    // Appends an item below nParent and returns its position. Parents are looked up by position
    // each time, since the push_back at the end may move the whole vector and would leave a held
    // reference dangling.
    auto AddItem = [this](int nParent, const DBCDIFF_T& diff, uint8_t nKind, QString strName) {
        Item item;
        item.nParent = nParent;
        item.nGroup = m_vecAll[static_cast<std::size_t>(nParent)].nGroup;
        item.nKind = nKind;
        item.strName = std::move(strName);
        item.nOldMsg = diff.m_nOldMsg;
        item.nNewMsg = diff.m_nNewMsg;
        // A message item may be created from a difference in one of its signals. The difference's
        // own positions then belong to the signal, so the item takes only the message positions,
        // on the next line.
        if (nKind == diff.m_nKind) item.nOld = diff.m_nOld, item.nNew = diff.m_nNew;
        if (nKind == dkMessage) item.nOld = diff.m_nOldMsg, item.nNew = diff.m_nNewMsg;
        // The row is the number of children the parent has before this one is added.
        item.nRow = static_cast<int>(m_vecAll[static_cast<std::size_t>(nParent)].vecChild.size());
        const int nItem = static_cast<int>(m_vecAll.size());
        m_vecAll[static_cast<std::size_t>(nParent)].vecChild.push_back(nItem);
        m_vecAll.push_back(std::move(item));
        return nItem;
    };
    // Objects by (kind, old position, new position, name): the differences
    // of one object come together, but a message's may come before and
    // after its signals'.
    std::map<std::tuple<int, int, int, std::string>, int> mapObject;
    const std::vector<DBCDIFF_T>& diffs = *m_pDiffs;
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        const DBCDIFF_T& diff = diffs[i];
        const bool bInMessage =
            diff.m_nKind == dkMessage || diff.m_nKind == dkSignal || diff.m_nKind == dkSigGroup;
        int nParent = diff.m_nKind == dkNode ? grNodes : bInMessage ? grMessages : grOther;
        // Differences of messages, signals and signal groups all need the message's item.
        // Whichever comes first creates it, and the later ones find it by the message's old and
        // new positions.
        if (bInMessage) {
            auto key = std::make_tuple(int(dkMessage), diff.m_nOldMsg, diff.m_nNewMsg, std::string());
            auto it = mapObject.find(key);
            if (it == mapObject.end()) {
                // The object's text may carry a signal after a dot: "EngineData.Gear" gives
                // "EngineData". Without a dot, find returns npos and substr takes the whole text.
                std::string strMsg = diff.m_strObject.substr(0, diff.m_strObject.find('.'));
                QString strName = QString::fromStdString(FormatBusId(diff.m_nMsgID) + " " + strMsg);
                it = mapObject.emplace(key, AddItem(grMessages, diff, dkMessage, strName)).first;
            }
            nParent = it->second;
        }
        // A difference of the message itself is filed on the message's item; any other gets an
        // item of its own below nParent.
        int nItem = nParent;
        if (diff.m_nKind != dkMessage) {
            // Under grOther the name is part of the key, so objects of one kind with equal
            // positions but different names stay apart. Elsewhere the positions alone identify the
            // object.
            const bool bOther = nParent == grOther;
            auto key =
                std::make_tuple(int(diff.m_nKind), diff.m_nOld, diff.m_nNew, bOther ? diff.m_strObject : "");
            auto it = mapObject.find(key);
            if (it == mapObject.end()) {
                QString strName = ObjectText(diff);
                // Drops the message's name, which the parent already shows: "EngineData.Gear"
                // becomes "Gear". Without a dot indexOf gives -1, and mid(0) keeps the whole name.
                if (bInMessage) strName = strName.mid(strName.indexOf(QLatin1Char('.')) + 1);
                it = mapObject.emplace(key, AddItem(nParent, diff, diff.m_nKind, strName)).first;
            }
            nItem = it->second;
        }
        m_vecAll[static_cast<std::size_t>(nItem)].vecDiff.push_back(static_cast<int>(i));
    }
    // What happened to each object as a whole.
    for (Item& item : m_vecAll) {
        if (item.bGroup) continue;
        // This also covers a message whose only differences are in its signals: its own vecDiff is
        // empty, and it counts as changed.
        item.nChange = dcChanged;
        for (int n : item.vecDiff) {
            const DBCDIFF_T& diff = diffs[static_cast<std::size_t>(n)];
            // An empty field means that the difference is about the object as a whole. Added or
            // removed is final and ends the search, whereas a rename only replaces "changed" and
            // can still give way to a later added or removed.
            if (diff.m_strField.empty() && (diff.m_nChange == dcAdded || diff.m_nChange == dcRemoved)) {
                item.nChange = diff.m_nChange;
                break;
            }
            if (diff.m_nChange == dcRenamed) item.nChange = dcRenamed;
        }
        ++m_anCount[item.nChange];
    }
}

// Rebuilds m_vecItem from m_vecAll for the current mask. All positions in m_vecItem are new, so
// each call has to be wrapped in a model reset, as both callers do.
void CCompareModel::ApplyFilter() {
    m_vecItem.clear();
    // Maps a position in m_vecAll to the one in m_vecItem, with -1 for items left out.
    std::vector<int> vecNewPos(m_vecAll.size(), -1);
    auto Passes = [this](const Item& item) { return (m_nMask >> item.nChange) & 1u; };
    // Parents come before their children in m_vecAll, so one pass copies a
    // kept item after its parent; a message is kept for a kept signal.
    std::vector<char> vecKeep(m_vecAll.size(), 0);
    // Runs from last to first, so that a child marks its parent before the parent is reached and
    // the mark can travel on up. With only added objects let through, a changed message with an
    // added signal is kept for that signal, while its changed signals are dropped. Groups are kept
    // even when empty, which keeps them at the start of m_vecItem.
    for (std::size_t i = m_vecAll.size(); i-- > 0;) {
        const Item& item = m_vecAll[i];
        if (item.bGroup || Passes(item)) vecKeep[i] = 1;
        if (vecKeep[i] && item.nParent >= 0) vecKeep[static_cast<std::size_t>(item.nParent)] = 1;
    }
    for (std::size_t i = 0; i < m_vecAll.size(); ++i) {
        if (!vecKeep[i]) continue;
        // A copy, as m_vecAll must stay whole for the next filter. Its child list, parent and row
        // still refer to m_vecAll and are set anew below.
        Item item = m_vecAll[i];
        item.vecChild.clear();
        if (item.nParent >= 0) {
            item.nParent = vecNewPos[static_cast<std::size_t>(item.nParent)];
            // This reference is used up before the push_back below, which may move the vector.
            Item& parent = m_vecItem[static_cast<std::size_t>(item.nParent)];
            // Rows count only the kept siblings: if the first two signals of a message are
            // filtered out, the third gets row 0.
            item.nRow = static_cast<int>(parent.vecChild.size());
            parent.vecChild.push_back(static_cast<int>(m_vecItem.size()));
        }
        vecNewPos[i] = static_cast<int>(m_vecItem.size());
        m_vecItem.push_back(std::move(item));
    }
}

// Returns null for an invalid index and for a position past the end. The pointer is good only
// until the next filter or comparison.
const CCompareModel::Item* CCompareModel::GetItem(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    const std::size_t n = static_cast<std::size_t>(index.internalId());
    return n < m_vecItem.size() ? &m_vecItem[n] : nullptr;
}

// Gives column 0, the only column that has children.
QModelIndex CCompareModel::IndexOf(int nItem) const {
    if (nItem < 0 || static_cast<std::size_t>(nItem) >= m_vecItem.size()) return {};
    return createIndex(m_vecItem[static_cast<std::size_t>(nItem)].nRow, 0, static_cast<quintptr>(nItem));
}

// The internal id is the item's position in m_vecItem, the same for both columns of a row, so
// GetItem and parent need nothing else to find the item.
QModelIndex CCompareModel::index(int nRow, int nColumn, const QModelIndex& parent) const {
    if (nRow < 0 || nColumn < 0 || nColumn >= 2) return {};
    if (!parent.isValid()) {
        // The groups are the first items, in their order.
        return nRow < grCount ? createIndex(nRow, nColumn, static_cast<quintptr>(nRow)) : QModelIndex();
    }
    const Item* pParent = GetItem(parent);
    if (!pParent || nRow >= static_cast<int>(pParent->vecChild.size())) return {};
    return createIndex(nRow, nColumn,
                       static_cast<quintptr>(pParent->vecChild[static_cast<std::size_t>(nRow)]));
}

QModelIndex CCompareModel::parent(const QModelIndex& child) const {
    const Item* pItem = GetItem(child);
    if (!pItem || pItem->nParent < 0) return {};
    return IndexOf(pItem->nParent);
}

// There are no rows until the first SetDiffs; after that the groups are there whatever the filter.
int CCompareModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return m_vecItem.empty() ? 0 : grCount;
    // By Qt's convention only the first column has children; without this check the second column
    // would report the same subtree again.
    if (parent.column() != 0) return 0;
    const Item* pItem = GetItem(parent);
    return pItem ? static_cast<int>(pItem->vecChild.size()) : 0;
}

int CCompareModel::columnCount(const QModelIndex&) const {
    return 2;
}

QVariant CCompareModel::data(const QModelIndex& index, int nRole) const {
    const Item* pItem = GetItem(index);
    if (!pItem) return {};
    if (pItem->bGroup) {
        if (nRole == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (nRole != Qt::DisplayRole || index.column() != 0) return {};
        // Indexed by group number, so the order must follow that of the gr constants. QT_TR_NOOP
        // only marks the words for lupdate; the translation is looked up in the return below.
        static const char* const kGroups[] = {QT_TR_NOOP("Messages"), QT_TR_NOOP("Nodes"),
                                              QT_TR_NOOP("Other")};
        // Counts the direct children that passed the filter: a message with five shown signals
        // adds one, not six.
        return tr("%1 (%2)").arg(tr(kGroups[pItem->nGroup])).arg(pItem->vecChild.size());
    }
    switch (nRole) {
        case Qt::DisplayRole:
            if (index.column() != 0) return ChangeText(pItem->nChange);
            if (pItem->nGroup != grOther) return pItem->strName;
            // The rest of the database shows what each object is.
            return pItem->strName.isEmpty() ? KindText(pItem->nKind)
                                            : KindText(pItem->nKind) + QLatin1Char(' ') + pItem->strName;
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(ChangeIcon(pItem->nChange)) : QVariant();
        // Not tied to a column, so the object's name and the change's text get the same colour.
        case Qt::ForegroundRole:
            return ChangeColor(pItem->nChange);
        default:
            return {};
    }
}

QVariant CCompareModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const {
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole) return {};
    return nSection == 0 ? tr("Object") : tr("Change");
}

// ChangeIcon fills its square with the same colour. Any value other than added, removed or renamed
// is treated as changed, here as in ChangeIcon and ChangeText.
QColor CCompareModel::ChangeColor(int nChange) {
    switch (nChange) {
        case dcAdded:
            return QColor(0, 140, 0);
        case dcRemoved:
            return QColor(200, 0, 0);
        case dcRenamed:
            return QColor(0, 90, 200);
        default:
            return QColor(190, 110, 0);
    }
}

// Draws a plus, a minus, an arrowhead or a dot in white on a rounded square, so the kinds differ
// in shape as well as in colour. It is drawn anew on each call, and QPixmap needs a running GUI
// application.
QIcon CCompareModel::ChangeIcon(int nChange) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChangeColor(nChange));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 3, 3);
    painter.setPen(QPen(Qt::white, 2));
    switch (nChange) {
        case dcAdded:
            painter.drawLine(QPointF(3.5, 7), QPointF(10.5, 7));
            painter.drawLine(QPointF(7, 3.5), QPointF(7, 10.5));
            break;
        case dcRemoved:
            painter.drawLine(QPointF(3.5, 7), QPointF(10.5, 7));
            break;
        case dcRenamed:
            painter.drawPolyline(QPolygonF({QPointF(5, 3.5), QPointF(9, 7), QPointF(5, 10.5)}));
            break;
        default:
            painter.drawEllipse(QPointF(7, 7), 2.5, 2.5);
            break;
    }
    return QIcon(pixmap);
}

QString CCompareModel::ChangeText(int nChange) {
    switch (nChange) {
        case dcAdded:
            return tr("added");
        case dcRemoved:
            return tr("removed");
        case dcRenamed:
            return tr("renamed");
        default:
            return tr("changed");
    }
}

namespace {

// The words the comparison writes, as lupdate finds them; looked up by the
// engine's spelling.
const char* const kKinds[] = {QT_TRANSLATE_NOOP("CCompareModel", "database"),
                              QT_TRANSLATE_NOOP("CCompareModel", "node"),
                              QT_TRANSLATE_NOOP("CCompareModel", "message"),
                              QT_TRANSLATE_NOOP("CCompareModel", "signal"),
                              QT_TRANSLATE_NOOP("CCompareModel", "signal group"),
                              QT_TRANSLATE_NOOP("CCompareModel", "value table"),
                              QT_TRANSLATE_NOOP("CCompareModel", "env var"),
                              QT_TRANSLATE_NOOP("CCompareModel", "attribute definition"),
                              QT_TRANSLATE_NOOP("CCompareModel", "relation attribute")};

// Names of compared fields. The spelling must match the engine's m_strField exactly, because
// Lookup shows a word it does not find untranslated.
const char* const kFields[] = {
    QT_TRANSLATE_NOOP("CCompareModel", "comment"),       QT_TRANSLATE_NOOP("CCompareModel", "type"),
    QT_TRANSLATE_NOOP("CCompareModel", "default"),       QT_TRANSLATE_NOOP("CCompareModel", "version"),
    QT_TRANSLATE_NOOP("CCompareModel", "bit timing"),    QT_TRANSLATE_NOOP("CCompareModel", "id"),
    QT_TRANSLATE_NOOP("CCompareModel", "name"),          QT_TRANSLATE_NOOP("CCompareModel", "length"),
    QT_TRANSLATE_NOOP("CCompareModel", "transmitters"),  QT_TRANSLATE_NOOP("CCompareModel", "frame format"),
    QT_TRANSLATE_NOOP("CCompareModel", "cycle time"),    QT_TRANSLATE_NOOP("CCompareModel", "start bit"),
    QT_TRANSLATE_NOOP("CCompareModel", "byte order"),    QT_TRANSLATE_NOOP("CCompareModel", "sign"),
    QT_TRANSLATE_NOOP("CCompareModel", "value type"),    QT_TRANSLATE_NOOP("CCompareModel", "factor"),
    QT_TRANSLATE_NOOP("CCompareModel", "offset"),        QT_TRANSLATE_NOOP("CCompareModel", "minimum"),
    QT_TRANSLATE_NOOP("CCompareModel", "maximum"),       QT_TRANSLATE_NOOP("CCompareModel", "unit"),
    QT_TRANSLATE_NOOP("CCompareModel", "receivers"),     QT_TRANSLATE_NOOP("CCompareModel", "multiplexing"),
    QT_TRANSLATE_NOOP("CCompareModel", "repetitions"),   QT_TRANSLATE_NOOP("CCompareModel", "signals"),
    QT_TRANSLATE_NOOP("CCompareModel", "initial value"), QT_TRANSLATE_NOOP("CCompareModel", "access"),
    QT_TRANSLATE_NOOP("CCompareModel", "access nodes"),  QT_TRANSLATE_NOOP("CCompareModel", "data size")};

// Values that are words rather than names or numbers; ValueText looks them up for a few fields
// only.
const char* const kValues[] = {
    QT_TRANSLATE_NOOP("CCompareModel", "big-endian"),   QT_TRANSLATE_NOOP("CCompareModel", "little-endian"),
    QT_TRANSLATE_NOOP("CCompareModel", "unsigned"),     QT_TRANSLATE_NOOP("CCompareModel", "signed"),
    QT_TRANSLATE_NOOP("CCompareModel", "integer"),      QT_TRANSLATE_NOOP("CCompareModel", "float"),
    QT_TRANSLATE_NOOP("CCompareModel", "double"),       QT_TRANSLATE_NOOP("CCompareModel", "string"),
    QT_TRANSLATE_NOOP("CCompareModel", "unrestricted"), QT_TRANSLATE_NOOP("CCompareModel", "read"),
    QT_TRANSLATE_NOOP("CCompareModel", "write"),        QT_TRANSLATE_NOOP("CCompareModel", "read/write")};

// The objects an attribute definition is for, after its name.
const char* const kScopes[] = {
    QT_TRANSLATE_NOOP("CCompareModel", "database"), QT_TRANSLATE_NOOP("CCompareModel", "nodes"),
    QT_TRANSLATE_NOOP("CCompareModel", "messages"), QT_TRANSLATE_NOOP("CCompareModel", "signals"),
    QT_TRANSLATE_NOOP("CCompareModel", "env vars")};

// The translation of text when it is one of words, else text as it is.
template <std::size_t N>
QString Lookup(const char* const (&words)[N], std::string_view text) {
    // The comparison is exact and case-sensitive. tr can look up a word at run time because the
    // tables above mark the same literals with this class's context.
    for (const char* word : words)
        if (text == word) return CCompareModel::tr(word);
    return QString::fromStdString(std::string(text));
}

}  // namespace

QString CCompareModel::KindText(int nKind) {
    std::string strKind(DiffKindKey(nKind));
    // Keys are written with underscores and kKinds with spaces, so a key value_table is looked up
    // as "value table".
    std::replace(strKind.begin(), strKind.end(), '_', ' ');
    return Lookup(kKinds, strKind);
}

// Only an attribute definition has a scope to translate, in brackets after its name; other objects
// are shown as they are. The last " (" is taken, so a name that contains one itself is still split
// at the scope.
QString CCompareModel::ObjectText(const DBCDIFF_T& diff) {
    const std::string& strObject = diff.m_strObject;
    const std::size_t nOpen = strObject.rfind(" (");
    if (diff.m_nKind != dkAttrDef || nOpen == std::string::npos || !strObject.ends_with(')'))
        return QString::fromStdString(strObject);
    // Skips the " (" and leaves off the closing bracket. For "Supplier (nodes)", nOpen is 8 and
    // the size 16, so 5 characters from position 10 give "nodes".
    const std::string_view strScope =
        std::string_view(strObject).substr(nOpen + 2, strObject.size() - nOpen - 3);
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(strObject.substr(0, nOpen)),
                                         Lookup(kScopes, strScope));
}

// "attribute Supplier" is translated as "attribute %1" with Supplier put in untouched, so one
// translation serves all attribute names.
QString CCompareModel::FieldText(const std::string& strField) {
    // Fields named after an attribute or a described value keep the name.
    for (const auto& [pszPrefix, pszText] :
         {std::pair{"attribute ", QT_TR_NOOP("attribute %1")}, std::pair{"value ", QT_TR_NOOP("value %1")}})
        if (strField.starts_with(pszPrefix))
            return tr(pszText).arg(QString::fromStdString(strField.substr(std::strlen(pszPrefix))));
    return Lookup(kFields, strField);
}

QString CCompareModel::ValueText(const std::string& strField, const std::string& strValue) {
    // Only these fields hold one of the words; elsewhere "double" is a name.
    static const char* const kWordFields[] = {"byte order", "sign", "value type", "access", "type"};
    // The field has to match in full. Under these fields, a value that is not in kValues still
    // comes back unchanged from Lookup.
    for (const char* pszField : kWordFields)
        if (strField == pszField) return Lookup(kValues, strValue);
    return QString::fromStdString(strValue);
}
