/*
 * Tests adding a game from a typed page address end to end. AddFixture points the program's site
 * at a LoopbackHttpServer serving a page with two split volumes and a settings archive, and a fake
 * archive tool does the archive work. run() drives AddFromPageAddress with ports that record every
 * message, busy state and added game. Cases cover the working path and every refusal with the
 * exact Korean message, volumes left in temp, staging in the games folder and the rename into
 * place, and a copy of this program killed mid-join whose leftovers the next start removes. A last
 * test checks how addresses are cut and matched by host.
 */
#include "support/ProcessProbes.h"
#include "support/ArchiveFixture.h"
#include "support/AttachmentPage.h"
#include "support/LoopbackHttpServer.h"
#include "archives/ArchiveSafety.h"
#include "archives/GameExport.h"
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "downloads/AddByAddressWindow.h"
#include "downloads/AddFromAddress.h"
#include "support/RequiredTool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A program folder whose site is a loopback server serving one game page, and a user who
// types the page address.
struct AddFixture : ArchiveFixture {
    LoopbackHttpServer server;
    // Saved before the constructor overwrites it, so the destructor can restore it for later tests
    // in the same process.
    QByteArray previousHome = qgetenv("KELVORUNDA_HOME");
    // What askAddress answers, that is, what the user types; a case may change it before run().
    QString typed;
    // Every text given to inform, confirmNoDefault and openFolder, in order; a clean success
    // leaves it empty.
    QStringList told;
    QStringList added;
    // Each setBusy argument in order; when the job ran it should be true then false.
    QList<bool> busy;
    // The served halves of Store.7z; the game's Store.7z must equal volume1 followed by volume2.
    QByteArray volume1;
    QByteArray volume2;

    AddFixture()
    {
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        qputenv("KELVORUNDA_HOME", state.paths.programFolder().toUtf8());
        // Written into the program folder that KELVORUNDA_HOME now names, so the run reads this
        // site and network settings.
        home.write(QStringLiteral("Program/Kelvorunda.ini"),
                   "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\nstall=5\ntimeout=5\n");
        const QString password = DefaultArchivePassword();
        // A patterned GAME.EXE packed with the default password, then cut at byte 50000 into the
        // page's .001 and .002 volumes, each served at its own attachment path.
        FakeSevenZip::writeArchive(home.path(QStringLiteral("made/Store.7z")), password,
                                   {{QStringLiteral("GAME.EXE"), false, {}, PatternBytes(90000, 4)}});
        const QByteArray store = home.read(QStringLiteral("made/Store.7z"));
        volume1 = store.left(50000);
        volume2 = store.mid(50000);
        server.route(QStringLiteral("/attachment/1/Doom.7z.001"), HttpReply::Whole(volume1));
        server.route(QStringLiteral("/attachment/2/Doom.7z.002"), HttpReply::Whole(volume2));
        // The comment fragment must be cut off before the address matches the /board/doom route.
        typed = server.address(QStringLiteral("/board/doom#comment_17"));
    }
    ~AddFixture() { qputenv("KELVORUNDA_HOME", previousHome); }

    void serveConfig(const QList<FakeSevenZip::Entry>& entries)
    {
        // A case may call this again after the constructor's call; the tests expect the later
        // archive to be the one served.
        FakeSevenZip::writeArchive(home.path(QStringLiteral("made/Doom_config.7z")), DefaultArchivePassword(), entries);
        server.route(QStringLiteral("/attachment/3/Doom_config.7z"),
                     HttpReply::Whole(home.read(QStringLiteral("made/Doom_config.7z"))));
    }

    void servePage(const QString& firstName = QStringLiteral("Doom.7z.001"))
    {
        // firstName is only the shown name of the first link, so a case can give it a name with
        // ../ while the link still points at the real attachment.
        const QString page =
            AttachmentPage({{QStringLiteral("/attachment/1/Doom.7z.001"), firstName},
                            {QStringLiteral("/attachment/2/Doom.7z.002"), QStringLiteral("Doom.7z.002")},
                            {QStringLiteral("/attachment/3/Doom_config.7z"), QStringLiteral("Doom_config.7z")}});
        server.route(QStringLiteral("/board/doom"), HttpReply::Whole(page.toUtf8()));
    }

