/*
 * Tests packing a game's loose files into Store.7z inside its own folder and unpacking them again,
 * all run against the fake 7-Zip tool. The fixture registers Maze with two titles; a pack is
 * expected to add a marker to both, and an unpack to take it off again. Tests steer the fake
 * through its before and after hooks and read back the recorded requests to check commands,
 * arguments and standard input. They compare Snapshot of the game or home folder before and after,
 * so each failing case is shown to leave the files as they were. Reading falls back from the
 * password setting to the default password.
 */
#include "support/ArchiveFixture.h"
#include "archives/ArchiveSafety.h"
#include "archives/StagedExtraction.h"
#include "core/BuiltInTexts.h"
#include "archives/GamePacking.h"
#include "support/RecordingMainWindow.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// title(name) reads the Korean title and title(name, 1) reads Maze; the files come from
// SmallGameFiles().
struct GamePackingTest : ::testing::Test, ArchiveFixture {
    GamePackingTest()
    {
        addGame(QStringLiteral("Maze"), QString::fromUtf8("미로"), QStringLiteral("Maze"), SmallGameFiles());
        loadLibrary();
    }
};

// One round trip. The pack runs add, test and list, leaves beside Store.7z only what
// LooseAfterPack(before) keeps loose, and marks both titles; the unpack brings back the exact
// snapshot and both plain titles.
TEST_F(GamePackingTest, PacksThenUnpacksInPlaceWithTheMarkerFollowingTheArchive)
{
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
    const ArchiveTool tool = fakeTool();

    const ArchiveResult packed = PackGameInPlace(state, tool, QStringLiteral("Maze"));
    ASSERT_TRUE(packed.done()) << packed.reason.toStdString();
    EXPECT_TRUE(packed.problems.isEmpty()) << packed.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(commands(), (QStringList{"a", "t", "l"}));
    QMap<QString, QByteArray> after = Snapshot(gamePath(QStringLiteral("Maze")));
    ASSERT_TRUE(after.contains(QStringLiteral("Store.7z")));
    // Store.7z is taken out so the rest can be compared with the helper's loose files. Keys are
    // compared first, so a missing or extra path shows before any byte difference.
    after.remove(QStringLiteral("Store.7z"));
    EXPECT_EQ(after.keys(), LooseAfterPack(before).keys());
    EXPECT_EQ(after, LooseAfterPack(before));
    EXPECT_EQ(title(QStringLiteral("Maze")), QString::fromUtf8("미로") + marker());
    EXPECT_EQ(title(QStringLiteral("Maze"), 1), QStringLiteral("Maze") + marker());

    const ArchiveResult unpacked = UnpackGameInPlace(state, tool, QStringLiteral("Maze"));
    ASSERT_TRUE(unpacked.done()) << unpacked.reason.toStdString();
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);
    EXPECT_EQ(title(QStringLiteral("Maze")), QString::fromUtf8("미로"));
    EXPECT_EQ(title(QStringLiteral("Maze"), 1), QStringLiteral("Maze"));
}

// Every request, pack and unpack alike, runs the same hidden program with the password only at the
// start of standard input.
TEST_F(GamePackingTest, ThePasswordGoesOnStandardInputNeverIntoAnArgument)
{
    const QString password = QStringLiteral("Plum-Tree-Setting-42");
    const ArchiveTool tool = fakeTool(password);
    ASSERT_TRUE(PackGameInPlace(state, tool, QStringLiteral("Maze")).done());
    ASSERT_TRUE(UnpackGameInPlace(state, tool, QStringLiteral("Maze")).done());

    // The pack's add, test and list, then the unpack's list and extract. There is one listing each
    // time, since the password matches at the first try.
    ASSERT_EQ(commands(), (QStringList{"a", "t", "l", "l", "x"}));
    for (const ProcessRequest& request : fake->requests) {
        EXPECT_EQ(request.program, QStringLiteral("/fake/bin/7zz"));
        EXPECT_EQ(request.show, WindowShow::Hidden);
        for (const QString& argument : request.arguments)
            EXPECT_FALSE(argument.contains(password)) << argument.toStdString();
        // A line of its own: the password followed by a newline.
        EXPECT_TRUE(request.standardInput.startsWith(password.toUtf8() + '\n'));
    }
    // The written archive keeps the format: 7z, not solid, level 3, encrypted names.
    const QStringList& create = fake->requests.front().arguments;
    for (const char* expected : {"-t7z", "-ms=off", "-mx3", "-p", "-x!DosBox/*.*", "*"})
        EXPECT_TRUE(create.contains(QLatin1String(expected))) << expected;
    // The archive named right after -- is Store.7z.tmp, not Store.7z, so the add writes under a
    // temporary name.
    EXPECT_EQ(create.value(create.indexOf(QStringLiteral("--")) + 1), gamePath(QStringLiteral("Maze")) + "/Store.7z.tmp");
}

