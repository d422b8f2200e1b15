// The staged extraction on its own (a folder tree made here stands for what the tool
// extracted), and archives holding links made by the real zip, tar and 7-Zip.
#include "support/ArchiveFixture.h"
#include "archives/GamePacking.h"
#include "archives/StagedExtraction.h"
#include "support/RequiredTool.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh TestFolder with Game and its Staging folder made.
struct StagedExtraction : ::testing::Test {
    TestFolder home;
    QString target = home.makeFolder(QStringLiteral("Game"));
    QString staging = home.makeFolder(QStringLiteral("Game/Staging"));
    // Only a path: the undo test finds Replaced/ and Replaced/DATA/ made by StagedMove on the way.
    QString replaced = home.path(QStringLiteral("Game/Replaced"));

    // Creates a symbolic link at relative pointing at pointsAt, which may be relative or missing;
    // a failure ends the test.
    void link(const QString& relative, const QString& pointsAt) const
    {
        ASSERT_TRUE(QFile::link(pointsAt, home.path(relative)));
    }
};

TEST_F(StagedExtraction, ThePrimitivesSeeLinksAsThemselvesAndNeverReplace)
{
    home.write(QStringLiteral("a.txt"), "12345");
    home.makeFolder(QStringLiteral("folder"));
    link(QStringLiteral("dangling"), QStringLiteral("nowhere"));
    link(QStringLiteral("to-a"), home.path(QStringLiteral("a.txt")));

    // A dangling link counts as present, so PathPresent looks at the link itself, not its target.
    EXPECT_TRUE(PathPresent(home.path(QStringLiteral("dangling"))));
    EXPECT_FALSE(PathPresent(home.path(QStringLiteral("missing"))));
    EXPECT_EQ(RegularFileSize(home.path(QStringLiteral("a.txt"))), 5);
    // RegularFileSize gives a size only for a real file; a link to a file and a folder both give
    // nullopt.
    EXPECT_EQ(RegularFileSize(home.path(QStringLiteral("to-a"))), std::nullopt);
    EXPECT_EQ(RegularFileSize(home.path(QStringLiteral("folder"))), std::nullopt);
    EXPECT_TRUE(ModifiedTicks(home.path(QStringLiteral("a.txt"))).has_value());
    EXPECT_FALSE(ModifiedTicks(home.path(QStringLiteral("missing"))).has_value());
    EXPECT_TRUE(IsRealFolder(QFileInfo(home.path(QStringLiteral("folder")))));
    link(QStringLiteral("to-folder"), home.path(QStringLiteral("folder")));
    // A link to a folder is not a real folder.
    EXPECT_FALSE(IsRealFolder(QFileInfo(home.path(QStringLiteral("to-folder")))));

    // The destination is a dangling link, which counts as present, so the rename is refused and
    // a.txt keeps its contents.
    EXPECT_FALSE(RenameWithoutReplacing(home.path(QStringLiteral("a.txt")), home.path(QStringLiteral("dangling"))));
    EXPECT_EQ(home.read(QStringLiteral("a.txt")), "12345");
    EXPECT_TRUE(RenameWithoutReplacing(home.path(QStringLiteral("a.txt")), home.path(QStringLiteral("b.txt"))));
    EXPECT_EQ(home.read(QStringLiteral("b.txt")), "12345");

    // A link to a folder goes as a link; the folder and its file stay.
    home.write(QStringLiteral("folder/kept"), "kept");
    // Removing the link does not follow it into the folder.
    EXPECT_TRUE(RemoveEntry(home.path(QStringLiteral("to-folder"))));
    EXPECT_EQ(home.read(QStringLiteral("folder/kept")), "kept");
    // A missing path in the list is no error. The empty result means nothing stayed behind, and
    // the folder goes with its file.
    EXPECT_TRUE(RemoveLeftBehind({home.path(QStringLiteral("folder")), home.path(QStringLiteral("missing"))}).isEmpty());
    EXPECT_FALSE(PathPresent(home.path(QStringLiteral("folder"))));
}

TEST_F(StagedExtraction, AnInterruptedMoveStopsTheNextAndAnOldStagingFolderGoes)
{
    home.write(QStringLiteral("Game/Staging/old"), "old copy");
    // The names are matched without regard to case: "staging" finds Staging and removes it with
    // its old copy. An empty result means the folders are ready.
    EXPECT_TRUE(PrepareStagingFolders(target, QStringLiteral("staging"), QStringLiteral("replaced")).isEmpty());
    EXPECT_FALSE(PathPresent(staging));

    home.write(QStringLiteral("Game/REPLACED/mine"), "the player's");
    // A replaced folder with contents, here REPLACED, shows an earlier move was cut off.
    // Preparation refuses, names the folder as it is spelt on disk and keeps its contents.
    const QString refusal = PrepareStagingFolders(target, QStringLiteral("staging"), QStringLiteral("replaced"));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("An earlier unpack was interrupted"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(target + QStringLiteral("/REPLACED"))) << refusal.toStdString();
    EXPECT_EQ(home.read(QStringLiteral("Game/REPLACED/mine")), "the player's");
}

