// The file dialogs the program opens only choose: Folder Settings' folder browser and the
// settings page's preset dialogs, shown for real (offscreen) by the program's own code, offer
// no Delete nor Rename of what they list, leave it in place, and still hand back the choice.
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "settings/SettingsPage.h"
#include "support/MainWindowUnderTest.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "support/WindowTestHelpers.h"
#include "ui/InfoPane.h"
#include "ui/frmDosGames.h"
#include "ui/frmFolderCFG.h"
#include "widgets/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// Qt's file dialog keeps its history in the user's settings: while this lives they go into
// the test's own folder.
class DialogHistoryIn {
public:
    explicit DialogHistoryIn(const QString& folder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }
    ~DialogHistoryIn()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    DialogHistoryIn(const DialogHistoryIn&) = delete;
    DialogHistoryIn& operator=(const DialogHistoryIn&) = delete;
};

// The view the dialog shows its entries in.
QAbstractItemView* ShownView(const QFileDialog* dialog)
{
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        const QString name = view->objectName();
        if ((name == QLatin1String("listView") || name == QLatin1String("treeView")) && view->isVisible())
            return view;
    }
    return nullptr;
}

// What a dialog offers for one entry it lists: the actions of its context menu that can be
// used there, by object name ("qt_delete_action", ...), or why none could be read.
QStringList UsableMenuActionsOf(QFileDialog* dialog, const QString& entry)
{
    QAbstractItemView* view = ShownView(dialog);
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (!model)
        return {QStringLiteral("no view of the file system")};
    const QModelIndex index = model->index(entry);
    if (!index.isValid())
        return {QStringLiteral("not listed: ") + entry};
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty())
        return {QStringLiteral("not shown: ") + entry};

    // The menu may be shown for its own event loop or left open: read and close it either way.
    QStringList usable;
    bool menuSeen = false;
    QTimer catcher;
    catcher.setInterval(5);
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        catcher.stop();
        menuSeen = true;
        for (const QAction* action : menu->actions()) {
            if (action->isVisible() && action->isEnabled() && !action->objectName().isEmpty())
                usable << action->objectName();
        }
        menu->close();
    });
    catcher.start();
    const QPoint at = rect.center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
    if (!SpinUntil([&] { return menuSeen; }))
        return {QStringLiteral("no context menu on ") + entry};
    return usable;
}

// Answers every box the file dialog asks or tells with Yes or OK, and keeps their texts.
struct DialogBoxAnswerer {
    QStringList texts;
    QTimer timer;

    DialogBoxAnswerer()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        });
        timer.start();
    }
};

struct ReadOnlyFileDialogsTest : ::testing::Test {
    TestFolder home;
    DialogHistoryIn history{home.path(QStringLiteral("config"))};
    AppState state;
    ScriptedPrompter prompter;

    ReadOnlyFileDialogsTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
        home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        home.write(QStringLiteral("Games/Alpha/DosBox/autoexec.conf"), "GAME.EXE\r\n");
        home.write(QStringLiteral("preset/fast.conf"), "ver.18.03.11\r\n3|3|6");
    }
};

TEST_F(ReadOnlyFileDialogsTest, TheyOfferNoDeleteNorRenameAndHandBackTheChoice)
{
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    ASSERT_TRUE(page->cmdOpenPreset()->isEnabled());

    // Folder Settings over the program's own message boxes and folder browser.
    MessageBoxPrompter boxes(&window, state.gUiText);
    RecordingShell shell;
    const QString old = home.makeFolder(QStringLiteral("Export/Old"));
    frmFolderCFG folders(state.gUiText, boxes, shell, home.root(), state.gGamesFolder, home.path(QStringLiteral("Export")),
                         &window);
    const auto folderBox = [&](int which) { return QDir::fromNativeSeparators(folders.pathBox(which)->text()); };

    const QString alpha = home.path(QStringLiteral("Games/Alpha"));
    const QString fast = home.path(QStringLiteral("preset/fast.conf"));
    const QString mine = home.path(QStringLiteral("preset/mine.conf"));
    const struct {
        const char* dialog;
        std::function<void()> open; // the program's way, returning once the dialog closed
        QString listed;             // an entry the dialog lists
        QString choice;
        std::function<bool()> tookChoice;
    } cases[] = {
        {"games folder", [&] { folders.findChild<QPushButton*>(QStringLiteral("cmdGamesPath"))->click(); }, alpha, alpha,
         [&] { return folderBox(0) == alpha; }},
        {"export folder", [&] { folders.findChild<QPushButton*>(QStringLiteral("cmdExportPath"))->click(); }, old, old,
         [&] { return folderBox(1) == old; }},
        {"open preset", [&] { page->cmdOpenPreset()->click(); }, fast, fast,
         [&] { return QFileInfo(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))).isFile(); }},
        {"save preset", [&] { page->cmdSavePreset()->click(); }, fast, mine, [&] { return QFileInfo(mine).isFile(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const QString& listed = c.listed;
        DialogBoxAnswerer answerer;
        bool opened = false;
        QStringList offered;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                offered << QStringLiteral("a modal window that is no file dialog: ") + modal->objectName();
                modal->close();
                return;
            }
            opened = true;
            offered = UsableMenuActionsOf(dialog, listed);
            dialog->selectFile(c.choice);
            static_cast<QDialog*>(dialog)->accept(); // public in QDialog
        });
        c.open();
        ASSERT_TRUE(opened) << offered.join(QLatin1Char('|')).toStdString();
        for (const char* action : {"qt_delete_action", "qt_rename_action", "qt_new_folder_action"})
            EXPECT_FALSE(offered.contains(QLatin1String(action))) << offered.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(listed));
        EXPECT_TRUE(c.tookChoice());
        // The dialog asked nothing: nothing to delete, and a new name replaces nothing.
        EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(QFileInfo(home.path(QStringLiteral("Games/Alpha/GAME.EXE"))).isFile());
    EXPECT_EQ(home.read(QStringLiteral("preset/fast.conf")), QByteArray("ver.18.03.11\r\n3|3|6"));
}

} // namespace
