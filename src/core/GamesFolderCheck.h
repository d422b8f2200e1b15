#pragma once

#include <QString>

// A drive root as the games folder, named so or reached through links: every folder of the
// drive would be taken for a game, a scan writes into each, and deletes act on them. Folder
// Settings refuses it when chosen, the start-up when Launcher.cfg names it. A folder named
// by the environment variable KELVORUNDA_FAKE_ROOT counts as a root too (for tests).
bool NamesADriveRoot(const QString& folder);
