/*
 * Implements the two drop targets. Each one filters a drag down to its local paths with TakeAsCopy
 * and stores those paths, plus the game under the cursor for the list. It then starts its own
 * single-shot timer, whose timeout emits dropRunDue with what was stored. The busy callback is
 * asked on every enter, move and drop, so a job that starts mid-drag makes the next event refuse
 * it.
 */
#include "ui/DropTargets.h"

#include "core/UiTextIds.h"
#include "core/UiTextTable.h"
#include "library/GameListModel.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kDropDelayMs = 100;

QTimer* DropTimer(QObject* parent, const char* name)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(true);
    timer->setInterval(kDropDelayMs);
    return timer;
}

// Takes the drag as a copy when it carries local files and no job runs.
bool TakeAsCopy(QDropEvent* event, bool busy)
{
    if (busy || LocalDropPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

QStringList LocalDropPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        // Non-file URLs and file URLs with an empty local path are skipped, so a mix of web links
        // and files keeps only the files.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

AddGameDropBox::AddGameDropBox(const UiTextTable& texts, std::function<bool()> busy, QWidget* parent)
    : QLabel(parent), m_busy(std::move(busy)), m_timer(DropTimer(this, "tmrDragbox"))
{
    setObjectName(QStringLiteral("picAddGame"));
    applyTexts(texts);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
    // The timeout sends the paths stored at drop time; a second drop before it fires replaces them
    // and restarts the timer, so only one run follows.
    connect(m_timer, &QTimer::timeout, this, [this] { emit dropRunDue(m_paths); });
}

void AddGameDropBox::applyTexts(const UiTextTable& texts)
{
    setText(texts.text(kTextAddGameTitle));
    setToolTip(texts.text(kTextAddGamesTip));
}

void AddGameDropBox::dragEnterEvent(QDragEnterEvent* event)
{
    // A missing busy callback counts as not busy.
    TakeAsCopy(event, m_busy && m_busy());
}

void AddGameDropBox::dragMoveEvent(QDragMoveEvent* event)
{
    TakeAsCopy(event, m_busy && m_busy());
}

void AddGameDropBox::dropEvent(QDropEvent* event)
{
    if (!TakeAsCopy(event, m_busy && m_busy()))
        return;
    m_paths = LocalDropPaths(event->mimeData());
    // The window is raised so it is in front when the timed run starts.
    window()->raise();
    m_timer->start();
}

void AddGameDropBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void AddGameDropBox::contextMenuEvent(QContextMenuEvent* event)
{
    emit menuRequested(event->globalPos());
    // Accepting keeps the event from going on to the parent widget.
    event->accept();
}

GameListDropHandler::GameListDropHandler(std::function<bool()> busy, QObject* parent)
    : QObject(parent), m_busy(std::move(busy)), m_timer(DropTimer(this, "tmrDraglist"))
{
    connect(m_timer, &QTimer::timeout, this, [this] { emit dropRunDue(m_game, m_paths); });
}

void GameListDropHandler::install(QAbstractItemView* view)
{
    view->setAcceptDrops(true);
    // Item views receive drag events on their viewport, where the filter is installed, so both the
    // view and the viewport must accept drops.
    view->viewport()->setAcceptDrops(true);
    view->setDropIndicatorShown(false);
    view->viewport()->installEventFilter(this);
}

QString GameListDropHandler::gameAt(QObject* viewport, const QPoint& position) const
{
    // The filter watches the viewport, so the view is its parent; any other object yields no game.
    auto* view = qobject_cast<QAbstractItemView*>(viewport->parent());
    if (!view)
        return {};
    // Empty space gives an invalid index and so an empty folder string, which the callers treat as
    // no game.
    return view->indexAt(position).data(GameListModel::FolderRole).toString();
}

bool GameListDropHandler::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        // Taken anywhere: whether it may land is told while it moves.
        TakeAsCopy(static_cast<QDropEvent*>(event), m_busy && m_busy());
        // Returning true keeps the view's own drag handling from ever seeing the event.
        return true;
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Only over a game: empty space takes nothing.
        if (gameAt(watched, drag->position().toPoint()).isEmpty())
            drag->ignore();
        else
            TakeAsCopy(drag, m_busy && m_busy());
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString game = gameAt(watched, drop->position().toPoint());
        if (game.isEmpty()) {
            drop->ignore();
            // Reported as handled even when ignored, so the view does not act on the drop either.
            return true;
        }
        if (!TakeAsCopy(drop, m_busy && m_busy()))
            return true;
        m_game = game;
        m_paths = LocalDropPaths(drop->mimeData());
        // gameChosen goes out at once, so the window can select the game before the timer starts
        // the run.
        emit gameChosen(game);
        m_timer->start();
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