    AddByAddressResult run()
    {
        // Every port that would ask or show something is replaced: the clipboard is empty so only
        // askAddress supplies the address, and confirmNoDefault records its text and answers yes.
        AddByAddressPorts ports = MakeAddByAddressPorts(nullptr, state, DownloadOptions{2, 1, 1});
        ports.clipboardText = [] { return QString(); };
        ports.askAddress = [this](const QString&) { return typed; };
        ports.inform = [this](const QString& text) { told << text; };
        ports.confirmNoDefault = [this](const QString& text) {
            told << text;
            return true;
        };
        ports.setBusy = [this](bool on) { busy << on; };
        ports.addGame = [this](const QString& name) { added << name; };
        ports.openFolder = [this](const QString& folder) { told << QStringLiteral("open ") + folder; };
        return AddFromPageAddress(state, fakeTool(), ports);
    }

    bool tempEmpty() const
    {
        const QDir temp(state.paths.file(QStringLiteral("temp")));
        // temp counts as empty when it is absent or holds no entry, hidden ones included, so a
        // leftover dot-file still fails.
        return !temp.exists() || temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    }
    // Compared before and after a run to show that no folder was added to the games folder.
    QStringList games() const { return QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST(AddFromAddress, AGamePageEndsWithTheGamePackedInItsFolderAndTempEmpty)
{
    AddFixture f;
    // The settings archive carries a DosBox folder; its edit.conf must reach the game's folder
    // unchanged.
    f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("둠\x03") + "Doom\r\n"},
                   {QStringLiteral("DosBox/edit.conf"), false, {}, QByteArrayLiteral("[cpu]\r\ncycles=max\r\n")}});
    f.servePage();
    EXPECT_EQ(f.run(), AddByAddressResult::GameAdded) << f.told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.added, QStringList{QStringLiteral("Doom")});
    // The game's archive is the two volumes joined byte for byte.
    EXPECT_EQ(f.home.read(QStringLiteral("Games/Doom/Store.7z")), f.volume1 + f.volume2);
    EXPECT_EQ(f.home.read(QStringLiteral("Games/Doom/DosBox/edit.conf")), QByteArray("[cpu]\r\ncycles=max\r\n"));
    EXPECT_TRUE(f.tempEmpty());
    // Busy was turned on once and off once.
    EXPECT_EQ(f.busy, (QList<bool>{true, false}));
    // A clean success informs of nothing and asks no confirmation.
    EXPECT_TRUE(f.told.isEmpty());
}

TEST(AddFromAddress, RefusesWhatItCannotTrustWithNothingWritten)
{
    // Each case changes one thing in an otherwise working fixture; whatever the result, nothing is
    // added and the games folder and temp stay as they were.
    const struct {
        const char* label;
        std::function<void(AddFixture&)> arrange;
        AddByAddressResult result;
    } cases[] = {
        {"look-alike host", [](AddFixture& f) { f.typed = QStringLiteral("https://127.0.0.1.evil.net/board/doom"); },
         AddByAddressResult::NotAllowed},
        {"traversal name", [](AddFixture& f) { f.servePage(QStringLiteral("../Doom.7z.001")); },
         AddByAddressResult::PageFailed},
        {"settings archive leaving its folder",
         [](AddFixture& f) {
             f.serveConfig({{QStringLiteral("../x"), false, {}, QByteArrayLiteral("x")}});
         },
         AddByAddressResult::BrokenGame},
        {"no site", [](AddFixture& f) { f.home.write(QStringLiteral("Program/Kelvorunda.ini"), "[network]\n"); },
         AddByAddressResult::NoSite},
        {"missing volume",
         [](AddFixture& f) { f.server.route(QStringLiteral("/attachment/2/Doom.7z.002"), HttpReply::Status(404)); },
         AddByAddressResult::Incomplete},
        {"game there already", [](AddFixture& f) { f.home.makeFolder(QStringLiteral("Games/Doom")); },
         AddByAddressResult::FolderExists},
        {"empty answer", [](AddFixture& f) { f.typed = QStringLiteral("  #comment"); }, AddByAddressResult::NoAnswer},
    };
    for (const auto& c : cases) {
        AddFixture f;
        // The working config and page come first, so arrange can override one route, file or
        // field.
        f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("x")}});
        f.servePage();
        c.arrange(f);
        // Taken after arrange, so the folder a case makes itself counts as already there.
        const QStringList existing = f.games();
        EXPECT_EQ(f.run(), c.result) << c.label << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.added.isEmpty()) << c.label;
        EXPECT_EQ(f.games(), existing) << c.label;
        EXPECT_TRUE(f.tempEmpty()) << c.label;
        // Busy is either untouched or turned on and off once.
        EXPECT_TRUE(f.busy.isEmpty() || f.busy == (QList<bool>{true, false})) << c.label;
        // With no site the only message is the no-site text, and no request reaches the server.
        if (c.result == AddByAddressResult::NoSite) {
            EXPECT_EQ(f.told, QStringList{f.state.gUiText.text(kTextNoSiteConfigured)});
            EXPECT_EQ(f.server.totalHits(), 0);
        }
        // The host merely begins with the server's address; it is refused before any request is
        // made.
        if (c.result == AddByAddressResult::NotAllowed) {
            EXPECT_EQ(f.server.totalHits(), 0) << c.label;
        }
    }
}

