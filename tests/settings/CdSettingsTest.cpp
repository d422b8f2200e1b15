/*
 * Checks how a game's CD setup is stored and shown: the .iso and .cue images in its DosBox/CD
 * folder, the two-line DosBox/CD.conf holding the mount-all flag and the source mode, and the
 * CdPanel widget that loads a game, edits those settings and saves them. Each test builds a games
 * folder inside a TestFolder through the Game helper and writes images and conf files there. It
 * then checks ListCdImages, LoadCdConf, SaveCdConf and CdListEntries directly, or drives them
 * through the panel's controls. The panel's state is expected to come wholly from the game loaded
 * last. Saving reports success or failure through the panel's signals.
 */
#include "settings/CdPanel.h"
#include "settings/CdSettings.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every entry reads "text N", so a caption shows which index the panel took. Entry 172 carries the
// <1> slot that the folder line fills with the game folder's name.
UiTextTable Texts()
{
    QStringList entries;
    for (int n = 0; n < 400; ++n)
        entries << QStringLiteral("text %1").arg(n);
    entries[172] = QStringLiteral("Folder [<1>] used as the CD-ROM drive");
    return UiTextTable(entries);
}

// Collects the rows' texts in display order so they can be compared as one list.
QStringList ListLines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// A games folder with one game whose DosBox/CD holds the given files.
struct Game {
    // Creates Games/<name> and its DosBox/CD folder, and writes each named file there with the
    // bytes "image". path is absolute, while relative is under the test folder and is what the
    // TestFolder read and write calls take.
    Game(const TestFolder& folder, const QString& name, const QStringList& cdFiles = {})
        : path(folder.makeFolder(QStringLiteral("Games/") + name)), files(folder), relative(QStringLiteral("Games/") + name)
    {
        folder.makeFolder(relative + QStringLiteral("/DosBox/CD"));
        for (const QString& file : cdFiles)
            folder.write(relative + QStringLiteral("/DosBox/CD/") + file, "image");
    }
    void writeConf(const QByteArray& bytes) const { files.write(relative + QStringLiteral("/DosBox/CD.conf"), bytes); }
    bool hasConf() const { return QFile::exists(path + QStringLiteral("/DosBox/CD.conf")); }
    QByteArray conf() const { return files.read(relative + QStringLiteral("/DosBox/CD.conf")); }

    QString path;
    // Held by reference, so a Game must not outlive the TestFolder it was made from.
    const TestFolder& files;
    QString relative;
};

const QStringList kImages = {QStringLiteral("GAME2.ISO"), QStringLiteral("game1.iso"), QStringLiteral("GAME1.CUE")};
// The expected order ignores letter case. By byte value, GAME2.ISO would come before game1.iso.
const QStringList kSortedImages = {QStringLiteral("GAME1.CUE"), QStringLiteral("game1.iso"), QStringLiteral("GAME2.ISO")};

// Only regular files ending in .iso or .cue count. Other extensions and a folder with an image's
// name are skipped, and a game without a CD folder lists nothing.
TEST(CdSettings, ImagesAreIsoAndCueFilesInAlphabeticalOrder)
{
    TestFolder folder;
    Game game(folder, QStringLiteral("Quest"), kImages + QStringList{QStringLiteral("readme.txt"), QStringLiteral("b.bin")});
    folder.makeFolder(QStringLiteral("Games/Quest/DosBox/CD/folder.iso")); // a folder is no image
    EXPECT_EQ(ListCdImages(game.path), kSortedImages);

    Game bare(folder, QStringLiteral("Bare"));
    QDir(bare.path + QStringLiteral("/DosBox/CD")).removeRecursively();
    EXPECT_TRUE(ListCdImages(bare.path).isEmpty());
}

