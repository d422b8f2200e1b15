#pragma once

// Helpers of the tests that run the real main window on a program folder of their own.
#include "library/AppState.h"
#include "platform/Prompter.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `step` on the next modal window once its exec has started (the report window, a
// dialog); the exec returns when the step closes it.
inline void WhenModal(std::function<void(QWidget*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        }
    });
    timer->start();
}

// Runs the event loop until `done` holds; false when it did not within the guard time.
inline bool SpinUntil(const std::function<bool()>& done, int guardMs = 30000)
{
    const QDeadlineTimer guard(guardMs);
    while (!done()) {
        if (guard.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The report window is modal: each one that opens is noted and closed again, so that the
// job that opened it can end.
struct ModalWindowCloser {
    QStringList titles;
    QTimer timer;

    ModalWindowCloser()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                titles << modal->windowTitle();
                modal->close();
            }
        });
        timer.start();
    }
};

// The state on a fresh program folder in `home` with the shipped option.dat and the
// language.dat of `edition` ("Korean" or "English"); the real helper executable, and
// `prompter` for the questions.
inline void UseProgramFolder(AppState& state, const TestFolder& home, Prompter* prompter, const char* edition = "Korean")
{
    state.paths = AppPaths(home.root());
    state.prompter = prompter;
    state.programFile = QStringLiteral(KELVORUNDA_EXE);
    QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("option.dat")));
    QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)),
                home.path(QStringLiteral("language.dat")));
}
