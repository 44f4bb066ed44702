// The Compare sheet: File > Compare with... beside the database, a changed
// message selected with both grids and its field changes, the filter, the
// release notes, and the sheet letting go when the open file goes.
#include <QCheckBox>
#include <functional>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "CompareView.h"
#include "MSGSIGStatic.h"
#include "ShellFixture.h"
#include "VelmoraDoc.h"
#include "resource.h"

namespace {

// Built from the source folder, so the tests find the fixtures whatever the working directory is.
const QString kOld = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/compare_old.dbc");
const QString kNew = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/compare_new.dbc");

class CompareSheetTest : public ShellTest {
protected:
    // Searches anew on each call and gives null when there is no sheet. The tests that end a
    // comparison rely on this, as a pointer kept from before could point to a deleted widget.
    CCompareView* Sheet() { return g_pMainTabView->findChild<CCompareView*>(); }
    CCompareView* OpenComparison() {
        // The order counts: the command is disabled until a database is open, and the file to
        // compare with has to be set before the command asks for it. The result can be null, so
        // callers check it.
        EXPECT_TRUE(theApp.OpenDocumentFile(kOld));
        nextOpenFile = kNew;
        frame->RouteCommand(ID_FILE_COMPARE);
        QApplication::processEvents();
        return Sheet();
    }
    // The tree row of an object, by its name, under a group.
    QModelIndex Row(CCompareView* pView, int nGroup, const QString& strName) {
        // Looks only at the direct children of the group and compares the whole text, id included,
        // as in "0x1A0 Engine_Data". An object that the filter hides is not found either and gives
        // an invalid index, which the filter checks below make use of.
        CCompareModel* pModel = pView->GetModel();
        const QModelIndex group = pModel->index(nGroup, 0);
        for (int r = 0; r < pModel->rowCount(group); ++r)
            if (pModel->index(r, 0, group).data().toString() == strName) return pModel->index(r, 0, group);
        return {};
    }
    static QString SigName(const CMSGSIGStatic* pGrid, int nSig) {
        // Grids mark signals by number, and this finds the name in the records the grid displays.
        // A signal that is not displayed gives an empty name.
        for (const SIGDISPlay& rec : pGrid->GetDisplayRecords())
            if (rec.m_nSig == nSig) return QString::fromStdString(rec.m_szName);
        return {};
    }
    // The names of the marked signals on a grid, with the change their colour tells.
    static QStringList Marks(const CMSGSIGStatic* pGrid) {
        // Works back from the colour to the change by trying all four kinds, giving entries such
        // as "RPM:修改". A colour that belongs to no kind adds nothing, so the list comes out too
        // short and the comparison fails.
        QStringList out;
        for (const auto& [nSig, color] : pGrid->GetMarkedSignals())
            for (int c = 0; c < 4; ++c)
                if (CCompareModel::ChangeColor(c) == color)
                    out << SigName(pGrid, nSig) + ':' + CCompareModel::ChangeText(c);
        // Sorted so that the order in which the grid keeps its marks does not matter; the expected
        // lists are written in sorted order.
        out.sort();
        return out;
    }
};

TEST_F(CompareSheetTest, OpensBesideTheDatabaseAndShowsAChangedMessage) {
    EXPECT_FALSE(Enabled(ID_FILE_COMPARE)) << "nothing to compare with before a file is open";
    CCompareView* pView = OpenComparison();
    ASSERT_TRUE(pView);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(Sheets().size(), 2u);
    EXPECT_EQ(Sheets()[1]->windowTitle(), "比较");
    EXPECT_EQ(g_pMainTabView->GetSheets()->GetActiveSheet(), pView);
    // Seven added and six removed. Only the start is compared, as the label may go on with further
    // counts.
    EXPECT_TRUE(
        pView->GetCountLabel()->text().startsWith("compare_old.dbc → compare_new.dbc：新增 7，删除 6"))
        << pView->GetCountLabel()->text().toStdString();

    // The clicks below aim at visualRect, so the tree needs a real size and a layout first.
    pView->resize(1400, 900);
    pView->show();
    QTreeView* pTree = pView->GetTree();
    // The first changed message shows at once; a click shows another.
    const QModelIndex other = Row(pView, CCompareModel::grMessages, "0x210 Frame_Fmt");
    ASSERT_TRUE(other.isValid());
    // Item views take their mouse events on the viewport, and visualRect is in viewport
    // coordinates as well.
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualRect(other).center());
    ASSERT_EQ(pTree->currentIndex(), other);
    // The shown message is an index into the open document's messages, because the old side of the
    // comparison is the open file.
    EXPECT_EQ(g_pDoc->m_DBCFile.m_vecMsg[pView->GetOldGrid()->GetShownMessage()].m_szName.str(), "Frame_Fmt");
    const QModelIndex msg = Row(pView, CCompareModel::grMessages, "0x1A0 Engine_Data");
    ASSERT_TRUE(msg.isValid());
    // Brings the row into the visible part, as a click outside the viewport would miss it.
    pTree->scrollTo(msg);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualRect(msg).center());
    EXPECT_EQ(pTree->currentIndex(), msg);

    // Both layouts of the message, each with the signals changed on its side.
    const CMSGSIGStatic* pOld = pView->GetOldGrid();
    const CMSGSIGStatic* pNew = pView->GetNewGrid();
    // Both are checked before use, since a negative value cannot serve as an index.
    ASSERT_GE(pOld->GetShownMessage(), 0);
    ASSERT_GE(pNew->GetShownMessage(), 0);
    EXPECT_EQ(g_pDoc->m_DBCFile.m_vecMsg[pOld->GetShownMessage()].m_szName.str(), "Engine_Data");
    // Removed appears only on the old side and Added only on the new one. A renamed signal is
    // marked on both, under the name it has there: OldName here, NewName in the other grid.
    // Changed signals are marked on both sides.
    EXPECT_EQ(Marks(pOld),
              QStringList({"OldName:重命名", "RPM:修改", "Removed:删除", "Sub:修改", "Temp:修改"}));
    EXPECT_EQ(Marks(pNew),
              QStringList({"Added:新增", "NewName:重命名", "RPM:修改", "Sub:修改", "Temp:修改"}));
    // The outline of the added signal is painted in its colour.
    const QImage image = const_cast<CMSGSIGStatic*>(pNew)->grab().toImage();
    int nGreen = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nGreen += QColor(image.pixel(x, y)) == CCompareModel::ChangeColor(dcAdded);
    // A threshold instead of an exact count, since the length of the outline depends on the size
    // of the grid.
    EXPECT_GT(nGreen, 20);

    // The message's field changes and its signals', one row each.
    QTableWidget* pFields = pView->GetFieldTable();
    // Each row becomes one line of object, field, old value and new value; column 1 is left out.
    // An object inside a message is written with the message's name before it, as in
    // Engine_Data.RPM.
    QStringList rows;
    for (int r = 0; r < pFields->rowCount(); ++r)
        rows << pFields->item(r, 0)->text() + " | " + pFields->item(r, 2)->text() + " | " +
                    pFields->item(r, 3)->text() + " | " + pFields->item(r, 4)->text();
    EXPECT_TRUE(rows.contains("Engine_Data | 周期时间 | 100 | 50")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("Engine_Data.RPM | 因子 | 0.25 | 0.5"));
    EXPECT_TRUE(rows.contains("Engine_Data.Grp | 重复次数 | 1 | 2"));
    EXPECT_EQ(EnglishTexts(pView), QStringList());
    // Every field and kind the comparison names has its Chinese word, so a
    // field the engine starts to write shows here first.
    for (const DBCDIFF_T& d : pView->GetDiffs()) {
        // A difference can come without a field name, and then there is nothing to translate.
        if (!d.m_strField.empty()) {
            EXPECT_NE(CCompareModel::FieldText(d.m_strField), QString::fromStdString(d.m_strField))
                << d.m_strField;
        }
        EXPECT_NE(CCompareModel::KindText(d.m_nKind), QString::fromUtf8(DiffKindKey(d.m_nKind)))
            << int(d.m_nKind);
        // "BusSpeed (database)": the objects a definition is for.
        if (d.m_nKind == dkAttrDef) {
            EXPECT_NE(CCompareModel::ObjectText(d), QString::fromStdString(d.m_strObject)) << d.m_strObject;
        }
    }

    // Only what was added: the message stays for its added signal, the changed ones go.
    for (int c : {dcRemoved, dcChanged, dcRenamed}) pView->GetChangeFilter(c)->setChecked(false);
    // The row is looked up again because filtering changes the rows of the model, and an index
    // from before may no longer fit.
    const QModelIndex kept = Row(pView, CCompareModel::grMessages, "0x1A0 Engine_Data");
    ASSERT_TRUE(kept.isValid());
    ASSERT_EQ(pView->GetModel()->rowCount(kept), 1);
    EXPECT_EQ(pView->GetModel()->index(0, 0, kept).data().toString(), "Added");
    EXPECT_FALSE(Row(pView, CCompareModel::grMessages, "0x300 Dropped_Msg").isValid());
    EXPECT_TRUE(Row(pView, CCompareModel::grMessages, "0x400 New_Msg").isValid());

    QTemporaryDir dir;
    const QString strPath = dir.filePath("notes.md");
    ASSERT_TRUE(pView->ExportMarkdown(strPath));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString notes = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(notes.startsWith("# Changes from compare_old.dbc to compare_new.dbc"));
    // The cycle time is a changed value, which the filter hides at this point, yet it is in the
    // notes: the export covers the whole comparison, not just the rows in view. The notes are in
    // English although the sheet is in Chinese.
    EXPECT_TRUE(notes.contains("| message 0x1A0 `Engine_Data` | cycle time | 100 | 50 |"));
}