TEST(CdSettings, LoadReadsEachCdConf)
{
    struct Case {
        const char* file;
        bool mountAll;
        int mode;
    };
    // The first line is the mount-all flag and the second is the mode. The file's presence alone
    // turns the CD on, so useImages is true in every case. 1.6 rounds to 2, a non-zero flag, and
    // 0.4 rounds to mode 0.
    const Case cases[] = {
        {"1\r\n1\r\n", true, 1},
        {"0\r\n0\r\n", false, 0},
        {"0\r\n1\r\n", false, 1},
        {"1\n0\n", true, 0},          // LF lines as well
        {"abc\r\nxyz\r\n", false, 0}, // not numbers: zeros, but the CD is on
        {"1.6\r\n 0.4\r\n", true, 0}, // rounded
        {"1", true, 0},               // a short file: the missing line reads 0
        {"", false, 0},
    };
    TestFolder folder;
    Game game(folder, QStringLiteral("Quest"), kImages);
    for (const Case& c : cases) {
        game.writeConf(c.file);
        const CdSettings settings = LoadCdConf(game.path);
        EXPECT_TRUE(settings.useImages) << c.file;
        EXPECT_EQ(settings.mountAllAtOnce, c.mountAll) << c.file;
        EXPECT_EQ(settings.mode, c.mode) << c.file;
        // Images are filled in from the CD folder only in mode 1.
        EXPECT_EQ(settings.images, c.mode == 1 ? kSortedImages : QStringList()) << c.file;
    }
}

// Without CD.conf the settings stay at their defaults, even when images lie in the CD folder. A
// missing DosBox folder is no error either.
TEST(CdSettings, MissingCdConfMeansNoCd)
{
    TestFolder folder;
    Game withImages(folder, QStringLiteral("Quest"), kImages);
    EXPECT_EQ(LoadCdConf(withImages.path), CdSettings());

    Game noCdFolder(folder, QStringLiteral("Bare"));
    QDir(noCdFolder.path + QStringLiteral("/DosBox")).removeRecursively();
    EXPECT_EQ(LoadCdConf(noCdFolder.path), CdSettings());
}

TEST(CdSettings, SaveWritesTwoLinesAndLoadReadsThemBack)
{
    TestFolder folder;
    Game game(folder, QStringLiteral("Quest"), kImages);
    // Rows are useImages, mountAllAtOnce, mode and images. For the reloaded settings to compare
    // equal, images must be the sorted listing in mode 1 and empty in mode 0.
    const CdSettings table[] = {
        {true, false, 0, {}},
        {true, true, 1, kSortedImages},
        {true, false, 1, kSortedImages},
    };
    for (const CdSettings& settings : table) {
        EXPECT_EQ(SaveCdConf(game.path, settings), CdConfSave::Written);
        // The file is the flag, then the mode, each an integer followed by CRLF, so {true, true,
        // 1} gives 1\r\n1\r\n.
        EXPECT_EQ(game.conf(),
                  QStringLiteral("%1\r\n%2\r\n").arg(int(settings.mountAllAtOnce)).arg(settings.mode).toLatin1());
        EXPECT_EQ(LoadCdConf(game.path), settings);
    }
}

TEST(CdSettings, SaveOffDeletesAndImageModeWithoutImagesKeepsTheFile)
{
    TestFolder folder;
    Game game(folder, QStringLiteral("Quest"));
    game.writeConf("1\r\n0\r\n");

    // Image mode with no images has nothing to mount, so SaveCdConf leaves the existing file byte
    // for byte and reports Unchanged.
    EXPECT_EQ(SaveCdConf(game.path, {true, false, 1, {}}), CdConfSave::Unchanged);
    EXPECT_EQ(game.conf(), QByteArray("1\r\n0\r\n"));

    // With the CD off, the file is deleted whatever the other fields hold. The next off save finds
    // no file and reports Unchanged.
    EXPECT_EQ(SaveCdConf(game.path, {false, true, 1, kSortedImages}), CdConfSave::Deleted);
    EXPECT_FALSE(game.hasConf());
    EXPECT_EQ(SaveCdConf(game.path, {}), CdConfSave::Unchanged);
}

