/*
 * Tests how a DOSBox configuration text is built from a template, an option schema, a settings
 * table, CD settings and a run request, along with a few launch helpers and the template loader.
 * Most tests go through Build, which pairs the fixture's Template and Schema for a named executer.
 * They then read single keys with ConfValue or the autoexec section with AutoexecOf, and compare
 * against CRLF-joined Lines. Others call BuildDosboxConf directly with kAutoexecOnly and a small
 * VolumeSchema, so the whole generated autoexec can be matched exactly. A refused build has ok()
 * false and, where input would break a line, empty text.
 */
#include "LaunchFixture.h"

#include "launch/DosboxConf.h"
#include "support/NoExecuterInstaller.h"
#include "support/TestFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace launchtest;

namespace {

// A template holding only its autoexec header. The result text is then this header followed by the
// generated lines alone, and it still ends in its autoexec section, which the builder requires.
const QString kAutoexecOnly = QStringLiteral("[autoexec]\r\n");

// A schema holding only the given volume options (key, text of choice 0), on a tab named
// "mixer", for the exact form of the MIXER command.
OptionSchema VolumeSchema(const QList<QPair<QString, QString>>& volumes)
{
    OptionSchema schema;
    // The seven tab names put "mixer" at index 6, which is why every volume cell below is placed
    // in column 6.
    schema.tabNames =
        QStringList{QStringLiteral("launcher"), QStringLiteral("sdl"), QStringLiteral("log"),  QStringLiteral("dosbox"),
                    QStringLiteral("render"),   QStringLiteral("cpu"), QStringLiteral("mixer")};
    int row = 0;
    for (const auto& volume : volumes) {
        // Each volume takes the next row of the mixer tab in list order, and the MIXER command
        // lists the volumes in that same order.
        OptionCell& cell = schema.cell(6, row++);
        cell.title = volume.first + QStringLiteral(" volume");
        cell.key = volume.first;
        cell.kind = OptionKind::Index;
        // A single choice; the tests pair this schema with ConfigTable("0"), so index 0 selects
        // this text as the written volume.
        cell.choices = QStringList{volume.second};
    }
    return schema;
}

// Defaults to native paths, no CD and the "0.74" template. Tests that use another executer pass
// the same name both to PlainRequest and as templateName, so template and request agree.
DosboxConfResult Build(const ConfigTable& settings, const DosboxRunRequest& request, PathStyle style = PathStyle::Native,
                       const CdSettings& cd = CdSettings(), const QString& templateName = QStringLiteral("0.74"))
{
    // Template and Schema are fixture helpers; only the settings, CD data, request and path style
    // vary between tests.
    return BuildDosboxConf(Template(templateName), Schema(), settings, cd, request, style);
}

TEST(BuildDosboxConf, PlainGameWithTheShippedTemplateAndDefaultSettings)
{
    const ConfigTable settings = Defaults();
    const DosboxConfResult result = Build(settings, PlainRequest());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();

    EXPECT_EQ(ConfValue(result.text, "machine"), "svga_s3");
    EXPECT_EQ(ConfValue(result.text, "cycles"), "auto");
    EXPECT_EQ(ConfValue(result.text, "memsize"), "16");
    EXPECT_EQ(ConfValue(result.text, "windowresolution"), "1024x768");
    EXPECT_EQ(ConfValue(result.text, "fullscreen"), "false");
    EXPECT_EQ(ConfValue(result.text, "priority"), "higher,normal");
    EXPECT_EQ(ConfValue(result.text, "captures"), "/srv/Games/Doom/DosBox");
    EXPECT_EQ(ConfValue(result.text, "mapperfile"), "/opt/Kelvorunda/mapper/default.map");
    EXPECT_EQ(ConfValue(result.text, "language"), "");
    EXPECT_EQ(ConfValue(result.text, "ultradir"), "Y:\\ULTRASND");
    EXPECT_EQ(ConfValue(result.text, "ipx"), "false");
    // Every placeholder of the template was filled.
    EXPECT_FALSE(result.text.contains(QRegularExpression(QStringLiteral("@[a-z0-9 ,._]+@"))));

    // The default autoexec mounts the game folder as C, switches to it, mounts two helper drives
    // relative to the DOS folder, runs the sound setup and ends with one MIXER command built from
    // the schema's volumes.
    EXPECT_EQ(
        AutoexecOf(result.text),
        Lines({"@echo off", "Mount c \"/srv/Games/Doom\" > nul", "c:", "SET GAMEROOT=/srv/Games/Doom > nul",
               "Mount X ../../Dos/Util > nul", "Mount Y ../../Dos/GUS > nul", "CALL X:\\PATH.BAT > nul",
               "SET PROPATS=Y:\\PPL161 > nul", "SET SOUND=X:\\SB16 > nul", "SET MIDI=SYNTH:1 MAP:E > nul",
               "X:\\SB16\\DIAGNOSE /S > nul", "X:\\SB16\\MIXERSET /P /Q > nul",
               "MIXER MASTER 100:100 SPKR 100:100 GUS 100:100 SB 100:100 FM 100:100 MT32 100:100 CDAUDIO 100:100 > nul"}));
    // No CD is mounted, so the drive counter keeps its starting value of 1.
    EXPECT_EQ(result.driveCounter, 1);
    EXPECT_FALSE(result.glideOn);
    EXPECT_TRUE(result.warnings.isEmpty());
    // The run's settings are read, never changed.
    EXPECT_EQ(settings, Defaults());
}

TEST(BuildDosboxConf, CpuCycleValues)
{
    // Values of 500 and up are written literally, while 17, 2 and 0 select the named cycle modes
    // shown. Text that is not a whole number, and the empty string, leave the placeholder in
    // place; the build still counts as ok.
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"500", "500"},          {"17", "max limit 200000"}, {"2", "auto"},        {"0", "max 105%"},
        {"abc", "@cpu_cycles@"}, {"3.0", "@cpu_cycles@"},    {"", "@cpu_cycles@"},
    };
    for (const auto& c : cases) {
        ConfigTable settings = Defaults();
        SetValue(settings, "cycles", c.value);
        const DosboxConfResult result = Build(settings, PlainRequest());
        ASSERT_TRUE(result.ok()) << c.value;
        EXPECT_EQ(ConfValue(result.text, "cycles"), c.written) << c.value;
    }
}

