#include "archives/ArchiveSafety.h"

#include <QRegularExpression>

namespace {

QStringList Elements(const QString& path)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return path.split(separators, Qt::SkipEmptyParts);
}

bool StartsAtRoot(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'));
}

// A path that can only name something below the extraction folder.
QString RefusedPathReason(const QString& path)
{
    if (Elements(path).isEmpty())
        return QStringLiteral("an entry without a name");
    if (StartsAtRoot(path))
        return QStringLiteral("the absolute path \"%1\"").arg(path);
    // Drive letters ("C:") and alternate streams ("a.txt:x") are both a ':'.
    if (path.contains(QLatin1Char(':')))
        return QStringLiteral("the path \"%1\" with a drive letter or ':'").arg(path);
    if (Elements(path).contains(QStringLiteral("..")))
        return QStringLiteral("the path \"%1\" that climbs out with \"..\"").arg(path);
    return {};
}

} // namespace

bool LinkTargetStaysInside(const QString& target)
{
    return RefusedPathReason(target).isEmpty();
}

QString RefusedEntryReason(const ArchiveEntry& entry)
{
    if (QString reason = RefusedPathReason(entry.path); !reason.isEmpty())
        return reason;
    if (!entry.isLink)
        return {};
    if (entry.linkTarget.isEmpty())
        return QStringLiteral("the link \"%1\" whose target is not known").arg(entry.path);
    // A symbolic link's target is read from the link's folder, a hard link's from the top.
    // Neither may go up or start at a root: then every link, followed through any other,
    // only ever leads further down.
    if (!LinkTargetStaysInside(entry.linkTarget))
        return QStringLiteral("the link \"%1\" to \"%2\" outside").arg(entry.path, entry.linkTarget);
    return {};
}

QString RefusedListingReason(const QList<ArchiveEntry>& entries, const QStringList& reservedTopNames)
{
    for (const ArchiveEntry& entry : entries) {
        if (QString reason = RefusedEntryReason(entry); !reason.isEmpty())
            return QStringLiteral("The archive holds %1.").arg(reason);
        const QStringList elements = Elements(entry.path);
        for (const QString& reserved : reservedTopNames) {
            if (elements.first().compare(reserved, Qt::CaseInsensitive) == 0)
                return QStringLiteral("The archive holds \"%1\", a name the program keeps for itself.").arg(entry.path);
        }
    }
    return {};
}
