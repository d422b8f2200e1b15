#pragma once

// Names as the file system holds them: bytes, which need not be UTF-8 (an old Korean disc
// names its files in CP949). Made and read without QString, which cannot carry such a name.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

// "게임" and "한글" in CP949: no UTF-8 reads them.
inline const std::string kCp949Game("\xB0\xD4\xC0\xD3");
inline const std::string kCp949Hangul("\xC7\xD1\xB1\xDB");

inline std::filesystem::path BytePath(const QString& folder, const std::string& relative)
{
    return std::filesystem::path(QFile::encodeName(folder).toStdString()) / relative;
}

// Writes `bytes` to `relative` below `folder`, making its folders.
inline bool WriteByteNamed(const QString& folder, const std::string& relative, const std::string& bytes)
{
    const std::filesystem::path path = BytePath(folder, relative);
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return !code && out.good();
}

// Every entry below `folder` by its relative name in bytes: "folder", "file:<its bytes>" or
// "link:<its text>"; anything else as "other".
inline std::map<std::string, std::string> TreeByBytes(const QString& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    const fs::path root(QFile::encodeName(folder).toStdString());
    std::error_code code;
    for (fs::recursive_directory_iterator it(root, code), end; !code && it != end; it.increment(code)) {
        const std::string relative = it->path().lexically_relative(root).native();
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) {
            tree[relative] = "link:" + fs::read_symlink(it->path()).native();
        } else if (fs::is_directory(status)) {
            tree[relative] = "folder";
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(it->path(), std::ios::binary);
            tree[relative] = "file:" + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            tree[relative] = "other";
        }
    }
    if (code)
        tree["(unread)"] = code.message();
    return tree;
}