TEST(BuildDosboxConf, LoggingOnWritesTheLogFileAndEveryCategory)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "logging", "true");
    SetChoice(settings, "waitonerror", "false");
    SetChoice(settings, "vga", "true");
    SetChoice(settings, "cpu", "false");
    // The logging keys exist only in the 0.74_SVN template, so both the request and the template
    // use that executer.
    const DosboxConfResult result = Build(settings, PlainRequest("0.74_SVN"), PathStyle::Native, {}, "0.74_SVN");
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The log file is the export folder plus the cleaned game title plus ".txt".
    EXPECT_EQ(ConfValue(result.text, "logfile"), "/srv/Export/Doom Hell.txt");
    EXPECT_EQ(ConfValue(result.text, "vga"), "true");
    EXPECT_EQ(ConfValue(result.text, "cpu"), "false");
    // Logging keeps the console: the wait-on-error option is switched to its first choice.
    EXPECT_EQ(ConfValue(result.text, "waitonerror"), "true");

    // The Windows style only turns slashes into backslashes; a rooted path without a drive letter
    // gets none added.
    const DosboxConfResult windows = Build(settings, PlainRequest("0.74_SVN"), PathStyle::Windows, {}, "0.74_SVN");
    EXPECT_EQ(ConfValue(windows.text, "logfile"), "\\srv\\Export\\Doom Hell.txt");
}

TEST(BuildDosboxConf, LoggingOffEmptiesTheLogFileAndWritesChoiceOneOfEachCategory)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "waitonerror", "false");
    // Per the note beside it, the "true" choice here has value "0", the first choice. With logging
    // off it is still written as "false".
    SetChoice(settings, "vga", "true"); // value "0"
    // A category's value is not even looked at while logging is off.
    SetValue(settings, "cpu", "999");
    const DosboxConfResult result = Build(settings, PlainRequest("0.74_SVN"), PathStyle::Native, {}, "0.74_SVN");
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(ConfValue(result.text, "logfile"), "");
    EXPECT_EQ(ConfValue(result.text, "vga"), "false");
    EXPECT_EQ(ConfValue(result.text, "cpu"), "false");
    EXPECT_EQ(ConfValue(result.text, "waitonerror"), "false");
}

TEST(BuildDosboxConf, MidiConfigWithAndWithoutASoundFont)
{
    ConfigTable settings = Defaults();
    // With no sound font chosen, the key is written as a single space rather than left empty.
    EXPECT_EQ(ConfValue(Build(settings, PlainRequest()).text, "midiconfig"), " ");

    SetChoice(settings, "midiconfig", "GeneralUser.sf2");
    // A chosen sound font is looked up in the SoundFont folder under the program folder, in the
    // requested path style.
    EXPECT_EQ(ConfValue(Build(settings, PlainRequest()).text, "midiconfig"), "/opt/Kelvorunda/SoundFont/GeneralUser.sf2");
    DosboxRunRequest windows = PlainRequest();
    windows.programFolder = QStringLiteral("C:/Kelvorunda");
    EXPECT_EQ(ConfValue(Build(settings, windows, PathStyle::Windows).text, "midiconfig"),
              "C:\\Kelvorunda\\SoundFont\\GeneralUser.sf2");
}

TEST(BuildDosboxConf, KeyMappingFileOfTheProgramOrOfTheGame)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "mapperfile", "mapper_user.txt");
    DosboxRunRequest request = PlainRequest();
    request.dosboxFolderName = QStringLiteral("dosbox");
    // Choosing mapper_user.txt points the key at mapper.txt inside the game's own DOSBox folder,
    // named by dosboxFolderName. The default points at the program's mapper folder (see the
    // defaults test).
    EXPECT_EQ(ConfValue(Build(settings, request).text, "mapperfile"), "/srv/Games/Doom/dosbox/mapper.txt");
    request.gamesFolder = QStringLiteral("D:/Games");
    EXPECT_EQ(ConfValue(Build(settings, request, PathStyle::Windows).text, "mapperfile"),
              "D:\\Games\\Doom\\dosbox\\mapper.txt");
}

