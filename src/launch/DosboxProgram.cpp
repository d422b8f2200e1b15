#include "launch/DosboxProgram.h"

#include <QDir>
#include <QFileInfo>

DosboxProgram ChooseDosboxProgram(const QString& buildFolder, const QString& exeName, bool ownBuildOnly,
                                  const ProgramFinder& find)
{
    DosboxProgram chosen;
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
    if (QFileInfo(exe).isFile()) {
        if (const QString wine = find(QStringLiteral("wine")); !wine.isEmpty()) {
            chosen.program = wine;
            chosen.leadingArgs << exe;
            chosen.pathStyle = PathStyle::Wine;
            return chosen;
        }
    }
    chosen.problem = ownBuildOnly ? DosboxProgramProblem::NoOwnBuild : DosboxProgramProblem::NoDosbox;
    return chosen;
#endif
}

QString DosboxProgramProblemText(DosboxProgramProblem problem, const QString& executer, const QString& buildFolder,
                                 bool korean)
{
    const QString folder = QDir::toNativeSeparators(buildFolder);
    switch (problem) {
    case DosboxProgramProblem::None:
        return {};
    case DosboxProgramProblem::NoDosbox:
        return korean ? QStringLiteral("이 게임을 실행할 DOSBox가 없습니다. dosbox 패키지를 설치하거나, 팩의 Windows용 "
                                       "빌드를 실행할 Wine을 설치하십시오.")
                      : QStringLiteral("No DOSBox can run this game: install the dosbox package, or Wine for the "
                                       "Windows builds of its pack.");
    case DosboxProgramProblem::NoOwnBuild:
        return korean ? QStringLiteral("실행기 %1 의 게임은 팩에 든 DOSBox 빌드로만 실행할 수 있습니다(시스템의 DOSBox로는 "
                                       "실행되지 않습니다). %2 에 이 시스템용 dosbox 프로그램을 넣거나, 그 폴더의 "
                                       "dosbox.exe를 실행할 Wine을 설치하십시오.")
                            .arg(executer, folder)
                      : QStringLiteral("Games of the executer %1 run only on the DOSBox build of its pack; the system's "
                                       "DOSBox cannot run them. Put a dosbox program for this system into %2, or install "
                                       "Wine to run the dosbox.exe in that folder.")
                            .arg(executer, folder);
    }
    return {};
}
