// Drops on the add-game box and on a game: what each path is, which folders may not come
// in, the questions asked and the report lines, with the program's own move helper.
#include "support/ProcessProbes.h"
#include "support/ArchiveFixture.h"
#include "support/ByteNames.h"
#include "support/LinkEntries.h"
#include "support/NormalUser.h"
#include "support/ScriptedPrompter.h"
#include "support/TmpfsMount.h"
#include "support/UndeletableEntries.h"
#include "archives/DropImport.h"
#include "archives/GameExport.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileTransfer.h"
#include "core/UiTextIds.h"
#include "settings/CdSettings.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <optional>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// The real runner, with every helper command noted.
struct NotingRunner : QtProcessRunner {
    QStringList commands;
    int failing = -1; // this command fails without running
    int runAndWait(const ProcessRequest& request) override
    {
        commands << request.arguments.join(QLatin1Char(' '));
        return commands.size() - 1 == failing ? 1 : QtProcessRunner::runAndWait(request);
    }
};

struct DropImportTest : ::testing::Test, ArchiveFixture {
    ScriptedPrompter prompter;
    QString drops;
    QStringList added;

    // A folder of the test's on another file system than the games folder (what a drop from
    // another disk comes from), removed with the test; empty where the machine has no second
    // file system.
    QString otherDisk()
    {
        const QString other = OtherFileSystem(state.gGamesFolder);
        if (other.isEmpty())
            return {};
        // Removed by its names' bytes, as the test's own folder is.
        remoteDisk.emplace(other + QStringLiteral("/kelvorunda-XXXXXX"));
        EXPECT_FALSE(remoteDisk->root().isEmpty()) << "no folder can be made in " << other.toStdString();
        return remoteDisk->root();
    }
    std::optional<TestFolder> remoteDisk;

    void SetUp() override
    {
        state.prompter = &prompter;
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        drops = home.makeFolder(QStringLiteral("Drops"));
        addGame(QStringLiteral("Quest"), QString::fromUtf8("퀘스트"), QStringLiteral("Quest"), {{"Q.EXE", "q"}});
        loadLibrary();
    }
    QString drop(const QString& relative, const QByteArray& bytes = "x") const
    {
        return home.write(QStringLiteral("Drops/") + relative, bytes);
    }
    DropReport addRun(const QStringList& paths)
    {
        return RunAddGameDrop(state, fakeTool(), paths, [&](const QString& game) { added << game; });
    }
    DropReport gameRun(const QStringList& paths)
    {
        return RunGameDrop(state, fakeTool(), paths, QStringLiteral("Quest"), QString::fromUtf8("퀘스트"));
    }
    QString text(int number, const QString& first = {}, const QString& second = {}) const
    {
        return state.gUiText.text(number, first, second);
    }
    // Drops `source`, a folder on another disk that cannot be deleted whole, and checks that
    // the game came in whole and is listed, that nothing of the dropped folder went, and that
    // the report says so and why (`why` with `blocked`).
    void expectAddedAndKept(const QString& source, BuiltIn why, const QString& blocked)
    {
        const QString name = QFileInfo(source).fileName();
        SCOPED_TRACE(name.toStdString());
        const auto before = TreeByBytes(source);
        ASSERT_FALSE(before.empty());
        added.clear();
        state.processRunner = std::make_shared<NotingRunner>();

        const DropReport report = addRun({source});
        EXPECT_EQ(report.lines,
                  (QStringList{text(kTextAddedGame, name), BuiltInText(why, state.gUiText).arg(source, blocked)}));
        EXPECT_EQ(added, QStringList{name});
        EXPECT_NE(state.gGameRecords.find(name), nullptr);
        EXPECT_EQ(TreeByBytes(source), before);
        const auto game = TreeByBytes(gamePath(name));
        for (const auto& [entry, content] : before) {
            const auto copied = game.find(entry);
            EXPECT_TRUE(copied != game.end() && copied->second == content) << entry;
        }
        // No staging folder is left beside the games.
        for (const QString& entry :
             QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << entry.toStdString();
    }

    QStringList cdFolder() const
    {
        return QDir(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox/CD")).entryList(QDir::Files, QDir::Name);
    }

    // A disc: Drops/Disc holding `files` (name -> bytes), then made read-only. Empty where no
    // disk can be mounted here.
    QString readOnlyDisc(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        const QString folder = drops + QStringLiteral("/Disc");
        discMount.emplace(folder, 4 * 1024 * 1024);
        if (!discMount->mounted())
            return {};
        for (const auto& [name, bytes] : files)
            home.write(QStringLiteral("Drops/Disc/") + name, bytes);
        EXPECT_TRUE(discMount->makeReadOnly());
        return folder;
    }
    std::optional<TmpfsMount> discMount; // unmounted before the test folder goes

    // Drops a game's file whose source cannot be deleted, with the real helper: `copies` name
    // where each dropped file's copy is to be found (relative to the game) beside its
    // source. Each copy is the source's bytes (SHA-1), each source stays, the report's lines
    // are `lines`, and the game is read again.
    void expectCopiedAndKept(const QString& dropped, const std::vector<std::pair<QString, QString>>& copies,
                             const QStringList& lines)
    {
        SCOPED_TRACE(dropped.toStdString());
        const auto sha1 = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                                  : QByteArray();
        };
        std::vector<QByteArray> before;
        for (const auto& [source, copy] : copies)
            before.push_back(sha1(source));
        const auto runner = std::make_shared<NotingRunner>();
        state.processRunner = runner;

        const DropReport report = gameRun({dropped});
        EXPECT_EQ(report.lines, lines);
        EXPECT_TRUE(report.refreshGame);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            const auto& [source, copy] = copies[i];
            EXPECT_FALSE(before[i].isEmpty()) << source.toStdString();
            EXPECT_EQ(sha1(source), before[i]) << source.toStdString();
            EXPECT_EQ(sha1(gamePath(QStringLiteral("Quest")) + QLatin1Char('/') + copy), before[i]) << copy.toStdString();
        }
        for (const QString& command : runner->commands)
            EXPECT_TRUE(command.startsWith(QStringLiteral("copy||"))) << command.toStdString();
    }
};

