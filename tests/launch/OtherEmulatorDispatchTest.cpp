// The dispatcher hands each family that runs no DOSBox to its runner; the executor checks
// the Windows programs before anything is written, writes, starts and arms the placement.
#include "LaunchHome.h"
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "launch/EmulatorWindowPlacing.h"
#include "launch/LaunchDispatcher.h"
#include "platform/WindowPlacer.h"
#include "library/TitleTags.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "support/FakeWindowsPrograms.h"
#include "widgets/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>
#include <gtest/gtest.h>

namespace {

using namespace launchtest;

struct OtherDispatch : LaunchHome {
    FakeWindowsRunner windows;
    FakeRegistry registry;
    QList<int> delays;

    WindowsServices services()
    {
        return WindowsServices{windows, registry, [this](int ms, std::function<void()> later) {
                                   delays << ms;
                                   later();
                               }};
    }
    void addEmulatorGame(const QString& folder, const QString& executer)
    {
        addGame(folder, executerLine(executer));
        rescan();
        makeCurrent(folder);
    }
};

TEST_F(OtherDispatch, AConsoleGameStartsItsEmulatorRecordsTheGameAndArmsThePlacement)
{
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    addEmulatorGame(QStringLiteral("Mario"), QStringLiteral("SNES9X"));
    home.write(QStringLiteral("Games/Mario/MARIO.ZIP"), "PK");
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
    const LaunchOutcome outcome = dispatcher.RunCurrentGame({});
    ASSERT_TRUE(outcome.started()) << outcome.message.toStdString();
    EXPECT_EQ(starter.program, QStringLiteral("wine"));
    EXPECT_EQ(starter.arguments.value(0), home.path(QStringLiteral("Emul/SNES9X/SNES9X.EXE")));
    EXPECT_TRUE(starter.arguments.value(1).endsWith(QStringLiteral("\\Games\\Mario\\MARIO.ZIP")));
    EXPECT_TRUE(home.read(QStringLiteral("Emul/SNES9X/snes9x.cfg")).startsWith(" Dir:Roms         = Z:\\"));
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Mario"));
    EXPECT_EQ(ui.armed, QList<qint64>{4243});
}

TEST_F(OtherDispatch, WithoutWineASnes9xGameIsToldAndNothingIsWritten)
{
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    addEmulatorGame(QStringLiteral("Mario"), QStringLiteral("SNES9X"));
    home.write(QStringLiteral("Games/Mario/MARIO.ZIP"), "PK");
    WineRunner noWine("CP949", WineSetup{});
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, WindowsServices{noWine, registry, {}});
    const LaunchOutcome outcome = dispatcher.RunCurrentGame({});
    EXPECT_EQ(outcome.status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(prompter.told, QStringList{state.gUiText.text(471, QStringLiteral("wine, wine64"))});
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Emul/SNES9X/snes9x.cfg"))));
    EXPECT_EQ(starter.starts, 0);
    EXPECT_TRUE(state.gRecentGames[0].folder.isEmpty());
    EXPECT_TRUE(ui.armed.isEmpty());
}

TEST_F(OtherDispatch, M88StartsItsLauncherByATimerAfterTheEmulator)
{
    addEmulatorGame(QStringLiteral("Ys"), QStringLiteral("M88"));
    home.write(QStringLiteral("Games/Ys/YS.D88"), "x");
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
    ASSERT_TRUE(dispatcher.RunCurrentGame({}).started());
    ASSERT_EQ(starter.all.size(), 2);
    EXPECT_TRUE(starter.all[0].arguments.value(3).endsWith(QStringLiteral("\\M88.exe")));
    EXPECT_TRUE(starter.all[1].arguments.value(3).endsWith(QStringLiteral("\\M88_Launcher.exe")));
    EXPECT_EQ(delays, QList<int>{500});
    EXPECT_EQ(windows.checked.size(), 2); // both checked before the first starts

    // Both carry the launch's mark, by which its placement knows the window the launcher's
    // emulator shows from one open before; the next launch has a mark of its own.
    ASSERT_EQ(ui.armedWindows.size(), 1);
    const QString mark = ui.armedWindows[0].launchMark;
    EXPECT_FALSE(mark.isEmpty());
    for (const RecordingStarter::Start& start : starter.all)
        EXPECT_TRUE(start.environment.contains(qMakePair(QString::fromLatin1(kLaunchMarkVariable), mark)));
    ASSERT_TRUE(dispatcher.RunCurrentGame({}).started());
    ASSERT_EQ(ui.armedWindows.size(), 2);
    EXPECT_NE(ui.armedWindows[1].launchMark, mark);
    EXPECT_FALSE(ui.armedWindows[1].launchMark.isEmpty());
}

TEST_F(OtherDispatch, Anex86WritesItsValuesThroughTheRegistryWithTheKeyOfTheSettings)
{
    home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\\\\\\\anex86\"\n");
    addEmulatorGame(QStringLiteral("Pc98"), QStringLiteral("ANEX86"));
    home.write(QStringLiteral("Games/Pc98/GAME.HDI"), "x");
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
    ASSERT_TRUE(dispatcher.RunCurrentGame({}).started()) << prompter.told.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(registry.values.size(), 6);
    EXPECT_EQ(registry.values[0].key, QStringLiteral("SOFTWARE\\Maker\\anex86"));
    EXPECT_EQ(registry.values[2].name, QStringLiteral("hdd1"));