TEST(BuildDosboxConf, MixerCommandCollectsTheVolumesInSchemaOrder)
{
    const OptionSchema three = VolumeSchema({{"MASTER", "100:100"}, {"SB", "80:80"}, {"CDAUDIO", "50:50"}});
    const DosboxConfResult result =
        BuildDosboxConf(kAutoexecOnly, three, ConfigTable(QStringLiteral("0")), {}, PlainRequest(), PathStyle::Native);
    ASSERT_TRUE(result.ok());
    // Values come from each cell's choice 0, in row order: MASTER, then SB, then CDAUDIO.
    EXPECT_TRUE(result.text.endsWith("MIXER MASTER 100:100 SB 80:80 CDAUDIO 50:50 > nul\r\n")) << result.text.toStdString();

    const DosboxConfResult none = BuildDosboxConf(kAutoexecOnly, VolumeSchema({}), ConfigTable(QStringLiteral("0")), {},
                                                  PlainRequest(), PathStyle::Native);
    // An empty schema still yields a MIXER command, with nothing between its two spaces.
    EXPECT_TRUE(none.text.endsWith("\r\nMIXER  > nul\r\n"));

    ConfigTable quieter = Defaults();
    SetChoice(quieter, "SB", "80:80");
    // Changing one volume's choice changes only its pair; its place between the neighbours stays
    // fixed by the schema.
    EXPECT_TRUE(Build(quieter, PlainRequest()).text.contains(" SB 80:80 FM "));
}

// The autoexec example: a DOS executer, NumLock on, two images mounted one line each.
TEST(BuildDosboxConf, AutoexecExampleInEveryPathStyle)
{
    // A one-volume schema keeps the expected autoexec short; the double space before "> nul" in
    // the last line is part of the asserted text.
    const OptionSchema schema = VolumeSchema({{"MASTER", "100:100"}});
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    // With mountAllAtOnce set, each image gets its own imgmount line and its own drive letter, D
    // then E.
    cd.mountAllAtOnce = true;
    cd.images = QStringList{"a.iso", "b.iso"};
    DosboxRunRequest request = PlainRequest("0.74_SVN");
    request.numLockOn = true;
    request.dosboxFolderName = QStringLiteral("dosbox");

    const struct {
        PathStyle style;
        const char* gamesFolder;
        const char* game;
        const char* images;
        const char* dos;
    } cases[] = {
        {PathStyle::Windows, "D:/Games", "D:\\Games\\Doom", "D:\\Games\\Doom\\dosbox\\CD\\", "..\\..\\Dos\\"},
        {PathStyle::Native, "/srv/Games", "/srv/Games/Doom", "/srv/Games/Doom/dosbox/CD/", "../../Dos/"},
        {PathStyle::Wine, "/srv/Games", "Z:\\srv\\Games\\Doom", "Z:\\srv\\Games\\Doom\\dosbox\\CD\\", "..\\..\\Dos\\"},
    };
    for (const auto& c : cases) {
        request.gamesFolder = QString::fromLatin1(c.gamesFolder);
        const QString game = QString::fromLatin1(c.game);
        const QString images = QString::fromLatin1(c.images);
        const QString dos = QString::fromLatin1(c.dos);
        const DosboxConfResult result =
            BuildDosboxConf(kAutoexecOnly, schema, ConfigTable(QStringLiteral("0")), cd, request, c.style);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.text,
                  kAutoexecOnly
                      + Lines({"@echo off", "addkey 62 > nul", "Mount c \"" + game + "\" > nul", "c:", "",
                               "imgmount D \"" + images + "a.iso\" -t iso", "imgmount E \"" + images + "b.iso\" -t iso",
                               "SET GAMEROOT=" + game + " > nul", "Mount X " + dos + "Util > nul",
                               "Mount Y " + dos + "GUS > nul", "CALL X:\\PATH.BAT > nul", "SET PROPATS=Y:\\PPL161 > nul",
                               "SET SOUND=X:\\SB16 > nul", "SET MIDI=SYNTH:1 MAP:E > nul", "X:\\SB16\\DIAGNOSE /S > nul",
                               "X:\\SB16\\MIXERSET /P /Q > nul", "MIXER MASTER 100:100  > nul"}));
        // Starting at 1, the two separately mounted images raise the counter to 3.
        EXPECT_EQ(result.driveCounter, 3);
    }
}

TEST(BuildDosboxConf, CdImagesAllAtOnceForADosGame)
{
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    cd.images = QStringList{"a.iso", "b.iso"};
    const DosboxConfResult result = Build(Defaults(), PlainRequest(), PathStyle::Native, cd);
    ASSERT_TRUE(result.ok());
    // With mountAllAtOnce left false, both images go into one imgmount on D. The images sit in the
    // CD folder under the default DosBox folder name.
    EXPECT_TRUE(AutoexecOf(result.text)
                    .contains("c:\r\n\r\nimgmount D \"/srv/Games/Doom/DosBox/CD/a.iso\" \"/srv/Games/Doom/DosBox/CD/b.iso\" "
                              "-t iso\r\nSET GAMEROOT="));
    // A combined mount takes no new letter in the counter, so it stays 1.
    EXPECT_EQ(result.driveCounter, 1);
}

