// The start after a program was killed between the two renames of a replacement: the pack
// or the export that was set aside comes back where the new one is missing, and the window
// says what of a pack install was put back or removed.
#include "support/KilledJobStaging.h"
#include "support/RecordingStartUpView.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "core/BuiltInTexts.h"
#include "library/AppState.h"
#include "ui/MainController.h"
#include "ui/StartUpController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(StartUpRecovery, WhatAKillBetweenTwoRenamesSetAsideComesBackAtTheStart)
{
    TestFolder home;
    QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("option.dat")));
    QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"), home.path(QStringLiteral("language.dat")));
    home.write(QStringLiteral("Games/Alpha/DosBox/info.txt"), "Alpha\r\n");
    // A pack install killed between its renames, after its download.
    home.write(QStringLiteral(".Emul.old-Kill01/Ver.txt"), "180101");
    home.write(QStringLiteral(".Emul.old-Kill01/SFC/STBIOS.bin"), "bios");
    home.write(QStringLiteral(".Emul.staging-Kill01/unpacked/Emul/Ver.txt"), "190309");
    home.write(QStringLiteral(".Emul.staging-Kill01/downloads.txt"), "Emul.7z.001");
    ASSERT_TRUE(LeaveKilledJobLock(home.path(QStringLiteral(".Emul.staging-Kill01"))));
    home.write(QStringLiteral("temp/Emul.7z.001"), "volume");
    // Of those names, but no install's: the user's.
    home.write(QStringLiteral(".Tools.old"), "user's");
    home.write(QStringLiteral("temp/0.74.7z"), "saved by the user");
    // An export killed between its renames: the earlier export only in its staging folder.
    const QString name = QStringLiteral("Alpha , Alpha {}");
    home.write(QStringLiteral("Export/.export-Kill01/aside/old/") + name + QStringLiteral("/Alpha.7z"), "earlier");
    home.write(QStringLiteral("Export/.export-Kill01/export/Alpha.7z"), "newer");
    ASSERT_TRUE(LeaveKilledJobLock(home.path(QStringLiteral("Export/.export-Kill01"))));

    AppState state;
    state.paths = AppPaths(home.root());
    ScriptedPrompter prompter;
    state.prompter = &prompter;
    RecordingStartUpView view;
    MainController controller(state);
    StartUpController startUp(state, controller, view);
    ASSERT_FALSE(startUp.startUp());

    EXPECT_EQ(home.read(QStringLiteral("Emul/Ver.txt")), QByteArray("180101"));
    EXPECT_EQ(home.read(QStringLiteral("Emul/SFC/STBIOS.bin")), QByteArray("bios"));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral(".Emul.staging-Kill01"))));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral(".Emul.staging-Kill01.lock"))));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("temp/Emul.7z.001"))));
    EXPECT_EQ(home.read(QStringLiteral(".Tools.old")), QByteArray("user's"));
    EXPECT_EQ(home.read(QStringLiteral("temp/0.74.7z")), QByteArray("saved by the user"));
    // Told once the window shows.
    EXPECT_EQ(
        prompter.told,
        QStringList{
            BuiltInText(BuiltIn::PackInstallUndone, false).arg(QStringLiteral("Emul"), home.path(QStringLiteral("Emul")))
            + QLatin1Char('\n')
            + BuiltInText(BuiltIn::PackInstallFilesRemoved, false)
                  .arg(QStringLiteral("Emul"), home.path(QStringLiteral("temp/Emul.7z.001")) + QStringLiteral(", ")
                                                   + home.path(QStringLiteral(".Emul.staging-Kill01")))});
    EXPECT_TRUE(view.calls.contains(QStringLiteral("shown")));
    EXPECT_EQ(home.read(QStringLiteral("Export/") + name + QStringLiteral("/Alpha.7z")), QByteArray("earlier"));
    EXPECT_EQ(QDir(home.path(QStringLiteral("Export"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{name});
}

} // namespace
