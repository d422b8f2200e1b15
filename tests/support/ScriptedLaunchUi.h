#pragma once

#include "launch/LaunchDispatcher.h"

#include <QList>
#include <QStringList>

// The launch's own dialogs, scripted: the chooser's pick, the window place and the unpack;
// what was offered is kept. Its questions and messages go to a ScriptedPrompter.
struct ScriptedLaunchUi : LaunchUi {
    int chosen = 0;
    QStringList choices;
    QList<qint64> armed;               // the processes whose window placement was armed
    QList<WindowToPlace> armedWindows; // and how their windows are sized
    bool unpacked = false;
    DosboxWindowPosition position;
    int choose(const QStringList& titles) override
    {
        choices = titles;
        return chosen;
    }
    int chooseProgram(const QStringList& lines) override
    {
        choices = lines;
        return chosen;
    }
    void armWindowPlacement(qint64 pid, const WindowToPlace& window) override
    {
        armed << pid;
        armedWindows << window;
    }
    void startedWithoutPlacement() override {}
    void showStartEntriesPage() override {}
    bool unpackGame(const QString&) override { return unpacked = true; }
    DosboxWindowPosition windowPosition() override { return position; }
};
