// Console emulator runs: the configurations they write, byte for byte, and what they start.
#include "EmulatorRunFixture.h"
#include "launch/ConsoleRuns.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace launchtest;

using ConsoleRun = EmulatorRunFixture;

// Returns the first planned file whose path matches exactly, or null. Callers use this to check
// that a configuration was planned before reading its bytes.
const PlannedFile* FileAt(const RunPlan& plan, const QString& path)
{
    for (const PlannedFile& file : plan.files) {
        if (file.path == path)
            return &file;
    }
    return nullptr;
}

TEST_F(ConsoleRun, Snes9xRewritesAlignedKeysDropsEmptyLinesAndStartsTheZip)
{
    // Because snes9x.cfg exists, it is the file rewritten and the Default.cfg template goes
    // unused.
    programFile(QStringLiteral("Emul/SNES9X/Default.cfg"), "unused template\r\n");
    programFile(QStringLiteral("Emul/SNES9X/snes9x.cfg"),
                ansi(QStringLiteral("[Settings]\r\n"
                                    " Dir:Roms         = C:\\old\\roms ; comment\r\n"
                                    "\r\n"
                                    "Dir:Roms = misaligned\r\n"
                                    "x Dir:Screenshots  = old\r\n"
                                    " Dir:Bios         = old\r\n"
                                    " Dir:SRAM         = old\r\n"
                                    "\r\n"
                                    "Sound=1\r\n")));
    programFile(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    gameFile(QStringLiteral("GAME.SMC"));
    gameFile(QStringLiteral("GAME.ZIP"));
    const RunPlan plan = PlanSnes9xRun(input());
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    const QString cfg = programPath(QStringLiteral("Emul/SNES9X/snes9x.cfg"));
    ASSERT_NE(FileAt(plan, cfg), nullptr);
    // A line's first character is not compared. "x Dir:Screenshots" is rewritten as "
    // Dir:Screenshots", while "Dir:Roms = misaligned", whose key starts one column early, is kept.
    // Rewritten lines lose their "; comment", and blank lines are dropped.
    EXPECT_EQ(FileAt(plan, cfg)->bytes,
              ansi(Joined({QStringLiteral("[Settings]"), QStringLiteral(" Dir:Roms         = ") + G(),
                           QStringLiteral("Dir:Roms = misaligned"),
                           QStringLiteral(" Dir:Screenshots  = ") + G() + QStringLiteral("\\DosBox"),
                           QStringLiteral(" Dir:Bios         = ") + P() + QStringLiteral("\\Emul\\SFC"),
                           QStringLiteral(" Dir:SRAM         = ") + G() + QStringLiteral("\\DosBox"),
                           QStringLiteral("Sound=1")})));
    ASSERT_EQ(plan.windowsStarts.size(), 1);
    const WindowsStart& start = plan.windowsStarts[0].start;
    EXPECT_EQ(start.form, WindowsStart::Form::Direct);
    EXPECT_EQ(start.file, programPath(QStringLiteral("Emul/SNES9X/SNES9X.EXE")));
    // GAME.ZIP is started although GAME.SMC is listed first.
    EXPECT_EQ(start.arguments, QStringList{G() + QStringLiteral("\\GAME.ZIP")});
    EXPECT_TRUE(plan.window.place);
}

TEST_F(ConsoleRun, GameFilePatternsGoInTheirOrderAndAMissingRomIsToldAfterTheConfiguration)
{
    struct Case {
        const char* name;
        RunPlan (*run)(const EmulatorRunInput&);
        const char* configFile;
        QStringList files;
        // The field started is the game file expected to start. When it is empty, the run must
        // stop with UI text 283.
        QString started; // empty: UI text 283
    };
    const Case cases[] = {
        {"snes9x zip before smc", PlanSnes9xRun, "Emul/SNES9X/Default.cfg", {"GAME.SMC", "GAME.ZIP"}, "GAME.ZIP"},
        {"snes9x smc alone", PlanSnes9xRun, "Emul/SNES9X/Default.cfg", {"GAME.SMC"}, ""},
        {"snes9x rom before bin", PlanSnes9xRun, "Emul/SNES9X/Default.cfg", {"a.bin", "b.rom"}, "b.rom"},
        {"fusion iso before cue", PlanFusionRun, "Emul/Fusion/Default.ini", {"GAME.CUE", "GAME.ISO"}, "GAME.ISO"},
        {"fusion cue alone", PlanFusionRun, "Emul/Fusion/Default.ini", {"GAME.CUE", "GAME.SMC"}, "GAME.CUE"},
        {"vba listing order ignores case", PlanVbamRun, "Emul/VBA/Default.ini", {"b.gba", "A.GBA"}, "A.GBA"},
        {"vba none", PlanVbamRun, "Emul/VBA/Default.ini", {"GAME.SMC"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty game folder so files from the previous case cannot be
        // picked up. Only the Default template is written, so the configuration comes from it.
        QDir(gamePath()).removeRecursively();
        home.makeFolder(game);
        programFile(QString::fromLatin1(c.configFile), "a=1\r\n");
        for (const QString& name : c.files)
            gameFile(name);
        const RunPlan plan = c.run(input());
        if (c.started.isEmpty()) {
            EXPECT_EQ(plan.status, RunPlan::Status::NothingToRun);
            EXPECT_EQ(plan.message, input().texts.text(283));
            // The configuration is planned even when no game file matches, and the missing game is
            // reported afterwards.
            EXPECT_EQ(plan.files.size(), 1); // the configuration is still rewritten
            EXPECT_TRUE(plan.windowsStarts.isEmpty());
        } else {
            ASSERT_EQ(plan.windowsStarts.size(), 1);
            EXPECT_EQ(plan.windowsStarts[0].start.arguments, QStringList{G() + QLatin1Char('\\') + c.started});
        }
    }
}

TEST_F(ConsoleRun, FusionKeepsItsFixedLengthAndTakesTheLongestKeyFirst)
{
    QStringList source;
    // The keys are listed so that a plain "StateFiles" match would also catch the SMS and SCD
    // lines, unless the longer keys are tried first.
    source << QStringLiteral("[Fusion]") << QStringLiteral("SMSStateFiles=C:\\old")
           << QStringLiteral("SCDStateFiles=C:\\old") << QStringLiteral("StateFiles=C:\\old") << QString()
           << QStringLiteral("GenesisBIOS=old") << QStringLiteral("WAVFilesPath=old");
    // The file is padded three lines past kFusionIniLines so that the expected output shows it cut
    // back to exactly that many lines.
    while (source.size() < kFusionIniLines + 3)
        source << QStringLiteral("Line%1=1").arg(source.size());
    programFile(QStringLiteral("Emul/Fusion/Fusion.ini"), ansi(Joined(source)));
    gameFile(QStringLiteral("SONIC.SMD"));
    const RunPlan plan = PlanFusionRun(input());
    ASSERT_EQ(plan.status, RunPlan::Status::Start);
    // The empty line at index 4 is kept in the expected output, unlike the Snes9x rewrite.
    QStringList expected = source.mid(0, kFusionIniLines);
    const QString data = G() + QStringLiteral("\\DosBox");
    expected[1] = QStringLiteral("SMSStateFiles=") + data;
    expected[2] = QStringLiteral("SCDStateFiles=") + data;
    expected[3] = QStringLiteral("StateFiles=") + data;
    expected[5] = QStringLiteral("GenesisBIOS=") + P() + QStringLiteral("\\Emul\\MD\\Genesis.bin");
    expected[6] = QStringLiteral("WAVFilesPath=") + data + QStringLiteral("\\*.wav");
    EXPECT_EQ(plan.files[0].bytes, ansi(Joined(expected)));
    EXPECT_EQ(plan.windowsStarts[0].start.workingFolder, home.path(QStringLiteral("Program")));

    // A shorter file runs as it is, empty lines kept.
    programFile(QStringLiteral("Emul/Fusion/Fusion.ini"), "a=1\r\n\r\nb=2\r\n");
    // A file shorter than kFusionIniLines is not padded and comes back byte for byte.
    const RunPlan shorter = PlanFusionRun(input());
    ASSERT_EQ(shorter.status, RunPlan::Status::Start);
    EXPECT_EQ(shorter.files[0].bytes, QByteArray("a=1\r\n\r\nb=2\r\n"));
}

TEST_F(ConsoleRun, VbamDoublesTheBackslashesOfRewrittenLinesAndMakesItsFolders)
{
    programFile(QStringLiteral("Emul/VBA/vbam.ini"), "[General]\r\n\r\nBatteryDir=old\r\nStateDir=\r\nPath=C:\\keep\r\n");
    gameFile(QStringLiteral("ZELDA.GBA"));
    const RunPlan plan = PlanVbamRun(input());
    ASSERT_EQ(plan.status, RunPlan::Status::Start);
    QString doubled = G();
    doubled.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // G() must begin with a drive and backslash, so the doubling is visible in the expected lines.
    ASSERT_TRUE(doubled.startsWith(QStringLiteral("Z:\\\\")));
    // Only rewritten lines get doubled backslashes, and Path=C:\keep stays single. The blank line
    // after [General] is dropped, and the empty StateDir value is rewritten too.
    EXPECT_EQ(plan.files[0].bytes, ansi(Joined({QStringLiteral("[General]"),
                                                QStringLiteral("BatteryDir=") + doubled + QStringLiteral("\\\\Saves"),
                                                QStringLiteral("StateDir=") + doubled + QStringLiteral("\\\\StateSave"),
                                                QStringLiteral("Path=C:\\keep")})));
    // Three folders are planned in this order, including Recordings, which no rewritten line
    // names.
    EXPECT_EQ(plan.foldersToCreate, (QStringList{gamePath(QStringLiteral("Saves")), gamePath(QStringLiteral("Recordings")),
                                                 gamePath(QStringLiteral("StateSave"))}));
    EXPECT_EQ(plan.windowsStarts[0].start.workingFolder, programPath(QStringLiteral("Emul/VBA")));
}

TEST_F(ConsoleRun, NoConfigurationNorTemplateIsRefusedBeforeAnythingIsWritten)
{
    gameFile(QStringLiteral("GAME.ZIP"));
    // Every run is refused without a configuration or template, and it plans no files or folders
    // even though a game file exists.
    for (auto run : {PlanSnes9xRun, PlanFusionRun, PlanVbamRun}) {
        const RunPlan plan = run(input());
        EXPECT_EQ(plan.status, RunPlan::Status::Refused);
        EXPECT_TRUE(plan.files.isEmpty());
        EXPECT_TRUE(plan.foldersToCreate.isEmpty());
    }
}

} // namespace
