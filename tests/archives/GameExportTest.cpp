// Exports of games through a stand-in archive tool: the export name, what each kind writes,
// how failures leave the export folder, and the batch exports.
#include "support/ArchiveFixture.h"
#include "support/KilledJobStaging.h"
#include "archives/GameExport.h"
#include "archives/GamePacking.h"
#include "core/FileVerbs.h"
#include "core/UiTextIds.h"
#include "library/TitleTags.h"

#include <gtest/gtest.h>

namespace {

// Records what a batch shows.
struct RecordingProgress : BatchProgress {
    // Titles in the order showGame was called, one for each game the batch reached.
    QStringList shown;
    // Called with the game's position so a test can act while that game is under way, such as
    // setting the abort flag.
    std::function<void(int)> onGame;
    void setMessage(const QString&) override {}
    void beginGames(int) override {}
    // Only the position and the title are used; the second count is ignored.
    void showGame(int position, int, const QString& title) override
    {
        shown << title;
        if (onGame)
            onGame(position);
    }
    void yield() override {}
};

// Builds a library entry with the Korean title in slot 0, the English title in slot 1, both
// genres, and an empty picture.
GameEntry Record(const QString& folder, const QString& korean, const QString& english, const QString& genreK,
                 const QString& genreE)
{
    GameRecord record;
    record.Folder = folder;
    record.Title[0] = korean;
    record.Title[1] = english;
    record.GenreK = genreK;
    record.GenreE = genreE;
    return GameEntry(record, Picture());
}

// Takes the entry by value and replaces its tag facts, so the entry passed in keeps its own tags.
GameEntry Tagged(GameEntry entry, const TitleTagFacts& facts)
{
    entry.record.Tags = facts;
    return entry;
}

TEST(MakeExportName, BuildsOneFileNameFromBothTitlesAndGenres)
{
    const UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const QString marker = texts.text(kTextPackedMarker);
    const QString cdTag = texts.text(kTextCdTag);
    const QString longKorean = QString(100, QChar(0xAC00)); // 300 bytes of UTF-8
    const QString k = QString::fromUtf8("한");
    // Each record's folder is the key that the cases below look up; "No*Record?" and ".hidden" are
    // not in the library.
    const GameLibrary library({
        Record("Colon", QString::fromUtf8("삼국지 :  영걸전"), "Sango   : Eiketsu", QString::fromUtf8("전략"), "Strategy"),
        Record("Slash", "A/B", "C/D", "RPG/SLG", "Act/Adv"),
        Record("NoKoreanGenre", k, "E", "", "ETC"),
        Record("Odd", "a<b>c|d\\e\"f", "g?h*i", "", ""),
        Record("Amp", "Tom & Jerry", "Tom & Jerry", "", ""),
        Tagged(Record("Tagged", QString::fromUtf8("미로"), "Maze", "", ""), {true, true, 0, true}),
        // Titles of their own holding the tags' words keep them, packed or not.
        Record("OwnWords", QString::fromUtf8("미로") + marker, QStringLiteral("Maze ") + cdTag, "", ""),
        Tagged(Record("OwnWordsPacked", QString::fromUtf8("미로") + marker, QStringLiteral("Maze ") + cdTag, "", ""),
               {true, false, 0, true}),
        Record("Long", longKorean, "", "", ""),
        Record("Tab", "Tab\tGame", "", "", ""),
        Record("Dotted", " .export-abc", "..Hidden", "", ""),
        Record("CutAtDot", QString(84, QChar(0xAC00)) + QStringLiteral(" . x"), "", "", ""),
    });
    // The names follow "<Korean> , <English> {<Korean genre> , <English genre>}". A colon with
    // blanks around it becomes a full-width colon, a slash in a title becomes a full-width slash
    // and in a genre an underscore, "<" and ">" become parentheses, "|", backslash and quote are
    // dropped, and "?" and "*" become full-width. A folder with no record gives its own cleaned
    // name, without braces.
    const struct {
        const char* folder;
        bool keepAmpersand;
        QString expected;
    } cases[] = {
        {"Colon", false, QString::fromUtf8("삼국지：영걸전 , Sango：Eiketsu {전략 , Strategy}")},
        {"Slash", false, QString::fromUtf8("A／B , C／D {RPG_SLG , Act_Adv}")},
        {"NoKoreanGenre", false, k + QStringLiteral(" , E { , ETC}")},
        {"Odd", false, QString::fromUtf8("a(b)cdef , g？h＊i { , }")},
        {"Amp", false, QString::fromUtf8("Tom ＆ Jerry , Tom ＆ Jerry { , }")},
        {"Amp", true, QStringLiteral("Tom & Jerry , Tom & Jerry { , }")},
        {"Tagged", false, QString::fromUtf8("미로 , Maze { , }")},
        {"OwnWords", false,
         QString::fromUtf8("미로") + marker + QStringLiteral(" , Maze ") + cdTag + QStringLiteral(" { , }")},
        {"OwnWordsPacked", false,
         QString::fromUtf8("미로") + marker + QStringLiteral(" , Maze ") + cdTag + QStringLiteral(" { , }")},
        {"No*Record?", false, QString::fromUtf8("No＊Record？")},
        // 85 characters of three bytes: 255 bytes, the 86th does not fit.
        {"Long", false, QString(85, QChar(0xAC00))},
        // A tab cannot stand in a folder name: the game's own folder name is used.
        {"Tab", false, QStringLiteral("Tab")},
        // Never a leading dot: such a name looks like a half-written export.
        {"Dotted", false, QStringLiteral("export-abc , ..Hidden { , }")},
        {".hidden", false, QStringLiteral("hidden")},
        // Cut at 255 bytes after " . ": no dot or blank left at the end.
        {"CutAtDot", false, QString(84, QChar(0xAC00))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // With keepAmpersand false, "&" turns into the full-width sign; with true it stays as
        // typed.
        EXPECT_EQ(MakeExportName(library, QLatin1String(c.folder), c.keepAmpersand), c.expected);
    }
}

// Sizes are typed in megabytes of 1048576 bytes: blanks around the number are ignored, trailing
// letters are dropped, and a fraction counts, so "2.5" gives 2.5 × 1048576 = 2621440. Text that is
// no number, zero, and negatives give nothing.
TEST(ExportPieceSize, TypedSizesBecomeBytesOrNothing)
{
    const struct {
        const char* typed;
        std::optional<qint64> bytes;
    } cases[] = {
        {" 20 ", 20 * 1048576LL}, {"10x", 10 * 1048576LL}, {"2.5", 2621440},
        {"abc", std::nullopt},    {"0", std::nullopt},     {"-3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PieceSizeBytes(QLatin1String(c.typed)), c.bytes) << c.typed;
}

// The game "Quest" gets two pictures that differ in letter case and a bitmap in its DosBox folder,
// so picture numbering and dotted-file handling can be checked. loadLibrary runs last so the
// library sees every file.
struct GameExportTest : ::testing::Test, ArchiveFixture {
    void SetUp() override
    {
        state.gExportFolder = home.makeFolder(QStringLiteral("Export"));
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        addGame(QStringLiteral("Quest"), QString::fromUtf8("퀘스트"), QStringLiteral("Quest"), SmallGameFiles());
        home.write(QStringLiteral("Games/Quest/DosBox/b.png"), "png b");
        home.write(QStringLiteral("Games/Quest/DosBox/A.PNG"), "png a");
        home.write(QStringLiteral("Games/Quest/DosBox/shot.bmp"), "bmp");
        loadLibrary();
    }
    // An empty relative path gives the export folder itself.
    QString exportPath(const QString& relative = {}) const
    {
        return relative.isEmpty() ? state.gExportFolder : state.gExportFolder + QLatin1Char('/') + relative;
    }
    // The export name of "Quest" with the default ampersand choice, as each test here passes it to
    // the export calls.
    QString name() const { return MakeExportName(state.gGameRecords.library(), QStringLiteral("Quest")); }
    // The entries of a fake archive, by path.
    QMap<QString, QByteArray> entries(const QString& archive) const
    {
        QMap<QString, QByteArray> map;
        const auto read = FakeSevenZip::readArchive(archive);
        if (read) {
            for (const FakeSevenZip::Entry& e : read->second)
                map.insert(e.folder ? e.path + QLatin1Char('/') : e.path, e.bytes);
        }
        return map;
    }
    // Nothing but the export folders themselves: no staging folder is left.
    QStringList exportFolderNames() const
    {
        // Hidden entries are listed too, so a dot-named staging folder left behind would make the
        // list longer.
        return QDir(exportPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(GameExportTest, WholeLooseGameIsOneCheckedArchiveNamedAfterItsFolder)
{
    // Replace is passed although no export exists yet; the result's written path is relative to
    // the export folder.
    const ExportResult result = ExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    EXPECT_EQ(result.written, name() + QStringLiteral("/Quest.7z"));
    EXPECT_EQ(exportFolderNames(), QStringList{name()});
    QMap<QString, QByteArray> game = Snapshot(gamePath(QStringLiteral("Quest")));
    // The archive holds exactly the game folder's files with their bytes, so nothing is dropped or
    // added.
    EXPECT_EQ(entries(exportPath(result.written)), game);
    // The archive is added, then tested, then listed, in that order.
    EXPECT_EQ(commands(), (QStringList{"a", "t", "l"}));
    const QStringList& args = fake->requests[0].arguments;
    // A 7z archive with solid mode off, level 3, and a password, listing "*" from inside the game
    // folder so entry paths start at the game's root.
    EXPECT_EQ(args.mid(0, 5), (QStringList{"a", "-t7z", "-ms=off", "-mx3", "-p"}));
    EXPECT_EQ(args.last(), QStringLiteral("*"));
    EXPECT_TRUE(args.value(args.size() - 2).endsWith(QStringLiteral("/Quest.7z")));
    EXPECT_EQ(fake->requests[0].workingFolder, gamePath(QStringLiteral("Quest")));
}

// The dot in "Vol 2.0" is not treated as an extension: ".7z" is appended to the whole folder name.
TEST_F(GameExportTest, ANameWithADotKeepsItsWholeNameAndGetsTheExtension)
{
    addGame(QStringLiteral("Vol 2.0"), "V", "V", {{"GAME.EXE", "x"}});
    loadLibrary();
    const ExportResult result =
        ExportGame(state, fakeTool(), QStringLiteral("Vol 2.0"), QStringLiteral("V"), ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("V/Vol 2.0.7z"))));
}

TEST_F(GameExportTest, AnExistingExportFolderIsReplacedOrSkippedAsAsked)
{
    home.write(QStringLiteral("Export/%1/old.txt").arg(name()), "old");
    // Skip runs no tool command at all and leaves the existing folder's files as they were.
    const ExportResult skipped = ExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), ExistingExport::Skip);
    EXPECT_EQ(skipped.status, ExportResult::Status::Skipped);
    EXPECT_TRUE(fake->requests.empty());
    EXPECT_EQ(Snapshot(exportPath(name())).keys(), QStringList{"old.txt"});

    // Replace leaves nothing of the old folder: old.txt is gone and only the new archive is there.
    const ExportResult replaced = ExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), ExistingExport::Replace);
    ASSERT_TRUE(replaced.exported()) << replaced.reason.toStdString();
    EXPECT_EQ(Snapshot(exportPath(name())).keys(), QStringList{"Quest.7z"});
    EXPECT_EQ(exportFolderNames(), QStringList{name()});
}

TEST_F(GameExportTest, AFailedExportLeavesTheOldExportFolderAsItWas)
{
    home.write(QStringLiteral("Export/%1/Quest.7z").arg(name()), "the old export");
    // Taken from the whole export folder, so any stray staging folder or partial file would make
    // it differ.
    const QMap<QString, QByteArray> before = Snapshot(exportPath());
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"exit 1 after writing",
         [&] {
             // The hook sees each command before the fake runs it; here only "a" is answered, and
             // the other commands go on as usual.
             fake->before = [](const QString& command, const QStringList& names) -> std::optional<int> {
                 if (command != QLatin1String("a"))
                     return std::nullopt;
                 // A readable empty archive is written at the first name, the archive path, yet
                 // the exit code is 1, so a written archive alone is not taken as success.
                 FakeSevenZip::writeArchive(names.value(0), DefaultArchivePassword(), {});
                 return 1;
             };
         }},
        {"exit 2 midway",
         [&] {
             fake->before = [](const QString& command, const QStringList& names) -> std::optional<int> {
                 if (command != QLatin1String("a"))
                     return std::nullopt;
                 // Leaves a truncated file behind and exits 2, as a tool stopped partway would.
                 QFile half(names.value(0));
                 half.open(QIODevice::WriteOnly);
                 half.write("FAKE7");
                 return 2;
             };
         }},
        {"the test fails",
         [&] {
             // Adding succeeds but the test step exits 2.
             fake->before = [](const QString& command, const QStringList&) -> std::optional<int> {
                 return command == QLatin1String("t") ? std::optional<int>(2) : std::nullopt;
             };
         }},
        {"a file is missing from the archive", [&] { fake->dropOnWrite = QStringLiteral("DATA/LEVEL1.DAT"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both hooks are cleared before each case so one case's arrangement does not carry into
        // the next.
        fake->before = nullptr;
        fake->dropOnWrite.clear();
        c.arrange();
        const ExportResult result = ExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), ExistingExport::Replace);
        EXPECT_EQ(result.status, ExportResult::Status::Failed);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(Snapshot(exportPath()), before);
    }
    // The missing-file case is run again to check its reason; only the first ten characters are
    // compared, since the text takes an argument that is filled in.
    fake->dropOnWrite = QStringLiteral("DATA/LEVEL1.DAT");
    const ExportResult missing = ExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), ExistingExport::Replace);
    EXPECT_TRUE(missing.reason.startsWith(state.gUiText.text(kTextArchiveNotTheGame, QString()).left(10)))
        << missing.reason.toStdString();
}

