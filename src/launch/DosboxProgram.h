#pragma once

#include "launch/Executers.h"
#include "launch/PathStyle.h"

#include <QString>
#include <QStringList>
#include <functional>

// Why no DOSBox can run a build.
enum class DosboxProgramProblem {
    None,
    NoDosbox,   // no native build, no system DOSBox, no .exe under Wine
    NoOwnBuild, // the executer needs its pack's build, and neither its native program nor Wine is there
};

struct DosboxProgram {
    QString program; // what to start; empty when nothing can run the build
    // `program` is the build's Windows program, started through the Windows program runner
    // (Wine here) like every other Windows program.
    bool windowsProgram = false;
    PathStyle pathStyle = PathStyle::Native;
    DosboxProgramProblem problem = DosboxProgramProblem::None;
};

// Finds a program by name on the search path; empty when there is none.
using ProgramFinder = std::function<QString(const QString& name)>;

// The DOSBox to start for a build folder: on Windows its dosbox.exe (or the debug build
// `exeName`); elsewhere a native program "dosbox" in the build folder, else (unless
// `ownBuildOnly`) the system's own DOSBox, else the .exe under Wine when Wine is there,
// else nothing and the reason.
DosboxProgram ChooseDosboxProgram(const QString& buildFolder, const QString& exeName, bool ownBuildOnly,
                                  const ProgramFinder& find);

// Whether a run needs the build's own pack: always on Windows; elsewhere when only the
// pack's build can run the executer, or when this system has no DOSBox of its own.
bool NeedsBuildPack(bool ownBuildOnly, const ProgramFinder& find);

// The message for a program that could not be chosen, in the user's language.
QString DosboxProgramProblemText(DosboxProgramProblem problem, const QString& executer, const QString& buildFolder,
                                 bool korean);
