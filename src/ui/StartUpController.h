#pragma once

#include "core/MainWindowPort.h"
#include "ui/StartUp.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class MainController;
struct AppState;
struct DownloadOptions;

// What the start-up and the rescan ask of the main window; the window shows, the
// controller decides.
class StartUpView : public MainWindowPort {
public:
    // The window cannot be made smaller than its panes.
    virtual void keepMinimumSize() = 0;
    virtual void setDownloadOptions(const DownloadOptions& options) = 0;
    // The UI texts and the option schema are loaded: captions, columns, filter groups.
    virtual void applyLanguage() = 0;
    // Launcher.cfg is loaded: place, size, columns, title language, view mode button.
    virtual void applyProgramSettings() = 0;
    // Shows the window and lets it paint before the games load.
    virtual void showWindow(bool maximised) = 0;
    virtual void showProgress(int done, int total, int uiText) = 0;
    virtual void hideProgress() = 0;
    // Switches to a view mode; the list is built and its first game shown.
    virtual void showViewMode(int mode) = 0;
    // Lists the games afresh and shows the first (cmdFind).
    virtual void listGames() = 0;
    virtual int listedGames() const = 0;
    virtual void showCurrentGame(bool forced) = 0;
    // The damaged games a rescan met, in the report window.
    virtual void reportProblems(const QStringList& problems) = 0;
    // The games whose older settings a rescan could not convert (folders, in folder order).
    virtual void reportConvertErrors(const QStringList& convertFailures) = 0;
    // At shut-down: the view mode, place, size and columns into the settings to save.
    virtual void rememberWindowSettings() = 0;
    virtual DownloadOptions downloadOptions() const = 0;
};

// The start-up of the program (Form_Load), the rescan of the games folder (cmdRefresh) and
// the saves of the shut-down: the loads in their order, the error code of the first that
// fails, and what the user is told about the library and about saves that failed.
class StartUpController {
public:
    StartUpController(AppState& state, MainController& controller, StartUpView& view);

    // The window becomes visible on the way. The first failing load is returned with the
    // error code the caller shows before it ends the program.
    std::optional<StartUpFailure> startUp();
    // The library message of the start-up, for the caller to show once the window is up.
    const LibraryNotice& libraryNotice() const { return m_libraryNotice; }

    // Reads the whole games folder again. Refused while a job runs; a games folder that is
    // not there is said, and the list the user has stays.
    void rescan();

    // Saves the list cache, the settings, the recent games and the download options; the
    // files that could not be saved are told. A file the start-up said would not be saved
    // (a link on its name, a folder in its place) is not told again; a link put on one
    // meanwhile is told with its reason, once a run.
    void shutDown();

private:
    void inform(const QString& text) const;

    AppState& m_state;
    MainController& m_controller;
    StartUpView& m_view;
    LibraryNotice m_libraryNotice;
    QSet<QString> m_toldNotSaved; // the files told this run as ones the close cannot save
};
