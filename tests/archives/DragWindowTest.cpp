// The drag window: its paths, its listing, opening and entering, and what a drag carries.
#include "archives/DragWindowPaths.h"
#include "archives/frmDragWindow.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Trailing slashes and surrounding spaces are stripped, while inner double slashes are kept. The
// parent of /games is /, and / is its own parent and the only root among these cases.
TEST(DragWindowPaths, FoldersParentsAndRoots)
{
    const struct {
        const char* path;
        const char* folder;
        const char* parent;
        bool root;
    } cases[] = {
        {"/games/", "/games", "/", false},
        {"/games//Quest", "/games//Quest", "/games", false}, // kept as typed inside
        {" /games/Quest/ ", "/games/Quest", "/games", false},
        {"/", "/", "/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DragWindowFolder(QLatin1String(c.path)), QLatin1String(c.folder));
        EXPECT_EQ(DragWindowParent(QLatin1String(c.path)), QLatin1String(c.parent));
        EXPECT_EQ(IsRootFolder(QLatin1String(c.path)), c.root);
    }
    // Names are joined to the folder in the given order and .. is dropped; at / the join gives
    // /etc, not //etc.
    EXPECT_EQ(DraggedPaths(QStringLiteral("/games"), {"..", "b.txt", "A"}), (QStringList{"/games/b.txt", "/games/A"}));
    EXPECT_EQ(DraggedPaths(QStringLiteral("/"), {"etc"}), QStringList{"/etc"});
}

TEST(DragWindowPaths, ListsFoldersThenFilesByNameWithHiddenOnes)
{
    TestFolder folder;
    folder.write(QStringLiteral("b.txt"), "b");
    folder.write(QStringLiteral(".hidden"), "h");
    folder.write(QStringLiteral("A.EXE"), "a");
    folder.makeFolder(QStringLiteral("zeta"));
    folder.makeFolder(QStringLiteral("Alpha"));
    // Folders come first, with .. on top, then files, each group ordered by name; dot files are
    // listed too.
    const std::optional<DragWindowListing> listing = ListDragWindowFolder(folder.root());
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->folders, (QStringList{"..", "Alpha", "zeta"}));
    EXPECT_EQ(listing->files, (QStringList{".hidden", "A.EXE", "b.txt"}));
    // A missing folder gives no listing at all, and the root lists no .. entry.
    EXPECT_FALSE(ListDragWindowFolder(folder.path(QStringLiteral("missing"))));
    EXPECT_FALSE(ListDragWindowFolder(QStringLiteral("/"))->folders.contains(QStringLiteral("..")));
}

struct DragWindowTest : ::testing::Test {
    TestFolder folder;
    ScriptedPrompter prompter;
    // English texts from the data folder, which give the caption "Drag Window".
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    QStringList opened;
    // The callback records each file the window would open, in place of opening it.
    frmDragWindow window{texts, &prompter, QString(), [this](const QString& path) { opened << path; }};

    void SetUp() override
    {
        folder.write(QStringLiteral("Games/Quest/GAME.EXE"), "x");
        folder.write(QStringLiteral("Games/Quest/readme.txt"), "r");
        folder.makeFolder(QStringLiteral("Games/Maze"));
    }
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < window.list()->count(); ++row)
            names << window.list()->item(row)->text();
        return names;
    }
    QStringList selected() const
    {
        QStringList names;
        for (QListWidgetItem* item : window.list()->selectedItems())
            names << item->text();
        return names;
    }
    // Selects only the named item, makes it current and opens it; a name missing from the list
    // fails the check here.
    void activate(const QString& name)
    {
        window.list()->clearSelection();
        QListWidgetItem* item = window.list()->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << name.toStdString();
        window.list()->setCurrentItem(item);
        item->setSelected(true);
        window.openCurrent();
    }
};

TEST_F(DragWindowTest, SelectItemListsTheParentOnceAndEnterOpensOrEnters)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Drag Window"));
    window.CurPath = folder.path(QStringLiteral("Games/Quest"));
    // SelectItem "1" with CurPath at Quest lists the parent, Games, with Quest selected once.
    // SelectItem is emptied afterwards, so later listings do not select by it.
    window.SelectItem = QStringLiteral("1");
    window.ListCurPath();
    EXPECT_EQ(window.pathBox()->text(), folder.path(QStringLiteral("Games")) + QLatin1Char('/'));
    EXPECT_EQ(shown(), (QStringList{"..", "Maze", "Quest"}));
    EXPECT_EQ(selected(), QStringList{"Quest"});
    EXPECT_TRUE(window.SelectItem.isEmpty());

    // Opening a folder enters it with nothing selected. Opening a file hands its full path to the
    // callback. Opening .. moves up one folder.
    activate(QStringLiteral("Quest"));
    EXPECT_EQ(shown(), (QStringList{"..", "GAME.EXE", "readme.txt"}));
    EXPECT_TRUE(selected().isEmpty());
    activate(QStringLiteral("readme.txt"));
    EXPECT_EQ(opened, QStringList{folder.path(QStringLiteral("Games/Quest/readme.txt"))});
    activate(QStringLiteral(".."));
    EXPECT_EQ(window.CurPath, folder.path(QStringLiteral("Games")));
}

