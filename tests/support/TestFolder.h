#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder for one test, removed afterwards with all it holds: by the file
// system's own names (RemoveFolderByBytes), so that a name that is no UTF-8 goes too.
class TestFolder {
public:
    TestFolder();
    // Made by a QTemporaryDir template ("/dev/shm/kelvorunda-XXXXXX"); root() is empty when
    // it cannot be made.
    explicit TestFolder(const QString& templatePath);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const QString& root() const { return m_root; }
    // A path inside the folder ("Games/a/DosBox").
    QString path(const QString& relative) const;
    // Writes a file (creating its folders) and returns its path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QString makeFolder(const QString& relative) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
};

// Removes a folder with all it holds by the file system's own names: Qt's removal passes a
// name that is no UTF-8 by (an old Korean disc's CP949 names), and with it every folder
// above it. A folder a test locked is opened first. Nothing is followed through a link.
void RemoveFolderByBytes(const QString& path);

// Bytes of a given size with a repeating pattern that shows misplaced pieces.
QByteArray PatternBytes(qint64 size, int seed = 0);
