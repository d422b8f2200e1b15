#include "platform/FileNames.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

QStringList ListFileNames(const QString& folder)
{
    QStringList names;
#ifdef Q_OS_UNIX
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') // hidden, and the folder itself and its parent
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (entry->d_type == DT_REG)
            names << name;
        else if ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
                 && QFileInfo(folder + QLatin1Char('/') + name).isFile())
            names << name;
    }
    closedir(dir);
#else
    QDirIterator it(folder, QDir::Files); // hidden and system files are not listed
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
#endif
    return names;
}

namespace {

bool IsDeviceName(const QString& element)
{
    // Windows takes the part before the first dot, blanks at its end dropped, for the device.
    QString base = element.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (base == QLatin1String(device))
            return true;
    }
    if (base.size() != 4 || !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    // COM1..COM9 and LPT1..LPT9; Windows reserves the superscript digits ¹ ² ³ as well.
    const char16_t digit = base[3].unicode();
    return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

} // namespace

WindowsNameFault WindowsNameFaultOf(const QString& element)
{
    if (element.isEmpty() || element == QLatin1String(".") || element == QLatin1String(".."))
        return WindowsNameFault::None;
    static const QString unfit = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : element) {
        if (c.category() == QChar::Other_Control || unfit.contains(c))
            return WindowsNameFault::UnfitCharacter;
    }
    if (element.endsWith(QLatin1Char('.')) || element.endsWith(QLatin1Char(' ')))
        return WindowsNameFault::EndsInDotOrBlank;
    if (IsDeviceName(element))
        return WindowsNameFault::DeviceName;
    return WindowsNameFault::None;
}