TEST(BuildDosboxConf, GameFolderAsCdDrive)
{
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 0;
    cd.images = QStringList{"ignored.iso"};
    const DosboxConfResult dos = Build(Defaults(), PlainRequest(), PathStyle::Native, cd);
    // Mode 0 mounts the game folder itself as CD drive D and ignores the image list.
    EXPECT_TRUE(AutoexecOf(dos.text).contains("c:\r\nMount D: \"/srv/Games/Doom\" -t cdrom\r\nSET GAMEROOT="));

    // A Windows 95 image sees the game through its own disks; no CD drive of the folder.
    const DosboxConfResult win95 = Build(Defaults(), PlainRequest("W95KR_new"), PathStyle::Native, cd, "W95KR_new");
    // The line right after "c:" is the game root, so no CD line was written.
    EXPECT_TRUE(AutoexecOf(win95.text).contains("c:\r\nSET GAMEROOT="));

    // The CD box off: nothing, whatever the list holds.
    cd.useImages = false;
    cd.mode = 1;
    // With useImages false, nothing is mounted even in image mode 1 with a non-empty list.
    EXPECT_TRUE(AutoexecOf(Build(Defaults(), PlainRequest(), PathStyle::Native, cd).text).contains("c:\r\nSET GAMEROOT="));
}

TEST(BuildDosboxConf, Windows95ImagesTakeIdePositionsAfterTheGameDisk)
{
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    cd.mountAllAtOnce = true;
    cd.images = QStringList{"a.iso", "b.iso", "c.iso"};
    DosboxRunRequest request = PlainRequest("W95KR_new");
    // The run request's starting counter is taken as the drives already in use.
    request.driveCounter = 1; // the tail mounted the game's hard disk
    const DosboxConfResult each = Build(Defaults(), request, PathStyle::Native, cd, "W95KR_new");
    ASSERT_TRUE(each.ok());
    const QString cdDir = QStringLiteral("/srv/Games/Doom/DosBox/CD/");
    // For a Windows 95 executer, letters start at E with this counter. Images fill IDE positions
    // in order (2m, 2s, 3m, then 3s, 4m), and each line adds "-fs iso" and an "-ide" option.
    EXPECT_TRUE(AutoexecOf(each.text).contains("c:\r\n\r\nimgmount E \"" + cdDir
                                               + "a.iso\" -t iso -fs iso -ide 2m\r\n"
                                                 "imgmount F \""
                                               + cdDir
                                               + "b.iso\" -t iso -fs iso -ide 2s\r\n"
                                                 "imgmount G \""
                                               + cdDir
                                               + "c.iso\" -t iso -fs iso -ide 3m\r\n"
                                                 "SET GAMEROOT=/srv/Games/Doom > nul\r\n"
                                                 "MIXER "));
    // The tertiary IDE channel is enabled once a third image needs position 3m, and the quaternary
    // stays off.
    EXPECT_TRUE(each.text.contains("[ide, tertiary]\r\nenable=true"));
    EXPECT_TRUE(each.text.contains("[ide, quaternary]\r\nenable=false"));
    // Three separate mounts end the counter at 5 from a start of 1.
    EXPECT_EQ(each.driveCounter, 5);

    cd.mountAllAtOnce = false;
    const DosboxConfResult once = Build(Defaults(), request, PathStyle::Native, cd, "W95KR_new");
    // A combined mount puts all three images on E at position 2s, so only the secondary channel is
    // used.
    EXPECT_TRUE(AutoexecOf(once.text).contains("c:\r\n\r\nimgmount E \"" + cdDir + "a.iso\" \"" + cdDir + "b.iso\" \""
                                               + cdDir + "c.iso\" -t iso -fs iso -ide 2s\r\nSET GAMEROOT="));
    EXPECT_TRUE(once.text.contains("[ide, tertiary]\r\nenable=false"));
    // The combined mount ends the counter at 3 from the same start of 1.
    EXPECT_EQ(once.driveCounter, 3);

    cd.mountAllAtOnce = true;
    cd.images = QStringList{"1.iso", "2.iso", "3.iso", "4.iso", "5.iso"};
    const DosboxConfResult five = Build(Defaults(), request, PathStyle::Native, cd, "W95KR_new");
    EXPECT_TRUE(five.text.contains("[ide, quaternary]\r\nenable=true"));
    EXPECT_TRUE(five.text.contains("imgmount I \"" + cdDir + "5.iso\" -t iso -fs iso -ide 4m\r\n"));
}

