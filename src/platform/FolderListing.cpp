/*
 * Lists a folder once and then answers name lookups and wildcard queries from memory, without
 * touching the disk again. The constructor reads every entry, hidden and system ones included,
 * into `m_entries` and indexes it twice: by exact name and by lower-cased name. Lookups try the
 * exact spelling first and fall back to any case. `WildcardMatcher` turns each pattern into a
 * test, using plain comparisons for "*" and "*.ext" and a regular expression only for other
 * patterns.
 */
#include "platform/FolderListing.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// A wildcard pattern as a test of a name, ignoring case. "*" and "*.ext", the patterns of
// every caller, need no expression: compiling one per pattern and listing cost more than
// reading the game folder the information pane shows.
class WildcardMatcher {
public:
    explicit WildcardMatcher(const QString& pattern)
    {
        // For "*.txt" the tail is ".txt"; it is used only when it holds no wildcard characters of
        // its own.
        const QString tail = pattern.mid(1);
        const auto plain = [](const QString& text) {
            return !text.contains(QLatin1Char('*')) && !text.contains(QLatin1Char('?')) && !text.contains(QLatin1Char('['));
        };
        // The order matters: "*" also starts with "*" but must match names that have no dot.
        if (pattern == QLatin1String("*"))
            m_anything = true;
        else if (pattern.startsWith(QLatin1String("*.")) && plain(tail))
            m_suffix = tail;
        else
            m_expression = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                              QRegularExpression::CaseInsensitiveOption);
    }

    bool matches(const QString& name) const
    {
        if (m_anything)
            return true;
        // A non-empty suffix means the suffix path was chosen, so "*.EXE" matches "game.exe".
        if (!m_suffix.isEmpty())
            return name.endsWith(m_suffix, Qt::CaseInsensitive);
        return m_expression.match(name).hasMatch();
    }

private:
    bool m_anything = false;
    QString m_suffix;
    QRegularExpression m_expression;
};

} // namespace

FolderListing::FolderListing(const QString& folder) : m_folder(folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // A missing folder gives an empty listing with `m_exists` false rather than an error.
    m_exists = QFileInfo(folder).isDir();
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Only regular files that are not hidden count as visible, which leaves out folders and
        // entries that are not files.
        add(it.fileName(), info.isDir(), info.isFile() && !info.isHidden());
    }
}

void FolderListing::add(const QString& name, bool isFolder, bool visibleFile)
{
    m_entries.append(Entry{name, isFolder, visibleFile});
    m_byName.insert(name, m_entries.size() - 1);
    const QString lower = name.toLower();
    // The first spelling listed keeps the lower-case slot, so a case-insensitive lookup of
    // "readme" returns whichever of "README" and "ReadMe" came first.
    if (!m_byLowerName.contains(lower))
        m_byLowerName.insert(lower, m_entries.size() - 1);
}

const FolderListing::Entry* FolderListing::lookup(const QString& name) const
{
    // An exact spelling wins over a case-insensitive match.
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
    // With no entry found, the given spelling is joined to the folder as the name to create.
    return m_folder + QLatin1Char('/') + (found.isEmpty() ? name : found);
}

QStringList FolderListing::filesMatching(const QString& pattern) const
{
    const WildcardMatcher matcher(pattern);
    QStringList names;
    // Unlike `visibleFilesMatching`, hidden files and entries that are not regular files still
    // count here; only folders are skipped.
    for (const Entry& entry : m_entries) {
        if (!entry.isFolder && matcher.matches(entry.name))
            names << entry.name;
    }
    return names;
}

QStringList FolderListing::visibleFilesMatching(const QStringList& patterns) const
{
    // The matchers are built once per call, not once per entry.
    std::vector<WildcardMatcher> matchers;
    matchers.reserve(static_cast<size_t>(patterns.size()));
    for (const QString& pattern : patterns)
        matchers.emplace_back(pattern);
    QStringList names;
    for (const Entry& entry : m_entries) {
        // An entry is listed once if any pattern matches, in listing order, not grouped by
        // pattern.
        if (entry.visibleFile && std::any_of(matchers.cbegin(), matchers.cend(), [&](const WildcardMatcher& matcher) {
                return matcher.matches(entry.name);
            }))
            names << entry.name;
    }
    return names;
}
