// Changes of games made in the real window, offscreen: what reaches the list cache at once,
// the pane's icon, the focus after a rename, the input boxes' buttons and the reasons a
// failed rename, new folder or delete gives.
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/GameListCache.h"
#include "library/GameListModel.h"
#include "support/WindowTestHelpers.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/WindowMenus.h"
#include "ui/frmConfigDetail.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "ui/frmIcon.h"
#include "widgets/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

struct GameChangesWindowTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();

    GameChangesWindowTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        state.shell = shell;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        edition("Korean");
    }
    void edition(const char* name)
    {
        QFile::remove(home.path(QStringLiteral("language.dat")));
        QFile::copy(kData + QStringLiteral("/%1/language.dat").arg(QLatin1String(name)),
                    home.path(QStringLiteral("language.dat")));
    }
    void game(const QString& folder, const QString& title)
    {
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   Cp949(title + QChar(3) + title + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/DosBox/GenreE.dat").arg(folder), "ETC\r\n");
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
    }
    // The library as the list cache on disk holds it: what a restart after a kill shows.
    GameLibrary cached() const
    {
        std::optional<GameLibrary> library = LoadGameList(home.root());
        return library ? *library : GameLibrary();
    }
    QTreeView* list(frmDosGames& window) const { return window.findChild<QTreeView*>(QStringLiteral("LVGamelist")); }
    // Makes `folder` the list's current and only selected game, as a click does.
    void select(frmDosGames& window, const QString& folder) const
    {
        QTreeView* games = list(window);
        const QModelIndex index = window.gameListModel()->index(window.gameListModel()->rowOf(folder), 0);
        games->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(GameChangesWindowTest, GenreDetailsAndIconReachTheListCacheAtOnce)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.show();
    const QString alpha = QStringLiteral("Alpha");
    ASSERT_EQ(state.gCurrentFolder, alpha);

    // A genre from the genre menu.
    prompter.typed = QStringLiteral("Puzzle");
    window.menus()->genres().mnuGenre_Click(false, 0);
    ASSERT_EQ(state.gGameRecords.find(alpha)->record.GenreE, QStringLiteral("Puzzle"));
    EXPECT_EQ(cached().find(alpha) ? cached().find(alpha)->record.GenreE : QString(), QStringLiteral("Puzzle"));

    // Details from the details window.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmConfigDetail*>(modal);
        ASSERT_TRUE(dialog);
        dialog->field(0)->setEditText(QStringLiteral("Publisher One"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::keyClick(list(window), Qt::Key_F6);
    ASSERT_EQ(state.gGameRecords.find(alpha)->record.Publisher, QStringLiteral("Publisher One"));
    EXPECT_EQ(cached().find(alpha) ? cached().find(alpha)->record.Publisher : QString(), QStringLiteral("Publisher One"));

    // An icon cut from a screenshot: the list, its cache and the pane's button show it.
    QImage shot(320, 200, QImage::Format_RGB32);
    shot.fill(qRgb(0, 0, 230));
    ASSERT_TRUE(shot.save(home.path(QStringLiteral("Games/Alpha/DosBox/Alpha_000.png")), "PNG"));
    state.gShownGame.clear();
    window.ShowinfoProcess(true);
    auto* pane = window.findChild<InfoPane*>();
    ASSERT_TRUE(pane);
    const QImage before = pane->shownIcon().pixmap(32, 32).toImage();
    WhenModal([](QWidget* modal) {
        auto* crop = qobject_cast<frmIcon*>(modal);
        ASSERT_TRUE(crop);
        crop->setCropPoint(QPoint(100, 100));
        crop->askToSave();
        if (crop->isVisible())
            crop->reject();
    });
    QTest::mouseClick(pane->findChild<QToolButton*>(QStringLiteral("cmdIcon_0")), Qt::LeftButton);
    ASSERT_TRUE(FileExists(home.path(QStringLiteral("Games/Alpha/DosBox/Icon.jpg"))));
    const QRgb listed = state.gGameRecords.find(alpha)->icon().toImage().pixel(16, 16);
    EXPECT_GT(qBlue(listed), 180);
    const GameLibrary onDisk = cached();
    ASSERT_TRUE(onDisk.find(alpha));
    EXPECT_GT(qBlue(onDisk.find(alpha)->icon().toImage().pixel(16, 16)), 180);
    EXPECT_EQ(onDisk.find(alpha)->record.GenreE, QStringLiteral("Puzzle"));
    const QImage after = pane->shownIcon().pixmap(32, 32).toImage();
    EXPECT_NE(after, before);
    EXPECT_GT(qBlue(after.pixel(16, 16)), 180);
    // The cache holds the library as it is: closing need not write it again.
    EXPECT_EQ(state.gCachedRevision, state.gGameRecords.revision());
}

TEST_F(GameChangesWindowTest, AfterAnF4RenameTheListKeepsTheFocus)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.show();
    QApplication::setActiveWindow(&window);
    QTreeView* games = list(window);
    games->setFocus();
    ASSERT_TRUE(games->hasFocus());
    prompter.typed = QStringLiteral("Charlie");
    QTest::keyClick(games, Qt::Key_F4);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Charlie"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), games)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_EQ(window.gameListModel()->folderAt(games->currentIndex().row()), QStringLiteral("Charlie"));
}

TEST_F(GameChangesWindowTest, TheInputBoxesButtonsSpeakTheEditionsLanguage)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    for (const char* name : {"Korean", "English"}) {
        SCOPED_TRACE(name);
        edition(name);
        AppState fresh;
        fresh.paths = state.paths;
        fresh.shell = shell;
        MainWindowUnderTest window(fresh);
        MessageBoxPrompter boxes(&window, fresh.gUiText);
        fresh.prompter = &boxes;
        ASSERT_FALSE(window.Form_Load());
        window.show();
        const QStringList expected{fresh.gUiText.text(kTextOk), fresh.gUiText.text(kTextCancel)};
        ASSERT_FALSE(expected[0].isEmpty());
        const std::function<void()> asks[] = {
            [&] { QTest::keyClick(list(window), Qt::Key_F4); },        // rename
            [&] { window.menus()->folder().mnuFolder_Click(10); },     // new game folder
            [&] { window.menus()->genres().mnuGenre_Click(true, 0); }, // new genre
        };
        for (const auto& ask : asks) {
            QStringList buttons;
            WhenModal([&](QWidget* modal) {
                if (auto* box = modal->findChild<QDialogButtonBox*>()) {
                    for (QAbstractButton* button : box->buttons())
                        buttons << button->text().remove(QLatin1Char('&'));
                }
                modal->close();
            });
            ask();
            EXPECT_EQ(buttons, expected);
        }
    }
}

TEST_F(GameChangesWindowTest, FailedRenamesNewFoldersAndDeletesSayWhy)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    const QString elsewhere = home.makeFolder(QStringLiteral("Elsewhere/Linked"));
    home.write(QStringLiteral("Elsewhere/Linked/GAME.EXE"), "MZ");
    const QString linked = home.path(QStringLiteral("Games/Linked"));
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    for (const char* name : {"Korean", "English"}) {
        SCOPED_TRACE(name);
        edition(name);
        AppState fresh;
        fresh.paths = state.paths;
        fresh.shell = shell;
        fresh.prompter = &prompter;
        MainWindowUnderTest window(fresh);
        ASSERT_FALSE(window.Form_Load());
        const UiTextTable& texts = fresh.gUiText;
        const QString tooLong = BuiltInText(BuiltIn::NameTooLong, texts).arg(kMaxNameBytes);
        const QString isLinked = BuiltInText(BuiltIn::LinkedGameFolder, texts).arg(QDir::toNativeSeparators(linked));
        const QString longName(300, QLatin1Char('n'));

        // A rename to a name longer than the file system takes.
        prompter.told.clear();
        prompter.typed = longName;
        select(window, QStringLiteral("Alpha"));
        QTest::keyClick(list(window), Qt::Key_F4);
        EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotRenamed, QStringLiteral("Alpha"), tooLong)});
        EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/Alpha"))));

        // A rename of a game whose folder is a link.
        prompter.told.clear();
        prompter.typed = QStringLiteral("Other");
        select(window, QStringLiteral("Linked"));
        ASSERT_EQ(fresh.gCurrentFolder, QStringLiteral("Linked"));
        QTest::keyClick(list(window), Qt::Key_F4);
        EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotRenamed, QStringLiteral("Linked"), isLinked)});

        // A new game folder of too long a name.
        prompter.told.clear();
        prompter.typed = longName;
        window.menus()->folder().mnuFolder_Click(10);
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told[0].endsWith(QStringLiteral("\r\n\r\n") + tooLong)) << prompter.told[0].toStdString();

        // Deleting the linked game: the report says why it is still there.
        QStringList reported; // the report window's lines
        WhenModal([&reported](QWidget* modal) {
            if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtOutput")))
                reported = text->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            modal->close();
        });
        select(window, QStringLiteral("Linked"));
        QTest::keyPress(list(window), Qt::Key_Delete);
        QTest::keyRelease(list(window), Qt::Key_Delete);
        EXPECT_EQ(reported, QStringList{QStringLiteral("Linked ==> ") + texts.text(kTextNotDeleted) + QStringLiteral(" (")
                                        + isLinked + QStringLiteral(")")});
        EXPECT_TRUE(FolderExists(elsewhere));
    }
}

} // namespace
