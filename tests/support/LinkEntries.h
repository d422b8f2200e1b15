#pragma once

// Links and other entries that are no plain file or folder, made and read as the file
// system holds them.

#include <QFile>
#include <QString>
#include <filesystem>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

// The text a link holds, unresolved (QFileInfo::symLinkTarget makes it an absolute path);
// "(no link)" when `path` is none.
inline QString LinkText(const QString& path)
{
    std::error_code code;
    const std::filesystem::path text = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), code);
    return code ? QStringLiteral("(no link)") : QFile::decodeName(text.c_str());
}

// Makes `path` a link holding `text` as it is.
inline bool MakeLink(const QString& text, const QString& path)
{
    std::error_code code;
    std::filesystem::create_symlink(QFile::encodeName(text).toStdString(), QFile::encodeName(path).toStdString(), code);
    return !code;
}

// Makes a FIFO: opening it to read waits for a writer, forever when none comes.
inline bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// Makes a socket entry at `path` (bound, then closed: the entry stays, no one listens).
inline bool MakeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0)
        return false;
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}