TEST_F(DragWindowTest, ADragCarriesTheSelectedEntriesAsFileUrlsInListOrder)
{
    window.CurPath = folder.path(QStringLiteral("Games/Quest"));
    window.ListCurPath();
    for (int row = 0; row < window.list()->count(); ++row)
        window.list()->item(row)->setSelected(true); // ".." too: it is never carried
    // Every row is selected, .. included; the data carries file URLs for the two files only, in
    // list order.
    std::unique_ptr<QMimeData> mime(window.list()->selectionData());
    EXPECT_EQ(mime->urls(), (QList<QUrl>{QUrl::fromLocalFile(folder.path(QStringLiteral("Games/Quest/GAME.EXE"))),
                                         QUrl::fromLocalFile(folder.path(QStringLiteral("Games/Quest/readme.txt")))}));
}

TEST_F(DragWindowTest, AFolderThatIsGoneGivesWayToTheNearestOneAboveAndTypedPathsAreTrimmed)
{
    window.CurPath = folder.path(QStringLiteral("Games"));
    window.ListCurPath();
    // A path that no longer exists climbs to its nearest existing folder, Games, and nothing is
    // told to the user.
    window.CurPath = folder.path(QStringLiteral("Games/gone/deeper"));
    window.ListCurPath();
    EXPECT_EQ(window.CurPath, folder.path(QStringLiteral("Games")));
    EXPECT_EQ(shown(), (QStringList{"..", "Maze", "Quest"}));
    EXPECT_TRUE(prompter.told.isEmpty());
    // A file is no folder to list: its folder is.
    window.CurPath = folder.path(QStringLiteral("Games/Quest/GAME.EXE"));
    window.ListCurPath();
    EXPECT_EQ(window.CurPath, folder.path(QStringLiteral("Games/Quest")));

    window.pathBox()->setText(QStringLiteral("  ") + folder.path(QStringLiteral("Games/Maze")) + QStringLiteral(" "));
    window.takeTypedPath();
    EXPECT_EQ(window.CurPath, folder.path(QStringLiteral("Games/Maze")));
    // A typed path that does not exist leaves CurPath as it was, again without a message.
    window.pathBox()->setText(folder.path(QStringLiteral("nothing here")));
    window.takeTypedPath();
    EXPECT_EQ(window.CurPath, folder.path(QStringLiteral("Games/Maze")));
    EXPECT_TRUE(prompter.told.isEmpty());
}

// The window shown and made active, as the window system does when the user brings it up
// or clicks into it.
void Activate(frmDragWindow& window)
{
    window.show();
    window.activateWindow();
    QEvent activated(QEvent::WindowActivate);
    // The activation event is sent directly, so the window's own activation handling runs at this
    // point.
    QCoreApplication::sendEvent(&window, &activated);
}

TEST_F(DragWindowTest, TheSelectedGameStaysSelectedWhenTheWindowBecomesActive)
{
    window.CurPath = folder.path(QStringLiteral("Games/Quest"));
    window.SelectItem = QStringLiteral("1");
    window.ListCurPath();
    // The relisting that activation causes keeps Quest both selected and current.
    Activate(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(shown(), (QStringList{"..", "Maze", "Quest"}));
    EXPECT_EQ(selected(), QStringList{"Quest"});
    ASSERT_TRUE(window.list()->currentItem());
    EXPECT_EQ(window.list()->currentItem()->text(), QStringLiteral("Quest"));

    // Two selected by the user stay selected through a refresh too.
    window.list()->item(1)->setSelected(true);
    // Refresh relists the folder and keeps both user-selected rows, Maze and Quest.
    window.findChild<QToolButton*>(QStringLiteral("cmdRefresh"))->click();
    EXPECT_EQ(selected(), (QStringList{"Maze", "Quest"}));
}

TEST_F(DragWindowTest, WhenItsFolderIsRemovedTheWindowShowsTheFolderAboveWithoutAMessage)
{
    window.CurPath = folder.path(QStringLiteral("Games/Quest"));
    window.ListCurPath();
    Activate(window);
    // Quest is removed while it is the folder being shown.
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("Games/Quest"))).removeRecursively());

    // Every activation (a click into the window) lists again; no message comes back.
    for (int click = 0; click < 3; ++click)
        Activate(window);
    // Three activations, each relisting, leave prompter.told empty. The window has moved up to
    // Games, and its path box shows a trailing slash.
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window.CurPath, folder.path(QStringLiteral("Games")));
    EXPECT_EQ(shown(), (QStringList{"..", "Maze"}));
    EXPECT_EQ(window.pathBox()->text(), folder.path(QStringLiteral("Games/")));

    // Opening .. from Games reaches the test folder's root, whose listing includes Games.
    activate(QStringLiteral(".."));
    EXPECT_EQ(window.CurPath, folder.root());
    EXPECT_TRUE(shown().contains(QStringLiteral("Games")));
}

TEST_F(DragWindowTest, TheDropBoxIsBigEnoughToAimAt)
{
    Activate(window);
    auto* box = window.findChild<QLabel*>(QStringLiteral("Picture1"));
    ASSERT_TRUE(box);
    // The drop target is at least four text lines wide and two high, and accepts drops.
    EXPECT_GE(box->width(), 4 * box->fontMetrics().height());
    EXPECT_GE(box->height(), 2 * box->fontMetrics().height());
    EXPECT_TRUE(box->acceptDrops());
}

} // namespace
