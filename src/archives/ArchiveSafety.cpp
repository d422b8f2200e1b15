#include "archives/ArchiveSafety.h"

#include "core/BuiltInTexts.h"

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
QString RefusedPathReason(const QString& path, bool korean)
{
    if (Elements(path).isEmpty())
        return BuiltInText(BuiltIn::EntryWithoutName, korean);
    if (StartsAtRoot(path))
        return BuiltInText(BuiltIn::AbsolutePath, korean).arg(path);
    // Drive letters ("C:") and alternate streams ("a.txt:x") are both a ':'.
    if (path.contains(QLatin1Char(':')))
        return BuiltInText(BuiltIn::PathWithDrive, korean).arg(path);
    if (Elements(path).contains(QStringLiteral("..")))
        return BuiltInText(BuiltIn::PathClimbsOut, korean).arg(path);
    return {};
}

} // namespace

bool LinkTargetStaysInside(const QString& target)
{
    return RefusedPathReason(target, false).isEmpty();
}

QString RefusedEntryReason(const ArchiveEntry& entry, bool korean)
{
    if (QString reason = RefusedPathReason(entry.path, korean); !reason.isEmpty())
        return reason;
    if (!entry.isLink)
        return {};
    if (entry.linkTarget.isEmpty())
        return BuiltInText(BuiltIn::LinkTargetUnknown, korean).arg(entry.path);
    // A symbolic link's target is read from the link's folder, a hard link's from the top.
    // Neither may go up or start at a root: then every link, followed through any other,
    // only ever leads further down.
    if (!LinkTargetStaysInside(entry.linkTarget))
        return BuiltInText(BuiltIn::LinkLeadsOutside, korean).arg(entry.path, entry.linkTarget);
    return {};
}

QString RefusedListingReason(const QList<ArchiveEntry>& entries, const QStringList& reservedTopNames, bool korean)
{
    for (const ArchiveEntry& entry : entries) {
        if (QString reason = RefusedEntryReason(entry, korean); !reason.isEmpty())
            return BuiltInText(BuiltIn::ArchiveHolds, korean).arg(reason);
        const QStringList elements = Elements(entry.path);
        for (const QString& reserved : reservedTopNames) {
            if (elements.first().compare(reserved, Qt::CaseInsensitive) == 0)
                return BuiltInText(BuiltIn::ArchiveHoldsReservedName, korean).arg(entry.path);
        }
    }
    return {};
}