    // A registry that cannot be written stops the run before the launcher starts.
    registry.failure = QStringLiteral("reg import failed");
    starter.starts = 0;
    EXPECT_EQ(dispatcher.RunCurrentGame({}).status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(starter.starts, 0);
}

// The launch waits for the registry while the window takes clicks: a click then makes
// another game current, yet the launch goes on with the game it began with and records it.
TEST_F(OtherDispatch, AClickWhileTheRegistryIsWrittenLeavesTheLaunchedGameRecorded)
{
    struct ClickingRegistry : FakeRegistry {
        std::function<void()> meanwhile;
        QString write(const QList<RegistryValue>& batch) override
        {
            if (meanwhile)
                meanwhile();
            return FakeRegistry::write(batch);
        }
    } clicking;
    home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\\\anex86\"\n");
    addGame(QStringLiteral("Other"), executerLine(QStringLiteral("0.74")));
    addEmulatorGame(QStringLiteral("Pc98"), QStringLiteral("ANEX86"));
    home.write(QStringLiteral("Games/Pc98/GAME.HDI"), "x");
    const QString launched = PlainTitleOf(state, state.gCurrentFolder);
    clicking.meanwhile = [this] { makeCurrent(QStringLiteral("Other")); };
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, WindowsServices{windows, clicking, {}});
    ASSERT_TRUE(dispatcher.RunCurrentGame({}).started()) << prompter.told.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(state.gCurrentFolder, QStringLiteral("Other")); // the click happened
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Pc98"));
    EXPECT_EQ(state.gRecentGames[0].title, launched);
    EXPECT_TRUE(state.gRecentGames[1].isEmpty());
    ASSERT_EQ(clicking.values.size(), 6);
    EXPECT_TRUE(clicking.values[5].text.endsWith(QStringLiteral("\\Games\\Pc98"))) << clicking.values[5].text.toStdString();
}

// A registry whose import waits with an event loop, as the real one waits for its process;
// `meanwhile` is what the window is asked for during the wait.
struct SlowRegistry : FakeRegistry {
    std::function<void()> meanwhile;
    QString write(const QList<RegistryValue>& batch) override
    {
        QEventLoop importing;
        QTimer::singleShot(0, &importing, [&] {
            if (const std::function<void()> asked = std::exchange(meanwhile, {}))
                asked();
            importing.quit();
        });
        importing.exec();
        return FakeRegistry::write(batch);
    }
};

