/*
 * Presents four kinds of database records as sortable lists on top of CReportModel, and sums up
 * version and bit timing in one line of text. A model is tied to one table when it is constructed,
 * which picks its columns; SetDatabase then keeps a pointer to the database and announces the row
 * count inside a reset. Cell texts are not stored: ItemText reads the record and formats it at
 * each request, and SortNumber hands some numbers to the sort without the detour through text. The
 * database must therefore stay alive while it is set, and SetDatabase must be called again when
 * its records change in number.
 */
#include "ProjectTables.h"

#include <QCoreApplication>
#include <QStringList>

#include "AttrListModel.h"
#include "DBCFileParsa.h"
#include "TextCodec.h"
#include "TextForms.h"

namespace {

// The headings are only marked for translation here. CReportModel::Heading translates them when
// asked, in the context "CReportModel", so the context in these macros has to match. An entry's
// place in the array is the column number that ItemText tests for.
const LISTCOLUMN kValueTableColumns[] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Name"), Qt::AlignLeft, 120},
    {QT_TRANSLATE_NOOP("CReportModel", "Entries"), Qt::AlignLeft, 50, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Values"), Qt::AlignLeft, 300},
};
// Repetitions sorts through the base class's SortNumber, which parses the cell's text back into a
// number; the override in this file reads records for the environment variables only.
const LISTCOLUMN kSignalGroupColumns[] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Message"), Qt::AlignLeft, 120},
    {QT_TRANSLATE_NOOP("CReportModel", "Name"), Qt::AlignLeft, 120},
    {QT_TRANSLATE_NOOP("CReportModel", "Repetitions"), Qt::AlignLeft, 70, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Signals"), Qt::AlignLeft, 300},
};
// Columns 2, 3, 5 and 6 are also known by number in SortNumber, so a column inserted before them
// means renumbering the cases there as well as in ItemText.
const LISTCOLUMN kEnvVarColumns[] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Name"), Qt::AlignLeft, 120},
    {QT_TRANSLATE_NOOP("CReportModel", "Type"), Qt::AlignLeft, 50},
    {QT_TRANSLATE_NOOP("CReportModel", "Minimum"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Maximum"), Qt::AlignLeft, 60, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Unit"), Qt::AlignLeft, 50},
    {QT_TRANSLATE_NOOP("CReportModel", "Initial"), Qt::AlignLeft, 50, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "ID"), Qt::AlignLeft, 50, SORT_NUMBER},
    {QT_TRANSLATE_NOOP("CReportModel", "Access"), Qt::AlignLeft, 90},
    {QT_TRANSLATE_NOOP("CReportModel", "Access nodes"), Qt::AlignLeft, 100},
    {QT_TRANSLATE_NOOP("CReportModel", "Comment"), Qt::AlignLeft, 150},
    {QT_TRANSLATE_NOOP("CReportModel", "Value descriptions"), Qt::AlignLeft, 150},
    {QT_TRANSLATE_NOOP("CReportModel", "Attributes"), Qt::AlignLeft, 150},
};
// Values and defaults may be numbers or texts, hence SORT_AUTO: 10, Off and 5 sort ascending as 5,
// 10, Off.
const LISTCOLUMN kRelAttrColumns[] = {
    {QT_TRANSLATE_NOOP("CReportModel", "Definition"), Qt::AlignLeft, 120},
    {QT_TRANSLATE_NOOP("CReportModel", "Relation"), Qt::AlignLeft, 80},
    {QT_TRANSLATE_NOOP("CReportModel", "Node"), Qt::AlignLeft, 90},
    {QT_TRANSLATE_NOOP("CReportModel", "Message or signal"), Qt::AlignLeft, 150},
    {QT_TRANSLATE_NOOP("CReportModel", "Value"), Qt::AlignLeft, 90, SORT_AUTO},
    {QT_TRANSLATE_NOOP("CReportModel", "Default"), Qt::AlignLeft, 70, SORT_AUTO},
};

struct TableColumns {
    const LISTCOLUMN* pColumns;
    int nCount;
};
// Indexed by the Table value, so the entries must stand in the order of that enum. The counts are
// written by hand: a column added to an array above stays unseen until its count grows here.
constexpr TableColumns kTables[CProjectTableModel::kTableCount] = {
    {kValueTableColumns, 3},
    {kSignalGroupColumns, 4},
    {kEnvVarColumns, 12},
    {kRelAttrColumns, 6},
};

// Records refer to each other by index. An index below zero or past the end gives an empty name:
// with three records, 0 to 2 are looked up, -1 and 3 are not.
template <class Record>
QString NameAt(const std::vector<Record>& vec, int n) {
    return n >= 0 && static_cast<size_t>(n) < vec.size() ? AfxDbcText(vec[static_cast<size_t>(n)].m_szName)
                                                         : QString();
}

