/*
 * Runs the file verbs (split into numbered .7z volumes, the two joins, file copy, move and folder
 * copy) on real files in a scratch folder. Each test checks both the exit code and what ends up on
 * disk. Sources come from PatternBytes, so a join can be compared byte for byte with the volumes
 * it read. RunMerge2Verb takes a base path and reads the volumes beside it, while RunMergeVerb
 * takes a game name and reads them under temp of an AppPaths rooted at the scratch folder. Both
 * write Games/<name>/Store.7z. Failure cases check that an existing target is left as it was and
 * that nothing extra is written.
 */
#include "core/FileHelpers.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "platform/AppPaths.h"
#include "support/LinkEntries.h"
#include "support/TestFolder.h"
#include "support/TmpfsMount.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <system_error>

namespace {

// Piece-size text counts in units of this size: "10" means 10 * MiB bytes.
constexpr qint64 MiB = 1024 * 1024;

// The number is zero-padded to three digits. At 1000 it simply takes a fourth digit, with no wrap
// or cap.
TEST(VolumeName, PadsToThreeDigitsAndGrowsPastThem)
{
    EXPECT_EQ(VolumeName(QStringLiteral("/x/Game"), 1), QStringLiteral("/x/Game.7z.001"));
    EXPECT_EQ(VolumeName(QStringLiteral("/x/Game"), 999), QStringLiteral("/x/Game.7z.999"));
    EXPECT_EQ(VolumeName(QStringLiteral("/x/Game"), 1000), QStringLiteral("/x/Game.7z.1000"));
}

// The text is a count of MiB. It may be fractional, may have leading space and may end in MB.
// "1.5" gives 1.5 * 1048576 = 1572864 bytes. "0.0000004" is about 0.42 bytes and rounds to 0, so
// it is refused like zero, negatives and non-numbers.
TEST(PieceSizeBytes, ReadsMegabytesAndRefusesWhatIsNotAPositiveSize)
{
    EXPECT_EQ(PieceSizeBytes(QStringLiteral("10")), 10 * MiB);
    EXPECT_EQ(PieceSizeBytes(QStringLiteral("1.5")), 1572864);
    EXPECT_EQ(PieceSizeBytes(QStringLiteral(" 700MB")), 700 * MiB);
    EXPECT_EQ(PieceSizeBytes(QStringLiteral("4096")), 4096 * MiB);        // past 32 bits
    EXPECT_EQ(PieceSizeBytes(QStringLiteral("0.0000004")), std::nullopt); // rounds to 0 bytes
    for (const char* bad : {"0", "-5", "abc", "", "0.0"})
        EXPECT_EQ(PieceSizeBytes(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// Each parameter holds the source size in bytes, the piece-size text for the verb, and the
// expected size of each volume in order.
class SplitTable : public ::testing::TestWithParam<std::tuple<qint64, const char*, std::vector<qint64>>> {};

TEST_P(SplitTable, CutsTheSourceIntoVolumesOfThePieceSize)
{
    const auto& [sourceSize, sizeText, expectedVolumes] = GetParam();
    TestFolder folder;
    const QByteArray source = PatternBytes(sourceSize);
    folder.write(QStringLiteral("Store.7z"), source);
    folder.makeFolder(QStringLiteral("out"));

    const VerbResult result = RunSplitVerb(folder.path(QStringLiteral("Store.7z")), folder.path(QStringLiteral("out/Game")),
                                           QString::fromLatin1(sizeText));
    // The verb's message is printed on failure, as it holds the reason.
    ASSERT_EQ(result.exitCode, kHelperSucceeded) << result.message.toStdString();

    QByteArray joined;
    for (size_t i = 0; i < expectedVolumes.size(); ++i) {
        // Volumes are read by the three-digit names VolumeName gives, starting at 001.
        const QByteArray volume = folder.read(QStringLiteral("out/Game.7z.%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(volume.size(), expectedVolumes[i]) << "volume " << i + 1;
        joined += volume;
    }
    // Counting the files in out shows no extra volume was made, for example no empty trailing one
    // when the size divides evenly.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("out"))).entryList(QDir::Files).size(), qsizetype(expectedVolumes.size()));
    EXPECT_EQ(joined, source);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplitTable,
                         ::testing::Values(std::make_tuple(25 * MiB, "10", std::vector<qint64>{10 * MiB, 10 * MiB, 5 * MiB}),
                                           std::make_tuple(20 * MiB, "10", std::vector<qint64>{10 * MiB, 10 * MiB}),
                                           std::make_tuple(4 * MiB, "1.5",
                                                           std::vector<qint64>{1572864, 1572864, 4 * MiB - 2 * 1572864}),
                                           std::make_tuple(3 * MiB, "10", std::vector<qint64>{3 * MiB}),
                                           std::make_tuple(0, "10", std::vector<qint64>{})));

TEST(SplitVerb, TheThousandthVolumeHasFourDigits)
{
    TestFolder folder;
    folder.write(QStringLiteral("s.bin"), PatternBytes(1001));
    // One byte a volume: the verb refuses such a size, the cut itself takes it.
    ASSERT_EQ(SplitIntoVolumes(folder.path(QStringLiteral("s.bin")), folder.path(QStringLiteral("v")), 1).exitCode,
              kHelperSucceeded);
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("v.7z.999"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("v.7z.1000"))));
    // The last volume holds only the source's final byte.
    EXPECT_EQ(folder.read(QStringLiteral("v.7z.1001")), PatternBytes(1001).right(1));
}

TEST(SplitVerb, WritesEachVolumeFromEmptyAndNeverTouchesTheSource)
{
    TestFolder folder;
    const QByteArray source = PatternBytes(3 * MiB);
    const QString sourcePath = folder.write(QStringLiteral("Store.7z"), source);
    // This stale 5 MiB volume is larger than the new one will be, so it must be cut short, not
    // written over in place.
    folder.write(QStringLiteral("Game.7z.002"), PatternBytes(5 * MiB, 7)); // stale, larger
    // The read-only source shows the split only reads it.
    QFile::setPermissions(sourcePath, QFileDevice::ReadOwner);
    ASSERT_EQ(RunSplitVerb(sourcePath, folder.path(QStringLiteral("Game")), QStringLiteral("2")).exitCode, kHelperSucceeded);
    // 3 MiB at 2 gives a 2 MiB first volume and a 1 MiB second, which must equal the source's last
    // MiB exactly.
    EXPECT_EQ(folder.read(QStringLiteral("Game.7z.002")), source.mid(2 * MiB));
    EXPECT_EQ(folder.read(QStringLiteral("Store.7z")), source);
}

TEST(SplitVerb, RemovesTheVolumesOfAnEarlierLongerSplit)
{
    TestFolder folder;
    const QByteArray source = PatternBytes(3 * MiB);
    const QString sourcePath = folder.write(QStringLiteral("Store.7z"), source);
    for (int k : {4, 5})
        folder.write(QStringLiteral("G.7z.%1").arg(k, 3, 10, QLatin1Char('0')), "stale");
    // 3 MiB at 1 gives volumes 001 to 003. The stale 004 and 005 must be gone afterwards.
    ASSERT_EQ(RunSplitVerb(sourcePath, folder.path(QStringLiteral("G")), QStringLiteral("1")).exitCode, kHelperSucceeded);
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("G.7z.004"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("G.7z.005"))));
    // RunMerge2Verb needs the game folder named by the base to exist already.
    folder.makeFolder(QStringLiteral("Games/G"));
    ASSERT_EQ(RunMerge2Verb(folder.path(QStringLiteral("Games")), folder.path(QStringLiteral("G"))).exitCode,
              kHelperSucceeded);
    // The join matches the source only because no volume past 003 is left for it to read.
    EXPECT_TRUE(folder.read(QStringLiteral("Games/G/Store.7z")) == source);
}

TEST(SplitVerb, RefusesAMissingSourceAndABadPieceSizeWritingNothing)
{
    TestFolder folder;
    folder.write(QStringLiteral("s.bin"), "abc");
    // A missing source fails, and the verb does not create it.
    EXPECT_EQ(RunSplitVerb(folder.path(QStringLiteral("none.bin")), folder.path(QStringLiteral("v")), QStringLiteral("1"))
                  .exitCode,
              kHelperFailed);
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("none.bin"))));
    // Below the smallest piece the window takes too (a byte-sized piece wrote a file per byte).
    for (const char* size : {"0", "-1", "ten", "0.000001", "0.999"})
        EXPECT_EQ(RunSplitVerb(folder.path(QStringLiteral("s.bin")), folder.path(QStringLiteral("v")),
                               QString::fromLatin1(size))
                      .exitCode,
                  kHelperBadArguments);
    // Only s.bin is left: no refused call wrote a volume.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{QStringLiteral("s.bin")});
}