TEST(BuildDosboxConf, ANegativeDriveCounterMountsNoCd)
{
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    cd.images = QStringList{"a.iso"};
    DosboxRunRequest request = PlainRequest();
    // A negative counter blocks all CD mounting and is passed back unchanged.
    request.driveCounter = -1;
    const DosboxConfResult result = Build(Defaults(), request, PathStyle::Native, cd);
    EXPECT_FALSE(result.text.contains("imgmount"));
    EXPECT_EQ(result.driveCounter, -1);
}

TEST(BuildDosboxConf, CdImagesPastDriveRAreLeftOutWithAWarning)
{
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    cd.mountAllAtOnce = true;
    // Seventeen images, one line each, starting at drive D.
    for (int i = 0; i < 17; ++i)
        cd.images << QStringLiteral("disc%1.iso").arg(i);
    const DosboxConfResult result = Build(Defaults(), PlainRequest(), PathStyle::Native, cd);
    ASSERT_TRUE(result.ok());
    // Letters D through R give room for 15 images (counter 1 plus 15 gives 16); the last two are
    // dropped.
    EXPECT_EQ(result.text.count("imgmount "), 15);
    EXPECT_TRUE(result.text.contains("imgmount R \"/srv/Games/Doom/DosBox/CD/disc14.iso\" -t iso\r\n"));
    ASSERT_EQ(result.warnings.size(), 1);
    // The single warning states how many images were left out of how many.
    EXPECT_TRUE(result.warnings[0].contains("2 of the 17"));
    EXPECT_EQ(result.driveCounter, 16);
}

TEST(BuildDosboxConf, AspectRuleOnTheResolutions)
{
    const struct {
        const char* aspect;
        const char* window;
        const char* written;
    } cases[] = {
        {"1", "1366x768", "1366x768"},   {"1", "1280x1024", "1280x720"},  {"2", "1280x1024", "1280x800"},
        {"0", "1280x1024", "1280x1024"}, {"2", "1920x1200", "1920x1200"},
    };
    for (const auto& c : cases) {
        ConfigTable settings = Defaults();
        SetValue(settings, "widescreen", c.aspect);
        SetChoice(settings, "windowresolution", c.window);
        EXPECT_EQ(ConfValue(Build(settings, PlainRequest()).text, "windowresolution"), c.written) << c.aspect << c.window;
    }

    // The full-screen resolution at value "0" is exempt; a text without "x" gets height 0.
    ConfigTable settings = Defaults();
    SetValue(settings, "widescreen", "1");
    SetChoice(settings, "fullresolution", "original");
    EXPECT_EQ(ConfValue(Build(settings, PlainRequest()).text, "fullresolution"), "original");
    SetChoice(settings, "fullresolution", "desktop");
    EXPECT_EQ(ConfValue(Build(settings, PlainRequest()).text, "fullresolution"), "desktopx0");
    SetChoice(settings, "fullresolution", "1280x1024");
    EXPECT_EQ(ConfValue(Build(settings, PlainRequest()).text, "fullresolution"), "1280x720");
}

TEST(BuildDosboxConf, PathStylesOfTheGameMount)
{
    const struct {
        PathStyle style;
        const char* gamesFolder;
        const char* mount;
        const char* util;
        const char* captures;
    } cases[] = {
        {PathStyle::Native, "/srv/Games", "Mount c \"/srv/Games/Doom\" > nul", "Mount X ../../Dos/Util > nul",
         "/srv/Games/Doom/DosBox"},
        {PathStyle::Windows, "D:/Games", "Mount c \"D:\\Games\\Doom\" > nul", "Mount X ..\\..\\Dos\\Util > nul",
         "D:\\Games\\Doom\\DosBox"},
        {PathStyle::Wine, "/srv/Games", "Mount c \"Z:\\srv\\Games\\Doom\" > nul", "Mount X ..\\..\\Dos\\Util > nul",
         "Z:\\srv\\Games\\Doom\\DosBox"},
    };
    for (const auto& c : cases) {
        DosboxRunRequest request = PlainRequest();
        request.gamesFolder = QString::fromLatin1(c.gamesFolder);
        const DosboxConfResult result = Build(Defaults(), request, c.style);
        ASSERT_TRUE(result.ok());
        // The text is split into lines so each expected line is matched whole, not as a substring.
        const QStringList lines = result.text.split(kCrLf);
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.mount))) << c.mount;
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.util))) << c.util;
        EXPECT_EQ(ConfValue(result.text, "captures"), c.captures);
        // DOS-side paths never change.
        EXPECT_TRUE(lines.contains("CALL X:\\PATH.BAT > nul"));
    }
}

TEST(BuildDosboxConf, PercentIsDoubledOnlyWhereDosboxExpandsIt)
{
    DosboxRunRequest request = PlainRequest();
    request.gameFolder = QStringLiteral("100%Fun");
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;
    cd.images = QStringList{"50%.iso"};
    const DosboxConfResult result = Build(Defaults(), request, PathStyle::Native, cd);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QStringList lines = result.text.split(kCrLf);
    // A literal % is doubled in mount and imgmount lines, which DOSBox expands once.
    EXPECT_TRUE(lines.contains("Mount c \"/srv/Games/100%%Fun\" > nul"));
    EXPECT_TRUE(lines.contains("imgmount D \"/srv/Games/100%%Fun/DosBox/CD/50%%.iso\" -t iso"));
    // SET expands once more: four make one.
    EXPECT_TRUE(lines.contains("SET GAMEROOT=/srv/Games/100%%%%Fun > nul"));
    // Configuration values are not expanded by DOSBox.
    EXPECT_EQ(ConfValue(result.text, "captures"), "/srv/Games/100%Fun/DosBox");
}

