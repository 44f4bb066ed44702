// The Trace sheet's Frames list as a table with a scroll bar of its own: the
// bar counts the list's positions (ten million as easily as ten) and moves
// the model's window of rows, so the table only ever holds the rows in sight.
// The wheel, the arrow and page keys, Home and End move through the whole
// list; the chosen frame is kept by its position, whatever the window shows.
#pragma once

#include <QWidget>
#include <cstdint>

class CTraceFrameModel;
class QScrollBar;
class QTableView;

class CTraceFrameTable : public QWidget {
    Q_OBJECT
public:
    explicit CTraceFrameTable(CTraceFrameModel* pModel, QWidget* pParent = nullptr);

    QTableView* View() const { return m_pView; }
    QScrollBar* ScrollBar() const { return m_pBar; }
    // Chooses the frame at list position nPos, scrolled into sight; as a
    // click on it does, frameChosen follows unless bQuiet.
    void SelectPos(std::size_t nPos, bool bQuiet = false);
    // The chosen frame's position; -1 for none.
    int64_t CurrentPos() const { return m_nCurrent; }

signals:
    void frameChosen(std::size_t nPos);

protected:
    bool eventFilter(QObject* pWatched, QEvent* e) override;

private:
    // The rows that fit, the bar's range and the window, for the list and size now.
    void Fit();
    void OnScrolled(int nValue);
    // The view's current row where the chosen frame is in the window, none elsewhere.
    void ShowCurrent();
    int FullRows() const;

    CTraceFrameModel* m_pModel;
    QTableView* m_pView;
    QScrollBar* m_pBar;
    int64_t m_nCurrent = -1;
    bool m_bMoving = false;  // the window moves: the view's row changes are not the user's
};
