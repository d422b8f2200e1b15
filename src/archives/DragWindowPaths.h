#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The paths of the drag window (frmDragWindow): one folder listed, folders first, then files,
// each by name; entries are dragged out as full paths. Paths are in Qt's '/' form.

// A folder path without trailing separators; a root ("/", "C:/") stays a root.
QString DragWindowFolder(const QString& path);

// The folder above; a root is its own parent.
QString DragWindowParent(const QString& folder);

// The folder itself when it is one, else the nearest folder above it that exists (a root
// at the last): what the window shows once the folder it showed is gone.
QString NearestExistingFolder(const QString& folder);

// Whether the folder is a root, where ".." is not listed.
bool IsRootFolder(const QString& folder);

struct DragWindowListing {
    QStringList folders; // ".." first unless at a root, then the subfolders by name
    QStringList files;   // by name; hidden ones too
};

// The folder's entries, or nullopt when it cannot be read (the window then keeps what it
// showed).
std::optional<DragWindowListing> ListDragWindowFolder(const QString& folder);

// The full paths that a drag of these entries of `folder` carries, in the given order;
// ".." is never carried.
QStringList DraggedPaths(const QString& folder, const QStringList& names);
