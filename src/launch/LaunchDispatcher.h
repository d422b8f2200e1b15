#pragma once

#include "launch/DosboxStart.h"
#include "launch/StartEntries.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
class ExecuterInstaller;

// What a launch needs of the window: questions, the chooser, the text box, unpacking.
class LaunchUi {
public:
    virtual ~LaunchUi() = default;
    virtual bool ask(const QString& title, const QString& text) = 0;
    virtual void tell(const QString& title, const QString& text) = 0;
    // The position of the chosen line, -1 when cancelled.
    virtual int choose(const QStringList& titles) = 0;
    // The typed answer; empty when cancelled.
    virtual QString askText(const QString& title, const QString& prompt, const QString& suggestion) = 0;
    // Brings the start entries page of the information pane to the front.
    virtual void showStartEntriesPage() = 0;
    // Unpacks the packed game in place; false when that failed.
    virtual bool unpackGame(const QString& folder) = 0;
    // The remembered emulator window position and whether to use it.
    virtual DosboxWindowPosition windowPosition() = 0;
};

// Starts a program that runs on its own; nothing waits for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                               const QList<QPair<QString, QString>>& environment) = 0;
};

class QtProgramStarter : public ProgramStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                       const QList<QPair<QString, QString>>& environment) override;
};

struct LaunchOutcome {
    enum class Status { Started, Cancelled, Refused, OtherRunner };
    Status status = Status::Cancelled;
    QString message;     // why it was refused
    QString configPath;  // the dosbox.conf written, when one was
    bool started() const { return status == Status::Started; }
};

// Starts the current game (AppState::gCurrentFolder) the way its executer and start
// entries ask: a DOSBox build or a Windows image in DOSBox; the other runners come with
// their own work. Nothing waits for the emulator.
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

    struct DosboxRun {
        QString executer;
        QString entriesText;
        QString settingsFile; // a file of the game's DosBox folder, or empty
        bool dosPrompt = false;
        bool wholeGamesFolder = false;
        bool ipxOn = false;
        QString ipxServer;
        bool rememberIpxServer = false; // written into IP.cfg once the run is sure to go
        bool recordRecent = true;
        bool noTail = false;
    };
    LaunchOutcome runDosbox(const DosboxRun& run);

    AppState& m_state;
    LaunchUi& m_ui;
    ProgramStarter& m_starter;
    ExecuterInstaller& m_installer;
};
