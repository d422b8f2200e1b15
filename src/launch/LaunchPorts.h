#pragma once

// What a launch needs of the world around it: the window's own dialogs and hooks, and the
// program starter. Fakes in tests stand in for both. Questions and messages go through the
// Prompter.
#include "launch/DosboxStart.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Where the emulator's window goes once it shows, and how it is sized: by the window
// resolution and 16:10 switch of the settings the run started with.
struct WindowToPlace {
    bool place = false;
    int x = 0;
    int y = 0;
    QString resolution; // "1024x768"
    bool sixteenTen = false;
    // The mark the launch gave its programs (kLaunchMarkVariable): only a window of theirs is
    // placed, never one that was open before.
    QString launchMark;
};

// What a launch needs of the window: the choosers, the window placement, unpacking.
class LaunchUi {
public:
    virtual ~LaunchUi() = default;
    // The position of the chosen line, -1 when cancelled.
    virtual int choose(const QStringList& titles) = 0;
    // The chooser of a Windows game's programs, standing at the main window's corner plus
    // (40, 170) pixels: the position of the chosen line, -1 when cancelled.
    virtual int chooseProgram(const QStringList& lines) = 0;
    // An emulator was started (process `pid`): arm the window placement timer, sizing the
    // window as `window` says.
    virtual void armWindowPlacement(qint64 pid, const WindowToPlace& window) = 0;
    // A run started whose window the program does not place (DOSBox places itself): an
    // earlier launch's window is no longer the one the window's place buttons look for.
    virtual void startedWithoutPlacement() = 0;
    // Brings the start entries page of the information pane to the front.
    virtual void showStartEntriesPage() = 0;
    // Unpacks the packed game in place; false when that failed.
    virtual bool unpackGame(const QString& folder) = 0;
    // The remembered emulator window position and whether to use it.
    virtual DosboxWindowPosition windowPosition() = 0;
};

// Starts a program that runs on its own; nothing waits for it. The result is the started
// process's id, 0 when it did not start.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual qint64 startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                 const QList<QPair<QString, QString>>& environment) = 0;
};

class QtProgramStarter : public ProgramStarter {
public:
    qint64 startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                         const QList<QPair<QString, QString>>& environment) override;
};

struct LaunchOutcome {
    enum class Status { Started, Cancelled, Refused };
    Status status = Status::Cancelled;
    QString message;    // why it was refused
    QString configPath; // the dosbox.conf written, when one was
    bool started() const { return status == Status::Started; }
};
