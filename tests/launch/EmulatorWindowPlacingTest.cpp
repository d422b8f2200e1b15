// Setting and reading the emulator window's place through a placer: which class is taken,
// which rule sizes it, and the real X11 placer on its own Xvfb with a real DOSBox.
#include "LaunchFixture.h"
#include "launch/EmulatorWindowPlacing.h"
#include "launch/LaunchPorts.h"
#include "X11Session.h"
#include "support/RequiredTool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

// Windows of the given rows are there, each with an 8-pixel side and a 31-pixel top frame.
struct FakePlacer : WindowPlacer {
    QList<int> present;
    QList<int> asked;
    QList<WindowGeometry> placed;
    std::optional<FoundWindow> find(qint64, const QList<int>& rows, const QString&) override
    {
        asked = rows;
        for (int row : rows) {
            if (present.contains(row))
                return FoundWindow{static_cast<quint64>(row + 1), row, 8, 31};
        }
        return std::nullopt;
    }
    bool place(const FoundWindow&, const WindowGeometry& geometry) override
    {
        placed << geometry;
        return true;
    }
    std::optional<QPoint> clientCorner(const FoundWindow& window) override { return QPoint(int(window.id), 0); }
};

int RowOf(const char* windowClass)
{
    for (int i = 0; i < EmulatorWindowRows().size(); ++i) {
        if (EmulatorWindowRows()[i].windowClass == QLatin1String(windowClass))
            return i;
    }
    return -1;
}

TEST(EmulatorWindowPlacing, TheFirstClassInOrderIsPlacedByItsRule)
{
    FakePlacer placer;
    placer.present = {RowOf("KegaClass"), RowOf("SDL_app")};
    EmulatorWindowPosition position{0, QStringLiteral("100"), QStringLiteral("50abc"), QStringLiteral("640x480"), false, {}};
    ASSERT_TRUE(SetEmulatorWindowPos(placer, position));
    ASSERT_EQ(placer.placed.size(), 1);
    EXPECT_EQ(placer.placed[0].x, 92);
    EXPECT_EQ(placer.placed[0].y, 19);
    EXPECT_FALSE(placer.placed[0].resize); // the SDL window is only moved

    placer.present = {RowOf("KegaClass")};
    ASSERT_TRUE(SetEmulatorWindowPos(placer, position));
    EXPECT_TRUE(placer.placed[1].resize);
    EXPECT_EQ(placer.placed[1].outerWidth, 656);
    EXPECT_EQ(placer.placed[1].outerHeight, 519);

    // The read button does not take the classes after the fifth.
    placer.present = {RowOf("NP2-MainWindow")};
    EXPECT_FALSE(ReadEmulatorWindowPos(placer, 0, {}));
    EXPECT_EQ(placer.asked.size(), 5);
    EXPECT_TRUE(SetEmulatorWindowPos(placer, position));
    placer.present.clear();
    EXPECT_FALSE(SetEmulatorWindowPos(placer, position));
}

TEST(EmulatorWindowPlacing, TheTimerRunsAfterTheChosenDelayOnlyWithTheSwitchOn)
{
    struct Case {
        bool on;
        int index;
        int interval;
        bool armed;
    };
    for (const Case& c :
         {Case{true, 4, 5000, true}, Case{false, 4, 5000, false}, Case{true, -1, 0, false}, Case{true, 0, 1000, true}}) {
        const PlacementTimer timer = ArmWindowPlacementTimer(c.on, c.index);
        EXPECT_EQ(timer.intervalMs, c.interval) << c.index;
        EXPECT_EQ(timer.armed, c.armed) << c.on << c.index;
        // A late window is looked for again, often and for a bounded time.
        EXPECT_GT(timer.retryMs, 0);
        EXPECT_LE(timer.retryMs, 1000);
        EXPECT_GE(timer.retryForMs, 10000);
        EXPECT_LE(timer.retryForMs, 60000);
    }
    // The launched game's size and 16:10 switch come from the settings it ran with.
    const OptionSchema& schema = launchtest::Schema();
    ConfigTable settings = launchtest::Defaults();
    launchtest::SetChoice(settings, QStringLiteral("windowresolution"), QStringLiteral("1280x1024"));
    SetOptionValue(settings, kSixteenTenSwitch, QStringLiteral("1"));
    WindowToPlace window;
    SizeWindowBySettings(window, schema, settings);
    const EmulatorWindowPosition position =
        LaunchedGamePlacement(7, QStringLiteral("1"), QStringLiteral("2"), window, QStringLiteral("/p"));
    EXPECT_EQ(position.resolution, QStringLiteral("1280x1024"));
    EXPECT_TRUE(position.sixteenTen);
    EXPECT_EQ(position.pid, 7);
}

TEST(EmulatorWindowPlacing, ProgramsOfAPackFolderAreToldByTheirPath)
{
    EXPECT_TRUE(LiesIn(QStringLiteral("Z:\\opt\\K\\Emul\\SNES9X\\SNES9X.EXE"), QStringLiteral("/opt/K/Emul/snes9x")));
    EXPECT_TRUE(LiesIn(QStringLiteral("/opt/K/Executer/0.74/dosbox"), QStringLiteral("/opt/K/Executer")));
    EXPECT_FALSE(LiesIn(QStringLiteral("/opt/K/Executer2/dosbox"), QStringLiteral("/opt/K/Executer")));
    EXPECT_FALSE(LiesIn(QStringLiteral("C:\\x.exe"), QStringLiteral("/opt")));
}

class X11Placing : public ::testing::TestWithParam<bool> {};

TEST_P(X11Placing, ARealDosboxIsFoundByItsProcessPlacedAndReadBack)
{
    for (const char* tool : {"Xvfb", "dosbox", "openbox"}) {
        SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << "no " << tool << " here";
    }
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam())) << session.problem;
    QtProgramStarter starter;
    const qint64 pid = starter.startDetached(QStringLiteral("dosbox"), {}, QDir::tempPath(),
                                             {{QStringLiteral("DISPLAY"), session.display},
                                              {QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy")}});
    ASSERT_NE(pid, 0);
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    const EmulatorWindowPosition position{pid, QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("640x480"), false,
                                          {}};
    std::optional<QPoint> corner;
    // The window shows when DOSBox is ready, and the window manager frames it in its time;
    // a DOSBox that ended will show none. The bound only ends a run that hangs.
    const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
    bool running = true;
    while (!deadline.hasExpired() && (running = ::kill(static_cast<pid_t>(pid), 0) == 0)) {
        if (SetEmulatorWindowPos(*placer, position)) {
            corner = ReadEmulatorWindowPos(*placer, pid, {});
            if (corner == QPoint(100, 50))
                break;
        }
        QThread::msleep(200);
    }
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(corner.has_value()) << "no DOSBox window found" << (running ? "" : "; DOSBox ended");
    EXPECT_EQ(*corner, QPoint(100, 50));
}

INSTANTIATE_TEST_SUITE_P(X11, X11Placing, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "openbox" : "noWindowManager";
});

} // namespace