struct JoinFixture : ::testing::Test {
    TestFolder folder;
    // Each test gets a fresh TestFolder with an empty Games folder.
    QString games = folder.makeFolder(QStringLiteral("Games"));
    // Volume k gets 1000 + k pattern bytes seeded by k, so every volume differs in size and
    // content. The return value is the volumes joined in the order given, which is what a correct
    // join must produce.
    QByteArray writeVolumes(const QString& base, std::initializer_list<int> numbers)
    {
        QByteArray joined;
        for (int k : numbers) {
            const QByteArray bytes = PatternBytes(1000 + k, k);
            folder.write(QStringLiteral("%1.7z.%2").arg(base).arg(k, 3, 10, QLatin1Char('0')), bytes);
            joined += bytes;
        }
        return joined;
    }
};

TEST_F(JoinFixture, Merge2JoinsEveryVolumeIntoTheGameFolderNamedByTheBase)
{
    folder.makeFolder(QStringLiteral("Games/Doom"));
    // Base import/Doom names the game folder Doom.
    const QByteArray expected = writeVolumes(QStringLiteral("import/Doom"), {1, 2, 3});
    // Other sets and other names beside it are not part of the join.
    writeVolumes(QStringLiteral("import/Doom2"), {5});
    folder.write(QStringLiteral("import/Doom.7z.005.bak"), "not a volume");
    const VerbResult result = RunMerge2Verb(games, folder.path(QStringLiteral("import/Doom")));
    ASSERT_EQ(result.exitCode, kHelperSucceeded) << result.message.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/Store.7z")), expected);
    // The joined file goes into the game folder, not beside the volumes.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("import/Store.7z"))));
}

