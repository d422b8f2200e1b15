#pragma once

#include <QList>
#include <QString>

// What runs the games of an executer (a choice of option (0, 0)).
enum class ExecuterFamily {
    DosboxBuild,    // a DOSBox build of its own name (0.74, DOSBox-x, ...)
    Windows31Image, // Windows 3.1 from its pack, on a DOSBox build
    Windows95Image, // a Windows 95 disk image, on a DOSBox build
    Windows98Image, // a Windows 98 disk image, on a DOSBox build
    Pc98,           // PC-98 and PC-88 emulators
    Console,        // console emulators
    Pcem,           // the PC emulator PCem
    NativeWindows,  // the game's own Windows program
};

// One executer and everything the program asks of it. The title-tag text lives here
// because the library below launch tags titles with it.
struct ExecuterInfo {
    QString name;
    ExecuterFamily family = ExecuterFamily::DosboxBuild;
    // The DOSBox build folder under <program folder>/Executer it runs with; empty for the
    // families that run no DOSBox.
    QString build;
    int tagText = 0;           // UI text of its title tag; 0 for the plain DOSBox builds
    bool ownBuildOnly = false; // only its pack's build can run it, never the system's DOSBox
    bool numLockKey = false;   // its build presses NumLock itself ("addkey 62") when it is on
    // A row of the table. Executers a user's option.dat adds are classified from their
    // names by the rules the program always used; they boot no image and carry no tag.
    bool listed = false;

    bool runsOnDosbox() const;
    // The DOSBox build folder that runs it; an executer that runs no DOSBox names a build
    // of its own name (which no pack brings).
    QString buildName() const { return build.isEmpty() ? name : build; }
    bool isWindowsImage() const; // Windows 3.1, 95 or 98
    bool isWindows9xImage() const;
};

// The row of an executer; an executer the table does not list is classified from its name.
ExecuterInfo LookUpExecuter(const QString& name);

// Every listed executer in the order of the shipped option.dat.
const QList<ExecuterInfo>& ListedExecuters();