// The registry import waits with an event loop, so the window takes input meanwhile: a
// second launch asked for then is refused with a message of the edition, the first starts its
// launcher on its own game's values, and once it started the next launch goes.
TEST_F(OtherDispatch, ASecondLaunchDuringTheRegistryImportIsRefusedUntilTheFirstStarted)
{
    home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\\\anex86\"\n");
    for (const char* folder : {"Pc98A", "Pc98B"}) {
        addEmulatorGame(QString::fromLatin1(folder), QStringLiteral("ANEX86"));
        home.write(QStringLiteral("Games/%1/GAME.HDI").arg(QLatin1String(folder)), "x");
    }
    for (const char* edition : {"English", "Korean"}) {
        SCOPED_TRACE(edition);
        state.gUiText = LoadLanguageFile(kData + QStringLiteral("/%1/language.dat").arg(QLatin1String(edition)));
        state.gRecentGames = {};
        prompter.told.clear();
        starter.all.clear();
        SlowRegistry slow;
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, WindowsServices{windows, slow, {}});
        makeCurrent(QStringLiteral("Pc98A"));
        LaunchOutcome second;
        slow.meanwhile = [&] {
            makeCurrent(QStringLiteral("Pc98B"));
            second = dispatcher.RunCurrentGame({});
        };
        ASSERT_TRUE(dispatcher.RunCurrentGame({}).started()) << prompter.told.join(QLatin1Char('|')).toStdString();
        const QString refusal = BuiltInText(BuiltIn::LaunchUnderWay, state.gUiText);
        EXPECT_EQ(second.status, LaunchOutcome::Status::Refused);
        EXPECT_EQ(prompter.told, QStringList{refusal});
        // Only the first launch's values were written, and its launcher alone started.
        ASSERT_EQ(slow.values.size(), 6);
        EXPECT_EQ(slow.values[2].name, QStringLiteral("hdd1"));
        EXPECT_TRUE(slow.values[2].text.endsWith(QStringLiteral("\\Games\\Pc98A\\GAME.HDI")))
            << slow.values[2].text.toStdString();
        EXPECT_TRUE(slow.values[5].text.endsWith(QStringLiteral("\\Games\\Pc98A"))) << slow.values[5].text.toStdString();
        ASSERT_EQ(starter.all.size(), 1);
        EXPECT_TRUE(starter.all[0].arguments.join(QLatin1Char(' ')).contains(QStringLiteral("\\Games\\Pc98A")));
        EXPECT_FALSE(starter.all[0].arguments.join(QLatin1Char(' ')).contains(QStringLiteral("Pc98B")));
        EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Pc98A"));
        EXPECT_TRUE(state.gRecentGames[1].isEmpty());

        // The first started: the game made current meanwhile now launches.
        ASSERT_TRUE(dispatcher.RunCurrentGame({}).started()) << prompter.told.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(slow.values.size(), 12);
        EXPECT_TRUE(slow.values[11].text.endsWith(QStringLiteral("\\Games\\Pc98B")));
        EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Pc98B"));
        EXPECT_EQ(prompter.told.size(), 1);
    }
}

