/*
 * A fixed-size tool window for choosing a game icon from program and icon files. openFolder fills
 * Dir1 with the folder itself, its parent unless it is a root, and its subfolders, each item
 * holding its full path. Selecting a Dir1 row lists that folder's files in File1 and records the
 * folder in File1's "folder" property. Selecting a file reads its icons into m_icons and the 28
 * boxes. Activating a Dir1 row makes it the new top folder. A left click on a filled box asks to
 * save that icon and closes the window on Yes. Signal blockers keep the lists quiet while they are
 * refilled; each step then calls the next one directly.
 */
#include "ui/frmIconEXE.h"

#include "core/GameFolderPath.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/IconToPicture.h"
#include "library/InfoPaneContent.h"
#include "platform/FolderListing.h"
#include "ui/IconWindows.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace {

QStringList IconFilePatterns()
{
    return {QStringLiteral("*.exe"), QStringLiteral("*.ico"), QStringLiteral("*.dll")};
}

} // namespace

frmIconEXE::frmIconEXE(AppState& state, const QString& folder, QWidget* parent)
    : QDialog(parent), m_state(state), m_game(folder)
{
    setObjectName(QStringLiteral("frmIconEXE"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(state.gUiText.text(kTextIconFromExe));
    setFixedSize(313, 337);
    m_dirs = new QListWidget(this);
    m_dirs->setObjectName(QStringLiteral("Dir1"));
    m_dirs->setGeometry(8, 8, 137, 160);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setGeometry(152, 8, 153, 162);
    // Four rows of seven, as the boxes were always laid out.
    const int left[7] = {8, 51, 95, 138, 182, 225, 269};
    // Box i sits in column i % 7 and row i / 7. For example, box 9 is at x 95, y 216.
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLabel(this);
        box->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, Qt::white);
        box->setPalette(palette);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setGeometry(left[i % 7], 176 + 40 * (i / 7), 36, 33);
        box->installEventFilter(this);
        m_boxes[size_t(i)] = box;
    }
    connect(m_dirs, &QListWidget::currentRowChanged, this, [this] { Dir1_Click(); });
    // Activation opens the item's stored path, so ".." opens the parent and a subfolder opens
    // itself.
    connect(m_dirs, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openFolder(item->data(Qt::UserRole).toString()); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { File1_Click(); });
    openFolder(GameFolderPath(state.gGamesFolder, folder));
}

void frmIconEXE::openFolder(const QString& path)
{
    m_folder = QDir::cleanPath(path);
    // Without the blocker, every clear and insert could fire Dir1_Click. It is called once at the
    // end instead.
    const QSignalBlocker quiet(m_dirs);
    m_dirs->clear();
    const QFileInfo here(m_folder);
    // A root such as "/" has no file name, so its whole path is shown instead.
    auto* self = new QListWidgetItem(here.fileName().isEmpty() ? m_folder : here.fileName(), m_dirs);
    self->setData(Qt::UserRole, m_folder);
    QFont bold = self->font();
    bold.setBold(true);
    self->setFont(bold);
    // The ".." item holds the parent's absolute path, so opening it goes up one folder.
    if (!QDir(m_folder).isRoot())
        (new QListWidgetItem(QStringLiteral(".."), m_dirs))->setData(Qt::UserRole, here.absolutePath());
    const QStringList folders = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : folders)
        (new QListWidgetItem(name, m_dirs))->setData(Qt::UserRole, m_folder + QLatin1Char('/') + name);
    // Row 0 is always the folder itself, so File1 starts with that folder's own files.
    m_dirs->setCurrentRow(0);
    Dir1_Click();
}

void frmIconEXE::Dir1_Click()
{
    const QListWidgetItem* item = m_dirs->currentItem();
    const QString folder = item ? item->data(Qt::UserRole).toString() : m_folder;
    const QSignalBlocker quiet(m_files);
    m_files->clear();
    // File1 keeps the folder it lists, because the selected Dir1 row may be a subfolder rather
    // than m_folder.
    m_files->setProperty("folder", folder);
    m_files->addItems(ListFiles(FolderListing(folder), IconFilePatterns()));
    if (m_files->count() > 0)
        m_files->setCurrentRow(0);
    // This is called even when no file is listed, so the boxes are emptied rather than left
    // showing the last file's icons.
    File1_Click();
}

QString frmIconEXE::fileShown() const
{
    const QListWidgetItem* item = m_files->currentItem();
    return item ? m_files->property("folder").toString() + QLatin1Char('/') + item->text() : QString();
}

void frmIconEXE::File1_Click()
{
    const QString file = fileShown();
    // One reading of the file for all the boxes.
    const std::vector<Picture> icons = file.isEmpty() ? std::vector<Picture>() : IconsToPictures(file, kBoxes, true);
    for (int i = 0; i < kBoxes; ++i) {
        // Boxes past the last icon returned get a null picture, which Picture1_Click ignores and
        // which shows as a blank box.
        m_icons[size_t(i)] = size_t(i) < icons.size() ? icons[size_t(i)] : Picture();
        const QImage image = m_icons[size_t(i)].toImage();
        m_boxes[size_t(i)]->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
}

void frmIconEXE::Picture1_Click(int box)
{
    // An empty box has nothing to save.
    if (box < 0 || box >= kBoxes || m_icons[size_t(box)].isNull())
        return;
    if (AskAndSaveGameIcon(m_state, m_game, m_icons[size_t(box)]))
        accept();
}

bool frmIconEXE::eventFilter(QObject* watched, QEvent* event)
{
    // Only left-button releases on one of the boxes are handled; every other event goes on to
    // QDialog.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < kBoxes; ++i) {
            if (watched == m_boxes[size_t(i)]) {
                Picture1_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
