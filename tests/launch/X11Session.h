#pragma once

// An X server of the test's own (see TestXServer), with or without openbox. Each step waits
// for what it needs (a client of ours answered by the server, the manager's mark on the root
// window) or for the program to end; the bound is only there so that a program that hangs
// cannot hold the test for ever.
#include "platform/WindowPlacer.h"
#include "support/TestXServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <string>

namespace launchtest {

struct X11Session {
    TestXServer server;
    QProcess wm;
    QString display;
    // Why start() failed; what the programs say goes to the test's own error output.
    std::string problem;

    // Generous: a starting program is slow on a loaded machine, and every wait ends early
    // when the program ends.
    static constexpr int kStartBoundMs = 180000;

    bool start(bool withWindowManager)
    {
        if (!server.start()) {
            problem = "Xvfb did not start: " + server.problem();
            return false;
        }
        display = QString::fromStdString(server.display());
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
        if (wm.state() != QProcess::NotRunning) {
            wm.terminate();
            if (!wm.waitForFinished(5000))
                wm.kill();
            wm.waitForFinished();
        }
        server.stop();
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
