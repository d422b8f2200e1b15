#pragma once

// One runner per emulator family: each turns a run request into a plan of what to start
// and which files to write, and one executor carries plans out. Everything a run asks of
// the user, the packs it installs and what it reads of the screen come before its plan
// (PrepareRun); planning only reads the request and the disk, writes nothing and asks
// nothing, so every refusal comes while the disk is still untouched.
#include "launch/HostPaths.h"
#include "launch/LaunchPorts.h"
#include "launch/RunSettings.h"
#include "platform/Prompter.h"
#include "platform/RegistryWriter.h"
#include "platform/WineRunner.h"
#include "settings/ExecuterTable.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FileSystemError;
class QObject;
class UiTextTable;

// A game's edit.conf or Default.conf that cannot be read: nothing may start on settings
// other than the game's own.
QString UnreadableSettingsText(const UiTextTable& texts, const FileSystemError& error);

// What the dispatcher asks of a runner once the start entry is chosen.
struct RunRequest {
    // The game the launch is for, taken when it began: the window stays usable while a run
    // waits (a question, a pack, the registry), and a click meanwhile makes another game
    // current, not this launch's.
    QString gameFolder;            // its folder in the games folder (AppState::gCurrentFolder)
    QString gameTitle;             // its own title (PlainTitle), for the recent games and DOSBox's log
    ExecuterInfo executer;         // looked up once for the launch
    QString entriesText;           // the start lines joined by CR LF
    QString settingsFile;          // a chosen entry's file of the game's DosBox folder, or empty
    bool dosPrompt = false;        // stop at the DOS prompt
    bool wholeGamesFolder = false; // every game at once, not the current one
    bool ipxOn = false;
    QString ipxServer;              // empty: this machine is the server
    bool rememberIpxServer = false; // written into IP.cfg once the run is sure to go
    bool noTail = false;            // no start lines at all, only the prompt
    bool pickedFile = false;        // entriesText is a file picked in the file list
    // The settings the run starts with (PrepareRun completes them): the game's own as the
    // dispatcher read them with its executer, until a settings file of the run replaces them.
    std::optional<RunSettings> settings;
    // Default.conf as the dispatcher read it for this launch: settings read again for the run
    // (a chosen entry's file, the whole games folder) lie over it. Unset: read when needed.
    std::optional<ConfigTable> defaults;
    // The game folder's files as the dispatcher listed them (file system order), so that a
    // launch lists the folder once; unset: the runner lists it when it needs them.
    std::optional<QStringList> gameFiles;
    // What the window holds at the start: the remembered emulator window position, and
    // the primary screen's size (glide.ini is written for it).
    DosboxWindowPosition windowPosition;
    QSize screenSize{1024, 768};
};

// A pack of the program folder a run cannot go on without, for ExecuterInstaller.
struct PackNeed {
    enum class Kind {
        Executer, // the DOS tools, the executer's DOSBox build and its own pack
        Emulator, // the emulator pack under Emul holding `name`
        Tools,    // the tools pack under Tools holding `name`
    };
    Kind kind = Kind::Executer;
    QString name;             // the executer, or a file or folder inside the pack
    bool buildNeeded = false; // Executer: no DOSBox of this system runs it
    bool operator==(const PackNeed&) const = default;
};

// A file the run writes before its program starts, in the plan's order.
struct PlannedFile {
    QString path;
    QByteArray bytes;
    QString folderToCreate;   // made first when not empty ("Cannot create <folder>")
    bool namedFailure = true; // a failure reads "Cannot write <path>: <why>", else just why
    bool required = true;     // a failure stops the run; else it is told and the run goes on
};

// A Windows program the run starts (an emulator, its launcher, a tool, the game itself).
struct PlannedStart {
    WindowsStart start;
    int afterMs = 0; // after the run's previous start, by a timer: the window never waits
};

struct RunPlan {
    enum class Status {
        Start,
        Refused, // nothing is written nor started; `message` is told
        // The run found nothing to start after its files were due: they are written (an
        // emulator's configuration is rewritten before its ROM is looked for), then `message`
        // is told when there is one.
        NothingToRun,
        Cancelled, // the user chose nothing
    };
    Status status = Status::Start;
    QString message; // why it was refused

