#pragma once

#include "core/UiTextTable.h"
#include "library/GameLibrary.h"
#include "platform/FolderListing.h"
#include "platform/LegacyCodec.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QString>
#include <QStringList>

// What reading a game folder needs besides the folder: all read-only, so games can be
// read side by side.
struct GameFolderContext {
    QString gamesFolder;
    const OptionSchema* schema = nullptr;
    ConfigTable defaults; // Default.conf, parsed once per scan
    const UiTextTable* texts = nullptr;
    LegacyCodec codec;
    // The pixels the pictures of a scan may hold at once; null for the one of the process.
    PixelBudget* pictureBudget = nullptr;
};

// A game read from its folder, with what was wrong in it.
struct ScannedGame {
    GameEntry entry;
    QStringList problems;
    bool convertFailed = false; // its older edit.conf could not be converted
};

// The default start entry of a game folder: the first of play/game/start/go/<folder>
// .bat, then .exe, then .com that exists, written as tested ("go.exe"); empty when none.
QString DefaultStartEntry(const QString& folderName, const QStringList& entryNames);

// A game folder and its DosBox folder, each listed once and shared by the steps below.
struct GameFolderListing {
    FolderListing game;
    FolderListing dosbox;
};

// Makes a game folder ready for the library: its DosBox, CD and Manual folders, a default
// autoexec.conf, Icon.jpg from an icon file, no smallicon.jpg. Returns the game's 32 x 32
// picture (the default one when it has none). Fills `listing.dosbox`.
Picture PrepareGameFolder(const QString& folderName, GameFolderListing& listing, const GameFolderContext& context,
                          QStringList& problems);

// The record of a prepared game folder: titles with their tags, details, executer, genres
// (missing genre files are written with their defaults, an older Extra.dat converted).
GameRecord ReadGameRecord(const QString& folderName, const GameFolderListing& listing, const GameFolderContext& context,
                          QStringList& problems);

// PrepareGameFolder and ReadGameRecord of one game. One damaged file never stops the
// reading: the game gets what could be read and the problem is reported.
ScannedGame ScanGameFolder(const QString& folderName, const GameFolderContext& context);

// The executer index (the game's own settings, else the defaults) and the title tag facts of a
// record whose bare titles were just read. `game` and `dosbox` list the game folder and its
// DosBox folder.
void ReadExecuterAndTags(GameRecord& record, const FolderListing& game, const FolderListing& dosbox,
                         const GameFolderContext& context, QStringList& problems);

// autoexec.conf: the non-empty entries, each ended by CR LF.
void SaveAutoexecConf(const QString& gameFolder, const QStringList& entries, const LegacyCodec& codec = LegacyCodec());

// The executer index a settings value stands for; false when it is no choice of (0, 0).
bool ExecuterIndexOf(const QString& value, int* index);
