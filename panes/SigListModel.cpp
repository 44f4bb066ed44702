#include "SigListModel.h"

#include "TextCodec.h"

namespace {

const LISTCOLUMN kColumns[CSigListModel::COL_COUNT] = {
    {"I", Qt::AlignHCenter, 20},      {"MSG", Qt::AlignHCenter, 40},    {"Name", Qt::AlignLeft, 40},
    {"Type", Qt::AlignLeft, 40},      {"StartBit", Qt::AlignLeft, 60},  {"Size", Qt::AlignLeft, 40},
    {"ByteOrder", Qt::AlignLeft, 70}, {"ValueType", Qt::AlignLeft, 70}, {"Factor", Qt::AlignLeft, 60},
    {"VOffset", Qt::AlignLeft, 60},   {"Minimum", Qt::AlignLeft, 60},   {"Maximum", Qt::AlignLeft, 60},
    {"Unit", Qt::AlignLeft, 60},      {"Receiver", Qt::AlignLeft, 100}, {"SigvalType", Qt::AlignLeft, 80},
};

QString Fixed6(double d) {
    return QString::asprintf("%f", d);
}

}  // namespace

CSigListModel::CSigListModel(QObject* pParent) : QAbstractTableModel(pParent) {}

const LISTCOLUMN* CSigListModel::Columns() {
    return kColumns;
}

void CSigListModel::SetDatabase(const CDBCFileParsa* pDB) {
    beginResetModel();
    m_pDB = pDB;
    m_nRows = pDB ? static_cast<int>(pDB->m_vecSig.size()) : 0;
    endResetModel();
}

int CSigListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_nRows;
}

int CSigListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : COL_COUNT;
}

QString CSigListModel::CellText(int nSig, int nColumn) const {
    const DBCSIG_T& s = m_pDB->m_vecSig[nSig];
    switch (nColumn) {
        case 0:
            return QString::number(nSig);
        case 1:
            return s.m_nMsg >= 0 && s.m_nMsg < static_cast<int>(m_pDB->m_vecMsg.size())
                       ? AfxDbcText(m_pDB->m_vecMsg[s.m_nMsg].m_szName)
                       : QString();
        case 2:
            return AfxDbcText(s.m_szName);
        case 3:
            return s.m_nMuxType != 0 ? QStringLiteral("M") : QStringLiteral("N");
        case 4:
            return QString::number(s.m_nStartBit);
        case 5:
            return QString::number(s.m_nBitLen);
        case 6:
            return s.m_nByteOrder != 0 ? QStringLiteral("L") : QStringLiteral("B");
        case 7:
            return QString::number(s.m_nValueType);
        case 8:
            return Fixed6(s.m_dFactor);
        case 9:
            return Fixed6(s.m_dOffset);
        case 10:
            return Fixed6(s.m_dMin);
        case 11:
            return Fixed6(s.m_dMax);
        case 12:
            return AfxDbcText(s.m_szUnit);
        case 13:
            return AfxDbcText(s.m_szReceiver);
        case 14:
            return QString::number(s.m_nSigValType);
        default:
            return {};
    }
}

QVariant CSigListModel::data(const QModelIndex& index, int role) const {
    // The row count is fixed when the list is filled; a database that shrank
    // since (it never does between a fill and the next clear) shows nothing.
    if (!index.isValid() || !m_pDB || index.row() >= static_cast<int>(m_pDB->m_vecSig.size())) return {};
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(kColumns[index.column()].nAlign | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return CellText(index.row(), index.column());
}

QVariant CSigListModel::headerData(int nSection, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || nSection < 0 || nSection >= COL_COUNT) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(kColumns[nSection].pszHeading);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(kColumns[nSection].nAlign | Qt::AlignVCenter);
    return {};
}