TEST(CdSettings, WellKnownNamesAreFoundInAnyLetterCase)
{
    TestFolder folder;
    // The names dosbox/cd and cd.CONF differ from DosBox/CD and CD.conf only in letter case.
    folder.write(QStringLiteral("Games/Old/dosbox/cd/Disc.Iso"), "image");
    folder.write(QStringLiteral("Games/Old/dosbox/cd.CONF"), "0\r\n1\r\n");
    const QString game = folder.path(QStringLiteral("Games/Old"));

    const CdSettings loaded = LoadCdConf(game);
    EXPECT_EQ(loaded, (CdSettings{true, false, 1, {QStringLiteral("Disc.Iso")}}));

    // Saving writes over the file as spelled, without a second DosBox folder beside it.
    EXPECT_EQ(SaveCdConf(game, {true, true, 1, loaded.images}), CdConfSave::Written);
    EXPECT_EQ(folder.read(QStringLiteral("Games/Old/dosbox/cd.CONF")), QByteArray("1\r\n1\r\n"));
    // The game folder still holds only the lower-case dosbox.
    EXPECT_EQ(QDir(game).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("dosbox")});
}

TEST(CdSettings, ListShowsTheGameFolderLineInFolderMode)
{
    const UiTextTable texts = Texts();
    const QString game = QStringLiteral("/games/Quest 2/");
    // In folder mode the single line names the last part of the game path, ignoring the trailing
    // slash. Image mode shows the images, and nothing when there are none or the CD is off.
    EXPECT_EQ(CdListEntries({true, false, 0, {}}, game, texts),
              QStringList{QStringLiteral("Folder [Quest 2] used as the CD-ROM drive")});
    EXPECT_EQ(CdListEntries({true, false, 1, kSortedImages}, game, texts), kSortedImages);
    EXPECT_TRUE(CdListEntries({true, false, 1, {}}, game, texts).isEmpty());
    EXPECT_TRUE(CdListEntries({false, false, 0, {}}, game, texts).isEmpty());
}

TEST(CdPanel, HasTheNamedControlsWithTheirTexts)
{
    // Each control's caption comes from its own fixed index in the text table, and the CD marker
    // picCD starts hidden.
    CdPanel panel(Texts());
    EXPECT_EQ(panel.objectName(), QStringLiteral("Frame1"));
    EXPECT_EQ(panel.title(), QStringLiteral("text 312"));
    const std::pair<const char*, const char*> captions[] = {{"chkCD", "text 79"},
                                                            {"chkMountCD", "text 80"},
                                                            {"cmdCD", "text 82"},
                                                            {"cmdSaveCD", "text 298"}};
    for (const auto& [name, caption] : captions) {
        auto* button = panel.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->text(), QLatin1String(caption));
    }
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblCDImage"))->text(), QStringLiteral("text 81"));
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblCD"))->text(), QStringLiteral("text 85"));
    EXPECT_EQ(panel.findChild<QAction*>(QStringLiteral("mnuCD_0"))->text(), QStringLiteral("text 83"));
    EXPECT_EQ(panel.findChild<QAction*>(QStringLiteral("mnuCD_1"))->text(), QStringLiteral("text 84"));
    ASSERT_TRUE(panel.findChild<QMenu*>(QStringLiteral("mnuCDRoot")));
    ASSERT_TRUE(panel.findChild<QListWidget*>(QStringLiteral("lstCD")));
    EXPECT_TRUE(panel.findChild<QWidget*>(QStringLiteral("picCD"))->isHidden());
}

