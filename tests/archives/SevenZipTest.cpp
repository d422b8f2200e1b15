// Packing and unpacking with the real 7-Zip command-line tool on small games made here.
#include "support/ArchiveFixture.h"
#include "archives/GamePacking.h"
#include "support/RequiredTool.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The tool names installed here, each tried on its own.
QStringList InstalledTools()
{
    // Collects the full path of each name that is found on the search path, in the order 7zz, 7za,
    // 7z. An empty list means no 7-Zip tool is installed, and SetUp then skips the test.
    QStringList found;
    for (const char* name : {"7zz", "7za", "7z"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            found << path;
    }
    return found;
}

// Runs the tool directly, without any password on standard input.
int RunToolBare(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    // Standard input comes from the null device, so a tool that prompts for a password reads
    // end-of-file at once instead of waiting for a reply.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    process.waitForFinished(60000);
    // Standard output and standard error are joined, so the caller gets everything the tool
    // printed on either stream.
    if (output)
        *output = process.readAllStandardOutput() + process.readAllStandardError();
    // A run that did not end normally, such as a crash, gives -1 instead of an exit code. Tests
    // that expect a nonzero result therefore also accept an abnormal end.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The real runner, with every request noted.
struct RecordingRunner : QtArchiveToolRunner {
    // Requests are kept in call order, so a test can count the tool runs and check every argument
    // that was passed.
    std::vector<ProcessRequest> requests;
    int runAndCapture(const ProcessRequest& request, QByteArray* standardOutput, QByteArray* standardError) override
    {
        // The request is recorded before the real run, so a run that then fails is still counted.
        requests.push_back(request);
        return QtArchiveToolRunner::runAndCapture(request, standardOutput, standardError);
    }
};

// Each test gets a fresh fixture holding one game, Maze, with the small file set and the library
// loaded from it.
struct SevenZipTest : ::testing::Test, ArchiveFixture {
    // 7zz is preferred; SetUp falls back to the first installed name when it is absent.
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));

    void SetUp() override
    {
        // The skip happens before any game is made, so a machine without the tool does no setup
        // work.
        SKIP_WITHOUT_TOOL(!InstalledTools().isEmpty()) << "no 7-Zip command-line tool installed";
        if (sevenZip.isEmpty())
            sevenZip = InstalledTools().first();
        addGame(QStringLiteral("Maze"), QString::fromUtf8("미로"), QStringLiteral("Maze"), SmallGameFiles());
        loadLibrary();
    }
    // Builds a tool with the default runner, for steps whose process requests are not checked.
    ArchiveTool realTool(const QString& program, const QString& password = DefaultArchivePassword()) const
    {
        return ArchiveTool(program, password);
    }
    // The archive that packing writes into the game's own folder.
    QString store() const { return gamePath(QStringLiteral("Maze")) + QStringLiteral("/Store.7z"); }
};

using SevenZipPacking = SevenZipTest;
using SevenZipUnpacking = SevenZipTest;