// A password holding a newline cannot go as one line of standard input, so it travels as -p joined
// to the password, and standard input stays empty.
TEST_F(GamePackingTest, APasswordWithALineBreakIsPassedAsTheSwitch)
{
    const QString password = QStringLiteral("two\nlines");
    const ArchiveTool tool = fakeTool(password);
    ASSERT_TRUE(PackGameInPlace(state, tool, QStringLiteral("Maze")).done());
    for (const ProcessRequest& request : fake->requests) {
        EXPECT_TRUE(request.arguments.contains(QStringLiteral("-p") + password));
        EXPECT_TRUE(request.standardInput.isEmpty());
        // The switch has to come before --, because 7-Zip reads every argument after it as a name.
        EXPECT_LT(request.arguments.indexOf(QStringLiteral("-p") + password),
                  request.arguments.indexOf(QStringLiteral("--")));
    }
}

// Each case makes the pack fail at another step. The reason must be non-empty, and the home folder
// and both titles must stay as they were.
TEST_F(GamePackingTest, AFailedPackChangesNothingAndSaysWhy)
{
    const struct {
        const char* name;
        std::function<void(FakeSevenZip&)> arrange;
    } cases[] = {
        {"archive written, exit code 1",
         [](FakeSevenZip& fake) {
             fake.after = [&fake](const QString&) {};
             fake.before = [](const QString& command, const QStringList& names) -> std::optional<int> {
                 if (command != QLatin1String("a"))
                     return std::nullopt;
                 // The add writes a valid, empty archive at the path it was given, then exits with
                 // 1, so a file is on disk even though the pack failed.
                 FakeSevenZip::writeArchive(names.value(0), DefaultArchivePassword(), {});
                 return 1;
             };
         }},
        {"exit code 0, no archive",
         [](FakeSevenZip& fake) {
             fake.before = [](const QString& command, const QStringList&) -> std::optional<int> {
                 // Exit code 0 from the add, yet no archive is written.
                 return command == QLatin1String("a") ? std::optional<int>(0) : std::nullopt;
             };
         }},
        {"the test fails",
         [](FakeSevenZip& fake) {
             fake.before = [](const QString& command, const QStringList&) -> std::optional<int> {
                 // Only the test command fails, with exit code 2.
                 return command == QLatin1String("t") ? std::optional<int>(2) : std::nullopt;
             };
         }},
        {"the listing lacks a file", [](FakeSevenZip& fake) { fake.dropOnWrite = QStringLiteral("DATA/LEVEL1.DAT"); }},
        {"the tool cannot start",
         [](FakeSevenZip& fake) {
             // Every command, starting with the add, ends with the failed-to-start code.
             fake.before = [](const QString&, const QStringList&) -> std::optional<int> { return kProcessFailedToStart; };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *fake = FakeSevenZip();
        // Runs on the fresh fake assigned just above, so the previous case's hooks and recorded
        // requests are gone.
        c.arrange(*fake);
        // The whole home folder, not just Maze, so anything written elsewhere would also show.
        const QMap<QString, QByteArray> before = Snapshot(home.root());
        const QStringList titles{title(QStringLiteral("Maze")), title(QStringLiteral("Maze"), 1)};

        const ArchiveResult result = PackGameInPlace(state, fakeTool(), QStringLiteral("Maze"));
        EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(Snapshot(home.root()), before);
        EXPECT_EQ((QStringList{title(QStringLiteral("Maze")), title(QStringLiteral("Maze"), 1)}), titles);
    }

    // A default ArchiveTool names no program; the reason must mention 7zz.
    const ArchiveResult noTool = PackGameInPlace(state, ArchiveTool(), QStringLiteral("Maze"));
    EXPECT_EQ(noTool.status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(noTool.reason.contains(QStringLiteral("7zz")));
}

// A half-written temporary archive and a Store_config.7z in the game folder, and Store.7z.tmp and
// Program/Store.7z outside it, are all expected to be gone after the pack, and none of them inside
// the new archive.
TEST_F(GamePackingTest, LeftoversGoAndAStaleTemporaryArchiveIsNeverPackedOrKept)
{
    home.write(QStringLiteral("Games/Maze/Store.7z.tmp"), "half an archive from a crash");
    home.write(QStringLiteral("Games/Maze/Store_config.7z"), "old");
    home.write(QStringLiteral("Games/Store.7z.tmp"), "x");
    home.write(QStringLiteral("Program/Store.7z"), "x");

    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    const auto archive = FakeSevenZip::readArchive(gamePath(QStringLiteral("Maze")) + "/Store.7z");
    ASSERT_TRUE(archive);
    for (const FakeSevenZip::Entry& entry : archive->second)
        EXPECT_FALSE(entry.path.startsWith(QStringLiteral("Store"))) << entry.path.toStdString();
    for (const char* gone :
         {"Games/Maze/Store.7z.tmp", "Games/Maze/Store_config.7z", "Games/Store.7z.tmp", "Program/Store.7z"})
        EXPECT_FALSE(QFileInfo::exists(home.path(QLatin1String(gone)))) << gone;
}

TEST_F(GamePackingTest, AnAlreadyPackedGameIsLeftAsItIs)
{
    // STORE.7Z counts as Store.7z ignoring case, so the game is already packed, nothing changes
    // and the tool never runs.
    home.write(QStringLiteral("Games/Maze/STORE.7Z"), "packed elsewhere");
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
    EXPECT_EQ(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).status, ArchiveResult::Status::AlreadyPacked);
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);
    EXPECT_TRUE(fake->requests.empty());

    // A game the library lacks fails; a game with loose files and no archive is NotPacked.
    EXPECT_EQ(UnpackGameInPlace(state, fakeTool(), QStringLiteral("Nowhere")).status, ArchiveResult::Status::Failed);
    addGame(QStringLiteral("Loose"), QStringLiteral("L"), QStringLiteral("L"), {{QStringLiteral("A.EXE"), "MZ"}});
    EXPECT_EQ(UnpackGameInPlace(state, fakeTool(), QStringLiteral("Loose")).status, ArchiveResult::Status::NotPacked);
    // Any name that is not one plain folder name fails, even Maze/../Maze, which leads back to
    // Maze.
    for (const char* bad : {"..", "", "a/b", "Maze/../Maze"})
        EXPECT_EQ(PackGameInPlace(state, fakeTool(), QLatin1String(bad)).status, ArchiveResult::Status::Failed) << bad;
}

// Each archive holds an entry that would land outside the game folder or on a name the unpack uses
// for itself. The unpack must stop after the single listing, with nothing written and no evil file
// anywhere.
TEST_F(GamePackingTest, EntriesThatWouldLeaveTheGameFolderAreRefusedBeforeAnythingIsWritten)
{
    const QString archive = gamePath(QStringLiteral("Maze")) + "/Store.7z";
    // Cases: ../evil after a harmless GAME.EXE; DATA/../../evil, which folds to ../evil; an
    // absolute path under home; a drive-letter path; a backslash climb; two links pointing out; an
    // entry that would overwrite Store.7z; and one under a lower-case spelling of the folder kept
    // for replaced files.
    const QList<QList<FakeSevenZip::Entry>> archives{
        {{QStringLiteral("GAME.EXE"), false, {}, "MZ"}, {QStringLiteral("../evil"), false, {}, "evil"}},
        {{QStringLiteral("DATA/../../evil"), false, {}, "evil"}},
        {{home.path(QStringLiteral("evil")), false, {}, "evil"}},
        {{QStringLiteral("C:/evil"), false, {}, "evil"}},
        {{QStringLiteral("..\\evil"), false, {}, "evil"}},
        {{QStringLiteral("link"), false, QStringLiteral("../../evil"), {}}},
        {{QStringLiteral("link"), false, QStringLiteral("/etc/passwd"), {}}},
        {{QStringLiteral("Store.7z"), false, {}, "inner"}},
        {{QStringLiteral("store.7z.replaced/x"), false, {}, "x"}},
    };
    for (const QList<FakeSevenZip::Entry>& entries : archives) {
        // The offending entry is the last one in each case, so it labels the trace.
        SCOPED_TRACE(entries.last().path.toStdString());
        // Cleared each pass, so commands() shows only this unpack's requests.
        fake->requests.clear();
        FakeSevenZip::writeArchive(archive, DefaultArchivePassword(), entries);
        const QMap<QString, QByteArray> before = Snapshot(home.root());

        const ArchiveResult result = UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze"));
        EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
        EXPECT_TRUE(result.reason.contains(QStringLiteral("Store.7z was not unpacked"))) << result.reason.toStdString();
        EXPECT_EQ(commands(), QStringList{"l"});
        EXPECT_EQ(Snapshot(home.root()), before);
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("evil"))));
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/evil"))));
    }
}

