#include "core/ProcessHelpers.h"

#include "core/BuiltInTexts.h"
#include "core/CoreState.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "core/HelperCommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <optional>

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
                     const QString& workingFolder, QString* said)
{
    const std::optional<QString> commandText = BuildHelperCommandText(verb, arguments);
    if (!commandText)
        return kHelperBadArguments;
    ProcessRequest request{state.programFile, QStringList{*commandText}, workingFolder, show, {}};
    QByteArray errorOutput;
    if (said)
        request.errorOutput = &errorOutput;
    const int code = show == WindowShow::Hidden ? RunAndWaitHidden(state, request) : RunAndWaitMinimized(state, request);
    if (said)
        *said = QString::fromLocal8Bit(errorOutput).trimmed();
    return code;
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

bool SpawnMoveFile(CoreState& state, const QString& source, const QString& target, QString* reason)
{
    BusyOverlayShown overlay(state, kTextMovingFile);
    return RunHelperProcess(state, QStringLiteral("move"), {source, target}, WindowShow::Minimized,
                            state.paths.programFolder(), reason)
           == kHelperSucceeded;
}

bool SpawnCopyFile(CoreState& state, const QString& source, const QString& target, QString* reason)
{
    BusyOverlayShown overlay(state, kTextCopyingFile);
    return RunHelperProcess(state, QStringLiteral("copy"), {source, target}, WindowShow::Minimized,
                            state.paths.programFolder(), reason)
           == kHelperSucceeded;
}

bool SpawnCopyFileHidden(CoreState& state, const QString& source, const QString& target)
{
    return RunHelperProcess(state, QStringLiteral("copy"), {source, target}, WindowShow::Hidden, state.paths.programFolder())
           == kHelperSucceeded;
}

namespace {

bool Refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A reason and what the helper said about it, when it said anything.
QString WithHelperSaid(const QString& reason, const QString& said)
{
    return said.isEmpty() ? reason : reason + QLatin1Char(' ') + said;
}

} // namespace

QString SourceKeptReason(const RemovalBlock& block, const QString& source, bool isFile, const UiTextTable& texts)
{
    const auto text = [&] {
        switch (block.kind) {
        case RemovalBlock::Kind::ReadOnlyDisk:
            return isFile ? BuiltIn::FileSourceOnReadOnlyDisk : BuiltIn::SourceOnReadOnlyDisk;
        case RemovalBlock::Kind::MarkedUndeletable:
            return isFile ? BuiltIn::FileSourceMarkedUndeletable : BuiltIn::SourceMarkedUndeletable;
        case RemovalBlock::Kind::MountedDisk: return BuiltIn::SourceHoldsMountedDisk; // FileRemovalBlock looks for none
        case RemovalBlock::Kind::None:
        case RemovalBlock::Kind::NoRightToDelete: break;
        }
        return isFile ? BuiltIn::FileSourceNotDeletable : BuiltIn::SourceNotDeletable;
    };
    return BuiltInText(text(), texts).arg(source, block.folder);
}

bool TransferFolder(CoreState& state, const QString& source, const QString& target, QString* error,
                    const QString& stagingFolder, QStringList* leftOut, QString* sourceKept)
{
    BusyOverlayShown overlay(state, kTextMovingFolder);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(); // paint the overlay before the work starts
    const auto said = [&](BuiltIn text) { return BuiltInText(text, state.gUiText); };
    // Nothing of the source goes unless all of it can: the game is in, the source stays.
    const auto keptWhole = [&](const RemovalBlock& block) {
        if (sourceKept && block.blocked())
            *sourceKept = SourceKeptReason(block, source, false, state.gUiText);
        return block.blocked();
    };
    if (stagingFolder.isEmpty()) {
        RemovalBlock block;
        const bool moved = MoveFolderSafely(source, target, error, leftOut, &block);
        keptWhole(block);
        return moved;
    }

    if (!FolderExists(source) || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Refuse(error, said(BuiltIn::CannotMove).arg(source, target));
    bool crossDevice = false;
    if (RenameWithinFileSystem(source, target, &crossDevice))
        return true;
    // A source that cannot go whole (its folder may not be written) is copied instead.
    std::optional<RemovalBlock> block;
    if (!crossDevice) {
        block = FolderRemovalBlock(source);
        if (!block->blocked())
            return Refuse(error, said(BuiltIn::CannotMove).arg(source, target));
    }
    // Everything is read first: what cannot be read ends the move by its name, before any
    // copying, and the helper leaves out what the survey names as uncopied by the same rule.
    const FolderSurvey survey = SurveyFolder(source);
    if (!survey.unread.isEmpty())
        return Refuse(error, said(BuiltIn::EntryNotRead).arg(source, survey.unread));
    const QString staged = ChildPath(stagingFolder, QFileInfo(target).fileName());
    // By its bytes (names that are no UTF-8 too); what stays goes with the staging folder.
    const auto removeStaged = [&] {
        try {
            if (FolderExists(staged))
                ForceDeleteFolder(staged);
        } catch (const FileSystemError&) {
        }
    };
    QString helperSaid;
    // The helper fails a copy that left something out by rule, but keeps what it copied:
    // the survey named those entries, and its copy is compared like any other.
    if (RunHelperProcess(state, QStringLiteral("copyfolder"), {source, staged}, WindowShow::Hidden,
                         state.paths.programFolder(), &helperSaid)
            != kHelperSucceeded
        && (survey.uncopied.isEmpty() || !FolderExists(staged))) {
        removeStaged();
        return Refuse(error, WithHelperSaid(said(BuiltIn::NotCopied).arg(source), helperSaid));
    }
    // The helper's word is not enough to delete the source: its copy is compared first.
    if (const QString differing = FolderCopyDifference(source, staged); !differing.isEmpty()) {
        removeStaged();
        return Refuse(error, said(BuiltIn::CopyDiffers).arg(source, differing));
    }
    if (!RenameWithinFileSystem(staged, target, nullptr)) {
        removeStaged();
        return Refuse(error, said(BuiltIn::CannotMove).arg(staged, target));
    }
    // What the copy left out exists only in the source, so the source stays.
    if (!survey.uncopied.isEmpty()) {
        if (leftOut)
            *leftOut = survey.uncopied;
        return true;
    }
    if (keptWhole(block ? *block : FolderRemovalBlock(source)))
        return true;
    try {
        ForceDeleteFolder(source);
    } catch (const FileSystemError&) {
        // The game is in place all the same; what the check could not foresee is said.
        if (sourceKept)
            *sourceKept = said(BuiltIn::CannotDeleteFolder).arg(source);
    }
    return true;
}

bool MoveFolder(const QString& source, const QString& target, QString* error)
{
    return MoveFolderSafely(source, target, error);
}
