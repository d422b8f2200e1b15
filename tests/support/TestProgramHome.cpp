#include "support/TestProgramHome.h"

#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Makes `name` in `root` and points `variable` at it.
void PointInto(const char* variable, const QString& root, const QString& name)
{
    const QString folder = root + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the test program's folder %s\n", qPrintable(folder));
        std::exit(1);
    }
    qputenv(variable, QFile::encodeName(folder));
}

} // namespace

// Made under the temporary folder the run was given, before TMPDIR points into it.
TestProgramHome::TestProgramHome() : m_dir(QDir::tempPath() + QStringLiteral("/kelvorunda-tests-XXXXXX"))
{
    if (!m_dir.isValid()) {
        std::fprintf(stderr, "cannot make the test program's home: %s\n", qPrintable(m_dir.errorString()));
        std::exit(1);
    }
    m_dir.setAutoRemove(false);
    const QString root = m_dir.path();
    PointInto("HOME", root, QStringLiteral("home"));
    // The X authority file HOME gives, named outright: from HOME, libXau builds its name in a
    // buffer that every thread shares without a lock, so X clients connecting from several
    // threads at once (the X-server tests) write over and leak it.
    qputenv("XAUTHORITY", QFile::encodeName(root + QStringLiteral("/home/.Xauthority")));
    PointInto("XDG_CONFIG_HOME", root, QStringLiteral("home/.config"));
    PointInto("XDG_DATA_HOME", root, QStringLiteral("home/.local/share"));
    PointInto("XDG_STATE_HOME", root, QStringLiteral("home/.local/state"));
    PointInto("XDG_CACHE_HOME", root, QStringLiteral("home/.cache"));
    PointInto("XDG_RUNTIME_DIR", root, QStringLiteral("runtime"));
    // Qt and others refuse a runtime folder that others may enter.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PointInto("TMPDIR", root, QStringLiteral("tmp"));
    // Open to others as the system's temporary folder is: tests hand their folders to an
    // ordinary user, who must reach them.
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                     | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(root + QStringLiteral("/tmp"), all);
    // CTest names the prefix that the Wine tests share; a run by hand gets one of its own
    // rather than the user's.
    if (qEnvironmentVariableIsEmpty("WINEPREFIX"))
        qputenv("WINEPREFIX", QFile::encodeName(root + QStringLiteral("/wine")));
}

TestProgramHome::~TestProgramHome()
{
    RemoveFolderByBytes(m_dir.path());
}
