#include "launch/DosboxProgram.h"

#include <QFileInfo>

DosboxProgram ChooseDosboxProgram(const QString& buildFolder, const QString& exeName, const ProgramFinder& find)
{
    DosboxProgram chosen;
    const QString exe = buildFolder + QLatin1Char('/') + exeName;
#ifdef Q_OS_WIN
    chosen.program = exe;
    chosen.pathStyle = PathStyle::Windows;
    return chosen;
#else
    // A pack may bring a build for this system beside its Windows one.
    const QFileInfo native(buildFolder + QStringLiteral("/dosbox"));
    if (native.isFile() && native.isExecutable()) {
        chosen.program = native.absoluteFilePath();
        return chosen;
    }
    if (const QString system = find(QStringLiteral("dosbox")); !system.isEmpty()) {
        chosen.program = system;
        return chosen;
    }
    if (QFileInfo(exe).isFile()) {
        if (const QString wine = find(QStringLiteral("wine")); !wine.isEmpty()) {
            chosen.program = wine;
            chosen.leadingArgs << exe;
            chosen.pathStyle = PathStyle::Wine;
            return chosen;
        }
    }
    chosen.problem = QStringLiteral("No DOSBox can run this game: install the dosbox package, or Wine for the "
                                    "Windows builds of its pack.");
    return chosen;
#endif
}
