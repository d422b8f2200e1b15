// PC-98 and PC-88 runs: image slots, the NP21nt configuration byte for byte, the Anex86
// registry values (the game's ANEX.REG read by us) and the starts.
#include "EmulatorRunFixture.h"
#include "launch/Pc98Runs.h"

#include <gtest/gtest.h>

namespace {

using namespace launchtest;

using Pc98Run = EmulatorRunFixture;

// The cases show the kind is taken from the extension whatever its case: thd, nhd and hdi fill the
// two hard disk slots, fdi, d88 and 2hd the two floppy slots, each in listing order, and other
// files are passed over. In the second case A.d88 and B.D88 take fd1 and fd2, C.d88 finds no slot
// left, and GAME.HDI takes hd1.
TEST(Np21ntSlots, KindsByTheLowerCasedExtensionFirstTwoOfEachInListOrder)
{
    struct Case {
        const char* name;
        // Listing order decides which two images win, so each case gives the files as the listing
        // would return them.
        QStringList files; // in listing order
        QString hd1, hd2, fd1, fd2;
    };
    const Case cases[] = {
        {"Disk.FDI is a floppy", {"Disk.FDI"}, "", "", "Disk.FDI", ""},
        {"third d88 ignored", {"A.d88", "B.D88", "C.d88", "GAME.HDI"}, "GAME.HDI", "", "A.d88", "B.D88"},
        {"all hard disk kinds", {"a.thd", "b.NHD", "c.hdi"}, "a.thd", "b.NHD", "", ""},
        {"other files ignored", {"GAME.EXE", "README.TXT", "x.2hd"}, "", "", "x.2hd", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Np21ntSlots found = FillNp21ntSlots(c.files);
        EXPECT_EQ(found.hd1, c.hd1);
        EXPECT_EQ(found.hd2, c.hd2);
        EXPECT_EQ(found.fd1, c.fd1);
        EXPECT_EQ(found.fd2, c.fd2);
    }
    // One hard disk and one floppy, with the second hard disk slot empty, give the names joined by
    // "||" as the expected string shows.
    EXPECT_EQ(FillNp21ntSlots({"GAME.HDI", "DISK1.FDI"}).imageList(), QStringLiteral("GAME.HDI||DISK1.FDI"));
}

// The expected order puts "_x.fdi" after the letters, which fits a comparison of upper-cased
// names: '_' is 0x5F, after 'Z' at 0x5A but before 'a' at 0x61. The hidden file and the folder
// named like an image are left out of the listing.
TEST(GameFileListing, IsInCaseInsensitiveNameOrderAsWindowsListsIt)
{
    TestFolder folder;
    for (const char* name : {"B.FDI", "a.fdi", "_x.fdi", "C.fdi"})
        folder.write(QString::fromLatin1(name), "x");
    folder.write(QStringLiteral(".hidden.fdi"), "x");
    folder.makeFolder(QStringLiteral("dir.fdi"));
    EXPECT_EQ(ListGameFiles(folder.root()), (QStringList{"a.fdi", "B.FDI", "C.fdi", "_x.fdi"}));
    // The pattern "*.FDI" also matches lower-case names, and matches keep the listing's order.
    EXPECT_EQ(MatchingFiles(ListGameFiles(folder.root()), QStringLiteral("*.FDI")).mid(0, 2),
              (QStringList{"a.fdi", "B.FDI"}));
}

// A key is rewritten only at the start of a line after the first. The first line and the indented
// " fontfile" stay as they are even though their key matches, while the later fontfile line gets
// the program's default.bmp.
TEST_F(Pc98Run, Np21ntRewritesTheKeysButNotTheFirstLineNorIndentedOnes)
{
    programFile(QStringLiteral("Emul/np21nt/default.ini"), ansi(QStringLiteral("fontfile=first line stays\r\n"
                                                                               "[NekoProject21]\r\n"
                                                                               "FDfolder=old\r\n"
                                                                               "HDfolder=old\r\n"
                                                                               "HDD1FILE=old\r\n"
                                                                               "HDD2FILE=old\r\n"
                                                                               "FD1NAME0=old\r\n"
                                                                               "FD2NAME0=old\r\n"
                                                                               " fontfile=indented stays\r\n"
                                                                               "fontfile=old\r\n"
                                                                               "\r\n"
                                                                               "keep=1\r\n")));
    programFile(QStringLiteral("Emul/np21nt/NP21Launcher.exe"), "MZ");
    gameFile(QStringLiteral("DISK1.FDI"));
    gameFile(QStringLiteral("GAME.HDI"));
    const RunPlan plan = PlanNp21ntRun(input());
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    // Empty slots become empty values (HDD2FILE=, FD2NAME0=). The blank line and the unknown key
    // pass through, and the CRLF endings are kept.
    const QByteArray expected = ansi(
        Joined({QStringLiteral("fontfile=first line stays"), QStringLiteral("[NekoProject21]"),
                QStringLiteral("FDfolder=") + G() + QStringLiteral("\\DISK1.FDI"),
                QStringLiteral("HDfolder=") + G() + QStringLiteral("\\GAME.HDI"),
                QStringLiteral("HDD1FILE=") + G() + QStringLiteral("\\GAME.HDI"), QStringLiteral("HDD2FILE="),
                QStringLiteral("FD1NAME0=") + G() + QStringLiteral("\\DISK1.FDI"), QStringLiteral("FD2NAME0="),
                QStringLiteral(" fontfile=indented stays"),
                QStringLiteral("fontfile=") + P() + QStringLiteral("\\Emul\\np21nt\\default.bmp") /* as spelt on disk */,
                QString(), QStringLiteral("keep=1")}));
    // The configuration goes to two places with the same bytes: the emulator's folder and the game
    // folder.
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(plan.files[0].path, programPath(QStringLiteral("Emul/np21nt/np21nt.ini")));
    // The text comparison comes first so that a mismatch shows readable lines. The byte comparison
    // that follows also covers the encoding and the line endings.
    EXPECT_EQ(text(plan.files[0].bytes), text(expected));
    EXPECT_EQ(plan.files[0].bytes, expected);
    EXPECT_EQ(plan.files[1].path, gamePath(QStringLiteral("np21nt.ini")));
    EXPECT_EQ(plan.files[1].bytes, plan.files[0].bytes);
    ASSERT_EQ(plan.windowsStarts.size(), 1);
    const WindowsStart& start = plan.windowsStarts[0].start;
    EXPECT_EQ(start.form, WindowsStart::Form::ShellOpen);
    // The launcher's parameters are the game folder, "::", then the image list in the same "||"
    // form as imageList.
    EXPECT_EQ(start.parameters, G() + QStringLiteral("::GAME.HDI||DISK1.FDI"));
    // Without Emul/NP2 the launcher runs in its own folder.
    EXPECT_EQ(start.workingFolder, programPath(QStringLiteral("Emul/np21nt")));
    // Once an Emul/NP2 folder exists it becomes the working folder in place of the launcher's own.
    home.makeFolder(QStringLiteral("Program/Emul/NP2"));
    EXPECT_EQ(PlanNp21ntRun(input()).windowsStarts[0].start.workingFolder, programPath(QStringLiteral("Emul/NP2")));
}

TEST_F(Pc98Run, Np21ntWithoutAUsableConfigurationOrImageStartsNothing)
{
    gameFile(QStringLiteral("DISK1.FDI"));
    // No configuration of the game, no template.
    EXPECT_EQ(PlanNp21ntRun(input()).status, RunPlan::Status::Refused);
    // An empty configuration of the game.
    gameFile(QStringLiteral("np21nt.ini"), "");
    programFile(QStringLiteral("Emul/np21nt/default.ini"), "[x]\r\nFDfolder=\r\n");
    EXPECT_EQ(PlanNp21ntRun(input()).status, RunPlan::Status::Refused);
    // No image: the template's copy stays in the game, nothing starts.
    QFile::remove(gamePath(QStringLiteral("np21nt.ini")));
    QFile::remove(gamePath(QStringLiteral("DISK1.FDI")));
    // With no game configuration and no image, the plan still copies the template into the game,
    // so it carries exactly one file. Its status is NothingToRun with text 283, not a refusal.
    const RunPlan plan = PlanNp21ntRun(input());
    EXPECT_EQ(plan.status, RunPlan::Status::NothingToRun);
    EXPECT_EQ(plan.message, input().texts.text(283));
    ASSERT_EQ(plan.files.size(), 1);
    EXPECT_EQ(plan.files[0].bytes, QByteArray("[x]\r\nFDfolder=\r\n"));
}

TEST_F(Pc98Run, M88HandsTapeAndDisksToBothProgramsTheLauncherLater)
{
    for (const char* name : {"A.D88", "B.D88", "C.D88", "TAPE.T88"})
        gameFile(QString::fromLatin1(name));
    // The tape comes first in the parameters, then the first two disks; C.D88 finds no slot and is
    // dropped.
    const RunPlan plan = PlanM88Run(input());
    ASSERT_EQ(plan.windowsStarts.size(), 2);
    const QString parameters = G() + QStringLiteral("||TAPE.T88||A.D88||B.D88");
    EXPECT_EQ(plan.windowsStarts[0].start.file, programPath(QStringLiteral("Emul/M88/M88.exe")));
    EXPECT_EQ(plan.windowsStarts[0].start.parameters, parameters);
    // The emulator starts at once. The launcher gets the same parameters after
    // kM88LauncherDelayMs, in the M88 folder.
    EXPECT_EQ(plan.windowsStarts[0].afterMs, 0);
    EXPECT_EQ(plan.windowsStarts[1].start.file, programPath(QStringLiteral("Emul/M88/M88_Launcher.exe")));
    EXPECT_EQ(plan.windowsStarts[1].start.parameters, parameters);
    EXPECT_EQ(plan.windowsStarts[1].afterMs, kM88LauncherDelayMs);
    EXPECT_EQ(plan.windowsStarts[1].start.workingFolder, programPath(QStringLiteral("Emul/M88")));

    for (const char* name : {"A.D88", "B.D88", "C.D88", "TAPE.T88"})
        QFile::remove(gamePath(QString::fromLatin1(name)));
    gameFile(QStringLiteral("DISK.D88"));
    EXPECT_EQ(PlanM88Run(input()).windowsStarts[0].start.parameters, G() + QStringLiteral("||DISK.D88"));
    QFile::remove(gamePath(QStringLiteral("DISK.D88")));
    // With neither disk nor tape, the plan carries text 283 as its message.
    EXPECT_EQ(PlanM88Run(input()).message, input().texts.text(283));
}

// The key under which the plan writes its own six values. The trailing space belongs to the key.
const QString kKey = QStringLiteral("SOFTWARE\\Maker\\anex86\\config\\초기값 ");

TEST_F(Pc98Run, Anex86WritesTheGameRegFileValuesUnderItsKeyThenItsOwnSix)
{
    for (const char* name : {"C.FDI", "a.fdi", "b.FDI", "GAME.HDI", "FONT.BMP"})
        gameFile(QString::fromLatin1(name));
    // The file mixes values under the configured key and its subkey with a deletion, other hives,
    // another key and a whole-key deletion. Only the first kind is expected among the values.
    const QString reg = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[HKEY_CURRENT_USER\\Software\\Maker\\anex86\\config\\초기값 ]\r\n"
                                       "\"clock\"=dword:00000008\r\n"
                                       "\"title\"=\"say \\\"hi\\\" C:\\\\x\"\r\n"
                                       "[HKEY_CURRENT_USER\\Software\\Maker\\anex86\\config\\초기값 \\keys]\r\n"
                                       "\"map\"=hex:01,ff,\\\r\n  10\r\n"
                                       "\"gone\"=-\r\n"
                                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
                                       "\"evil\"=\"C:\\\\evil.exe\"\r\n"
                                       "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                                       "\"x\"=\"1\"\r\n"
                                       "[-HKEY_CURRENT_USER\\Software\\Maker]\r\n");
    // The registry file is written as UTF-16LE behind an FF FE byte-order mark.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(reg.utf16()), reg.size() * 2);
    gameFile(QStringLiteral("anex.reg"), utf16);

    // The key is given with doubled backslashes, yet the expected own values carry single ones
    // (kKey).
    const RunPlan plan = PlanAnex86Run(input(), QStringLiteral("SOFTWARE\\\\Maker\\\\anex86\\config\\초기값 "));
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    QStringList written;
    for (const RegistryValue& value : plan.registryValues)
        written << value.key + QLatin1Char('|') + value.name;
    // Values taken from the file keep the file's key, without the hive and with "Software" spelt
    // as in the file. The six own values follow in a fixed order: fdd1, fdd2, hdd1, hdd2, font,
    // path.
    EXPECT_EQ(written, (QStringList{
                           QStringLiteral("Software\\Maker\\anex86\\config\\초기값 |clock"),
                           QStringLiteral("Software\\Maker\\anex86\\config\\초기값 |title"),
                           QStringLiteral("Software\\Maker\\anex86\\config\\초기값 \\keys|map"),
                           kKey + QStringLiteral("|fdd1"),
                           kKey + QStringLiteral("|fdd2"),
                           kKey + QStringLiteral("|hdd1"),
                           kKey + QStringLiteral("|hdd2"),
                           kKey + QStringLiteral("|font"),
                           kKey + QStringLiteral("|path"),
                       }));
    EXPECT_EQ(plan.registryValues[0].dword, 8u);
    EXPECT_EQ(plan.registryValues[1].text, QStringLiteral("say \"hi\" C:\\x"));
    // The hex value goes on after a backslash on the next line. The bytes 01, ff and 10 come out
    // as three bytes.
    EXPECT_EQ(plan.registryValues[2].bytes, QByteArray("\x01\xff\x10", 3));
    // The first two floppies in listing order, the third ignored.
    EXPECT_EQ(plan.registryValues[3].text, G() + QStringLiteral("\\a.fdi"));
    EXPECT_EQ(plan.registryValues[4].text, G() + QStringLiteral("\\b.FDI"));
    EXPECT_EQ(plan.registryValues[5].text, G() + QStringLiteral("\\GAME.HDI"));
    // hdd2 stays empty, since only one hard disk image exists.
    EXPECT_EQ(plan.registryValues[6].text, QString());
    // A FONT.BMP in the game folder is chosen as the font over the program's default.bmp.
    EXPECT_EQ(plan.registryValues[7].text, G() + QStringLiteral("\\FONT.BMP"));
    EXPECT_EQ(plan.registryValues[8].text, G());
    // What was skipped is named.
    ASSERT_EQ(plan.notices.size(), 1);
    for (const char* skipped :
         {"\"gone\"=-", "CurrentVersion\\Run] \"evil\"", "Software\\Other] \"x\"", "[-HKEY_CURRENT_USER"})
        EXPECT_TRUE(plan.notices[0].contains(QString::fromLatin1(skipped))) << skipped << plan.notices[0].toStdString();
    const WindowsStart& start = plan.windowsStarts.value(0).start;
    EXPECT_EQ(start.form, WindowsStart::Form::ShellOpen);
    EXPECT_EQ(start.file, programPath(QStringLiteral("Emul/Anex86/Anex86_Launcher.exe")));
    EXPECT_EQ(start.parameters, G());
    EXPECT_EQ(start.workingFolder, programPath(QStringLiteral("Emul/Anex86")));
}

TEST_F(Pc98Run, Anex86NeedsItsKeyAndAnImage)
{
    gameFile(QStringLiteral("GAME.HDI"));
    // An empty key gives text 476 as the message.
    EXPECT_EQ(PlanAnex86Run(input(), QString()).message, input().texts.text(476));
    const RunPlan onlyHdi = PlanAnex86Run(input(), kKey);
    // A hard disk alone still yields all six values. The floppy values are empty, and the font
    // falls back to the program's default.bmp, at index 4 in this six-value list.
    ASSERT_EQ(onlyHdi.registryValues.size(), 6);
    EXPECT_EQ(onlyHdi.registryValues[0].text, QString());
    EXPECT_EQ(onlyHdi.registryValues[2].text, G() + QStringLiteral("\\GAME.HDI"));
    EXPECT_EQ(onlyHdi.registryValues[4].text, P() + QStringLiteral("\\Emul\\Anex86\\default.bmp"));
    QFile::remove(gamePath(QStringLiteral("GAME.HDI")));
    // With no image at all the run is refused with text 281.
    const RunPlan none = PlanAnex86Run(input(), kKey);
    EXPECT_EQ(none.status, RunPlan::Status::Refused);
    EXPECT_EQ(none.message, input().texts.text(281));
}

TEST_F(Pc98Run, NamesWithControlCharactersAreRefused)
{
    // A newline in an image name makes both planners refuse, and NP21nt writes no configuration.
    gameFile(QStringLiteral("A\nB.FDI"));
    programFile(QStringLiteral("Emul/np21nt/default.ini"), "[x]\r\n");
    EXPECT_EQ(PlanNp21ntRun(input()).status, RunPlan::Status::Refused);
    EXPECT_EQ(PlanAnex86Run(input(), kKey).status, RunPlan::Status::Refused);
    EXPECT_TRUE(PlanNp21ntRun(input()).files.isEmpty());
}

} // namespace