// An IPX request with no server address writes ipx=true and ends the autoexec with a server start
// line after an empty line.
TEST(BuildDosboxConf, NetworkLines)
{
    DosboxRunRequest request = PlainRequest();
    request.ipxOn = true;
    const DosboxConfResult server = Build(Defaults(), request);
    EXPECT_EQ(ConfValue(server.text, "ipx"), "true");
    EXPECT_TRUE(server.text.endsWith(" > nul\r\n\r\nipxnet startserver > nul\r\n"));

    const struct {
        const char* address;
        const char* line;
    } clients[] = {
        {"10.0.0.2", "\r\nipxnet connect 10.0.0.2 > nul\r\n"},
        {"lan-box.example.org:213", "\r\nipxnet connect lan-box.example.org 213 > nul\r\n"},
        {"localhost", "\r\nipxnet connect localhost > nul\r\n"},
    };
    for (const auto& c : clients) {
        request.ipxServer = QString::fromLatin1(c.address);
        const DosboxConfResult client = Build(Defaults(), request);
        ASSERT_TRUE(client.ok()) << client.error.toStdString();
        EXPECT_TRUE(client.text.endsWith(QString::fromLatin1(c.line))) << c.address;
    }

    request.ipxOn = false;
    request.ipxServer.clear();
    // With IPX off and no address, no ipxnet line is written.
    EXPECT_FALSE(Build(Defaults(), request).text.contains("ipxnet"));
}

TEST(BuildDosboxConf, AMachineOfThePc98FamilyGetsNoDosSetUp)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "machine", "pc98");
    const DosboxConfResult result = Build(settings, PlainRequest());
    // A pc98 machine keeps only the echo, mount and drive switch lines; the game root, helper
    // drives, sound setup and mixer are all skipped.
    EXPECT_EQ(AutoexecOf(result.text), Lines({"@echo off", "Mount c \"/srv/Games/Doom\" > nul", "c:"}));
}

TEST(BuildDosboxConf, NumLockLineByExecuter)
{
    const struct {
        const char* executer;
        bool line;
    } cases[] = {
        {"0.74_SVN", true}, {"W31KR", true},     {"W95KR_old", true}, {"W98EN_new", true},
        {"W95KR-x", false}, {"DOSBox-x", false}, {"0.74", false},     {"0.74_SVN_new", true},
    };
    for (const auto& c : cases) {
        DosboxRunRequest request = PlainRequest(c.executer);
        request.numLockOn = true;
        const DosboxConfResult result = BuildDosboxConf(kAutoexecOnly, Schema(), Defaults(), {}, request, PathStyle::Native);
        EXPECT_EQ(result.text.contains("\r\naddkey 62 > nul\r\n"), c.line) << c.executer;
        request.numLockOn = false;
        // With numLockOn false, no executer gets an addkey line.
        EXPECT_FALSE(
            BuildDosboxConf(kAutoexecOnly, Schema(), Defaults(), {}, request, PathStyle::Native).text.contains("addkey"));
    }
}

TEST(BuildDosboxConf, GlideThroughOpenGlOnTheNewBuildsTakesItsResolutions)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "glide", "emu");
    SetChoice(settings, "output", "opengl");
    SetChoice(settings, "windowresolution", "1280x1024");
    // On a new build with glide emulated through OpenGL, full screen is forced to "desktop" and
    // the window to 800x600, overriding the chosen 1280x1024.
    const DosboxConfResult newBuild = Build(settings, PlainRequest("0.74_SVN_new"), PathStyle::Native, {}, "0.74_SVN_new");
    EXPECT_TRUE(newBuild.glideOn);
    EXPECT_EQ(ConfValue(newBuild.text, "fullresolution"), "desktop");
    EXPECT_EQ(ConfValue(newBuild.text, "windowresolution"), "800x600");
    EXPECT_EQ(ConfValue(newBuild.text, "glide"), "emu");

    const DosboxConfResult oldBuild = Build(settings, PlainRequest("0.74_SVN"), PathStyle::Native, {}, "0.74_SVN");
    // glideOn reports glide as on for the old build too; only the resolution override depends on
    // the build.
    EXPECT_TRUE(oldBuild.glideOn);
    EXPECT_EQ(ConfValue(oldBuild.text, "windowresolution"), "1280x1024");
}

