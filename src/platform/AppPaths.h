#pragma once

#include <QString>

// The program folder: where the program keeps the files that it takes "from the current
// folder" (language.dat, Launcher.cfg, temp, ...). By default the folder of the executable;
// KELVORUNDA_HOME overrides it (tests always use a fresh temporary folder).
class AppPaths {
public:
    AppPaths() = default;
    explicit AppPaths(QString programFolder);

    // Folder of the running executable, or KELVORUNDA_HOME when that is set.
    static AppPaths fromEnvironment();
    // The same before any application object exists, from the program's argv[0].
    static AppPaths beforeApplication(const char* argv0);
    // Folder of the running executable, known before any application object exists.
    static QString executableFolder(const char* argv0);

    const QString& programFolder() const { return m_programFolder; }
    // A path inside the program folder; `relative` uses '/'.
    QString file(const QString& relative) const;
    // <program folder>/temp: where downloads land and split volumes wait to be joined.
    QString downloadFolder() const;

private:
    QString m_programFolder;
};
