/*
 * Chooses the DOSBox program that starts a build folder and words the reason when none can. On
 * Windows the build's own program is always taken; elsewhere the order is a native build in the
 * folder, then the system's DOSBox, then the Windows program under Wine. NeedsBuildPack follows
 * the same order, so the pack is required only where the chooser would depend on it.
 */
#include "launch/DosboxProgram.h"

#include "core/BuiltInTexts.h"

#include <QDir>
#include <QFileInfo>

DosboxProgram ChooseDosboxProgram(const QString& buildFolder, const QString& exeName, bool ownBuildOnly,
                                  const ProgramFinder& find)
{
    DosboxProgram chosen;
    // The Windows program of the build; off Windows it is used only for the Wine fallback.
    const QString exe = buildFolder + QLatin1Char('/') + exeName;
#ifdef Q_OS_WIN
    Q_UNUSED(ownBuildOnly);
    Q_UNUSED(find);
    chosen.program = exe;
    chosen.pathStyle = PathStyle::Windows;
    return chosen;
#else
    // A pack may bring a build for this system beside its Windows one.
    const QFileInfo native(buildFolder + QStringLiteral("/dosbox"));
    // A "dosbox" file without the executable bit is passed over, and the search falls through to
    // the system DOSBox.
    if (native.isFile() && native.isExecutable()) {
        chosen.program = native.absoluteFilePath();
        return chosen;
    }
    if (!ownBuildOnly) {
        if (const QString system = find(QStringLiteral("dosbox")); !system.isEmpty()) {
            chosen.program = system;
            return chosen;
        }
    }
    // The Wine fallback needs both the .exe on disk and Wine on the search path; PathStyle::Wine
    // makes the configuration spell host paths for Wine.
    if (QFileInfo(exe).isFile()) {
        if (const QString wine = find(QStringLiteral("wine")); !wine.isEmpty()) {
            chosen.program = exe;
            chosen.windowsProgram = true;
            chosen.pathStyle = PathStyle::Wine;
            return chosen;
        }
    }
    // Reached when nothing runs the build; ownBuildOnly decides whether the message names the
    // executer and its folder.
    chosen.problem = ownBuildOnly ? DosboxProgramProblem::NoOwnBuild : DosboxProgramProblem::NoDosbox;
    return chosen;
#endif
}

bool NeedsBuildPack(bool ownBuildOnly, const ProgramFinder& find)
{
#ifdef Q_OS_WIN
    Q_UNUSED(ownBuildOnly);
    Q_UNUSED(find);
    return true;
#else
    return ownBuildOnly || find(QStringLiteral("dosbox")).isEmpty();
#endif
}

QString DosboxProgramProblemText(DosboxProgramProblem problem, const QString& executer, const QString& buildFolder,
                                 bool korean)
{
    const QString folder = QDir::toNativeSeparators(buildFolder);
    switch (problem) {
    case DosboxProgramProblem::None: return {};
    case DosboxProgramProblem::NoDosbox: return BuiltInText(BuiltIn::NoDosbox, korean);
    case DosboxProgramProblem::NoOwnBuild: return BuiltInText(BuiltIn::NoOwnBuild, korean).arg(executer, folder);
    }
    // Returns empty text for a value outside the listed cases.
    return {};
}
