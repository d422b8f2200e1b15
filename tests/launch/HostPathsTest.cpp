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

} // namespace