TEST_F(GameExportTest, NoToolNoExport)
{
    // A default-built ArchiveTool stands for no tool: the reason is the no-tool text and no export
    // folder is made.
    const ExportResult result = ExportGame(state, ArchiveTool(), QStringLiteral("Quest"), name(), ExistingExport::Replace);
    EXPECT_EQ(result.reason, state.gUiText.text(kTextNoArchiveTool));
    EXPECT_EQ(exportFolderNames(), QStringList());
}

TEST_F(GameExportTest, PackedGameRefusesAStoreOfAnotherPassword)
{
    // Written before the password setting changed: it opens, but not with the setting.
    FakeSevenZip::writeArchive(gamePath(QStringLiteral("Quest")) + QStringLiteral("/Store.7z"), DefaultArchivePassword(),
                               {{QStringLiteral("GAME.EXE"), false, {}, "x"}});
    const ExportResult result = ExportGame(state, fakeTool(QStringLiteral("the new setting")), QStringLiteral("Quest"),
                                           name(), ExistingExport::Replace);
    // The export stops with the wrong-password text and makes no export folder.
    EXPECT_EQ(result.reason, state.gUiText.text(kTextStoreWrongPassword));
    EXPECT_EQ(exportFolderNames(), QStringList());
}

TEST_F(GameExportTest, PackedGameIsItsStoreWithTheDottedDosBoxFilesAdded)
{
    // Packing first turns the game into a store archive; the packing commands are then cleared so
    // commands() sees only the export.
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Quest")).done());
    const QMap<QString, QByteArray> stored = entries(gamePath(QStringLiteral("Quest")) + QStringLiteral("/Store.7z"));
    fake->requests.clear();
    const ExportResult result = ExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    QMap<QString, QByteArray> expected = stored;
    const QMap<QString, QByteArray> loose = Snapshot(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DosBox"));
    // Expected entries are the store's own plus each file sitting directly in DosBox whose name
    // holds a dot; subfolder files and dotless names such as NOEXT stay out.
    for (auto it = loose.cbegin(); it != loose.cend(); ++it) {
        if (!it.key().contains(QLatin1Char('/')) && it.key().contains(QLatin1Char('.')))
            expected.insert(QStringLiteral("DosBox/") + it.key(), it.value());
    }
    EXPECT_EQ(entries(exportPath(result.written)).keys(), expected.keys());
    EXPECT_EQ(entries(exportPath(result.written)), expected);
    // Listed, one entry tested with the setting, added, only the added entries tested.
    EXPECT_EQ(commands(), (QStringList{"l", "t", "a", "t", "l"}));
    // Only the dotted DosBox files are added to the copied store.
    EXPECT_EQ(fake->requests[2].arguments.last(), QStringLiteral("DosBox/*.*"));
    // 7-Zip's -spd turns off wildcard matching, so the added names are tested literally; GAME.EXE,
    // which came from the store, is not tested again.
    EXPECT_TRUE(fake->requests[3].arguments.contains(QStringLiteral("-spd")));
    EXPECT_TRUE(fake->requests[3].arguments.contains(QStringLiteral("DosBox/info.txt")));
    EXPECT_FALSE(fake->requests[3].arguments.contains(QStringLiteral("GAME.EXE")));
}

TEST_F(GameExportTest, SettingsExportHoldsDosBoxWithoutMediaAndReplacesOnlyItsOwnArchive)
{
    // Spelled on disk otherwise than the program names them.
    ASSERT_TRUE(QDir(gamePath(QStringLiteral("Quest"))).rename(QStringLiteral("DosBox"), QStringLiteral("DOSBOX")));
    ASSERT_TRUE(QDir(gamePath(QStringLiteral("Quest")) + QStringLiteral("/DOSBOX"))
                    .rename(QStringLiteral("CD"), QStringLiteral("cd")));
    // Both an older full export and older settings sit in the folder; only the settings archive
    // may change.
    home.write(QStringLiteral("Export/%1/Quest.7z").arg(name()), "the full export");
    home.write(QStringLiteral("Export/%1/Quest_config.7z").arg(name()), "older settings");
    const ExportResult result = ExportGameConfig(state, fakeTool(), QStringLiteral("Quest"), name());
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    EXPECT_EQ(home.read(QStringLiteral("Export/%1/Quest.7z").arg(name())), QByteArray("the full export"));
    const QStringList stored = entries(exportPath(result.written)).keys();
    EXPECT_TRUE(stored.contains(QStringLiteral("DOSBOX/info.txt")));
    EXPECT_TRUE(stored.contains(QStringLiteral("DOSBOX/NOEXT")));
    for (const QString& path : stored) {
        EXPECT_TRUE(path.startsWith(QStringLiteral("DOSBOX"))) << path.toStdString();
        EXPECT_FALSE(path.startsWith(QStringLiteral("DOSBOX/cd"))) << path.toStdString();
        EXPECT_FALSE(path.startsWith(QStringLiteral("DOSBOX/Manual"))) << path.toStdString();
    }
    const QStringList& args = fake->requests[0].arguments;
    // No recursion switch is passed, yet subfolders of DOSBOX outside the excluded ones are
    // archived, as the loop above shows.
    EXPECT_FALSE(args.contains(QStringLiteral("-r")));
    // The media folders are left out by "-x!" switches built from the on-disk spelling, and the
    // folder itself is the last argument.
    EXPECT_TRUE(args.contains(QStringLiteral("-x!DOSBOX/cd")));
    EXPECT_TRUE(args.contains(QStringLiteral("-x!DOSBOX/Manual")));
    EXPECT_EQ(args.last(), QStringLiteral("DOSBOX"));
    EXPECT_EQ(exportFolderNames(), QStringList{name()});
}

TEST_F(GameExportTest, SplitExportWritesVolumesSettingsAndNumberedPictures)
{
    // An older whole archive and a subfolder are there first: the archive is replaced by volumes,
    // the subfolder stays untouched.
    home.write(QStringLiteral("Export/%1/Quest.7z").arg(name()), "older whole export");
    home.write(QStringLiteral("Export/%1/keep/inside.txt").arg(name()), "a subfolder stays");
    const ExportResult result =
        SplitExportGame(state, fakeTool(), QStringLiteral("Quest"), name(), 1048576, ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    // Volumes, a settings archive, and the pictures copied as "z<folder><n>.<extension in
    // capitals>" numbered in name order ignoring case: A.PNG is 0, b.png is 1, shot.bmp is 2.
    EXPECT_EQ(Snapshot(exportPath(name())).keys(),
              (QStringList{"Quest.7z.001", "Quest_config.7z", "keep/", "keep/inside.txt", "zQuest0.PNG", "zQuest1.PNG",
                           "zQuest2.BMP"}));
    // Pictures by name, ignoring case.
    EXPECT_EQ(home.read(QStringLiteral("Export/%1/zQuest0.PNG").arg(name())), QByteArray("png a"));
    EXPECT_EQ(home.read(QStringLiteral("Export/%1/zQuest2.BMP").arg(name())), QByteArray("bmp"));
    const QStringList& args = fake->requests[0].arguments;
    EXPECT_TRUE(args.contains(QStringLiteral("-v1048576b")));
    // Dotted files at the top of DosBox are excluded from the volumes, and the loop checks that
    // info.txt is absent from the first one.
    EXPECT_TRUE(args.contains(QStringLiteral("-x!DosBox/*.*")));
    for (const QString& path : entries(exportPath(name() + QStringLiteral("/Quest.7z.001"))).keys())
        EXPECT_FALSE(path == QLatin1String("DosBox/info.txt")) << path.toStdString();
    EXPECT_EQ(exportFolderNames(), QStringList{name()});
}

TEST_F(GameExportTest, BatchNamesEachGameAndSkipsAnExistingFolder)
{
    addGame(QStringLiteral("Alpha"), "A", "Alpha", {{"A.EXE", "a"}});
    addGame(QStringLiteral("Gamma"), "G", "Gamma", {{"G.EXE", "g"}});
    loadLibrary();
    // The middle game's folder is made first with a file of its own, so the batch must skip it.
    const QString middle = MakeExportName(state.gGameRecords.library(), QStringLiteral("Quest"), true);
    home.write(QStringLiteral("Export/%1/mine.txt").arg(middle), "mine");
    RecordingProgress progress;
    const ExportBatchOutcome outcome =
        ExportSelectedGames(state, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Quest"), QStringLiteral("Gamma")},
                            progress);
    ASSERT_EQ(outcome.results.size(), 3u);
    EXPECT_EQ(outcome.results[0].status, ExportResult::Status::Exported);
    EXPECT_EQ(outcome.results[1].status, ExportResult::Status::Skipped);
    EXPECT_EQ(outcome.results[2].status, ExportResult::Status::Exported);
    // A batch of three with one skip is not all exported.
    EXPECT_FALSE(outcome.allExported(3));
    EXPECT_EQ(outcome.caption, state.gUiText.text(kTextExportSelectedGames));
    // One line per game in batch order, joined by CR LF, each naming the game by its Korean title.
    EXPECT_EQ(outcome.report, state.gUiText.text(kTextExported, QStringLiteral("A")) + QStringLiteral("\r\n")
                                  + state.gUiText.text(kTextExportSkipped, QString::fromUtf8("퀘스트"))
                                  + QStringLiteral("\r\n") + state.gUiText.text(kTextExported, QStringLiteral("G")));
    // The skipped folder keeps its own file and gains nothing.
    EXPECT_EQ(Snapshot(exportPath(middle)).keys(), QStringList{"mine.txt"});
    EXPECT_EQ(progress.shown, (QStringList{"A", QString::fromUtf8("퀘스트"), "G"}));
}

TEST_F(GameExportTest, StopInTheFirstGameFinishesItAndEndsTheBatch)
{
    addGame(QStringLiteral("Alpha"), "A", "Alpha", {{"A.EXE", "a"}});
    addGame(QStringLiteral("Gamma"), "G", "Gamma", {{"G.EXE", "g"}});
    loadLibrary();
    RecordingProgress progress;
    // Abort is set only while the first game is shown, as if pressed during it.
    progress.onGame = [&](int position) {
        if (position == 0)
            state.gJobAbort = true; // pressed while the first game is under way
    };
    const ExportBatchOutcome outcome =
        ExportSelectedConfigs(state, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Quest"), QStringLiteral("Gamma")},
                              progress);
    // The first game still finishes and is exported; the other two are never started, and the
    // outcome is marked stopped.
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].exported()) << outcome.results[0].reason.toStdString();
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(exportFolderNames().size(), 1);
}

