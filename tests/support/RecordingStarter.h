#pragma once

#include "launch/LaunchDispatcher.h"

#include <QStringList>

// Starts nothing: keeps the last program asked for and counts the starts.
struct RecordingStarter : ProgramStarter {
    QString program, workingFolder;
    QStringList arguments;
    int starts = 0;
    bool startDetached(const QString& p, const QStringList& a, const QString& w, const QList<QPair<QString, QString>>&) override
    {
        program = p;
        arguments = a;
        workingFolder = w;
        ++starts;
        return true;
    }
};