TEST_F(SevenZipPacking, RoundTripKeepsEveryByteAndLeavesTheDosBoxFilesOutside)
{
    // The round trip runs once for each installed tool name, each pass under its own trace so a
    // failure shows which program caused it. The fixture is shared across passes, so each pass
    // starts from the folder that the previous unpack restored.
    for (const QString& program : InstalledTools()) {
        SCOPED_TRACE(program.toStdString());
        // Taken before packing; the unpack at the end must give back exactly this map.
        const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
        const auto recorder = std::make_shared<RecordingRunner>();
        const ArchiveTool tool(program, DefaultArchivePassword(), recorder);

        const ArchiveResult packed = PackGameInPlace(state, tool, QStringLiteral("Maze"));
        ASSERT_TRUE(packed.done()) << packed.reason.toStdString();
        EXPECT_TRUE(packed.problems.isEmpty()) << packed.problems.join(QLatin1Char('\n')).toStdString();
        // After packing, the folder should hold only Store.7z plus what packing leaves loose.
        QMap<QString, QByteArray> loose = Snapshot(gamePath(QStringLiteral("Maze")));
        ASSERT_TRUE(loose.contains(QStringLiteral("Store.7z")));
        loose.remove(QStringLiteral("Store.7z"));
        EXPECT_EQ(loose, LooseAfterPack(before));
        // The DosBox folders stay as folders even though some of their contents, such as a.iso and
        // m.pdf, went into the archive. The game's own files and folders, including the hidden and
        // extensionless ones, must be gone.
        for (const char* kept :
             {"DosBox/info.txt", "DosBox/.hid", "DosBox/NOEXT", "DosBox/CD/", "DosBox/Manual/", "OldDosBox/old.conf"})
            EXPECT_TRUE(loose.contains(QLatin1String(kept))) << kept;
        for (const char* gone : {"GAME.EXE", "NOEXT", ".hid", "DATA/", "EMPTY/", "DosBox/CD/a.iso", "DosBox/Manual/m.pdf"})
            EXPECT_FALSE(loose.contains(QLatin1String(gone))) << gone;
        // While the game is packed, its title carries marker(); unpacking takes the marker off
        // again.
        EXPECT_EQ(title(QStringLiteral("Maze")), QString::fromUtf8("미로") + marker());

        // Encrypted contents: without the password, or with a wrong one, nothing tests good.
        QByteArray said;
        // Both tests of the archive must fail: one with no password, where the prompt reads
        // end-of-file, and one with a wrong password.
        EXPECT_NE(RunToolBare(program, {QStringLiteral("t"), store()}, &said), 0);
        EXPECT_NE(RunToolBare(program, {QStringLiteral("t"), QStringLiteral("-pnot it"), store()}, &said), 0);
        // Listing through the ArchiveTool still works because it supplies the password itself. The
        // listing shows that the non-ASCII name survived, that the DosBox CD image is inside, and
        // that the DosBox info file is not.
        const ArchiveListing listing = tool.list(state, store());
        ASSERT_TRUE(listing.ok) << listing.reason.toStdString();
        QStringList names;
        for (const ArchiveEntry& entry : listing.entries)
            names << entry.path;
        EXPECT_TRUE(names.contains(QString::fromUtf8("한글 이름.txt")));
        EXPECT_TRUE(names.contains(QStringLiteral("DosBox/CD/a.iso")));
        EXPECT_FALSE(names.contains(QStringLiteral("DosBox/info.txt")));

        const ArchiveResult unpacked = UnpackGameInPlace(state, tool, QStringLiteral("Maze"));
        ASSERT_TRUE(unpacked.done()) << unpacked.reason.toStdString();
        // Every path and every byte must match the snapshot taken before packing.
        EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);
        EXPECT_EQ(title(QStringLiteral("Maze")), QString::fromUtf8("미로"));

        // The tool took the password from standard input every time.
        EXPECT_GE(recorder->requests.size(), 5u);
        // Pack and unpack together need at least five runs. No argument of any run may contain the
        // password, so the password was never given as a -p switch.
        for (const ProcessRequest& request : recorder->requests) {
            for (const QString& argument : request.arguments)
                EXPECT_FALSE(argument.contains(DefaultArchivePassword())) << argument.toStdString();
        }
    }
}

// The script in the Program folder runs the real tool with all arguments, so an archive is
// written, and then exits with code 1. Packing must treat that as failure and leave everything
// under home exactly as it was, with no Store.7z.
TEST_F(SevenZipPacking, AToolThatEndsWithAnErrorAfterWritingLeavesEveryLooseFile)
{
    // A stand-in beside the program: the real tool, then exit code 1.
    const QString standIn =
        home.write(QStringLiteral("Program/7zz"), ("#!/bin/sh\n\"" + sevenZip + "\" \"$@\"\nexit 1\n").toUtf8());
    // Without the owner's execute bit the script could not be started as a program.
    QFile::setPermissions(standIn, QFile::permissions(standIn) | QFileDevice::ExeOwner);
    // locate must choose the program in the Program folder over any copy on the search path; the
    // next assertion proves the script is the one in use.
    const ArchiveTool tool = ArchiveTool::locate(state.paths);
    ASSERT_EQ(tool.program(), standIn);
    // The whole home tree is captured, so a leftover archive or temporary file anywhere would show
    // up.
    const QMap<QString, QByteArray> before = Snapshot(home.root());

    const ArchiveResult result = PackGameInPlace(state, tool, QStringLiteral("Maze"));
    EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("code 1"))) << result.reason.toStdString();
    EXPECT_EQ(Snapshot(home.root()), before);
    EXPECT_EQ(title(QStringLiteral("Maze")), QString::fromUtf8("미로"));
}

