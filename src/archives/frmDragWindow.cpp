/*
 * Builds the drag window's widgets and keeps its list in step with CurPath. Every way of moving
 * (the drive box, the refresh button, a typed path, activating a folder) sets CurPath and calls
 * ListCurPath, which reports a folder it cannot read; the window becoming active relists quietly
 * through the same listFolder. listFolder puts folders before files, brings the selection back by
 * name and stores the listed folder in the list. DragOutList turns the selected names of that
 * folder into local file URLs for a copy drag. The drop box only reports what is dropped on it.
 */
#include "archives/frmDragWindow.h"

#include "archives/DragWindowPaths.h"
#include "core/UiTextIds.h"
#include "core/UiTextTable.h"
#include "platform/DesktopShell.h"
#include "platform/Prompter.h"

#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace {

// Which entries are folders: the role the list keeps it in.
constexpr int kIsFolderRole = Qt::UserRole + 1;

// Each path becomes a file URL in the same order, so a drop target sees the entries as the list
// shows them.
QList<QUrl> LocalUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

} // namespace

QMimeData* DragOutList::selectionData() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            names << item(row)->text();
    }
    // The names are resolved against the folder stored by the last listing, not against CurPath.
    auto* mime = new QMimeData;
    mime->setUrls(LocalUrls(DraggedPaths(folder, names)));
    return mime;
}

void DragOutList::startDrag(Qt::DropActions)
{
    QMimeData* mime = selectionData();
    // When nothing draggable is selected (only ".." for instance), no drag starts; the mime data
    // never reached a QDrag, so it is deleted here.
    if (mime->urls().isEmpty()) {
        delete mime;
        return;
    }
    // setMimeData hands the mime data to the drag, which deletes it; exec blocks until the drop or
    // cancel.
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // A copy: the target never takes the files away from the game.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

frmDragWindow::frmDragWindow(const UiTextTable& texts, Prompter* prompter, QString programFolder,
                             std::function<void(const QString&)> open, QWidget* parent)
    : QWidget(parent, Qt::Window), m_texts(texts), m_prompter(prompter), m_programFolder(std::move(programFolder)),
      m_open(open ? std::move(open) : [](const QString& path) { QtDesktopShell().openLocalPath(path); })
{
    setObjectName(QStringLiteral("frmDragWindow"));
    setWindowTitle(QStringLiteral("Drag Window"));
    resize(511, 455);
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    // Only mounted volumes that are valid and ready become choices, so a drive without media is
    // never offered.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            m_drives->addItem(volume.rootPath());
    }
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("cmdRefresh"));
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Text1"));
    m_list = new DragOutList(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_dropBox = new QLabel(this);
    m_dropBox->setObjectName(QStringLiteral("Picture1"));
    m_dropBox->setFrameShape(QFrame::StyledPanel);
    // Empty, the box would shrink to its frame: keep it big enough to aim a drop at.
    const int line = fontMetrics().height();
    m_dropBox->setMinimumSize(6 * line, 3 * line);
    m_dropBox->setAcceptDrops(true);
    m_dropBox->installEventFilter(this);
    m_path->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_drives, 0, 0, 1, 2);
    layout->addWidget(m_dropBox, 0, 2, 2, 1);
    layout->addWidget(m_refresh, 1, 0);
    layout->addWidget(m_path, 1, 1);
    layout->addWidget(m_list, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(m_refresh, &QToolButton::clicked, this, &frmDragWindow::ListCurPath);
    // textActivated fires only on the user's choice: picking a drive lists its root.
    connect(m_drives, &QComboBox::textActivated, this, [this](const QString& root) {
        CurPath = root;
        ListCurPath();
    });
    connect(m_path, &QLineEdit::returnPressed, this, &frmDragWindow::takeTypedPath);
    // itemActivated is the platform's double-click or Enter on an entry.
    connect(m_list, &QListWidget::itemActivated, this, [this] { openCurrent(); });
}

void frmDragWindow::ListCurPath()
{
    // The user asked for this listing, so a failure is reported.
    listFolder(false);
}

