#pragma once

#include "launch/LaunchDispatcher.h"

#include <QStringList>

// Starts nothing: keeps the last program asked for (and every start) and counts the starts.
struct RecordingStarter : ProgramStarter {
    struct Start {
        QString program, workingFolder;
        QStringList arguments;
        QList<QPair<QString, QString>> environment;
    };
    QString program, workingFolder;
    QStringList arguments;
    QList<Start> all;
    int starts = 0;
    qint64 startDetached(const QString& p, const QStringList& a, const QString& w,
                         const QList<QPair<QString, QString>>& e) override
    {
        program = p;
        arguments = a;
        workingFolder = w;
        all << Start{p, w, a, e};
        ++starts;
        return 4242 + starts;
    }
};
