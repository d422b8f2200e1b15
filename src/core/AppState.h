#pragma once

#include "core/LauncherSettings.h"
#include "core/MainWindowPort.h"
#include "core/RecentGames.h"
#include "core/UiTextTable.h"
#include "platform/AppPaths.h"
#include "platform/LegacyCodec.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompter.h"
#include "library/GameLibrary.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QString>
#include <memory>

// The program's shared state, owned by the application and passed by reference.
// A test builds its own. Members keep the names the rest of the program knows them by.
struct AppState {
    AppPaths paths;
    LegacyCodec codec;
    // Full path of the running executable; helpers are started from it.
    QString programFile;
    std::shared_ptr<ProcessRunner> processRunner = std::make_shared<QtProcessRunner>();
    MainWindowPort* mainWindow = nullptr;
    Prompter* prompter = nullptr;

    UiTextTable gUiText;
    QString gWindowCaption;
    QStringList gDriveLetters;
    QStringList gIdeSuffixes;

    // The option schema (read once at start-up) and the one current settings grid,
    // replaced whole and only on purpose by whoever loads other settings.
    OptionSchema gOptionSchema;
    ConfigTable gConfigValues;

    // Program settings (Launcher.cfg) and the recent games (Recent.sav).
    LauncherSettings launcherSettings;
    bool gKoreanTitles = true;
    bool gLargeIcons = false; // the list shows 32 x 32 icons
    RecentGameSlots gRecentGames;

    // The games of the library with their pictures, in list order.
    GameLibrary gGameRecords;

    QString gGamesFolder;
    QString gExportFolder;
    QString gCurrentFolder;
    QString gCurrentTitle;
    QString gShownGame;

    bool gIdle = true;       // false while a scan or batch job runs
    bool gJobAbort = false;  // set by the stop button, ends a batch job after the current game

    QString gOutputCaption;
    QString gOutputText;
    QString gChooserResult;
};
