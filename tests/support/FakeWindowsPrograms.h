#pragma once

// Windows programs without Wine: a runner that turns starts into recognisable commands (or
// refuses them with a chosen problem) and a registry that keeps what was written.
#include "platform/RegistryWriter.h"
#include "platform/WineRunner.h"

#include <QList>

struct FakeWindowsRunner : WindowsProgramRunner {
    WindowsStartProblem answer = WindowsStartProblem::None;
    QList<WindowsStart> checked;
    WindowsStartProblem problem(const WindowsStart& start) override
    {
        checked << start;
        return answer;
    }
    // "wine" and the start's own file and arguments, so tests see which start went.
    HostCommand command(const WindowsStart& start) override
    {
        return WineCommand(start, QStringLiteral("wine"), "CP949", true);
    }
    QList<QPair<QString, QString>> environment() const override { return {}; }
    QString wineProgram() const override { return QStringLiteral("wine"); }
};

struct FakeRegistry : RegistryWriter {
    QList<RegistryValue> values;
    QString failure; // returned by write() when not empty
    QString write(const QList<RegistryValue>& batch) override
    {
        if (!failure.isEmpty())
            return failure;
        values << batch;
        return {};
    }
};
