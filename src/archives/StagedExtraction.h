#pragma once

#include "archives/ArchiveTool.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Extracting an archive over a folder that already holds files, without ever leaving it
// half done: the archive is extracted into a staging folder inside the target, checked
// against its listing, then moved in entry by entry. What stood in the way is set aside
// into a "replaced" folder, so that any failure can put everything back. The unpack of a
// packed game uses it; so can anything else that installs an archive into a folder.

// File-system steps that never follow links and never replace silently. Paths are in
// Qt's '/' form.

// Whether anything, a dangling link included, has this name.
bool PathPresent(const QString& path);

// The modification time in the file system's own ticks (finer than QDateTime's
// milliseconds), or nullopt when it cannot be read.
std::optional<qint64> ModifiedTicks(const QString& path);

// The size of a regular file (not a link to one), or nullopt for anything else.
std::optional<qint64> RegularFileSize(const QString& path);

// The text a link holds, as it was made (a relative link's text stays relative); empty for
// anything that is no link.
QString LinkText(const QString& path);

// A rename that never replaces: the entry in the way must have been set aside first.
bool RenameWithoutReplacing(const QString& from, const QString& to);

// Removes a file, link or folder tree; links are removed, never followed.
bool RemoveEntry(const QString& path);

// Removes the working files and folders of a failed job; says which of them stay
// (" Cannot delete <path>." for each), empty when none does.
QString RemoveLeftBehind(const QStringList& paths, bool korean = false);

// A folder that is not a link to one.
bool IsRealFolder(const QFileInfo& info);

// Clears a target's working folders before an extraction: an old staging folder is removed
// (it only ever holds copies out of the archive, which is still there); a "replaced" folder
// means an earlier move was interrupted and its files need the user, so nothing may start.
// Why it cannot start, or empty.
QString PrepareStagingFolders(const QString& target, const QString& stagingName, const QString& replacedName,
                              bool korean = false);

// Whether the extraction left what the listing promised (every file whole, not a link in
// its place) and no link that leads out. Why not, or empty.
QString StagingMismatch(const QString& staging, const QList<ArchiveEntry>& entries, bool korean = false);

// Every entry of the staged tree whose loose namesake in the target is of another kind: a
// folder against a file or link. Replacing one by the other would delete the loose one's
// contents. Sorted; each says "<archiveName> holds "<path>" as a folder, the game folder as
// a file" (or the other way round).
QStringList KindConflicts(const QString& staging, const QString& target, const QString& archiveName, bool korean = false);

// Moves a staged tree into the target. Whatever is in the way is set aside into the
// "replaced" folder; every step is noted so that a failure can put all of it back.
class StagedMove {
public:
    StagedMove(QString staging, QString target, QString replaced, QString archiveName, bool korean = false);

    // False with `error` set on the first step that fails; undo() then puts things back.
    bool moveIn(QString* error) { return moveFolder(QString(), error); }

    // Puts back what was moved and set aside; false when something could not go back.
    bool undo();

private:
    struct Step {
        QString from;
        QString to;
    };

    bool move(const QString& from, const QString& to, QString* error);
    bool setAside(const QString& relative, QString* error);
    bool moveFolder(const QString& relative, QString* error);

    QString m_staging;
    QString m_target;
    QString m_replaced;
    QString m_archiveName;
    bool m_korean = false;
    std::vector<Step> m_steps;
};
