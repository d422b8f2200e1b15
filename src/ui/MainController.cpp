/*
 * Keeps the current game, the shown game and the selection as folder names in the app state and in
 * the controller. It follows the library tracker's rename and removal signals so these names stay
 * valid. Busy state is one flag, set by beginJob and cleared by endJob, with busyChanged emitted
 * each time. Saving, refreshing and following the default executer all go through refreshGame,
 * which emits gameChanged only when the record was read again.
 */
#include "ui/MainController.h"

#include "core/GameFolderPath.h"
#include "library/ScanContext.h"
#include "library/AppState.h"
#include "core/FileSystemError.h"
#include "library/GameFolder.h"
#include "library/GameFolderFiles.h"
#include "library/LibraryChanges.h"
#include "filters/FilterIndex.h"
#include "core/UiTextIds.h"
#include "library/TitleTags.h"
#include "library/RefreshGame.h"
#include "settings/SettingsFiles.h"

#include <algorithm>

MainController::MainController(AppState& state, QObject* parent) : QObject(parent), m_state(state)
{
    // The current game, the shown game and the selection name games by folder: they follow
    // a game that moves to another folder and let go of one that is removed.
    connect(&m_state.gGameRecords, &LibraryTracker::gameRenamed, this, [this](int record, const GameRecord& before) {
        // The record is read after the rename, so at() gives the new folder while `before` still
        // holds the old one.
        const QString folder = m_state.gGameRecords.at(record).record.Folder;
        // Every occurrence of the old folder in the selection is replaced in place, so its order
        // is kept.
        std::replace(m_selection.begin(), m_selection.end(), before.Folder, folder);
        if (m_state.gShownGame == before.Folder)
            m_state.gShownGame = folder;
        if (m_state.gCurrentFolder == before.Folder)
            takeCurrentGame(folder);
    });
    connect(&m_state.gGameRecords, &LibraryTracker::gameRemoved, this, [this](int, const GameRecord& removed) {
        m_selection.removeAll(removed.Folder);
        // Clearing the shown game makes needsShow true again for any current game that is not
        // empty.
        if (m_state.gShownGame == removed.Folder)
            forgetShownGame();
        if (m_state.gCurrentFolder == removed.Folder)
            takeCurrentGame(QString());
    });
}

void MainController::takeCurrentGame(const QString& folder)
{
    const GameEntry* entry = m_state.gGameRecords.find(folder);
    // An unknown folder empties both the folder and the title together, so the two never disagree.
    m_state.gCurrentFolder = entry ? folder : QString();
    m_state.gCurrentTitle = entry ? ListedTitle(entry->record, m_state.gKoreanTitles, m_state.gUiText) : QString();
}

bool MainController::needsShow(bool forced) const
{
    // For example, with current "A" and shown "A" the result is false unless forced. After
    // forgetShownGame, shown is empty and the result is true.
    return forced || m_state.gCurrentFolder != m_state.gShownGame;
}

void MainController::markShown(const QString& folder)
{
    m_state.gShownGame = folder;
}

void MainController::forgetShownGame()
{
    m_state.gShownGame.clear();
}

// Not reentrant: a second call while busy returns false and emits nothing.
bool MainController::beginJob()
{
    if (!m_state.gIdle)
        return false;
    m_state.gIdle = false;
    emit busyChanged(true);
    return true;
}

void MainController::endJob()
{
    // There is no check that a job was running, so this must be paired only with a successful
    // beginJob, as JobScope does.
    m_state.gIdle = true;
    emit busyChanged(false);
}

bool MainController::isBusy() const
{
    return !m_state.gIdle;
}

QString MainController::currentGamePath() const
{
    return GameFolderPath(m_state.gGamesFolder, m_state.gCurrentFolder);
}

bool MainController::saveInfo(const QString& folder, const QString& titleK, const QString& titleE,
                              const QString& description, QString* error)
{
    // An empty or unknown folder is refused before any file is touched, and `error` is left
    // unchanged.
    if (folder.isEmpty() || !m_state.gGameRecords.find(folder))
        return false;
    try {
        SaveInfoTxt(GameFolderPath(m_state.gGamesFolder, folder), titleK, titleE, description, m_state.codec);
    } catch (const FileSystemError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    // The refresh result is ignored, and the shown game is forgotten so the pane reads the files
    // again on its next show.
    refreshGame(folder);
    forgetShownGame();
    return true;
}

bool MainController::refreshGame(const QString& folder)
{
    try {
        // A refusal and a thrown file error both end here with no gameChanged.
        if (!RefreshGameRecord(m_state.gGameRecords, folder, ScanContextFromDefaultConf(m_state)))
            return false;
    } catch (const FileSystemError&) {
        return false;
    }
    // The current title is rebuilt because the refreshed record may carry new titles.
    if (m_state.gCurrentFolder == folder)
        takeCurrentGame(folder);
    emit gameChanged(folder);
    return true;
}

void MainController::followDefaultExecuter(const QStringList& folders)
{
    for (const QString& folder : folders)
        refreshGame(folder);
    // Emitted once, even when some of the refreshes failed.
    emit executersChanged();
}

bool MainController::currentGamePacked() const
{
    const GameEntry* entry = m_state.gGameRecords.find(m_state.gCurrentFolder);
    return entry && entry->record.Tags.packed;
}

InfoPaneContent MainController::readGame(const QString& folder) const
{
    return ReadInfoPane(m_state.gGamesFolder, folder, m_state.codec);
}

void MainController::takeGenresRead(const QString& folder, const InfoPaneContent& content)
{
    TakeGenresRead(m_state.gGameRecords, folder, content.genreK, content.genreE);
}

QStringList MainController::setGenre(bool korean, const QString& typed)
{
    QStringList folders = m_selection;
    // An empty selection falls back to the current game; when both are empty, SetGenre receives an
    // empty list.
    if (folders.isEmpty() && !m_state.gCurrentFolder.isEmpty())
        folders << m_state.gCurrentFolder;
    return SetGenre(LibraryChangesOf(m_state), folders, korean, typed);
}