TEST_F(GamePackingTest, AFailedUnpackKeepsTheArchiveAndChangesNothing)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    const QMap<QString, QByteArray> packed = Snapshot(home.root());

    // The extraction writes part of the game, then fails.
    fake->before = [this](const QString& command, const QStringList&) -> std::optional<int> {
        if (command != QLatin1String("x"))
            return std::nullopt;
        // Half a game lands in Store.7z.staging before exit code 2; the snapshot check needs that
        // staging folder removed and the archive kept.
        home.write(QStringLiteral("Games/Maze/Store.7z.staging/GAME.EXE"), "half");
        return 2;
    };
    EXPECT_EQ(UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).status, ArchiveResult::Status::Failed);
    EXPECT_EQ(Snapshot(home.root()), packed);

    // The wrong password, and not the default one either: the listing fails.
    fake->before = nullptr;
    const auto archive = FakeSevenZip::readArchive(gamePath(QStringLiteral("Maze")) + "/Store.7z");
    ASSERT_TRUE(archive);
    // The same entries are written again under a password that is neither the setting passed below
    // nor the default, so both listing tries fail.
    FakeSevenZip::writeArchive(gamePath(QStringLiteral("Maze")) + "/Store.7z", QStringLiteral("set back then"),
                               archive->second);
    const QMap<QString, QByteArray> otherPassword = Snapshot(home.root());
    const ArchiveResult wrong = UnpackGameInPlace(state, fakeTool(QStringLiteral("wrong")), QStringLiteral("Maze"));
    EXPECT_EQ(wrong.status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(wrong.reason.contains(QStringLiteral("could not be read"))) << wrong.reason.toStdString();
    EXPECT_EQ(Snapshot(home.root()), otherPassword);
    // Still marked as packed, since nothing was unpacked.
    EXPECT_TRUE(title(QStringLiteral("Maze")).endsWith(marker()));
}

