#pragma once

// Links and other entries that are no plain file or folder, made and read as the file
// system holds them.

#include <QFile>
#include <QString>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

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