// The refusal of the second launch is the program's real box (offscreen). It is asked for
// inside the first launch's wait, so a box waited for there would keep the first launch from
// going on until the user closed it: the first launcher starts with the box still open.
TEST_F(OtherDispatch, TheRefusalsBoxDoesNotHoldUpTheLaunchUnderWay)
{
    home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\\\anex86\"\n");
    for (const char* folder : {"Pc98A", "Pc98B"}) {
        addEmulatorGame(QString::fromLatin1(folder), QStringLiteral("ANEX86"));
        home.write(QStringLiteral("Games/%1/GAME.HDI").arg(QLatin1String(folder)), "x");
    }
    QWidget window;
    MessageBoxPrompter boxes(&window, state.gUiText);
    SlowRegistry slow;
    LaunchDispatcher dispatcher(state, ui, boxes, starter, installer, WindowsServices{windows, slow, {}});
    makeCurrent(QStringLiteral("Pc98A"));
    LaunchOutcome second;
    bool secondReturned = false;
    bool closedToGoOn = false; // the box had to be closed for the launches to go on
    slow.meanwhile = [&] {
        // Runs before the second launch returned only inside a loop that waits for the
        // refusal's box, which this then closes as the user would.
        QTimer::singleShot(0, &window, [&] {
            if (secondReturned)
                return;
            closedToGoOn = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        makeCurrent(QStringLiteral("Pc98B"));
        second = dispatcher.RunCurrentGame({});
        secondReturned = true;
    };

    ASSERT_TRUE(dispatcher.RunCurrentGame({}).started());

    EXPECT_FALSE(closedToGoOn);
    EXPECT_EQ(second.status, LaunchOutcome::Status::Refused);
    ASSERT_EQ(starter.all.size(), 1);
    EXPECT_TRUE(starter.all[0].arguments.join(QLatin1Char(' ')).contains(QStringLiteral("\\Games\\Pc98A")));
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Pc98A"));
    // The refusal is still there for the user to read, in the edition's words, and goes once closed.
    const QList<QMessageBox*> open = window.findChildren<QMessageBox*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open[0]->isVisible());
    EXPECT_EQ(open[0]->text(), BuiltInText(BuiltIn::LaunchUnderWay, state.gUiText));
    EXPECT_EQ(open[0]->windowTitle(), state.gUiText.text(kTextProgramTitle));
    QPointer<QMessageBox> box = open[0];
    box->button(QMessageBox::Ok)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

// The registry's refusals reach the Korean edition in Korean: a key that no registry file
// can hold is told before anything is written, a registry that fails stops the start.
TEST_F(OtherDispatch, RegistryRefusalsAreToldInTheEditionsLanguage)
{
    state.gUiText = LoadLanguageFile(kData + QStringLiteral("/Korean/language.dat"));
    ASSERT_TRUE(IsKoreanMode(state.gUiText));
    home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\tanex86\"\n");
    addEmulatorGame(QStringLiteral("Pc98"), QStringLiteral("ANEX86"));
    home.write(QStringLiteral("Games/Pc98/GAME.HDI"), "x");
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
    EXPECT_EQ(dispatcher.RunCurrentGame({}).status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(prompter.told,
              QStringList{BuiltInText(BuiltIn::RegistryKeyUnfit, true).arg(QStringLiteral("SOFTWARE\\Maker?anex86"))});
    EXPECT_TRUE(registry.values.isEmpty());
    EXPECT_EQ(starter.starts, 0);
    EXPECT_TRUE(state.gRecentGames[0].folder.isEmpty());

    prompter.told.clear();
    home.write(QStringLiteral("Kelvorunda.ini"), "[emulators]\nanex86Key=\"SOFTWARE\\\\Maker\\\\anex86\"\n");
    registry.failure = QStringLiteral("wine reg import ended with 1");
    EXPECT_EQ(dispatcher.RunCurrentGame({}).status, LaunchOutcome::Status::Refused);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].startsWith(BuiltInText(BuiltIn::RegistryNotWritten, true)))
        << prompter.told[0].toStdString();
    EXPECT_EQ(starter.starts, 0);
    EXPECT_TRUE(state.gRecentGames[0].folder.isEmpty());
}

// Whatever the family, a start the system refuses is told and never enters the recent games.
TEST_F(OtherDispatch, AStartThatFailsIsNeverRecordedWhateverTheFamily)
{
    struct FailingStarter : ProgramStarter {
        int starts = 0;
        qint64 startDetached(const QString&, const QStringList&, const QString&,
                             const QList<QPair<QString, QString>>&) override
        {
            ++starts;
            return 0;
        }
    } failing;
    addNativeBuild(QStringLiteral("0.74_SVN"));
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    struct Case {
        const char* executer;
        QStringList entries;
    };
    for (const Case& c : {Case{"0.74_SVN", {QStringLiteral("GAME.EXE")}}, Case{"SNES9X", {}},
                          Case{"Windows", {QStringLiteral("GAME.EXE")}}}) {
        SCOPED_TRACE(c.executer);
        const QString folder = QStringLiteral("Game_") + QString::fromLatin1(c.executer);
        addEmulatorGame(folder, QString::fromLatin1(c.executer));
        home.write(QStringLiteral("Games/%1/GAME.ZIP").arg(folder), "PK");
        prompter.told.clear();
        failing.starts = 0;
        LaunchDispatcher dispatcher(state, ui, prompter, failing, installer, services());
        EXPECT_EQ(dispatcher.RunCurrentGame(c.entries).status, LaunchOutcome::Status::Refused);
        EXPECT_EQ(failing.starts, 1);
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told[0].endsWith(BuiltInText(BuiltIn::NotStarted, false).section(QStringLiteral("%1"), -1)))
            << prompter.told[0].toStdString();
        EXPECT_TRUE(state.gRecentGames[0].isEmpty());
    }
}

