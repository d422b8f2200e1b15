#pragma once

#include "launch/DosboxRunner.h"
#include "launch/LaunchPorts.h"
#include "launch/RunPlan.h"
#include "launch/StartEntries.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
class ExecuterInstaller;

// Starts the current game (AppState::gCurrentFolder) the way its executer and start
// entries ask. The steps every family shares are here (the current game, the unpack offer,
// the chooser, the IPX question, recent games); the runner of the executer's family plans
// the rest and ExecuteRunPlan carries it out. Nothing waits for the emulator.
class LaunchDispatcher {
public:
    LaunchDispatcher(AppState& state, LaunchUi& ui, ProgramStarter& starter, ExecuterInstaller& installer);

    // `startEntries`: the lines of the information pane's start list, in order.
    LaunchOutcome RunCurrentGame(const QStringList& startEntries);
    LaunchOutcome RunInDosMode(const QStringList& startEntries);
    LaunchOutcome RunAsIpxServer(const QStringList& startEntries);
    LaunchOutcome RunAsIpxClient(const QStringList& startEntries);
    LaunchOutcome RunAllGamesInDosMode();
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

    LaunchOutcome run(const QStringList& startEntries, Kind kind);
    bool offerUnpack();
    Choice chooseStart(const QStringList& startEntries, const QString& gameExecuter);
    LaunchOutcome refuse(const QString& message);
    // The current game's executer from its settings; nothing, with the refusal told,
    // when they cannot be read.
    std::optional<QString> readGameExecuter(LaunchOutcome* refusal);

    // The runner of the executer's family (settings/ExecuterTable.h).
    EmulatorRunner& runnerFor(const QString& executer);
    // Plans the run with `runner`, carries it out and records a started game as recent.
    LaunchOutcome start(EmulatorRunner& runner, const RunRequest& request, bool recordRecent);

    AppState& m_state;
    LaunchUi& m_ui;
    ProgramStarter& m_starter;
    DosboxRunner m_dosbox;
    UnavailableRunner m_unavailable;
};
