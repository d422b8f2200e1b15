#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder for one test, removed afterwards.
class TestFolder {
public:
    TestFolder();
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

// Bytes of a given size with a repeating pattern that shows misplaced pieces.
QByteArray PatternBytes(qint64 size, int seed = 0);