void frmDragWindow::listFolder(bool quiet)
{
    // An empty CurPath lists the program folder.
    if (CurPath.isEmpty())
        CurPath = m_programFolder;
    QStringList selected;
    QString folder = CurPath;
    if (!SelectItem.isEmpty()) {
        // One shot: CurPath names the entry, its folder is listed.
        selected << QFileInfo(DragWindowFolder(CurPath)).fileName();
        folder = DragWindowParent(CurPath);
        SelectItem.clear();
    } else if (DragWindowFolder(folder) == m_list->folder) {
        // The same folder listed again keeps what is selected in it.
        for (const QListWidgetItem* item : m_list->selectedItems())
            selected << item->text();
    }
    // A folder that is gone gives way to the nearest one above it that exists.
    folder = NearestExistingFolder(folder);
    const std::optional<DragWindowListing> listing = ListDragWindowFolder(folder);
    if (!listing) {
        // What was listed stays, with its folder.
        if (m_prompter && !quiet)
            m_prompter->inform(m_texts.text(kTextProgramTitle), m_texts.text(kTextFolderUnreadable, folder));
        // CurPath goes back to the folder still on show, so the next refresh lists that; before
        // any listing it keeps the unreadable path.
        CurPath = m_list->folder.isEmpty() ? CurPath : m_list->folder;
        return;
    }
    CurPath = folder;
    // The box always ends in one '/', so a root such as "/" is not doubled.
    m_path->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    // Updates stay off while the list is refilled, so it is not redrawn once per added entry.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_list->folder = folder;
    // A previously selected name that is not in the new listing simply drops out of the selection.
    const auto add = [&](const QString& name, bool isFolder) {
        auto* item =
            new QListWidgetItem(style()->standardIcon(isFolder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon), name, m_list);
        item->setData(kIsFolderRole, isFolder);
        item->setSelected(selected.contains(name));
    };
    for (const QString& name : listing->folders)
        add(name, true);
    for (const QString& name : listing->files)
        add(name, false);
    m_list->setUpdatesEnabled(true);
    // The first selected entry becomes current without changing the selection (NoUpdate) and is
    // scrolled into view, so Enter acts on it.
    if (const QList<QListWidgetItem*> shown = m_list->selectedItems(); !shown.isEmpty()) {
        m_list->setCurrentItem(shown.first(), QItemSelectionModel::NoUpdate);
        m_list->scrollToItem(shown.first());
    }
}

void frmDragWindow::openCurrent()
{
    QListWidgetItem* item = m_list->currentItem();
    // An item that is current but not selected is ignored, so Enter with nothing selected does
    // nothing.
    if (!item || !item->isSelected())
        return;
    if (!item->data(kIsFolderRole).toBool()) {
        // value(0) yields an empty path if DraggedPaths returns nothing.
        m_open(DraggedPaths(CurPath, {item->text()}).value(0));
        return;
    }
    // ".." leads to the parent; any other folder name is joined to CurPath, which the last listing
    // set to the listed folder.
    CurPath =
        item->text() == QLatin1String("..") ? DragWindowParent(CurPath) : DraggedPaths(CurPath, {item->text()}).value(0);
    ListCurPath();
}

void frmDragWindow::takeTypedPath()
{
    const QString typed = m_path->text().trimmed();
    // Only an existing folder is taken; a file or a missing path leaves both the box and the
    // listing as they are.
    if (!typed.isEmpty() && QFileInfo(typed).isDir()) {
        CurPath = typed;
        ListCurPath();
    }
}

bool frmDragWindow::event(QEvent* event)
{
    // Relisting on activation shows what changed while other windows were in front.
    if (event->type() == QEvent::WindowActivate)
        listFolder(true);
    return QWidget::event(event);
}

bool frmDragWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Queued so that the select-all runs after the focus change and the click that caused it; done
    // at once, the click would place the cursor and drop the selection.
    if (watched == m_path && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(m_path, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (watched == m_dropBox) {
        // Only URL drags are accepted; other drags are still consumed, but unaccepted, so the
        // cursor shows no drop.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            }
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Each dropped URL is shown in a message of its own: a local file by its path,
            // anything else by its URL text.
            for (const QUrl& url : drop->mimeData()->urls()) {
                if (m_prompter)
                    m_prompter->inform(QString(), url.isLocalFile() ? url.toLocalFile() : url.toString());
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
