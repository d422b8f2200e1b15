// A run that would hand a Windows program a name Windows cannot hold (a character it refuses,
// a dot or blank at the end, a device name) is refused on every road under Wine before
// anything is written, started or recorded; names close to those still run.
#include "LaunchHome.h"
#include "core/BuiltInTexts.h"
#include "launch/LaunchDispatcher.h"
#include "library/GameFolderNames.h"
#include "support/FakeWindowsPrograms.h"

#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using namespace launchtest;

// A road under Wine: its executer, and the game files it needs in a game folder besides
// the image a test may name.
struct Road {
    const char* executer;
    const char* image; // the file handed to the emulator, by its default name
    QList<QPair<const char*, QByteArray>> others;
};

QByteArray PcemMachine()
{
    QByteArray lines;
    for (int i = 0; i < 30; ++i)
        lines += "line\r\n";
    return lines;
}

const Road kRoads[] = {
    {"PCem", "C_DRIVE.IMG", {{"GAME.CFG", PcemMachine()}, {"GAME.NVR", "nvram"}}},
    {"NP21", "GAME.HDI", {}},
    {"M88", "GAME.D88", {}},
    {"ANEX86", "GAME.HDI", {}},
};

struct WindowsNamesDispatch : LaunchHome {
    FakeWindowsRunner windows;
    FakeRegistry registry;

    WindowsNamesDispatch()
    {
        home.write(QStringLiteral("Emul/np21nt/default.ini"), "[NekoProject21]\r\nHDD1FILE=\r\n");
        home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\\\anex86\"\n");
    }
    WindowsServices services()
    {
        return WindowsServices{windows, registry, [](int, std::function<void()> later) { later(); }};
    }
    // A game of the road in `folder`, its image named `image` (the road's own when empty).
    void addRoadGame(const Road& road, const QString& folder, const QString& image = {})
    {
        home.write(QStringLiteral("Games/%1/DosBox/edit.conf").arg(folder),
                   executerLine(QString::fromLatin1(road.executer)));
        home.write(QStringLiteral("Games/%1/%2").arg(folder, image.isEmpty() ? QString::fromLatin1(road.image) : image),
                   "image");
        for (const auto& [name, bytes] : road.others)
            home.write(QStringLiteral("Games/%1/%2").arg(folder, QString::fromLatin1(name)), bytes);
        rescan();
        makeCurrent(folder);
    }
    // Every file of the program folder with its bytes: what a run wrote shows as a change.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        QDirIterator it(home.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            all[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
        }
        return all;
    }
    void forget(const QString& folder)
    {
        QDir(home.path(QStringLiteral("Games/") + folder)).removeRecursively();
        state.gRecentGames = {};
        prompter.told.clear();
        starter.starts = 0;
        windows.checked.clear();
        registry.values.clear();
        ui.armed.clear();
    }
    // The launch is refused with the reason naming `name`, having written, started, asked
    // Wine and recorded nothing.
    void expectRefused(const QStringList& entries, const QString& name, WindowsNameFault fault, bool korean)
    {
        const QMap<QString, QByteArray> before = files();
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
        EXPECT_EQ(dispatcher.RunCurrentGame(entries).status, LaunchOutcome::Status::Refused);
        ASSERT_EQ(prompter.told.size(), 1) << prompter.told.join(QLatin1Char('|')).toStdString();
        const QString told = prompter.told[0];
        EXPECT_TRUE(told.startsWith(BuiltInText(BuiltIn::WindowsCannotOpenPath, korean).section(QStringLiteral("%1"), 0, 0)))
            << told.toStdString();
        EXPECT_TRUE(told.contains(WindowsNameFaultText(fault, name, korean))) << told.toStdString();
        QStringList changed;
        const QMap<QString, QByteArray> after = files();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // Default.conf is the program's own, made at its first launch of any game.
            if (before.value(it.key(), "(none)") != it.value() && it.key() != home.path(QStringLiteral("Default.conf")))
                changed << it.key();
        }
        EXPECT_EQ(changed, QStringList{}) << changed.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(registry.values.isEmpty());
        EXPECT_EQ(starter.starts, 0);
        EXPECT_TRUE(windows.checked.isEmpty());
        EXPECT_TRUE(state.gRecentGames[0].isEmpty());
        EXPECT_TRUE(ui.armed.isEmpty());
    }
    void expectStarted(const QStringList& entries, const QString& folder)
    {
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
        const LaunchOutcome outcome = dispatcher.RunCurrentGame(entries);
        ASSERT_TRUE(outcome.started()) << prompter.told.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(starter.starts, 1);
        EXPECT_FALSE(windows.checked.isEmpty());
        EXPECT_EQ(state.gRecentGames[0].folder, folder);
    }
    void edition(bool korean)
    {
        state.gUiText = LoadLanguageFile(
            kData + (korean ? QStringLiteral("/Korean/language.dat") : QStringLiteral("/English/language.dat")));
    }
};

