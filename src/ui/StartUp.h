#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct AppState;

// The codes a failed start-up shows the user ("ErrorCode = 11"); they are what a user can
// tell us, so each stays tied to the load it names.
enum StartUpErrorCode {
    kErrorCodeLanguage = 11,    // option schema and UI texts
    kErrorCodeSettings = 12,    // Launcher.cfg and Recent.sav
    kErrorCodeGameList = 18,    // the game records from the list cache or a scan
    kErrorCodeDefaultConf = 20, // the global settings
};

struct StartUpFailure {
    int errorCode = 0;
    QString detail; // for the developer; the user sees only the error code
};

// Fails with ErrorCode 11: the drive tables, the option schema (option.dat, SoundFont) and the UI texts
// (language.dat) of the program folder, and the window caption.
std::optional<StartUpFailure> LoadLanguage(AppState& state);

// Fails with ErrorCode 12: the program settings and the recent games. `notice` gets what the
// user is to be told about them (a games folder refused), or stays as it is.
std::optional<StartUpFailure> LoadProgramSettings(AppState& state, QString* notice = nullptr);

// What the user is told about the library after it loaded (empty when all went well).
struct LibraryNotice {
    QString text;
    QStringList problems; // damaged games a start-up scan met
};

// Fails with ErrorCode 18: the games from the list cache, else from a scan of the games folder. A missing
// games folder is no failure: the cache is shown and the notice says the folder is
// missing, or the library stays empty and the notice says why. `progress` is called during a scan.
std::optional<StartUpFailure> LoadGameLibrary(AppState& state, LibraryNotice* notice,
                                              const std::function<void(int, int)>& progress = {});

// What the user is told when the games folder is not there while its games are listed.
QString GamesFolderMissingText(const AppState& state);
// What the user is told when the games folder holds no games.
QString NoGamesText(const AppState& state);

// Fails with ErrorCode 20: the global settings from Default.conf into the current grid.
std::optional<StartUpFailure> LoadDefaultSettings(AppState& state);

// Default.conf made ready before the first load reads it (PrepareDefaultConf): what the
// user is to be told, empty when nothing.
QString PrepareDefaultSettings(const AppState& state);

// The saves of the shut-down: list cache, then program settings and recent games.
// Returns what could not be saved; a list cache whose name is held (ListCacheNameHeld) is
// not saved and not named.
QStringList SaveAtShutDown(AppState& state);

// A file the close saves (SaveAtShutDown, the download options) that it cannot save: a link
// on its name (nothing is written through a link) or a folder in its place, which is the
// user's and stays.
struct UnsavableFile {
    enum class Kind {
        Link,         // leading to a file, which is read
        LinkToNoFile, // leading nowhere (or to a folder): the defaults are used
        Folder,       // the defaults are used
    };
    QString name; // as the close names it: "Launcher.cfg", "Recent.sav", "DLOPTION.cfg"
    QString path;
    Kind kind = Kind::Link;
};
// Those of Launcher.cfg, Recent.sav and DLOPTION.cfg in the program folder that the close
// cannot save, in that order.
QList<UnsavableFile> FilesTheCloseCannotSave(const AppState& state);
// What the start tells of such a file: that it will not be saved and why, and when it is
// not read that the defaults are used.
QString NotToBeSavedText(const UnsavableFile& file, const AppState& state);

// The message of a failed start-up, naming its error code.
QString StartUpErrorText(int errorCode);
