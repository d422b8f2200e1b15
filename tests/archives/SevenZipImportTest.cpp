// Imports with the real 7-Zip tool: every kind of export comes back as the game, and hostile
// archives (made here with tar and the tool) are refused with the games folder unchanged.
#include "support/ArchiveFixture.h"
#include "archives/GameExport.h"
#include "archives/GameImport.h"
#include "archives/GamePacking.h"
#include "core/FileVerbs.h"
#include "core/UiTextIds.h"
#include "support/RequiredTool.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Besides 7zz, this fixture needs tar to build hostile archives in drops, a folder outside the
// games folder.
struct SevenZipImport : ::testing::Test, ArchiveFixture {
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    QString drops;

    void SetUp() override
    {
        // The condition is true only when both 7zz and tar are found.
        SKIP_WITHOUT_TOOL(!(sevenZip.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("tar")).isEmpty()))
            << "7zz or tar is not installed";
        state.gExportFolder = home.makeFolder(QStringLiteral("Export"));
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        drops = home.makeFolder(QStringLiteral("Drops"));
        QMap<QString, QByteArray> files = SmallGameFiles();
        files.insert(QStringLiteral("DosBox/x.d/inner.txt"), "a folder with a dot");
        // At 1,500,000 bytes, BIG.DAT makes a 1,048,576-byte split produce two volumes.
        files.insert(QStringLiteral("BIG.DAT"), PatternBytes(1500000, 9));
        addGame(QStringLiteral("Quest"), QString::fromUtf8("퀘스트"), QStringLiteral("Quest"), files);
        loadLibrary();
    }
    ArchiveTool tool() const { return ArchiveTool(sevenZip, DefaultArchivePassword()); }

    // The working directory is folder, so relative member names such as "evil.txt" are stored as
    // given. Returns -1 when the process did not exit normally.
    int run(const QString& program, const QStringList& arguments, const QString& folder) const
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        process.waitForFinished(60000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Moves an exported game's folder out of the games folder, so that it can come back.
    QMap<QString, QByteArray> takeAway(const QString& game) const
    {
        const QMap<QString, QByteArray> was = Snapshot(gamePath(game));
        EXPECT_TRUE(QDir(gamePath(game)).removeRecursively());
        return was;
    }
};

TEST_F(SevenZipImport, EveryKindOfExportComesBackAsTheGame)
{
    ASSERT_TRUE(ExportGame(state, tool(), QStringLiteral("Quest"), QStringLiteral("W"), ExistingExport::Replace).exported());
    ASSERT_TRUE(
        SplitExportGame(state, tool(), QStringLiteral("Quest"), QStringLiteral("S"), 1048576, ExistingExport::Replace)
            .exported());
    const QMap<QString, QByteArray> game = takeAway(QStringLiteral("Quest"));

    const ImportResult whole = ImportGameArchive(state, tool(), state.gExportFolder + QStringLiteral("/W/Quest.7z"));
    ASSERT_TRUE(whole.imported()) << whole.reason.toStdString();
    // The imported title joins the two names with " , ".
    EXPECT_EQ(whole.title, QString::fromUtf8("퀘스트 , Quest"));
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Quest"))), game);
    takeAway(QStringLiteral("Quest"));

    const ImportResult split = ImportSplitArchive(state, tool(), state.gExportFolder + QStringLiteral("/S/Quest.7z.001"));
    ASSERT_TRUE(split.imported()) << split.reason.toStdString();
    EXPECT_TRUE(QFileInfo::exists(gamePath(QStringLiteral("Quest")) + QStringLiteral("/Store.7z")));
    // A split set arrives packed; unpacked it is the game.
    state.gGameRecords.reset(GameLibrary());
    ASSERT_TRUE(AddImportedGame(state, QStringLiteral("Quest")));
    const QMap<QString, QByteArray> packedGame = Snapshot(gamePath(QStringLiteral("Quest")));
    const ArchiveResult unpacked = UnpackGameInPlace(state, tool(), QStringLiteral("Quest"));
    ASSERT_TRUE(unpacked.done()) << unpacked.reason.toStdString();
    QMap<QString, QByteArray> after = Snapshot(gamePath(QStringLiteral("Quest")));
    // Each original file must come back with the same bytes. The "<missing>" default makes an
    // absent file fail with a readable value; extra files are not checked.
    for (auto it = game.cbegin(); it != game.cend(); ++it)
        EXPECT_EQ(after.value(it.key(), "<missing>"), it.value()) << it.key().toStdString();
    EXPECT_TRUE(packedGame.contains(QStringLiteral("Store.7z")));
}

