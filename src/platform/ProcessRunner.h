#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// How a started program's window is shown where the platform has such a notion (Windows);
// on Linux helper processes have no window of their own.
enum class WindowShow { Hidden, Minimized };

struct ProcessRequest {
    QString program;       // full path or a name found on PATH
    QStringList arguments; // passed as they are: never through a shell
    QString workingFolder;
    WindowShow show = WindowShow::Hidden;
    QByteArray standardInput;                   // written to the process, then its input is closed
    QList<QPair<QString, QString>> environment; // added to the inherited environment
    // When set, what the program writes to its error output is kept here (and still shown
    // on this program's own error output); a runner that cannot keep it leaves it empty.
    QByteArray* errorOutput = nullptr;
};

// Exit code of a process that could not be started.
inline constexpr int kProcessFailedToStart = -1;
// Exit code of a process that started but did not end by itself: killed by a signal or
// crashed. Told apart from a failed start, so that the user hears what really happened.
inline constexpr int kProcessKilled = -2;

// Starts programs and waits for them while the event loop keeps running.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs the program to its end and returns its exit code, kProcessFailedToStart or
    // kProcessKilled.
    virtual int runAndWait(const ProcessRequest& request) = 0;
};

class QProcess;

// Makes a process about to start end with this program: a tool or helper left running
// after a crash or a kill would go on writing into a staging folder that the next start
// removes. Linux: the child asks for SIGKILL when its parent goes (and ends at once when
// the parent went before it asked). Windows: the child joins a job that ends its processes
// when this program's last handle to it closes. Call before start().
void EndWithThisProgram(QProcess& process);

// Starts a process that is set up (program, arguments, folder, channels), writes `input`
// to it and closes its input, then waits for its end while the event loop keeps running —
// also when the application is asked to quit meanwhile. The process ends with this program
// (EndWithThisProgram). Returns its exit code,
// kProcessFailedToStart or kProcessKilled.
int StartAndWait(QProcess& process, const QByteArray& input);

// The real runner over QProcess. The wait spins a local event loop, so windows repaint
// and timers run while the program works.
class QtProcessRunner : public ProcessRunner {
public:
    int runAndWait(const ProcessRequest& request) override;
};
