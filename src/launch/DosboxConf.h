#pragma once

#include "launch/Executers.h"
#include "launch/HostPaths.h"
#include "platform/LegacyCodec.h"
#include "settings/CdSettings.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QString>
#include <QStringList>

// What one DOSBox run asks of the configuration builder. Paths are in Qt form.
struct DosboxRunRequest {
    ExecuterInfo executer; // the executer of the run (a chosen start entry's, else the game's)
    QString gameFolder;    // the game's folder name under the games folder
    QString gamesFolder;   // gGamesFolder
    QString programFolder; // holds SoundFont/ and mapper/
    QString exportFolder;  // gExportFolder: where the debug log goes
    QString title;         // the game's own title (RunRequest::gameTitle); names the log file once cleaned
    // The game's DosBox and CD folders as they are spelt on disk (games made on Windows
    // spell them in any case).
    QString dosboxFolderName = QStringLiteral("DosBox");
    QString cdFolderName = QStringLiteral("CD");
    // The program's key-mapper folder as it is spelt on disk.
    QString mapperFolderName = QStringLiteral("mapper");
    bool mountGamesFolder = false; // the whole games folder as C: instead of the game folder
    bool ipxOn = false;
    QString ipxServer;      // empty: this machine is the server
    int driveCounter = 1;   // from BuildAutoexecTail; negative: no CD lines
    bool numLockOn = false; // the keyboard's NumLock state at the start
    bool korean = false;    // refusals and warnings for the Korean edition

    // <program folder>/<mapper folder>, in Qt form.
    QString mapperFolder() const;
};

struct DosboxConfResult {
    QString text;         // the configuration without the tail
    int driveCounter = 0; // past the last CD position used
    bool glideOn = false; // the caller rewrites the glide.ini the build has (ExistingGlideIni)
    QStringList warnings; // shown, but the run goes on (CD images past drive R:)
    QString error;        // refused: nothing above is valid and nothing may start
    bool ok() const { return error.isEmpty(); }
};

// Fills the template of the run's executer from `settings` (the settings of the run
// itself, never reloaded here) and appends the autoexec lines: the C: mount, the CD
// mounts, the DOS set-up with the mixer command and the network command. Host paths in
// generated lines follow `style`; DOS-side paths keep backslashes.
// `cd` is the game's own CD state (LoadCdConf); with mountAllAtOnce each image gets its
// own drive, otherwise one imgmount command takes them all.
DosboxConfResult BuildDosboxConf(const QString& templateText, const OptionSchema& schema, const ConfigTable& settings,
                                 const CdSettings& cd, const DosboxRunRequest& request, PathStyle style);

// The title with \ | : " < > / ? * and control characters removed: the log file's name.
QString CleanTitle(const QString& title);

// The window resolution option (1, 3) of a game's settings, e.g. "1024x768".
QString GetWindowResolution(const OptionSchema& schema, const ConfigTable& settings);

// A Windows before 8 (Win32s, 9x, or NT 5.0 to 6.1): DOSBox may use DirectX video there.
// Always false on other systems.
bool IsOldWindows();
bool IsOldWindowsVersion(int platformId, int major, int minor);

// Makes sure of the packs a run needs, before the run is planned: the runner names them
// (EmulatorRunner::packsFor) and PrepareRun hands them here in order, so a plan never
// installs, asks or downloads. A pack is there when its version file is, or when its folder
// holds the program the run uses (a pack put in by hand, without a version file). A missing
// pack is fetched only when the run cannot go on without it; one that is there is replaced
// after a question when it is outdated and a site is configured. Each returns false when the
// run cannot go on: a pack it needs is still missing, and the user has been told why, once.
class ExecuterInstaller {
public:
    virtual ~ExecuterInstaller() = default;
    // The DOS tools, the DOSBox build the executer runs on, and its own pack (a Windows
    // image). `buildNeeded`: no DOSBox of this system runs it, so the build's pack must be there.
    virtual bool EnsureExecuterInstalled(const QString& executer, bool buildNeeded) = 0;
    // The emulator pack under Emul and the tools pack under Tools, for a run that cannot go
    // on without `program` (a file or folder inside the pack).
    virtual bool EnsureEmulInstalled(const QString&) { return true; }
    virtual bool EnsureToolsInstalled(const QString&) { return true; }
};

struct DosboxTemplate {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The run's side of the builder's input: <program folder>/Options/<executer>.conf. An
// executer that is not a choice of option (0, 0), and a missing or unreadable template, come
// back as an error before anything starts. The error is worded for the Korean edition when
// `korean`.
DosboxTemplate LoadDosboxTemplate(const QString& programFolder, const QString& executer, const OptionSchema& schema,
                                  const LegacyCodec& codec = LegacyCodec(), bool korean = false);

// The bytes of dosbox.conf for the emulator that reads it: a DOSBox of this system takes
// host paths as UTF-8; a Windows build the legacy code page, plain UTF-8 when the page
// cannot hold the text (the emulator knows no mark).
QByteArray DosboxConfBytes(const QString& text, PathStyle style, const LegacyCodec& codec);
