// Setting and reading the emulator window's place through a placer: which class is taken,
// which rule sizes it, and the real X11 placer on its own Xvfb with a real DOSBox.
#include "LaunchFixture.h"
#include "launch/DosboxStart.h"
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
    std::optional<FoundWindow> find(const WindowOwner&, const QList<int>& rows, const QString&) override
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
    std::optional<QPoint> corner(const FoundWindow& window) override { return QPoint(int(window.id), 0); }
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

// A DOSBox of the test's own on the session's display, placed by the environment it is given;
// killed when the test ends.
struct RealDosbox {
    qint64 pid = 0;
    RealDosbox(const QString& display, QList<QPair<QString, QString>> environment)
    {
        environment << qMakePair(QStringLiteral("DISPLAY"), display)
                    << qMakePair(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        pid = QtProgramStarter().startDetached(QStringLiteral("dosbox"), {}, QDir::tempPath(), environment);
    }
    ~RealDosbox()
    {
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    bool running() const { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }
    // The position the read button takes from its window once the window shows (framed by the
    // window manager when there is one); nothing when DOSBox ended first. The bound only ends a
    // run that hangs.
    std::optional<QPoint> readWhenShown(WindowPlacer& placer) const
    {
        const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
        while (running() && !deadline.hasExpired()) {
            if (placer.find(WindowOwner{pid, {}}, {}, {}))
                return ReadEmulatorWindowPos(placer, pid, {});
            QThread::msleep(50);
        }
        return std::nullopt;
    }
};

bool HaveX11Tools()
{
    for (const char* tool : {"Xvfb", "dosbox", "openbox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// The read button's position, given to the next run, starts DOSBox where it was: DOSBox places
// itself by the position (under a window manager its frame's corner), and the same corner is
// read back, run after run.
TEST_P(X11Placing, APositionReadBackStartsTheNextDosboxWhereItWas)
{
    if (!HaveX11Tools())
        GTEST_SKIP() << "no Xvfb, dosbox or openbox here";
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam())) << session.problem;
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    DosboxWindowPosition position{true, QStringLiteral("100"), QStringLiteral("50")};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const DosboxStart start =
            PlanDosboxStart(QStringLiteral("0.74"), launchtest::Schema(), launchtest::Defaults(), false, false, position);
        ASSERT_TRUE(start.ok()) << start.error.toStdString();
        const RealDosbox dosbox(session.display, start.environment);
        const std::optional<QPoint> corner = dosbox.readWhenShown(*placer);
        ASSERT_TRUE(corner.has_value()) << "no DOSBox window" << (dosbox.running() ? "" : "; DOSBox ended");
        EXPECT_EQ(*corner, QPoint(100, 50));
        position.x = QString::number(corner->x());
        position.y = QString::number(corner->y());
    }
}

// The placement of a launch whose window has not shown yet takes no other window of the same
// class: not one of another process opened before, by the launch's process or by its mark.
// The window of a program carrying the mark is the launch's, and it alone is placed.
TEST_P(X11Placing, AnotherProcesssWindowOfTheSameClassIsNotMoved)
{
    if (!HaveX11Tools())
        GTEST_SKIP() << "no Xvfb, dosbox or openbox here";
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam())) << session.problem;
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    const RealDosbox other(session.display, {{QStringLiteral("SDL_VIDEO_WINDOW_POS"), QStringLiteral("300,200")}});
    const std::optional<QPoint> before = other.readWhenShown(*placer);
    ASSERT_TRUE(before.has_value()) << "no DOSBox window";

    // The launch started a process that shows no window (yet).
    QProcess launched;
    launched.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(launched.waitForStarted());
    const QString mark = QStringLiteral("test-launch-mark");
    const EmulatorWindowPosition byPid{
        launched.processId(), QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("640x480"), false, {}, {}};
    EmulatorWindowPosition byMark = byPid;
    byMark.launchMark = mark;
    EXPECT_FALSE(SetEmulatorWindowPos(*placer, byPid));
    EXPECT_FALSE(SetEmulatorWindowPos(*placer, byMark));
    EXPECT_FALSE(EmulatorWindowAt(*placer, byMark));

    // The emulator the launch's program started carries the mark.
    const RealDosbox own(session.display, {{QString::fromLatin1(kLaunchMarkVariable), mark}});
    ASSERT_TRUE(own.readWhenShown(*placer).has_value()) << "no DOSBox window";
    EXPECT_FALSE(SetEmulatorWindowPos(*placer, byPid)); // nor its window by the pid alone
    ASSERT_TRUE(SetEmulatorWindowPos(*placer, byMark));
    // The window manager moves it in its time; the bound only ends a run that hangs.
    const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
    while (!EmulatorWindowAt(*placer, byMark) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(ReadEmulatorWindowPos(*placer, own.pid, {}), QPoint(100, 50));
    EXPECT_EQ(ReadEmulatorWindowPos(*placer, other.pid, {}), before);
    launched.kill();
    launched.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(X11, X11Placing, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "openbox" : "noWindowManager";
});

} // namespace
