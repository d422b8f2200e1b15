#include "platform/FolderListing.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>

FolderListing::FolderListing(const QString& folder) : m_folder(folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    m_exists = QFileInfo(folder).isDir();
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        add(it.fileName(), info.isDir(), info.isFile() && !info.isHidden());
    }
}

void FolderListing::add(const QString& name, bool isFolder, bool visibleFile)
{
    m_entries.append(Entry{name, isFolder, visibleFile});
    m_byName.insert(name, m_entries.size() - 1);
    const QString lower = name.toLower();
    if (!m_byLowerName.contains(lower))
        m_byLowerName.insert(lower, m_entries.size() - 1);
}

const FolderListing::Entry* FolderListing::lookup(const QString& name) const
{
    if (const auto exact = m_byName.constFind(name); exact != m_byName.constEnd())
        return &m_entries[*exact];
    const auto found = m_byLowerName.constFind(name.toLower());
    return found == m_byLowerName.constEnd() ? nullptr : &m_entries[*found];
}

QString FolderListing::find(const QString& name) const
{
    const Entry* entry = lookup(name);
    return entry ? entry->name : QString();
}

bool FolderListing::hasFile(const QString& name) const
{
    const Entry* entry = lookup(name);
    return entry && !entry->isFolder;
}

bool FolderListing::hasFolder(const QString& name) const
{
    const Entry* entry = lookup(name);
    return entry && entry->isFolder;
}

QString FolderListing::path(const QString& name) const
{
    const QString found = find(name);
    return m_folder + QLatin1Char('/') + (found.isEmpty() ? name : found);
}

QStringList FolderListing::filesMatching(const QString& pattern) const
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const Entry& entry : m_entries) {
        if (!entry.isFolder && re.match(entry.name).hasMatch())
            names << entry.name;
    }
    return names;
}

QStringList FolderListing::visibleFilesMatching(const QStringList& patterns) const
{
    QList<QRegularExpression> matchers;
    for (const QString& pattern : patterns)
        matchers << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const Entry& entry : m_entries) {
        if (entry.visibleFile && std::any_of(matchers.cbegin(), matchers.cend(), [&](const QRegularExpression& re) {
                return re.match(entry.name).hasMatch();
            }))
            names << entry.name;
    }
    return names;
}
