// Exports with the real 7-Zip command-line tool: what each kind of export holds as the tool
// itself lists it, and that unpacking the export gives the game back byte for byte.
#include "support/ArchiveFixture.h"
#include "archives/GameExport.h"
#include "archives/GameImport.h"
#include "archives/GamePacking.h"
#include "core/FileVerbs.h"
#include "support/RequiredTool.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Fills the array from a generator seeded with seed, so every run builds the same game.
// Qt::Uninitialized skips zero-filling because the loop overwrites each byte, and bounded(256)
// gives values 0 to 255.
QByteArray RandomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& b : bytes)
        b = static_cast<char>(random.bounded(256));
    return bytes;
}

// Combines a gtest fixture with ArchiveFixture, which supplies home, state and the game helpers.
// sevenZip is the 7zz found on PATH, and it is empty when none is found.
struct SevenZipExport : ::testing::Test, ArchiveFixture {
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));

    void SetUp() override
    {
        SKIP_WITHOUT_TOOL(!sevenZip.isEmpty()) << "7zz is not installed";
        // The program file is the project's own binary; the full-disk test later swaps it for a
        // capped copy to make the program's own verbs fail.
        state.gExportFolder = home.makeFolder(QStringLiteral("Export"));
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        QMap<QString, QByteArray> files = SmallGameFiles();
        // The extra files cover a folder name with a dot, a CRLF settings file and an upper-case
        // extension. BIG.DAT is 2,621,440 = 2.5 × 1,048,576 bytes, so a 1 MB split yields at least
        // three volumes, the third partly filled.
        files.insert(QStringLiteral("DosBox/x.d/inner.txt"), "a folder with a dot");
        files.insert(QStringLiteral("DosBox/Quest.conf"), "[autoexec]\r\n");
        files.insert(QStringLiteral("DosBox/shot.PNG"), "png");
        files.insert(QStringLiteral("BIG.DAT"), RandomBytes(2621440, 7)); // 2.5 MB, incompressible
        addGame(QStringLiteral("Vol 2.0"), QString::fromUtf8("두 번째 권"), QStringLiteral("Volume 2"), files);
        loadLibrary();
    }

    // Bundles the executable and the archive password that every export and import in these tests
    // uses.
    ArchiveTool tool() const { return ArchiveTool(sevenZip, DefaultArchivePassword()); }
    QString game() const { return gamePath(QStringLiteral("Vol 2.0")); }

    // Runs 7zz directly, outside ArchiveTool, so each archive is checked by the tool itself rather
    // than by the code under test. Stdin comes from the null device, so a prompt reads end-of-file
    // instead of waiting. The result is the exit code, or -1 when the process did not exit
    // normally.
    int bare(const QStringList& arguments, QByteArray* output = nullptr) const
    {
        QProcess process;
        process.setProgram(sevenZip);
        process.setArguments(arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        process.waitForFinished(120000);
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // 7-Zip takes the password joined to "-p" with no space between.
    QString passwordSwitch() const { return QStringLiteral("-p") + DefaultArchivePassword(); }

    // The archive's entries as the tool lists them: files with sizes, folders with "/".
    QStringList listed(const QString& archive, QByteArray* technical = nullptr) const
    {
        QByteArray output;
        // "l -slt" prints one block of fields per entry. "--" ends the switches, so an archive
        // path cannot be read as one. EXPECT is used because gtest's ASSERT macros only work in
        // functions returning void.
        EXPECT_EQ(bare({"l", "-slt", passwordSwitch(), "--", archive}, &output), 0);
        if (technical)
            *technical = output;
        QStringList paths;
        for (const ArchiveEntry& e : ParseTechnicalListing(QString::fromUtf8(output)))
            paths << (e.isFolder ? e.path + QLatin1Char('/') : e.path);
        // Sorting makes the list independent of the order the tool prints.
        paths.sort();
        return paths;
    }
    // Unpacks an archive (or a first volume) into a new folder and hands back its tree.
    QMap<QString, QByteArray> unpacked(const QStringList& archives, const QString& folder) const
    {
        // Every archive is extracted into the same folder, so a first volume and its settings
        // archive merge into one tree. "x" keeps paths, and "-y" answers yes to overwrite prompts.
        const QString into = home.makeFolder(folder);
        for (const QString& archive : archives)
            EXPECT_EQ(bare({"x", "-y", passwordSwitch(), "-o" + into, "--", archive}), 0) << archive.toStdString();
        return Snapshot(into);
    }
};

TEST_F(SevenZipExport, WholeGameIsEncryptedNotSolidAndUnpacksToTheGame)
{
    const QMap<QString, QByteArray> before = Snapshot(game());
    const ExportResult result =
        ExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("V2"), ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    const QString archive = state.gExportFolder + QStringLiteral("/V2/Vol 2.0.7z");
    ASSERT_TRUE(QFileInfo::exists(archive));
    QByteArray technical;
    const QStringList paths = listed(archive, &technical);
    // These technical listing fields show the archive is not solid and uses 7zAES encryption on
    // its entries.
    EXPECT_TRUE(technical.contains("Solid = -"));
    EXPECT_TRUE(technical.contains("7zAES"));
    EXPECT_TRUE(technical.contains("Encrypted = +"));
    EXPECT_TRUE(paths.contains(QStringLiteral("DosBox/x.d/inner.txt")));
    EXPECT_TRUE(paths.contains(QStringLiteral("DATA/DosBox/inner.cfg")));
    EXPECT_TRUE(paths.contains(QString::fromUtf8("한글 이름.txt")));
    EXPECT_EQ(unpacked({archive}, QStringLiteral("out")), before);
    // Hidden entries are listed too, so leftover staging in the export folder would make this list
    // longer than just "V2".
    EXPECT_EQ(QDir(state.gExportFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"V2"});
}

TEST_F(SevenZipExport, SettingsArchiveIsDosBoxWithoutItsMediaFolders)
{
    const ExportResult result = ExportGameConfig(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("V2"));
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    QStringList expected;
    // The expected settings archive holds every DosBox/ file except those under DosBox/CD/ and
    // DosBox/Manual/. It is sorted to match listed().
    for (const QString& path : Snapshot(game()).keys()) {
        if (path.startsWith(QLatin1String("DosBox/")) && !path.startsWith(QLatin1String("DosBox/CD/"))
            && !path.startsWith(QLatin1String("DosBox/Manual/")))
            expected << path;
    }
    expected.sort();
    EXPECT_EQ(listed(state.gExportFolder + QStringLiteral("/V2/Vol 2.0_config.7z")), expected);
}

TEST_F(SevenZipExport, SplitAtOneMegabyteGivesFullVolumesThatUnpackToTheGame)
{
    const QMap<QString, QByteArray> before = Snapshot(game());
    const ExportResult result = SplitExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("V2"),
                                                *PieceSizeBytes(QStringLiteral("1")), ExistingExport::Replace);
    ASSERT_TRUE(result.exported()) << result.reason.toStdString();
    const QString base = state.gExportFolder + QStringLiteral("/V2/Vol 2.0");
    // A third volume proves BIG.DAT really spread over several pieces.
    ASSERT_TRUE(QFileInfo::exists(VolumeName(base, 3)));
    // Only volumes that have a successor must be exactly 1,048,576 bytes; the last one may be
    // shorter.
    for (qint64 number = 1; QFileInfo::exists(VolumeName(base, number + 1)); ++number)
        EXPECT_EQ(QFileInfo(VolumeName(base, number)).size(), 1048576) << number;
    EXPECT_TRUE(QFileInfo::exists(state.gExportFolder + QStringLiteral("/V2/zVol 2.00.PNG")));
    // Given the first volume, 7-Zip reads the following ones. Adding the settings archive must
    // rebuild the whole game.
    EXPECT_EQ(unpacked({VolumeName(base, 1), base + QStringLiteral("_config.7z")}, QStringLiteral("out")), before);
}