ino_t InodeOf(const QString& path)
{
    struct stat info {};
    // 0 when stat fails, so a missing file never matches a real inode.
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QStringList NamesIn(const QString& folder)
{
    // Hidden and system entries included and sorted by name, so lists compare exactly and a folder
    // sorts just before its .lock.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A volume left in temp from before, in any letter case, is not the page's: the game is
// joined from the page's two volumes alone, and the leftover is not touched.
TEST(AddFromAddress, AVolumeLeftInTempFromBeforeIsNeverJoined)
{
    // Names that differ from the page's volumes by number or letter case; each gets a fresh
    // fixture.
    for (const char* stale : {"Doom.7z.003", "DOOM.7Z.003", "doom.7z.004"}) {
        AddFixture f;
        f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("x")}});
        f.servePage();
        const QString leftover = QStringLiteral("temp/") + QLatin1String(stale);
        // Program/temp is the download folder, as the check on downloadFolder below relies on.
        f.home.write(QStringLiteral("Program/") + leftover, "stale volume of another download");
        EXPECT_EQ(f.run(), AddByAddressResult::GameAdded) << stale << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.home.read(QStringLiteral("Games/Doom/Store.7z")), f.volume1 + f.volume2) << stale;
        // Afterwards only the leftover is in the download folder: the page's volumes are gone, and
        // the leftover was neither joined nor removed.
        EXPECT_EQ(NamesIn(f.state.paths.downloadFolder()), QStringList{QLatin1String(stale)});
        EXPECT_EQ(f.home.read(QStringLiteral("Program/") + leftover), QByteArray("stale volume of another download"));
    }
}

// Calls `ended` after each run it waited for.
struct WatchingRunner : QtProcessRunner {
    // Called with each request after it finished, so it sees the folders as that command left
    // them.
    std::function<void(const ProcessRequest&)> ended;
    int runAndWait(const ProcessRequest& request) override
    {
        const int code = QtProcessRunner::runAndWait(request);
        if (ended)
            ended(request);
        return code;
    }
};

