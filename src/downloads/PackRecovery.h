#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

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

// What a carry-over or a merge did other than move an entry into its place, for the install
// to tell: nothing in it is lost, but the user should know where it is.
struct PackMergeNotes {
    // The user's entries that stood where the pack brings one of another kind (a file where
    // the pack brings a folder, a folder where it brings a file): where each stood, and the
    // free name beside the pack's entry it is kept under ("<name>.kept", "<name>.kept-2", ...).
    QList<std::pair<QString, QString>> keptBeside;
    // The pack's entries left out, by the user's entry that stays in their place: a link of
    // the user's; where the pack brings a file, an entry that is no plain file (a folder);
    // where it brings a folder, an entry that is no folder (a file).
    QStringList behindLinks;
    QStringList notFiles;
    QStringList notFolders;

    bool anyLeftOut() const { return !behindLinks.isEmpty() || !notFiles.isEmpty() || !notFolders.isEmpty(); }
    bool isEmpty() const { return keptBeside.isEmpty() && !anyLeftOut(); }
};

// The notes in the edition's words, one paragraph for the entries kept beside and one for the
// entries left out, each naming its paths; empty when there is nothing to tell.
QString PackMergeNotesText(const PackMergeNotes& notes, const QString& name, bool korean = false);

// Moves into `into` (the new pack) every entry of `from` (the pack that stood there) that
// `into` does not have (names compared ignoring case); of a folder both have, entry by entry.
// What `into` already has is the pack's and stays in `from`, except the user's own: a link
// keeps its place, and where it leads to a folder from there (a relative link leads from
// `into`, not from `from`) the pack's folder of that name goes into that folder
// (MergePackInto), else, or where that folder lies in `from` or in the pack's entry the link
// takes the place of, the pack's entry gives way (noted in `notes`); an entry
// of another kind than the pack's (a file against a folder, either way) moves beside the
// pack's entry under a free name "<name>.kept..." (noted). Entries move as they are, never
// followed. False when something that should have moved could not; it stays in `from`.
bool CarryOver(const QString& from, const QString& into, PackMergeNotes* notes = nullptr);

// After a carry-over that left entries of the pack out (`notes.anyLeftOut()`), the pack in
// `into` is not whole: its version file `versionName` goes, and the one of the pack set aside
// in `from` takes its place when there is one, so that the pack still counts as the older
// one, or as one of unknown version. False when the pack's version file could not go.
bool KeepOlderVersionFile(const QString& from, const QString& into, const QString& versionName);

// Moves the pack's entries of `from` into the user's folder `into`, which may be a link, and
// so may each folder in it: what the pack brings goes into the folder a link leads to; a
// file the pack brings replaces the file of that name; the user's links and what stands in
// another kind (a folder against a file) stay, and the pack's entry is left in `from`, noted
// in `notes`. Everything else the user has stays. `last` (the pack's version file) moves only
// after all else did, and not when an entry was left out, so a pack cut short or incomplete
// still counts as the older one. False when something could not move.
bool MergePackInto(const QString& from, const QString& into, const QString& last = {}, PackMergeNotes* notes = nullptr);

// Settles what an install of the pack that a program which ended (a kill, a crash) cut short
// left: the pack set aside goes back when its folder is missing; when the new folder stands,
// what the set-aside one holds and the new one does not is carried into it (a link set aside
// takes its place again, the new pack going into the folder it leads to); the staging
// folder then goes with the files that install downloaded. A set-aside pack that could be
// neither put back nor carried over stays with its staging folder for the next start.
// Says, in the edition's words, what was put back, carried, kept beside or left out
// (PackMergeNotesText; the same notes in `notes` too) or removed and what stays; empty when
// there was nothing to settle.
QString SettlePackInstall(const AppPaths& paths, const QString& name, bool korean = false, PackMergeNotes* notes = nullptr);

// SettlePackInstall for every pack of the table; called once at start-up.
QString SettleInterruptedPackInstalls(const AppPaths& paths, bool korean = false);
