#pragma once

// The Wine session of the tests' prefix: its server with the desktop and services that the
// first program of a session starts. They outlive the program for a moment, and a program
// started meanwhile joins them, with the environment of the session's first program (a
// window of a game started on a test's own X server would go to the display of an earlier
// case, or to none).
#include <QProcess>
#include <QtGlobal>
#include <QStringList>

namespace launchtest {

// Ends the session's programs and waits until its server is gone; nothing to do when no
// session runs. Bounded only so that a server that hangs cannot hold the test for ever.
// Only the tests' own prefix (CTest names it in WINEPREFIX): a run by hand without one
// leaves the user's Wine session alone.
inline void EndWineSession()
{
    if (qEnvironmentVariableIsEmpty("WINEPREFIX"))
        return;
    for (const char* option : {"-k", "-w"}) {
        QProcess server;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.setStandardOutputFile(QProcess::nullDevice());
        server.start(QStringLiteral("wineserver"), {QString::fromLatin1(option)});
        if (!server.waitForFinished(120000))
            server.kill();
        server.waitForFinished();
    }
}

} // namespace launchtest
