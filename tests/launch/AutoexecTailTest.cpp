/*
 * Tests BuildAutoexecTail, which turns an executer name and the game's CRLF-separated entry lines
 * into the text added to the end of a DOSBox autoexec, by comparing whole expected texts.
 * Executers that boot a Windows 9x disk image read the entries as game disk, geometry, then
 * floppies. Windows 3.1 executers read them as floppies, and any other executer runs them as DOS
 * lines. The second half tests the OpenGLide ini writer: its full text, how its Resolution value
 * is derived, and which existing ini a build folder is found to have.
 */
#include "LaunchFixture.h"

#include "launch/AutoexecTail.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace launchtest;

namespace {

// Wraps BuildAutoexecTail with a normal run and Windows path style as defaults, so most cases pass
// only an executer name and its entry lines.
AutoexecTail Tail(const char* executer, const QString& entries, TailMode mode = TailMode::Normal,
                  PathStyle style = PathStyle::Windows)
{
    return BuildAutoexecTail(QString::fromLatin1(executer), entries, mode, style);
}

TEST(BuildAutoexecTail, Windows31EnglishNormalRunWithAFloppy)
{
    // A single entry is mounted as floppy A. What follows is fixed for the English Windows 3.1
    // executer: copy the saved STARTUP.GRP, SYSTEM.INI and WIN.INI from c:\DosBox in, run WIN,
    // then COPY them back out.
    const AutoexecTail tail = Tail("W31EN", "DISK1.IMG");
    ASSERT_TRUE(tail.ok()) << tail.error.toStdString();
    EXPECT_EQ(tail.text, Lines({
                             "imgmount A \"%GAMEROOT%\\DISK1.IMG\" -t floppy",
                             "Mount W ..\\..\\Executer\\W31EN",
                             "",
                             "CALL ZARNEL.BAT",
                             "PATH %PATH%;W:\\WINDOWS;W:\\WINDOWS\\SYSTEM32",
                             "SET TEMP=W:\\WINDOWS\\TEMP",
                             "copy W:\\WINDOWS\\aaa W:\\WINDOWS\\STARTUP.GRP",
                             "copy W:\\WINDOWS\\ccc W:\\WINDOWS\\SYSTEM.INI",
                             "copy W:\\WINDOWS\\ddd W:\\WINDOWS\\WIN.INI",
                             "copy c:\\DosBox\\STARTUP.GRP W:\\WINDOWS\\",
                             "copy c:\\DosBox\\SYSTEM.INI W:\\WINDOWS\\",
                             "copy c:\\DosBox\\WIN.INI W:\\WINDOWS\\",
                             "SHARE.EXE",
                             "W:\\WINDOWS\\WIN",
                             "COPY W:\\WINDOWS\\STARTUP.GRP C:\\DosBox\\",
                             "COPY W:\\WINDOWS\\SYSTEM.INI C:\\DosBox\\",
                             "COPY W:\\WINDOWS\\WIN.INI C:\\DosBox\\",
                             "exit",
                         }));
    // Expected to be 1 after one floppy.
    EXPECT_EQ(tail.driveCounter, 1);
}

TEST(BuildAutoexecTail, Windows31KoreanNormalRunWithTwoFloppies)
{
    // Only two floppies are mounted, on A and B, so the third line "ignored" must not appear
    // anywhere in the text.
    const AutoexecTail tail = Tail("W31KR", "A.IMG\r\nB.IMG\r\nignored");
    ASSERT_TRUE(tail.ok());
    // Unlike English, the Korean variant also copies bbb to IMEINFO.INI and carries IMEINFO.INI in
    // and back out. It also feeds a key with ADDKEY before WIN starts, and its startup group has a
    // Korean file name.
    EXPECT_EQ(tail.text, Lines({
                             "imgmount A \"%GAMEROOT%\\A.IMG\" -t floppy",
                             "imgmount B \"%GAMEROOT%\\B.IMG\" -t floppy",
                             "Mount W ..\\..\\Executer\\W31KR",
                             "",
                             "CALL ZARNEL.BAT",
                             "PATH %PATH%;W:\\WINDOWS;W:\\WINDOWS\\SYSTEM32",
                             "SET TEMP=W:\\WINDOWS\\TEMP",
                             "copy W:\\WINDOWS\\aaa W:\\WINDOWS\\시작프로.GRP",
                             "copy W:\\WINDOWS\\bbb W:\\WINDOWS\\IMEINFO.INI",
                             "copy W:\\WINDOWS\\ccc W:\\WINDOWS\\SYSTEM.INI",
                             "copy W:\\WINDOWS\\ddd W:\\WINDOWS\\WIN.INI",
                             "copy c:\\DosBox\\시작프로.GRP W:\\WINDOWS\\",
                             "copy c:\\DosBox\\SYSTEM.INI W:\\WINDOWS\\",
                             "copy c:\\DosBox\\WIN.INI W:\\WINDOWS\\",
                             "copy c:\\DosBox\\IMEINFO.INI W:\\WINDOWS\\",
                             "SHARE.EXE",
                             "ADDKEY p500 enter",
                             "W:\\WINDOWS\\WIN",
                             "COPY W:\\WINDOWS\\시작프로.GRP C:\\DosBox\\",
                             "COPY W:\\WINDOWS\\SYSTEM.INI C:\\DosBox\\",
                             "COPY W:\\WINDOWS\\WIN.INI C:\\DosBox\\",
                             "COPY W:\\WINDOWS\\IMEINFO.INI C:\\DosBox\\",
                             "exit",
                         }));
}

TEST(BuildAutoexecTail, Windows31PromptRuns)
{
    // A prompt run mounts no floppies and drops the blank line and CALL ZARNEL.BAT. It copies no
    // saved startup group in and copies nothing back, yet it still starts WIN.
    EXPECT_EQ(Tail("W31KR", "", TailMode::DosPrompt).text, Lines({
                                                               "Mount W ..\\..\\Executer\\W31KR",
                                                               "PATH %PATH%;W:\\WINDOWS;W:\\WINDOWS\\SYSTEM32",
                                                               "SET TEMP=W:\\WINDOWS\\TEMP",
                                                               "copy W:\\WINDOWS\\aaa W:\\WINDOWS\\시작프로.GRP",
                                                               "copy W:\\WINDOWS\\bbb W:\\WINDOWS\\IMEINFO.INI",
                                                               "copy W:\\WINDOWS\\ccc W:\\WINDOWS\\SYSTEM.INI",
                                                               "copy W:\\WINDOWS\\ddd W:\\WINDOWS\\WIN.INI",
                                                               "copy c:\\DosBox\\SYSTEM.INI W:\\WINDOWS\\",
                                                               "copy c:\\DosBox\\WIN.INI W:\\WINDOWS\\",
                                                               "copy c:\\DosBox\\IMEINFO.INI W:\\WINDOWS\\",
                                                               "SHARE.EXE",
                                                               "ADDKEY p500 enter",
                                                               "W:\\WINDOWS\\WIN",
                                                               "exit",
                                                           }));
    EXPECT_EQ(Tail("W31EN", "", TailMode::DosPrompt).text, Lines({
                                                               "Mount W ..\\..\\Executer\\W31EN",
                                                               "PATH %PATH%;W:\\WINDOWS;W:\\WINDOWS\\SYSTEM32",
                                                               "SET TEMP=W:\\WINDOWS\\TEMP",
                                                               "copy W:\\WINDOWS\\aaa W:\\WINDOWS\\STARTUP.GRP",
                                                               "copy W:\\WINDOWS\\ccc W:\\WINDOWS\\SYSTEM.INI",
                                                               "copy W:\\WINDOWS\\ddd W:\\WINDOWS\\WIN.INI",
                                                               "copy c:\\DosBox\\SYSTEM.INI W:\\WINDOWS\\",
                                                               "copy c:\\DosBox\\WIN.INI W:\\WINDOWS\\",
                                                               "SHARE.EXE",
                                                               "W:\\WINDOWS\\WIN",
                                                               "exit",
                                                           }));
}

TEST(BuildAutoexecTail, Windows95WithoutAGameDisk)
{
    // A lone image line with no geometry line after it mounts no game disk, only the Windows 95
    // image and its Autorun call. The run is still accepted.
    const AutoexecTail tail = Tail("W95EN_new", "GAME.IMG");
    ASSERT_TRUE(tail.ok());
    // The system image path is relative and unquoted, and every 9x line ends in "> nul", unlike
    // the Windows 3.1 floppy lines.
    EXPECT_EQ(tail.text,
              Lines({"imgmount 2 ..\\..\\Executer\\W95EN_new\\Win95.img -t hdd -fs none -size 512,63,16,1023 -ide 1m > nul",
                     "call a:\\Autorun.bat > nul", "boot -l c > nul"}));
    EXPECT_EQ(tail.driveCounter, 0);
}

TEST(BuildAutoexecTail, Windows98WithGameDiskAndFloppies)
{
    // Line order for 9x images: game disk, its geometry, then any number of floppies.
    const QString entries = QStringLiteral("GAME.IMG\r\n512,63,16,520\r\nA.IMA\r\nB.IMA");
    const AutoexecTail normal = Tail("W98JP-x", entries);
    ASSERT_TRUE(normal.ok()) << normal.error.toStdString();
    // Floppies come first, then the system image as disk 2 and the game disk as disk 3. The game
    // disk keeps the given geometry and is written with a lowercase %gameroot%, while floppies use
    // %GAMEROOT%.
    EXPECT_EQ(normal.text,
              Lines({"imgmount A \"%GAMEROOT%\\A.IMA\" -t floppy > nul", "imgmount B \"%GAMEROOT%\\B.IMA\" -t floppy > nul",
                     "imgmount 2 ..\\..\\Executer\\W98JP-x\\Win98.img -t hdd -fs none -size 512,63,16,1023 -ide 1m > nul",
                     "imgmount 3 \"%gameroot%\\GAME.IMG\" -t hdd -fs none -size 512,63,16,520 -ide 1s > nul",
                     "call a:\\Autorun.bat > nul", "boot -l c > nul"}));
    EXPECT_EQ(normal.driveCounter, 1);

    // In a prompt run the floppies are replaced by the DOS boot floppy as drive 0, and the Autorun
    // call is dropped, so the machine boots from a instead of c.
    const AutoexecTail prompt = Tail("W98JP-x", entries, TailMode::DosPrompt);
    EXPECT_EQ(prompt.text,
              Lines({"imgmount 0 ..\\..\\Dos\\dos6.ima -t floppy -fs none > nul",
                     "imgmount 2 ..\\..\\Executer\\W98JP-x\\Win98.img -t hdd -fs none -size 512,63,16,1023 -ide 1m > nul",
                     "imgmount 3 \"%gameroot%\\GAME.IMG\" -t hdd -fs none -size 512,63,16,520 -ide 1s > nul",
                     "boot -l a > nul"}));
    EXPECT_EQ(prompt.driveCounter, 1);
}

TEST(BuildAutoexecTail, Windows98ForANativeDosbox)
{
    // Native style turns every backslash in paths into a slash, including the entry paths
    // themselves. The "call a:\Autorun.bat" line runs inside the booted system and keeps its
    // backslash.
    const AutoexecTail tail =
        Tail("W98KR_new", "DISKS\\GAME.IMG\r\n512,63,16,520\r\nDISKS\\A.IMA", TailMode::Normal, PathStyle::Native);
    ASSERT_TRUE(tail.ok());
    EXPECT_EQ(tail.text,
              Lines({"imgmount A \"%GAMEROOT%/DISKS/A.IMA\" -t floppy > nul",
                     "imgmount 2 ../../Executer/W98KR_new/Win98.img -t hdd -fs none -size 512,63,16,1023 -ide 1m > nul",
                     "imgmount 3 \"%gameroot%/DISKS/GAME.IMG\" -t hdd -fs none -size 512,63,16,520 -ide 1s > nul",
                     "call a:\\Autorun.bat > nul", "boot -l c > nul"}));
    // Only the first line is compared, to show native style reaches the Windows 3.1 mount and the
    // 9x prompt boot floppy too.
    EXPECT_EQ(Tail("W31EN", "", TailMode::DosPrompt, PathStyle::Native).text.split(kCrLf).first(),
              "Mount W ../../Executer/W31EN");
    EXPECT_EQ(Tail("W95KR_old", "", TailMode::DosPrompt, PathStyle::Native).text.split(kCrLf).first(),
              "imgmount 0 ../../Dos/dos6.ima -t floppy -fs none > nul");
}

TEST(BuildAutoexecTail, EveryWindowsImageExecuterByItsWholeName)
{
    // All eighteen 9x executers are named in full, so a lookup that matched by prefix alone would
    // be caught by the W95KR_test case below.
    const QStringList all = {"W95KR_old", "W95KR_new", "W95KR-x", "W95JP_old", "W95JP_new", "W95JP-x",
                             "W95EN_old", "W95EN_new", "W95EN-x", "W98KR_old", "W98KR_new", "W98KR-x",
                             "W98JP_old", "W98JP_new", "W98JP-x", "W98EN_old", "W98EN_new", "W98EN-x"};
    for (const QString& name : all) {
        EXPECT_TRUE(LookUpExecuter(name).listed && LookUpExecuter(name).isWindows9xImage()) << name.toStdString();
        // The image file name follows the first three letters of the executer: W95 boots Win95.img
        // and everything else here boots Win98.img.
        const QString image = name.startsWith("W95") ? "Win95.img" : "Win98.img";
        EXPECT_TRUE(BuildAutoexecTail(name, {}, TailMode::Normal, PathStyle::Windows)
                        .text.contains("imgmount 2 ..\\..\\Executer\\" + name + "\\" + image + " "));
    }
    EXPECT_FALSE(LookUpExecuter("W95KR_test").listed); // classified by its name, but boots no image
    // An unlisted executer is run like a DOS game: a leading CRLF and then the entries unchanged.
    EXPECT_EQ(Tail("W95KR_test", "GAME.EXE").text, "\r\nGAME.EXE");
}

TEST(BuildAutoexecTail, ADosGameRunsItsLinesAsTheyStand)
{
    // A DOS game gets a leading CRLF and then its lines verbatim. A prompt run, or empty entries,
    // give CRLF and "M" instead.
    EXPECT_EQ(Tail("0.74", "CD GAME\r\nGAME.EXE").text, "\r\nCD GAME\r\nGAME.EXE");
    EXPECT_EQ(Tail("0.74", "CD GAME\r\nGAME.EXE", TailMode::DosPrompt).text, "\r\nM");
    EXPECT_EQ(Tail("0.74", "").text, "\r\nM");
    // %GAMEROOT% belongs to the start lines; it is not doubled.
    EXPECT_EQ(Tail("0.74", "CD %GAMEROOT%").text, "\r\nCD %GAMEROOT%");
    // A marker with a trailing blank is an ordinary line; DOSBox passes over it.
    EXPECT_TRUE(Tail("0.74", "[SELECT] \r\nGAME.EXE").ok());
    // The drive counter for this executer with one entry line is expected to be 1.
    EXPECT_EQ(Tail("DOSBox-x", "A").driveCounter, 1);
}

TEST(BuildAutoexecTail, PercentInAnImageNameIsDoubled)
{
    // The image name is inside a batch line, where a single % would start a variable, so
    // "100%.IMG" must come out as "100%%.IMG".
    const AutoexecTail tail = Tail("W31EN", "100%.IMG");
    ASSERT_TRUE(tail.ok());
    EXPECT_TRUE(tail.text.startsWith("imgmount A \"%GAMEROOT%\\100%%.IMG\" -t floppy\r\n"));
}

TEST(BuildAutoexecTail, RefusesEntriesThatLeaveTheGameOrBreakALine)
{
    // Each bad name is tried in all three image slots: a 3.1 floppy, a 9x game disk, and a 9x
    // floppy on the third line. The names cover a quote, parent folders, a drive letter, a rooted
    // path, a redirect, a blank, and a bare LF.
    for (const char* image : {"A\".IMG", "..\\..\\secret.img", "DISKS/../../x.img", "C:\\x.img", "\\x.img", "/etc/x.img",
                              "A.IMG > C:\\X", " ", "A\nB.IMG"}) {
        EXPECT_FALSE(Tail("W31EN", QString::fromLatin1(image)).ok()) << image;
        EXPECT_FALSE(Tail("W98EN_new", QString::fromLatin1(image) + "\r\n512,63,16,520").ok()) << image;
        EXPECT_FALSE(Tail("W98EN_new", "GAME.IMG\r\n512,63,16,520\r\n" + QString::fromLatin1(image)).ok()) << image;
    }
    // The geometry line is refused if it carries extra options, a redirect, three numbers instead
    // of four, a word, or nothing.
    for (const char* geometry : {"512,63,16,520 -t floppy", "512,63,16,520 > C:\\X", "512,63,16", "big", ""})
        EXPECT_FALSE(Tail("W95KR_new", "GAME.IMG\r\n" + QString::fromLatin1(geometry)).ok()) << geometry;
    // A DOS start line may not open a configuration section or hide a line break.
    for (const char* entries : {"GAME.EXE\r\n[cpu]\r\ncycles=max", " [dosbox]", "[AutoExec]", "GAME.EXE\nexit", "A\rB"})
        EXPECT_FALSE(Tail("0.74", QString::fromLatin1(entries)).ok()) << entries;
    // Image lines are not read in a prompt run, so they cannot be refused there.
    EXPECT_TRUE(Tail("W98EN_new", "GAME.IMG\r\n512,63,16,520\r\n..\\x.ima", TailMode::DosPrompt).ok());
}

// Starts from Defaults() so every setting other than the five given keeps its default value. Each
// value is set by its configuration key.
ConfigTable GlideSettings(const char* fullScreen, const char* fullResolution, const char* windowResolution,
                          const char* glideResolution, const char* splash)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "fullscreen", fullScreen);
    SetChoice(settings, "fullresolution", fullResolution);
    SetChoice(settings, "windowresolution", windowResolution);
    SetChoice(settings, "glideres", glideResolution);
    SetChoice(settings, "splash", splash);
    return settings;
}

