#pragma once

#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QDropEvent;
class QMimeData;
class QTimer;
class UiTextTable;

// The window's two drop targets. Both take local files and folders only (text/uri-list
// with file URLs), refuse every drop while a job runs, and accept a drop as a copy, so
// the source never deletes what it dragged. A drop only keeps its paths and arms a
// one-shot 100 ms timer; the run over them starts from the timer, after the drop ended.

// The local paths of a drop, in its order; empty when it holds none.
QStringList LocalDropPaths(const QMimeData* mime);

// The add-game box (picAddGame) in the list pane's bar, captioned with UI text 117 and the
// tool tip UI text 15.
class AddGameDropBox : public QLabel {
    Q_OBJECT
public:
    // `busy` tells whether a job runs.
    AddGameDropBox(const UiTextTable& texts, std::function<bool()> busy, QWidget* parent = nullptr);

    // The caption and tool tip again, after the UI texts were (re)loaded.
    void applyTexts(const UiTextTable& texts);

    QStringList droppedPaths() const { return m_paths; }
    QTimer* dropTimer() const { return m_timer; } // tmrDragbox

signals:
    void clicked();                              // a left click
    void menuRequested(const QPoint& globalPos); // a right click
    void dropRunDue(const QStringList& paths);   // tmrDragbox: run the drop now

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<bool()> m_busy;
    QStringList m_paths;
    QTimer* m_timer = nullptr;
};

// Drops on the game list views (LVGamelist): a drop over a game names that game; a drop on
// empty space is not taken. Installed on each view (its viewport gets the events).
class GameListDropHandler : public QObject {
    Q_OBJECT
public:
    explicit GameListDropHandler(std::function<bool()> busy, QObject* parent = nullptr);

    void install(QAbstractItemView* view);
    QString droppedGame() const { return m_game; }
    QStringList droppedPaths() const { return m_paths; }
    QTimer* dropTimer() const { return m_timer; } // tmrDraglist

signals:
    // The drop landed on this game: the window selects it and makes it the current game.
    void gameChosen(const QString& folder);
    void dropRunDue(const QString& folder, const QStringList& paths); // tmrDraglist

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString gameAt(QObject* viewport, const QPoint& position) const;

    std::function<bool()> m_busy;
    QString m_game;
    QStringList m_paths;
    QTimer* m_timer = nullptr;
};