// A game folder whose name Windows cannot hold is refused before anything is written or
// started, on the direct road (an emulator handed the game's file) and the shell's (a Windows
// game opened in its folder), in the edition's language; nothing is recorded.
TEST_F(OtherDispatch, AGameFolderWindowsCannotNameStartsNothingAndIsNotRecorded)
{
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    struct Case {
        const char* folder;
        const char* executer;
        QStringList entries;
        bool korean;
    };
    for (const Case& c : {Case{"Ma\"rio", "SNES9X", {}, false}, Case{"Quest \"II\"", "Windows", {"GAME.EXE"}, true},
                          Case{"Ask?", "Windows", {"GAME.EXE"}, false}}) {
        SCOPED_TRACE(c.folder);
        state.gUiText = LoadLanguageFile(
            kData + (c.korean ? QStringLiteral("/Korean/language.dat") : QStringLiteral("/English/language.dat")));
        const QString folder = QString::fromUtf8(c.folder);
        addEmulatorGame(folder, QString::fromLatin1(c.executer));
        home.write(QStringLiteral("Games/%1/MARIO.ZIP").arg(folder), "PK");
        prompter.told.clear();
        starter.starts = 0;
        windows.checked.clear();
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
        EXPECT_EQ(dispatcher.RunCurrentGame(c.entries).status, LaunchOutcome::Status::Refused);
        ASSERT_EQ(prompter.told.size(), 1);
        const QString told = prompter.told[0];
        const QString before = BuiltInText(BuiltIn::WindowsCannotOpenPath, c.korean).section(QStringLiteral("%1"), 0, 0);
        EXPECT_TRUE(told.startsWith(before)) << told.toStdString();
        EXPECT_TRUE(told.contains(folder)) << told.toStdString();
        EXPECT_EQ(starter.starts, 0);
        EXPECT_TRUE(windows.checked.isEmpty()); // refused before Wine is asked
        EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Emul/SNES9X/snes9x.cfg"))));
        EXPECT_TRUE(state.gRecentGames[0].isEmpty());
        EXPECT_TRUE(ui.armed.isEmpty());
    }
}

