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