// The games folder on another disk than temp: while the game is made, the games folder holds
// only an owned staging folder and its lock; the game's folder appears by a rename of what
// was made there (the same file, not a copy made afterwards), and nothing else is left.
TEST(AddFromAddress, AGameIsMadeInAnOwnedStagingFolderOfTheGamesFolderAndRenamedIntoPlace)
{
    AddFixture f;
    // Empty when there is no second file system; the games folder goes there so that temp and the
    // games folder are on different disks.
    const QString other = OtherFileSystem(f.home.root());
    if (other.isEmpty())
        GTEST_SKIP() << "no second file system here";
    QTemporaryDir games(other + QStringLiteral("/kelvorunda-XXXXXX"));
    ASSERT_TRUE(games.isValid());
    f.state.gGamesFolder = games.path();
    f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("x")}});
    f.servePage();

    QStringList seen; // what the games folder held after each step
    QString merge;
    // Inode of Store.7z inside the staging folder right after the join, compared with the final
    // file below.
    ino_t staged = 0;
    const auto look = [&](const QString& step) { seen << step + QLatin1Char(':') + NamesIn(games.path()).join(' '); };
    // The fake calls this with each command name it ran, so seen records steps such as l, x and t.
    f.fake->after = look;
    auto runner = std::make_shared<WatchingRunner>();
    runner->ended = [&](const ProcessRequest& request) {
        // The first argument is the whole merge2||target||source command; other runs are ignored.
        const QString command = request.arguments.value(0);
        if (!command.startsWith(QStringLiteral("merge2||")))
            return;
        merge = command;
        look(QStringLiteral("merge"));
        // The staging folder sorts before its .lock, so the first name is the folder.
        const QString staging = NamesIn(games.path()).value(0);
        staged = InodeOf(games.filePath(staging + QStringLiteral("/Doom/Store.7z")));
    };
    f.state.processRunner = runner;

    EXPECT_EQ(f.run(), AddByAddressResult::GameAdded) << f.told.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(seen.isEmpty());
    // The first name after the colon of the first step is the staging folder.
    const QString staging = seen[0].section(QLatin1Char(':'), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_TRUE(staging.startsWith(kImportStagingPrefix)) << seen[0].toStdString();
    const QString held = staging + QLatin1Char(' ') + staging + QStringLiteral(".lock");
    // After each step, the three fake commands and the merge, the games folder held exactly the
    // staging folder and its lock.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("l:") + held, QStringLiteral("x:") + held, QStringLiteral("merge:") + held,
                                 QStringLiteral("t:") + held}));
    // The volumes were joined from a folder of temp that the job owned, and is gone.
    const QString joinedFrom = merge.section(QStringLiteral("||"), 2);
    // The merge writes into the staging folder and reads from a folder named Doom inside a join
    // staging folder of the download folder.
    EXPECT_EQ(merge, QStringLiteral("merge2||%1||%2").arg(games.filePath(staging), joinedFrom));
    EXPECT_EQ(QFileInfo(joinedFrom).fileName(), QStringLiteral("Doom"));
    EXPECT_EQ(QFileInfo(QFileInfo(joinedFrom).path()).path(), f.state.paths.downloadFolder());
    EXPECT_TRUE(QFileInfo(QFileInfo(joinedFrom).path()).fileName().startsWith(kJoinStagingPrefix)) << merge.toStdString();
    // Only Doom is left, and its Store.7z has the inode it had in staging, so it was renamed into
    // place and not copied.
    EXPECT_EQ(NamesIn(games.path()), QStringList{QStringLiteral("Doom")});
    EXPECT_NE(staged, ino_t(0));
    EXPECT_EQ(InodeOf(games.filePath(QStringLiteral("Doom/Store.7z"))), staged);
    QFile store(games.filePath(QStringLiteral("Doom/Store.7z")));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), f.volume1 + f.volume2);
    EXPECT_EQ(f.added, QStringList{QStringLiteral("Doom")});
    // The join folder in temp is gone as well.
    EXPECT_TRUE(f.tempEmpty());
}

