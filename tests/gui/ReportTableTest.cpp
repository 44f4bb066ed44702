// What every list of the panes does alike: columns fitted to a sample of
// their rows up to a cap, the user's widths kept across runs, sorting by the
// headings, tooltips for cut cells, and copying the selected rows.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>

#include "DetailControls.h"
#include "DetailFixture.h"
#include "ReportModel.h"
#include "ReportTable.h"
#include "TextForms.h"
#include "WinApp.h"

namespace {

// Widths that the headings fit in.
const LISTCOLUMN kColumns[] = {
    {"I", Qt::AlignHCenter, 20, SORT_NUMBER},
    {"Name", Qt::AlignLeft, 60},
    {"Value", Qt::AlignLeft, 60, SORT_NUMBER},
};

// Rows of a name and a number; counts how many cell texts the list asks for.
class CTestModel : public CReportModel {
public:
    CTestModel() : CReportModel(kColumns, 3) {}

    void SetRows(std::vector<std::pair<QString, double>> rows) {
        BeginReset();
        m_rows = std::move(rows);
        EndReset(static_cast<int>(m_rows.size()));
    }
    QString ItemText(int nItem, int nColumn) const override {
        ++m_nTexts;
        if (onText) onText(nItem);
        if (static_cast<size_t>(nItem) >= m_rows.size()) return {};
        const auto& [name, value] = m_rows[static_cast<size_t>(nItem)];
        return nColumn == 0   ? QString::number(nItem)
               : nColumn == 1 ? name
                              : QString::fromStdString(ShortestNumber(value));
    }

    mutable int m_nTexts = 0;
    std::function<void(int nItem)> onText;  // what happens while a text is asked for

private:
    std::vector<std::pair<QString, double>> m_rows;
};

class ReportTableTest : public CAppTest {
protected:
    void SetUp() override {
        AfxGetApp()->OpenSettings()->clear();
        MakeList();
    }

    // A list as the pages make one, 700 x 200 on screen.
    void MakeList() {
        list.reset(CreateReportList(nullptr, DluRect(0, 0, 10, 10)));
        table = new CReportTable(list.get(), &model, QStringLiteral("TestList"));
        watch.Watch(&model);
        list->resize(700, 200);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }

    int Width(int nColumn) { return list->horizontalHeader()->sectionSize(nColumn); }
    void ClickHeading(int nColumn) {
        QHeaderView* header = list->horizontalHeader();
        int x = header->sectionViewportPosition(nColumn) + header->sectionSize(nColumn) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // What a tooltip shows over a cell (empty for none).
    QString TipAt(int nRow, int nColumn) {
        QRect r = list->visualRect(model.index(nRow, nColumn));
        QHelpEvent e(QEvent::ToolTip, r.center(), list->viewport()->mapToGlobal(r.center()));
        WithoutRaiseWarnings([&] { QApplication::sendEvent(list->viewport(), &e); });
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    CTestModel model;
    CModelWatch watch;
    std::unique_ptr<QTableView> list;
    CReportTable* table = nullptr;
};

TEST_F(ReportTableTest, ColumnsOpenAtTheirWidthsAndWidenToTheirTextsUpToACap) {
    model.SetRows({{"a", 1}, {"b", 2}});
    EXPECT_EQ(Width(1), 60);
    EXPECT_EQ(Width(2), 60);

    // A long name widens its column so that it shows whole; a longer one
    // stops at the cap, and the list keeps its rows' height.
    QString longName = QStringLiteral("Vehicle_Speed_Over_Ground_Filtered");
    model.SetRows({{"a", 1}, {longName, 0.000244140625}});
    int needed = list->fontMetrics().horizontalAdvance(longName);
    EXPECT_GT(Width(1), needed);
    EXPECT_LT(Width(1), needed + 30);
    EXPECT_GT(Width(2), list->fontMetrics().horizontalAdvance("0.000244140625"));
    model.SetRows({{QString(200, QLatin1Char('W')), 1}});
    EXPECT_EQ(Width(1), table->MaxAutoWidth());
    EXPECT_GE(table->MaxAutoWidth(), 40 * list->fontMetrics().averageCharWidth());

    // A list refilled with short texts opens at its widths again.
    model.SetRows({{"a", 1}});
    EXPECT_EQ(Width(1), 60);
}

TEST_F(ReportTableTest, UnderAFitWidthTheColumnsShareItEmptyOnesAndTheWidestTextsFirst) {
    // Name, a number, and a column the rows leave empty.
    static const LISTCOLUMN kThree[] = {
        {"Name", Qt::AlignLeft, 60}, {"Value", Qt::AlignLeft, 90}, {"Long empty heading", Qt::AlignLeft, 60}};
    class CThreeModel : public CReportModel {
    public:
        CThreeModel() : CReportModel(kThree, 3) {}
        void Fill(int nRows) {
            BeginReset();
            EndReset(nRows);
        }
        QString ItemText(int nItem, int nColumn) const override {
            return nColumn == 0   ? QStringLiteral("Signal_name_long_enough_to_be_cut_%1").arg(nItem)
                   : nColumn == 1 ? QStringLiteral("12.5")
                                  : QString();
        }
    } three;
    QTableView view;
    CReportTable* t = new CReportTable(&view, &three, QStringLiteral("FitList"));
    view.show();  // a hidden list measures its rows when it is shown
    three.Fill(3);
    QHeaderView* header = view.horizontalHeader();
    auto Sizes = [header] {
        std::vector<int> v;
        for (int c = 0; c < header->count(); ++c) v.push_back(header->sectionSize(c));
        return v;
    };
    auto Total = [&] {
        const std::vector<int> v = Sizes();
        return std::accumulate(v.begin(), v.end(), 0);
    };
    const std::vector<int> open = Sizes();
    const int total = Total();
    ASSERT_GT(open[0], view.fontMetrics().horizontalAdvance(three.ItemText(0, 0)));
    ASSERT_EQ(open[1], 90);  // its opening width, wider than "12.5" needs

    t->SetFitWidth(total + 50);  // room for them as they open
    EXPECT_EQ(Sizes(), open);
    t->SetFitWidth(total - 10);  // the number gives up its opening width
    EXPECT_LT(Sizes()[1], 90);
    EXPECT_GT(Sizes()[1], view.fontMetrics().horizontalAdvance("12.5"));
    EXPECT_EQ(Sizes()[0], open[0]);
    EXPECT_EQ(Sizes()[2], open[2]);
    t->SetFitWidth(total - 100);  // the empty column's heading is cut
    EXPECT_LT(Sizes()[2], open[2]);
    EXPECT_GE(Sizes()[2], CReportTable::kMinEmptyChars * header->fontMetrics().averageCharWidth());
    EXPECT_EQ(Sizes()[0], open[0]);
    EXPECT_LE(Total(), total - 100);
    const int fit = t->MinFitWidth() + 20;  // the long names are cut, to the room there is
    t->SetFitWidth(fit);
    EXPECT_LT(Sizes()[0], open[0]);
    EXPECT_GE(Sizes()[0], CReportTable::kMinFitChars * view.fontMetrics().averageCharWidth());
    EXPECT_EQ(Total(), fit);
    // Less room than the least they take: at their least, the rest scrolls.
    t->SetFitWidth(t->MinFitWidth() - 30);
    EXPECT_EQ(Total(), t->MinFitWidth());
    t->SetFitWidth(0);
    EXPECT_EQ(Sizes(), open);
}

TEST_F(ReportTableTest, ALongListIsMeasuredOnASampleOfItsRows) {
    std::vector<std::pair<QString, double>> rows(200000, {QStringLiteral("short"), 1});
    rows[150000].first = QStringLiteral("a_rather_long_signal_name");  // 150000 = 48 * 200000 / 64
    model.m_nTexts = 0;
    model.SetRows(std::move(rows));
    EXPECT_LT(model.m_nTexts, 3 * 200);  // rows in sight and 64 others, three columns each
    EXPECT_GT(Width(1), list->fontMetrics().horizontalAdvance("a_rather_long_signal_name"));
}

// A list that is not shown (another page's) reads none of its rows to size
// its columns until it is shown, and then fits them as a shown list does.
TEST_F(ReportTableTest, AHiddenListMeasuresItsRowsWhenShown) {
    std::vector<std::pair<QString, double>> rows(1000, {QStringLiteral("short"), 1});
    rows[500].first = QStringLiteral("a_rather_long_signal_name");  // 500 = 32 * 1000 / 64, a sampled row
    list->hide();
    model.m_nTexts = 0;
    model.SetRows(std::move(rows));
    // The model tester of the fixture reads a few.
    EXPECT_LT(model.m_nTexts, 10);
    EXPECT_LT(Width(1), list->fontMetrics().horizontalAdvance("a_rather_long_signal_name"));
    list->show();
    EXPECT_GT(model.m_nTexts, 64);
    EXPECT_GT(Width(1), list->fontMetrics().horizontalAdvance("a_rather_long_signal_name"));
}

TEST_F(ReportTableTest, WidthsTheUserSetsAreKeptAcrossRuns) {
    model.SetRows({{"a", 1}});
    // Drag the right edge of the Name heading 50 pixels further.
    QHeaderView* header = list->horizontalHeader();
    QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(50, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(50, 0));
    ASSERT_EQ(Width(1), 110);
    EXPECT_TRUE(table->IsUserSized(1));
    EXPECT_FALSE(table->IsUserSized(2));

    // The user's width wins over the texts; the other columns still fit them.
    model.SetRows({{QString(60, QLatin1Char('W')), 123456789012345}});
    EXPECT_EQ(Width(1), 110);
    EXPECT_GT(Width(2), 60);

    // A list of the same name in the next run opens with that width.
    list.reset();
    MakeList();
    EXPECT_EQ(Width(1), 110);
    EXPECT_GT(Width(2), 60);
    EXPECT_TRUE(table->IsUserSized(1));
}

TEST_F(ReportTableTest, HeadingClicksSortAndAThirdClickRestoresFileOrder) {
    model.SetRows({{"beta", 10}, {"Alpha", 2}, {"gamma", 100}, {"alpha", -1e-05}, {"Delta", 2}});
    auto names = [&] { return ColumnTexts(&model, 1); };
    const QStringList fileOrder{"beta", "Alpha", "gamma", "alpha", "Delta"};
    // Keep a selection on "gamma": it follows its row through every sort.
    list->selectionModel()->select(model.index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);

    ClickHeading(2);  // numbers numerically, equal ones in file order
    EXPECT_EQ(ColumnTexts(&model, 2), QStringList({"-1e-05", "2", "2", "10", "100"}));
    EXPECT_EQ(names(), QStringList({"alpha", "Alpha", "Delta", "beta", "gamma"}));
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList({model.index(4, 0)}));
    ClickHeading(2);  // reversed
    EXPECT_EQ(ColumnTexts(&model, 2), QStringList({"100", "10", "2", "2", "-1e-05"}));
    ClickHeading(2);  // file order again
    EXPECT_EQ(names(), fileOrder);
    EXPECT_EQ(list->horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList({model.index(2, 0)}));

    ClickHeading(1);  // texts without regard to case
    EXPECT_EQ(names(), QStringList({"Alpha", "alpha", "beta", "Delta", "gamma"}));
    // The index column sorts by file position: ascending is file order.
    ClickHeading(0);
    EXPECT_EQ(names(), fileOrder);
    ClickHeading(0);
    EXPECT_EQ(names(), QStringList({"Delta", "alpha", "gamma", "Alpha", "beta"}));

    // New rows come in sorted the same way.
    model.SetRows({{"x", 1}, {"y", 2}});
    EXPECT_EQ(names(), QStringList({"y", "x"}));
}

TEST_F(ReportTableTest, CutCellsShowTheirWholeTextInATooltip) {
    QString longName(60, QLatin1Char('n'));
    model.SetRows({{"short", 1}, {longName, 2}});
    EXPECT_EQ(TipAt(0, 1), "");
    EXPECT_EQ(TipAt(1, 1), longName);  // the column stops at the cap and cuts it
    list->setColumnWidth(2, 12);
    EXPECT_EQ(TipAt(1, 2), "2");
}

TEST_F(ReportTableTest, CopyGivesTheSelectedRowsAsTabSeparatedTextUnderTheHeadings) {
    model.SetRows({{"beta", 10}, {"al\tpha", 2}, {"gamma", 100}});
    EXPECT_FALSE(table->HasSelection());
    table->SortByColumn(2, false);
    // Rows 0 and 2 as the list shows them, chosen with the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(2, 1)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(model.index(0, 1)).center());
    ASSERT_TRUE(table->HasSelection());
    const QString expected = QStringLiteral("I\tName\tValue\n2\tgamma\t100\n1\tal pha\t2\n");
    EXPECT_EQ(table->SelectionText(), expected);

    QApplication::clipboard()->clear();
    list->setFocus();
    QTest::keySequence(list.get(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);

    // From a pane: the focused list, or a focused box's selected text.
    QWidget pane;
    list->setParent(&pane);
    auto* box = new QPlainTextEdit(QStringLiteral("a comment"), &pane);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_TRUE(CReportTable::CanCopyFocus(&pane));
    list->clearSelection();
    EXPECT_FALSE(CReportTable::CanCopyFocus(&pane));
    box->setFocus();
    EXPECT_FALSE(CReportTable::CanCopyFocus(&pane));
    box->selectAll();
    EXPECT_TRUE(CReportTable::CopyFocus(&pane));
    EXPECT_EQ(QApplication::clipboard()->text(), "a comment");
    list->setParent(nullptr);
}

TEST_F(ReportTableTest, ExportWritesWhatTheListShowsInItsOrder) {
    model.SetRows({{"beta", 10}, {"a, \"quoted\" one", 2.5}, {"gamma", 100}, {"delta", 7}});
    table->SortByColumn(2, false);
    list->setRowHidden(2, true);  // a filtered-out row (delta) stays out
    const std::unique_ptr<QMenu> menu(table->MakeContextMenu(list.get()));
    QStringList actions;
    for (QAction* a : menu->actions()) actions << a->text();
    EXPECT_EQ(actions, QStringList({"Copy", "Export\u2026"}));

    const QString dir = QString::fromStdString(::testing::TempDir());
    const QString csv = dir + QStringLiteral("/velmora_list_%1.csv").arg(QCoreApplication::applicationPid());
    QString error;
    ASSERT_TRUE(table->ExportTo(csv, error)) << error.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "I,Name,Value\r\n2,gamma,100\r\n0,beta,10\r\n1,\"a, \"\"quoted\"\" one\",2.5\r\n");

    // An XLSX workbook, and a place that cannot be written, named.
    const QString xlsx =
        dir + QStringLiteral("/velmora_list_%1.xlsx").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(table->ExportTo(xlsx, error)) << error.toStdString();
    QFile book(xlsx);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    EXPECT_EQ(book.read(2), "PK");
    EXPECT_FALSE(table->ExportTo(QStringLiteral("/proc/no/list.csv"), error));
    EXPECT_TRUE(error.startsWith("/proc/no/list.csv: ")) << error.toStdString();
}

// A list that changes while it is exported (a reload while the progress
// dialog takes its events) stops the export: no file, and a reason.
TEST_F(ReportTableTest, AListThatChangesStopsItsExport) {
    std::vector<std::pair<QString, double>> rows;
    for (int i = 0; i < 20000; ++i) rows.emplace_back(QStringLiteral("row %1").arg(i), i);
    model.SetRows(rows);
    model.onText = [this](int nItem) {
        if (nItem == 9000) model.SetRows({{"left", 1}});
    };
    const QString dir = QString::fromStdString(::testing::TempDir());
    for (const char* suffix : {"csv", "xlsx"}) {
        model.SetRows(rows);
        const QString path = dir + QStringLiteral("/velmora_changed_%1.%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QLatin1String(suffix));
        QString error;
        EXPECT_FALSE(table->ExportTo(path, error)) << suffix;
        EXPECT_EQ(error, QStringLiteral("The list changed while it was being exported")) << suffix;
        EXPECT_FALSE(QFile::exists(path)) << suffix;
        EXPECT_TRUE(
            QDir(dir).entryList({QStringLiteral(".velmora_changed_*")}, QDir::Hidden | QDir::Files).isEmpty())
            << suffix;
        EXPECT_EQ(model.rowCount(), 1);
    }
    model.onText = {};
}

}  // namespace
