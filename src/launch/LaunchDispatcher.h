#pragma once

#include "launch/DosboxRunner.h"
#include "launch/LaunchPorts.h"
#include "launch/OtherEmulatorRunner.h"
#include "launch/RunPlan.h"
#include "launch/StartEntries.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct AppState;
class ExecuterInstaller;

// Starts the current game (AppState::gCurrentFolder) the way its executer and start
// entries ask. The steps every family shares are here (the current game, the unpack offer,
// the chooser, the IPX question, recent games); the runner of the executer's family plans
// the rest and ExecuteRunPlan carries it out. Nothing waits for the emulator, but a launch
// may wait for a pack or the registry while the window takes input: another launch asked
// for meanwhile is refused until the first has started (or stopped), with a message that
// does not hold up the first (Prompter::tell).
// What the runs of Windows programs use: the runner that turns them into host commands,
// the registry, and a timer for the starts that follow another.
struct WindowsServices {
    WindowsProgramRunner& windows;
    RegistryWriter& registry;
    std::function<void(int ms, std::function<void()> later)> schedule;
};

class LaunchDispatcher {
public:
    // Windows programs run through this system's runner (Wine here, the registry too), later
    // starts by timers the dispatcher owns.
    // Questions and messages go to `prompter`.
    LaunchDispatcher(AppState& state, LaunchUi& ui, Prompter& prompter, ProgramStarter& starter,
                     ExecuterInstaller& installer);
    LaunchDispatcher(AppState& state, LaunchUi& ui, Prompter& prompter, ProgramStarter& starter,
                     ExecuterInstaller& installer, WindowsServices windows);
    ~LaunchDispatcher();

    // `startEntries`: the lines of the information pane's start list, in order.
    LaunchOutcome RunCurrentGame(const QStringList& startEntries);
    LaunchOutcome RunInDosMode(const QStringList& startEntries);
    LaunchOutcome RunAsIpxServer(const QStringList& startEntries);
    LaunchOutcome RunAsIpxClient(const QStringList& startEntries);
    LaunchOutcome RunAllGamesInDosMode();
    // A game of the library picked at random (`pick` gives a number below the count it is
    // handed; by default the system's random generator) becomes the current game through
    // `takeAndShow`, which shows it and returns the start entries its pane then lists; then
    // it runs as RunCurrentGame runs it. Nothing happens with an empty library.
    LaunchOutcome RunRandomGame(const std::function<QStringList(const QString& folder)>& takeAndShow,
                                const std::function<int(int count)>& pick = {});
    // Runs one program of the game folder under the game's own executer and settings.
    LaunchOutcome RunSelectedExe(const QString& fileName);

private:
    enum class Kind { Normal, DosPrompt, IpxServer, IpxClient };
    struct Choice {
        bool cancelled = false;
        QString executer;
        QString entriesText;
        QString settingsFile;
    };

    // Carries `launch` out unless another launch is under way, which it tells and refuses.
    LaunchOutcome alone(const std::function<LaunchOutcome()>& launch);
    LaunchOutcome run(const QStringList& startEntries, Kind kind);
    LaunchOutcome runAllGamesInDosMode();
    LaunchOutcome runSelectedExe(const QString& fileName);
    // Lists the files of the game `folder` into `gameFiles` and offers to unpack it when it
    // is packed; false when it stays packed.
    bool offerUnpack(const QString& folder, QStringList* gameFiles);
    Choice chooseStart(const QStringList& startEntries, const QString& gameExecuter);
    // Tells `message` and gives the refused outcome; `waited` false tells it by a box no one
    // waits for (Prompter::tell), for a refusal asked for inside another launch's wait.
    LaunchOutcome refuse(const QString& message, bool waited = true);
    // Default.conf into `defaults` (read once per launch) and the own settings and executer of
    // the game `folder` over it; nothing, with the refusal told, when they cannot be read.
    std::optional<RunSettings> readGameSettings(const QString& folder, ConfigTable* defaults, LaunchOutcome* refusal);

    // The runner of the executer's family (settings/ExecuterTable.h).
    EmulatorRunner& runnerFor(const ExecuterInfo& executer);
    // Completes the request (PrepareRun: its settings, questions and packs), plans the run
    // with `runner`, carries it out and records the game of the request as recent once it
    // started. A run that places no window of its own (DOSBox) tells the window so.
    LaunchOutcome start(EmulatorRunner& runner, RunRequest request, bool recordRecent);

    AppState& m_state;
    LaunchUi& m_ui;
    Prompter& m_prompter;
    ProgramStarter& m_starter;
    ExecuterInstaller& m_installer;
    DosboxRunner m_dosbox;
    OtherEmulatorRunner m_other;
    std::unique_ptr<WindowsProgramRunner> m_ownWindows;
    std::unique_ptr<RegistryWriter> m_ownRegistry;
    // Owns the timers of later starts: none fires once the dispatcher is gone.
    std::unique_ptr<QObject> m_timers;
    RunServices m_services;
    bool m_launching = false; // a launch is under way (alone)
};