TEST_F(DropImportTest, PathsDroppedOnTheAddGameBoxAreSortedByWhatTheyAre)
{
    home.makeFolder(QStringLiteral("Drops/Folder.7z"));
    const struct {
        QString path;
        AddGameDrop kind;
    } cases[] = {
        {drops + "/missing.7z", AddGameDrop::Nothing},   {drops + "/Folder.7z", AddGameDrop::Folder},
        {drop("Quest_CONFIG.7z"), AddGameDrop::Nothing}, {drop("Game.7Z"), AddGameDrop::Archive},
        {drop("Set.7z.001"), AddGameDrop::SplitSet},     {drop("Set.7z.002"), AddGameDrop::Nothing},
        {drop("readme.txt"), AddGameDrop::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyAddGameDrop(c.path), c.kind) << c.path.toStdString();
}

TEST_F(DropImportTest, PathsDroppedOnAGameAreSortedByTheirEnding)
{
    home.makeFolder(QStringLiteral("Drops/x.pdf"));
    const struct {
        QString path;
        GameDrop kind;
    } cases[] = {
        {"/d/QUEST.ISO", GameDrop::Iso},
        {"/d/a.Cue", GameDrop::Cue},
        {"/d/Quest_config.7z", GameDrop::SettingsArchive},
        {"/d/m.PDF", GameDrop::Document},
        {"/d/page.html", GameDrop::Document},
        {"/d/a.bin", GameDrop::Other},
        {drops + "/x.pdf", GameDrop::Other}, // a folder is no document
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyGameDrop(c.path), c.kind) << c.path.toStdString();
}

TEST_F(DropImportTest, FoldersThatCannotMoveIntoTheGamesFolderAreRefused)
{
    const QString plain = home.makeFolder(QStringLiteral("Drops/Plain"));
    const QString link = drops + QStringLiteral("/Link");
    ASSERT_TRUE(QFile::link(plain, link));
    const QString refused = text(kTextDropRefusedFolder);
    const struct {
        QString folder;
        QString reason;
    } cases[] = {
        {plain, {}},
        {link, refused},
        {home.root(), refused},                                   // holds the games and program folders
        {state.gGamesFolder, refused},                            // the games folder itself
        {gamePath(QStringLiteral("Quest")), refused},             // a game
        {gamePath(QStringLiteral("Quest")) + "/DosBox", refused}, // part of a game
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusedDropFolder(state, c.folder), c.reason) << c.folder.toStdString();
}

TEST_F(DropImportTest, AFolderFromAnotherDiskIsCopiedIntoAStagingFolderAndMovedInOnlyWhole)
{
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const QString source = QDir(remote).filePath(QStringLiteral("New Game"));
    QDir().mkpath(source + QStringLiteral("/DATA"));
    const QByteArray level = PatternBytes(3 * 1024 * 1024);
    for (const auto& [name, bytes] :
         {std::pair<QString, QByteArray>{QStringLiteral("GAME.EXE"), "MZ new"}, {QStringLiteral("DATA/LEVEL.DAT"), level}}) {
        QFile file(source + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // What the games folder holds the moment the copy has ended, before it moves in.
    struct WatchingRunner : NotingRunner {
        QString games;
        QStringList whenCopied;
        int runAndWait(const ProcessRequest& request) override
        {
            const int code = NotingRunner::runAndWait(request);
            for (const QFileInfo& entry :
                 QDir(games).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
                whenCopied << entry.fileName();
                if (entry.isDir())
                    whenCopied << QDir(entry.filePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            }
            return code;
        }
    };
    auto runner = std::make_shared<WatchingRunner>();
    runner->games = state.gGamesFolder;
    state.processRunner = runner;

    const DropReport report = addRun({source});
    EXPECT_EQ(report.lines, QStringList{text(kTextAddedGame, QStringLiteral("New Game"))});
    EXPECT_EQ(added, QStringList{QStringLiteral("New Game")});
    ASSERT_EQ(runner->commands.size(), 1);
    EXPECT_TRUE(runner->commands[0].startsWith(QStringLiteral("copyfolder||"))) << runner->commands[0].toStdString();
    // Then only a staging folder of the games folder (with its lock) held the copy.
    const QString staging = runner->whenCopied.value(0);
    EXPECT_TRUE(staging.startsWith(kImportStagingPrefix)) << staging.toStdString();
    EXPECT_EQ(runner->whenCopied, (QStringList{staging, QStringLiteral("New Game"), staging + QStringLiteral(".lock"),
                                               QStringLiteral("Quest"), QStringLiteral("DosBox"), QStringLiteral("Q.EXE")}));

    EXPECT_EQ(QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("New Game"), QStringLiteral("Quest")}));
    EXPECT_EQ(home.read(QStringLiteral("Games/New Game/DATA/LEVEL.DAT")), level);
    EXPECT_FALSE(QFileInfo::exists(source));
}

// A folder from another disk keeps its links as they read (a relative link points into the
// game, not back at the folder that was dropped), and a FIFO in it neither stops the copy
// nor goes unsaid: the report names it in the edition's language, and the dropped folder,
// the only place it is, stays.
TEST_F(DropImportTest, AFolderFromAnotherDiskKeepsItsLinksAndNamesWhatItLeftOut)
{
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const QString source = QDir(remote).filePath(QStringLiteral("Wine Game"));
    QDir().mkpath(source + QStringLiteral("/drive_c/GAME"));
    QDir().mkpath(source + QStringLiteral("/dosdevices"));
    QFile exe(source + QStringLiteral("/drive_c/GAME/GAME.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write("MZ game");
    exe.close();
    const struct {
        const char* name;
        const char* text;
    } links[] = {{"drive_c/GAME/START.EXE", "GAME.EXE"}, {"dosdevices/c:", "../drive_c"}};
    for (const auto& link : links)
        ASSERT_TRUE(MakeLink(QLatin1String(link.text), source + QLatin1Char('/') + QLatin1String(link.name)));
    ASSERT_TRUE(MakeFifo(source + QStringLiteral("/dosdevices/pipe")));
    useEdition("Korean");
    auto runner = std::make_shared<NotingRunner>();
    state.processRunner = runner;

    const DropReport report = addRun({source});
    ASSERT_EQ(runner->commands.size(), 1);
    EXPECT_TRUE(runner->commands[0].startsWith(QStringLiteral("copyfolder||"))) << runner->commands[0].toStdString();
    EXPECT_EQ(added, QStringList{QStringLiteral("Wine Game")});
    EXPECT_EQ(report.lines,
              (QStringList{text(kTextAddedGame, QStringLiteral("Wine Game")),
                           BuiltInText(BuiltIn::EntriesLeftOut, true).arg(source, QStringLiteral("dosdevices/pipe"))}));
    const QString game = gamePath(QStringLiteral("Wine Game"));
    for (const auto& link : links)
        EXPECT_EQ(LinkText(game + QLatin1Char('/') + QLatin1String(link.name)), QLatin1String(link.text)) << link.name;
    QFile started(game + QStringLiteral("/dosdevices/c:/GAME/START.EXE"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), QByteArray("MZ game"));
    EXPECT_FALSE(QFileInfo::exists(game + QStringLiteral("/dosdevices/pipe")));
    // The dropped folder stays whole.
    EXPECT_EQ(LinkText(source + QStringLiteral("/dosdevices/c:")), QStringLiteral("../drive_c"));
    EXPECT_EQ(KindOfEntry(source + QStringLiteral("/dosdevices/pipe")), EntryKind::Other);
    EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("/drive_c/GAME/GAME.EXE")));
}

// A folder from another disk comes in whole or not at all. As a normal user a part of it may
// be unreadable: the drop then ends with that part's name, copies nothing into the games
// folder and leaves the dropped folder whole. Before, the copy went past a folder it could
// not list, the report said "Added", and the move deleted the dropped folder with it.
TEST_F(DropImportTest, AFolderFromAnotherDiskWithAnUnreadablePartStaysWholeAndNamesIt)
{
    RUN_AS_NORMAL_USER();
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const struct {
        const char* locked;
    } cases[] = {{"DATA/SAVES"}, {"GAME.EXE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        const QString source = QDir(remote).filePath(QStringLiteral("Locked Game"));
        ASSERT_TRUE(WriteByteNamed(source, "GAME.EXE", "MZ"));
        ASSERT_TRUE(WriteByteNamed(source, "DATA/SAVES/SLOT1.SAV", "slot"));
        const auto before = TreeByBytes(source);
        const QString locked = source + QLatin1Char('/') + QLatin1String(c.locked);
        ASSERT_TRUE(QFile::setPermissions(locked, {}));
        auto runner = std::make_shared<NotingRunner>();
        state.processRunner = runner;

        const DropReport report = addRun({source});
        const QString why = BuiltInText(BuiltIn::EntryNotRead, state.gUiText).arg(source, QLatin1String(c.locked));
        EXPECT_EQ(report.lines,
                  QStringList{text(kTextNotImported, QStringLiteral("Locked Game"), text(kTextNotMoved, source, why))});
        EXPECT_TRUE(added.isEmpty());
        EXPECT_EQ(QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Quest")});
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        EXPECT_EQ(TreeByBytes(source), before);
        ForceDeleteFolder(source);
    }
}

// Names from an old Korean disc are no UTF-8. The folder is copied byte for byte, the copy is
// compared with it, and only then does the dropped folder go. Before, such a name left a part
// of the game in the games folder, unlisted, and the rest in the dropped folder.
TEST_F(DropImportTest, AFolderFromAnotherDiskKeepsNamesThatAreNoUtf8ByteForByte)
{
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const QString source = QDir(remote).filePath(QStringLiteral("Disc Game"));
    ASSERT_TRUE(WriteByteNamed(source, "GAME.EXE", "MZ"));
    ASSERT_TRUE(WriteByteNamed(source, kCp949Game + ".DAT", "save"));
    ASSERT_TRUE(WriteByteNamed(source, kCp949Hangul + "/" + kCp949Game + ".TXT", "readme"));
    const auto before = TreeByBytes(source);
    state.processRunner = std::make_shared<NotingRunner>();

    const DropReport report = addRun({source});
    EXPECT_EQ(report.lines, QStringList{text(kTextAddedGame, QStringLiteral("Disc Game"))});
    EXPECT_EQ(added, QStringList{QStringLiteral("Disc Game")});
    // The game holds every entry as it was (beside the DosBox folder the library gives it).
    const auto game = TreeByBytes(gamePath(QStringLiteral("Disc Game")));
    for (const auto& [name, entry] : before) {
        const auto copied = game.find(name);
        EXPECT_TRUE(copied != game.end() && copied->second == entry) << name;
    }
    EXPECT_EQ(QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("Disc Game"), QStringLiteral("Quest")}));
    EXPECT_FALSE(QFileInfo::exists(source));
    ForceDeleteFolder(gamePath(QStringLiteral("Disc Game"))); // the test folder's own removal goes by UTF-8 names
}

// The helper's success is not taken on its word: a copy that is not the same as the dropped
// folder is removed, the report names where it differs, and the dropped folder stays.
TEST_F(DropImportTest, ACopyThatDiffersFromTheDroppedFolderIsRemovedAndTheFolderStays)
{
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const QString source = QDir(remote).filePath(QStringLiteral("New Game"));
    ASSERT_TRUE(WriteByteNamed(source, "GAME.EXE", "MZ"));
    ASSERT_TRUE(WriteByteNamed(source, "DATA/LEVEL.DAT", "level"));
    const auto before = TreeByBytes(source);

    // The helper copies, and then something writes into its copy.
    struct SpoilingRunner : NotingRunner {
        int runAndWait(const ProcessRequest& request) override
        {
            const int code = NotingRunner::runAndWait(request);
            QFile copied(request.arguments.value(0).split(QStringLiteral("||")).value(2)
                         + QStringLiteral("/DATA/LEVEL.DAT"));
            if (copied.open(QIODevice::Append))
                copied.write("!");
            return code;
        }
    };
    auto runner = std::make_shared<SpoilingRunner>();
    state.processRunner = runner;

    const DropReport report = addRun({source});
    ASSERT_EQ(runner->commands.size(), 1);
    const QString why = BuiltInText(BuiltIn::CopyDiffers, state.gUiText).arg(source, QStringLiteral("DATA/LEVEL.DAT"));
    EXPECT_EQ(report.lines,
              QStringList{text(kTextNotImported, QStringLiteral("New Game"), text(kTextNotMoved, source, why))});
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Quest")});
    EXPECT_EQ(TreeByBytes(source), before);
}

TEST_F(DropImportTest, ShiftWithYesAnswersTheRestButSplitSetsStillAsk)
{
    const QString one = home.makeFolder(QStringLiteral("Drops/One"));
    home.write(QStringLiteral("Drops/One/ONE.EXE"), "1");
    const QString two = home.makeFolder(QStringLiteral("Drops/Two"));
    home.write(QStringLiteral("Drops/Two/TWO.EXE"), "2");
    const QString set = drop("Three.7z.001", "not a real volume");
    prompter.shift = true;
    const DropReport report = addRun({QStringLiteral("  ") + one + QStringLiteral(" "), two, set});
    EXPECT_EQ(prompter.asked, (QStringList{text(115, "One"), text(161, "Three.7z.001")}));
    EXPECT_EQ(added, (QStringList{"One", "Two"}));
    ASSERT_EQ(report.lines.size(), 3);
    EXPECT_EQ(report.lines[0], text(kTextAddedGame, "One"));
    EXPECT_EQ(report.lines[1], text(kTextAddedGame, "Two"));
    EXPECT_TRUE(
        report.lines[2].startsWith(text(kTextNotImported, "Three.7z.001", QStringLiteral("\x01")).section(QChar(1), 0, 0)));
    EXPECT_EQ(report.caption, text(216));
    EXPECT_NE(state.gGameRecords.find(QStringLiteral("One")), nullptr);
    EXPECT_FALSE(QFileInfo::exists(one));
}

TEST_F(DropImportTest, AnExistingNameADeclinedItemAndASettingsArchiveOnTheBox)
{
    const QString quest = home.makeFolder(QStringLiteral("Drops/QUEST"));
    home.write(QStringLiteral("Drops/QUEST/Q.EXE"), "another quest");
    EXPECT_EQ(addRun({quest}).lines, QStringList{text(120, "QUEST")});
    EXPECT_TRUE(QFileInfo::exists(quest + QStringLiteral("/Q.EXE")));

    prompter.answer = false;
    const QString set = drop("Four.7z.001");
    EXPECT_EQ(addRun({quest, drop("Five.7z"), set}).lines, (QStringList{text(121, "QUEST"), text(121, "Five.7z")}));
    EXPECT_TRUE(addRun({drop("Quest_config.7z")}).lines.isEmpty());
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(DropImportTest, ACueSheetMovesFirstWithItsImageFilesAndSwitchesTheGameToImages)
{
    const QStringList paths{drop("Disc.cue"), drop("Disc.img"), drop("Disc.ccd"), drop("Disc.sub")};
    const auto runner = std::make_shared<NotingRunner>();
    state.processRunner = runner;
    const DropReport report = gameRun({paths[0]});
    // The CUE sheet first, then the image and its companions.
    ASSERT_EQ(runner->commands.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(runner->commands[i].startsWith(QStringLiteral("move||") + paths[i]))
            << runner->commands[i].toStdString();
    EXPECT_EQ(cdFolder(), (QStringList{"Disc.ccd", "Disc.cue", "Disc.img", "Disc.sub"}));
    EXPECT_EQ(report.lines, QStringList{text(124, "Disc.cue", QString::fromUtf8("퀘스트"))});
    EXPECT_TRUE(report.refreshGame);
    const CdSettings cd = LoadCdConf(gamePath(QStringLiteral("Quest")));
    EXPECT_TRUE(cd.useImages);
    EXPECT_EQ(cd.mode, 1);
    EXPECT_EQ(report.caption, text(217));

    // The image cannot move: the CUE sheet that went first comes back.
    const QString cue = drop("Second.cue");
    drop("Second.bin");
    runner->commands.clear();
    runner->failing = 1;
    const DropReport failed = gameRun({cue});
    EXPECT_TRUE(QFileInfo::exists(cue));
    EXPECT_FALSE(cdFolder().contains(QStringLiteral("Second.cue")));
    ASSERT_EQ(failed.lines.size(), 1);
    EXPECT_TRUE(failed.lines[0].startsWith(text(kTextNotMoved, drops + "/Second.bin", "\x01").section(QChar(1), 0, 0)));

    const QString lonely = drop("Lonely.cue");
    EXPECT_EQ(gameRun({lonely}).lines, QStringList{text(127)});
    EXPECT_TRUE(QFileInfo::exists(lonely));
}

TEST_F(DropImportTest, AnImageAlreadyThereIsNotMovedAndAnIsoThenAPdfStillRefreshTheGame)
{
    home.write(QStringLiteral("Games/Quest/DosBox/CD/game.iso"), "old");
    const QString again = drop("GAME.ISO", "new");
    EXPECT_EQ(gameRun({again}).lines, QStringList{text(125, "GAME.ISO")});
    EXPECT_EQ(home.read(QStringLiteral("Games/Quest/DosBox/CD/game.iso")), QByteArray("old"));

    const DropReport report = gameRun({drop("Disc2.iso"), drop("Manual.pdf"), home.makeFolder("Drops/x.pdf")});
    EXPECT_EQ(report.lines, (QStringList{text(124, "Disc2.iso", QString::fromUtf8("퀘스트")),
                                         text(130, "Manual.pdf", QString::fromUtf8("퀘스트")), text(133, "x.pdf")}));
    EXPECT_TRUE(report.refreshGame);
    EXPECT_TRUE(QFileInfo::exists(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox/Manual/Manual.pdf")));
    // The record was read again: the CD tag stands on the title.
    EXPECT_TRUE(title(QStringLiteral("Quest")).contains(state.gUiText.text(kTextCdTag).trimmed()));
}

// A FIFO dropped on a game is never opened: opening it waits for a writer, and the window
// waited with it for good, "Moving the file" shown and its panels off. Whatever is no
// regular file (a FIFO, a socket) is refused by its name before any helper starts, as a
// document, a picture, a CD image, a settings archive or the image a CUE sheet names, and
// it stays where it is.
TEST_F(DropImportTest, WhatIsNoRegularFileIsRefusedByItsNameBeforeAnythingOpensIt)
{
    const QString cue = drop("Disc.cue", "FILE \"Disc.bin\" BINARY");
    ASSERT_TRUE(MakeFifo(drops + QStringLiteral("/Disc.bin")));
    const QString refused = BuiltInText(BuiltIn::NotARegularFile, state.gUiText);
    const struct {
        const char* name;
        bool socket;
        QString line;
    } cases[] = {
        {"Manual.pdf", false, refused.arg("Manual.pdf")},
        {"Cover.jpg", false, refused.arg("Cover.jpg")},
        {"GAME.ISO", false, refused.arg("GAME.ISO")},
        {"Quest_config.7z", false, refused.arg("Quest_config.7z")},
        {"Help.txt", true, refused.arg("Help.txt")},
        {"Disc.cue", false, text(kTextNotMoved, drops + "/Disc.bin", refused.arg("Disc.bin"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = drops + QLatin1Char('/') + QLatin1String(c.name);
        if (path != cue) {
            ASSERT_TRUE(c.socket ? MakeSocket(path) : MakeFifo(path));
        }
        const auto runner = std::make_shared<NotingRunner>();
        state.processRunner = runner;

        const DropReport report = gameRun({path});
        EXPECT_EQ(report.lines, QStringList{c.line});
        EXPECT_TRUE(runner->commands.isEmpty()) << runner->commands.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(report.refreshGame);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_EQ(KindOfEntry(drops + QStringLiteral("/Disc.bin")), EntryKind::Other);
    EXPECT_TRUE(cdFolder().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox/Manual/Manual.pdf")));
}

// An old collection comes from a disc: a read-only disk, from which nothing can be deleted.
// The game is copied in and listed, and the report says that the dropped folder stays and
// why. Before, the report said "Not imported ... Cannot delete the folder" though the game
// stood whole in the games folder, unlisted, and a second drop was refused as a name taken.
TEST_F(DropImportTest, AFolderOnAReadOnlyDiskIsAddedAndStaysWhole)
{
    std::optional<TmpfsMount> disc;
    QString source = NormalUserPrepared();
    if (source.isEmpty()) {
        disc.emplace(home.path(QStringLiteral("Disc")), 1024 * 1024);
        if (!disc->mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here (it takes root) to make a read-only disk";
        source = home.path(QStringLiteral("Disc/Old Game"));
        ASSERT_TRUE(WriteByteNamed(source, "GAME.EXE", "MZ old"));
        ASSERT_TRUE(WriteByteNamed(source, "DATA/LEVEL.DAT", "level"));
        ASSERT_TRUE(disc->makeReadOnly());
        ASSERT_TRUE(QFile::setPermissions(home.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ReadOther | QFile::ExeOther));
        RUN_AS_NORMAL_USER_WITH(source);
    }
    expectAddedAndKept(source, BuiltIn::SourceOnReadOnlyDisk, source);
}

// A part of another owner (saves a program wrote as another user), or a folder that is not
// the user's to write holding the dropped one: a normal user cannot delete the dropped
// folder whole, so nothing of it is deleted. The game comes in and is listed, and the
// report says that the folder stays and why. Before, the user's own files were deleted and
// the other owner's part left, and the report said "Not imported" with the game unlisted.
TEST_F(DropImportTest, AFolderANormalUserCannotDeleteWholeIsAddedAndStaysWhole)
{
    const struct {
        const char* source;
        const char* blocked;
    } cases[] = {{"Own/Foreign Saves", "Own/Foreign Saves/SAVES"}, {"Held/Held Game", "Held"}};
    const QString prepared = NormalUserPrepared();
    if (prepared.isEmpty()) {
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody)
            GTEST_SKIP() << "a folder of another owner is made by root for the user nobody";
        const QString remote = otherDisk();
        if (remote.isEmpty())
            GTEST_SKIP() << "no second file system here";
        for (const char* file : {"Own/Foreign Saves/GAME.EXE", "Own/Foreign Saves/DATA/LEVEL.DAT",
                                 "Own/Foreign Saves/SAVES/SLOT1.SAV", "Held/Held Game/GAME.EXE"})
            ASSERT_TRUE(WriteByteNamed(remote, file, file));
        // All of it is nobody's but the saves and the folder "Held", which stay root's.
        namespace fs = std::filesystem;
        const fs::path root = BytePath(remote, {});
        for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
            const std::string relative = it->path().lexically_relative(root).native();
            if (relative != "Held" && relative.find("SAVES") == std::string::npos) {
                ASSERT_EQ(::lchown(it->path().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << relative;
            }
        }
        ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
        RUN_AS_NORMAL_USER_WITH(remote);
    }
    for (const auto& c : cases)
        expectAddedAndKept(prepared + QLatin1Char('/') + QLatin1String(c.source), BuiltIn::SourceNotDeletable,
                           prepared + QLatin1Char('/') + QLatin1String(c.blocked));
}

// A games disk that is full: what the helper says reaches the report, for a file moved into
// a game ("move") and for a folder copied in ("copyfolder"), and the dropped file and folder
// stay. Before, the report said only "could not be copied", and "move" said "Unknown error".
TEST_F(DropImportTest, AFullGamesDiskIsNamedInTheReport)
{
    const QString manuals = gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox/Manual");
    const TmpfsMount manualDisk(manuals, 64 * 1024);
    if (!manualDisk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (it takes root) to make a small disk";
    const TmpfsMount gamesDisk(home.path(QStringLiteral("SmallGames")), 64 * 1024);
    ASSERT_TRUE(gamesDisk.mounted());
    const QByteArray big = PatternBytes(512 * 1024);
    const QString manual = drop("Manual.pdf", big);
    const QString source = drops + QStringLiteral("/Big Game");
    home.write(QStringLiteral("Drops/Big Game/GAME.EXE"), big);
    const auto before = TreeByBytes(source);
    state.processRunner = std::make_shared<NotingRunner>();
    const QString full = QString::fromStdString(std::make_error_code(std::errc::no_space_on_device).message());

    const DropReport moved = gameRun({manual});
    ASSERT_EQ(moved.lines.size(), 1);
    EXPECT_TRUE(moved.lines[0].startsWith(
        text(kTextNotMoved, manual, BuiltInText(BuiltIn::HelperNotMoved, state.gUiText) + QStringLiteral(": \x01"))
            .section(QChar(1), 0, 0)))
        << moved.lines[0].toStdString();
    EXPECT_TRUE(moved.lines[0].contains(full)) << moved.lines[0].toStdString();
    EXPECT_FALSE(moved.lines[0].contains(QLatin1String("Unknown error"))) << moved.lines[0].toStdString();
    EXPECT_EQ(home.read(QStringLiteral("Drops/Manual.pdf")), big);
    EXPECT_TRUE(QDir(manuals).isEmpty());

    state.gGamesFolder = home.path(QStringLiteral("SmallGames"));
    const DropReport copied = addRun({source});
    ASSERT_EQ(copied.lines.size(), 1);
    const QString why = BuiltInText(BuiltIn::NotCopied, state.gUiText).arg(source) + QStringLiteral(" \x01");
    EXPECT_TRUE(copied.lines[0].startsWith(
        text(kTextNotImported, QStringLiteral("Big Game"), text(kTextNotMoved, source, why)).section(QChar(1), 0, 0)))
        << copied.lines[0].toStdString();
    EXPECT_TRUE(copied.lines[0].contains(full)) << copied.lines[0].toStdString();
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(TreeByBytes(source), before);
    EXPECT_TRUE(QDir(state.gGamesFolder).isEmpty());
}

// A manual, a CD image and a CUE sheet with its BIN dropped from a disc, from which nothing
// can be deleted: each is copied in whole by the helper, a CD image switches the game to its
// images, and the report says it was added and that the original stays and why, in either
// edition. Before, the report said "could not be moved ... could not be deleted" with the
// copy in the game all the same, an ISO did not switch the game, and a CUE sheet was left in
// the CD folder without its BIN, a second drop refused as already there.
TEST_F(DropImportTest, FilesOnAReadOnlyDiskAreCopiedInAndStayWhole)
{
    const QString disc = readOnlyDisc({{QStringLiteral("DISCMAN.TXT"), "manual"},
                                       {QStringLiteral("GAME.ISO"), PatternBytes(300000, 1)},
                                       {QStringLiteral("CDSET.CUE"), "FILE \"CDSET.BIN\" BINARY"},
                                       {QStringLiteral("CDSET.BIN"), PatternBytes(200000, 2)}});
    if (disc.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here (it takes root) to make a read-only disk";
    const QString quest = QString::fromUtf8("퀘스트");
    for (const char* edition : {"English", "Korean"}) {
        SCOPED_TRACE(edition);
        useEdition(edition);
        const auto kept = [&](const char* name) {
            return BuiltInText(BuiltIn::FileSourceOnReadOnlyDisk, state.gUiText).arg(disc + "/" + name, disc);
        };
        expectCopiedAndKept(disc + "/DISCMAN.TXT", {{disc + "/DISCMAN.TXT", "DosBox/Manual/DISCMAN.TXT"}},
                            {text(kTextManualAdded, "DISCMAN.TXT", quest), kept("DISCMAN.TXT")});
        expectCopiedAndKept(disc + "/GAME.ISO", {{disc + "/GAME.ISO", "DosBox/CD/GAME.ISO"}},
                            {text(kTextCdAdded, "GAME.ISO", quest), kept("GAME.ISO")});
        EXPECT_TRUE(LoadCdConf(gamePath(QStringLiteral("Quest"))).useImages);
        expectCopiedAndKept(disc + "/CDSET.CUE",
                            {{disc + "/CDSET.CUE", "DosBox/CD/CDSET.CUE"}, {disc + "/CDSET.BIN", "DosBox/CD/CDSET.BIN"}},
                            {text(kTextCdAdded, "CDSET.CUE", quest), kept("CDSET.CUE"), kept("CDSET.BIN")});
        // For the other edition, the game as it was.
        ASSERT_TRUE(QDir(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox/CD")).removeRecursively());
        ASSERT_TRUE(QDir(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox/Manual")).removeRecursively());
        ASSERT_TRUE(QFile::remove(CdConfPath(gamePath(QStringLiteral("Quest")))));
    }
}

// A CUE set from a disc comes in whole or not at all: when its BIN cannot be copied, the
// copy of its CUE sheet goes again, and the disc's files are left as they are.
TEST_F(DropImportTest, ACueSetFromAReadOnlyDiskWhoseBinFailsLeavesNoCopy)
{
    const QString disc = readOnlyDisc(
        {{QStringLiteral("CDSET.CUE"), "FILE \"CDSET.BIN\" BINARY"}, {QStringLiteral("CDSET.BIN"), PatternBytes(200000)}});
    if (disc.isEmpty())
        GTEST_SKIP() << "no tmpfs can be mounted here (it takes root) to make a read-only disk";
    const auto runner = std::make_shared<NotingRunner>();
    runner->failing = 1;
    state.processRunner = runner;

    const DropReport report = gameRun({disc + QStringLiteral("/CDSET.CUE")});
    ASSERT_EQ(runner->commands.size(), 2);
    EXPECT_TRUE(runner->commands[0].startsWith(QStringLiteral("copy||") + disc + QStringLiteral("/CDSET.CUE||")));
    EXPECT_EQ(report.lines, QStringList{text(kTextNotMoved, disc + QStringLiteral("/CDSET.BIN"),
                                             BuiltInText(BuiltIn::NotCopied, state.gUiText).arg(disc + "/CDSET.BIN"))});
    EXPECT_FALSE(report.refreshGame);
    EXPECT_TRUE(cdFolder().isEmpty()) << cdFolder().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(CdConfPath(gamePath(QStringLiteral("Quest")))));
    EXPECT_EQ(home.read(QStringLiteral("Drops/Disc/CDSET.BIN")), PatternBytes(200000));
    EXPECT_EQ(home.read(QStringLiteral("Drops/Disc/CDSET.CUE")), QByteArray("FILE \"CDSET.BIN\" BINARY"));
}

// A CUE set of which one file is marked undeletable (chattr +i) is copied in whole and stays
// whole where it is: its CUE sheet is not moved away from its BIN. The report says why for
// each of them.
TEST_F(DropImportTest, ACueSetWithAnUndeletableFileIsCopiedInAndStaysWhole)
{
    const QString cue = drop("CDSET.CUE", "FILE \"CDSET.BIN\" BINARY");
    const QString bin = drop("CDSET.BIN", PatternBytes(200000));
    const InodeMark marked(bin, FS_IMMUTABLE_FL);
    if (!marked.made())
        GTEST_SKIP() << "no file can be marked immutable here (it takes root and a file system that keeps the mark)";
    expectCopiedAndKept(cue, {{cue, "DosBox/CD/CDSET.CUE"}, {bin, "DosBox/CD/CDSET.BIN"}},
                        {text(kTextCdAdded, "CDSET.CUE", QString::fromUtf8("퀘스트")),
                         BuiltInText(BuiltIn::FileKeptWithItsSet, state.gUiText).arg(cue, bin),
                         BuiltInText(BuiltIn::FileSourceMarkedUndeletable, state.gUiText).arg(bin, bin)});
    EXPECT_TRUE(LoadCdConf(gamePath(QStringLiteral("Quest"))).useImages);
}

// A source that the check found deletable but whose deletion failed all the same (here it
// was marked immutable after the check, before the helper moved it from another disk): its
// copy is whole in the game, so the file was added, and the report says the source stays.
// Before, such a copy was told as "could not be moved".
TEST_F(DropImportTest, AFileWhoseSourceCouldNotBeDeletedAfterItsCopyIsAdded)
{
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const QString manual = remote + QStringLiteral("/MANUAL.PDF");
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PatternBytes(100000));
    file.close();
    std::optional<InodeMark> marked; // taken off with the case, before its folders go
    struct MarkingRunner : NotingRunner {
        std::function<void()> before;
        int runAndWait(const ProcessRequest& request) override
        {
            before();
            return NotingRunner::runAndWait(request);
        }
    };
    const auto runner = std::make_shared<MarkingRunner>();
    runner->before = [&] { marked.emplace(manual, FS_IMMUTABLE_FL); };
    state.processRunner = runner;

    const DropReport report = gameRun({manual});
    if (!marked || !marked->made())
        GTEST_SKIP() << "no file can be marked immutable here (it takes root and a file system that keeps the mark)";
    ASSERT_EQ(runner->commands.size(), 1);
    EXPECT_TRUE(runner->commands[0].startsWith(QStringLiteral("move||"))) << runner->commands[0].toStdString();
    EXPECT_EQ(report.lines, (QStringList{text(kTextManualAdded, "MANUAL.PDF", QString::fromUtf8("퀘스트")),
                                         BuiltInText(BuiltIn::FileNotDeleted, state.gUiText).arg(manual)}));
    EXPECT_TRUE(report.refreshGame);
    EXPECT_EQ(ReadWholeFile(manual), PatternBytes(100000));
    EXPECT_EQ(home.read(QStringLiteral("Games/Quest/DosBox/Manual/MANUAL.PDF")), PatternBytes(100000));
}

// What no deletion can take away inside a folder dropped from another disk: a file or a
// folder marked immutable or append-only, a disk mounted in it (or at it), a folder of
// elsewhere bind-mounted in it. Nothing of the dropped folder is deleted; the game comes in
// whole and the report says why the folder stays. Before, everything else was deleted and
// the report said "Cannot delete the folder"; through a bind mount, the deletion emptied a
// folder outside the dropped one.
TEST_F(DropImportTest, AFolderHoldingWhatCannotBeDeletedIsAddedAndStaysWhole)
{
    const QString remote = otherDisk();
    if (remote.isEmpty())
        GTEST_SKIP() << "no second file system here";
    const QString elsewhere = remote + QStringLiteral("/Elsewhere");
    ASSERT_TRUE(WriteByteNamed(elsewhere, "SHARED.DAT", "shared"));
    enum class Make { Immutable, AppendOnly, Tmpfs, Bind };
    const struct {
        const char* game;
        const char* entry; // relative to the game's folder; empty for the folder itself
        Make make;
        BuiltIn why;
    } cases[] = {
        {"Marked Game", "DATA/LEVEL1.DAT", Make::Immutable, BuiltIn::SourceMarkedUndeletable},
        {"Append Game", "SAVES", Make::AppendOnly, BuiltIn::SourceMarkedUndeletable},
        {"Nest Game", "INNER", Make::Tmpfs, BuiltIn::SourceHoldsMountedDisk},
        {"Mounted Game", "", Make::Tmpfs, BuiltIn::SourceHoldsMountedDisk},
        {"Bound Game", "LINKED", Make::Bind, BuiltIn::SourceHoldsMountedDisk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const QString source = remote + QLatin1Char('/') + QLatin1String(c.game);
        const QString entry = *c.entry ? source + QLatin1Char('/') + QLatin1String(c.entry) : source;
        std::optional<TmpfsMount> disk;
        if (c.make == Make::Tmpfs) {
            disk.emplace(entry, 1024 * 1024);
            if (!disk->mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here (it takes root)";
        }
        for (const char* file : {"GAME.EXE", "DATA/LEVEL1.DAT", "DATA/LEVEL2.DAT", "SAVES/SLOT1.SAV", "INNER/DISK.DAT"})
            ASSERT_TRUE(WriteByteNamed(source, file, file));
        QDir().mkpath(source + QStringLiteral("/LINKED"));
        std::optional<InodeMark> mark;
        std::optional<BindMount> bind;
        if (c.make == Make::Immutable || c.make == Make::AppendOnly) {
            mark.emplace(entry, c.make == Make::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL);
            if (!mark->made())
                GTEST_SKIP() << "no entry can be marked here (it takes root and a file system that keeps the mark)";
        }
        if (c.make == Make::Bind) {
            bind.emplace(elsewhere, entry);
            if (!bind->made())
                GTEST_SKIP() << "no folder can be bind-mounted here (it takes root)";
        }
        expectAddedAndKept(source, c.why, entry);
    }
    EXPECT_EQ(ReadWholeFile(elsewhere + QStringLiteral("/SHARED.DAT")), QByteArray("shared"));
}

} // namespace
