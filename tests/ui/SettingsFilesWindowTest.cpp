// Settings files through the real window: a Save on the game tab over an edit.conf that
// did not read cleanly keeps it first and says which lines the new one lacks, a save onto
// a link is refused with a message, a Default.conf cut short is mended at start-up and told
// once, and the start-up scan never writes a copy through a link.
#include "core/BuiltInTexts.h"
#include "library/AppState.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "support/MainWindowUnderTest.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/frmDosGames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

struct SettingsFilesWindowTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;

    SettingsFilesWindowTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        // Every test starts as the Korean edition; `install` can be called again to switch
        // edition.
        install(QStringLiteral("Korean"));
    }

    void install(const QString& edition) const
    {
        // `QFile::copy` does not overwrite an existing file, so the old language file must go
        // first.
        QFile::remove(home.path(QStringLiteral("language.dat")));
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QLatin1Char('/') + edition + QStringLiteral("/language.dat"),
                    home.path(QStringLiteral("language.dat")));
    }

    void game(const QString& folder) const
    {
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
        // A game folder holds an executable and an autoexec.conf that names it.
        home.write(QStringLiteral("Games/%1/DosBox/autoexec.conf").arg(folder), "GAME.EXE\r\n");
    }

    // The game tab of `folder` in the window, as a click in the list and on the tab shows it.
    SettingsPage* gameTab(frmDosGames& window, const QString& folder) const
    {
        // The order matters: take the game as current, show its information, then select the tab,
        // as clicks in the window do.
        window.controller().takeCurrentGame(folder);
        window.ShowinfoProcess(true);
        window.infoPane()->selectTab(kGameSettingsTab);
        return window.infoPane()->settingsEditor();
    }
};

TEST_F(SettingsFilesWindowTest, SaveOnTheGameTabKeepsAFileThatDidNotReadCleanlyAndSaysWhatItLacks)
{
    game(QStringLiteral("Alpha"));
    // A hand-edited save folder line of more parts than it holds is not taken either.
    const QByteArray before = "ver.18.03.11\r\n3|3|6\r\n0|3|MySaves|old\r\n41|0|1\r\n1|1\r\n5|2|4";
    home.write(QStringLiteral("Games/Alpha/DosBox/edit.conf"), before);
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = gameTab(window, QStringLiteral("Alpha"));
    ASSERT_EQ(page->state().view, PageView::GameView);
    ASSERT_EQ(page->draft().changes.size(), 1); // "3|3|6" alone was read
    // Messages from start-up and from opening the tab are dropped, so only the save's messages are
    // compared.
    prompter.told.clear();

    page->cmdSaveConfig()->click(); // no edit

    const QString editConf = home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    // The kept copy is named by the header of the file it keeps: edit.conf plus ".ver.18.03.11".
    const QString copy = editConf + QStringLiteral(".ver.18.03.11");
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n3|3|6"));
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf.ver.18.03.11")), before);
    // Exactly one message is expected. It has the kept-as text with both native paths, a blank
    // line, then the dropped-lines text followed by each line that was not taken.
    EXPECT_EQ(prompter.told,
              QStringList{BuiltInText(BuiltIn::SettingsFileKeptAs, state.gUiText)
                              .arg(QDir::toNativeSeparators(editConf), QDir::toNativeSeparators(copy))
                          + QStringLiteral("\r\n\r\n") + BuiltInText(BuiltIn::SettingsLinesDropped, state.gUiText)
                          + QStringLiteral("\r\n0|3|MySaves|old\r\n41|0|1\r\n1|1\r\n5|2|4")});

    // The file now reads cleanly: a second Save keeps nothing more and says nothing.
    prompter.told.clear();
    page->cmdSaveConfig()->click();
    EXPECT_TRUE(prompter.told.isEmpty());
    // Exactly two files match edit.conf*, so the second save made no further copy.
    EXPECT_EQ(QDir(home.path(QStringLiteral("Games/Alpha/DosBox"))).entryList({QStringLiteral("edit.conf*")}, QDir::Files),
              (QStringList{"edit.conf", "edit.conf.ver.18.03.11"}));
}

TEST_F(SettingsFilesWindowTest, SaveOnTheGameTabOntoALinkIsRefusedWithAMessage)
{
    game(QStringLiteral("Alpha"));
    const QString elsewhere = home.write(QStringLiteral("Elsewhere/edit.conf"), "ver.18.03.11\r\n3|3|6");
    const QString editConf = home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    // edit.conf is a symbolic link to a file outside the game folder. The save must keep the link
    // in place and leave its target's bytes alone.
    ASSERT_TRUE(QFile::link(elsewhere, editConf));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = gameTab(window, QStringLiteral("Alpha"));
    ASSERT_EQ(page->state().view, PageView::GameView);
    prompter.told.clear();

    page->cmdSaveConfig()->click();

    // The message names the link by its path as built here, not with native separators.
    EXPECT_EQ(prompter.told, QStringList{BuiltInText(BuiltIn::NotWrittenThroughLink, state.gUiText).arg(editConf)});
    EXPECT_EQ(QFileInfo(editConf).symLinkTarget(), elsewhere);
    EXPECT_EQ(home.read(QStringLiteral("Elsewhere/edit.conf")), QByteArray("ver.18.03.11\r\n3|3|6"));
}

