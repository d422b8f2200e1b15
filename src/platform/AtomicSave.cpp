#include "platform/AtomicSave.h"

#include <QFileInfo>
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