// The rule follows the build the executer runs on, as the executer table says.
TEST(BuildDosboxConf, TheGlideResolutionsFollowTheNewExecuters)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "glide", "emu");
    SetChoice(settings, "output", "openglnb");
    SetChoice(settings, "windowresolution", "1280x1024");
    const struct {
        const char* executer;
        bool newBuild;
    } cases[] = {
        {"0.74_SVN_new", true}, {"W95KR_new", true}, {"W98EN_new", true}, {"W31KR", false},
        {"W95JP_old", false},   {"DOSBox-x", false}, {"0.74", false},     {"W98KR-x", false},
    };
    for (const auto& c : cases) {
        const DosboxConfResult result = Build(settings, PlainRequest(c.executer), PathStyle::Native, {}, c.executer);
        ASSERT_TRUE(result.ok()) << c.executer << ": " << result.error.toStdString();
        // Only executers with the _new suffix take the glide resolutions here; _old, -x, W31KR and
        // 0.74 keep the chosen window size.
        EXPECT_EQ(ConfValue(result.text, "windowresolution"), c.newBuild ? "800x600" : "1280x1024") << c.executer;
    }
}

TEST(BuildDosboxConf, UsesTheExecuterOfTheRunNotTheOneOfItsSettings)
{
    ConfigTable settings = Defaults();
    // The settings name another version; the request's executer is the one that must decide the
    // output.
    SetChoice(settings, "version", "0.74");
    // A start entry chose a Windows 95 image: only the game root and the mixer follow.
    const DosboxConfResult result = Build(settings, PlainRequest("W95KR_new"), PathStyle::Native, {}, "W95KR_new");
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(AutoexecOf(result.text)
                    .endsWith("c:\r\nSET GAMEROOT=/srv/Games/Doom > nul\r\nMIXER MASTER 100:100 "
                              "SPKR 100:100 GUS 100:100 SB 100:100 FM 100:100 MT32 100:100 "
                              "CDAUDIO 100:100 > nul\r\n"));
}

TEST(BuildDosboxConf, TheWholeGamesFolderAsDriveC)
{
    DosboxRunRequest request = PlainRequest();
    // mountGamesFolder mounts the whole games folder as C instead of one game's folder; the
    // negative counter keeps CD mounting out of it.
    request.mountGamesFolder = true;
    request.driveCounter = -1;
    const DosboxConfResult result = Build(Defaults(), request);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.text.contains("\r\nMount c \"/srv/Games\" > nul\r\nc:\r\n"));

    // With the whole games folder mounted, an empty game folder is accepted, and the game root
    // becomes the games folder.
    request.gameFolder.clear();
    const DosboxConfResult noGame = Build(Defaults(), request);
    ASSERT_TRUE(noGame.ok()) << noGame.error.toStdString();
    EXPECT_TRUE(noGame.text.contains("\r\nSET GAMEROOT=/srv/Games > nul\r\n"));
}

TEST(BuildDosboxConf, RefusesInputThatWouldBreakALine)
{
    // Refusal here means both a failed result and no text, so nothing partial can be written out.
    const auto refused = [](const DosboxConfResult& result) { return !result.ok() && result.text.isEmpty(); };
    CdSettings cd;
    cd.useImages = true;
    cd.mode = 1;

    // Quotes, line breaks, slashes, "..", an empty name, DOS redirection or pipe characters, and a
    // drive colon are all refused in a game folder name.
    for (const char* folder : {"Do\"om", "Doom\r\nexit", "Doom\n[cpu]", "a/b", "..", "", "a<b", "a>b", "a|b", "C:x"}) {
        DosboxRunRequest request = PlainRequest();
        request.gameFolder = QString::fromLatin1(folder);
        EXPECT_TRUE(refused(Build(Defaults(), request))) << "game folder " << folder;
    }
    // A bad name anywhere in the image list refuses the whole build, even when a valid image comes
    // first.
    for (const char* image : {"a\".iso", "a.iso\r\nexit", "../../secret.iso", "x/y.iso", "", "a>b.iso"}) {
        cd.images = QStringList{"ok.iso", QString::fromLatin1(image)};
        EXPECT_TRUE(refused(Build(Defaults(), PlainRequest(), PathStyle::Native, cd))) << "image " << image;
    }
    {
        DosboxRunRequest request = PlainRequest();
        request.gamesFolder = QStringLiteral("/srv/\"Games");
        EXPECT_TRUE(refused(Build(Defaults(), request)));
        request.gamesFolder.clear();
        // An empty games folder is refused here, unlike an empty game folder with mountGamesFolder
        // set.
        EXPECT_TRUE(refused(Build(Defaults(), request)));
        request = PlainRequest();
        request.dosboxFolderName = QStringLiteral("Dos\"Box");
        EXPECT_TRUE(refused(Build(Defaults(), request)));
    }
    // Settings values that would add a line.
    ConfigTable settings = Defaults();
    // A line break in a settings value would inject new sections into the file; quotes are refused
    // too.
    SetValue(settings, "macaddr", "AC:DE:48:88:99:AA\r\n[autoexec]\r\nformat c:");
    EXPECT_TRUE(refused(Build(settings, PlainRequest("0.74_SVN"), PathStyle::Native, {}, "0.74_SVN")));
    SetValue(settings, "macaddr", "AC:DE:\"48");
    EXPECT_TRUE(refused(Build(settings, PlainRequest("0.74_SVN"), PathStyle::Native, {}, "0.74_SVN")));
    settings = Defaults();
    SetValue(settings, "cycles", "50000\r\n[dosbox]\r\ncaptures=/home");
    EXPECT_TRUE(refused(Build(settings, PlainRequest())));
    settings = Defaults();
    // A value must name one of the option's choices, or the build is refused.
    SetValue(settings, "memsize", "250"); // no choice 250
    EXPECT_TRUE(refused(Build(settings, PlainRequest())));
    // Logging writes into the export folder, which then must fit the line too.
    settings = Defaults();
    SetChoice(settings, "logging", "true");
    DosboxRunRequest request = PlainRequest("0.74_SVN");
    // The export folder is only written when logging is on, so only then does a line break in it
    // cause a refusal.
    request.exportFolder = QStringLiteral("/srv/Ex\nport");
    EXPECT_TRUE(refused(Build(settings, request, PathStyle::Native, {}, "0.74_SVN")));

    // A template that does not end in its autoexec section would take the lines as settings.
    EXPECT_TRUE(refused(
        BuildDosboxConf("[cpu]\r\ncycles=@cpu_cycles@\r\n", Schema(), Defaults(), {}, PlainRequest(), PathStyle::Native)));
}