// An archive written with the default password still opens after the setting changed: each reading
// command first fails with the setting, then succeeds with the default.
TEST_F(GamePackingTest, ArchivesWrittenBeforeThePasswordSettingChangedStillOpen)
{
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    fake->requests.clear();

    const QString setting = QStringLiteral("Changed-Setting-77");
    const ArchiveResult unpacked = UnpackGameInPlace(state, fakeTool(setting), QStringLiteral("Maze"));
    ASSERT_TRUE(unpacked.done()) << unpacked.reason.toStdString();
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);
    // Each reading command tried the setting first, then the default; both on standard input.
    ASSERT_EQ(commands(), (QStringList{"l", "l", "x", "x"}));
    for (size_t i = 0; i < fake->requests.size(); ++i) {
        const ProcessRequest& request = fake->requests[i];
        // Requests alternate: even indexes carry the setting and odd ones the default, matching l,
        // l, x, x.
        const QString password = i % 2 == 0 ? setting : DefaultArchivePassword();
        EXPECT_TRUE(request.standardInput.startsWith(password.toUtf8() + '\n')) << i;
        // Neither password may show up in any argument, whichever try it was.
        for (const QString& argument : request.arguments) {
            EXPECT_FALSE(argument.contains(setting)) << argument.toStdString();
            EXPECT_FALSE(argument.contains(DefaultArchivePassword())) << argument.toStdString();
        }
    }

    // New archives are written with the setting, and read with it at the first try.
    fake->requests.clear();
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(setting), QStringLiteral("Maze")).done());
    const auto archive = FakeSevenZip::readArchive(gamePath(QStringLiteral("Maze")) + "/Store.7z");
    ASSERT_TRUE(archive);
    // The new archive's stored password is the setting, and a single listing is enough.
    EXPECT_EQ(archive->first, setting);
    EXPECT_EQ(commands(), (QStringList{"a", "t", "l"}));
}

