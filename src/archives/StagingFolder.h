#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLockFile;

// A job's working folder "<parent>/<prefix>XXXXXX" (exports in the export folder, imports in
// the games folder). Two copies of the program may run at once, and each clears leftover
// staging folders at its start; so each folder has an owner: a lock file beside it,
// "<folder>.lock", held for as long as the job runs. The lock is taken before the folder is
// made and given up after it is removed, so no moment leaves a folder without its owner.
class OwnedStagingFolder {
public:
    OwnedStagingFolder(const QString& parent, const QString& prefix);
    ~OwnedStagingFolder(); // removes the folder, then its lock
    OwnedStagingFolder(const OwnedStagingFolder&) = delete;
    OwnedStagingFolder& operator=(const OwnedStagingFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    // The folder holds what must not go with it (files of the user's that could not be put
    // back): it stays with a lock file of this program, so that the first start after this
    // one settles it.
    void keepForNextStart() { m_kept = true; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    QString m_error;
    bool m_kept = false;
};

// The lock file that owns a staging folder.
QString StagingLockPath(const QString& stagingFolder);

// The staging entries "<prefix>*" directly in `folder` whose owner is gone: their lock file
// was left by a program that ended (a crash, a kill). An entry without a lock file beside
// it is no staging folder and stays, whatever its name. Each is claimed by taking its lock,
// so no job can start on that name meanwhile, and removed with its lock. Stray locks whose
// folder is gone are removed too. `salvage`, when given, sees each claimed folder before it
// goes. What could not be removed, as RemoveLeftBehind says it.
QString RemoveUnownedStaging(const QString& folder, const QString& prefix,
                             const std::function<void(const QString& staging)>& salvage = {});

// RemoveUnownedStaging where `settle` decides for each claimed folder: true when it may go,
// false when it holds what must stay; such a folder keeps its lock file as it found it, so
// that the next start tries again.
QString SettleUnownedStaging(const QString& folder, const QString& prefix,
                             const std::function<bool(const QString& staging)>& settle);
