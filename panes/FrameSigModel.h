// The signals of a decoded frame as a list: each signal in the frame with
// its raw value, physical value, unit and value description, values
// outside the signal's range marked. Physical values and value texts are
// edited in place; the model only asks for the value to be written (the page
// that owns the frame encodes it and gives the model the frame again).
#pragma once

#include <QStyledItemDelegate>
#include <vector>

#include "FrameDecoder.h"
#include "ReportModel.h"

class CDBCFileParsa;

class CFrameSigModel : public CReportModel {
    Q_OBJECT
public:
    enum { COL_NAME, COL_RAW, COL_PHYSICAL, COL_UNIT, COL_VALUE, COL_COUNT };

    explicit CFrameSigModel(QObject* pParent = nullptr);

    // The signals of a frame of pDB's: those in the frame (multiplexed
    // signals the frame does not select are left out), in signal order.
    void SetFrame(const CDBCFileParsa* pDB, const DECODEDFRAME_T& frame, int nBytes);
    void Clear();

    // The database index of an item's signal; -1 for none.
    int SignalOf(int nItem) const;
    const DECODEDSIG_T* Decoded(int nItem) const;
    // The value descriptions of an item's signal, for picking one.
    std::vector<std::pair<int64_t, QString>> ValueTexts(int nItem) const;

signals:
    // A value was entered for signal nSig: a QString as typed in the
    // physical column, or the raw value (qlonglong) of a picked value text.
    void valueEntered(int nSig, const QVariant& value);

public:  // CReportModel
    QString ItemText(int nItem, int nColumn) const override;
    QString ExtraTip(int nItem, int nColumn) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A signal drags onto a plot of the Trace sheet.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

protected:
    bool SortNumber(int nItem, int nColumn, double& rValue) const override;

private:
    const CDBCFileParsa* m_pDB = nullptr;
    DECODEDFRAME_T m_frame;
    int m_nBytes = 0;            // the frame's payload length
    std::vector<int> m_vecItem;  // item -> position in m_frame.m_vecSig
};

// Edits the value column with a list of the signal's value texts.
class CFrameValueDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override;
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& index) const override;
};
