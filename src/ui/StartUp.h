#pragma once

#include <QString>
#include <optional>

struct AppState;

// The numbered steps of the start-up that the main window reports when one fails.
enum StartUpStep {
    kStepLoadLanguage = 11,     // option schema and UI texts
    kStepLoadDefaultConf = 20,  // the global settings
};

struct StartUpFailure {
    int step = 0;
    QString detail; // for the developer; the user sees only the step number
};

// Step 11: the drive tables, the option schema (option.dat, SoundFont) and the UI texts
// (language.dat) of the program folder, and the window caption.
std::optional<StartUpFailure> LoadLanguage(AppState& state);

// Step 20: the global settings from Default.conf into the current grid.
std::optional<StartUpFailure> LoadDefaultSettings(AppState& state);

// The message of a failed start-up step.
QString StartUpErrorText(int step);
