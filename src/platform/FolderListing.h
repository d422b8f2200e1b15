#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The entries of one folder, listed once, with case-insensitive lookups, so that reading a
// game folder costs one listing instead of a probe per well-known name.
class FolderListing {
public:
    FolderListing() = default;
    explicit FolderListing(const QString& folder);

    const QString& folder() const { return m_folder; }
    bool exists() const { return m_exists; }

    // The entry's name as spelled on disk (an exact match wins), or empty.
    QString find(const QString& name) const;
    bool hasFile(const QString& name) const;
    bool hasFolder(const QString& name) const;
    // folder/<spelling on disk>, or folder/<name> when there is no such entry.
    QString path(const QString& name) const;
    // Names of the files matching a wildcard pattern ("*.ico"), in listing order.
    QStringList filesMatching(const QString& pattern) const;
    // Names of the files a file window shows (not hidden, no device or broken link) that
    // match any of the wildcard patterns, in listing order.
    QStringList visibleFilesMatching(const QStringList& patterns) const;

    // Tells the listing about an entry made after it was taken.
    void add(const QString& name, bool isFolder, bool visibleFile = false);

private:
    struct Entry {
        QString name;
        bool isFolder = false;
        bool visibleFile = false;
    };
    const Entry* lookup(const QString& name) const;

    QString m_folder;
    bool m_exists = false;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byName;
    QHash<QString, qsizetype> m_byLowerName; // first entry of each spelling ignoring case
};
