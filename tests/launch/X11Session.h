#pragma once

// An X server of the test's own (see TestXServer), with or without openbox. Each step waits
// for what it needs (a client of ours answered by the server, a window of ours managed by the
// window manager) or for the program to end; the bound is only there so that a program that
// hangs cannot hold the test for ever.
#include "support/TestXServer.h"
#include "support/WindowManagerProbe.h"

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
            return fail("openbox did not start");
        // Its mark on the root window comes before it serves map requests, and a window mapped
        // in between stays unmapped: ready once it managed a window of ours.
        std::string seen;
        if (!WaitUntilWindowManagerServes(
                server.display(), [this] { return wm.state() != QProcess::NotRunning && !wm.waitForFinished(0); }, seen))
            return fail(seen.c_str());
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
    bool fail(const char* what)
    {
        problem = std::string(what) + "\nopenbox: " + wm.errorString().toStdString();
        if (wm.state() == QProcess::NotRunning && wm.error() != QProcess::FailedToStart)
            problem += ", exit code " + std::to_string(wm.exitCode());
        return false;
    }
};

} // namespace launchtest
