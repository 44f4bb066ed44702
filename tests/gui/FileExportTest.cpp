// File > Export… as a user drives it: the dialog's format and path, the
// files it writes, the question before files already there are replaced,
// and what a failure says.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ExportDialog.h"
#include "ShellFixture.h"
#include "WinApp.h"
#include "resource.h"

namespace {

QByteArray Read(const QString& strPath) {
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileExportTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        strDbc = dir.filePath(QStringLiteral("sample.dbc"));
        ASSERT_TRUE(QFile::copy(kSample, strDbc));
    }
    // Runs File > Export…, the dialog answered by fn.
    void Export(std::function<void(CExportDialog*)> fn) {
        OnNextModal([fn](QWidget* w) {
            auto* dlg = qobject_cast<CExportDialog*>(w);
            ASSERT_TRUE(dlg);
            fn(dlg);
        });
        frame->UpdateCmdUI();
        frame->GetCommandAction(ID_FILE_EXPORT)->trigger();
    }
    // Message boxes answered with nAnswer from here on.
    void Answer(int nAnswer) {
        AfxSetMessageBoxHook([this, nAnswer](const QString& text, UINT) {
            boxes << text;
            return nAnswer;
        });
    }

    QTemporaryDir dir;
    QString strDbc;
};

TEST_F(FileExportTest, WritesTheChosenFormatBesideTheFile) {
    EXPECT_FALSE(Enabled(ID_FILE_EXPORT));
    ASSERT_TRUE(theApp.OpenDocumentFile(strDbc));
    EXPECT_TRUE(Enabled(ID_FILE_EXPORT));

    // The path follows the format until the user gives one.
    Export([&](CExportDialog* dlg) {
        EXPECT_EQ(dlg->GetPath(), dir.filePath(QStringLiteral("sample_tables")));
        dlg->SetFormat(ExportFormat::html);
        EXPECT_EQ(dlg->GetPath(), dir.filePath(QStringLiteral("sample.html")));
        dlg->SetFormat(ExportFormat::csv);
        ClickOk(dlg);
    });
    const QStringList tables = QDir(dir.filePath(QStringLiteral("sample_tables"))).entryList(QDir::Files);
    EXPECT_EQ(tables, QStringList({"attributes.csv", "communication_matrix.csv", "messages.csv", "nodes.csv",
                                   "signals.csv", "value_descriptions.csv"}));
    EXPECT_TRUE(Read(dir.filePath(QStringLiteral("sample_tables/signals.csv")))
                    .startsWith("message_id,message,signal,start_bit,lsb,msb,"));

    Export([&](CExportDialog* dlg) {
        dlg->SetFormat(ExportFormat::xlsx);
        EXPECT_EQ(dlg->GetPath(), dir.filePath(QStringLiteral("sample.xlsx")));
        ClickOk(dlg);
    });
    EXPECT_TRUE(Read(dir.filePath(QStringLiteral("sample.xlsx"))).startsWith("PK"));  // a zip
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(FileExportTest, AsksBeforeReplacingAndSaysWhatFailed) {
    ASSERT_TRUE(theApp.OpenDocumentFile(strDbc));
    const QString strHtml = dir.filePath(QStringLiteral("sample.html"));
    QFile old(strHtml);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // Not replaced: the dialog stays open, the file as it was.
    Answer(IDNO);
    bool bStayed = false;
    Export([&](CExportDialog* dlg) {
        dlg->SetFormat(ExportFormat::html);
        ClickOk(dlg);
        bStayed = dlg->isVisible();
    });
    EXPECT_TRUE(bStayed);
    ASSERT_EQ(boxes.size(), 1);
    // The window speaks Chinese unless told otherwise.
    EXPECT_EQ(boxes[0], QDir::toNativeSeparators(strHtml) + QStringLiteral(" 已存在。要替换它吗？"));
    EXPECT_EQ(Read(strHtml), "old");

    Answer(IDYES);
    Export([&](CExportDialog* dlg) {
        dlg->SetFormat(ExportFormat::html);
        ClickOk(dlg);
    });
    EXPECT_TRUE(Read(strHtml).startsWith("<!DOCTYPE html>"));

    // A folder that holds tables already names them.
    boxes.clear();
    Answer(IDNO);
    QDir(dir.path()).mkdir(QStringLiteral("sample_tables"));
    QFile(dir.filePath(QStringLiteral("sample_tables/nodes.csv"))).open(QIODevice::WriteOnly);
    Export([&](CExportDialog* dlg) { ClickOk(dlg); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("中已有 nodes.csv。"))) << boxes[0].toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sample_tables"))).entryList(QDir::Files),
              QStringList({"nodes.csv"}));

    // A place that cannot be written: the reason, with the path.
    boxes.clear();
    Export([&](CExportDialog* dlg) {
        dlg->SetFormat(ExportFormat::markdown);
        dlg->SetPath(QStringLiteral("/proc/velmora/report.md"));
        ClickOk(dlg);
    });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("无法写入 /proc/velmora/report.md：")))
        << boxes[0].toStdString();
}

}  // namespace