TEST_F(SevenZipImport, HostileArchivesAreRefusedAndTheGamesFolderStaysAsItWas)
{
    // Sources of the hostile archives.
    const QString source = home.makeFolder(QStringLiteral("src"));
    home.write(QStringLiteral("src/evil.txt"), "evil");
    // A symlink to a file outside the tree, so that tar and zip can store it as a link.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), source + QStringLiteral("/passwd")));
    home.write(QStringLiteral("src/good/GAME.EXE"), "game");
    const QString tar = QStandardPaths::findExecutable(QStringLiteral("tar"));
    const auto make = [&](const QString& name, const QString& program, const QStringList& arguments) {
        EXPECT_EQ(run(program, arguments, source), 0) << name.toStdString();
        return drops + QLatin1Char('/') + name;
    };
    // The .7z names are on tar archives, so the import must judge archives by their contents.
    // --transform puts "../" before each member name.
    const QString dotDot = make("DotDot.7z", tar, {"-cf", drops + "/DotDot.7z", "--transform=s,^,../,", "evil.txt"});
    // After C++ and sed unescaping, the member name starts with ".." and a literal backslash.
    const QString backslash =
        make("Backslash.7z", tar, {"-cf", drops + "/Backslash.7z", "--transform=s,^,..\\\\,", "evil.txt"});
    // -P keeps the leading slash, so the member name is absolute.
    const QString absolute = make("Absolute.7z", tar, {"-cf", drops + "/Absolute.7z", "-P", source + "/evil.txt"});
    const QString tarLink = make("TarLink.7z", tar, {"-cf", drops + "/TarLink.7z", "passwd", "good"});
    // -snl stores the symlink as a link rather than the file it points to.
    const QString zipLink = make("ZipLink.7z", sevenZip, {"a", "-tzip", "-snl", drops + "/ZipLink.7z", "passwd", "good"});
    const QString wrongPassword = make("Wrong.7z", sevenZip, {"a", "-t7z", "-pnot-ours", drops + "/Wrong.7z", "good"});
    QString damaged =
        make("Damaged.7z", sevenZip, {"a", "-t7z", "-p" + DefaultArchivePassword(), drops + "/Damaged.7z", "good"});
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cutting the archive to half its size leaves 7-Zip unable to read it whole.
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    // Volume 2 is absent, so the set has a gap after volume 1.
    home.write(QStringLiteral("Drops/Gap.7z.001"), "one");
    home.write(QStringLiteral("Drops/Gap.7z.003"), "three");
    // Split sets are checked while their volumes are joined: a set that is a tar with a
    // link, a damaged set, and a sound set whose settings archive leaves its folder.
    const QString fine =
        make("Fine.7z", sevenZip, {"a", "-t7z", "-p" + DefaultArchivePassword(), drops + "/Fine.7z", "good"});
    ASSERT_TRUE(QFile::copy(tarLink, drops + "/SplitLink.7z.001"));
    ASSERT_TRUE(QFile::copy(damaged, drops + "/SplitDamaged.7z.001"));
    ASSERT_TRUE(QFile::copy(fine, drops + "/SplitFine.7z.001"));
    // The single volume is a proper archive, but its settings archive is the "../" tar, so the
    // refusal comes from the settings archive.
    ASSERT_TRUE(QFile::copy(dotDot, drops + "/SplitFine_config.7z"));

    const QMap<QString, QByteArray> before = Snapshot(state.gGamesFolder);
    const struct {
        QString path;
        bool split;
        int text; // the reason's text, by its number
    } cases[] = {
        {dotDot, false, kTextEntryLeavesFolder},
        {backslash, false, kTextEntryLeavesFolder},
        {absolute, false, kTextEntryLeavesFolder},
        {tarLink, false, kTextEntryLeavesFolder},
        {zipLink, false, kTextEntryLeavesFolder},
        {wrongPassword, false, kTextToolError},
        {damaged, false, kTextToolError},
        {drops + "/Gap.7z.001", true, kTextVolumeMissing},
        {drops + "/SplitLink.7z.001", true, kTextEntryLeavesFolder},
        {drops + "/SplitDamaged.7z.001", true, kTextToolError},
        {drops + "/SplitFine.7z.001", true, kTextEntryLeavesFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ImportResult result =
            c.split ? ImportSplitArchive(state, tool(), c.path) : ImportGameArchive(state, tool(), c.path);
        EXPECT_FALSE(result.imported());
        // The text is filled with the character \x01 and cut there, leaving the fixed part before
        // the argument. Reasons match whatever argument the import supplies.
        const QString start = state.gUiText.text(c.text, QStringLiteral("\x01")).section(QChar(1), 0, 0);
        EXPECT_TRUE(result.reason.startsWith(start)) << result.reason.toStdString();
        // After every refusal, the games folder must be unchanged.
        EXPECT_EQ(Snapshot(state.gGamesFolder), before);
    }
    // Here the reason must match exactly, naming volume 2, the first one missing.
    EXPECT_EQ(ImportSplitArchive(state, tool(), drops + "/Gap.7z.001").reason,
              state.gUiText.text(kTextVolumeMissing, QStringLiteral("2")));
}

} // namespace
