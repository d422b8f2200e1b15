// The start-up's daily tip on the real window, offscreen: it shows a box only when there
// are tips, in either edition.
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "support/WindowTestHelpers.h"
#include "ui/DownloadWiring.h"
#include "support/MainWindowUnderTest.h"
#include "support/ModalWatcher.h"
#include "ui/frmDosGames.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(DailyTip, TheBoxComesOnlyWhenThereAreTipsInEitherEdition)
{
    const struct {
        const char* edition;
        bool tips;
        QString shown; // empty: nothing
    } cases[] = {
        {"English", false, QString()},
        {"Korean", false, QString()},
        {"English", true, QStringLiteral("for only Korean")},
        {"Korean", true, QStringLiteral("tip one")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + (c.tips ? " with tips" : " without tips"));
        TestFolder home;
        AppState state;
        ScriptedPrompter prompter;
        UseProgramFolder(state, home, &prompter, c.edition);
        home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        if (c.tips)
            WriteUnicodeFile(QStringLiteral("tip one"), home.path(QStringLiteral("Tips.txt")));
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        window.show();

        ModalWatcher watcher;
        window.downloads().CheckUpdateAndDailyTip();
        EXPECT_EQ(watcher.shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_TRUE(prompter.told.isEmpty());
        // Once a day: the second start of the day shows nothing either way.
        EXPECT_TRUE(FileExists(home.path(QStringLiteral("today"))));
        watcher.shown.clear();
        window.downloads().CheckUpdateAndDailyTip();
        EXPECT_TRUE(watcher.shown.isEmpty());
    }
}

} // namespace
