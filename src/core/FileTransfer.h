#pragma once

#include <QString>
#include <QStringList>

// Copies and moves that never lose data. Each returns true on success; on failure it
// returns false with a reason in `error` and leaves the source as it was.

// Copies a file with its permissions (the execute bits too) to `target` through a
// temporary name, replacing an existing target only once the copy is complete.
bool CopyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Moves a file: a rename, and where that cannot cross file systems a copy whose size is
// verified before the source is deleted. An existing target is refused. A move fails when
// its source cannot be deleted; only then, the copy being whole, is it left at the target
// (the reason says so), and the source stays whole.
bool MoveFileSafely(const QString& source, const QString& target, QString* error = nullptr);

// What keeps a folder from being deleted whole, found before anything of it is deleted: a
// deletion that stopped half-way would leave the user a folder missing part of its files.
struct RemovalBlock {
    enum class Kind {
        None,
        ReadOnlyDisk,      // `folder` lies on a read-only file system (a disc, a read-only mount)
        NoRightToDelete,   // this program may not delete the entries of `folder` (a folder of
                           // another owner, or the folder that holds the one to be deleted)
        MarkedUndeletable, // `folder` names the file or folder marked immutable or append-only
                           // (chattr +i / +a): neither it nor what it holds can be deleted
        MountedDisk,       // another disk is mounted at `folder` (a mount point cannot be
                           // deleted, and deleting through it would empty that disk)
    };
    Kind kind = Kind::None;
    QString folder;

    bool blocked() const { return kind != Kind::None; }
};
// Every entry of `folder` is looked at (a folder of our own that we may not write,
// ForceDeleteFolder opens up; a file or folder marked undeletable; a disk mounted at one),
// and so is the folder itself and the folder that holds it.
RemovalBlock FolderRemovalBlock(const QString& folder);
// The same for one file: its folder (read-only, no right to delete in it, marked) and the
// file's own marks.
RemovalBlock FileRemovalBlock(const QString& file);

// Moves a folder with all its contents the same way: across file systems as
// CopyFolderVerified copies, and the source is deleted only after the copy compared equal;
// a copy that fails is removed again and the source stays whole. An existing target is
// refused. A copy leaves out what UncopiedEntries names: the source is then kept whole and
// those entries are named in `leftOut`. A source that cannot be deleted whole
// (FolderRemovalBlock) is kept whole too, never deleted in part: the move succeeds and
// `sourceKept` says what kept it.
bool MoveFolderSafely(const QString& source, const QString& target, QString* error = nullptr, QStringList* leftOut = nullptr,
                      RemovalBlock* sourceKept = nullptr);

// A rename that never replaces an existing target. `crossDevice` says whether it failed
// only because the two paths lie on different file systems (a copy must do it then).
bool RenameWithinFileSystem(const QString& source, const QString& target, bool* crossDevice, QString* error = nullptr);

// Copies a folder with all its contents to `target`, which must not exist; each link is
// made again with its own text (a relative link stays relative), names keep their bytes,
// and what UncopiedEntries names is left out. The whole source is read first: an entry
// that cannot be read fails the copy with its name. The copy is then compared with the
// source (FolderCopyDifference). A copy that fails part-way is removed again. What was
// left out is named in `leftOut` (relative to the source).
bool CopyFolderVerified(const QString& source, const QString& target, QString* error = nullptr,
                        QStringList* leftOut = nullptr);

// What an entry is, seen without following a link.
enum class EntryKind { File, Folder, Link, Other };
EntryKind KindOfEntry(const QString& path);

// What a folder copy meets below a folder, found before it starts. Names are relative to
// the folder; the file system's names are read as bytes, so one that is no UTF-8 is found
// and copied too (shown here with replacement characters).
struct FolderSurvey {
    QStringList uncopied; // as UncopiedEntries names them
    // The first entry that cannot be read: a folder that cannot be listed, a file that
    // cannot be opened, an entry that cannot be seen (the folder itself by its own name).
    // Empty when everything can.
    QString unread;
};
FolderSurvey SurveyFolder(const QString& folder);

// The entries below `folder` that a folder copy leaves out, relative to it and sorted:
// what is neither a file, a folder nor a link (a FIFO, a socket, a device). None holds
// data a copy could keep, and opening one may wait forever.
QStringList UncopiedEntries(const QString& folder);

// The first entry, relative to `source`, in which `copy` is not the same as it: one side
// lacks it, or it is of another kind, a file of another size or a link of another text.
// What UncopiedEntries names is not looked for. An entry that cannot be read on either
// side is named too. Empty when the copy is whole.
QString FolderCopyDifference(const QString& source, const QString& copy);

// A file given to a copy or move must be a regular file (a link to one too), as
// RegularFileExists says: the reason one that is not is refused with, before it is opened.
QString NotARegularFileReason(const QString& path);