TEST(BuildDosboxConf, RefusesABadIpxServerAddress)
{
    // Refused addresses include: a space or line break, quotes, an octet over 255, a short
    // address, ports 0 and 70000, an empty host or port, a leading hyphen, an empty label,
    // redirection and a leading zero.
    for (const char* address :
         {"10.0.0.2 213", "10.0.0.2\r\nexit", "\"10.0.0.2\"", "999.1.1.1", "10.0.0", "10.0.0.2:0", "10.0.0.2:70000",
          "10.0.0.2:", ":213", "-bad.example", "a..b", "host name", "10.0.0.2>nul", "010.0.0.1"}) {
        DosboxRunRequest request = PlainRequest();
        request.ipxOn = true;
        request.ipxServer = QString::fromLatin1(address);
        const DosboxConfResult result = Build(Defaults(), request);
        EXPECT_FALSE(result.ok()) << address;
        // The error names IPX so the user can tell which input was refused.
        EXPECT_TRUE(result.error.contains("IPX")) << address;
    }
}

TEST(BuildDosboxConf, ATitleIsCleanedForTheLogFileName)
{
    // The removed characters are backslash, pipe, colon, quote, angle brackets, slash, question
    // mark, asterisk, CR and LF. Letters, non-ASCII text and spaces are kept.
    EXPECT_EQ(CleanTitle(QStringLiteral("A\\B|C:D\"E<F>G/H?I*J\r\nK")), "ABCDEFGHIJK");
    EXPECT_EQ(CleanTitle(QStringLiteral("둠 2")), "둠 2");
}

TEST(LaunchHelpers, WindowResolution)
{
    ConfigTable settings = Defaults();
    SetValue(settings, "widescreen", "1"); // no aspect rule here
    SetChoice(settings, "windowresolution", "1280x1024");
    // The helper returns the chosen window size as is, without the aspect rule that
    // BuildDosboxConf applies.
    EXPECT_EQ(GetWindowResolution(Schema(), settings), "1280x1024");
}

TEST(LaunchHelpers, OldWindowsVersions)
{
    const struct {
        int platform, major, minor;
        bool old;
    } cases[] = {
        {0, 3, 1, true},  {1, 4, 10, true}, {2, 5, 0, true},  {2, 5, 1, true},  {2, 6, 0, true},   {2, 6, 1, true},
        {2, 6, 2, false}, {2, 4, 0, false}, {2, 5, 2, false}, {2, 6, 3, false}, {2, 10, 0, false}, {3, 6, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOldWindowsVersion(c.platform, c.major, c.minor), c.old)
            << c.platform << " " << c.major << "." << c.minor;
#ifndef Q_OS_WIN
    // On a build that is not for Windows, the running system is never reported as old Windows.
    EXPECT_FALSE(IsOldWindows());
#endif
}

TEST(LoadDosboxTemplate, ReadsTheTemplateOfAKnownExecuterOnly)
{
    TestFolder folder;
    // Templates are read from Options/<executer>.conf under the given root.
    folder.write("Options/0.74.conf", "[autoexec]\r\n");
    const DosboxTemplate found = LoadDosboxTemplate(folder.root(), "0.74", Schema());
    ASSERT_TRUE(found.ok()) << found.error.toStdString();
    EXPECT_EQ(found.text, "[autoexec]\r\n");

    const DosboxTemplate missing = LoadDosboxTemplate(folder.root(), "0.74_SVN", Schema());
    EXPECT_FALSE(missing.ok());
    // A known executer whose file is missing fails with an error that names the file.
    EXPECT_TRUE(missing.error.contains("0.74_SVN.conf"));

    // A name that is no executer never reaches the disk.
    for (const char* name : {"../0.74", "0.74\r\n", "Nonesuch", ""})
        EXPECT_FALSE(LoadDosboxTemplate(folder.root(), name, Schema()).ok()) << name;
}

} // namespace
