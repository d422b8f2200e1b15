#include "core/GamesFolderCheck.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A drive root, or the folder that KELVORUNDA_FAKE_ROOT names: tests let a folder of their
// own stand for the root, so that a check that let it through writes there and not into
// every folder of the real drive. The variable only adds a refusal.
bool IsARoot(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (QDir(path).isRoot())
        return true;
    const QString fake = qEnvironmentVariable("KELVORUNDA_FAKE_ROOT");
    if (fake.isEmpty())
        return false;
    const QString fakeResolved = QFileInfo(fake).canonicalFilePath();
    return path == QDir::cleanPath(QDir::fromNativeSeparators(fake)) || (!fakeResolved.isEmpty() && path == fakeResolved);
}

} // namespace

bool NamesADriveRoot(const QString& folder)
{
    // "/tmp/.." names the root whether or not it is there; a link is the folder it leads to,
    // since the games folder is resolved wherever it is used.
    return IsARoot(QDir::cleanPath(QDir::fromNativeSeparators(folder))) || IsARoot(QFileInfo(folder).canonicalFilePath());
}