// Every refusal and failure of the command is told in the Korean edition's words, and
// whatever fails leaves neither a game nor a staging folder behind.
TEST(AddFromAddress, EveryRefusalAndFailureIsToldInTheKoreanEditionsWords)
{
    // Looked up with the Korean flag directly, not through the loaded language file.
    const auto korean = [](BuiltIn id) { return BuiltInText(id, true); };
    // The tool-failure message: ArchiveToolEnded filled with the fatal-error text and exit code 2.
    const QString toolFailed = korean(BuiltIn::ArchiveToolEnded).arg(korean(BuiltIn::ArchiveToolFatalError)).arg(2);
    const struct {
        const char* label;
        std::function<void(AddFixture&)> arrange;
        AddByAddressResult result;
        std::function<QString(const AddFixture&)> says;
        bool whole = true; // the message is that text, not only begins with it
    } cases[] = {
        {"no site", [](AddFixture& f) { f.home.write(QStringLiteral("Program/Kelvorunda.ini"), "[network]\n"); },
         AddByAddressResult::NoSite, [](const AddFixture& f) { return f.state.gUiText.text(kTextNoSiteConfigured); }},
        {"another site's address", [](AddFixture& f) { f.typed = QStringLiteral("http://127.0.0.1.evil.net/board/doom"); },
         AddByAddressResult::NotAllowed, [](const AddFixture& f) { return f.state.gUiText.text(kTextNotSiteAddress); }},
        {"empty page", [](AddFixture& f) { f.server.route(QStringLiteral("/board/doom"), HttpReply::Whole({})); },
         AddByAddressResult::PageFailed,
         [&](const AddFixture& f) {
             // The message names the page address without its comment tail.
             return korean(BuiltIn::PageEmpty).arg(f.server.address(QStringLiteral("/board/doom")));
         }},
        {"traversal name", [](AddFixture& f) { f.servePage(QStringLiteral("../Doom.7z.001")); },
         AddByAddressResult::PageFailed,
         [&](const AddFixture& f) {
             // A link named with ../ leaves nothing downloadable, and the reason follows after a
             // blank line.
             return f.state.gUiText.text(kTextNoDownloadableFiles) + QStringLiteral("\n\n")
                    + korean(BuiltIn::FileNameNotSingle).arg(QStringLiteral("../Doom.7z.001"));
         }},
        {"settings archive of another game",
         [](AddFixture& f) {
             // The settings archive is named for another game, and the page has no second volume.
             f.server.route(QStringLiteral("/board/doom"),
                            HttpReply::Whole(
                                AttachmentPage(
                                    {{QStringLiteral("/attachment/1/Doom.7z.001"), QStringLiteral("Doom.7z.001")},
                                     {QStringLiteral("/attachment/3/Doom_config.7z"), QStringLiteral("Quake_config.7z")}})
                                    .toUtf8()));
         },
         AddByAddressResult::PageFailed,
         [&](const AddFixture& f) {
             return f.state.gUiText.text(kTextNoDownloadableFiles) + QStringLiteral("\n\n")
                    + korean(BuiltIn::GamePageNotAsExpected);
         }},
        {"game there already", [](AddFixture& f) { f.home.makeFolder(QStringLiteral("Games/Doom")); },
         AddByAddressResult::FolderExists,
         [](const AddFixture& f) { return f.state.gUiText.text(kTextGameFolderExists, QStringLiteral("Doom")); }},
        {"missing volume",
         [](AddFixture& f) { f.server.route(QStringLiteral("/attachment/2/Doom.7z.002"), HttpReply::Status(404)); },
         AddByAddressResult::Incomplete, [](const AddFixture& f) { return f.state.gUiText.text(kTextDownloadIncomplete); }},
        {"settings archive leaving its folder",
         [](AddFixture& f) {
             f.serveConfig({{QStringLiteral("../x"), false, {}, QByteArrayLiteral("x")}});
         },
         AddByAddressResult::BrokenGame,
         [](const AddFixture&) {
             // Built by RefusedListingReason from the same one-entry listing, so the wording is
             // not repeated here.
             ArchiveEntry entry;
             entry.path = QStringLiteral("../x");
             entry.size = 1;
             return RefusedListingReason({entry}, {}, true);
         }},
        {"settings archive that is none",
         [](AddFixture& f) {
             // Plain text is no archive, so the tool fails; the message must only begin with the
             // failure text and a space, since more follows.
             f.server.route(QStringLiteral("/attachment/3/Doom_config.7z"), HttpReply::Whole("not an archive"));
         },
         AddByAddressResult::BrokenGame, [&](const AddFixture&) { return toolFailed + QLatin1Char(' '); }, false},
        {"settings archive not extracted whole",
         [](AddFixture& f) {
             // The fake gives 0 for x, and the expected message says DosBox/info.txt was not
             // extracted whole.
             f.fake->before = [](const QString& command, const QStringList&) {
                 return command == QLatin1String("x") ? std::optional<int>(0) : std::nullopt;
             };
         },
         AddByAddressResult::BrokenGame,
         [&](const AddFixture&) { return korean(BuiltIn::NotExtractedWhole).arg(QStringLiteral("DosBox/info.txt")); }},
        {"volumes gone before the join",
         [](AddFixture& f) {
             // After x, the first volume is deleted from temp, so the volumes cannot be joined.
             f.fake->after = [&f](const QString& command) {
                 if (command == QLatin1String("x"))
                     QFile::remove(f.state.paths.file(QStringLiteral("temp/Doom.7z.001")));
             };
         },
         AddByAddressResult::BrokenGame,
         [&](const AddFixture&) { return korean(BuiltIn::GameVolumesNotJoined).arg(QStringLiteral("Doom")); }},
        {"joined archive failing its test",
         [](AddFixture& f) {
             // t gives 2, the exit code the message reports.
             f.fake->before = [](const QString& command, const QStringList&) {
                 return command == QLatin1String("t") ? std::optional<int>(2) : std::nullopt;
             };
         },
         AddByAddressResult::BrokenGame, [&](const AddFixture&) { return toolFailed; }},
        {"a game of that name came meanwhile",
         [](AddFixture& f) {
             // A file appears in Games/Doom after the test step, so the game must not be put in
             // place over it.
             f.fake->after = [&f](const QString& command) {
                 if (command == QLatin1String("t"))
                     f.home.write(QStringLiteral("Games/Doom/OTHER.EXE"), "other");
             };
         },
         AddByAddressResult::BrokenGame,
         [](const AddFixture& f) { return f.state.gUiText.text(kTextGameFolderExists, QStringLiteral("Doom")); }},
        {"no games folder", [](AddFixture& f) { f.state.gGamesFolder.clear(); }, AddByAddressResult::BrokenGame,
         [&](const AddFixture&) { return korean(BuiltIn::NoGamesFolderSet); }},
        {"games folder that is a file",
         [](AddFixture& f) { f.state.gGamesFolder = f.home.write(QStringLiteral("NotAFolder"), "x"); },
         AddByAddressResult::BrokenGame, [&](const AddFixture&) { return korean(BuiltIn::NoGamesFolderSet); }},
    };
    for (const auto& c : cases) {
        AddFixture f;
        // Loads the Korean edition into gUiText, so the texts read from it are Korean like the
        // built-in ones.
        f.useEdition("Korean");
        ASSERT_TRUE(IsKoreanMode(f.state.gUiText));
        f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("x")}});
        f.servePage();
        c.arrange(f);
        EXPECT_EQ(f.run(), c.result) << c.label << ": " << f.told.join(QLatin1Char('|')).toStdString();
        const QString says = c.says(f);
        // Exactly one message per case.
        ASSERT_EQ(f.told.size(), 1) << c.label << ": " << f.told.join(QLatin1Char('|')).toStdString();
        if (c.whole)
            EXPECT_EQ(f.told[0], says) << c.label;
        else
            EXPECT_TRUE(f.told[0].startsWith(says)) << c.label << ": " << f.told[0].toStdString();
        EXPECT_TRUE(f.added.isEmpty()) << c.label;
        // Nothing made is left: no game, no staging folder, no lock.
        for (const QString& name : NamesIn(f.home.path(QStringLiteral("Games"))))
            EXPECT_EQ(name, QStringLiteral("Doom")) << c.label;
        EXPECT_TRUE(f.tempEmpty()) << c.label;
    }
}

