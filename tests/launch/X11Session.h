#pragma once

// An X server of the test's own (Xvfb picks a free display), with or without openbox.
// Each step waits for what it needs (the server's display number, the manager's mark on
// the root window) or for the program to end; the bound is only there so that a program
// that hangs cannot hold the test for ever.
#include "platform/WindowPlacer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <string>

namespace launchtest {

struct X11Session {
    QProcess xvfb;
    QProcess wm;
    QString display;
    // Why start() failed; what the programs say goes to the test's own error output.
    std::string problem;

    // Generous: a starting program is slow on a loaded machine, and every wait ends early
    // when the program ends.
    static constexpr int kStartBoundMs = 180000;

    bool start(bool withWindowManager)
    {
        xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb.waitForStarted(kStartBoundMs))
            return fail(xvfb, "Xvfb did not start");
        // Xvfb writes its display number once it takes connections.
        const QDeadlineTimer serverDeadline(kStartBoundMs);
        while (!xvfb.canReadLine()) {
            if (!xvfb.waitForReadyRead(1000) && (xvfb.state() == QProcess::NotRunning || serverDeadline.hasExpired()))
                return fail(xvfb, "Xvfb named no display");
        }
        display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
        if (!withWindowManager)
            return true;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        wm.setProcessEnvironment(env);
        wm.setProcessChannelMode(QProcess::ForwardedChannels);
        wm.start(QStringLiteral("openbox"), {});
        if (!wm.waitForStarted(kStartBoundMs))
            return fail(wm, "openbox did not start");
        // A window mapped while the manager starts up could stay unmanaged.
        const QDeadlineTimer managerDeadline(kStartBoundMs);
        while (!HasWindowManager(display)) {
            if (wm.waitForFinished(50) || wm.state() == QProcess::NotRunning)
                return fail(wm, "openbox ended before it managed the display");
            if (managerDeadline.hasExpired())
                return fail(wm, "openbox did not manage the display");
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

private:
    bool fail(QProcess& process, const char* what)
    {
        problem = std::string(what) + ": " + process.errorString().toStdString();
        if (process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart)
            problem += ", exit code " + std::to_string(process.exitCode());
        return false;
    }
};

} // namespace launchtest
