// Which paths a Windows program can open by the name it is handed, and which start of a run
// names one it cannot.
#include "launch/HostPaths.h"
#include "launch/RunPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(HostPaths, WindowsOpensOnlyPathsWhoseNamesWindowsCanHold)
{
    struct Case {
        const char* path;
        bool host;  // as WindowsCanOpen takes it: a host path in Qt form
        bool spelt; // as WindowsCanOpenSpelt takes it: spelt for a Windows program
    };
    const Case cases[] = {
        {"/home/me/Games/Mario/MARIO.ZIP", true, true},
        {"/home/me/Games/마리오 (1991)/a b.zip", true, true},
        {"C:/Games/Mario", true, true},
        {"Z:\\home\\me\\Games\\Mario", false, true},
        {"Z:", true, true},
        {"", true, true},
        {"/home/me/Games/Ma\"rio/MARIO.ZIP", false, false},
        {"Z:\\home\\Ma\"rio", false, false},
        {"/home/me/Games/Ask?", false, false},
        {"/home/me/Games/All*", false, false},
        {"/home/me/Games/a<b", false, false},
        {"/home/me/Games/a>b", false, false},
        {"/home/me/Games/a|b", false, false},
        {"/home/me/Games/Part: Two", false, false},
        {"Z:\\a:b", false, false},
        {"C:/Games/a:b", false, false},
        {"1:/Games", false, false},
        {"/home/me/Games/back\\slash", false, true},
        {"/home/me/Games/tab\there", false, false},
        {"/home/me/Games/line\nbreak", false, false},
        {"/home/me/Games/Doom./DOOM.EXE", false, false},
        {"Z:\\home\\me\\Games\\Castle \\CASTLE.EXE", false, false},
        {"/home/me/Games/con/GAME.EXE", false, false},
        {"/home/me/Games/Game/NUL.exe", false, false},
        {"Z:\\Games\\COM1.txt", false, false},
        {"/home/me/Games/Doom.2/../Console/COM10", true, true},
        {"/home/me/Games/Doom/", true, true},
        {"//server/share/Game", true, true},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(WindowsCanOpen(path), c.host) << c.path;
        EXPECT_EQ(WindowsCanOpenSpelt(path), c.spelt) << c.path;
    }
}

TEST(HostPaths, AStartNamesThePathItsProgramCannotOpen)
{
    WindowsStart direct;
    direct.file = QStringLiteral("/opt/K/Emul/SNES9X/SNES9X.EXE");
    direct.workingFolder = QStringLiteral("/opt/K/Emul/SNES9X");
    direct.arguments = {QStringLiteral("Z:\\srv\\Games\\Mario\\MARIO.ZIP")};
    EXPECT_EQ(UnopenableWindowsPath(direct), QString());
    direct.arguments = {QStringLiteral("Z:\\srv\\Games\\Ma\"rio\\MARIO.ZIP")};
    EXPECT_EQ(UnopenableWindowsPath(direct), direct.arguments[0]);

    WindowsStart shell;
    shell.form = WindowsStart::Form::ShellOpen;
    shell.file = QStringLiteral("/srv/Games/Ma\"rio/GAME.EXE");
    shell.workingFolder = QStringLiteral("/srv/Games/Ma\"rio");
    EXPECT_EQ(UnopenableWindowsPath(shell), shell.file);
    shell.file = QStringLiteral("/opt/K/Tools/tool.exe");
    EXPECT_EQ(UnopenableWindowsPath(shell), shell.workingFolder);
    // A parameter text is the program's own to read ("::" and "||" separate its parts).
    shell.workingFolder = QStringLiteral("/opt/K/Tools");
    shell.parameters = QStringLiteral("Z:\\srv\\Games\\Pc98::A.HDI||B.FDI");
    EXPECT_EQ(UnopenableWindowsPath(shell), QString());
}

// The refusal names the one name at fault and why, whether it is the game folder, a folder
// of it or the file, in a host path or one spelt for Windows.
TEST(HostPaths, TheNameAtFaultIsNamed)
{
    const struct {
        const char* path;
        bool spelt;
        const char* name;
        WindowsNameFault fault;
    } cases[] = {
        {"/srv/Games/Doom./DOOM.EXE", false, "Doom.", WindowsNameFault::EndsInDotOrBlank},
        {"/srv/Games/Doom/con.exe", false, "con.exe", WindowsNameFault::DeviceName},
        {"/srv/Games/Ma\"rio/lpt1", false, "Ma\"rio", WindowsNameFault::UnfitCharacter},
        {"/srv/Games/a\\b", false, "a\\b", WindowsNameFault::UnfitCharacter},
        {"Z:\\srv\\Games\\Castle \\C.IMG", true, "Castle ", WindowsNameFault::EndsInDotOrBlank},
        {"Z:\\srv\\Aux\\C.IMG", true, "Aux", WindowsNameFault::DeviceName},
        {"Z:\\srv\\Games\\Doom", true, "", WindowsNameFault::None},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const WindowsNameAtFault found = c.spelt ? WindowsNameFaultInSpelt(path) : WindowsNameFaultIn(path);
        EXPECT_EQ(found.name, QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(found.fault, c.fault) << c.path;
    }
}

// Paths a plan hands its Windows programs through files, registry values and parameter texts
// count as much as those of its starts.
TEST(HostPaths, APlanNamesAHandedPathItsProgramsCannotOpen)
{
    RunPlan plan;
    WindowsStart start;
    start.form = WindowsStart::Form::ShellOpen;
    start.file = QStringLiteral("/opt/K/Emul/np21nt/NP21Launcher.exe");
    start.workingFolder = QStringLiteral("/opt/K/Emul/np21nt");
    start.parameters = QStringLiteral("Z:\\srv\\Games\\Pc98.::A.HDI");
    plan.windowsStarts << PlannedStart{start};
    plan.windowsPaths << QStringLiteral("/srv/Games/Pc98") << QStringLiteral("/srv/Games/Pc98/A.HDI");
    EXPECT_FALSE(FindUnopenablePath(plan));

    plan.windowsPaths << QStringLiteral("/srv/Games/Pc98/nul.hdi");
    std::optional<UnopenablePath> found = FindUnopenablePath(plan);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, QStringLiteral("/srv/Games/Pc98/nul.hdi"));
    EXPECT_EQ(found->name.name, QStringLiteral("nul.hdi"));
    EXPECT_EQ(found->name.fault, WindowsNameFault::DeviceName);

    // A start's own path comes first.
    plan.windowsStarts[0].start.workingFolder = QStringLiteral("/opt/K./Emul");
    found = FindUnopenablePath(plan);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name.name, QStringLiteral("K."));
}

} // namespace
