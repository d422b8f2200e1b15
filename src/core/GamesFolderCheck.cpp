#include "core/GamesFolderCheck.h"

#include <QDir>
#include <QFileInfo>

bool NamesADriveRoot(const QString& folder)
{
    // "/tmp/.." names the root whether or not it is there; a link is the folder it leads to,
    // since the games folder is resolved wherever it is used.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return QDir(QDir::cleanPath(QDir::fromNativeSeparators(folder))).isRoot()
           || (!resolved.isEmpty() && QDir(resolved).isRoot());
}
