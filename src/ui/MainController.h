#pragma once

#include "library/InfoPaneContent.h"

#include <QObject>
#include <QString>
#include <QStringList>

struct AppState;

// What the main window does, without its widgets: the current game, the game the
// information pane shows, the selection (a list of folders) and the one busy state.
// The widgets display this and forward their events here.
class MainController : public QObject {
    Q_OBJECT
public:
    explicit MainController(AppState& state, QObject* parent = nullptr);

    AppState& state() { return m_state; }

    // The current-game rule: the game of this folder becomes the current game, with its
    // list text in the title language. An unknown folder clears it.
    void takeCurrentGame(const QString& folder);
    void setSelection(const QStringList& folders) { m_selection = folders; }
    const QStringList& selection() const { return m_selection; }

    // Whether the information pane must show the current game: another game than the one
    // shown, or a forced re-show.
    bool needsShow(bool forced) const;
    void markShown(const QString& folder);
    void forgetShownGame();

    // One long job at a time: false when another runs. While a job runs every action but
    // Stop is off.
    bool beginJob();
    void endJob();
    bool isBusy() const;

    // Writes the titles and description the pane showed for `folder` into that game's
    // info.txt and refreshes its record. The folder comes from the pane, never from the
    // current game, so an edit can only reach the game it was made for.
    bool saveInfo(const QString& folder, const QString& titleK, const QString& titleE, const QString& description,
                  QString* error = nullptr);

    // The folder of the current game (games folder + folder).
    QString currentGamePath() const;
    // Reads the game's titles, tags and executer again, against Default.conf as it is now.
    bool refreshGame(const QString& folder);
    // Default.conf's executer changed: the games of `folders`, whose own settings leave
    // them on it, are read again (refreshGame), then executersChanged once.
    void followDefaultExecuter(const QStringList& folders);
    // Whether the current game is packed, as its record says (the scan and every archive
    // job set it), without looking at its folder or reading its title.
    bool currentGamePacked() const;

    // The files of the game of `folder` as the information pane shows them.
    InfoPaneContent readGame(const QString& folder) const;
    // The genres the pane read for `folder` go into its record. Called once the pane is
    // whole: a genre the filter tree loses this way may rebuild the list.
    void takeGenresRead(const QString& folder, const InfoPaneContent& content);
    // Gives the selected games (the current game when none is selected) the genre `typed`
    // on the Korean or English side. Returns the folders whose genre file was not written.
    QStringList setGenre(bool korean, const QString& typed);

signals:
    void busyChanged(bool busy);
    // A game's record changed (after saving its information, a refresh or an archive job).
    // The list and the filters need not listen: they follow the library's owner.
    void gameChanged(const QString& folder);
    // Games took Default.conf's new executer together: a list that the executer filter
    // narrows is filtered again, whether it was ticked before or while they changed.
    void executersChanged();

private:
    AppState& m_state;
    QStringList m_selection;
};

// Holds the busy state for a scope: released on every way out.
class JobScope {
public:
    explicit JobScope(MainController& controller) : m_controller(controller), m_started(controller.beginJob()) {}
    ~JobScope()
    {
        if (m_started)
            m_controller.endJob();
    }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;
    bool started() const { return m_started; }

private:
    MainController& m_controller;
    bool m_started;
};
