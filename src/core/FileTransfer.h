#pragma once

#include <QString>

// Copies and moves that never lose data. Each returns true on success; on failure it
// returns false with a reason in `error` and leaves the source as it was.

// Copies a file with its permissions (the execute bits too) to `target` through a
// temporary name, replacing an existing target only once the copy is complete.
bool CopyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Moves a file: a rename, and where that cannot cross file systems a copy whose size is
// verified before the source is deleted. An existing target is refused.
bool MoveFileSafely(const QString& source, const QString& target, QString* error = nullptr);

// Moves a folder with all its contents the same way; a copy that fails part-way is removed
// again and the source stays whole. An existing target is refused.
bool MoveFolderSafely(const QString& source, const QString& target, QString* error = nullptr);

// A rename that never replaces an existing target. `crossDevice` says whether it failed
// only because the two paths lie on different file systems (a copy must do it then).
bool RenameWithinFileSystem(const QString& source, const QString& target, bool* crossDevice, QString* error = nullptr);

// Copies a folder with all its contents to `target`, which must not exist; links are
// recreated, each file's size is checked. A copy that fails part-way is removed again.
bool CopyFolderVerified(const QString& source, const QString& target, QString* error = nullptr);
