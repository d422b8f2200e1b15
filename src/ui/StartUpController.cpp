#include "ui/StartUpController.h"

#include "archives/GameExport.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/LauncherSettings.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/AddFromAddress.h"
#include "downloads/DownloadOptions.h"
#include "downloads/PackRecovery.h"
#include "library/AppState.h"
#include "library/GameListCache.h"
#include "library/GameScan.h"
#include "library/ScanContext.h"
#include "ui/MainController.h"
#include "ui/ObsoleteFolders.h"

#include <QDir>
#include <cstdio>

StartUpController::StartUpController(AppState& state, MainController& controller, StartUpView& view)
    : m_state(state), m_controller(controller), m_view(view)
{
}

std::optional<StartUpFailure> StartUpController::startUp()
{
    // The least size holds unless the user opted out.
    if (!FileExists(m_state.paths.file(QStringLiteral("NoHook"))))
        m_view.keepMinimumSize();
    // Folders of older versions, to the trash. One that cannot go is left for next time.
    for (const QString& left : TrashObsoleteProgramFolders(m_state.paths))
        std::fprintf(stderr, "Cannot move %s to the trash\n", qPrintable(left));
    // The download options; a damaged file falls back to the first entries.
    QStringList problems;
    m_view.setDownloadOptions(
        LoadDownloadOptions(m_state.paths.file(QStringLiteral("DLOPTION.cfg")), m_state.codec, &problems));
    for (const QString& problem : problems)
        std::fprintf(stderr, "DLOPTION.cfg: %s\n", qPrintable(problem));
    // Option schema and UI texts; a failure shows ErrorCode 11.
    if (auto failure = LoadLanguage(m_state))
        return failure;
    m_view.applyLanguage();
    // Program settings and recent games; a failure shows ErrorCode 12.
    QString settingsNotice;
    if (auto failure = LoadProgramSettings(m_state, &settingsNotice))
        return failure;
    m_view.applyProgramSettings();
    // The list cache holds the games of a refused games folder: the default one is scanned.
    if (!settingsNotice.isEmpty()) {
        DeleteGameListCache(m_state.paths.programFolder());
        m_state.gameListPreload = nullptr;
    }
    // Staging folders of an export or import that a crash cut short, before any scan sees them.
    if (const QString left = RemoveLeftoverStaging(m_state.gExportFolder, m_state.gGamesFolder); !left.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(left));
    // Pack installs a kill cut short: a pack set aside goes back, staging and downloads go;
    // the user is told once the window shows.
    const QString packsSettled = SettleInterruptedPackInstalls(m_state.paths, IsKoreanMode(m_state.gUiText));
    if (const QString left = RemoveLeftoverJoins(m_state.paths.downloadFolder()); !left.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(left));
    // The window shows while the games load.
    m_view.showWindow(m_state.launcherSettings.maximised);
    if (!packsSettled.isEmpty())
        inform(packsSettled);
    // Files the close cannot save (a link on the name is read through but never written
    // through, a folder in the file's place gave the defaults): said once a run, here, rather
    // than at every close.
    QStringList notToBeSaved;
    for (const UnsavableFile& file : FilesTheCloseCannotSave(m_state)) {
        notToBeSaved << NotToBeSavedText(file, m_state);
        m_toldNotSaved << file.path;
    }
    if (!notToBeSaved.isEmpty())
        inform(notToBeSaved.join(QStringLiteral("\r\n\r\n")));
    // Default.conf cut short is mended before the games read it, and the user told once.
    if (const QString told = PrepareDefaultSettings(m_state); !told.isEmpty())
        inform(told);
    // The games, from the list cache or a scan; a failure shows ErrorCode 18.
    std::optional<StartUpFailure> failure;
    {
        JobScope job(m_controller);
        failure = LoadGameLibrary(m_state, &m_libraryNotice, [this](int done, int total) {
            m_view.showProgress(done, total, kTextPreparingGameFolders);
        });
    }
    m_view.hideProgress();
    if (failure)
        return failure;
    // A refused games folder is told before what the library says of the folder used instead.
    if (!settingsNotice.isEmpty()) {
        m_libraryNotice.text = m_libraryNotice.text.isEmpty()
                                   ? settingsNotice
                                   : settingsNotice + QStringLiteral("\r\n\r\n") + m_libraryNotice.text;
    }
    // The global settings; a failure shows ErrorCode 20.
    if (auto failure = LoadDefaultSettings(m_state))
        return failure;
    // The view mode, and the list with its first game shown.
    m_view.showViewMode(m_state.launcherSettings.viewMode);
    // The first game brought up to date.
    if (m_view.listedGames() > 0 && !m_state.gCurrentFolder.isEmpty()) {
        m_controller.refreshGame(m_state.gCurrentFolder);
        m_view.showCurrentGame(true);
    }
    return std::nullopt;
}

