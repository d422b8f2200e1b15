// The place buttons of the options page after launches of several families: the window of
// the launch that placed it last, else the emulator window found as before any launch.
#include "launch/LaunchDispatcher.h"
#include "launch/LaunchHome.h"
#include "platform/WindowPlacer.h"
#include "support/FakeWindowsPrograms.h"
#include "ui/InfoPane.h"
#include "ui/WindowLaunchUi.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

int RowOf(const char* windowClass)
{
    for (int i = 0; i < EmulatorWindowRows().size(); ++i) {
        if (EmulatorWindowRows()[i].windowClass == QLatin1String(windowClass))
            return i;
    }
    return -1;
}

// Emulator windows on a screen, found as the session's placer finds them: by the owner's
// process first, then by class in the rows' order, only among the windows carrying the
// owner's mark when there is an owner; moved where they are placed.
struct ScreenOfWindows : WindowPlacer {
    struct Window {
        qint64 pid = 0;
        int row = -1;
        QString mark;
        bool open = true;
        QPoint corner;
    };
    QList<Window> windows; // a window's id is its index plus one

    int show(qint64 pid, int row, const QString& mark = {})
    {
        windows << Window{pid, row, mark, true, QPoint(300, 200)};
        return static_cast<int>(windows.size()) - 1;
    }
    std::optional<FoundWindow> find(const WindowOwner& owner, const QList<int>& rows, const QString&) override
    {
        for (int i = 0; owner.pid > 0 && i < windows.size(); ++i) {
            if (windows[i].open && windows[i].pid == owner.pid)
                return found(i);
        }
        for (int row : rows) {
            for (int i = 0; i < windows.size(); ++i) {
                const Window& w = windows[i];
                if (w.open && w.row == row && (!owner.known() || (!owner.mark.isEmpty() && w.mark == owner.mark)))
                    return found(i);
            }
        }
        return std::nullopt;
    }
    bool place(const FoundWindow& window, const WindowGeometry& geometry) override
    {
        windows[static_cast<int>(window.id) - 1].corner = QPoint(geometry.x, geometry.y);
        return true;
    }
    std::optional<QPoint> corner(const FoundWindow& window) override
    {
        return windows[static_cast<int>(window.id) - 1].corner;
    }

private:
    FoundWindow found(int index) const
    {
        FoundWindow window;
        window.id = static_cast<quint64>(index) + 1;
        window.row = windows[index].row;
        return window;
    }
};

struct WindowPlaceAfterLaunches : launchtest::LaunchHome {
    FakeWindowsRunner windows;
    FakeRegistry registry;

    WindowPlaceAfterLaunches()
    {
        // A console emulator under Wine, and a DOS game on a DOSBox build of this system.
        home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
        home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
        addGame(QStringLiteral("Mario"), executerLine(QStringLiteral("SNES9X")));
        home.write(QStringLiteral("Games/Mario/MARIO.ZIP"), "PK");
        addNativeBuild(QStringLiteral("0.74_SVN"));
        addGame(QStringLiteral("Doom"), executerLine(QStringLiteral("0.74_SVN")));
        rescan();
    }
    LaunchOutcome launch(LaunchDispatcher& dispatcher, const QString& folder, const QStringList& startEntries = {})
    {
        makeCurrent(folder);
        return dispatcher.RunCurrentGame(startEntries);
    }
    // The mark the last launch handed its programs.
    QString lastMark() const
    {
        for (const auto& [name, value] : starter.all.last().environment) {
            if (name == QLatin1String(kLaunchMarkVariable))
                return value;
        }
        return {};
    }
};

TEST_F(WindowPlaceAfterLaunches, TheButtonsMoveTheDosboxWindowOnceTheWineLaunchsWindowIsNotTheLastOrIsGone)
{
    const struct Case {
        const char* what;
        bool dosboxFirst;     // DOSBox was launched before the emulator under Wine, else after it
        bool wineWindowOpen;  // the Wine emulator's window is still there when the buttons are used
        bool wineWindowMoves; // else the DOSBox window moves
    } cases[] = {
        {"DOSBox launched after, the Wine emulator still open", false, true, false},
        {"DOSBox launched after, the Wine emulator closed", false, false, false},
        {"DOSBox open from before, the Wine emulator closed", true, false, false},
        {"DOSBox open from before, the Wine emulator still open: the last launch's window", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InfoPane pane;
        pane.setDosboxOptions(QStringLiteral("100"), QStringLiteral("50"), 0, 0);
        auto screenOwned = std::make_unique<ScreenOfWindows>();
        ScreenOfWindows& screen = *screenOwned;
        WindowLaunchUi launchUi(nullptr, state, pane, {}, std::move(screenOwned));
        LaunchDispatcher dispatcher(state, launchUi, prompter, starter, installer,
                                    WindowsServices{windows, registry, [](int, std::function<void()> later) { later(); }});
        int dosbox = -1;
        const auto runDosbox = [&] {
            ASSERT_TRUE(launch(dispatcher, QStringLiteral("Doom"), {QStringLiteral("GAME.EXE")}).started())
                << prompter.told.join(QLatin1Char('|')).toStdString();
            dosbox = screen.show(9001, RowOf("SDL_app"));
        };
        if (c.dosboxFirst)
            runDosbox();
        // Under Wine the emulator's window is of a process the launch's program started.
        ASSERT_TRUE(launch(dispatcher, QStringLiteral("Mario")).started())
            << prompter.told.join(QLatin1Char('|')).toStdString();
        const int wine = screen.show(9002, RowOf("Snes9X: WndClass"), lastMark());
        ASSERT_FALSE(screen.windows[wine].mark.isEmpty());
        if (!c.dosboxFirst)
            runDosbox();
        screen.windows[wine].open = c.wineWindowOpen;

        pane.findChild<QPushButton*>(QStringLiteral("cmdMoveDosbox_2"))->click(); // one to the right
        const int moved = c.wineWindowMoves ? wine : dosbox;
        const int still = c.wineWindowMoves ? dosbox : wine;
        EXPECT_EQ(screen.windows[moved].corner, QPoint(101, 50));
        EXPECT_EQ(screen.windows[still].corner, QPoint(300, 200));
        pane.findChild<QPushButton*>(QStringLiteral("cmdSetPos"))->click();
        pane.findChild<QPushButton*>(QStringLiteral("cmdMoveDosbox_3"))->click(); // one down
        EXPECT_EQ(screen.windows[moved].corner, QPoint(101, 51));
        EXPECT_EQ(screen.windows[still].corner, QPoint(300, 200));
    }
}

} // namespace