TEST(GlideIni, WholeText)
{
    // The desktop size passed to every GlideIniText call here is 1920x1080.
    const QString text =
        GlideIniText(Schema(), GlideSettings("false", "original", "1024x768", "default", "false"), {1920, 1080});
    // Lines() output is split on CRLF below, and the trailing empty entry here is what puts a CRLF
    // after NoSplash.
    EXPECT_EQ(text, Lines({"Configuration File for OpenGLide",
                           "",
                           "Info:",
                           "Priority goes from 0(HIGH) to 5(IDLE)",
                           "Output resolution: 0=original, 1.0-16.0=scale factor, >16=fixed width (height calculated "
                           "automatically)",
                           "Texture Memory goes from 2 to 32",
                           "Frame Buffer Memory goes from 2 to 16",
                           "All other fields are boolean with 1(TRUE) and 0(FALSE)",
                           "",
                           "Version=0.09rc9",
                           "",
                           "[Options]",
                           "WrapperPriority=2",
                           "CreateWindow=0",
                           "InitFullScreen=0",
                           "Resolution=1024",
                           "EnableMipMaps=0",
                           "IgnorePaletteChange=0",
                           "Wrap565to5551=1",
                           "EnablePrecisionFix=1",
                           "EnableMultiTextureEXT=1",
                           "EnablePaletteEXT=1",
                           "EnableVertexArrayEXT=0",
                           "TextureMemorySize=32",
                           "FrameBufferMemorySize=16",
                           "NoSplash=1",
                           ""}));
}

