#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class AppPaths;

// Where an install of a pack works, beside the pack's own folder `target`: a staging folder
// "<destination>/.<pack folder>.staging-XXXXXX" that the install owns by its lock file
// (OwnedStagingFolder), made before the download begins. It holds the names of the files the
// install downloads (PackDownloadListIn) and the archive unpacked (PackUnpackedIn); the pack
// that stood at `target` is set aside while the new one moves in under the name the staging
// folder gives it (PackSetAsideFor), beside `target` so that the relative links in it keep
// leading where they did. Only what such a lock, left by a program that ended, marks is ever
// settled at a start: a folder that merely looks like one is the user's.
struct PackPlaces {
    QString destination;   // the folder that holds the pack's folder
    QString target;        // <destination>/<pack folder>
    QString stagingPrefix; // .<pack folder>.staging-
    QString archive;       // the pack's archive as downloaded, "Emul.7z" for a pack in volumes
};
std::optional<PackPlaces> PackPlacesOf(const AppPaths& paths, const QString& name);

QString PackDownloadListIn(const QString& staging);
QString PackUnpackedIn(const QString& staging);
// "<destination>/.<pack folder>.old-XXXXXX" for "<destination>/.<pack folder>.staging-XXXXXX".
QString PackSetAsideFor(const QString& staging);

// Notes in the staging folder the names of the files the install downloads into the download
// folder, so that only those go when a start settles the install. False when it cannot.
bool WritePackDownloadList(const QString& staging, const QStringList& fileNames);

// Moves into `into` (the new pack) every entry of `from` (the pack that stood there) that
// `into` does not have (names compared ignoring case); of a folder both have, entry by entry.
// What `into` already has is the pack's and stays in `from`, except the user's links: a link
// keeps its place, and where it leads to a folder the pack's folder of that name goes into
// that folder (MergePackInto). Entries move as they are, never followed. False when something
// that should have moved could not.
bool CarryOver(const QString& from, const QString& into);

// Moves the pack's entries of `from` into the user's folder `into`, which may be a link, and
// so may each folder in it: what the pack brings goes into the folder a link leads to; a
// file the pack brings replaces the file of that name; the user's links and what stands in
// another kind (a folder against a file) stay, and the pack's entry is left in `from`.
// Everything else the user has stays. `last` (the pack's version file) moves only after all
// else did, so a pack cut short still counts as the older one. False when something could
// not move.
bool MergePackInto(const QString& from, const QString& into, const QString& last = {});

// Settles what an install of the pack that a program which ended (a kill, a crash) cut short
// left: the pack set aside goes back when its folder is missing; when the new folder stands,
// what the set-aside one holds and the new one does not is carried into it (a link set aside
// takes its place again, the new pack going into the folder it leads to); the staging
// folder then goes with the files that install downloaded. A set-aside pack that could be
// neither put back nor carried over stays with its staging folder for the next start.
// Says, in the edition's words, what was put back, carried or removed and what stays; empty
// when there was nothing to settle.
QString SettlePackInstall(const AppPaths& paths, const QString& name, bool korean = false);

// SettlePackInstall for every pack of the table; called once at start-up.
QString SettleInterruptedPackInstalls(const AppPaths& paths, bool korean = false);