TEST_F(StagedExtraction, TheStagedTreeMustBeWhatTheListingPromisedWithNoLinkLeadingOut)
{
    home.write(QStringLiteral("Game/Staging/sub/a.txt"), "abc");
    // The entries list the folder sub and the file sub/a.txt with size 3, matching the three bytes
    // of "abc".
    const QList<ArchiveEntry> listed{{QStringLiteral("sub"), true, false, false, {}, 0},
                                     {QStringLiteral("sub/a.txt"), false, false, false, {}, 3}};
    // A matching tree and matching sizes give an empty string.
    EXPECT_TRUE(StagingMismatch(staging, listed).isEmpty());

    const struct {
        const char* name;
        QList<ArchiveEntry> entries;
        const char* said;
    } cases[] = {
        {"shorter", {{QStringLiteral("sub/a.txt"), false, false, false, {}, 4}}, "\"sub/a.txt\" was not extracted whole"},
        {"missing", {{QStringLiteral("b.txt"), false, false, false, {}, 0}}, "\"b.txt\" was not extracted whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StagingMismatch(staging, c.entries), QLatin1String(c.said));
    }

    // A relative link that resolves inside staging is accepted even though it is not listed.
    link(QStringLiteral("Game/Staging/sub/inside"), QStringLiteral("a.txt"));
    EXPECT_TRUE(StagingMismatch(staging, listed).isEmpty());
    // ../../../etc from Staging/sub resolves above Staging. The link is refused and named by its
    // bare name.
    link(QStringLiteral("Game/Staging/sub/out"), QStringLiteral("../../../etc"));
    EXPECT_EQ(StagingMismatch(staging, listed), QStringLiteral("the extracted link \"out\" leads outside"));
}

// Staging replaces A.EXE and LEVEL1 and adds LEVEL2; SAVE exists only in the game folder.
TEST_F(StagedExtraction, TheMoveReplacesWhatIsInTheWayAndUndoPutsEverythingBack)
{
    home.write(QStringLiteral("Game/Staging/A.EXE"), "new program");
    home.write(QStringLiteral("Game/Staging/DATA/LEVEL1"), "new level");
    home.write(QStringLiteral("Game/Staging/DATA/LEVEL2"), "added level");
    home.write(QStringLiteral("Game/A.EXE"), "old program");
    home.write(QStringLiteral("Game/DATA/LEVEL1"), "old level");
    home.write(QStringLiteral("Game/DATA/SAVE"), "the player's save");
    // A file over a file is no conflict of kind.
    EXPECT_TRUE(KindConflicts(staging, target, QStringLiteral("Store.7z")).isEmpty());

    QMap<QString, QByteArray> before = Snapshot(target);
    {
        // Scoped so the move is destroyed before the after-snapshot is taken.
        StagedMove move(staging, target, replaced, QStringLiteral("Store.7z"));
        QString error;
        ASSERT_TRUE(move.moveIn(&error)) << error.toStdString();
        EXPECT_EQ(home.read(QStringLiteral("Game/A.EXE")), "new program");
        EXPECT_EQ(home.read(QStringLiteral("Game/DATA/LEVEL1")), "new level");
        EXPECT_EQ(home.read(QStringLiteral("Game/DATA/LEVEL2")), "added level");
        // A file that staging does not hold stays in place.
        EXPECT_EQ(home.read(QStringLiteral("Game/DATA/SAVE")), "the player's save");
        // A replaced file is kept under Replaced at its relative path.
        EXPECT_EQ(home.read(QStringLiteral("Game/Replaced/DATA/LEVEL1")), "old level");
        EXPECT_TRUE(move.undo());
    }
    // Undone: the folders made on the way stay, empty; every file is where it was.
    QMap<QString, QByteArray> after = Snapshot(target);
    // Snapshot marks folders with a trailing slash; remove must find each of them.
    for (const QString& made : {QStringLiteral("Replaced/"), QStringLiteral("Replaced/DATA/")})
        EXPECT_TRUE(after.remove(made)) << made.toStdString();
    EXPECT_EQ(after, before);
}

TEST_F(StagedExtraction, AFolderAgainstAFileIsAConflictInEitherDirection)
{
    home.write(QStringLiteral("Game/Staging/DATA/LEVEL1"), "level");
    home.write(QStringLiteral("Game/Staging/NOTES"), "notes");
    home.write(QStringLiteral("Game/DATA"), "a file");
    home.write(QStringLiteral("Game/NOTES/mine"), "a folder");
    // Each message names the archive passed in, the entry and both kinds; DATA comes before NOTES.
    EXPECT_EQ(KindConflicts(staging, target, QStringLiteral("Pack.zip")),
              (QStringList{QStringLiteral("Pack.zip holds \"DATA\" as a folder, the game folder as a file"),
                           QStringLiteral("Pack.zip holds \"NOTES\" as a file, the game folder as a folder")}));

    const QMap<QString, QByteArray> before = Snapshot(target);
    StagedMove move(staging, target, replaced, QStringLiteral("Pack.zip"));
    QString error;
    // moveIn stops at the first conflict, whose message ends with a full stop. undo after that
    // failure still succeeds and leaves the target unchanged.
    EXPECT_FALSE(move.moveIn(&error));
    EXPECT_EQ(error, QStringLiteral("Pack.zip holds \"DATA\" as a folder, the game folder as a file."));
    EXPECT_TRUE(move.undo());
    EXPECT_EQ(Snapshot(target), before);
}

// Archives with a link that leads out of the game folder, each made by the tool users
// have for it, put where the game's Store.7z goes: 7-Zip reads them by their contents.
struct SevenZipLinkArchives : ::testing::Test, ArchiveFixture {
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));

    void SetUp() override
    {
        // The fallback is 7z only; 7za is not tried here.
        if (sevenZip.isEmpty())
            sevenZip = QStandardPaths::findExecutable(QStringLiteral("7z"));
        SKIP_WITHOUT_TOOL(!sevenZip.isEmpty()) << "no 7-Zip command-line tool installed";
        addGame(QStringLiteral("Maze"), QString::fromUtf8("미로"), QStringLiteral("Maze"), SmallGameFiles());
        loadLibrary();
        // The tree to archive: a file and a link two folders up.
        home.write(QStringLiteral("Made/GAME.EXE"), "game");
        // From Made/OUT, the link resolves two folders up, outside Made; secret itself is never
        // created.
        ASSERT_TRUE(QFile::link(QStringLiteral("../../secret"), home.path(QStringLiteral("Made/OUT"))));
    }

    // Runs a tool in the "Made" folder; false when it is not installed.
    bool make(const QString& program, const QStringList& arguments)
    {
        // sevenZip is already a full path and is used as is; other names are looked up on the
        // search path.
        const QString found = program.startsWith(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
        if (found.isEmpty())
            return false;
        QProcess process;
        process.setWorkingDirectory(home.path(QStringLiteral("Made")));
        // Standard input comes from the null device, so a maker that prompts cannot hang.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(found, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        // Failures are recorded but still return true; only a program that is not installed
        // returns false.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return true;
    }
};

