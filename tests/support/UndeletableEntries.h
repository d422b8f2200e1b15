#pragma once

// Entries that nothing deletes, made for a test's own folder (Linux, as root): a file or
// folder marked immutable or append-only (chattr +i / +a), and a folder bind-mounted into
// another. Each lasts as long as its object and is undone on every way out, failures
// included, so that the test folder can go; declare it after the folder it lies in. Where
// this machine cannot make one (not root, or a file system that keeps no such marks),
// made() is false and the case skips by saying so.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

class InodeMark {
public:
    // `flag`: FS_IMMUTABLE_FL or FS_APPEND_FL.
    InodeMark(const QString& path, int flag) : m_path(QFile::encodeName(path)), m_flag(flag) { m_made = change(true); }
    ~InodeMark()
    {
        if (m_made)
            change(false);
    }
    InodeMark(const InodeMark&) = delete;
    InodeMark& operator=(const InodeMark&) = delete;

    bool made() const { return m_made; }

private:
    bool change(bool on) const
    {
        const int descriptor = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool changed = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (changed) {
            flags = on ? flags | m_flag : flags & ~m_flag;
            changed = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return changed;
    }

    QByteArray m_path;
    int m_flag;
    bool m_made = false;
};

class BindMount {
public:
    BindMount(const QString& from, const QString& at) : m_at(QFile::encodeName(at))
    {
        m_made = ::mount(QFile::encodeName(from).constData(), m_at.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        if (m_made)
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool made() const { return m_made; }

private:
    QByteArray m_at;
    bool m_made = false;
};
