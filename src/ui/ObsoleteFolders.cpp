/*
 * Finds leftover folders under the program folder from a fixed table of relative names, each
 * paired with a check for the files such a folder is known to hold. ObsoleteProgramFolders
 * resolves each name without regard to case and keeps only real directories, not links, whose
 * check passes. TrashObsoleteProgramFolders walks that result and collects the paths MoveToTrash
 * refused.
 */
#include "ui/ObsoleteFolders.h"

#include "platform/AppPaths.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FolderListing.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

bool HoldsFiles(const FolderListing& folder, std::initializer_list<const char*> names)
{
    // Every listed file must be present in the folder itself; a single missing name fails the
    // check.
    return std::all_of(names.begin(), names.end(),
                       [&](const char* name) { return folder.hasFile(QString::fromLatin1(name)); });
}

// dosbox.conf is what the older versions wrote next to the DOSBox they started.
bool HoldsStartedDosbox(const FolderListing& folder)
{
    return HoldsFiles(folder, {"dosbox.exe", "dosbox.conf"});
}

bool HoldsStartedDosboxBuild(const FolderListing& folder)
{
    // Only direct subfolders that are not links are searched, one level deep, and the first one
    // holding both files is enough.
    const QStringList builds = QDir(folder.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    return std::any_of(builds.begin(), builds.end(),
                       [&](const QString& build) { return HoldsStartedDosbox(FolderListing(folder.path(build))); });
}

bool HoldsNp21Launcher(const FolderListing& folder)
{
    return HoldsFiles(folder, {"NP21Launcher.exe"});
}

} // namespace

QStringList ObsoleteProgramFolders(const AppPaths& paths)
{
    static const struct {
        const char* folder;
        bool (*carriesMark)(const FolderListing&);
    } kObsolete[] = {
        {"Emul/NP21", HoldsNp21Launcher},
        {"Emulator", HoldsStartedDosboxBuild},
        {"dosbox", HoldsStartedDosbox},
    };
    QStringList found;
    for (const auto& obsolete : kObsolete) {
        const QString path = ResolvePathCaseInsensitive(paths.programFolder(), QString::fromLatin1(obsolete.folder));
        const QFileInfo info(path);
        // The file check runs only once the path is known to be a plain directory, so a link
        // bearing one of the names is never listed.
        if (info.isDir() && !info.isSymLink() && obsolete.carriesMark(FolderListing(path)))
            found << path;
    }
    return found;
}

QStringList TrashObsoleteProgramFolders(const AppPaths& paths)
{
    QStringList left;
    for (const QString& folder : ObsoleteProgramFolders(paths)) {
        if (!MoveToTrash(folder))
            left << folder;
    }
    return left;
}