TEST_F(SevenZipLinkArchives, ALinkLeadingOutIsListedAsALinkAndRefusedBeforeAnythingIsExtracted)
{
    const QString made = home.path(QStringLiteral("made.archive"));
    const struct {
        const char* name;
        QString program;
        QStringList arguments;
    } makers[] = {
        // zip keeps the link with -y; 7-Zip then lists only " lrwxrwxrwx" as its attributes.
        {"zip",
         QStringLiteral("zip"),
         {QStringLiteral("-y"), QStringLiteral("-q"), made, QStringLiteral("GAME.EXE"), QStringLiteral("OUT")}},
        {"tar", QStringLiteral("tar"), {QStringLiteral("-cf"), made, QStringLiteral("GAME.EXE"), QStringLiteral("OUT")}},
        {"7z",
         sevenZip,
         {QStringLiteral("a"), QStringLiteral("-snl"), made, QStringLiteral("GAME.EXE"), QStringLiteral("OUT")}},
    };
    // The same 7-Zip tool lists all three formats.
    const ArchiveTool tool(sevenZip, DefaultArchivePassword());
    for (const auto& maker : makers) {
        SCOPED_TRACE(maker.name);
        QFile::remove(made);
        // A missing maker fails the test, but the loop goes on with the others.
        if (!make(maker.program, maker.arguments)) {
            ADD_FAILURE() << maker.name << " is not installed";
            continue;
        }
        const ArchiveListing listing = tool.list(state, made);
        ASSERT_TRUE(listing.ok) << listing.reason.toStdString();
        const auto out = std::find_if(listing.entries.cbegin(), listing.entries.cend(),
                                      [](const ArchiveEntry& entry) { return entry.path == QLatin1String("OUT"); });
        ASSERT_NE(out, listing.entries.cend());
        // In every format the listing marks OUT as a link.
        EXPECT_TRUE(out->isLink);

        const QString store = gamePath(QStringLiteral("Maze")) + QStringLiteral("/Store.7z");
        QFile::remove(store);
        // Copied to Store.7z whatever its format, since 7-Zip detects the format from the
        // contents.
        ASSERT_TRUE(QFile::copy(made, store));
        const QMap<QString, QByteArray> before = Snapshot(state.gGamesFolder);
        const ArchiveResult result = UnpackGameInPlace(state, tool, QStringLiteral("Maze"));
        EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
        EXPECT_TRUE(result.reason.contains(QStringLiteral("the link \"OUT\""))) << result.reason.toStdString();
        // The whole games folder is unchanged, so the unpack was refused before anything was
        // extracted.
        EXPECT_EQ(Snapshot(state.gGamesFolder), before);
        EXPECT_FALSE(PathPresent(gamePath(QStringLiteral("Maze")) + QStringLiteral("/OUT")));
        // No staging folder is left behind either.
        EXPECT_FALSE(PathPresent(gamePath(QStringLiteral("Maze")) + QLatin1Char('/') + kUnpackStaging));
    }
}

} // namespace
