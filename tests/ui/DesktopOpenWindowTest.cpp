// Folders and files the window hands to the desktop's opener: when the desktop has none, or
// the opener finds no program for the file, the user is told so in the edition's language,
// apart from the program's own "cannot open".
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "support/MainWindowUnderTest.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "support/WindowTestHelpers.h"
#include "ui/DesktopOpenTeller.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/frmDosGames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Points PATH at an empty temporary folder, so the only xdg-open that can be found is the script
// this fixture writes. The destructor puts PATH back.
struct DesktopOpenWindowTest : ::testing::Test {
    TestFolder home;
    QTemporaryDir bin; // the search path: an xdg-open stand-in or nothing
    QByteArray savedPath = qgetenv("PATH");

    DesktopOpenWindowTest()
    {
        home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        home.write(QStringLiteral("Games/Alpha/Manual/Manual.txt"), "manual");
        qputenv("PATH", bin.path().toUtf8());
    }
    ~DesktopOpenWindowTest() override { qputenv("PATH", savedPath); }

    // Writes an xdg-open shell script that exits with the given code, and makes it executable for
    // the owner so the search path can run it.
    void opener(int exitCode)
    {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(DesktopOpenWindowTest, WhatTheDesktopCannotOpenIsToldInTheEditionsLanguage)
{
    const struct {
        const char* what;
        int exitCode; // -1: no xdg-open on the search path
        DesktopOpenFailure failure;
    } cases[] = {
        {"no opener", -1, DesktopOpenFailure::NoOpener},
        {"no program for it", 3, DesktopOpenFailure::NoHandler},
        {"its program failed", 4, DesktopOpenFailure::HandlerFailed},
    };
    for (const char* edition : {"Korean", "English"}) {
        ScriptedPrompter prompter;
        AppState state;
        // Removes the previous edition's language file, so UseProgramFolder sets up this edition's
        // texts.
        QFile::remove(home.path(QStringLiteral("language.dat"))); // the edition's texts, not the last one's
        UseProgramFolder(state, home, &prompter, edition);
        state.shell = TellingDesktopShell(state); // as the program's main gives it
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        const QString folder = window.controller().currentGamePath();
        const QString manual = home.path(QStringLiteral("Games/Alpha/Manual/Manual.txt"));
        ASSERT_FALSE(folder.isEmpty());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(edition) + ": " + c.what);
            // Clears the previous case's script; an exit code of -1 then leaves no opener at all.
            QFile::remove(bin.filePath(QStringLiteral("xdg-open")));
            if (c.exitCode >= 0)
                opener(c.exitCode);
            const struct {
                const char* what;
                QString path;
                std::function<void()> open;
            } openings[] = {
                {"the game's folder", folder, [&] { window.runGameAction(GameAction::OpenFolder); }},
                {"a manual in the pane", manual, [&] { emit window.infoPane()->openFileRequested(manual); }},
            };
            for (const auto& opening : openings) {
                SCOPED_TRACE(opening.what);
                prompter.told.clear();
                opening.open();
                // Waits for the first message, then handles pending events once more, so a second
                // message would arrive in time to fail the count check.
                ASSERT_TRUE(SpinUntil([&] { return !prompter.told.isEmpty(); }));
                QCoreApplication::processEvents();
                ASSERT_EQ(prompter.told.size(), 1) << prompter.told.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(prompter.told[0],
                          DesktopOpenFailureText(QUrl::fromLocalFile(opening.path), c.failure, state.gUiText));
                EXPECT_TRUE(prompter.told[0].contains(QDir::toNativeSeparators(opening.path)));
                // The desktop's failure text must differ from the program's own "cannot open" text
                // for the same path.
                EXPECT_NE(prompter.told[0], state.gUiText.text(kTextFileNotOpened, QDir::toNativeSeparators(opening.path)));
                const bool korean = std::string(edition) == "Korean";
                // The desktop word appears only in the Korean edition's message.
                EXPECT_EQ(prompter.told[0].contains(QString::fromUtf8("데스크톱")), korean);
            }
        }
    }
}

} // namespace
