// Setting and reading the emulator window's place through a placer: which class is taken,
// which rule sizes it, and the real X11 placer on its own Xvfb with a real DOSBox.
#include "LaunchFixture.h"
#include "launch/DosboxStart.h"
#include "launch/EmulatorWindowPlacing.h"
#include "launch/LaunchPorts.h"
#include "X11Session.h"
#include "support/RequiredTool.h"
#include "support/TestFolder.h"
#include "support/WindowManagerProbe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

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

// The first of the programs the real window cases run that is not on the search path; empty
// when all are.
std::string MissingX11Tool()
{
    for (const char* tool : {"Xvfb", "dosbox", "openbox"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return tool;
    }
    return {};
}

// Without their programs the real window cases below skip; under tools/run-tests, which
// requires the tools, each of them fails instead. They run here in a copy of this program
// whose search path is an empty folder.
TEST(EmulatorWindowPlacing, TheRealWindowCasesFailWithoutTheirProgramsOnlyWhenTheToolsAreRequired)
{
    const TestFolder emptyPath;
    for (const bool required : {true, false}) {
        SCOPED_TRACE(required);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), emptyPath.root());
        env.insert(QStringLiteral("KELVORUNDA_REQUIRE_TOOLS"), required ? QStringLiteral("1") : QStringLiteral("0"));
        QProcess cases;
        cases.setProcessEnvironment(env);
        cases.setProcessChannelMode(QProcess::MergedChannels);
        cases.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=X11/X11Placing.*")});
        // The bound only ends a copy that hangs.
        const bool ended = cases.waitForFinished(launchtest::X11Session::kStartBoundMs);
        if (!ended) {
            cases.kill();
            cases.waitForFinished();
        }
        const std::string said = cases.readAll().toStdString();
        ASSERT_TRUE(ended) << "the copy did not end; it said:\n" << said;
        EXPECT_NE(said.find("[  PASSED  ] 0 tests"), std::string::npos) << said;
        EXPECT_EQ(said.find("[  SKIPPED ]") == std::string::npos, required) << said;
        EXPECT_EQ(said.find("[  FAILED  ]") != std::string::npos, required) << said;
        EXPECT_EQ(cases.exitStatus() == QProcess::NormalExit && cases.exitCode() == 0, !required) << said;
    }
}

// A DOSBox of the test's own on the session's display, started with the environment it is
// given (and a home in its own folder). It is our child, so that its end is seen at once and
// what it said is kept for the report of a test that gives up; killed when the test ends.
class RealDosbox {
public:
    RealDosbox(const QString& display, const QList<QPair<QString, QString>>& environment)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("HOME"), m_folder.root());
        for (const auto& [name, value] : environment)
            env.insert(name, value);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_folder.root());
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_folder.path(QStringLiteral("dosbox.out")));
        m_display = display.toStdString();
        m_process.start(QStringLiteral("dosbox"), {});
        if (m_process.waitForStarted())
            m_pid = m_process.processId();
    }
    ~RealDosbox()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    RealDosbox(const RealDosbox&) = delete;
    RealDosbox& operator=(const RealDosbox&) = delete;

    // Kept after DOSBox ended, for the report.
    qint64 pid() const { return m_pid; }
    bool running() { return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0); }
    // Waits up to `ms`, less when DOSBox ends.
    void pause(int ms) { m_process.waitForFinished(ms); }

    // The position the read button takes from its window once the window shows (framed by the
    // window manager when there is one); nothing when DOSBox ended first. The bound only ends a
    // run that hangs.
    std::optional<QPoint> readWhenShown(WindowPlacer& placer)
    {
        const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
        while (running() && !deadline.hasExpired()) {
            if (placer.find(WindowOwner{pid(), {}}, {}, {}))
                return ReadEmulatorWindowPos(placer, pid(), {});
            pause(50);
        }
        return std::nullopt;
    }

    // For a test that gives up: whether DOSBox runs, what it said, and the display's windows.
    std::string seen()
    {
        std::string text = "DOSBox (pid " + std::to_string(pid()) + ") ";
        if (running())
            text += "runs";
        else if (m_process.error() == QProcess::FailedToStart)
            text += "did not start: " + m_process.errorString().toStdString();
        else if (m_process.exitStatus() == QProcess::CrashExit)
            text += "was ended by a signal";
        else
            text += "ended with exit code " + std::to_string(m_process.exitCode());
        return text + "\nDOSBox said:\n" + m_folder.read(QStringLiteral("dosbox.out")).toStdString() + "\nthe display "
               + m_display + " shows:\n" + DescribeWindows(m_display);
    }