// Set for the copy of this test program that the kill test starts and kills: the program
// folder whose downloads it adds as a game, and the games folder.
const char kAddingProgramFolder[] = "KELVORUNDA_TEST_ADDING_PROGRAM";
const char kAddingGamesFolder[] = "KELVORUNDA_TEST_ADDING_GAMES";

// The program the kill test kills: it adds the game downloaded into its temp folder.
TEST(SevenZipAddFromAddress, AddsTheDownloadedGameWhenStartedByTheKillTest)
{
    // Without this variable the test is skipped, so it does nothing in a normal run; the kill test
    // starts it alone through --gtest_filter.
    const QString program = qEnvironmentVariable(kAddingProgramFolder);
    if (program.isEmpty())
        GTEST_SKIP() << "runs only in the program the kill test starts";
    AppState state;
    state.paths = AppPaths(program);
    state.gGamesFolder = qEnvironmentVariable(kAddingGamesFolder);
    state.programFile = QStringLiteral(KELVORUNDA_EXE);
    // The real 7-Zip program found on this system, not the fake.
    const ArchiveTool tool(ArchiveTool::findProgram({}), DefaultArchivePassword());
    QStringList volumes;
    // Four volumes, the names the kill test writes into temp.
    for (int i = 1; i <= 4; ++i)
        volumes << QStringLiteral("Doom.7z.00%1").arg(i);
    // The result goes to the output, which the parent reads merged with stderr.
    std::printf("%s\n", qPrintable(InstallDownloadedGame(state, tool, QStringLiteral("Doom"), volumes)));
}