TEST_F(SettingsFilesWindowTest, ADefaultConfOneValueShortKeepsItsValuesAndIsToldOnceAtStartUp)
{
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        TestFolder own;
        AppState first;
        first.paths = AppPaths(own.root());
        ScriptedPrompter told;
        first.prompter = &told;
        QFile::copy(kData + QStringLiteral("/option.dat"), own.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QLatin1Char('/') + QLatin1String(edition) + QStringLiteral("/language.dat"),
                    own.path(QStringLiteral("language.dat")));
        own.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        {
            MainWindowUnderTest window(first);
            ASSERT_FALSE(window.Form_Load());
        }
        ASSERT_TRUE(told.told.isEmpty());
        // The user's own values, then the file cut one value short.
        ConfigTable values = first.gConfigValues;
        // Two values are set to "6", so the checks after the second start show that they survived
        // the repair.
        values.setValue(0, 0, QStringLiteral("6"));
        values.setValue(3, 3, QStringLiteral("6"));
        QByteArray whole = DefaultConfText(values).toLatin1();
        // Searching from three bytes before the end skips a trailing CRLF. For example,
        // "a\r\nb\r\nc\r\n" (9 bytes) searches from 6, finds 4, and keeps 6 bytes, "a\r\nb\r\n":
        // one value short.
        const QByteArray cut = whole.left(whole.lastIndexOf("\r\n", whole.size() - 3) + 2);
        own.write(QStringLiteral("Default.conf"), cut);
        own.write(QStringLiteral("Default.conf.kelvorunda-save-KqWzPe"), cut.left(100)); // a killed save's temporary
        own.write(QStringLiteral("Default.conf.Backup"), cut.left(100));                 // the user's own copy

        AppState second;
        second.paths = first.paths;
        second.prompter = &told;
        MainWindowUnderTest window(second);
        ASSERT_FALSE(window.Form_Load());
        const QString copy = own.path(QStringLiteral("Default.conf.ver.18.03.11"));
        // Start-up reports one missing value and the path of the copy it kept, in a single
        // message.
        EXPECT_EQ(told.told,
                  QStringList{
                      BuiltInText(BuiltIn::DefaultConfFilledIn, second.gUiText).arg(1).arg(QDir::toNativeSeparators(copy))});
        EXPECT_EQ(second.gConfigValues.value(0, 0), QStringLiteral("6"));
        EXPECT_EQ(second.gConfigValues.value(3, 3), QStringLiteral("6"));
        // Alpha has no settings of its own, so it takes executer 6 from value (0, 0) of the mended
        // file.
        EXPECT_EQ(second.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex, 6);
        EXPECT_EQ(own.read(QStringLiteral("Default.conf.ver.18.03.11")), cut);
        // The rewritten Default.conf equals the whole text built from the user's values, so
        // nothing of theirs was lost.
        EXPECT_EQ(own.read(QStringLiteral("Default.conf")), whole);
        EXPECT_FALSE(QFileInfo::exists(own.path(QStringLiteral("Default.conf.kelvorunda-save-KqWzPe"))));
        // The kept copy, the rewritten file and the Backup show that start-up changes only
        // Default.conf and the leftover temporary.
        EXPECT_EQ(own.read(QStringLiteral("Default.conf.Backup")), cut.left(100));

        // Once: the next start finds it whole and says nothing.
        told.told.clear();
        AppState third;
        third.paths = first.paths;
        third.prompter = &told;
        MainWindowUnderTest again(third);
        ASSERT_FALSE(again.Form_Load());
        // A third start finds the file whole and says nothing.
        EXPECT_TRUE(told.told.isEmpty());
    }
}

// A whole "ver.15.02.01" grid: 41 x 81 cells after its header.
QByteArray OlderGrid()
{
    QByteArray text = "ver.15.02.01\r\n";
    // This gives 41 x 81 = 3321 lines of "0" after the header.
    for (int cell = 0; cell < 41 * 81; ++cell)
        text += "0\r\n";
    return text;
}

TEST_F(SettingsFilesWindowTest, TheStartUpScanKeepsAnOlderFileBesideALinkNeverThroughIt)
{
    const QByteArray older = OlderGrid();
    const struct {
        const char* what;
        const char* first; // what stands on edit.conf.ver.15.02.01: a link's target, or bytes
        bool link;
    } cases[] = {
        {"a link leading out of the games folder to nothing", "Outside/copy", true},
        {"an unrelated copy of other bytes", "ver.15.02.01\r\n9\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder own;
        AppState fresh;
        fresh.paths = AppPaths(own.root());
        fresh.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), own.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/English/language.dat"), own.path(QStringLiteral("language.dat")));
        own.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        own.write(QStringLiteral("Games/Alpha/DosBox/edit.conf"), older);
        const QString first = own.path(QStringLiteral("Games/Alpha/DosBox/edit.conf.ver.15.02.01"));
        if (c.link) {
            // The link's target does not exist; "Outside/copy" is never written here.
            ASSERT_TRUE(QFile::link(own.path(QLatin1String(c.first)), first));
        } else
            own.write(QStringLiteral("Games/Alpha/DosBox/edit.conf.ver.15.02.01"), c.first);

        MainWindowUnderTest window(fresh);
        ASSERT_FALSE(window.Form_Load());

        // Start-up converts the older grid into today's form in place.
        EXPECT_TRUE(own.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")).startsWith("ver.18.03.11\r\n"));
        // The name edit.conf.ver.15.02.01 is already taken, so the older bytes are kept under the
        // same name plus ".2".
        EXPECT_EQ(own.read(QStringLiteral("Games/Alpha/DosBox/edit.conf.ver.15.02.01.2")), older);
        if (c.link) {
            EXPECT_EQ(QFileInfo(first).symLinkTarget(), own.path(QLatin1String(c.first)));
            // The target still does not exist, so nothing was written through the link.
            EXPECT_FALSE(QFileInfo::exists(own.path(QLatin1String(c.first))));
        } else {
            // The unrelated copy under the taken name keeps its own bytes.
            EXPECT_EQ(own.read(QStringLiteral("Games/Alpha/DosBox/edit.conf.ver.15.02.01")), QByteArray(c.first));
        }
    }
}

} // namespace
