#include "library/GameFolderNames.h"

#include "core/FileHelpers.h"

#include <QDir>
#include <QFileInfo>

QString CleanFolderName(const QString& typed)
{
    QString name;
    name.reserve(typed.size());
    for (const QChar c : typed) {
        switch (c.unicode()) {
        case u'\\':
        case u'|':
        case u'"':
        case u':': break;
        case u'<': name += QLatin1Char('('); break;
        case u'>': name += QLatin1Char(')'); break;
        case u'/': name += QChar(0xFF0F); break;
        case u'?': name += QChar(0xFF1F); break;
        case u'*': name += QChar(0xFF0A); break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
                name += c;
        }
    }
    name = name.trimmed();
    // The two dot names stand for the games folder and its parent, never for a game; other
    // names starting with a dot are hidden from the scan, and ".import-" and ".export-" ones
    // are staging folders that the next start removes.
    if (name.startsWith(QLatin1Char('.')))
        return {};
    return name;
}

QString DirectGameFolderPath(const QString& gamesFolder, const QString& name)
{
    if (gamesFolder.isEmpty() || !IsSinglePathElement(name))
        return {};
    const QString games = QFileInfo(gamesFolder).canonicalFilePath();
    if (games.isEmpty())
        return {};
    const QString path = ChildPath(games, name);
    const QFileInfo info(path);
    if (IsLink(info))
        return {};
    if (info.exists() && QFileInfo(info.canonicalFilePath()).path() != games)
        return {};
    return path;
}
