// The window placement timer of the main window against a real X server: an emulator whose
// window shows only after the timer first fired is still placed.
#include "launch/EmulatorWindowPlacing.h"
#include "launch/LaunchPorts.h"
#include "launch/X11Session.h"
#include "library/AppState.h"
#include "platform/WindowPlacer.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "support/RequiredTool.h"
#include "support/TestFolder.h"
#include "support/WindowTestHelpers.h"
#include "ui/InfoPane.h"
#include "ui/WindowLaunchUi.h"

#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

class X11WindowLaunchUi : public ::testing::TestWithParam<bool> {};

TEST_P(X11WindowLaunchUi, AnEmulatorWindowThatShowsLateIsStillPlaced)
{
    for (const char* tool : {"Xvfb", "dosbox", "openbox"}) {
        SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << "no " << tool << " here";
    }
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(GetParam()));
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", session.display.toLocal8Bit());

    TestFolder home;
    AppState state;
    state.paths = AppPaths(home.root());
    state.gOptionSchema =
        LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("SoundFont")));
    InfoPane pane;
    // The delays the window's texts fill in, in seconds.
    pane.findChild<QComboBox*>(QStringLiteral("cmbDosboxMove"))->addItems({QStringLiteral("1"), QStringLiteral("2")});
    pane.setDosboxOptions(QStringLiteral("100"), QStringLiteral("50"), 1, 0); // placed after one second
    WindowLaunchUi ui(nullptr, state, pane, {});
    if (display.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);

    // Found by its window class, as a window under Wine is: the started process is not the
    // one that shows it. The window comes well after the timer's first look.
    WindowToPlace window;
    window.place = true;
    SizeWindowBySettings(window, state.gOptionSchema, FillDefaultConfig(state.gOptionSchema));
    ui.armWindowPlacement(0, window);
    QtProgramStarter starter;
    qint64 pid = 0;
    QTimer::singleShot(2500, [&] {
        pid = starter.startDetached(QStringLiteral("dosbox"), {}, QDir::tempPath(),
                                    {{QStringLiteral("DISPLAY"), session.display},
                                     {QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy")}});
    });
    const std::unique_ptr<WindowPlacer> placer = MakeWindowPlacer(session.display);
    const bool placed =
        SpinUntil([&] { return pid != 0 && ReadEmulatorWindowPos(*placer, pid, home.root()) == QPoint(100, 50); }, 30000);
    if (pid != 0)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_NE(pid, 0);
    EXPECT_TRUE(placed);
}

INSTANTIATE_TEST_SUITE_P(X11, X11WindowLaunchUi, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "openbox" : "noWindowManager";
                         });

} // namespace
