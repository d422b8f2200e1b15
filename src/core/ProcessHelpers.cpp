#include "core/ProcessHelpers.h"

#include "core/CoreState.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "core/HelperCommandLine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

MainPanelsDisabled::MainPanelsDisabled(CoreState& state) : m_state(state)
{
    EnableMainPanels(m_state, false);
}

MainPanelsDisabled::~MainPanelsDisabled()
{
    EnableMainPanels(m_state, true);
}

BusyOverlayShown::BusyOverlayShown(CoreState& state, int uiText) : m_state(state)
{
    if (m_state.mainWindow)
        m_state.mainWindow->showBusyOverlay(m_state.gUiText.text(uiText));
}

BusyOverlayShown::~BusyOverlayShown()
{
    if (m_state.mainWindow)
        m_state.mainWindow->hideBusyOverlay();
}

void EnableMainPanels(CoreState& state, bool enabled)
{
    // Only the main thread touches the window; work on another thread (BackgroundWork) has
    // the panels switched off by the thread that started it.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return;
    if (state.mainWindow)
        state.mainWindow->enableMainPanels(enabled);
}

int RunAndWaitHidden(CoreState& state, ProcessRequest request)
{
    request.show = WindowShow::Hidden;
    MainPanelsDisabled panelsOff(state);
    return state.processRunner->runAndWait(request);
}

int RunAndWaitMinimized(CoreState& state, ProcessRequest request)
{
    request.show = WindowShow::Minimized;
    MainPanelsDisabled panelsOff(state);
    return state.processRunner->runAndWait(request);
}

int RunHelperProcess(CoreState& state, const QString& verb, const QStringList& arguments, WindowShow show,
                     const QString& workingFolder)
{
    const std::optional<QString> commandText = BuildHelperCommandText(verb, arguments);
    if (!commandText)
        return kHelperBadArguments;
    ProcessRequest request{state.programFile, QStringList{*commandText}, workingFolder, show, {}};
    return show == WindowShow::Hidden ? RunAndWaitHidden(state, request) : RunAndWaitMinimized(state, request);
}

BackgroundWork::BackgroundWork(CoreState& state, std::function<void()> work) : m_state(state)
{
    EnableMainPanels(m_state, false);
    m_thread.reset(QThread::create(std::move(work)));
    m_thread->start();
}

BackgroundWork::~BackgroundWork()
{
    finish();
}

void BackgroundWork::finish()
{
    if (!m_thread)
        return;
    // Runs of the caller's own meanwhile switched the panels back on at their ends.
    EnableMainPanels(m_state, false);
    if (!m_thread->isFinished()) {
        QEventLoop loop;
        QObject::connect(m_thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
        if (!m_thread->isFinished())
            loop.exec();
    }
    m_thread->wait();
    m_thread.reset();
    EnableMainPanels(m_state, true);
}

bool SpawnMoveFile(CoreState& state, const QString& source, const QString& target)
{
    BusyOverlayShown overlay(state, kTextMovingFile);
    return RunHelperProcess(state, QStringLiteral("move"), {source, target}, WindowShow::Minimized,
                            state.paths.programFolder())
           == kHelperSucceeded;
}

bool SpawnCopyFile(CoreState& state, const QString& source, const QString& target)
{
    BusyOverlayShown overlay(state, kTextCopyingFile);
    return RunHelperProcess(state, QStringLiteral("copy"), {source, target}, WindowShow::Minimized,
                            state.paths.programFolder())
           == kHelperSucceeded;
}

bool SpawnCopyFileHidden(CoreState& state, const QString& source, const QString& target)
{
    return RunHelperProcess(state, QStringLiteral("copy"), {source, target}, WindowShow::Hidden, state.paths.programFolder())
           == kHelperSucceeded;
}

bool TransferFolder(CoreState& state, const QString& source, const QString& target, QString* error)
{
    BusyOverlayShown overlay(state, kTextMovingFolder);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(); // paint the overlay before the work starts
    return MoveFolderSafely(source, target, error);
}

bool MoveFolder(const QString& source, const QString& target, QString* error)
{
    return MoveFolderSafely(source, target, error);
}
