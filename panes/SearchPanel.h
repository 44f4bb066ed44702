// The search box above the database tree and its results list: a query runs
// on a worker thread as the user types, the list shows the first results with
// the match highlighted, and choosing one selects it through the selection
// hub. It also lists what "Used by" finds for an object.
#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "EngineText.h"
#include "PaneRegistry.h"

class CDBCFileParsa;
class CSearchQuery;
class QLabel;
class QLineEdit;
class QListView;
struct DBCSEARCHHIT_T;
class CSearchEngine;

// One result as the list shows it.
struct SEARCHROW_T {
    int nKind = 0;  // DBCSearchKind
    int nObject = -1;
    QString strName, strId, strField, strText;
    int nMatchPos = 0, nMatchLen = 0;  // in strText
};

// The rows of the results list, read by the list's delegate.
class CSearchResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1 };
    using QAbstractListModel::QAbstractListModel;
    void SetRows(std::vector<SEARCHROW_T> vecRow);
    const std::vector<SEARCHROW_T>& Rows() const { return m_vecRow; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<SEARCHROW_T> m_vecRow;
};

class CSearchPanel : public QWidget {
    Q_OBJECT
public:
    // The list shows this many results at most.
    static constexpr std::size_t kShown = 1000;

    explicit CSearchPanel(QWidget* pParent = nullptr);
    ~CSearchPanel() override;

    // The database to search, or null when there is none: a running search
    // is cancelled and waited for first, so the database may then change.
    void Attach(const CDBCFileParsa* pDB);
    // Shows the panel with the box focused and its text selected.
    void Open();
    // Hides the panel and gives the focus back to the tree.
    void Close();
    // Selects the next (nDelta 1) or previous (-1) result, round the end.
    void Step(int nDelta);
    // Lists what uses obj (a node, message or signal: FindUsedBy) and opens the panel.
    void ShowUsedBy(const CDbObject& obj);
    // Lists what uses a value table.
    void ShowValueTableUsers(int nValueTable);

    QLineEdit* GetEdit() const { return m_pEdit; }
    QListView* GetList() const { return m_pList; }
    QString GetStatusText() const;
    const CSearchResultModel& GetModel() const { return m_model; }
    // Whether a search is still running (its results not all shown).
    bool IsSearching() const { return m_bSearching; }
    // The object a result stands for in the panes; nothing for those they
    // do not show (a signal group shows as its message, the database as the bus).
    CDbObject ObjectOf(const SEARCHROW_T& row) const;

signals:
    // The panel was shown or hidden: the tree makes room for it.
    void shownChanged();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* pWatched, QEvent* e) override;

private:
    void RetranslateUi();
    void OnTextChanged();
    void Cancel();
    void ShowRows(uint64_t nGeneration, std::vector<SEARCHROW_T> vecRow, std::size_t nTotal, bool bCounted);
    void ShowStatus();
    static QString CountText(std::size_t nCount);
    void Activate(int nRow);
    void ShowHits(const std::vector<DBCSEARCHHIT_T>& vecHit, const QString& strTitle);

    QLineEdit* m_pEdit;
    QLabel* m_pStatus;
    QListView* m_pList;
    CSearchResultModel m_model;

    const CDBCFileParsa* m_pDB = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_bCancel{false};
    uint64_t m_nGeneration = 0;
    bool m_bSearching = false;
    std::size_t m_nTotal = 0;
    bool m_bCounted = true;
    CEngineText m_error;  // why the query does not parse, shown in the language of the moment
    QString m_strUsedBy;  // the title of a "Used by" list, empty for a search
};
