#pragma once

#include "core/LauncherSettings.h"
#include "core/RecentGames.h"
#include "library/LibraryTracker.h"
#include "settings/SettingsState.h"

#include <QString>

class GameListPreload;

// The program's shared state, owned by the application and passed by reference.
// A test builds its own. Members keep the names the rest of the program knows them by;
// the parts that core and settings use are the bases CoreState and SettingsState.
struct AppState : SettingsState {
    QString gWindowCaption;

    // Program settings (Launcher.cfg) and the recent games (Recent.sav).
    LauncherSettings launcherSettings;
    bool gKoreanTitles = true;
    RecentGameSlots gRecentGames;

    // The games of the library with their pictures, in list order. Every change goes
    // through its owner, which the list and the filters follow.
    LibraryTracker gGameRecords;
    // gGameRecords' revision when it was read from the list cache; -1 when it was not.
    int gCachedRevision = -1;
    // The list cache being read since the program started, when it is (see GameListPreload).
    GameListPreload* gameListPreload = nullptr;

    QString gExportFolder;
    QString gCurrentTitle;
    QString gShownGame;

    bool gIdle = true;      // false while a scan or batch job runs
    bool gJobAbort = false; // set by the stop button, ends a batch job after the current game

    // Titles of the games whose older settings the last refresh could not convert, in
    // folder order; the refresh clears and fills it and shows it in frmErrOutput.
    QStringList gConvertErrors;
};

// The title of the game in `folder` as the game names itself (PlainTitle: no tags of the
// list), in the list's language; the folder's name when no game has it.
inline QString PlainTitleOf(const AppState& state, const QString& folder)
{
    const GameEntry* entry = state.gGameRecords.find(folder);
    return entry ? PlainTitle(entry->record, state.gKoreanTitles) : folder;
}