// Store.7z is overwritten with text that is not an archive. The first listing fails with the
// tool's Is not archive message, and no second listing with the default password follows.
TEST_F(GamePackingTest, ADamagedArchiveIsNotTriedAgainWithTheDefaultPassword)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    home.write(QStringLiteral("Games/Maze/Store.7z"), "damaged");
    const QMap<QString, QByteArray> damaged = Snapshot(home.root());
    fake->requests.clear();

    const ArchiveResult result =
        UnpackGameInPlace(state, fakeTool(QStringLiteral("Changed-Setting-77")), QStringLiteral("Maze"));
    EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("Is not archive"))) << result.reason.toStdString();
    EXPECT_EQ(commands(), QStringList{"l"});
    EXPECT_EQ(Snapshot(home.root()), damaged);
}

// What goes wrong is told in the language of the loaded UI texts, down to the tool's part.
TEST_F(GamePackingTest, FailuresAreWordedForTheEditionOfTheUiTexts)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    // Every listing ends as killed, which supplies the tool part of the ArchiveNotRead reason.
    fake->before = [](const QString& command, const QStringList&) -> std::optional<int> {
        return command == QLatin1String("l") ? std::optional<int>(kProcessKilled) : std::nullopt;
    };
    // Both editions in turn; each expected reason is built from BuiltInText with the same korean
    // flag.
    for (const bool korean : {false, true}) {
        useEdition(korean ? "Korean" : "English");
        EXPECT_EQ(UnpackGameInPlace(state, ArchiveTool(), QStringLiteral("Maze")).reason,
                  BuiltInText(BuiltIn::NoArchiveTool, korean));
        // ArchiveNotRead takes the archive name and, as its second argument, the ArchiveToolKilled
        // text formatted with the tool path.
        EXPECT_EQ(UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).reason,
                  BuiltInText(BuiltIn::ArchiveNotRead, korean)
                      .arg(QStringLiteral("Store.7z"),
                           BuiltInText(BuiltIn::ArchiveToolKilled, korean).arg(QStringLiteral("/fake/bin/7zz"))));
        EXPECT_EQ(UnpackGameInPlace(state, fakeTool(), QStringLiteral("../Maze")).reason,
                  BuiltInText(BuiltIn::NotAGameFolderName, korean).arg(QStringLiteral("../Maze")));
        // The checks shared with other extractions take the same choice.
        EXPECT_EQ(RefusedListingReason({ArchiveEntry{QStringLiteral("../x")}}, {}, korean),
                  BuiltInText(BuiltIn::ArchiveHolds, korean).arg(BuiltInText(BuiltIn::PathClimbsOut, korean).arg("../x")));
        // A leftover Store.7z.replaced folder makes PrepareStagingFolders return the
        // interrupted-unpack text with its full path. The folder is removed again afterwards, so
        // the next pass starts clean.
        home.makeFolder(QStringLiteral("Games/Maze/Store.7z.replaced"));
        EXPECT_EQ(PrepareStagingFolders(gamePath(QStringLiteral("Maze")), QStringLiteral("Store.7z.staging"),
                                        QStringLiteral("Store.7z.replaced"), korean),
                  BuiltInText(BuiltIn::EarlierUnpackInterrupted, korean)
                      .arg(gamePath(QStringLiteral("Maze")) + QStringLiteral("/Store.7z.replaced")));
        QDir(gamePath(QStringLiteral("Maze")) + "/Store.7z.replaced").removeRecursively();
    }
}