TEST_F(OtherDispatch, AWindowsGameProgramPickedInTheFileListOpensWithoutQuestions)
{
    addEmulatorGame(QStringLiteral("Win"), QStringLiteral("Windows"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
    ASSERT_TRUE(dispatcher.RunSelectedExe(QStringLiteral("GAME.EXE")).started());
    EXPECT_EQ(starter.arguments.mid(0, 4), (QStringList{"start", "/d", "Z:" + home.path("Games/Win").replace('/', '\\'),
                                                        "Z:" + home.path("Games/Win/GAME.EXE").replace('/', '\\')}));
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_TRUE(state.gRecentGames[0].folder.isEmpty());
    EXPECT_TRUE(ui.armed.isEmpty()); // a Windows game's window is its own

    // Through its start entries the game is recorded.
    ASSERT_TRUE(dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")}).started());
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Win"));
    EXPECT_EQ(dispatcher.RunCurrentGame({}).message, state.gUiText.text(474));

    // A picked name that would leave the game folder or hides a control character starts
    // nothing, on the Windows road as on DOSBox's.
    starter.starts = 0;
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("..\\OTHER.EXE"), QStringLiteral("C:GAME.EXE"),
                                QStringLiteral("GAME") + QChar(0x85) + QStringLiteral(".EXE")}) {
        EXPECT_EQ(dispatcher.RunSelectedExe(name).status, LaunchOutcome::Status::Refused) << name.toStdString();
    }
    EXPECT_EQ(starter.starts, 0);
}

// The real runner of this system, with no Wine on the search path: the message names the
// packages and the emulator's configuration stays unwritten.
TEST_F(OtherDispatch, WithWineOffThePathASnes9xGameShowsTheMessageAndWritesNothing)
{
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    addEmulatorGame(QStringLiteral("Mario"), QStringLiteral("SNES9X"));
    home.write(QStringLiteral("Games/Mario/MARIO.ZIP"), "PK");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", home.makeFolder(QStringLiteral("emptybin")).toLocal8Bit());
    LaunchOutcome outcome;
    {
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
        outcome = dispatcher.RunCurrentGame({});
    }
    qputenv("PATH", path);
    EXPECT_EQ(outcome.status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(prompter.told, QStringList{state.gUiText.text(471, QStringLiteral("wine, wine64"))});
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Emul/SNES9X/snes9x.cfg"))));
    EXPECT_EQ(starter.starts, 0);
    EXPECT_TRUE(ui.armed.isEmpty());
}

// The later starts of a run wait on timers of an owner: once it is gone none of them comes.
TEST(LaterStarts, NoneFiresOnceTheirOwnerIsGone)
{
    auto owner = std::make_unique<QObject>();
    QObject kept;
    int gone = 0;
    int ran = 0;
    TimersOf (*owner)(0, [&gone] { ++gone; });
    TimersOf(kept)(0, [&ran] { ++ran; });
    owner.reset();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(ran, 1);
    // A schedule kept past its owner does nothing.
    auto brief = std::make_unique<QObject>();
    const auto schedule = TimersOf(*brief);
    brief.reset();
    schedule(0, [&gone] { ++gone; });
    QCoreApplication::processEvents();
    EXPECT_EQ(gone, 0);
}

} // namespace

// A launch reads the game's settings as a value: the settings page's grid stays as it was,
// and the emulator's window is sized by the launched game's own settings.
TEST_F(OtherDispatch, ALaunchSizesTheWindowByItsOwnSettingsAndLeavesTheSharedGridAlone)
{
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "MZ");
    addNativeBuild(QStringLiteral("0.74_SVN"));
    for (const QString& executer : {QStringLiteral("SNES9X"), QStringLiteral("0.74_SVN")}) {
        const QString folder = QStringLiteral("Game_") + executer;
        ConfigTable settings = FillDefaultConfig(state.gOptionSchema);
        settings.setValue(0, 0, QString::number(ExecuterNames(state.gOptionSchema).indexOf(executer)));
        SetChoice(settings, QStringLiteral("windowresolution"), QStringLiteral("1280x1024"), state.gOptionSchema);
        SetOptionValue(settings, kSixteenTenSwitch, QStringLiteral("1"));
        home.write(QStringLiteral("Games/") + folder + QStringLiteral("/DosBox/edit.conf"),
                   GameConfigText(settings, FillDefaultConfig(state.gOptionSchema)).toUtf8());
        home.write(QStringLiteral("Games/") + folder + QStringLiteral("/GAME.ZIP"), "PK");
        rescan();
        makeCurrent(folder);
        // What the settings page shows: another game's settings.
        state.gConfigValues = FillDefaultConfig(state.gOptionSchema);
        SetChoice(state.gConfigValues, QStringLiteral("windowresolution"), QStringLiteral("640x480"), state.gOptionSchema);
        const ConfigTable shown = state.gConfigValues;
        ui.armedWindows.clear();

        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer, services());
        const LaunchOutcome outcome = dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")});
        ASSERT_TRUE(outcome.started()) << executer.toStdString() << ": " << outcome.message.toStdString();
        EXPECT_EQ(state.gConfigValues, shown) << executer.toStdString();
        if (executer == QLatin1String("SNES9X")) {
            ASSERT_EQ(ui.armedWindows.size(), 1);
            EXPECT_EQ(ui.armedWindows[0].resolution, QStringLiteral("1280x1024"));
            EXPECT_TRUE(ui.armedWindows[0].sixteenTen);
        } else {
            EXPECT_TRUE(ui.armedWindows.isEmpty()); // DOSBox places itself
        }
    }
}