// The four games are: CD on in image mode with mount-all, images without a conf, no CD folder at
// all, and folder mode.
TEST(CdPanel, SwitchingGamesNeverCarriesCdStateOver)
{
    TestFolder folder;
    Game withCd(folder, QStringLiteral("Quest"), kImages);
    withCd.writeConf("1\r\n1\r\n");
    Game imagesNoConf(folder, QStringLiteral("Plain"), kImages);
    Game noCdFolder(folder, QStringLiteral("Bare"));
    QDir(noCdFolder.path + QStringLiteral("/DosBox/CD")).removeRecursively();
    Game folderMode(folder, QStringLiteral("Disc"));
    folderMode.writeConf("0\r\n0\r\n");

    CdPanel panel(Texts());
    // Shown so that isVisible reflects picCD's own state, because every child of a hidden window
    // reports not visible.
    panel.show();
    // Each pass first loads the game with every control set, so the reset is tested against a
    // fully-on state.
    for (const Game* other : {&imagesNoConf, &noCdFolder}) {
        panel.loadGame(withCd.path);
        EXPECT_TRUE(panel.chkCD()->isChecked());
        EXPECT_TRUE(panel.chkMountCD()->isChecked());
        EXPECT_TRUE(panel.picCD()->isVisible());
        EXPECT_EQ(panel.cdMode(), 1);
        EXPECT_EQ(ListLines(panel.lstCD()), kSortedImages);

        panel.loadGame(other->path);
        // A game without CD.conf gives default settings, unchecked boxes, a hidden marker and an
        // empty list.
        EXPECT_EQ(panel.settings(), CdSettings()) << other->relative.toStdString();
        EXPECT_FALSE(panel.chkCD()->isChecked());
        EXPECT_FALSE(panel.chkMountCD()->isChecked());
        EXPECT_FALSE(panel.picCD()->isVisible());
        EXPECT_EQ(panel.lstCD()->count(), 0);
    }

    panel.loadGame(withCd.path);
    panel.loadGame(folderMode.path);
    EXPECT_EQ(panel.settings(), (CdSettings{true, false, 0, {}}));
    EXPECT_FALSE(panel.chkMountCD()->isChecked());
    EXPECT_EQ(ListLines(panel.lstCD()), QStringList{QStringLiteral("Folder [Disc] used as the CD-ROM drive")});

    // clearGame empties the controls and disables the whole panel.
    panel.clearGame();
    EXPECT_FALSE(panel.chkCD()->isChecked());
    EXPECT_EQ(panel.lstCD()->count(), 0);
    EXPECT_FALSE(panel.isEnabled());
}

TEST(CdPanel, TurningTheSwitchOnListsTheImagesOrTheGameFolder)
{
    TestFolder folder;
    Game withImages(folder, QStringLiteral("Quest"), kImages);
    Game empty(folder, QStringLiteral("Empty"));
    CdPanel panel(Texts());
    panel.show();

    panel.loadGame(withImages.path);
    panel.chkMountCD()->setChecked(true); // whatever it was, switching on starts with it off
    // The game has images, so switching on picks image mode and also puts the listing into the
    // panel's settings.
    panel.chkCD()->click();
    EXPECT_TRUE(panel.picCD()->isVisible());
    EXPECT_EQ(ListLines(panel.lstCD()), kSortedImages);
    EXPECT_EQ(panel.cdMode(), 1);
    EXPECT_FALSE(panel.chkMountCD()->isChecked());
    EXPECT_EQ(panel.settings().images, kSortedImages);

    panel.loadGame(empty.path);
    // With no images, switching on falls back to folder mode and shows the folder line.
    panel.chkCD()->click();
    EXPECT_EQ(ListLines(panel.lstCD()), QStringList{QStringLiteral("Folder [Empty] used as the CD-ROM drive")});
    EXPECT_EQ(panel.cdMode(), 0);
    // The signal's first argument is the game path that was saved.
    QSignalSpy saved(&panel, &CdPanel::cdSettingsSaved);
    panel.cmdSaveCD()->click();
    EXPECT_EQ(empty.conf(), QByteArray("0\r\n0\r\n"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), empty.path);

    // Off and saved: the file goes; the refresh then drops the game's CD tag.
    panel.chkCD()->click();
    EXPECT_FALSE(panel.picCD()->isVisible());
    // Saving with the switch off deletes CD.conf and still emits cdSettingsSaved, so the count
    // reaches two.
    panel.cmdSaveCD()->click();
    EXPECT_FALSE(empty.hasConf());
    EXPECT_EQ(saved.count(), 2);
}