// "0 = Off, 1 = On"
QString EntriesText(std::string_view strList) {
    QStringList entries;
    // The value is filled in first and the free text last, so a percent sign followed by a digit
    // in the text is not taken for a place marker.
    for (const DBCVALUEDESC_T& e : ParseValueDescs(strList))
        entries << QStringLiteral("%1 = %2").arg(e.m_nValue).arg(AfxDbcUnescaped(e.m_strText));
    return entries.join(QStringLiteral(", "));
}

// For display only: the sort gets the doubles themselves from SortNumber and never parses this
// text.
QString Number(double d) {
    return QString::fromStdString(ShortestNumber(d));
}

}  // namespace

// The base class is constructed before m_nTable is set, so the parameter is used for the lookup.
// It is not checked and must be one of the four tables, not kTableCount.
CProjectTableModel::CProjectTableModel(Table nTable, QObject* pParent)
    : CReportModel(kTables[nTable].pColumns, kTables[nTable].nCount, pParent), m_nTable(nTable) {}

// The pointer has to change before EndReset, because a sort in force is applied again there and
// already reads the new records. Null empties the list and keeps the chosen sort for the next
// database.
void CProjectTableModel::SetDatabase(const CDBCFileParsa* pDB) {
    BeginReset();
    m_pDB = pDB;
    EndReset(pDB ? RowCount(*pDB, m_nTable) : 0);
}

// Gives the count for EndReset and also the bound that ItemText and SortNumber check on each call.
int CProjectTableModel::RowCount(const CDBCFileParsa& db, Table nTable) {
    switch (nTable) {
        case kValueTables:
            return static_cast<int>(db.m_vecValTable.size());
        case kSignalGroups:
            return static_cast<int>(db.m_vecSigGroup.size());
        case kEnvVars:
            return static_cast<int>(db.m_vecEnvVar.size());
        case kRelAttrs:
            return static_cast<int>(db.m_vecRelAttr.size());
        default:
            return 0;
    }
}

// Translated at each call, so a caller that keeps the title must ask again after a change of
// language.
QString CProjectTableModel::TableTitle(Table nTable) {
    switch (nTable) {
        case kValueTables:
            return QCoreApplication::translate("CPrjTAB", "Value tables");
        case kSignalGroups:
            return QCoreApplication::translate("CPrjTAB", "Signal groups");
        case kEnvVars:
            return QCoreApplication::translate("CPrjTAB", "Environment variables");
        case kRelAttrs:
            return QCoreApplication::translate("CPrjTAB", "Relation attributes");
        default:
            return {};
    }
}

