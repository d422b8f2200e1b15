/*
 * Normalizes and lists folders for the drag window. Every function passes its input through
 * DragWindowFolder first, so separators are '/', trailing slashes are gone and a bare drive letter
 * becomes that drive's root. Parents, the nearest existing folder and dragged paths are all built
 * on that normalized form.
 */
#include "archives/DragWindowPaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kUp = QStringLiteral("..");

QString Joined(const QString& folder, const QString& name)
{
    // Avoids doubling the separator when the folder is a root such as "/" or "C:/".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString DragWindowFolder(const QString& path)
{
    QString folder = QDir::fromNativeSeparators(path.trimmed());
    // Stops at size 1 and at roots, so "/" and "C:/" keep their slash. For example, "D:/Games//"
    // becomes "D:/Games".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')) && !QDir(folder).isRoot())
        folder.chop(1);
    // "C:" names a drive's current folder, not its root.
    if (folder.size() == 2 && folder[1] == QLatin1Char(':'))
        folder += QLatin1Char('/');
    return folder;
}

QString DragWindowParent(const QString& folder)
{
    if (IsRootFolder(folder))
        return folder;
    const QString parent = QFileInfo(DragWindowFolder(folder)).path();
    return DragWindowFolder(parent);
}

QString NearestExistingFolder(const QString& folder)
{
    QString nearest = DragWindowFolder(folder);
    // Climbs until a folder exists or a root is reached. The parent==nearest check ends the loop
    // for a path that cannot climb further, such as a relative name whose parent is ".".
    while (!QFileInfo(nearest).isDir() && !IsRootFolder(nearest)) {
        const QString parent = DragWindowParent(nearest);
        if (parent == nearest)
            break;
        nearest = parent;
    }
    return nearest;
}

bool IsRootFolder(const QString& folder)
{
    return QDir(DragWindowFolder(folder)).isRoot();
}

std::optional<DragWindowListing> ListDragWindowFolder(const QString& folder)
{
    const QDir dir(DragWindowFolder(folder));
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // A folder the user may not read lists nothing at all, which is not an empty folder.
    if (entries.isEmpty() && !QFileInfo(dir.path()).isExecutable())
        return std::nullopt;
    DragWindowListing listing;
    // ".." comes ahead of the sorted subfolders, and only away from a root.
    if (!dir.isRoot())
        listing.folders << kUp;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            listing.folders << entry.fileName();
        else
            listing.files << entry.fileName();
    }
    return listing;
}

QStringList DraggedPaths(const QString& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names) {
        // Empty names and ".." are skipped, so the result can be shorter than `names`.
        if (name != kUp && !name.isEmpty())
            paths << Joined(DragWindowFolder(folder), name);
    }
    return paths;
}