TEST_F(CompareSheetTest, SwappingSidesTurnsEveryChangeRound) {
    CCompareView* pView = OpenComparison();
    ASSERT_TRUE(pView);
    // Swapping turns an addition into a removal and exchanges old and new values, but neither
    // creates nor drops a difference, so the total must stay the same while 7 added and 6 removed
    // become 6 and 7.
    const std::size_t nCount = pView->GetDiffs().size();
    pView->SwapSides();
    EXPECT_EQ(pView->GetDiffs().size(), nCount);
    EXPECT_TRUE(
        pView->GetCountLabel()->text().startsWith("compare_new.dbc → compare_old.dbc：新增 6，删除 7"));
    // Seen from the other side, the cycle time of 100 that became 50 now goes from 50 to 100.
    EXPECT_TRUE(std::any_of(pView->GetDiffs().begin(), pView->GetDiffs().end(), [](const DBCDIFF_T& d) {
        return d.m_strField == "cycle time" && d.m_strOld == "50" && d.m_strNew == "100";
    }));
}

TEST_F(CompareSheetTest, TheSheetGoesWithTheOpenDatabase) {
    struct Case {
        const char* pszName;
        std::function<void()> fnEnd;
    };
    // Three ways for a comparison to end, all with the same result expected. The last one finds
    // the button by its Chinese label, so a new wording there has to be followed here.
    const Case cases[] = {
        {"another file opened", [] { EXPECT_TRUE(theApp.OpenDocumentFile(kSample)); }},
        {"the file closed", [this] { frame->RouteCommand(ID_FILE_CLOSE); }},
        {"the sheet's own Close",
         [this] {
             for (QPushButton* pButton : Sheet()->findChildren<QPushButton*>())
                 if (pButton->text() == "关闭") QTest::mouseClick(pButton, Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Every round opens the comparison afresh, since the one before has ended it.
        ASSERT_TRUE(OpenComparison());
        c.fnEnd();
        QApplication::processEvents();
        // processEvents does not reliably carry out deleteLater, so the pending deletions are sent
        // by hand. Without this, Sheet() could still find a widget that is only waiting to be
        // deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Sheet());
        // One sheet is left in each case, even when the file was closed, and it must be the active
        // one.
        ASSERT_EQ(Sheets().size(), 1u);
        EXPECT_EQ(g_pMainTabView->GetSheets()->GetActiveSheet(), Sheets()[0]);
    }
}

TEST_F(CompareSheetTest, AFileThatCannotBeComparedIsSaidAndLeavesNoSheet) {
    ASSERT_TRUE(theApp.OpenDocumentFile(kOld));
    // The path names a file that does not exist, so the command runs but the reading fails.
    nextOpenFile = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/no_such.dbc");
    frame->RouteCommand(ID_FILE_COMPARE);
    QApplication::processEvents();
    // Also lets go of a sheet that was begun and then given up, so that the checks below see the
    // final state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.size(), 1);
    // The message gives the file name without its folder. The reason after the colon is not
    // compared.
    EXPECT_TRUE(boxes[0].startsWith("无法读取 no_such.dbc：")) << boxes[0].toStdString();
    EXPECT_FALSE(Sheet());
    // The sheet of the open database stays, so the failed comparison costs the user nothing.
    EXPECT_EQ(Sheets().size(), 1u);
}

}  // namespace
