// The "Trace" sheet: a recorded log read against the open database — the
// messages it holds with their statistics, every frame, the decoded signals
// of the frame chosen, and plots of any signals over one time axis. The log
// outlives the database: when the file is closed, reloaded or replaced the
// sheet lets go of the old one and decodes again against the one shown.
#pragma once

#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <vector>

#include "LogStats.h"
#include "TracePlot.h"
#include "View.h"

class CDBCFileParsa;
class CFrameDecoder;
class CFrameSigModel;
class CTraceFrameTable;
class CTraceFrameModel;
class CTraceMsgModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTreeView;

class CTraceView : public CViewWnd {
    Q_OBJECT
public:
    explicit CTraceView(QWidget* pParent = nullptr);
    ~CTraceView() override;

    // Shows a log read from strPath, decoded against the open database.
    void SetLog(std::unique_ptr<CLogStore> pStore, LOGSTATS_T stats, const QString& strPath);
    // Lets go of the log and closes the sheet.
    void CloseTrace();

    // Plots a signal (MESSAGE.SIGNAL, or its index) in lane nLane (-1: a new one).
    bool PlotSignal(const QString& strName, int nLane = -1);
    bool PlotSignal(int nSig, int nLane = -1);

    const CLogStore* Store() const { return m_pStore.get(); }
    const LOGSTATS_T& Stats() const { return m_stats; }
    QString LogPath() const { return m_strPath; }
    CTraceMsgModel* MessageModel() const { return m_pMsgModel; }
    CTraceFrameModel* FrameModel() const { return m_pFrameModel; }
    CFrameSigModel* SignalModel() const { return m_pSigModel; }
    QTableView* MessageTable() const { return m_pMsgTable; }
    CTraceFrameTable* FrameTable() const { return m_pFrameTable; }
    CTracePlot* Plot() const { return m_pPlot; }
    QLineEdit* Filter() const { return m_pFilter; }

    // The bit-change counts of the pair a selected message row shows, for
    // the heat map of MsgView's grid; empty without one.
    const std::vector<uint32_t>& HeatMap() const { return m_vecHeat; }
    int HeatMapMessage() const { return m_nHeatMsg; }

    void OnDraw(CDC*) override {}
    // After an open or reload: decodes again against the database shown.
    void OnInitialUpdate() override;

protected:
    void changeEvent(QEvent* e) override;

private:
    void RetranslateUi();
    // Decodes against the database now shown (none: names and plots go).
    void Bind();
    void Unbind();
    void UpdateSummary();
    void OnMessageRows();
    // The frame at position nPos of the Frames list was chosen.
    void OnFrame(std::size_t nPos);
    // MsgView's grid shades the bits of the selected pair by their changes.
    void ShowHeatMap();
    // MsgView's grid and decoded list show its message's frame at the cursor.
    void ShowCursorFrame();
    void OnHubSelected(int nKind, int nIndex);
    // The Problems page lists the log's skipped lines under its name, or no longer.
    void ShowProblems(bool bShow);
    // The detail pages' signal lists get Plot in their context menus.
    void OfferPlotInDetails();
    bool MakeTrace(int nSig, CTracePlot::Trace& rTrace);
    // The plots and their signals, as kept per database file.
    QVariantList Layout() const;
    void SaveLayout() const;
    void RestoreLayout(const QVariantList& plots);
    QString LayoutKey() const;

    std::unique_ptr<CLogStore> m_pStore;
    LOGSTATS_T m_stats;
    QString m_strPath;
    const CDBCFileParsa* m_pDb = nullptr;
    std::unique_ptr<CFrameDecoder> m_pDecoder;  // over m_pDb
    QString m_strDbPath;
    std::map<int, std::shared_ptr<const CSignalSeries>> m_mapSeries;
    std::vector<uint32_t> m_vecHeat;
    int m_nHeatMsg = -1;
    // The plots while the database is read again, for the same file.
    QVariantList m_keptLayout;
    QString m_strKeptDbPath;
    bool m_bRestoring = false;
    bool m_bSyncing = false;

    QLabel* m_pSummary;
    QLineEdit* m_pFilter;
    QPushButton* m_pClose;
    CTraceMsgModel* m_pMsgModel;
    CTraceFrameModel* m_pFrameModel;
    CFrameSigModel* m_pSigModel;
    QTableView* m_pMsgTable;
    CTraceFrameTable* m_pFrameTable;
    QTableView* m_pSigTable;
    CTracePlot* m_pPlot;
};

// Adds Plot for signal nSig (none when negative) to a context menu, when the
// window of pFrom shows a Trace sheet: the signal goes onto a plot of its own.
void AddPlotAction(QMenu* pMenu, QWidget* pFrom, int nSig);
