#pragma once

#include "platform/ProcessRunner.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

// How a started program ended.
enum class ProcessEnd {
    Exited,        // it ended by itself; the exit code is its own
    FailedToStart, // it never ran (missing, not executable)
    Killed,        // a signal ended it, or cancel() had to force it
};

// A program that runs beside the window, without a nested event loop: each line it writes
// to standard output arrives as `lineRead`, its end as `finished`. Several may run at once.
// Download helpers and the archive tool use it where the window must stay usable meanwhile.
class AsyncProcess : public QObject {
    Q_OBJECT
public:
    // What becomes of standard input once the request's input is written: helpers that
    // watch it for "Cancel" need it open; programs that read to its end need it closed.
    enum class Input { CloseAfterWrite, KeepOpen };

    explicit AsyncProcess(QObject* parent = nullptr);
    // A program still running is ended with its owner.
    ~AsyncProcess() override;

    void start(const ProcessRequest& request, Input input = Input::CloseAfterWrite);
    // Asks the program to stop: "Cancel" and a line break on standard input, then input is
    // closed; a program still running after `grace` is killed.
    void cancel(int graceMilliseconds = 5000);

    bool isRunning() const;

signals:
    // One line of standard output (UTF-8), without its line break; a last line without one
    // arrives before `finished`.
    void lineRead(const QString& line);
    // `exitCode` is the program's own for ProcessEnd::Exited, else kProcessFailedToStart.
    void finished(int exitCode, ProcessEnd end);

private:
    void readLines(bool flushRest);
    void finish(int exitCode, ProcessEnd end);

    QProcess m_process;
    QTimer m_killTimer;
    QByteArray m_pending;
    bool m_cancelled = false;
    bool m_finished = true;
};