TEST(GlideIni, ResolutionAndSwitches)
{
    // Each row gives the five settings and the three ini lines they must produce.
    const struct {
        const char* fullScreen;
        const char* fullResolution;
        const char* windowResolution;
        const char* glideResolution;
        const char* splash;
        const char* fullScreenLine;
        const char* resolutionLine;
        const char* splashLine;
    } cases[] = {
        {"false", "original", "1024x768", "default", "false", "InitFullScreen=0", "Resolution=1024", "NoSplash=1"},
        {"false", "original", "1024x768", "800x600", "true", "InitFullScreen=0", "Resolution=800", "NoSplash=0"},
        {"true", "desktop", "1024x768", "default", "false", "InitFullScreen=1", "Resolution=1440", "NoSplash=1"},
        {"true", "original", "1024x768", "default", "false", "InitFullScreen=1", "Resolution=0", "NoSplash=1"},
        {"false", "original", "1280x1024", "default", "false", "InitFullScreen=0", "Resolution=1365", "NoSplash=1"},
    };
    for (const auto& c : cases) {
        const QStringList lines =
            GlideIniText(Schema(),
                         GlideSettings(c.fullScreen, c.fullResolution, c.windowResolution, c.glideResolution, c.splash),
                         {1920, 1080})
                .split(kCrLf);
        // Indices 14, 15 and 25 are InitFullScreen, Resolution and NoSplash in the whole text
        // above. QStringList::value returns an empty string past the end, so a short text fails
        // the comparison rather than crashing.
        EXPECT_EQ(lines.value(14), c.fullScreenLine);
        EXPECT_EQ(lines.value(15), c.resolutionLine) << c.windowResolution << " " << c.glideResolution;
        EXPECT_EQ(lines.value(25), c.splashLine);
    }
}

TEST(GlideIni, OnlyTheOneTheBuildHasIsRewrittenInItsOwnSpelling)
{
    TestFolder folder;
    // A build folder with no ini at all, where ExistingGlideIni must give an empty path.
    const QString build = folder.makeFolder("Executer/0.74_SVN_new");
    const ConfigTable settings = GlideSettings("false", "original", "1024x768", "default", "false");
    EXPECT_EQ(ExistingGlideIni(build), QString());
    EXPECT_FALSE(QFile::exists(build + "/glide.ini"));

    // Only an uppercase GLIDE.INI exists. It must be found under that name, and no lowercase
    // glide.ini may appear next to it.
    folder.write("Executer/0.74_SVN_new/GLIDE.INI", "old");
    EXPECT_EQ(ExistingGlideIni(build), build + "/GLIDE.INI");
    // The bytes form is the Latin-1 encoding of the text form.
    EXPECT_EQ(QString::fromLatin1(GlideIniBytes(Schema(), settings, {1920, 1080})),
              GlideIniText(Schema(), settings, {1920, 1080}));
    EXPECT_FALSE(QFile::exists(build + "/glide.ini"));
}

} // namespace