private:
    TestFolder m_folder;
    QProcess m_process;
    qint64 m_pid = 0;
    std::string m_display;
};

class X11Placing : public ::testing::TestWithParam<bool> {};

TEST_P(X11Placing, ARealDosboxIsFoundByItsProcessPlacedAndReadBack)
{
    const std::string missing = MissingX11Tool();
    SKIP_WITHOUT_TOOL(missing.empty()) << "no " << missing << " here";
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam())) << session.problem;
    RealDosbox dosbox(session.display, {});
    ASSERT_NE(dosbox.pid(), 0) << dosbox.seen();
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    const EmulatorWindowPosition position{
        dosbox.pid(), QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("640x480"), false, {}};
    std::optional<QPoint> corner;
    // The window shows when DOSBox is ready, and the window manager frames it in its time;
    // a DOSBox that ended will show none. The bound only ends a run that hangs.
    const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
    while (!deadline.hasExpired() && dosbox.running()) {
        if (SetEmulatorWindowPos(*placer, position)) {
            corner = ReadEmulatorWindowPos(*placer, dosbox.pid(), {});
            if (corner == QPoint(100, 50))
                break;
        }
        dosbox.pause(200);
    }
    ASSERT_TRUE(corner.has_value()) << "no DOSBox window found\n" << dosbox.seen();
    EXPECT_EQ(*corner, QPoint(100, 50)) << dosbox.seen();
}

// The read button's position, given to the next run, starts DOSBox where it was: DOSBox places
// itself by the position (under a window manager its frame's corner), and the same corner is
// read back, run after run.
TEST_P(X11Placing, APositionReadBackStartsTheNextDosboxWhereItWas)
{
    const std::string missing = MissingX11Tool();
    SKIP_WITHOUT_TOOL(missing.empty()) << "no " << missing << " here";
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam())) << session.problem;
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    DosboxWindowPosition position{true, QStringLiteral("100"), QStringLiteral("50")};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const DosboxStart start =
            PlanDosboxStart(QStringLiteral("0.74"), launchtest::Schema(), launchtest::Defaults(), false, false, position);
        ASSERT_TRUE(start.ok()) << start.error.toStdString();
        RealDosbox dosbox(session.display, start.environment);
        const std::optional<QPoint> corner = dosbox.readWhenShown(*placer);
        ASSERT_TRUE(corner.has_value()) << "no DOSBox window\n" << dosbox.seen();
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
    const std::string missing = MissingX11Tool();
    SKIP_WITHOUT_TOOL(missing.empty()) << "no " << missing << " here";
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam())) << session.problem;
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    RealDosbox other(session.display, {{QStringLiteral("SDL_VIDEO_WINDOW_POS"), QStringLiteral("300,200")}});
    const std::optional<QPoint> before = other.readWhenShown(*placer);
    ASSERT_TRUE(before.has_value()) << "no DOSBox window\n" << other.seen();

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
    RealDosbox own(session.display, {{QString::fromLatin1(kLaunchMarkVariable), mark}});
    ASSERT_TRUE(own.readWhenShown(*placer).has_value()) << "no DOSBox window\n" << own.seen();
    EXPECT_FALSE(SetEmulatorWindowPos(*placer, byPid)); // nor its window by the pid alone
    ASSERT_TRUE(SetEmulatorWindowPos(*placer, byMark));
    // The window manager moves it in its time; the bound only ends a run that hangs.
    const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
    while (!EmulatorWindowAt(*placer, byMark) && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(ReadEmulatorWindowPos(*placer, own.pid(), {}), QPoint(100, 50)) << own.seen();
    EXPECT_EQ(ReadEmulatorWindowPos(*placer, other.pid(), {}), before) << other.seen();
    launched.kill();
    launched.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(X11, X11Placing, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "openbox" : "noWindowManager";
});

} // namespace
