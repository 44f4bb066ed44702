// The shell tests' fixture: the application started as the program starts
// it, with its dialogs and message boxes answered by the test.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

#include "MainFrm.h"
#include "MainTabView.h"
#include "PaneRegistry.h"
#include "Velmora.h"

// The texts of the visible widgets that a person reads as words (captions,
// buttons, tabs, headings, placeholders, tips) and that hold an English word
// and no Chinese; the lists' cells are data and are left out.
inline QStringList EnglishTexts(QWidget* pTop) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    static const QRegularExpression chinese(QStringLiteral("[\\x{3400}-\\x{9fff}]"));
    QStringList found;
    auto Check = [&](const QWidget* w, const QString& text) {
        if (text.contains(word) && !text.contains(chinese))
            found << QStringLiteral("%1: %2").arg(QString::fromLatin1(w->metaObject()->className()), text);
    };
    for (QWidget* w : pTop->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        Check(w, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) Check(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) Check(w, button->text());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) Check(w, edit->placeholderText());
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i) Check(w, bar->tabText(i));
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                Check(w, header->model()->headerData(i, header->orientation()).toString());
    }
    return found;
}

// Runs fn on the next modal dialog once it is open (dialogs are answered from
// inside their own event loop); a dialog fn leaves open is cancelled, so a
// failed check cannot leave the test waiting.
inline void OnNextModal(std::function<void(QWidget*)> fn) {
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, before, fn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before) return;
        timer->stop();
        timer->deleteLater();
        QPointer<QDialog> dlg = qobject_cast<QDialog*>(modal);
        fn(modal);
        if (dlg && dlg->isVisible()) dlg->reject();
    });
    timer->start(10);
}

inline void ClickOk(QWidget* pDialog) {
    auto* buttons = pDialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!buttons) buttons = pDialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    buttons->button(QDialogButtonBox::Ok)->click();
}

inline const QString kSample = QStringLiteral(VELMORA_SOURCE_DIR "/samples/velmora_sample.dbc");

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the stored settings before start-up, so that a recent-file list left by an
        // earlier test cannot reach this one.
        QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Velmora"))
            .clear();
        // This hook and the file-name hook below capture the fixture, so TearDown has to take both
        // out again before the fixture is destroyed.
        AfxSetMessageBoxHook([this](const QString& text, UINT) {
            boxes << text;
            return IDOK;
        });
        theApp.m_fnGetOpenFileName = [this](const QString& title, const QString& filter) {
            dialogs << title + QLatin1Char('|') + filter;
            return nextOpenFile;
        };
        theApp.m_nFileKind = 0;
        g_pPlatformDisplayView = nullptr;
        ASSERT_TRUE(theApp.InitInstance());
        frame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
        ASSERT_TRUE(frame);
        // Lets the work queued during start-up finish before a test body looks at the window.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The panes go with the frame that holds them, so the pane globals are nulled afterwards
        // instead of being left pointing at deleted widgets.
        delete theApp.m_pMainWnd;
        theApp.m_pMainWnd = nullptr;
        g_pTreeView = nullptr;
        g_pListView = nullptr;
        g_pDownView = nullptr;
        g_pDiagramView = nullptr;
        g_pMainTabView = nullptr;
        g_pPlatformDisplayView = nullptr;
        AfxSetMessageBoxHook({});
        theApp.m_fnGetOpenFileName = {};
    }
    bool Enabled(UINT id) {
        // Brings the actions up to date first, since their enabled state may lag behind the active
        // view. An id without an action counts as disabled.
        frame->UpdateCmdUI();
        QAction* a = frame->GetCommandAction(id);
        return a && a->isEnabled();
    }
    std::vector<QWidget*> Sheets() {
        std::vector<QWidget*> out;
        for (QWidget* w = g_pMainTabView->GetSheets()->GetFirstSheet(); w;
             w = g_pMainTabView->GetSheets()->GetNextSheet())
            out.push_back(w);
        return out;
    }

    CMainFrame* frame = nullptr;
    QStringList boxes;
    QStringList dialogs;
    QString nextOpenFile;
};