TEST_F(SevenZipExport, PackedGameExportsWholeAndSplitWithTheProgramsOwnVerbs)
{
    const QMap<QString, QByteArray> before = Snapshot(game());
    // Packing leaves the game folder holding Store.7z, which is read back at the end of this test.
    const ArchiveResult packed = PackGameInPlace(state, tool(), QStringLiteral("Vol 2.0"));
    ASSERT_TRUE(packed.done()) << packed.reason.toStdString();

    const ExportResult whole =
        ExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("W"), ExistingExport::Replace);
    ASSERT_TRUE(whole.exported()) << whole.reason.toStdString();
    // The packed game's own archive with its DosBox files: the game as it was before packing.
    QMap<QString, QByteArray> wholeGame =
        unpacked({state.gExportFolder + QStringLiteral("/W/Vol 2.0.7z")}, QStringLiteral("whole"));
    EXPECT_EQ(wholeGame, before);

    const ExportResult split = SplitExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("S"),
                                               *PieceSizeBytes(QStringLiteral("1")), ExistingExport::Replace);
    ASSERT_TRUE(split.exported()) << split.reason.toStdString();
    const QString base = state.gExportFolder + QStringLiteral("/S/Vol 2.0");
    QByteArray joined;
    // Concatenating the volumes in order must give Store.7z byte for byte. For a packed game, the
    // split export cuts the existing archive rather than building a new one.
    for (qint64 number = 1; QFileInfo::exists(VolumeName(base, number)); ++number) {
        QFile volume(VolumeName(base, number));
        ASSERT_TRUE(volume.open(QIODevice::ReadOnly));
        if (QFileInfo::exists(VolumeName(base, number + 1))) {
            EXPECT_EQ(volume.size(), 1048576);
        }
        joined += volume.readAll();
    }
    QFile store(game() + QStringLiteral("/Store.7z"));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(joined, store.readAll());
}