struct BadName {
    const char* name;
    WindowsNameFault fault;
};

const BadName kBadFolders[] = {
    {"Doom.", WindowsNameFault::EndsInDotOrBlank}, {"Castle ", WindowsNameFault::EndsInDotOrBlank},
    {"con", WindowsNameFault::DeviceName},         {"AUX", WindowsNameFault::DeviceName},
    {"Nul.old", WindowsNameFault::DeviceName},     {"COM1", WindowsNameFault::DeviceName},
    {"lpt9.txt", WindowsNameFault::DeviceName},    {"Prn", WindowsNameFault::DeviceName},
    {"Ma\"ker", WindowsNameFault::UnfitCharacter}, {"Star*", WindowsNameFault::UnfitCharacter},
    {"Ys?", WindowsNameFault::UnfitCharacter},     {"a<b", WindowsNameFault::UnfitCharacter},
};

TEST_F(WindowsNamesDispatch, AGameFolderWindowsCannotHoldIsRefusedOnEveryEmulatorRoad)
{
    bool korean = false;
    for (const Road& road : kRoads) {
        for (const BadName& bad : kBadFolders) {
            const QString folder = QString::fromUtf8(bad.name);
            SCOPED_TRACE(std::string(road.executer) + " in \"" + bad.name + "\"");
            korean = !korean;
            edition(korean);
            addRoadGame(road, folder);
            expectRefused({}, folder, bad.fault, korean);
            forget(folder);
        }
    }
}

// The files the emulators are handed from the game folder count as much as the folder.
TEST_F(WindowsNamesDispatch, AnImageWindowsCannotNameIsRefused)
{
    const struct {
        const Road& road;
        const char* image;
        WindowsNameFault fault;
    } cases[] = {
        {kRoads[1], "AUX.HDI", WindowsNameFault::DeviceName},  {kRoads[1], "Disk*.HDI", WindowsNameFault::UnfitCharacter},
        {kRoads[2], "con.d88", WindowsNameFault::DeviceName},  {kRoads[2], "Ys?.D88", WindowsNameFault::UnfitCharacter},
        {kRoads[3], "LPT1.FDI", WindowsNameFault::DeviceName}, {kRoads[3], "a<b.HDI", WindowsNameFault::UnfitCharacter},
    };
    for (const auto& c : cases) {
        const QString image = QString::fromUtf8(c.image);
        SCOPED_TRACE(std::string(c.road.executer) + " with " + c.image);
        addRoadGame(c.road, QStringLiteral("Game"), image);
        expectRefused({}, image, c.fault, false);
        forget(QStringLiteral("Game"));
    }
}

// A Windows game's program and its folder are handed to Windows as they are.
TEST_F(WindowsNamesDispatch, AWindowsGameWindowsCannotNameIsRefused)
{
    const Road windowsGame{"Windows", "GAME.EXE", {}};
    const struct {
        const char* folder;
        const char* program;
        const char* bad;
        WindowsNameFault fault;
    } cases[] = {
        {"Game", "NUL.exe", "NUL.exe", WindowsNameFault::DeviceName},
        {"Game", "con", "con", WindowsNameFault::DeviceName},
        {"Game", "Setup..exe", nullptr, WindowsNameFault::None}, // a dot inside a name is the name's
        {"Doom.", "GAME.EXE", "Doom.", WindowsNameFault::EndsInDotOrBlank},
        {"COM9", "GAME.EXE", "COM9", WindowsNameFault::DeviceName},
    };
    for (const auto& c : cases) {
        const QString folder = QString::fromUtf8(c.folder);
        const QString program = QString::fromUtf8(c.program);
        SCOPED_TRACE(std::string(c.folder) + "/" + c.program);
        addRoadGame(windowsGame, folder, program);
        if (c.bad)
            expectRefused({program}, QString::fromUtf8(c.bad), c.fault, false);
        else
            expectStarted({program}, folder);
        forget(folder);
    }
}

// Names that only look like the refused ones run on every road.
TEST_F(WindowsNamesDispatch, NamesCloseToTheRefusedOnesRun)
{
    for (const Road& road : kRoads) {
        for (const char* name : {"Console", "Doom.2", "COM10", "Nullify", " Lead", "마리오 (1991)"}) {
            const QString folder = QString::fromUtf8(name);
            SCOPED_TRACE(std::string(road.executer) + " in \"" + name + "\"");
            addRoadGame(road, folder);
            expectStarted({}, folder);
            forget(folder);
        }
    }
}

} // namespace
