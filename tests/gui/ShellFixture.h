// The shell tests' fixture: the application started as the program starts
// it, with its dialogs and message boxes answered by the test.
#pragma once

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <vector>

#include "MainFrm.h"
#include "MainTabView.h"
#include "PaneRegistry.h"
#include "Velmora.h"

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
