#pragma once

#include <QString>
#include <optional>

class AppPaths;

// Where an install of a pack works, beside the pack's own folder `target`: the archive is
// unpacked into `staging` (made before the download begins, so that it marks an install
// under way), the pack that stood there is set aside as `setAside` while the new one moves
// in, and the downloaded files are `archive` (or its volumes) in the download folder.
struct PackPlaces {
    QString target;   // <destination>/<pack folder>
    QString staging;  // <destination>/.<pack folder>.staging
    QString setAside; // <destination>/.<pack folder>.old
    QString archive;  // the pack's archive as downloaded, "Emul.7z" for a pack in volumes
};
std::optional<PackPlaces> PackPlacesOf(const AppPaths& paths, const QString& name);

// Moves into `into` every entry of `from` that `into` does not have (names compared ignoring
// case); of a folder both have, entry by entry. What `into` already has is its own and stays
// in `from`. Links and other entries move as they are, never followed. False when something
// that should have moved could not.
bool CarryOver(const QString& from, const QString& into);

// Puts right what an install of the pack cut short (a kill, a crash) left: the pack set aside
// goes back when its folder is missing (a link that stood for the folder, as a link); when
// the new folder stands, what the set-aside one holds and the new one does not is carried
// into it before it goes; a staging folder goes with the downloaded archive of that install. Says what stays (" Cannot delete <path>."
// and the like), empty when all went well.
QString SettlePackInstall(const AppPaths& paths, const QString& name);

// SettlePackInstall for every pack of the table; called once at start-up.
QString SettleInterruptedPackInstalls(const AppPaths& paths);