    QString program; // a program of this system (DOSBox)
    QStringList arguments;
    QString workingFolder;
    QList<QPair<QString, QString>> environment; // added for the Windows starts too
    QList<PlannedStart> windowsStarts;          // Windows programs, in order, instead of `program`
    // The host paths (Qt form) the Windows programs are handed besides their starts: in the
    // files and registry values written for them and in parameter texts. Like the starts'
    // own, each must be one a Windows program can open, or nothing is written.
    QStringList windowsPaths;
    QStringList foldersToCreate; // made before the files
    QList<PlannedFile> files;
    QList<RegistryValue> registryValues; // written after the files, before any start
    // Arms the window placement timer once the emulator started (DOSBox places itself
    // through its environment).
    WindowToPlace window;
    QStringList notices; // told before anything is written; the run goes on
    QString configPath;  // the configuration the emulator reads, when there is one

    static RunPlan refused(const QString& why);
};

// The runner of one emulator family.
class EmulatorRunner {
public:
    virtual ~EmulatorRunner() = default;
    // Whether a game without start entries has nothing to run (and the DOS prompt is offered).
    virtual bool needsStartEntries(const ExecuterInfo& executer) const = 0;
    // Whether the run may be of any program of the game folder the user picks.
    virtual bool runsAnyProgram(const ExecuterInfo& executer) const = 0;
    // What the run asks the user before it is planned, its answer put into the request;
    // false when the user chose nothing.
    virtual bool ask(RunRequest&, LaunchUi&) const { return true; }
    // The packs the request cannot go on without, in the order they are seen to.
    virtual QList<PackNeed> packsFor(const RunRequest& request) const = 0;
    // The plan of a prepared request (PrepareRun).
    virtual RunPlan plan(const RunRequest& request) const = 0;
};

// What carrying a plan out needs besides the window: the program starter, and for Windows
// programs the runner that turns them into host commands, the registry and a timer.
struct RunServices {
    LaunchUi& ui;
    Prompter& prompter; // tells the notices and refusals
    ProgramStarter& starter;
    const UiTextTable* texts = nullptr; // the messages of Windows starts that cannot run
    WindowsProgramRunner* windows = nullptr;
    RegistryWriter* registry = nullptr;
    // Runs `later` after `ms` milliseconds without blocking (a single-shot timer).
    std::function<void(int ms, std::function<void()> later)> schedule;
    bool korean = false; // refusals worded for the Korean edition when there are no `texts`
};

// A schedule of RunServices on single-shot timers of `context`: a start still pending when
// the context is destroyed is never made.
std::function<void(int ms, std::function<void()> later)> TimersOf(QObject& context);

// The text of a Windows start that cannot run here, in the edition of `texts`.
QString WindowsStartProblemText(WindowsStartProblem problem, const WindowsStart& start, const UiTextTable& texts);

// A path a Windows program would be handed that it cannot open by its name, and the name at
// fault (WindowsNameFaultIn).
struct UnopenablePath {
    QString path;
    WindowsNameAtFault name;
};

// The first path of a Windows start (its file, working folder, or an argument of a direct
// start) that a Windows program cannot open by its name (WindowsCanOpen); empty when none.
QString UnopenableWindowsPath(const WindowsStart& start);

// The first path of a plan's Windows starts and of its windowsPaths that a Windows program
// cannot open; nothing when there is none.
std::optional<UnopenablePath> FindUnopenablePath(const RunPlan& plan);

// The refusal of such a path, naming the name at fault and why, in either edition.
QString UnopenablePathText(const UnopenablePath& unopenable, bool korean);

// Carries a plan out: checks that its Windows programs can start here and open their paths
// (before anything is written), tells its notices, makes its folders, writes its files in
// order and its registry values, then starts its programs and arms the window placement.
// Refusals are told under `title`.
LaunchOutcome ExecuteRunPlan(const RunPlan& plan, const RunServices& services, const QString& title);
// The same for plans that start no Windows program.
LaunchOutcome ExecuteRunPlan(const RunPlan& plan, LaunchUi& ui, Prompter& prompter, ProgramStarter& starter,
                             const QString& title, bool korean = false);
