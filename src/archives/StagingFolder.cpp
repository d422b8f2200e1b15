#include "archives/StagingFolder.h"

#include "archives/StagedExtraction.h"
#include "core/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <vector>

namespace {

const QString kLockEnding = QStringLiteral(".lock");
// QLockFile's own short-lived lock while it removes a stale one.
const QString kRemovalLockEnding = QStringLiteral(".lock.rmlock");

constexpr int kNameAttempts = 100;

// Jobs last for minutes: a lock is never stale by its age, only when its process is gone.
std::unique_ptr<QLockFile> TakeLock(const QString& stagingFolder)
{
    auto lock = std::make_unique<QLockFile>(StagingLockPath(stagingFolder));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// Whether `path` is a lock file as QLockFile writes it: a small file whose first line is a
// process id. Only a folder beside such a file is a staging folder; a folder that merely
// carries the prefix in its name (a game, an export) never is.
bool IsLockFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() > 4096)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    file.readLine(64).trimmed().toLongLong(&number);
    return number;
}

// A lock file as it was, written again once QLockFile has let it go (which removes it):
// it names a process that has ended, or this one, so the next start claims it.
struct LockLeftAsFound {
    QString path;
    QByteArray contents;
};

LockLeftAsFound ReadLock(const QString& stagingFolder)
{
    QFile file(StagingLockPath(stagingFolder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {file.fileName(), file.readAll()};
}

void WriteLockAgain(const LockLeftAsFound& lock)
{
    if (lock.path.isEmpty() || lock.contents.isEmpty() || PathPresent(lock.path))
        return;
    QFile file(lock.path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.write(lock.contents);
}

QString RandomSuffix()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return suffix;
}

} // namespace

QString StagingLockPath(const QString& stagingFolder)
{
    return stagingFolder + kLockEnding;
}

OwnedStagingFolder::OwnedStagingFolder(const QString& parent, const QString& prefix)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString candidate = ChildPath(parent, prefix + RandomSuffix());
        std::unique_ptr<QLockFile> lock = TakeLock(candidate);
        if (!lock) {
            m_error = QStringLiteral("Cannot lock %1.").arg(StagingLockPath(candidate));
            continue;
        }
        // A name taken by a folder of an ended program: leave it to the start-up cleanup.
        if (PathPresent(candidate) || !QDir().mkdir(candidate)) {
            m_error = QStringLiteral("Cannot make the folder %1.").arg(candidate);
            continue;
        }
        m_lock = std::move(lock);
        m_path = candidate;
        m_error.clear();
        return;
    }
}

OwnedStagingFolder::~OwnedStagingFolder()
{
    if (m_kept) {
        const LockLeftAsFound lock = ReadLock(m_path);
        m_lock.reset();
        WriteLockAgain(lock);
        return;
    }
    if (!m_path.isEmpty())
        RemoveEntry(m_path);
    // The lock goes last (its destructor unlocks), so the folder is never without its owner.
}

QString RemoveUnownedStaging(const QString& folder, const QString& prefix,
                             const std::function<void(const QString& staging)>& salvage)
{
    return SettleUnownedStaging(folder, prefix, [&salvage](const QString& staging) {
        if (salvage)
            salvage(staging);
        return true;
    });
}

QString SettleUnownedStaging(const QString& folder, const QString& prefix,
                             const std::function<bool(const QString& staging)>& settle)
{
    if (folder.isEmpty())
        return {};
    const QStringList names = QDir(folder).entryList({prefix + QLatin1Char('*')},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList leftovers;
    std::vector<std::unique_ptr<QLockFile>> claimed;
    std::vector<LockLeftAsFound> keptLocks;
    for (const QString& name : names) {
        if (name.endsWith(kRemovalLockEnding))
            continue;
        QString staging = ChildPath(folder, name);
        if (name.endsWith(kLockEnding)) {
            staging.chop(kLockEnding.size());
            if (PathPresent(staging))
                continue; // handled with its folder
        }
        // A job takes its lock before it makes its folder and gives it up after the folder
        // is gone, so whatever a job left has its lock file beside it.
        if (!IsLockFile(StagingLockPath(staging)))
            continue;
        const LockLeftAsFound found = ReadLock(staging);
        std::unique_ptr<QLockFile> lock = TakeLock(staging);
        if (!lock)
            continue; // a running job's, or a lock we may not read: not ours to remove
        if (PathPresent(staging)) {
            if (IsRealFolder(QFileInfo(staging)) && !settle(staging))
                keptLocks.push_back(found);
            else
                leftovers << staging;
        }
        claimed.push_back(std::move(lock));
    }
    const QString said = RemoveLeftBehind(leftovers);
    claimed.clear(); // the locks go after their folders
    for (const LockLeftAsFound& lock : keptLocks)
        WriteLockAgain(lock);
    return said;
}
