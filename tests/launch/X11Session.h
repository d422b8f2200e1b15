#pragma once

// An X server of the test's own (Xvfb picks a free display), with or without openbox.
#include "platform/WindowPlacer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace launchtest {

struct X11Session {
    QProcess xvfb;
    QProcess wm;
    QString display;

    bool start(bool withWindowManager)
    {
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb.waitForStarted() || !xvfb.waitForReadyRead(20000))
            return false;
        display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
        if (withWindowManager) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), display);
            wm.setProcessEnvironment(env);
            wm.start(QStringLiteral("openbox"), {});
            if (!wm.waitForStarted())
                return false;
            // A window mapped while the manager starts up could stay unmanaged.
            const QDeadlineTimer deadline(20000);
            while (!HasWindowManager(display)) {
                if (deadline.hasExpired())
                    return false;
                QThread::msleep(50);
            }
        }
        return true;
    }
    ~X11Session()
    {
        for (QProcess* p : {&wm, &xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished();
            }
        }
    }
};

} // namespace launchtest
