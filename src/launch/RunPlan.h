#pragma once

// One runner per emulator family: each turns a run request into a plan of what to start
// and which files to write, and one executor carries plans out. A plan is made before
// anything is written, so every refusal comes while the disk is still untouched.
#include "launch/LaunchPorts.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class FileSystemError;
class UiTextTable;

// A game's edit.conf or Default.conf that cannot be read: nothing may start on settings
// other than the game's own.
QString UnreadableSettingsText(const UiTextTable& texts, const FileSystemError& error);

// What the dispatcher asks of a runner once the start entry is chosen.
struct RunRequest {
    QString executer;
    QString entriesText;            // the start lines joined by CR LF
    QString settingsFile;           // a chosen entry's file of the game's DosBox folder, or empty
    bool dosPrompt = false;         // stop at the DOS prompt
    bool wholeGamesFolder = false;  // every game at once, not the current one
    bool ipxOn = false;
    QString ipxServer;              // empty: this machine is the server
    bool rememberIpxServer = false; // written into IP.cfg once the run is sure to go
    bool noTail = false;            // no start lines at all, only the prompt
};

// A file the run writes before its program starts, in the plan's order.
struct PlannedFile {
    QString path;
    QByteArray bytes;
    QString folderToCreate; // made first when not empty ("Cannot create <folder>")
    bool namedFailure = true; // a failure reads "Cannot write <path>: <why>", else just why
    bool required = true;     // a failure stops the run; else it is told and the run goes on
};

// A registry value a Windows emulator reads (key, name, value).
struct RegistryValue {
    QString key;
    QString name;
    QString value;
};

// Where the emulator's window goes once it shows.
struct WindowToPlace {
    bool place = false;
    int x = 0;
    int y = 0;
};

struct RunPlan {
    enum class Status { Start, Refused, NotHere };
    Status status = Status::Start;
    QString message; // why it was refused, or why the family does not start here

    QString program;
    QStringList arguments;
    QString workingFolder;
    QList<QPair<QString, QString>> environment;
    QList<PlannedFile> files;
    QList<RegistryValue> registryValues; // none of today's runners writes any
    WindowToPlace window;                // DOSBox places itself through its environment
    QStringList notices;                 // told before anything is written; the run goes on
    QString configPath;                  // the configuration the emulator reads, when there is one

    static RunPlan refused(const QString& why);
};

// The runner of one emulator family.
class EmulatorRunner {
public:
    virtual ~EmulatorRunner() = default;
    // Empty when the executer's games start here; else the message why they cannot.
    virtual QString notHere(const QString& executer) const = 0;
    // Whether a game without start entries has nothing to run (and the DOS prompt is offered).
    virtual bool needsStartEntries(const QString& executer) const = 0;
    // Whether the run may be of any program of the game folder the user picks.
    virtual bool runsAnyProgram(const QString& executer) const = 0;
    virtual RunPlan plan(const RunRequest& request) = 0;
};

// The families whose runner has not come yet: they say so, in the user's language.
class UnavailableRunner : public EmulatorRunner {
public:
    explicit UnavailableRunner(const UiTextTable& texts) : m_texts(texts) {}
    QString notHere(const QString& executer) const override;
    bool needsStartEntries(const QString&) const override { return false; }
    bool runsAnyProgram(const QString&) const override { return false; }
    RunPlan plan(const RunRequest& request) override;

private:
    const UiTextTable& m_texts;
};

// Carries a plan out: tells its notices, writes its files in order, starts its program.
// Refusals are told under `title`. A plan that is not to start is only reported back.
LaunchOutcome ExecuteRunPlan(const RunPlan& plan, LaunchUi& ui, ProgramStarter& starter, const QString& title,
                             bool korean = false);