TEST_F(SevenZipPacking, AFileRewrittenWhileTheArchiveIsTestedStaysLoose)
{
    // A stand-in beside the program: while the real tool tests the new archive, a game
    // that is still running rewrites its save.
    const QString save = gamePath(QStringLiteral("Maze")) + QStringLiteral("/DATA/LEVEL1.DAT");
    // The save is rewritten only when the first argument is t, the archive test. By then the
    // archive already holds the original save, and the change lands after the save was read.
    const QString standIn =
        home.write(QStringLiteral("Program/7zz"), ("#!/bin/sh\nif [ \"$1\" = t ]; then printf 'saved while packing' > '"
                                                   + save + "'; fi\nexec '" + sevenZip + "' \"$@\"\n")
                                                      .toUtf8());
    QFile::setPermissions(standIn, QFile::permissions(standIn) | QFileDevice::ExeOwner);
    const ArchiveTool tool = ArchiveTool::locate(state.paths);
    ASSERT_EQ(tool.program(), standIn);
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));

    const ArchiveResult packed = PackGameInPlace(state, tool, QStringLiteral("Maze"));
    ASSERT_TRUE(packed.done()) << packed.reason.toStdString();
    // Packing still succeeds but reports exactly one problem, which names the changed save.
    EXPECT_EQ(packed.problems.size(), 1) << packed.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(packed.problems.value(0).startsWith(save + QStringLiteral(" changed")))
        << packed.problems.value(0).toStdString();
    // The rewritten save stays loose on disk, while unchanged files are taken out as usual.
    EXPECT_EQ(home.read(QStringLiteral("Games/Maze/DATA/LEVEL1.DAT")), QByteArray("saved while packing"));
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Maze")) + QStringLiteral("/GAME.EXE")));
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Maze")) + QStringLiteral("/DATA/DosBox")));

    // The archive holds the copy it read; unpacking puts it in place of the loose one.
    ASSERT_TRUE(UnpackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze")).done());
    // Unpacking puts the archived copy of the save over the loose one, so the folder matches the
    // snapshot from before packing.
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);
}

// 7-Zip's add command adds to an archive that already exists. A leftover file under the temporary
// name would therefore carry ghost.txt into the new archive unless packing removes it first.
TEST_F(SevenZipPacking, AStaleTemporaryArchiveDoesNotGetIntoTheNewOne)
{
    // An earlier archive under the temporary name, holding a file the game no longer has.
    home.write(QStringLiteral("elsewhere/ghost.txt"), "ghost");
    // Made with no password, so the leftover is a plain archive at Store.7z.tmp.
    ASSERT_EQ(RunToolBare(sevenZip,
                          {QStringLiteral("a"), QStringLiteral("-t7z"), gamePath(QStringLiteral("Maze")) + "/Store.7z.tmp",
                           home.path(QStringLiteral("elsewhere/ghost.txt"))}),
              0);
    const ArchiveResult packed = PackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze"));
    ASSERT_TRUE(packed.done()) << packed.reason.toStdString();
    // After a successful pack, the temporary name is gone.
    EXPECT_FALSE(QFileInfo::exists(gamePath(QStringLiteral("Maze")) + "/Store.7z.tmp"));
    const ArchiveListing listing = realTool(sevenZip).list(state, store());
    ASSERT_TRUE(listing.ok);
    for (const ArchiveEntry& entry : listing.entries) {
        EXPECT_NE(entry.path, QStringLiteral("ghost.txt"));
        // No entry is named after the archive either, so packing did not take in its own output.
        EXPECT_FALSE(entry.path.startsWith(QStringLiteral("Store.7z"))) << entry.path.toStdString();
    }
}

// -spf keeps the paths as they were given. One archive holds ../../evil relative to the game
// folder, and the other holds the absolute path of home's evil file.
TEST_F(SevenZipUnpacking, AnArchiveWhoseEntriesLeaveTheGameFolderIsRefused)
{
    // Made with full paths kept: "../evil" and an absolute path.
    home.write(QStringLiteral("evil"), "evil");
    const QString work = gamePath(QStringLiteral("Maze"));
    const QList<QStringList> makers{
        {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-spf"), QStringLiteral("Store.7z"),
         QStringLiteral("GAME.EXE"), QStringLiteral("../../evil")},
        {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-spf"), QStringLiteral("Store.7z"),
         home.path(QStringLiteral("evil"))},
    };
    for (const QStringList& maker : makers) {
        SCOPED_TRACE(maker.last().toStdString());
        // Removed first, so each maker writes a new archive instead of adding to the one from the
        // previous pass.
        QFile::remove(store());
        QProcess process;
        // Run in the game folder, so GAME.EXE and ../../evil resolve from there.
        process.setWorkingDirectory(work);
        process.start(sevenZip, maker);
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0);
        // The file is removed after archiving, so finding it after the unpack would prove that
        // extraction wrote outside the game folder.
        QFile::remove(home.path(QStringLiteral("evil")));
        const QMap<QString, QByteArray> before = Snapshot(home.root());

        const ArchiveResult result = UnpackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze"));
        EXPECT_EQ(result.status, ArchiveResult::Status::Failed);
        // The failure reason must name the offending entry.
        EXPECT_TRUE(result.reason.contains(QStringLiteral("evil"))) << result.reason.toStdString();
        EXPECT_EQ(Snapshot(home.root()), before);
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("evil"))));
        // Written again because the next maker archives it by its absolute path.
        home.write(QStringLiteral("evil"), "evil");
    }
}

