#pragma once

#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

// A folder of the test's own that the games-folder check takes for a drive root while this
// lives (KELVORUNDA_FAKE_ROOT), holding a few folders as a root does. A test of the refusal
// names it instead of the real root: a check that let it through would scan it and write a
// DosBox folder into each of its folders, inside the test's folder, where the test sees it.
class FakeDriveRoot {
public:
    FakeDriveRoot(const TestFolder& folder, const QString& relative) : m_path(folder.makeFolder(relative))
    {
        for (const QString& name : kFolders)
            folder.makeFolder(relative + QLatin1Char('/') + name);
        qputenv("KELVORUNDA_FAKE_ROOT", QFile::encodeName(m_path));
    }
    ~FakeDriveRoot() { qunsetenv("KELVORUNDA_FAKE_ROOT"); }
    FakeDriveRoot(const FakeDriveRoot&) = delete;
    FakeDriveRoot& operator=(const FakeDriveRoot&) = delete;

    const QString& path() const { return m_path; }
    // Its folders that a scan took for games.
    QStringList foldersWithDosBox() const
    {
        QStringList found;
        for (const QString& name : kFolders) {
            if (QFileInfo::exists(m_path + QLatin1Char('/') + name + QStringLiteral("/DosBox")))
                found << name;
        }
        return found;
    }

private:
    inline static const QStringList kFolders{QStringLiteral("bin"), QStringLiteral("etc"), QStringLiteral("home")};
    QString m_path;
};