// The add, the test and the list each end as killed in turn. The reason must say killed, not that
// the tool could not be run, and the home folder must be unchanged.
TEST_F(GamePackingTest, AToolThatWasKilledIsReportedSoAndChangesNothing)
{
    for (const char* command : {"a", "t", "l"}) {
        SCOPED_TRACE(command);
        fake->before = [command](const QString& asked, const QStringList&) -> std::optional<int> {
            return asked == QLatin1String(command) ? std::optional<int>(kProcessKilled) : std::nullopt;
        };
        const QMap<QString, QByteArray> before = Snapshot(home.root());
        // A password other than the default, so a retry with the default would be possible here.
        const ArchiveResult result =
            PackGameInPlace(state, fakeTool(QStringLiteral("Not-The-Default")), QStringLiteral("Maze"));
        EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
        EXPECT_TRUE(result.reason.contains(QStringLiteral("was killed"))) << result.reason.toStdString();
        EXPECT_FALSE(result.reason.contains(QStringLiteral("could not be run"))) << result.reason.toStdString();
        EXPECT_EQ(Snapshot(home.root()), before);
    }
    // A killed reading run is not tried again with the default password.
    EXPECT_EQ(commands().last(), QStringLiteral("l"));
    // Requests pile up across passes: a; a, t; a, t, l. The last is the killed listing and the one
    // before it is t, so no second listing followed.
    EXPECT_NE(commands().value(commands().size() - 2), QStringLiteral("l"));
}

