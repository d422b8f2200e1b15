#include "platform/AtomicSave.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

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

} // namespace

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return SaveFileAtomicallyWith(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, error);
}

bool SaveFileAtomicallyWith(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    // QSaveFile would replace what the link points at (and the permission change below
    // would reach it too): a link on the name counts as taken.
    if (QFileInfo(path).isSymLink()) {
        if (error)
            *error = QStringLiteral("%1 is a link; nothing is written through it").arg(path);
        return false;
    }
    WritableForSave writable(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!write(file)) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QStringList LeftoverSaveTemporaries(const QString& path)
{
    const QFileInfo target(path);
    // QSaveFile appends ".XXXXXX" to the name and draws each X from A-Z and a-z.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName())
                                                                         + QStringLiteral("\\.[A-Za-z]{6}")));
    QStringList found;
    const QDir folder = target.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString letters = entry.fileName().right(6);
        const bool bothCases = letters != letters.toLower() && letters != letters.toUpper();
        if (!entry.isSymLink() && entry.isFile() && bothCases && pattern.match(entry.fileName()).hasMatch())
            found << entry.filePath();
    }
    return found;
}
