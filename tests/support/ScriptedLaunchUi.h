#pragma once

#include "launch/LaunchDispatcher.h"

#include <QList>
#include <QStringList>

// The launch's questions to the window, scripted: answers in order, the chooser's pick,
// the typed text and the window place; what was asked, told and offered is kept.
struct ScriptedLaunchUi : LaunchUi {
    QList<bool> answers; // for ask(), in order; false when used up
    int chosen = 0;
    QString typed;
    QStringList asked, told, choices;
    QList<qint64> armed;               // the processes whose window placement was armed
    QList<WindowToPlace> armedWindows; // and how their windows are sized
    bool unpacked = false;
    DosboxWindowPosition position;
    bool ask(const QString&, const QString& text) override
    {
        asked << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void tell(const QString&, const QString& text) override { told << text; }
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
    QString askText(const QString&, const QString&, const QString&) override { return typed; }
    void showStartEntriesPage() override {}
    bool unpackGame(const QString&) override { return unpacked = true; }
    DosboxWindowPosition windowPosition() override { return position; }
};
