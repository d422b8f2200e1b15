// Imports through the stand-in archive tool: which names are refused, how info.txt is
// settled, the settings archive beside a game archive, and what a failure leaves behind.
#include "support/ArchiveFixture.h"
#include "archives/GameImport.h"
#include "core/UiTextIds.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every test starts from a library holding one game, Quest, and an empty Drops folder. Archives
// are written into Drops and their paths handed to the import functions, so the games folder
// changes only through an import.
struct GameImportTest : ::testing::Test, ArchiveFixture {
    QString drops;
    void SetUp() override
    {
        drops = home.makeFolder(QStringLiteral("Drops"));
        // Quest is the folder that quest.7z and QUEST.7Z collide with in the refusal test, and the
        // game the settings imports aim at.
        addGame(QStringLiteral("Quest"), "Q", "Quest", {{"Q.EXE", "q"}});
        loadLibrary();
    }
    // A fake archive in the drop folder.
    QString archive(const QString& name, const QList<FakeSevenZip::Entry>& entries,
                    const QString& password = DefaultArchivePassword()) const
    {
        // The archive's name becomes the new folder's name: Alpha.7z is expected to end up as the
        // game folder Alpha.
        const QString path = drops + QLatin1Char('/') + name;
        FakeSevenZip::writeArchive(path, password, entries);
        return path;
    }
    // Entry fields, as the entries in these tests use them, are the path, a flag set for folder
    // entries, a link target and the bytes; file() makes a plain file with no link.
    static FakeSevenZip::Entry file(const QString& path, const QByteArray& bytes) { return {path, false, {}, bytes}; }
    QStringList gameFolders() const
    {
        // Hidden entries are listed too, so anything a failed import left behind would show up
        // beside Quest.
        return QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Traced: "...7z" leaves the stem "..", ".7z" leaves nothing, ".x.7z" leaves a stem starting with
// a dot, and "a||b" holds a character refused in a folder name. quest.7z and QUEST.7Z match the
// folder Quest ignoring case and get the exists text instead.
TEST_F(GameImportTest, NamesThatCannotBeANewGameFolderAreRefused)
{
    const struct {
        const char* file;
        int text;
    } cases[] = {
        {"...7z", kTextNotAGameFolderName},   {".7z", kTextNotAGameFolderName},      {".x.7z", kTextNotAGameFolderName},
        {"a||b.7z", kTextNotAGameFolderName}, {"quest.7z", kTextImportFolderExists}, {"QUEST.7Z", kTextImportFolderExists},
    };
    // Taken once and compared after every case, because a refused import must create nothing in
    // the games folder.
    const QMap<QString, QByteArray> before = Snapshot(state.gGamesFolder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = archive(QLatin1String(c.file), {file("GAME.EXE", "x")});
        const ImportResult result = ImportGameArchive(state, fakeTool(), path);
        EXPECT_FALSE(result.imported());
        // The expected text is formatted with result.game, so a refusal still reports the game
        // name it worked out.
        EXPECT_EQ(result.reason, state.gUiText.text(c.text, result.game));
        EXPECT_EQ(Snapshot(state.gGamesFolder), before);
    }
    // No case reaches the tool: the name is refused before the archive is even listed.
    EXPECT_TRUE(fake->requests.empty());
}

// The first line of DosBox/info.txt decides. Without the file, it is written as the archive name
// twice around the \x03 byte. A first line of two characters, or an empty file, gets it deleted
// and the title taken from the archive name. Two titles joined by \x03 keep the file unchanged and
// give the title "first , second".
TEST_F(GameImportTest, InfoTxtIsWrittenKeptOrDeletedByItsFirstLine)
{
    // A Korean title, the \x03 byte, an English title, then a second line; all of it is expected
    // back byte for byte.
    const QByteArray titles = QString::fromUtf8("한국어 제목").toUtf8() + '\x03' + "English\r\nabout it\r\n";
    const struct {
        const char* what;
        std::optional<QByteArray> info; // none: the archive holds no info.txt
        QString title;
        std::optional<QByteArray> after; // none: no info.txt afterwards
    } cases[] = {
        {"missing", std::nullopt, "Alpha",
         QByteArray("Alpha\x03"
                    "Alpha\r\n")},
        {"two characters", QByteArray("ab\r\nmore\r\n"), "Alpha", std::nullopt},
        {"empty", QByteArray(), "Alpha", std::nullopt},
        {"titles", titles, QString::fromUtf8("한국어 제목 , English"), titles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case imports Alpha.7z into the same folder, which is removed at the end of the
        // case so the next import does not meet an existing Alpha.
        QList<FakeSevenZip::Entry> entries{file("A.EXE", "a")};
        if (c.info)
            entries << file("DosBox/info.txt", *c.info);
        const ImportResult result = ImportGameArchive(state, fakeTool(), archive("Alpha.7z", entries));
        ASSERT_TRUE(result.imported()) << result.reason.toStdString();
        EXPECT_EQ(result.title, c.title);
        const QString info = gamePath("Alpha") + QStringLiteral("/DosBox/info.txt");
        EXPECT_EQ(QFileInfo::exists(info), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/info.txt")), *c.after);
        }
        ASSERT_TRUE(QDir(gamePath("Alpha")).removeRecursively());
    }
}

TEST_F(GameImportTest, SettingsArchiveBesideIsFoundIgnoringCaseAndMergesTheDosBoxSpellings)
{
    // The game archive has its own info.txt, and so does the settings archive beside it; the
    // settings archive's copy is the one the title comes from.
    const QString path = archive("Beta.7z", {file("B.EXE", "b"),
                                             file("DosBox/info.txt", "Beta\x03"
                                                                     "Beta\r\n"),
                                             file("DosBox/CD/b.iso", "iso")});
    // Upper-case archive name and the DOSBox spelling are both matched ignoring case.
    archive("BETA_CONFIG.7Z", {file("DOSBox/edit.conf", "own settings"), file("DOSBox/info.txt", "B2\x03"
                                                                                                 "Beta 2\r\n")});
    const ImportResult result = ImportGameArchive(state, fakeTool(), path);
    ASSERT_TRUE(result.imported()) << result.reason.toStdString();
    // Each archive is listed and extracted once: the settings archive's listing for the
    // room serves its extraction too.
    EXPECT_EQ(commands(), (QStringList{"l", "l", "x", "x"}));
    // The title comes from the settings archive's info.txt, with its two titles joined by " , ".
    EXPECT_EQ(result.title, QStringLiteral("B2 , Beta 2"));
    // Snapshot keys are relative paths, with a trailing slash on folders, in sorted order; there
    // is no DOSBox/ key, so the two spellings merged into DosBox.
    EXPECT_EQ(Snapshot(gamePath("Beta")).keys(),
              (QStringList{"B.EXE", "DosBox/", "DosBox/CD/", "DosBox/CD/b.iso", "DosBox/edit.conf", "DosBox/info.txt"}));
    // Adding the imported folder to the library succeeds once; a second add of the same name
    // returns false.
    EXPECT_TRUE(AddImportedGame(state, QStringLiteral("Beta")));
    EXPECT_NE(state.gGameRecords.find(QStringLiteral("Beta")), nullptr);
    EXPECT_FALSE(AddImportedGame(state, QStringLiteral("Beta")));
}

// Two ways an extraction can fail: a nonzero exit code, or exit code 0 with nothing written.
// Either must leave the games folder exactly as before.
TEST_F(GameImportTest, AFailedExtractionLeavesNoGameAndNoStaging)
{
    const QMap<QString, QByteArray> before = Snapshot(state.gGamesFolder);
    const struct {
        const char* what;
        std::function<std::optional<int>(const QString&, const QStringList&)> before;
    } cases[] = {
        {"extraction ends with 2",
         [](const QString& command, const QStringList&) -> std::optional<int> {
             // Only the extraction command is answered, with exit code 2; nullopt lets the listing
             // run as the fake normally would.
             return command == QLatin1String("x") ? std::optional<int>(2) : std::nullopt;
         }},
        {"extraction writes nothing",
         [](const QString& command, const QStringList&) -> std::optional<int> {
             // Exit code 0 without files, so an exit code of 0 alone does not make an import
             // succeed.
             return command == QLatin1String("x") ? std::optional<int>(0) : std::nullopt;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake->before = c.before;
        const ImportResult result = ImportGameArchive(state, fakeTool(), archive("Gamma.7z", {file("G.EXE", "g")}));
        EXPECT_FALSE(result.imported());
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(Snapshot(state.gGamesFolder), before);
    }
}

// A reason as the Korean edition shows it: Korean words, and no English sentence once the
// paths and names it quotes are taken out.
void ExpectKorean(const QString& reason, const QStringList& quoted)
{
    // The quoted paths and names are removed first, since the home root, the tool path or DosBox
    // could hold English words of their own.
    QString rest = reason;
    for (const QString& text : quoted)
        rest.remove(text);
    // A single Hangul syllable, U+AC00 to U+D7A3, anywhere in the rest satisfies the first check.
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    // Two Latin words of at least two letters joined by spaces or punctuation: "was killed" or
    // "not, read" match, while "7zz" or "Store.7z" alone do not.
    static const QRegularExpression englishWords(QStringLiteral("[A-Za-z]{2,}[ ,:;]+[A-Za-z]{2,}"));
    EXPECT_TRUE(rest.contains(hangul)) << reason.toStdString();
    EXPECT_FALSE(rest.contains(englishWords)) << reason.toStdString();
}

TEST_F(GameImportTest, EveryRefusalReasonIsKoreanInTheKoreanEdition)
{
    useEdition("Korean");
    const auto nothingExtracted = [](const QString& command, const QStringList&) -> std::optional<int> {
        return command == QLatin1String("x") ? std::optional<int>(0) : std::nullopt;
    };
    const struct {
        const char* what;
        std::function<ImportResult()> run;
    } cases[] = {
        {"an entry that climbs out",
         [&] { return ImportGameArchive(state, fakeTool(), archive("Climb.7z", {file("../evil", "e")})); }},
        {"a link",
         [&] {
             // One entry with the link target x and no bytes.
             return ImportGameArchive(state, fakeTool(), archive("Link.7z", {{"L", false, "x", {}}}));
         }},
        {"an extraction that wrote nothing",
         [&] {
             fake->before = nothingExtracted;
             return ImportGameArchive(state, fakeTool(), archive("Empty.7z", {file("E.EXE", "e")}));
         }},
        {"a missing volume",
         [&] {
             // Volumes 001 and 003 exist but 002 does not.
             home.write(QStringLiteral("Drops/Set.7z.001"), "1");
             home.write(QStringLiteral("Drops/Set.7z.003"), "3");
             return ImportSplitArchive(state, fakeTool(), drops + QStringLiteral("/Set.7z.001"));
         }},
        {"settings without DosBox",
         [&] {
             return ImportSettingsArchive(state, fakeTool(), archive("Quest_config.7z", {file("Other/x.txt", "x")}),
                                          QStringLiteral("Quest"));
         }},
        {"settings holding a file of the game as a folder",
         [&] {
             // The archive lists DosBox/info.txt as a folder entry with a file inside it.
             return ImportSettingsArchive(state, fakeTool(),
                                          archive("Q_config.7z",
                                                  {{"DosBox/info.txt", true, {}, {}}, file("DosBox/info.txt/x", "x")}),
                                          QStringLiteral("Quest"));
         }},
        {"settings for a game that is not there",
         [&] {
             return ImportSettingsArchive(state, fakeTool(), archive("Gone_config.7z", {file("DosBox/a.conf", "a")}),
                                          QStringLiteral("Gone"));
         }},
        {"no games folder",
         [&] {
             // The games folder is cleared only for this call and restored before returning, so
             // later cases and the final check see the real one.
             const QString games = state.gGamesFolder;
             state.gGamesFolder.clear();
             const ImportResult result = ImportGameArchive(state, fakeTool(), archive("Fresh.7z", {file("F.EXE", "f")}));
             state.gGamesFolder = games;
             return result;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears any hook an earlier case set, such as nothingExtracted, so it runs only in its
        // own case.
        fake->before = {};
        const ImportResult result = c.run();
        EXPECT_FALSE(result.imported());
        ExpectKorean(result.reason, {home.root(), QStringLiteral("/fake/bin/7zz"), QStringLiteral("DosBox")});
    }
    // No refusal left anything behind: the games folder still holds Quest alone.
    EXPECT_EQ(gameFolders(), QStringList{QStringLiteral("Quest")});
}

// Only entries under the archive's DOSBOX folder, matched ignoring case, go into the game's
// DosBox. The rest are named in notes and not written, and files already in DosBox stay.
TEST_F(GameImportTest, SettingsArchiveAppliesOnlyItsDosBoxAndNamesTheRest)
{
    home.write(QStringLiteral("Games/Quest/DosBox/CD/q.iso"), "iso");
    const QString path = archive("Quest_config.7z", {file("DOSBOX/edit.conf", "own"), file("GAME.EXE", "not settings")});
    const ImportResult result = ImportSettingsArchive(state, fakeTool(), path, QStringLiteral("Quest"));
    ASSERT_TRUE(result.imported()) << result.reason.toStdString();
    EXPECT_EQ(result.notes, QStringList{"GAME.EXE"});
    EXPECT_EQ(home.read(QStringLiteral("Games/Quest/DosBox/edit.conf")), QByteArray("own"));
    EXPECT_FALSE(QFileInfo::exists(gamePath("Quest") + QStringLiteral("/GAME.EXE")));
    // No DOSBOX folder beside DosBox: the spelling was folded into the existing folder.
    EXPECT_FALSE(QFileInfo::exists(gamePath("Quest") + QStringLiteral("/DOSBOX")));
    EXPECT_EQ(home.read(QStringLiteral("Games/Quest/DosBox/CD/q.iso")), QByteArray("iso"));
    EXPECT_EQ(gameFolders(), QStringList{"Quest"});
}

// Only a trailing .7z.001, in any case, is cut. The same text earlier in the path stays, and a
// later volume such as .002 gives an empty string.
TEST(SplitSetBase, CutsOnlyTheEnding)
{
    EXPECT_EQ(SplitSetBase(QStringLiteral("/d/x.7z.001 files/Quest.7z.001")), QStringLiteral("/d/x.7z.001 files/Quest"));
    EXPECT_EQ(SplitSetBase(QStringLiteral("/d/QUEST.7Z.001")), QStringLiteral("/d/QUEST"));
    EXPECT_EQ(SplitSetBase(QStringLiteral("/d/Quest.7z.002")), QString());
}

} // namespace
