#include "library/GameFolderNames.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextTable.h"
#include "core/UiTextLoader.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The typed name with the characters a folder name cannot hold dropped or replaced.
QString FitCharacters(const QString& typed)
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
    return name;
}

} // namespace

QString CleanFolderName(const QString& typed)
{
    const QString name = FitCharacters(typed).trimmed();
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

FolderNameFault TypedFolderNameFault(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return FolderNameFault::None;
    const QString name = CleanFolderName(typed);
    if (name.isEmpty())
        return FolderNameFault::NothingLeft;
    // A blank typed at the end is not trimmed away unseen: Windows would drop it the same way,
    // and the user meant a name that no Windows program can be handed.
    if (FitCharacters(typed).endsWith(QLatin1Char(' ')))
        return FolderNameFault::EndsInDotOrBlank;
    switch (WindowsNameFaultOf(name)) {
    case WindowsNameFault::EndsInDotOrBlank: return FolderNameFault::EndsInDotOrBlank;
    case WindowsNameFault::DeviceName: return FolderNameFault::DeviceName;
    case WindowsNameFault::None:
    case WindowsNameFault::UnfitCharacter: break; // CleanFolderName leaves none
    }
    return FolderNameFault::None;
}

QString TypedFolderNameRefusal(const QString& typed, const UiTextTable& texts)
{
    const bool korean = IsKoreanMode(texts);
    // As typed, blanks at its start left out: a blank at its end is what is refused.
    QString shown = FitCharacters(typed);
    while (!shown.isEmpty() && shown.front().isSpace())
        shown.remove(0, 1);
    switch (TypedFolderNameFault(typed)) {
    case FolderNameFault::None: return {};
    case FolderNameFault::NothingLeft: return BuiltInText(BuiltIn::FolderNameRefused, korean);
    case FolderNameFault::EndsInDotOrBlank: return WindowsNameFaultText(WindowsNameFault::EndsInDotOrBlank, shown, korean);
    case FolderNameFault::DeviceName: return WindowsNameFaultText(WindowsNameFault::DeviceName, shown.trimmed(), korean);
    }
    return {};
}

QString WindowsNameFaultText(WindowsNameFault fault, const QString& name, bool korean)
{
    switch (fault) {
    case WindowsNameFault::None: return {};
    case WindowsNameFault::UnfitCharacter: return BuiltInText(BuiltIn::WindowsNameUnfitCharacter, korean).arg(name);
    case WindowsNameFault::EndsInDotOrBlank: return BuiltInText(BuiltIn::WindowsNameEndsInDotOrBlank, korean).arg(name);
    case WindowsNameFault::DeviceName: return BuiltInText(BuiltIn::WindowsNameIsDevice, korean).arg(name);
    }
    return {};
}
