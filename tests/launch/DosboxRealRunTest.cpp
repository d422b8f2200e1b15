// Runs the real DOSBox on a configuration made by our builder (native paths, dummy video)
// and proves the generated autoexec mounted the game, its CD image and the DOS utilities
// and ran the start entries.
#include "LaunchFixture.h"

#include "launch/AutoexecTail.h"
#include "launch/DosboxConf.h"
#include "launch/DosboxStart.h"
#include "support/RequiredTool.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace launchtest;

namespace {

// Builds a minimal ISO 9660 image byte by byte and writes a DOSBox configuration from the
// program's builders with a start tail appended. It then runs the dosbox found on the search path
// with SDL's dummy drivers. The start entries copy a file from the utilities drive and from the CD
// drive and echo GAMEROOT into files on drive C, and the test reads those files back from the game
// folder. PutBoth32 writes a number little-endian and then big-endian, so 22 at offset 80 becomes
// 16 00 00 00 00 00 00 16 in hex; DirectoryRecord builds folder entries and IsoWithOneFile lays
// out the sectors.
void PutBoth32(QByteArray& sector, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i) {
        sector[at + i] = char((value >> (8 * i)) & 0xff);
        sector[at + 7 - i] = char((value >> (8 * i)) & 0xff);
    }
}

// The 16-bit form: low byte, high byte, then high, low; the value 1 becomes 01 00 00 01.
void PutBoth16(QByteArray& sector, int at, quint16 value)
{
    sector[at] = char(value & 0xff);
    sector[at + 1] = char(value >> 8);
    sector[at + 2] = char(value >> 8);
    sector[at + 3] = char(value & 0xff);
}

// 33 fixed bytes plus the name, padded to an even length: the one-byte root name gives 33 + 1 = 34
// bytes, which is why the volume descriptor reserves 34 bytes for it, and "HELLO.TXT;1" has 11
// bytes, so 44 with no padding.
QByteArray DirectoryRecord(quint32 extent, quint32 size, bool folder, const QByteArray& name)
{
    const int length = 33 + int(name.size()) + (name.size() % 2 == 0 ? 1 : 0);
    QByteArray record(length, '\0');
    record[0] = char(length);
    PutBoth32(record, 2, extent);
    PutBoth32(record, 10, size);
    record[18] = char(119); // 2019, any date will do
    record[19] = 1;
    record[20] = 1;
    // Flag 2 marks a folder; a file gets 0.
    record[25] = folder ? 2 : 0;
    PutBoth16(record, 28, 1);
    record[32] = char(name.size());
    record.replace(33, name.size(), name);
    return record;
}

// The smallest ISO 9660 image DOSBox mounts: one file in the root folder.
QByteArray IsoWithOneFile(const QByteArray& name, const QByteArray& content)
{
    // The layout in 2048-byte sectors: 16 holds the primary volume descriptor, 17 the terminator,
    // 18 and 19 the two path tables, 20 the root folder and 21 the file's bytes, 22 sectors in
    // all.
    constexpr int kSector = 2048;
    QByteArray image(22 * kSector, '\0');
    QByteArray pvd(kSector, '\0');
    pvd[0] = 1;
    pvd.replace(1, 5, "CD001");
    pvd[6] = 1;
    pvd.replace(8, 64, QByteArray(64, ' '));
    PutBoth32(pvd, 80, 22);
    PutBoth16(pvd, 120, 1);
    PutBoth16(pvd, 124, 1);
    PutBoth16(pvd, 128, kSector);
    PutBoth32(pvd, 132, 10);
    pvd[140] = 18;
    pvd[151] = 19;
    // The root's own record is copied into the descriptor, pointing at sector 20.
    pvd.replace(156, 34, DirectoryRecord(20, kSector, true, QByteArray(1, '\0')));
    pvd[881] = 1;
    image.replace(16 * kSector, kSector, pvd);

    // Type 255 ends the list of volume descriptors.
    QByteArray end(kSector, '\0');
    end[0] = char(255);
    end.replace(1, 5, "CD001");
    end[6] = 1;
    image.replace(17 * kSector, kSector, end);

    const char pathTableL[10] = {1, 0, 20, 0, 0, 0, 1, 0, 0, 0};
    const char pathTableM[10] = {1, 0, 0, 0, 0, 20, 0, 1, 0, 0};
    image.replace(18 * kSector, 10, QByteArray(pathTableL, 10));
    image.replace(19 * kSector, 10, QByteArray(pathTableM, 10));

    // The root holds records for itself and its parent, both pointing back at sector 20, then the
    // file with the ";1" version suffix.
    QByteArray root = DirectoryRecord(20, kSector, true, QByteArray(1, '\0'))
                      + DirectoryRecord(20, kSector, true, QByteArray(1, '\1'))
                      + DirectoryRecord(21, quint32(content.size()), false, name + ";1");
    image.replace(20 * kSector, root.size(), root);
    image.replace(21 * kSector, content.size(), content);
    return image;
}

