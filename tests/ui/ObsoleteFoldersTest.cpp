// The start-up's clearing of folders that older versions kept in the program folder.
#include "library/AppState.h"
#include "platform/Trash.h"
#include "support/TestFolder.h"
#include "ui/ObsoleteFolders.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// The trash of a test lives in its own folder.
struct ObsoleteFoldersTest : ::testing::Test {
    TestFolder home;
    TestFolder data;
    // This is the value from before the constructor redirects it. The destructor writes it back,
    // or unsets the variable when it was empty.
    QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");

    // Members are built before the test body runs, so the variable points into `data` before
    // anything is trashed.
    ObsoleteFoldersTest() { qputenv("XDG_DATA_HOME", data.root().toUtf8()); }
    ~ObsoleteFoldersTest() override
    {
        if (oldDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
    }

    bool inTrash(const QString& name) const
    {
        // A trashed item lands under the trash's "files" folder by its last name, so the check is
        // by that name alone.
        return QFileInfo::exists(HomeTrashFolder() + QStringLiteral("/files/") + name);
    }
};

TEST_F(ObsoleteFoldersTest, OnlyFoldersWithWhatOlderVersionsLeftGoAndThenToTheTrash)
{
    const struct {
        const char* folder; // the folder in the program folder
        QStringList files;  // what it holds
        bool obsolete;
    } cases[] = {
        {"dosbox", {"dosbox.exe", "dosbox.conf"}, true},
        {"DOSBOX", {"DOSBOX.EXE", "DOSBOX.CONF", "SDL.DLL"}, true},
        {"dosbox", {"dosbox.exe", "SDL.dll"}, false}, // a DOSBox of the user's own
        {"dosbox", {"notes.txt"}, false},
        {"Emulator", {"0.74/dosbox.exe", "0.74/dosbox.conf", "0.65/dosbox.exe"}, true},
        {"Emulator", {"dosbox.exe", "dosbox.conf"}, false}, // no build folder
        {"Emulator", {"Photos/holiday.jpg"}, false},
        {"Emul/NP21", {"NP21Launcher.exe", "np21.exe"}, true},
        {"emul/np21", {"np21launcher.exe"}, true},
        {"Emul/NP21", {"np21.exe", "np21.ini"}, false},
    };
    // Each case gets a fresh program folder, so the files of one case never mix with another's.
    for (const auto& c : cases) {
        TestFolder program;
        const AppPaths paths(program.root());
        const QString folder = QString::fromLatin1(c.folder);
        for (const QString& file : c.files)
            program.write(folder + QLatin1Char('/') + file, "x");
        // Only the last path part names the trashed entry: "Emul/NP21" reaches the trash as
        // "NP21".
        const QString last = folder.section(QLatin1Char('/'), -1);

        const QStringList found = ObsoleteProgramFolders(paths);
        EXPECT_EQ(found, c.obsolete ? QStringList{program.path(folder)} : QStringList()) << c.folder;
        // Every case, obsolete or not, expects an empty list back from the trashing call.
        EXPECT_TRUE(TrashObsoleteProgramFolders(paths).isEmpty()) << c.folder;
        EXPECT_EQ(QFileInfo::exists(program.path(folder)), !c.obsolete) << c.folder;
        EXPECT_EQ(inTrash(last), c.obsolete) << c.folder;
        // Without this, a trashed "dosbox" or "Emulator" left from an earlier case would make
        // `inTrash` true for a later case that keeps its folder.
        if (c.obsolete)
            QDir(HomeTrashFolder()).removeRecursively(); // the next case's folder has the same name
    }
}

TEST_F(ObsoleteFoldersTest, ALinkOfThatNameIsNotOurs)
{
    home.write(QStringLiteral("elsewhere/dosbox.exe"), "x");
    home.write(QStringLiteral("elsewhere/dosbox.conf"), "x");
    TestFolder program;
    // The link's target holds just what an obsolete dosbox folder holds. Both the link and its
    // target's files must be left as they are.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("elsewhere")), program.path(QStringLiteral("dosbox"))));
    EXPECT_TRUE(ObsoleteProgramFolders(AppPaths(program.root())).isEmpty());
    EXPECT_TRUE(TrashObsoleteProgramFolders(AppPaths(program.root())).isEmpty());
    EXPECT_TRUE(QFileInfo(program.path(QStringLiteral("dosbox"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("elsewhere/dosbox.conf"))));
}

TEST_F(ObsoleteFoldersTest, TheStartUpTrashesAnOldFolderAndKeepsTheUsersOwn)
{
    // The window's start-up runs with this folder as program folder, with the shipped option file
    // and the English language file copied in.
    QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
    QFile::copy(kData + QStringLiteral("/English/language.dat"), home.path(QStringLiteral("language.dat")));
    home.write(QStringLiteral("Emulator/0.74/dosbox.exe"), "x");
    home.write(QStringLiteral("Emulator/0.74/dosbox.conf"), "x");
    // The user's own dosbox folder holds a file of another name and must keep its bytes.
    home.write(QStringLiteral("dosbox/my-dosbox.exe"), "mine");
    AppState state;
    state.paths = AppPaths(home.root());
    MainWindowUnderTest window(state);
    // Throughout these tests, `Form_Load` returning false is what a successful start looks like.
    ASSERT_FALSE(window.Form_Load());
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Emulator"))));
    EXPECT_TRUE(inTrash(QStringLiteral("Emulator")));
    EXPECT_EQ(home.read(QStringLiteral("dosbox/my-dosbox.exe")), QByteArray("mine"));
}

} // namespace