TEST(CdPanel, MenuAndMountAllChooseTheSource)
{
    TestFolder folder;
    Game empty(folder, QStringLiteral("Empty"));
    Game withImages(folder, QStringLiteral("Quest"), kImages);
    CdPanel panel(Texts());
    panel.show();

    // Image source for a game without images: nothing to mount, so nothing is saved,
    // and the user is told so.
    panel.loadGame(empty.path);
    panel.chkCD()->click();
    // Menu entry 1 chooses images even when there are none, which leaves the list empty.
    panel.mnuCD(1)->trigger();
    EXPECT_EQ(panel.cdMode(), 1);
    EXPECT_EQ(panel.lstCD()->count(), 0);
    QSignalSpy notSaved(&panel, &CdPanel::cdSaveFailed);
    QSignalSpy saved(&panel, &CdPanel::cdSettingsSaved);
    // cmdSaveCD_Click returns whether it saved. Here it writes nothing and emits cdSaveFailed,
    // whose second argument is the Save variant of the no-image text.
    EXPECT_FALSE(panel.cmdSaveCD_Click());
    EXPECT_FALSE(empty.hasConf());
    ASSERT_EQ(notSaved.count(), 1);
    EXPECT_EQ(notSaved.at(0).at(1).toString(), NoCdImageText(Texts(), CdImageNeed::Save));
    EXPECT_EQ(saved.count(), 0);

    // Entry 0 returns to folder mode and its folder line.
    panel.mnuCD(0)->trigger();
    EXPECT_EQ(panel.cdMode(), 0);
    EXPECT_EQ(ListLines(panel.lstCD()), QStringList{QStringLiteral("Folder [Empty] used as the CD-ROM drive")});

    // Mount-all on in folder mode switches to the images.
    panel.loadGame(withImages.path);
    panel.chkCD()->click();
    panel.mnuCD(0)->trigger();
    // Turning mount-all on while in folder mode moves the source to images and lists them.
    panel.chkMountCD()->click();
    EXPECT_EQ(panel.cdMode(), 1);
    EXPECT_EQ(ListLines(panel.lstCD()), kSortedImages);
    panel.chkMountCD()->click(); // off again: the source stays
    EXPECT_EQ(panel.cdMode(), 1);
    EXPECT_FALSE(panel.settings().mountAllAtOnce);
    panel.chkMountCD()->click();
    panel.cmdSaveCD()->click();
    // Mount-all and image mode are saved as 1 and 1, and loading that file gives back the panel's
    // settings exactly.
    EXPECT_EQ(withImages.conf(), QByteArray("1\r\n1\r\n"));
    EXPECT_EQ(LoadCdConf(withImages.path), panel.settings());
}

TEST(CdPanel, AFailedSaveIsReportedAndChangesNothing)
{
    TestFolder folder;
    Game game(folder, QStringLiteral("Quest"));
    // A folder where CD.conf should be: it can be neither written nor deleted.
    folder.makeFolder(QStringLiteral("Games/Quest/DosBox/CD.conf"));
    CdPanel panel(Texts());
    panel.loadGame(game.path);
    EXPECT_EQ(panel.settings(), CdSettings());
    panel.chkCD()->click();
    QSignalSpy failed(&panel, &CdPanel::cdSaveFailed);
    QSignalSpy saved(&panel, &CdPanel::cdSettingsSaved);
    // The save returns false and emits cdSaveFailed once, with a message naming the CD.conf path,
    // and never emits cdSettingsSaved.
    EXPECT_FALSE(panel.cmdSaveCD_Click());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(1).toString().contains(game.path + QStringLiteral("/DosBox/CD.conf")))
        << failed.at(0).at(1).toString().toStdString();
    EXPECT_EQ(saved.count(), 0);
    // The blocking folder is still there after the failed save.
    EXPECT_TRUE(QFileInfo(game.path + QStringLiteral("/DosBox/CD.conf")).isDir());
}

} // namespace