TEST_F(GameExportTest, LeftoverStagingFoldersGoAtStartUp)
{
    // A staging folder with a killed job's lock, at the top of the export folder and of the games
    // folder, is to be removed at start-up.
    home.write(QStringLiteral("Export/.export-abc123/x/Quest.7z"), "half");
    ASSERT_TRUE(LeaveKilledJobLock(exportPath(QStringLiteral(".export-abc123"))));
    home.write(QStringLiteral("Games/.import-def456/DosBox/info.txt"), "half");
    ASSERT_TRUE(LeaveKilledJobLock(state.gGamesFolder + QStringLiteral("/.import-def456")));
    // A staging-style name inside a subfolder is not at the top level and must stay.
    home.write(QStringLiteral("Export/kept/.export-not-top"), "kept");
    // Folders named like staging folders but without a lock: a finished export, a game.
    home.write(QStringLiteral("Export/.export-Quest , Quest { , }/Quest.7z"), "whole");
    home.write(QStringLiteral("Games/.import-Quest/DosBox/info.txt"), "game");
    home.write(QStringLiteral("Games/.import-Fake/DosBox/info.txt"), "game");
    // A lock file that holds no real lock does not mark its folder as a leftover.
    home.write(QStringLiteral("Games/.import-Fake.lock"), "not a lock");
    // An empty string means the cleanup met no error; locked staging folders and their lock files
    // are gone, and every unlocked or nested look-alike stays.
    EXPECT_EQ(RemoveLeftoverStaging(exportPath(), state.gGamesFolder), QString());
    EXPECT_FALSE(QFileInfo::exists(exportPath(QStringLiteral(".export-abc123"))));
    EXPECT_FALSE(QFileInfo::exists(exportPath(QStringLiteral(".export-abc123.lock"))));
    EXPECT_FALSE(QFileInfo::exists(state.gGamesFolder + QStringLiteral("/.import-def456")));
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("kept/.export-not-top"))));
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral(".export-Quest , Quest { , }/Quest.7z"))));
    EXPECT_TRUE(QFileInfo::exists(state.gGamesFolder + QStringLiteral("/.import-Quest/DosBox/info.txt")));
    EXPECT_TRUE(QFileInfo::exists(state.gGamesFolder + QStringLiteral("/.import-Fake/DosBox/info.txt")));
}

TEST_F(GameExportTest, AGameTitledLikeAStagingFolderIsExportedAndKeptByTheNextStart)
{
    addGame(QStringLiteral("Dot"), QStringLiteral(".export-abc"), QStringLiteral(".import-x"),
            {{QStringLiteral("RUN.EXE"), QByteArray("MZ")}});
    loadLibrary();
    // Titles that start like staging folders still give an export name with no leading dot.
    const QString name = MakeExportName(state.gGameRecords.library(), QStringLiteral("Dot"));
    EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
    const ExportResult result = ExportGame(state, fakeTool(), QStringLiteral("Dot"), name, ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    // After the export, start-up cleanup finds nothing of it to remove: the archive and its folder
    // remain, and no staging folder is left.
    EXPECT_EQ(RemoveLeftoverStaging(exportPath(), state.gGamesFolder), QString());
    EXPECT_TRUE(QFileInfo(exportPath(name + QStringLiteral("/Dot.7z"))).isFile());
    EXPECT_EQ(exportFolderNames(), QStringList{name});
}

} // namespace