TEST_F(SevenZipUnpacking, ALooseFileWhereTheArchiveHoldsAFolderOrTheOtherWayRoundIsKept)
{
    // After packing, DATA and NOEXT exist only inside the archive: DATA as a folder and NOEXT as a
    // file.
    ASSERT_TRUE(PackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze")).done());
    const struct {
        const char* loose;
        const char* conflict;
    } cases[] = {
        {"DATA", "\"DATA\" as a folder"},          // a file, where the archive holds a folder
        {"NOEXT/SAVE.SAV", "\"NOEXT\" as a file"}, // a folder, where the archive holds a file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loose);
        // Writing NOEXT/SAVE.SAV makes NOEXT a folder, and writing DATA makes it a file: each is
        // the opposite kind of what the archive holds.
        home.write(QStringLiteral("Games/Maze/") + QLatin1String(c.loose), "the player's own");
        const QMap<QString, QByteArray> before = Snapshot(home.root());
        const ArchiveResult result = UnpackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze"));
        ASSERT_EQ(result.status, ArchiveResult::Status::Failed);
        EXPECT_TRUE(result.reason.contains(QLatin1String(c.conflict))) << result.reason.toStdString();
        // The refused unpack leaves the player's entry and the archive untouched.
        EXPECT_EQ(Snapshot(home.root()), before);
        // section('/', 0, 0) takes the first path component, for example NOEXT from
        // NOEXT/SAVE.SAV. That top entry is removed so the next case starts from the folder as
        // packing left it.
        const QString top =
            gamePath(QStringLiteral("Maze")) + QLatin1Char('/') + QString::fromLatin1(c.loose).section('/', 0, 0);
        ASSERT_TRUE(QFileInfo(top).isDir() ? QDir(top).removeRecursively() : QFile::remove(top));
    }
}

TEST_F(SevenZipUnpacking, AnArchiveWrittenWithTheDefaultPasswordOpensAfterTheSettingChanged)
{
    const QMap<QString, QByteArray> before = Snapshot(gamePath(QStringLiteral("Maze")));
    // Packed while the setting still holds the default password.
    ASSERT_TRUE(PackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze")).done());
    const QString setting = QStringLiteral("A-New-Setting-2026");
    home.write(QStringLiteral("Program/Kelvorunda.ini"), ("[archive]\npassword=" + setting + "\n").toUtf8());
    const auto recorder = std::make_shared<RecordingRunner>();
    // locate reads the new password from the ini file in the Program folder.
    const ArchiveTool tool = ArchiveTool::locate(state.paths, {}, recorder);
    ASSERT_TRUE(tool.isAvailable());

    // Testing and unpacking still work, so the tool falls back to the default password when the
    // setting does not open the archive.
    EXPECT_TRUE(tool.test(state, store()).ok);
    const ArchiveResult unpacked = UnpackGameInPlace(state, tool, QStringLiteral("Maze"));
    ASSERT_TRUE(unpacked.done()) << unpacked.reason.toStdString();
    EXPECT_EQ(Snapshot(gamePath(QStringLiteral("Maze"))), before);

    // Packed again, the game's archive takes the new setting: the old default no longer opens it.
    ASSERT_TRUE(PackGameInPlace(state, tool, QStringLiteral("Maze")).done());
    QByteArray said;
    // After repacking, the old default fails and the new setting opens the archive.
    EXPECT_NE(RunToolBare(sevenZip, {QStringLiteral("t"), QStringLiteral("-p") + DefaultArchivePassword(), store()}, &said),
              0);
    EXPECT_EQ(RunToolBare(sevenZip, {QStringLiteral("t"), QStringLiteral("-p") + setting, store()}, &said), 0);
    // Neither password may appear in any argument of any recorded run.
    for (const ProcessRequest& request : recorder->requests) {
        for (const QString& argument : request.arguments) {
            EXPECT_FALSE(argument.contains(setting)) << argument.toStdString();
            EXPECT_FALSE(argument.contains(DefaultArchivePassword())) << argument.toStdString();
        }
    }
}

TEST_F(SevenZipUnpacking, OnlyWhatMayBeAWrongPasswordIsTriedAgainWithTheDefault)
{
    const QString setting = QStringLiteral("A-New-Setting-2026");
    const QString folder = home.path(QStringLiteral("Loose"));
    home.write(QStringLiteral("Loose/a.txt"), "alpha");
    const QString sealed = home.path(QStringLiteral("sealed.7z"));
    // Names encrypted as well: the tool cannot even open it with another password.
    QProcess writer;
    writer.setProgram(sevenZip);
    // -mhe=on encrypts the file names as well, so even a listing fails with another password. "--"
    // ends the switches, so the archive path is never read as one.
    writer.setArguments({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mhe=on"),
                         QStringLiteral("-p") + DefaultArchivePassword(), QStringLiteral("--"), sealed,
                         QStringLiteral("a.txt")});
    writer.setWorkingDirectory(folder);
    writer.start();
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitCode(), 0);
    // The whole archive is read so the cases below can use it and a half-length cut of it.
    const QByteArray whole = [&] {
        QFile file(sealed);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(whole.isEmpty());

    // runs is the number of tool starts expected. Two means the first try with the setting failed
    // and the retry with the default succeeded. A cut-short file or a non-archive gets one run and
    // no retry.
    const struct {
        const char* what;
        QByteArray bytes;
        bool ok;
        size_t runs;
    } cases[] = {
        {"encrypted names, the old password", whole, true, 2},
        {"cut short", whole.left(whole.size() / 2), false, 1},
        {"no archive at all", QByteArray("not an archive\n"), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        home.write(QStringLiteral("case.7z"), c.bytes);
        const auto recorder = std::make_shared<RecordingRunner>();
        const ArchiveTool tool(sevenZip, setting, recorder);
        const ArchiveListing listing = tool.list(state, home.path(QStringLiteral("case.7z")));
        EXPECT_EQ(listing.ok, c.ok) << listing.reason.toStdString();
        // list and test are counted separately, hence the clear between them.
        EXPECT_EQ(recorder->requests.size(), c.runs);
        recorder->requests.clear();
        EXPECT_EQ(tool.test(state, home.path(QStringLiteral("case.7z"))).ok, c.ok);
        EXPECT_EQ(recorder->requests.size(), c.runs);
    }
}

TEST_F(SevenZipUnpacking, AWrongPasswordOrADamagedArchiveChangesNothing)
{
    // Packed with a password that is neither the default nor the one the unpack tool uses, so the
    // unpack fails even with the retry using the default.
    ASSERT_TRUE(
        PackGameInPlace(state, realTool(sevenZip, QStringLiteral("another password")), QStringLiteral("Maze")).done());
    const QMap<QString, QByteArray> packed = Snapshot(home.root());
    const ArchiveResult wrong = UnpackGameInPlace(state, realTool(sevenZip), QStringLiteral("Maze"));
    EXPECT_EQ(wrong.status, ArchiveResult::Status::Failed);
    EXPECT_EQ(Snapshot(home.root()), packed);

    // Damaged in the middle of its packed data.
    QFile file(store());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Flips 64 bytes starting a third of the way in, with XOR 0x5a. For a 3000-byte archive that
    // is bytes 1000 to 1063, inside the packed data.
    for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    file.seek(0);
    file.write(bytes);
    file.close();
    const QMap<QString, QByteArray> damaged = Snapshot(home.root());
    // The right password but damaged data must still fail with a reason and leave the damaged
    // archive and everything else unchanged.
    const ArchiveResult broken =
        UnpackGameInPlace(state, realTool(sevenZip, QStringLiteral("another password")), QStringLiteral("Maze"));
    EXPECT_EQ(broken.status, ArchiveResult::Status::Failed);
    EXPECT_FALSE(broken.reason.isEmpty());
    EXPECT_EQ(Snapshot(home.root()), damaged);
}

} // namespace