TEST_F(GamePackingTest, FilesWrittenWhileTheGameIsPackedAreKeptAndNamed)
{
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
    // A game still running writes while the tool tests the new archive: one file gets
    // another size, one the same size with a new time, and one is new.
    const QByteArray grown = QByteArrayLiteral("saved while packing, another size");
    // Different bytes at the same size, so only the modification time set below marks the change.
    const QByteArray sameSize = PatternBytes(5000, 9);
    fake->before = [&](const QString& command, const QStringList&) -> std::optional<int> {
        if (command != QLatin1String("t"))
            return std::nullopt;
        home.write(QStringLiteral("Games/Maze/GAME.EXE"), grown);
        QFile level(home.write(QStringLiteral("Games/Maze/DATA/LEVEL1.DAT"), sameSize));
        EXPECT_TRUE(level.open(QIODevice::ReadWrite));
        // Ninety seconds ahead of now, so the file's time no longer matches what it was before the
        // test command.
        EXPECT_TRUE(level.setFileTime(QDateTime::currentDateTime().addSecs(90), QFileDevice::FileModificationTime));
        home.write(QStringLiteral("Games/Maze/EMPTY/NEW.SAV"), "new");
        // Returning nullopt lets the test command itself run normally, and the pack carries on.
        return std::nullopt;
    };

    const ArchiveResult packed = PackGameInPlace(state, fakeTool(), QStringLiteral("Maze"));
    ASSERT_TRUE(packed.done()) << packed.reason.toStdString();
    EXPECT_TRUE(IsGamePacked(gamePath(QStringLiteral("Maze"))));
    EXPECT_EQ(title(QStringLiteral("Maze")), QString::fromUtf8("미로") + marker());

    // The changed and the new files stay with their folders; everything else went as usual.
    QMap<QString, QByteArray> expected = LooseAfterPack(before);
    // Expected loose files: the usual leftovers plus the grown GAME.EXE, LEVEL1.DAT with its
    // folder, and EMPTY with the new save, all kept in place.
    expected.insert(QStringLiteral("GAME.EXE"), grown);
    expected.insert(QStringLiteral("DATA/"), {});
    expected.insert(QStringLiteral("DATA/LEVEL1.DAT"), sameSize);
    expected.insert(QStringLiteral("EMPTY/"), {});
    expected.insert(QStringLiteral("EMPTY/NEW.SAV"), "new");
    QMap<QString, QByteArray> loose = Snapshot(gamePath(QStringLiteral("Maze")));
    loose.remove(QStringLiteral("Store.7z"));
    EXPECT_EQ(loose, expected);

    // Each is reported: the two changed files, and the folder that holds something new.
    const QString said = packed.problems.join(QLatin1Char('\n'));
    // Three reports: the two changed files by full path, and the EMPTY folder that gained a file.
    ASSERT_EQ(packed.problems.size(), 3) << said.toStdString();
    EXPECT_TRUE(said.contains(gamePath(QStringLiteral("Maze")) + "/GAME.EXE changed")) << said.toStdString();
    EXPECT_TRUE(said.contains(gamePath(QStringLiteral("Maze")) + "/DATA/LEVEL1.DAT changed")) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("EMPTY"))) << said.toStdString();

    // The archive holds the copies that were planned.
    const auto archive = FakeSevenZip::readArchive(gamePath(QStringLiteral("Maze")) + "/Store.7z");
    ASSERT_TRUE(archive);
    for (const FakeSevenZip::Entry& entry : archive->second) {
        // Both changed files are in the archive with their bytes from before the change.
        if (entry.path == QLatin1String("GAME.EXE") || entry.path == QLatin1String("DATA/LEVEL1.DAT")) {
            EXPECT_EQ(entry.bytes, before.value(entry.path)) << entry.path.toStdString();
        }
    }
}

