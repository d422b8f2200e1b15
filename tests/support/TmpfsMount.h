#pragma once

// A tmpfs mounted on a folder of a test's own (Linux, as root): a small disk that fills up,
// or a disk made read-only as a disc is. Where this machine lets no mount be made,
// mounted() is false and the case skips by saying so. The mount goes with the object, so
// declare it after the test folder it lies in.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/mount.h>

class TmpfsMount {
public:
    TmpfsMount(const QString& folder, qint64 bytes) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~TmpfsMount()
    {
        // Detached even while something holds it open: it never outlives the case.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    // Nothing can be written or deleted on it afterwards, by root neither.
    bool makeReadOnly()
    {
        return m_mounted
               && ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                      == 0;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
