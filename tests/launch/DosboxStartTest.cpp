/*
 * Tests how a launch turns an executer name and a settings table into a DOSBox start.
 * ExecuterToBuild picks the build folder, DosboxProgramFile picks the program inside it, and
 * DosboxArguments builds its switches. PlanDosboxStart combines all three and adds the SDL
 * environment for the window position. Every case starts from the shared Defaults and changes only
 * the choices it tests with SetChoice.
 */
#include "LaunchFixture.h"

#include "launch/DosboxStart.h"

#include <gtest/gtest.h>

using namespace launchtest;

namespace {

// A plain build name maps to itself. A Windows executer maps by suffix: "_old" goes to 0.74_SVN,
// "-x" goes to DOSBox-x, and any other goes to 0.74_SVN_new. An unknown name such as the lowercase
// "w95kr_NEW", or the empty name, comes back unchanged.
TEST(ExecuterToBuild, NamesTheBuildFolder)
{
    const struct {
        const char* executer;
        const char* build;
    } cases[] = {
        {"0.74", "0.74"},           {"0.65", "0.65"},
        {"0.74_SVN", "0.74_SVN"},   {"0.74_SVN_new", "0.74_SVN_new"},
        {"0.74_3DFX", "0.74_3DFX"}, {"DOSBox-x", "DOSBox-x"},
        {"W31KR", "0.74_SVN_new"},  {"W31EN", "0.74_SVN_new"},
        {"W95KR_old", "0.74_SVN"},  {"W98JP_new", "0.74_SVN_new"},
        {"W95KR-x", "DOSBox-x"},    {"W98EN-x", "DOSBox-x"},
        {"w95kr_NEW", "w95kr_NEW"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecuterToBuild(c.executer), c.build) << c.executer;
}

// The debug program needs all three conditions: an SVN build, logging on, and the debug file
// present. Dropping any one of them falls back to dosbox.exe.
TEST(StartProgramFile, TheDebugBuildOnlyForLoggingSvnRuns)
{
    ConfigTable logging = Defaults();
    SetChoice(logging, "logging", "true");
    const ConfigTable quiet = Defaults();
    const struct {
        const char* build;
        const ConfigTable* settings;
        bool debugThere;
        const char* program;
    } cases[] = {
        {"0.74_SVN", &logging, true, "dosbox_debug.exe"}, {"0.74_SVN_new", &logging, true, "dosbox_debug.exe"},
        {"0.74_SVN", &logging, false, "dosbox.exe"},      {"0.74_SVN", &quiet, true, "dosbox.exe"},
        {"0.74", &logging, true, "dosbox.exe"},           {"DOSBox-x", &logging, true, "dosbox.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DosboxProgramFile(c.build, Schema(), *c.settings, c.debugThere), c.program) << c.build;
}

// Every build gets "-nolog" and "-disable_numlock_check", and "-nomenu" is added when Menu is off.
// The console switch is where the builds differ. DOSBox-x gets "-console" when waitonerror or
// logging is on. The other builds get "-noconsole" only when both are off.
TEST(StartArguments, ConsoleAndMenuSwitches)
{
    const struct {
        const char* build;
        const char* waitOnError; // (1, 7)
        const char* logging;     // (2, 0)
        const char* menu;        // (0, 2)
        QStringList arguments;
    } cases[] = {
        {"DOSBox-x", "false", "false", "true", {"-nolog", "-disable_numlock_check"}},
        {"DOSBox-x", "true", "false", "true", {"-nolog", "-disable_numlock_check", "-console"}},
        {"DOSBox-x", "false", "true", "false", {"-nolog", "-disable_numlock_check", "-console", "-nomenu"}},
        {"0.74_SVN", "false", "false", "true", {"-nolog", "-disable_numlock_check", "-noconsole"}},
        {"0.74_SVN", "true", "false", "true", {"-nolog", "-disable_numlock_check"}},
        {"0.74", "false", "true", "false", {"-nolog", "-disable_numlock_check", "-nomenu"}},
        {"0.74", "false", "false", "false", {"-nolog", "-disable_numlock_check", "-noconsole", "-nomenu"}},
    };
    for (const auto& c : cases) {
        ConfigTable settings = Defaults();
        SetChoice(settings, "waitonerror", c.waitOnError);
        SetChoice(settings, "logging", c.logging);
        SetChoice(settings, "Menu", c.menu);
        // Only the DOSBox-x cases set the version choice to match the build. The other builds keep
        // the default version.
        if (QLatin1String(c.build) == QLatin1String("DOSBox-x"))
            SetChoice(settings, "version", "DOSBox-x");
        EXPECT_EQ(DosboxArguments(c.build, Schema(), settings), c.arguments)
            << c.build << " " << c.waitOnError << " " << c.logging << " " << c.menu;
    }
}

// With waitonerror and logging off, a non-x build gets "-noconsole", as the start tests below
// expect.
ConfigTable ExampleSettings(const char* executer)
{
    ConfigTable settings = Defaults();
    SetChoice(settings, "version", executer);
    SetChoice(settings, "DirectX", "true");
    SetChoice(settings, "waitonerror", "false");
    SetChoice(settings, "logging", "false");
    SetChoice(settings, "Menu", "true");
    return settings;
}

TEST(PlannedDosboxStart, TheExampleStart)
{
    // The fourth argument is whether the debug program is present, and the fifth is the host case
    // that takes the DirectX driver. The position {true, "100", "50"} becomes SDL_VIDEO_WINDOW_POS
    // "100,50", listed after SDL_VIDEODRIVER.
    const DosboxStart start = PlanDosboxStart("0.74_SVN", Schema(), ExampleSettings("0.74_SVN"), false, true,
                                              DosboxWindowPosition{true, "100", "50"});
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start.build, "0.74_SVN");
    EXPECT_EQ(start.programFile, "dosbox.exe");
    EXPECT_EQ(start.arguments, (QStringList{"-nolog", "-disable_numlock_check", "-noconsole"}));
    EXPECT_EQ(start.environment,
              (QList<QPair<QString, QString>>{{"SDL_VIDEODRIVER", "directx"}, {"SDL_VIDEO_WINDOW_POS", "100,50"}}));
}

TEST(PlannedDosboxStart, TheEnvironmentDependsOnTheHostAndTheSettings)
{
    const ConfigTable settings = ExampleSettings("0.74_SVN");
    // Windows 8 and later (and every other system): no DirectX driver.
    const DosboxStart modern = PlanDosboxStart("0.74_SVN", Schema(), settings, false, false, {true, "100", "50"});
    EXPECT_EQ(modern.environment, (QList<QPair<QString, QString>>{{"SDL_VIDEO_WINDOW_POS", "100,50"}}));
    // The window box off: no position.
    const DosboxStart unplaced = PlanDosboxStart("0.74_SVN", Schema(), settings, false, false, {false, "100", "50"});
    EXPECT_TRUE(unplaced.environment.isEmpty());
    // The DOSBox-x build never takes the DirectX driver.
    const DosboxStart x = PlanDosboxStart("W95KR-x", Schema(), settings, false, true, {});
    EXPECT_EQ(x.build, "DOSBox-x");
    EXPECT_TRUE(x.environment.isEmpty());
}

TEST(PlannedDosboxStart, ADebugRunCarriesItsProgramArgumentsAndEnvironment)
{
    ConfigTable settings = ExampleSettings("0.74_SVN_new");
    SetChoice(settings, "logging", "true");
    // "W31KR" resolves to 0.74_SVN_new, and logging plus the present debug file picks
    // dosbox_debug.exe. Logging on also drops "-noconsole". A negative x is accepted and passed
    // through as "-8,0".
    const DosboxStart start = PlanDosboxStart("W31KR", Schema(), settings, true, false, {true, "-8", "0"});
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start.build, "0.74_SVN_new");
    EXPECT_EQ(start.programFile, "dosbox_debug.exe");
    EXPECT_EQ(start.arguments, (QStringList{"-nolog", "-disable_numlock_check"}));
    ASSERT_EQ(start.environment.size(), 1);
    EXPECT_EQ(start.environment[0], (QPair<QString, QString>{"SDL_VIDEO_WINDOW_POS", "-8,0"}));
}

TEST(PlannedDosboxStart, APositionThatIsNotTwoWholeNumbersIsRefused)
{
    // A line break, a shell sign, an empty coordinate and an inner blank each make the plan fail.
    // Only an optionally signed whole number passes, as the "-8" check after the loop shows.
    for (const auto& position : {DosboxWindowPosition{true, "100\r\ndel x", "50"}, DosboxWindowPosition{true, "100", "5&0"},
                                 DosboxWindowPosition{true, "", "50"}, DosboxWindowPosition{true, "1 00", "50"}}) {
        const DosboxStart start = PlanDosboxStart("0.74", Schema(), Defaults(), false, false, position);
        EXPECT_FALSE(start.ok()) << position.x.toStdString() << "," << position.y.toStdString();
    }
    EXPECT_TRUE(PlanDosboxStart("0.74", Schema(), Defaults(), false, false, {true, "-8", "0"}).ok());
}

} // namespace