// Loose entries written after the pack clash with what the archive holds at those paths. The
// unpack must refuse, name the clashing path and its kind, and leave everything unchanged, marker
// included.
TEST_F(GamePackingTest, AnUnpackThatWouldReplaceAFolderByAFileOrAFileByAFolderIsRefused)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    const QMap<QString, QByteArray> packed = Snapshot(home.root());
    const struct {
        const char* name;
        QMap<QString, QByteArray> loose; // written in the game folder after the pack
        // The text the reason must contain: the clashing path in quotes and the kind the archive
        // holds there.
        const char* conflict;
    } cases[] = {
        {"a file where the archive holds a folder", {{QStringLiteral("DATA"), "a loose file"}}, "\"DATA\" as a folder"},
        {"a file deeper down", {{QStringLiteral("DATA/DosBox"), "a loose file"}}, "\"DATA/DosBox\" as a folder"},
        {"an empty folder of the archive", {{QStringLiteral("EMPTY"), "a loose file"}}, "\"EMPTY\" as a folder"},
        {"a folder where the archive holds a file",
         {{QStringLiteral("NOEXT/SAVE1.SAV"), "a save"}, {QStringLiteral("NOEXT/SAVE2.SAV"), "another"}},
         "\"NOEXT\" as a file"},
        {"an empty folder where the archive holds a file", {{QStringLiteral("GAME.EXE/"), {}}}, "\"GAME.EXE\" as a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys ending in a slash become empty folders; the rest become files with the given bytes.
        for (auto it = c.loose.cbegin(); it != c.loose.cend(); ++it) {
            if (it.key().endsWith(QLatin1Char('/')))
                home.makeFolder(QStringLiteral("Games/Maze/") + it.key());
            else
                home.write(QStringLiteral("Games/Maze/") + it.key(), it.value());
        }
        const QMap<QString, QByteArray> before = Snapshot(home.root());

        const ArchiveResult result = UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze"));
        ASSERT_EQ(result.status, ArchiveResult::Status::Failed);
        EXPECT_TRUE(result.reason.contains(QLatin1String(c.conflict))) << result.reason.toStdString();
        EXPECT_EQ(Snapshot(home.root()), before);
        EXPECT_TRUE(title(QStringLiteral("Maze")).endsWith(marker()));

        // Once the loose entry is out of the way, the unpack goes through.
        const QString top = c.loose.firstKey().section(QLatin1Char('/'), 0, 0);
        ASSERT_TRUE(QFileInfo(gamePath(QStringLiteral("Maze")) + '/' + top).isDir()
                        ? QDir(gamePath(QStringLiteral("Maze")) + '/' + top).removeRecursively()
                        : QFile::remove(gamePath(QStringLiteral("Maze")) + '/' + top));
        EXPECT_EQ(Snapshot(home.root()), packed);
    }
    // With every clash cleared, the same unpack now succeeds.
    EXPECT_TRUE(UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
}

TEST_F(GamePackingTest, UnpackingReplacesFilesInTheWayAndPutsThemBackWhenItFails)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    // Changed while packed: a file the archive also holds.
    home.write(QStringLiteral("Games/Maze/OldDosBox/old.conf"), "changed while packed");
    // Both this file and old.conf are also in the archive, so the unpack has to replace them.
    home.write(QStringLiteral("Games/Maze/GAME.EXE"), "a newer copy");
    const QMap<QString, QByteArray> packed = Snapshot(home.root());

    // Something blocks the folder for replaced files once the extraction is done: the
    // move stops part-way and every step is undone.
    fake->after = [this](const QString& command) {
        // Once the extraction finishes, a file takes the name Store.7z.replaced, which the unpack
        // needs for the files it replaces.
        if (command == QLatin1String("x"))
            home.write(QStringLiteral("Games/Maze/Store.7z.replaced"), "in the way");
    };
    const ArchiveResult failed = UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze"));
    EXPECT_EQ(failed.status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(failed.reason.contains(QStringLiteral("Store.7z.replaced"))) << failed.reason.toStdString();
    // Everything is back as before, including the two files changed while packed.
    EXPECT_EQ(Snapshot(home.root()), packed);

    fake->after = nullptr;
    ASSERT_TRUE(UnpackGameInPlace(state, fakeTool(), QStringLiteral("Maze")).done());
    // On success, the archive's copies win over the ones written while the game was packed.
    EXPECT_EQ(home.read(QStringLiteral("Games/Maze/OldDosBox/old.conf")), QByteArray("old"));
    EXPECT_EQ(home.read(QStringLiteral("Games/Maze/GAME.EXE")), PatternBytes(70000, 1));
    // Neither the replaced-files folder nor the staging folder remains afterwards.
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Maze")) + "/Store.7z.replaced"));
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Maze")) + "/Store.7z.staging"));
}

// A link to the home root inside the game folder stops the pack before any tool run, and the
// reason names the link, outside.
TEST_F(GamePackingTest, AGameWithALinkIsNotPacked)
{
    ASSERT_TRUE(QFile::link(home.root(), gamePath(QStringLiteral("Maze")) + "/outside"));
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
    const ArchiveResult result = PackGameInPlace(state, fakeTool(), QStringLiteral("Maze"));
    EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("outside"))) << result.reason.toStdString();
    EXPECT_TRUE(fake->requests.empty());
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);
}

} // namespace
