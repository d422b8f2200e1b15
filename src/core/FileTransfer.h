#pragma once

#include <QString>
#include <QStringList>

// Copies and moves that never lose data. Each returns true on success; on failure it
// returns false with a reason in `error` and leaves the source as it was.

// Copies a file with its permissions (the execute bits too) to `target` through a
// temporary name, replacing an existing target only once the copy is complete.
bool CopyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Moves a file: a rename, and where that cannot cross file systems a copy whose size is
// verified before the source is deleted. An existing target is refused.
bool MoveFileSafely(const QString& source, const QString& target, QString* error = nullptr);

// Moves a folder with all its contents the same way; a copy that fails part-way is removed
// again and the source stays whole. An existing target is refused. A copy leaves out what
// UncopiedEntries names: the source is then kept whole and those entries are named in
// `leftOut`.
bool MoveFolderSafely(const QString& source, const QString& target, QString* error = nullptr,
                      QStringList* leftOut = nullptr);

// A rename that never replaces an existing target. `crossDevice` says whether it failed
// only because the two paths lie on different file systems (a copy must do it then).
bool RenameWithinFileSystem(const QString& source, const QString& target, bool* crossDevice, QString* error = nullptr);

// Copies a folder with all its contents to `target`, which must not exist; each link is
// made again with its own text (a relative link stays relative), each file's size is
// checked, and what UncopiedEntries names is left out. A copy that fails part-way is
// removed again.
bool CopyFolderVerified(const QString& source, const QString& target, QString* error = nullptr);

// What an entry is, seen without following a link.
enum class EntryKind { File, Folder, Link, Other };
EntryKind KindOfEntry(const QString& path);

// The entries below `folder` that a folder copy leaves out, relative to it and sorted:
// what is neither a file, a folder nor a link (a FIFO, a socket, a device). None holds
// data a copy could keep, and opening one may wait forever.
QStringList UncopiedEntries(const QString& folder);