// A program run with its files capped at 256 KB, as on a disk that fills up.
QString CappedProgram(const TestFolder& home, const QString& name, const QString& program)
{
    // The wrapper script raises the file-size limit, then execs the real program, so the limit and
    // the untouched arguments ("$@") pass to it. Single quotes keep a program path with spaces
    // whole.
    const QString path = home.write(QStringLiteral("bin/") + name,
                                    QStringLiteral("#!/bin/sh\nulimit -f 512\nexec '%1' \"$@\"\n").arg(program).toUtf8());
    // The script gets owner execute permission so that it can be run as a program.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

TEST_F(SevenZipExport, AFullDiskFailsEachStepAndLeavesNoStagingAndTheOldExportWhole)
{
    const ArchiveTool capped(CappedProgram(home, QStringLiteral("7zz"), sevenZip), DefaultArchivePassword());
    const QString cappedSelf = CappedProgram(home, QStringLiteral("Kelvorunda"), QStringLiteral(KELVORUNDA_EXE));
    // The old export already in place must survive each failed replacement unchanged.
    home.write(QStringLiteral("Export/V2/Vol 2.0.7z"), "the old export");
    const QMap<QString, QByteArray> exports = Snapshot(state.gExportFolder);

    // The tool fills the disk.
    ExportResult result =
        ExportGame(state, capped, QStringLiteral("Vol 2.0"), QStringLiteral("V2"), ExistingExport::Replace);
    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    // An unchanged export folder means no staging was left behind and the old archive is still
    // whole.
    EXPECT_EQ(Snapshot(state.gExportFolder), exports);

    // The program's own verbs fill it: "copy" of a packed game's Store.7z, then "split".
    ASSERT_TRUE(PackGameInPlace(state, tool(), QStringLiteral("Vol 2.0")).done());
    state.programFile = cappedSelf;
    result = ExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("V2"), ExistingExport::Replace);
    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    result =
        SplitExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("V2"), 1048576, ExistingExport::Replace);
    EXPECT_EQ(result.status, ExportResult::Status::Failed);
    EXPECT_EQ(Snapshot(state.gExportFolder), exports);

    // "merge2" of an import fills it.
    state.programFile = QStringLiteral(KELVORUNDA_EXE);
    ASSERT_TRUE(
        SplitExportGame(state, tool(), QStringLiteral("Vol 2.0"), QStringLiteral("S"), 1048576, ExistingExport::Replace)
            .exported());
    ASSERT_TRUE(QDir(game()).removeRecursively());
    const QMap<QString, QByteArray> games = Snapshot(state.gGamesFolder);
    state.programFile = cappedSelf;
    const ImportResult imported =
        ImportSplitArchive(state, tool(), state.gExportFolder + QStringLiteral("/S/Vol 2.0.7z.001"));
    EXPECT_FALSE(imported.imported());
    // The failed join must leave the games folder exactly as it was before the import.
    EXPECT_EQ(Snapshot(state.gGamesFolder), games);
}

} // namespace