// Volumes named on Windows may come in any letter case, each spelled its own way.
TEST_F(JoinFixture, Merge2FindsVolumesWhateverTheirLetterCase)
{
    folder.makeFolder(QStringLiteral("Games/Quest"));
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"QUEST.7Z.001", "QUEST.7Z.002"},
        {"quest.7z.001", "Quest.7Z.002"},
        {"Quest.7z.001", "QUEST.7z.002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The import folder is cleared each round, so only this round's two spellings exist.
        QDir(folder.path(QStringLiteral("import"))).removeRecursively();
        const QByteArray first = PatternBytes(1001, 1);
        const QByteArray second = PatternBytes(1002, 2);
        folder.write(QStringLiteral("import/") + QLatin1String(c.first), first);
        folder.write(QStringLiteral("import/") + QLatin1String(c.second), second);
        // The base keeps its own spelling, "Quest", whatever the volumes' letter case.
        const VerbResult result = RunMerge2Verb(games, folder.path(QStringLiteral("import/Quest")));
        ASSERT_EQ(result.exitCode, kHelperSucceeded) << result.message.toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Games/Quest/Store.7z")), first + second);
    }
}

TEST_F(JoinFixture, AGapInTheVolumesFailsAndKeepsTheTarget)
{
    const AppPaths paths(folder.root());
    const struct {
        std::initializer_list<int> volumes;
        const char* after; // the volume beyond the gap
    } cases[] = {
        {{1, 3}, "003"},
        {{1, 2, 3, 5}, "005"},
        {{1, 2, 4, 9}, "004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        QDir(folder.path(QStringLiteral("import"))).removeRecursively();
        QDir(folder.path(QStringLiteral("temp"))).removeRecursively();
        folder.write(QStringLiteral("Games/Doom/Store.7z"), "a good archive");
        writeVolumes(QStringLiteral("import/Doom"), c.volumes);
        const VerbResult result = RunMerge2Verb(games, folder.path(QStringLiteral("import/Doom")));
        // The message must name the volume beyond the gap, so the user can tell which one is out
        // of order.
        EXPECT_EQ(result.exitCode, kHelperFailed);
        EXPECT_TRUE(result.message.contains(QStringLiteral("Doom.7z.") + QLatin1String(c.after)))
            << result.message.toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/Store.7z")), QByteArray("a good archive"));
        // The good Store.7z is left as it was, with no partial file beside it in Games/Doom.
        EXPECT_EQ(QDir(folder.path(QStringLiteral("Games/Doom"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("Store.7z")});

        // The download join ("merge") reads its volumes the same way.
        writeVolumes(QStringLiteral("temp/Doom"), c.volumes);
        // RunMergeVerb reads temp/Doom.7z.* for the name Doom, and must refuse the same gaps.
        EXPECT_EQ(RunMergeVerb(paths, games, QStringLiteral("Doom")).exitCode, kHelperFailed);
        EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/Store.7z")), QByteArray("a good archive"));
    }
    // A volume beyond the gap counts whatever its digits and letter case.
    QDir(folder.path(QStringLiteral("import"))).removeRecursively();
    writeVolumes(QStringLiteral("import/Doom"), {1, 2});
    // "0004" has four digits and a different letter case, yet it still counts as a volume beyond
    // the gap after 002.
    folder.write(QStringLiteral("import/DOOM.7Z.0004"), "late");
    EXPECT_EQ(RunMerge2Verb(games, folder.path(QStringLiteral("import/Doom"))).exitCode, kHelperFailed);
    EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/Store.7z")), QByteArray("a good archive"));
}

TEST_F(JoinFixture, AStaleLargerStoreKeepsNoTailAndAnOldSpellingIsReplaced)
{
    // Where the file system tells letter case apart, these are two files. The 50000-byte one is
    // longer than the join.
    folder.write(QStringLiteral("Games/Doom/STORE.7Z"), PatternBytes(50000, 9));
    folder.write(QStringLiteral("Games/Doom/Store.7z"), PatternBytes(40000, 8));
    const QByteArray expected = writeVolumes(QStringLiteral("import/Doom"), {1, 2});
    ASSERT_EQ(RunMerge2Verb(games, folder.path(QStringLiteral("import/Doom"))).exitCode, kHelperSucceeded);
    // The result holds exactly the volume bytes, with no tail left over from the longer file.
    EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/Store.7z")), expected);
    // Only the one spelling Store.7z remains in the game folder.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("Games/Doom"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Store.7z")});
}

TEST_F(JoinFixture, MergeReadsTheDownloadFolderOfTheProgramAndKeepsTheVolumes)
{
    const AppPaths paths(folder.root());
    folder.makeFolder(QStringLiteral("Games/Keen"));
    const QByteArray expected = writeVolumes(QStringLiteral("temp/Keen"), {1, 2});
    // RunMergeVerb takes only the game name. The volumes come from temp under the AppPaths root.
    ASSERT_EQ(RunMergeVerb(paths, games, QStringLiteral("Keen")).exitCode, kHelperSucceeded);
    EXPECT_EQ(folder.read(QStringLiteral("Games/Keen/Store.7z")), expected);
    // Unlike a move, this join leaves its volumes in place.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("temp/Keen.7z.001"))));
}

TEST_F(JoinFixture, FailuresWriteNothing)
{
    const AppPaths paths(folder.root());
    folder.write(QStringLiteral("Games/Doom/Store.7z"), "keep me");
    // No first volume.
    writeVolumes(QStringLiteral("import/Doom"), {2});
    // Without volume 001 the join fails before it touches the target.
    EXPECT_EQ(RunMerge2Verb(games, folder.path(QStringLiteral("import/Doom"))).exitCode, kHelperFailed);
    EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/Store.7z")), QByteArray("keep me"));
    // No game folder.
    writeVolumes(QStringLiteral("import/Quake"), {1});
    // No Games/Quake folder: the join fails and does not make one.
    EXPECT_EQ(RunMerge2Verb(games, folder.path(QStringLiteral("import/Quake"))).exitCode, kHelperFailed);
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Games/Quake"))));
    // Names that are not one folder inside the games folder.
    EXPECT_EQ(RunMergeVerb(paths, games, QStringLiteral("../Doom")).exitCode, kHelperBadArguments);
    EXPECT_EQ(RunMerge2Verb(games, folder.path(QStringLiteral("import/.."))).exitCode, kHelperBadArguments);
}

TEST(CopyAndMoveVerbs, CopyReplacesTheTargetAndMoveRefusesAnExistingOne)
{
    TestFolder folder;
    const QString a = folder.write(QStringLiteral("a.txt"), "new");
    const QString b = folder.write(QStringLiteral("b.txt"), "old and longer");
    // The copy replaces the longer b.txt completely, so no tail of "old and longer" is left.
    EXPECT_EQ(RunCopyVerb(a, b).exitCode, kHelperSucceeded);
    EXPECT_EQ(folder.read(QStringLiteral("b.txt")), QByteArray("new"));
    EXPECT_EQ(RunCopyVerb(folder.path(QStringLiteral("none")), b).exitCode, kHelperFailed);

    // Moving onto an existing file fails and keeps the source.
    EXPECT_EQ(RunMoveVerb(a, b).exitCode, kHelperFailed);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(RunMoveVerb(a, folder.path(QStringLiteral("c.txt"))).exitCode, kHelperSucceeded);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(folder.read(QStringLiteral("c.txt")), QByteArray("new"));
}

// A move whose source cannot be deleted (on a read-only disc) is no move: it fails and says
// why, and the source stays. Its copy is whole, so it is left at the target, where a drop
// finds it and tells the file as added with its source kept.
TEST(CopyAndMoveVerbs, MoveFromAReadOnlyDiskFailsSayingWhyAndLeavesItsWholeCopy)
{
    TestFolder folder;
    // A 1 MiB tmpfs is mounted at Disc. Mounting takes root, so elsewhere the test is skipped.
    TmpfsMount disc(folder.path(QStringLiteral("Disc")), 1024 * 1024);
    if (!disc.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (it takes root) to make a read-only disk";
    const QString source = folder.write(QStringLiteral("Disc/MANUAL.PDF"), PatternBytes(100000));
    // The file is written first and the mount is made read-only afterwards.
    ASSERT_TRUE(disc.makeReadOnly());

    const VerbResult moved = RunMoveVerb(source, folder.path(QStringLiteral("MANUAL.PDF")));
    EXPECT_EQ(moved.exitCode, kHelperFailed);
    EXPECT_TRUE(moved.message.contains(source)) << moved.message.toStdString();
    // The reason is compared with the system's own message for a read-only file system, so the
    // check holds whatever the wording.
    const QString readOnly = QString::fromStdString(std::make_error_code(std::errc::read_only_file_system).message());
    EXPECT_TRUE(moved.message.contains(readOnly)) << moved.message.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Disc/MANUAL.PDF")), PatternBytes(100000));
    // Both the source and its whole copy at the target are present.
    EXPECT_EQ(folder.read(QStringLiteral("MANUAL.PDF")), PatternBytes(100000));
}

TEST(CopyAndMoveVerbs, CopyKeepsTheExecuteBits)
{
    // Owner read, write and execute; group and others read and execute.
    constexpr QFileDevice::Permissions kProgram = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther;
    // Only the mode bits are kept; the "user" bits depend on who runs the test.
    const auto mode = [](const QString& path) {
        return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    TestFolder folder;
    // clang-format off
    const QString program = folder.write(QStringLiteral("dosbox"), "\x7f" "ELF");
    // clang-format on
    ASSERT_TRUE(QFile::setPermissions(program, kProgram));
    // This existing target has no execute bits, so the mode must be set on a replaced file too,
    // not only on a new one.
    const QString existing = folder.write(QStringLiteral("old/dosbox"), "old");
    ASSERT_TRUE(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    for (const QString& target : {folder.path(QStringLiteral("new/dosbox")), existing}) {
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_EQ(RunCopyVerb(program, target).exitCode, kHelperSucceeded) << qPrintable(target);
        EXPECT_EQ(mode(target), kProgram) << qPrintable(target);
        // clang-format off
        EXPECT_EQ(ReadWholeFile(target), QByteArray("\x7f" "ELF"));
        // clang-format on
    }

    // A file from a read-only disc: its copy stays writable by its owner, so the game can
    // write its saves and a later copy can replace it.
    const QString fromDisc = folder.write(QStringLiteral("disc/SAVE.DAT"), "save");
    // A file that is read-only for everyone stands for one copied from a disc.
    ASSERT_TRUE(QFile::setPermissions(fromDisc, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString copied = folder.path(QStringLiteral("game/SAVE.DAT"));
    QDir().mkpath(QFileInfo(copied).path());
    ASSERT_EQ(RunCopyVerb(fromDisc, copied).exitCode, kHelperSucceeded);
    // The copy gains owner write on top of the read bits.
    EXPECT_EQ(mode(copied),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // This succeeds because of that owner write bit: a later copy can replace the file.
    EXPECT_EQ(RunCopyVerb(program, copied).exitCode, kHelperSucceeded);
}

} // namespace

namespace {

TEST(CopyFolderVerb, CopiesTheTreeWithItsLinksAndNeverOverAnExistingTarget)
{
    TestFolder folder;
    folder.write(QStringLiteral("Game/DosBox/info.txt"), "info");
    folder.write(QStringLiteral("Game/DATA/LEVEL.DAT"), PatternBytes(70000));
    folder.write(QStringLiteral("Game/GAME.EXE"), "MZ");
    folder.makeFolder(QStringLiteral("Game/drive_c"));
    folder.makeFolder(QStringLiteral("Game/dosdevices"));
    // Each link keeps its own text: a relative one points into the copy, not at the source.
    const struct {
        const char* name;
        const char* text;
    } links[] = {
        {"Link", "DosBox"},           {"START.EXE", "GAME.EXE"},       {"dosdevices/c:", "../drive_c"},
        {"GONE", "missing/file.dat"}, {"ABSOLUTE", "/nowhere/at/all"},
    };
    for (const auto& link : links)
        ASSERT_TRUE(MakeLink(QLatin1String(link.text), folder.path(QStringLiteral("Game/") + QLatin1String(link.name))));
    const QString source = folder.path(QStringLiteral("Game"));

    // Staging does not exist yet, and the verb makes the target's parent folders itself.
    EXPECT_EQ(RunCopyFolderVerb(source, folder.path(QStringLiteral("Staging/Game"))).exitCode, kHelperSucceeded);
    EXPECT_EQ(folder.read(QStringLiteral("Staging/Game/DATA/LEVEL.DAT")), PatternBytes(70000));
    for (const auto& link : links)
        EXPECT_EQ(LinkText(folder.path(QStringLiteral("Staging/Game/") + QLatin1String(link.name))),
                  QLatin1String(link.text))
            << link.name;
    // Equal canonical paths show that the relative link resolves to the copy's own drive_c.
    EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("Staging/Game/dosdevices/c:"))).canonicalFilePath(),
              QFileInfo(folder.path(QStringLiteral("Staging/Game/drive_c"))).canonicalFilePath());
    EXPECT_EQ(folder.read(QStringLiteral("Game/DosBox/info.txt")), QByteArray("info")); // the source stays

    folder.write(QStringLiteral("Taken/Game/mine.txt"), "mine");
    // The target already exists, so the verb refuses and leaves mine.txt as the only file there.
    EXPECT_EQ(RunCopyFolderVerb(source, folder.path(QStringLiteral("Taken/Game"))).exitCode, kHelperFailed);
    EXPECT_EQ(QDir(folder.path(QStringLiteral("Taken/Game"))).entryList(QDir::Files), QStringList{"mine.txt"});
    // A missing source fails and creates no target.
    EXPECT_EQ(RunCopyFolderVerb(folder.path(QStringLiteral("missing")), folder.path(QStringLiteral("New"))).exitCode,
              kHelperFailed);
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("New"))));
}

// A FIFO would make the copy wait forever for a writer: what is neither a file, a folder nor
// a link is left out, and named by UncopiedEntries for the caller to tell. The verb on its
// own fails by their names, as the copy is not all of the source; what it copied stays.
TEST(CopyFolderVerb, LeavesOutWhatIsNeitherAFileAFolderNorALink)
{
    TestFolder folder;
    folder.write(QStringLiteral("Game/GAME.EXE"), "MZ");
    folder.makeFolder(QStringLiteral("Game/wine/drive_c"));
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Game/control"))));
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Game/wine/drive_c/pipe"))));
    // A link to a FIFO is copied as a link, since only its text is read and the FIFO is never
    // opened.
    ASSERT_TRUE(MakeLink(QStringLiteral("control"), folder.path(QStringLiteral("Game/to-fifo"))));
    const QString source = folder.path(QStringLiteral("Game"));

    // The left-out entries are named by paths relative to the source.
    EXPECT_EQ(UncopiedEntries(source), (QStringList{QStringLiteral("control"), QStringLiteral("wine/drive_c/pipe")}));
    const VerbResult copied = RunCopyFolderVerb(source, folder.path(QStringLiteral("Staging/Game")));
    EXPECT_EQ(copied.exitCode, kHelperFailed);
    // The message ends with the left-out names joined by ", ".
    EXPECT_TRUE(copied.message.endsWith(QStringLiteral(": control, wine/drive_c/pipe"))) << copied.message.toStdString();
    QStringList made;
    // System is needed to list links and special entries as well.
    QDirIterator it(folder.path(QStringLiteral("Staging/Game")), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        made << QDir(folder.path(QStringLiteral("Staging/Game"))).relativeFilePath(it.next());
    made.sort();
    // The folders around a left-out FIFO are still made, and the copied parts stay after the
    // failure.
    EXPECT_EQ(made, (QStringList{QStringLiteral("GAME.EXE"), QStringLiteral("to-fifo"), QStringLiteral("wine"),
                                 QStringLiteral("wine/drive_c")}));
    EXPECT_EQ(LinkText(folder.path(QStringLiteral("Staging/Game/to-fifo"))), QStringLiteral("control"));
    // KindOfEntry sorts a FIFO as Other, which is what marks it as uncopied.
    EXPECT_EQ(KindOfEntry(folder.path(QStringLiteral("Game/control"))), EntryKind::Other);
    // The copy holds no entry of that kind.
    EXPECT_TRUE(UncopiedEntries(folder.path(QStringLiteral("Staging/Game"))).isEmpty());
}

} // namespace