// A program killed while it adds a downloaded game, temp and the games folder on two disks:
// the games folder holds only the job's staging folder and its lock, which the next start
// removes, so its scan finds no half-made game; the helper joining the volumes ends too.
TEST(SevenZipAddFromAddress, AProgramKilledWhileItAddsAGameLeavesNothingTheNextStartLists)
{
    const QString sevenZip = ArchiveTool::findProgram({});
    SKIP_WITHOUT_TOOL(!sevenZip.isEmpty()) << "no 7-Zip command-line tool is installed";
    TestFolder home;
    const QString other = OtherFileSystem(home.root());
    if (other.isEmpty())
        GTEST_SKIP() << "no second file system here";
    // The program folder, and so temp, lies on the other file system, while the games folder stays
    // in home.
    QTemporaryDir programFolder(other + QStringLiteral("/kelvorunda-XXXXXX"));
    ASSERT_TRUE(programFolder.isValid());
    const QString program = programFolder.path();
    const QString games = home.makeFolder(QStringLiteral("Games"));
    // Volumes big enough that the join is still under way when the kill comes.
    const int volumes = 4;
    // 32 MiB each, 128 MiB in all, each volume filled with its own byte.
    const qint64 volumeBytes = 32 * 1024 * 1024;
    QDir().mkpath(program + QStringLiteral("/temp"));
    for (int i = 1; i <= volumes; ++i) {
        QFile volume(program + QStringLiteral("/temp/Doom.7z.00%1").arg(i));
        ASSERT_TRUE(volume.open(QIODevice::WriteOnly));
        ASSERT_EQ(volume.write(QByteArray(volumeBytes, char('a' + i))), volumeBytes);
    }
    home.write(QStringLiteral("made/DosBox/info.txt"), "Doom\r\n");
    AppState maker;
    maker.paths = AppPaths(program);
    const ArchiveTool tool(sevenZip, DefaultArchivePassword());
    // Made with the real tool; the child extracts it into the staging folder, where it is looked
    // for after the kill.
    ASSERT_TRUE(tool.create(maker, program + QStringLiteral("/temp/Doom_config.7z"), home.path(QStringLiteral("made")),
                            {QStringLiteral("DosBox")}, {})
                    .ok);

    QProcess adding;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These make the child run the adding test on the same program and games folders;
    // KELVORUNDA_HOME points its home there too.
    environment.insert(QString::fromLatin1(kAddingProgramFolder), program);
    environment.insert(QString::fromLatin1(kAddingGamesFolder), games);
    environment.insert(QStringLiteral("KELVORUNDA_HOME"), program);
    adding.setProcessEnvironment(environment);
    adding.setProcessChannelMode(QProcess::MergedChannels);
    adding.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SevenZipAddFromAddress.AddsTheDownloadedGameWhenStartedByTheKillTest")});
    ASSERT_TRUE(adding.waitForStarted());
    // The kill comes while the helper joins the volumes, or as soon as anything but a
    // staging folder shows in the games folder.
    QList<qint64> joining;
    // Each pass collects the child's children whose command line holds merge2||, and checks the
    // games folder for any name that is not a staging folder.
    const bool caught = Within(120, [&] {
        const QHash<qint64, QByteArray> children = ChildrenOf(adding.processId());
        for (auto it = children.cbegin(); it != children.cend(); ++it) {
            if (it.value().contains("merge2||"))
                joining << it.key();
        }
        const QStringList names = NamesIn(games);
        const bool other =
            std::any_of(names.cbegin(), names.cend(), [](const QString& n) { return !n.startsWith(kImportStagingPrefix); });
        // Also stops once the child has ended, so a fast run fails the assertions below instead of
        // waiting out the limit.
        return !joining.isEmpty() || other || adding.state() == QProcess::NotRunning;
    });
    // Killed before the assertions, so a failing check never leaves the child running.
    adding.kill();
    ASSERT_TRUE(adding.waitForFinished());
    ASSERT_TRUE(caught);
    // Only a kill during the join is what this test is about; a kill at any other moment fails
    // here.
    ASSERT_FALSE(joining.isEmpty()) << "the kill did not come while the volumes were joined: "
                                    << adding.readAll().toStdString();
    // The join helper is the child's own child; it must stop soon after the child is killed.
    EXPECT_TRUE(Within(20, [&] { return !Running(joining[0]); })) << "the join went on after the kill";

    const QStringList left = NamesIn(games);
    // Left are the staging folder and its lock, with the settings already extracted inside the
    // staging folder's Doom.
    ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(left[0].startsWith(kImportStagingPrefix)) << left[0].toStdString();
    EXPECT_EQ(left[1], left[0] + QStringLiteral(".lock"));
    EXPECT_TRUE(QFileInfo::exists(games + QLatin1Char('/') + left[0] + QStringLiteral("/Doom/DosBox/info.txt")));
    // The next start removes it all, and the job's join folder in temp; the downloads stay
    // in temp.
    EXPECT_EQ(RemoveLeftoverStaging(home.makeFolder(QStringLiteral("Export")), games), QString());
    EXPECT_TRUE(NamesIn(games).isEmpty());
    EXPECT_EQ(RemoveLeftoverJoins(program + QStringLiteral("/temp")), QString());
    // Only the downloads stay, in name order, each volume at its full size.
    EXPECT_EQ(NamesIn(program + QStringLiteral("/temp")),
              (QStringList{QStringLiteral("Doom.7z.001"), QStringLiteral("Doom.7z.002"), QStringLiteral("Doom.7z.003"),
                           QStringLiteral("Doom.7z.004"), QStringLiteral("Doom_config.7z")}));
    for (int i = 1; i <= volumes; ++i)
        EXPECT_EQ(QFileInfo(program + QStringLiteral("/temp/Doom.7z.00%1").arg(i)).size(), volumeBytes) << i;
}

TEST(AddFromAddress, AddressesAreCutAndCheckedByTheirParsedHost)
{
    const QStringList hosts{QStringLiteral("site.example")};
    // Both # and ? tails are cut, whichever comes first, and spaces around the address are
    // trimmed.
    EXPECT_EQ(CutAddressTail(QStringLiteral("https://site.example/a#comment_5?category=2")),
              QStringLiteral("https://site.example/a"));
    EXPECT_EQ(CutAddressTail(QStringLiteral(" https://site.example/a?category=2#x ")),
              QStringLiteral("https://site.example/a"));
    EXPECT_EQ(SuggestedAddress(QStringLiteral("https://site.example/b#comment tail"), hosts),
              QStringLiteral("https://site.example/b"));
    // A suggestion is made only when the parsed host is a listed one and the address is https: a
    // longer host, http and plain words all give nothing.
    EXPECT_EQ(SuggestedAddress(QStringLiteral("https://site.example.evil.net/b"), hosts), QString());
    EXPECT_EQ(SuggestedAddress(QStringLiteral("http://site.example/b"), hosts), QString());
    EXPECT_EQ(SuggestedAddress(QStringLiteral("some words"), hosts), QString());
}

} // namespace
