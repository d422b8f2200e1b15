#include "platform/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Between the saved file's name and the six characters that make each temporary unique:
// no user names a copy so, and start-up removes nothing without it.
const QString kTemporaryMarker = QStringLiteral(".kelvorunda-save-");
constexpr int kUniqueLength = 6;

// A read-only file is replaced all the same: it gets owner-write for the save and its
// own permissions back afterwards.
class WritableForSave {
public:
    explicit WritableForSave(const QString& path) : m_path(path)
    {
        const QFileInfo info(path);
        if (info.exists() && !info.isWritable()) {
            m_original = QFile::permissions(path);
            m_changed = QFile::setPermissions(path, m_original | QFileDevice::WriteOwner);
        }
    }
    ~WritableForSave()
    {
        if (m_changed)
            QFile::setPermissions(m_path, m_original);
    }

private:
    QString m_path;
    QFileDevice::Permissions m_original;
    bool m_changed = false;
};

QString UniqueTail()
{
    static const QLatin1StringView kLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString tail;
    for (int i = 0; i < kUniqueLength; ++i)
        tail += kLetters[QRandomGenerator::global()->bounded(int(kLetters.size()))];
    return tail;
}

// Creates a new temporary beside `path`, never opening one that is there already; it takes
// the permissions of the file it will replace, as a save keeps them.
bool OpenTemporary(const QString& path, QFile& temporary, QString* error)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.setFileName(path + kTemporaryMarker + UniqueTail());
        const bool opened = target.exists()
                                ? temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::permissions(path))
                                : temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (opened)
            return true;
        if (!QFileInfo(temporary.fileName()).isSymLink() && !QFileInfo::exists(temporary.fileName()))
            break;
    }
    if (error)
        *error = temporary.errorString();
    return false;
}

// The bytes reach the disk before the rename makes them the file.
bool FlushToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return SaveFileAtomicallyWith(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, error);
}

bool SaveFileAtomicallyWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    // A rename onto the name would replace the link, a write follow it (and the permission
    // change below would reach what it points at): a link on the name counts as taken.
    if (QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral("%1 is a link; nothing is written through it").arg(path);
        return false;
    }
    WritableForSave writable(path);
    QFile temporary;
    if (!OpenTemporary(path, temporary, error))
        return false;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        temporary.close();
        QFile::remove(temporary.fileName());
        return false;
    };
    if (!write(temporary) || !FlushToDisk(temporary))
        return fail(temporary.errorString());
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        return fail(temporary.errorString());
    // One rename: the old file stays whole until the new one takes its name.
    std::error_code renamed;
    std::filesystem::rename(NativePath(temporary.fileName()), NativePath(path), renamed);
    if (renamed)
        return fail(QString::fromStdString(renamed.message()));
    return true;
}

QStringList LeftoverSaveTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName() + kTemporaryMarker)
                                            + QStringLiteral("[A-Za-z0-9]{%1}").arg(kUniqueLength)));
    QStringList found;
    const QDir folder = target.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!entry.isSymLink() && entry.isFile() && pattern.match(entry.fileName()).hasMatch())
            found << entry.filePath();
    }
    return found;
}