TEST(DosboxGeneratedConf, RunsTheStartEntriesOfAGame)
{
    // The run needs a real dosbox on the search path; without one the test does not run.
    const QString dosbox = QStandardPaths::findExecutable(QStringLiteral("dosbox"));
    SKIP_WITHOUT_TOOL(!dosbox.isEmpty()) << "no dosbox on the search path";

    TestFolder folder;
    const QString program = folder.makeFolder("Program");
    // The build folder becomes the working folder, two levels below the program folder that holds
    // Dos/Util and Dos/GUS.
    const QString build = folder.makeFolder("Program/Executer/0.74");
    folder.write("Program/Dos/Util/PATH.BAT", "@echo off\r\n");
    folder.write("Program/Dos/Util/MARK.TXT", "utilities\r\n");
    folder.makeFolder("Program/Dos/GUS");
    // A folder name DOSBox would expand if it were not doubled.
    folder.write("Games/50%Off/DosBox/CD/disc 1.iso", IsoWithOneFile("HELLO.TXT", "from the cd\r\n"));

    // Surface output in a window with no sound, so the run needs no full screen and no sound
    // device.
    ConfigTable settings = Defaults();
    SetChoice(settings, "output", "surface");
    SetChoice(settings, "fullscreen", "false");
    SetChoice(settings, "nosound", "true");

    // The entries copy from X:, the utilities drive, and from D:, where the CD image is expected,
    // and write GAMEROOT to drive C; the final exit makes DOSBox quit so the wait below returns.
    const AutoexecTail tail = BuildAutoexecTail("0.74",
                                                "copy X:\\MARK.TXT C:\\COPIED.TXT\r\ncopy D:\\HELLO.TXT C:\\FROMCD.TXT\r\n"
                                                "echo %GAMEROOT%> C:\\ROOT.TXT\r\nexit",
                                                TailMode::Normal, PathStyle::Native);
    ASSERT_TRUE(tail.ok()) << tail.error.toStdString();

    DosboxRunRequest request = PlainRequest("0.74");
    request.gamesFolder = folder.path("Games");
    request.gameFolder = QStringLiteral("50%Off");
    request.programFolder = program;
    request.driveCounter = tail.driveCounter;
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    // The image is named relative to the game's DosBox/CD folder, and its name holds a space.
    cd.images = QStringList{QStringLiteral("disc 1.iso")};
    const DosboxConfResult conf = BuildDosboxConf(Template("0.74"), Schema(), settings, cd, request, PathStyle::Native);
    ASSERT_TRUE(conf.ok()) << conf.error.toStdString();
    // The configuration and the tail become the build's dosbox.conf, ending in CRLF.
    folder.write("Program/Executer/0.74/dosbox.conf", (conf.text + tail.text + kCrLf).toUtf8());

    QProcess process;
    process.setWorkingDirectory(build);
    // Dummy SDL drivers let DOSBox run with no display or sound device, and HOME points into the
    // test folder so anything DOSBox keeps under HOME stays out of the user's home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("HOME"), folder.path("home"));
    process.setProcessEnvironment(environment);
    process.start(dosbox, DosboxArguments("0.74", Schema(), settings));
    ASSERT_TRUE(process.waitForStarted(10000));
    // A minute at most; a hung DOSBox is killed before the assertion so it does not outlive the
    // test, and its output is shown on failure.
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    ASSERT_TRUE(finished) << process.readAll().toStdString();

    // Drive C is the game folder, so the files the entries wrote land there; ROOT.TXT must hold
    // the host path with its % intact.
    const QString game = folder.path("Games/50%Off");
    EXPECT_EQ(QString::fromLatin1(folder.read("Games/50%Off/COPIED.TXT")).trimmed(), "utilities");
    EXPECT_EQ(QString::fromLatin1(folder.read("Games/50%Off/ROOT.TXT")).trimmed(), game);
    EXPECT_EQ(QString::fromLatin1(folder.read("Games/50%Off/FROMCD.TXT")).trimmed(), "from the cd");
}

} // namespace
