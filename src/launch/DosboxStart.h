#pragma once

#include "launch/Executers.h"
#include "launch/HostPaths.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The program file of the build: "dosbox_debug.exe" for the SVN builds when the run's
// settings log and the build has one, else "dosbox.exe".
QString DosboxProgramFile(const QString& build, const OptionSchema& schema, const ConfigTable& settings,
                          bool debugProgramExists);

// The switches of a start, in order: -nolog -disable_numlock_check, then the console
// switch (the DOSBox-x build opens its console when either console option is not
// "false"; the others close it when both are), then -nomenu when the menu option is "false".
QStringList DosboxArguments(const QString& build, const OptionSchema& schema, const ConfigTable& settings);

// The remembered emulator window position (chkDosboxMove, txtDosboxPos(0) and (1)).
struct DosboxWindowPosition {
    bool move = false;
    QString x;
    QString y;
};

// Everything a DOSBox start needs besides dosbox.conf. The working folder is
// <program folder>/Executer/<build>.
struct DosboxStart {
    QString build;
    QString programFile;
    QStringList arguments;
    QList<QPair<QString, QString>> environment; // in the order they are set
    QString error;                              // refused: nothing may start
    bool ok() const { return error.isEmpty(); }
};

// The start of one run from its executer and its own settings. `oldWindows` is
// IsOldWindows() of the host; a position that is not two whole numbers is refused (worded
// for the Korean edition when `korean`).
DosboxStart PlanDosboxStart(const QString& executer, const OptionSchema& schema, const ConfigTable& settings,
                            bool debugProgramExists, bool oldWindows, const DosboxWindowPosition& position,
                            bool korean = false);