QString CProjectTableModel::ItemText(int nItem, int nColumn) const {
    // An item is a position in file order, not a row of the sorted list. It is checked against the
    // vector's present size, so an item that no longer exists gives an empty text.
    if (!m_pDB || nItem < 0 || nItem >= RowCount(*m_pDB, m_nTable)) return {};
    const size_t i = static_cast<size_t>(nItem);
    switch (m_nTable) {
        case kValueTables: {
            const DBCVALTABLE_T& t = m_pDB->m_vecValTable[i];
            if (nColumn == 0) return AfxDbcText(t.m_szName);
            // Counts the same parsed entries that the next column lists: "0 = Off, 1 = On" gives
            // 2.
            if (nColumn == 1) return QString::number(ParseValueDescs(t.m_szValueDesc).size());
            return EntriesText(t.m_szValueDesc);
        }
        case kSignalGroups: {
            const DBCSIGGROUP_T& g = m_pDB->m_vecSigGroup[i];
            if (nColumn == 0) return NameAt(m_pDB->m_vecMsg, g.m_nMsg);
            if (nColumn == 1) return AfxDbcText(g.m_szName);
            if (nColumn == 2) return QString::number(g.m_nRepetitions);
            QStringList names;
            // An index without a signal keeps its place as an empty name: A, an unknown one and C
            // read "A, , C".
            for (int32_t n : g.m_vecSig) names << NameAt(m_pDB->m_vecSig, n);
            return names.join(QStringLiteral(", "));
        }
        case kEnvVars: {
            const DBCENVVAR_T& v = m_pDB->m_vecEnvVar[i];
            switch (nColumn) {
                case 0:
                    return AfxDbcText(v.m_szName);
                case 1:
                    // Only 1 and 2 are told apart; each other value, 0 included, reads as integer.
                    return v.m_nType == 1   ? QCoreApplication::translate("CPrjTAB", "float")
                           : v.m_nType == 2 ? QCoreApplication::translate("CPrjTAB", "string")
                                            : QCoreApplication::translate("CPrjTAB", "integer");
                case 2:
                    return Number(v.m_dMin);
                case 3:
                    return Number(v.m_dMax);
                case 4:
                    return AfxDbcQuoted(v.m_szUnit);
                case 5:
                    return Number(v.m_dInitial);
                case 6:
                    return QString::number(v.m_nID);
                case 7: {
                    // The access value is the index here, so the order of the words matters. The
                    // array holds the untranslated words, and the lookup translates them.
                    static const char* const kAccess[] = {QT_TRANSLATE_NOOP("CPrjTAB", "unrestricted"),
                                                          QT_TRANSLATE_NOOP("CPrjTAB", "read"),
                                                          QT_TRANSLATE_NOOP("CPrjTAB", "write"),
                                                          QT_TRANSLATE_NOOP("CPrjTAB", "read and write")};
                    QString text = v.m_nAccess >= 0 && v.m_nAccess < 4
                                       ? QCoreApplication::translate("CPrjTAB", kAccess[v.m_nAccess])
                                       : QString();
                    // Both texts are filled in by one call, so a place marker inside one of them
                    // is left alone. An access of 3 with the type text T reads "read and write
                    // (T)"; outside 0 to 3 only the part in brackets has content.
                    return QStringLiteral("%1 (%2)").arg(text, AfxDbcText(v.m_szAccessType));
                }
                case 8:
                    return AfxDbcText(v.m_szAccessNodes);
                case 9:
                    return AfxDbcQuoted(v.m_szComment);
                case 10:
                    return EntriesText(v.m_szValueDesc);
                case 11: {
                    QStringList attrs;
                    for (const DBCAttribute& a : v.m_vecAttr)
                        attrs << QStringLiteral("%1 = %2").arg(AfxDbcQuoted(a.m_szName),
                                                               CAttrListModel::ValueText(a, a.m_szValue));
                    return attrs.join(QStringLiteral(", "));
                }
                default:
                    return {};
            }
        }
        case kRelAttrs: {
            const DBCRELATTR_T& r = m_pDB->m_vecRelAttr[i];
            switch (nColumn) {
                case 0:
                    return AfxDbcQuoted(r.m_attr.m_szName);
                case 1:
                    return QString::fromLatin1(RelKindKeyword(r.m_nKind));
                case 2:
                    return NameAt(m_pDB->m_vecNode, r.m_nNode);
                case 3:
                    // The kind of relation decides which index of the record is looked up: the
                    // environment variable, the message and its signal as "Message.Signal", or for
                    // the remaining kinds the message alone.
                    if (r.m_nKind == rkNodeEnv) return NameAt(m_pDB->m_vecEnvVar, r.m_nEnvVar);
                    if (r.m_nKind == rkNodeSig)
                        return QStringLiteral("%1.%2").arg(NameAt(m_pDB->m_vecMsg, r.m_nMsg),
                                                           NameAt(m_pDB->m_vecSig, r.m_nSig));
                    return NameAt(m_pDB->m_vecMsg, r.m_nMsg);
                case 4:
                    return CAttrListModel::ValueText(r.m_attr, r.m_attr.m_szValue);
                case 5:
                    // Goes through the same formatting as the value, with only the raw text
                    // exchanged, so the two columns can be compared by eye.
                    return CAttrListModel::ValueText(r.m_attr, r.m_attr.m_szDefault);
                default:
                    return {};
            }
        }
        default:
            return {};
    }
}

bool CProjectTableModel::SortNumber(int nItem, int nColumn, double& rValue) const {
    if (!m_pDB || nItem < 0 || nItem >= RowCount(*m_pDB, m_nTable)) return false;
    const size_t i = static_cast<size_t>(nItem);
    if (m_nTable == kEnvVars) {
        const DBCENVVAR_T& v = m_pDB->m_vecEnvVar[i];
        switch (nColumn) {
            case 2:
                rValue = v.m_dMin;
                return true;
            case 3:
                rValue = v.m_dMax;
                return true;
            case 5:
                rValue = v.m_dInitial;
                return true;
            case 6:
                rValue = static_cast<double>(v.m_nID);
                return true;
            default:
                break;
        }
    }
    // The other tables and columns are parsed from their text: "3" gives 3, while "Off" gives
    // false and sorts after the numbers.
    return CReportModel::SortNumber(nItem, nColumn, rValue);
}

QString ProjectVersionText(const CDBCFileParsa& db) {
    QStringList parts;
    // Tested without its quotes, so a version that consists of the quotes alone counts as not
    // given.
    if (!Unquote(db.m_szVersion).empty())
        parts << QCoreApplication::translate("CPrjTAB", "Version: %1").arg(AfxDbcQuoted(db.m_szVersion));
    const DBCBITTIMING_T& bt = db.m_bitTiming;
    // A negative rate means that none was read; then the bit timing's own text is shown, if there
    // is one. A rate of 500000 with the registers 1 and 2 reads "Bit timing: 500000 bit/s, BTR 1,
    // 2".
    if (bt.m_nBaudrate >= 0) {
        QString text = QCoreApplication::translate("CPrjTAB", "Bit timing: %1 bit/s").arg(bt.m_nBaudrate);
        if (bt.m_nBTR1 >= 0 || bt.m_nBTR2 >= 0)
            text += QStringLiteral(", BTR %1, %2").arg(bt.m_nBTR1).arg(bt.m_nBTR2);
        parts << text;
    } else if (!db.m_bitTiming.m_szText.empty()) {
        parts << QCoreApplication::translate("CPrjTAB", "Bit timing: %1")
                     .arg(AfxDbcText(db.m_bitTiming.m_szText));
    }
    return parts.join(QStringLiteral("    "));
}
