#pragma once

#include "library/GameFolder.h"

struct AppState;

// What a scan or a refresh of game records reads, from the state: the games folder, the
// option schema, the UI texts and the codec, with the given defaults.
GameFolderContext ScanContext(const AppState& state, ConfigTable defaults);

// The same with the defaults read from Default.conf as it is on disk now: the grid in
// memory may hold a launched game's settings. Throws FileSystemError when Default.conf
// cannot be read or written; each caller decides what that means for it.
GameFolderContext ScanContextFromDefaultConf(const AppState& state);
