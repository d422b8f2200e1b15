#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct AppState;

// The numbered steps of the start-up that the main window reports when one fails.
enum StartUpStep {
    kStepLoadLanguage = 11,     // option schema and UI texts
    kStepLoadSettings = 12,     // Launcher.cfg and Recent.sav
    kStepLoadGameList = 18,     // the game records from the list cache or a scan
    kStepLoadDefaultConf = 20,  // the global settings
};

struct StartUpFailure {
    int step = 0;
    QString detail; // for the developer; the user sees only the step number
};

// Step 11: the drive tables, the option schema (option.dat, SoundFont) and the UI texts
// (language.dat) of the program folder, and the window caption.
std::optional<StartUpFailure> LoadLanguage(AppState& state);

// Step 12: the program settings and the recent games.
std::optional<StartUpFailure> LoadProgramSettings(AppState& state);

// What the user is told about the library after step 18 (empty when all went well).
struct LibraryNotice {
    QString text;
    QStringList problems; // damaged games a start-up scan met
};

// Step 18: the games from the list cache, else from a scan of the games folder. A missing
// games folder is no failure: the cache is shown and the notice says the folder is
// missing, or the library stays empty and the notice says why. `progress` is called during a scan.
std::optional<StartUpFailure> LoadGameLibrary(AppState& state, LibraryNotice* notice,
                                              const std::function<void(int, int)>& progress = {});

// What the user is told when the games folder is not there while its games are listed.
QString GamesFolderMissingText(const AppState& state);

// Step 20: the global settings from Default.conf into the current grid.
std::optional<StartUpFailure> LoadDefaultSettings(AppState& state);

// The saves of the shut-down: list cache, then program settings and recent games.
// Returns what could not be saved.
QStringList SaveAtShutDown(AppState& state);

// The message of a failed start-up step.
QString StartUpErrorText(int step);
