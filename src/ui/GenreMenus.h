#pragma once

#include <QObject>

class QLabel;
class QMenu;
class QWidget;
struct AppState;
struct GameActionContext;

// The genre menus of the pane's genre labels (mnuGenreKRoot, mnuGenreERoot): the genres the
// filter tree lists, and a new one typed; the choice goes to the selected games.
class GenreMenus : public QObject {
public:
    GenreMenus(QWidget* owner, AppState& state, GameActionContext& context);

    // A left press on a label opens its menu over the current game.
    void attachLabels(QLabel* genreK, QLabel* genreE);
    QMenu* menu(bool korean) const { return m_menu[korean ? 0 : 1]; }
    // Refills the values of a genre menu from the filter tree.
    void prepare(bool korean);
    // A chosen genre entry: 0 asks for a new genre.
    void mnuGenre_Click(bool korean, int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& m_state;
    GameActionContext& m_context;
    QMenu* m_menu[2] = {nullptr, nullptr};
    QLabel* m_label[2] = {nullptr, nullptr};
};
