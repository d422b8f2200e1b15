// Pictures of the main window's start page with the executer chooser open, and of the
// window after a game's settings were saved (the list shows its own-settings tag), in both
// editions, for a person to look at. Written only when KELVORUNDA_SCREENSHOTS names a
// folder; run under Xvfb for real fonts.
#include "library/AppState.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "support/WindowTestHelpers.h"
#include "ui/InfoPane.h"
#include "ui/StartEntriesBar.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TEST(SettingsWindowScreenshots, StartPageChooserAndTheTagAfterASave)
{
    const QString out = ScreenshotFolder();
    if (out.isEmpty())
        GTEST_SKIP() << "KELVORUNDA_SCREENSHOTS is not set";
    for (const char* edition : {"Korean", "English"}) {
        TestFolder home;
        AppState state;
        ScriptedPrompter prompter;
        UseProgramFolder(state, home, &prompter, edition);
        home.write(QStringLiteral("Games/Doom/DosBox/info.txt"),
                   QStringEncoder("CP949").encode(QString::fromUtf8("둠") + QChar(3) + QStringLiteral("Doom\r\n")));
        home.write(QStringLiteral("Games/Doom/DOOM.EXE"), "MZ");
        home.write(QStringLiteral("Games/Doom/SETUP.EXE"), "MZ");
        home.write(QStringLiteral("Games/Doom/DosBox/autoexec.conf"),
                   "[SELECT]\r\n[NEW]\r\nTITLE:Doom\r\nEXECUTER:\r\nDOOM.EXE\r\n");
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        window.resize(1100, 800);
        window.show();
        const QString prefix = QLatin1String(edition) + QLatin1Char('-');

        window.infoPane()->selectTab(2);
        window.findChild<QListWidget*>(QStringLiteral("lstAutoexec"))->setCurrentRow(3);
        StartEntriesBar* bar = window.infoPane()->startEntriesBar();
        bar->lstAutoexec_DblClick();
        SaveScreenshot(window.infoPane(), out, prefix + QStringLiteral("9-start-page-chooser"));
        bar->cmbExecuter()->showPopup();
        SaveScreenshot(bar->cmbExecuter()->view()->window(), out, prefix + QStringLiteral("9-start-page-chooser-open"));
        bar->cmbExecuter()->hidePopup();

        window.infoPane()->selectTab(4);
        SettingsPage* page = window.infoPane()->settingsEditor();
        page->chkEditConfig()->click();
        page->takeChoice(page->lineOfRow(0), 1);
        page->cmdSaveConfig()->click();
        SaveScreenshot(&window, out, prefix + QStringLiteral("10-window-after-a-save"));
    }
}

} // namespace
