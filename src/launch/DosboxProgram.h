#pragma once

#include "launch/PathStyle.h"

#include <QString>
#include <QStringList>
#include <functional>

struct DosboxProgram {
    QString program;          // what to start; empty when nothing can run the build
    QStringList leadingArgs;  // before DOSBox's own switches (the .exe under Wine)
    PathStyle pathStyle = PathStyle::Native;
    QString problem;          // why nothing can run it
};

// Finds a program by name on the search path; empty when there is none.
using ProgramFinder = std::function<QString(const QString& name)>;

// The DOSBox to start for a build folder: on Windows its dosbox.exe (or the debug build
// `exeName`); elsewhere a native program in the build folder, else the system's own
// DOSBox, else the .exe under Wine when Wine is there, else nothing and the reason.
DosboxProgram ChooseDosboxProgram(const QString& buildFolder, const QString& exeName, const ProgramFinder& find);