void StartUpController::rescan()
{
    // A rescan of a folder that is not there would empty the list the user still has.
    if (!FolderExists(m_state.gGamesFolder)) {
        inform(GamesFolderMissingText(m_state));
        return;
    }
    JobScope job(m_controller);
    if (!job.started())
        return;
    m_view.lockListRedraw(true);
    m_view.enableMainPanels(false);
    QStringList problems;
    QStringList convertFailures;
    m_state.gConvertErrors.clear();
    std::optional<GameLibrary> rescanned;
    try {
        ScanOutcome outcome = RescanGames(ScanContextFromDefaultConf(m_state), [this](int done, int total) {
            m_view.showProgress(done, total, kTextReadingGameInformation);
        });
        rescanned = std::move(outcome.library);
        problems = outcome.problems;
        convertFailures = outcome.convertFailures;
    } catch (const FileSystemError& e) {
        problems << e.message();
    }
    m_view.hideProgress();
    // A failed rescan keeps the records, yet the list, the index and the tree start afresh
    // from them as after any rescan.
    m_state.gGameRecords.reset(rescanned ? std::move(*rescanned) : m_state.gGameRecords.library());
    m_view.lockListRedraw(false);
    m_view.enableMainPanels(true);
    m_controller.forgetShownGame();
    m_view.listGames();
    m_view.reportConvertErrors(convertFailures);
    if (m_state.gGameRecords.isEmpty() && FolderExists(m_state.gGamesFolder))
        DeleteGameListCache(m_state.paths.programFolder());
    if (m_state.gGameRecords.isEmpty())
        inform(NoGamesText(m_state));
    m_view.reportProblems(problems);
}

void StartUpController::shutDown()
{
    m_view.rememberWindowSettings();
    QStringList failures = SaveAtShutDown(m_state);
    QString error;
    if (!SaveDownloadOptions(m_state.paths.file(QStringLiteral("DLOPTION.cfg")), m_view.downloadOptions(), &error))
        failures << QStringLiteral("DLOPTION.cfg");
    // A file the start said would not be saved is not named again. A link is the reason a
    // file was not saved: told with it, and once a run. A folder put in a file's place
    // meanwhile is named with the files not saved.
    QStringList told;
    for (const UnsavableFile& file : FilesTheCloseCannotSave(m_state)) {
        if (!failures.contains(file.name))
            continue;
        const bool toldBefore = m_toldNotSaved.contains(file.path);
        if (!toldBefore && file.kind == UnsavableFile::Kind::Folder)
            continue;
        failures.removeAll(file.name);
        if (!toldBefore)
            told << BuiltInText(BuiltIn::NotWrittenThroughLink, m_state.gUiText).arg(QDir::toNativeSeparators(file.path));
        m_toldNotSaved << file.path;
    }
    if (!failures.isEmpty())
        told.prepend(BuiltInText(BuiltIn::NotSaved, m_state.gUiText) + failures.join(QStringLiteral(", ")));
    if (!told.isEmpty())
        inform(told.join(QStringLiteral("\r\n\r\n")));
}

void StartUpController::inform(const QString& text) const
{
    if (m_state.prompter)
        m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), text);
}
