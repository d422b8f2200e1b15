#pragma once

#include "library/GameFolder.h"
#include "library/GameLibrary.h"
#include "library/LibraryTracker.h"

#include <QString>
#include <QStringList>
#include <optional>

// Brings one game's titles (with their tags) and executer up to date after its files
// changed; genres, details and picture stay as they are. The game is found by folder.
// False, changing nothing, when no game has that folder or the game's folder is not
// there (say, on a drive not connected now). Problems (an unreadable file, an unknown executer)
// are added to `problems`. The change goes through the library's owner, so the views follow.
bool RefreshGameRecord(LibraryTracker& library, const QString& folder, const GameFolderContext& context,
                       QStringList* problems = nullptr);

// The record RefreshGameRecord would leave, or nothing where it would change nothing.
std::optional<GameRecord> RefreshedRecord(const GameLibrary& library, const QString& folder,
                                          const GameFolderContext& context, QStringList* problems = nullptr);
