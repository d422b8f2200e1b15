#pragma once

#include "platform/AppPaths.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <array>

// Recent.sav in the program folder: the games started most recently, newest first, one
// line each: folder name, the character 1, title without tags, CR LF. "ANSI" text.

inline constexpr int kRecentGameSlots = 15;

struct RecentGame {
    QString folder; // the game's folder name; empty = an empty slot
    QString title;

    bool isEmpty() const { return folder.isEmpty(); }
    bool operator==(const RecentGame&) const = default;
};

// Slot 0 is the newest. Filled from slot 0 without gaps, except where a line of the file
// could not be read.
using RecentGameSlots = std::array<RecentGame, kRecentGameSlots>;

// Line n fills slot n when it splits into exactly two pieces at the character 1; any
// other line leaves its slot empty without moving the later ones. Lines past the 15th
// are ignored.
RecentGameSlots ParseRecentGames(const QString& text);

// The slots up to the first empty one, one line each. An entry holding a line break or
// the character 1 cannot be stored and is left out.
QString RecentGamesText(const RecentGameSlots& recent);

// Puts the game at the front, each folder (compared exactly) at most once. A game already
// listed keeps its stored title; a new one, or the one in the last slot, takes `title`,
// which the caller has stripped of its tags. When all slots are full the oldest is dropped.
// An empty folder is not recorded.
void AddRecentGame(RecentGameSlots& recent, const QString& folder, const QString& title);

// Recent.sav in the program folder, under its existing spelling or the canonical one.
QString RecentGamesFile(const AppPaths& paths);

// Reads Recent.sav; when there is none, creates it empty (one empty line). A link on the
// name that leads to no file, or a folder in the file's place, gives no games and is left
// as it is (SaveRecentGames refuses it as well). Throws FileSystemError when it cannot be
// read or created.
RecentGameSlots LoadRecentGames(const AppPaths& paths, const LegacyCodec& codec);

// Replaces Recent.sav atomically. Throws FileSystemError.
void SaveRecentGames(const AppPaths& paths, const LegacyCodec& codec, const RecentGameSlots& recent);
