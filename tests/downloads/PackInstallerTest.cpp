#include "support/ArchiveFixture.h"
#include "support/LoopbackHttpServer.h"
#include "archives/StagedExtraction.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "downloads/AddByAddressWindow.h"
#include "downloads/PackInstaller.h"
#include "downloads/PackRecovery.h"
#include "support/RequiredTool.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// A program folder with an installed, older "0.74" pack and a site that offers a newer one.
struct PackFixture : ArchiveFixture {
    LoopbackHttpServer server;
    QByteArray previousHome = qgetenv("KELVORUNDA_HOME");
    QStringList told;
    QStringList asked;
    bool answer = false;
    bool answerNoDefault = true; // to the questions whose default is No
    QByteArray archive;

    PackFixture()
    {
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        qputenv("KELVORUNDA_HOME", state.paths.programFolder().toUtf8());
        writeIni({});
        home.write(QStringLiteral("Program/Executer/0.74/Ver.txt"), "180101");
        home.write(QStringLiteral("Program/Executer/0.74/old.exe"), "old build");
        home.write(QStringLiteral("Program/Dos/Ver.txt"), "190309");
        serveArchive({{QStringLiteral("0.74"), true, {}, {}},
                      {QStringLiteral("0.74/Ver.txt"), false, {}, "190309"},
                      {QStringLiteral("0.74/dosbox.exe"), false, {}, PatternBytes(20000, 9)}});
        server.route(QStringLiteral("/101"),
                     HttpReply::Whole("<ul><li><a href=\"/attachment/5/0.74.7z\" class=\"attach\">0.74.7z</a></li></ul>"));
        writeVersions(QStringLiteral(" sha256=") + sha(archive));
    }
    ~PackFixture() { qputenv("KELVORUNDA_HOME", previousHome); }

    void writeIni(const QByteArray& extra)
    {
        home.write(QStringLiteral("Program/Kelvorunda.ini"),
                   "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port())
                       + "/\npack.0.74=101\nstall=5\ntimeout=5\n" + extra);
    }
    void serveArchive(const QList<FakeSevenZip::Entry>& entries)
    {
        FakeSevenZip::writeArchive(home.path(QStringLiteral("made/0.74.7z")), DefaultArchivePassword(), entries);
        archive = home.read(QStringLiteral("made/0.74.7z"));
        server.route(QStringLiteral("/attachment/5/0.74.7z"), HttpReply::Whole(archive));
    }
    static QString sha(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    void writeVersions(const QString& tail)
    {
        QStringList lines;
        for (int i = 0; i < kPackCount; ++i)
            lines << QStringLiteral("190309");
        lines[6] += tail;
        WriteUnicodeFile(lines.join(QStringLiteral("\r\n")), state.paths.file(QStringLiteral("Versions.txt")));
    }

    PackInstaller installer(const WaitCancel* cancel = nullptr) { return installer(fakeTool(), cancel); }
    PackInstaller installer(ArchiveTool tool, const WaitCancel* cancel = nullptr)
    {
        PackInstallPorts ports = MakePackInstallPorts(nullptr, state, DownloadOptions{1, 1, 1}, cancel);
        ports.inform = [this](const QString& text) { told << text; };
        ports.confirm = [this](const QString&, const QString& text) {
            asked << text;
            return answer;
        };
        ports.confirmNoDefault = [this](const QString& text) {
            asked << text;
            return answerNoDefault;
        };
        return PackInstaller(state, std::move(tool), ports);
    }

    QByteArray installed(const QString& file) const { return home.read(QStringLiteral("Program/Executer/0.74/") + file); }
    bool leftovers() const
    {
        const QDir temp(state.paths.file(QStringLiteral("temp")));
        const bool tempUsed =
            temp.exists() && !temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
        return tempUsed
               || !QDir(state.paths.file(QStringLiteral("Executer")))
                       .entryList({QStringLiteral(".*.staging*"), QStringLiteral(".*.old")}, QDir::AllEntries | QDir::Hidden)
                       .isEmpty();
    }
};

TEST(PackInstaller, ReplacesThePackOnlyWithACheckedArchiveOfItsOwnFolder)
{
    const struct {
        const char* label;
        std::function<void(PackFixture&)> arrange;
        PackInstallResult result;
    } cases[] = {
        {"checked archive", [](PackFixture&) {}, PackInstallResult::Installed},
        {"no checksum, Yes to installing it unchecked", [](PackFixture& f) { f.writeVersions({}); },
         PackInstallResult::Installed},
        {"no checksum, No to installing it unchecked",
         [](PackFixture& f) {
             f.writeVersions({});
             f.answerNoDefault = false;
         },
         PackInstallResult::Cancelled},
        {"wrong checksum",
         [](PackFixture& f) { f.writeVersions(QStringLiteral(" sha256=") + QString(64, QLatin1Char('0'))); },
         PackInstallResult::Refused},
        {"checksum required",
         [](PackFixture& f) {
             f.writeVersions({});
             f.writeIni("requirehash=1\n");
         },
         PackInstallResult::Refused},
        {"entry leaving the folder",
         [](PackFixture& f) {
             f.serveArchive(
                 {{QStringLiteral("0.74/Ver.txt"), false, {}, "190309"}, {QStringLiteral("../x"), false, {}, "x"}});
             f.writeVersions({});
         },
         PackInstallResult::Refused},
        {"another top folder",
         [](PackFixture& f) {
             f.serveArchive(
                 {{QStringLiteral("0.74/Ver.txt"), false, {}, "190309"}, {QStringLiteral("Evil/x"), false, {}, "x"}});
             f.writeVersions({});
         },
         PackInstallResult::Refused},
        {"no Ver.txt in the pack",
         [](PackFixture& f) {
             f.serveArchive({{QStringLiteral("0.74"), true, {}, {}},
                             {QStringLiteral("0.74/dosbox.exe"), false, {}, PatternBytes(20000, 9)}});
             f.writeVersions(QStringLiteral(" sha256=") + PackFixture::sha(f.archive));
         },
         PackInstallResult::Refused},
        {"download fails",
         [](PackFixture& f) { f.server.route(QStringLiteral("/attachment/5/0.74.7z"), HttpReply::Status(404)); },
         PackInstallResult::Incomplete},
        {"the pack's page fails",
         [](PackFixture& f) {
             f.useEdition("Korean");
             f.server.route(QStringLiteral("/101"), HttpReply::Status(500));
         },
         PackInstallResult::PageFailed},
        {"no site", [](PackFixture& f) { f.home.write(QStringLiteral("Program/Kelvorunda.ini"), "[network]\n"); },
         PackInstallResult::NoSite},
        {"no page id",
         [](PackFixture& f) {
             f.home.write(QStringLiteral("Program/Kelvorunda.ini"),
                          "[network]\nsite=http://127.0.0.1:" + QByteArray::number(f.server.port()) + "/\n");
         },
         PackInstallResult::NoPage},
    };
    for (const auto& c : cases) {
        PackFixture f;
        c.arrange(f);
        EXPECT_EQ(f.installer().InstallPack(QStringLiteral("0.74")), c.result)
            << c.label << ": " << f.told.join(QLatin1Char('|')).toStdString();
        if (c.result == PackInstallResult::Installed) {
            EXPECT_EQ(f.installed(QStringLiteral("Ver.txt")), QByteArray("190309")) << c.label;
            EXPECT_EQ(f.installed(QStringLiteral("dosbox.exe")), PatternBytes(20000, 9)) << c.label;
            // What the new pack does not bring stays.
            EXPECT_EQ(f.installed(QStringLiteral("old.exe")), QByteArray("old build")) << c.label;
        } else {
            EXPECT_EQ(f.installed(QStringLiteral("Ver.txt")), QByteArray("180101")) << c.label;
            EXPECT_EQ(f.installed(QStringLiteral("old.exe")), QByteArray("old build")) << c.label;
            EXPECT_FALSE(QFileInfo::exists(f.home.path(QStringLiteral("Program/x")))) << c.label;
            EXPECT_FALSE(QFileInfo::exists(f.home.path(QStringLiteral("Program/Executer/Evil")))) << c.label;
        }
        EXPECT_FALSE(f.leftovers()) << c.label;
        // A pack its line gives no checksum for is asked about before anything is fetched; a
        // checked one is not.
        const QString unchecked = BuiltInText(BuiltIn::PackUncheckedQuestion, f.state.gUiText).arg(QStringLiteral("0.74"));
        if (QByteArray(c.label).startsWith("no checksum,")) {
            EXPECT_EQ(f.asked, QStringList{unchecked}) << c.label;
        }
        if (QByteArray(c.label) == "checked archive") {
            EXPECT_TRUE(f.asked.isEmpty()) << c.label;
        }
        if (c.result == PackInstallResult::Cancelled) {
            EXPECT_TRUE(f.told.isEmpty()) << c.label;
            EXPECT_EQ(f.server.hits(QStringLiteral("/attachment/5/0.74.7z")), 0) << c.label;
        }
        if (c.result == PackInstallResult::NoSite || c.result == PackInstallResult::NoPage) {
            const QString said = c.result == PackInstallResult::NoSite
                                     ? f.state.gUiText.text(kTextNoSiteConfigured)
                                     : BuiltInText(BuiltIn::PackPageNotSet, f.state.gUiText).arg(QStringLiteral("0.74"));
            EXPECT_EQ(f.told, QStringList{said}) << c.label;
            EXPECT_EQ(f.server.totalHits(), 0) << c.label;
        }
        // A page that failed is told in the edition's words (Korean here).
        if (c.result == PackInstallResult::PageFailed) {
            EXPECT_EQ(f.told, QStringList{BuiltInText(BuiltIn::ServerAnswered, f.state.gUiText)
                                              .arg(f.server.url(QStringLiteral("/101")).toString())
                                              .arg(500)})
                << c.label;
        }
    }
}

// A refused pack is told wholly in the edition's language, the reason too.
TEST(PackInstaller, ARefusalIsToldInTheKoreanEditionInKorean)
{
    const struct {
        const char* label;
        std::function<void(PackFixture&)> arrange;
        QString reason;
    } cases[] = {
        {"wrong checksum",
         [](PackFixture& f) { f.writeVersions(QStringLiteral(" sha256=") + QString(64, QLatin1Char('0'))); },
         BuiltInText(BuiltIn::PackChecksumWhole, true)},
        {"no Ver.txt in the pack",
         [](PackFixture& f) {
             f.serveArchive({{QStringLiteral("0.74"), true, {}, {}},
                             {QStringLiteral("0.74/dosbox.exe"), false, {}, PatternBytes(20000, 9)}});
             f.writeVersions(QStringLiteral(" sha256=") + PackFixture::sha(f.archive));
         },
         BuiltInText(BuiltIn::PackWithoutVersionFile, true).arg(QStringLiteral("0.74.7z"), QStringLiteral("0.74"))},
    };
    for (const auto& c : cases) {
        PackFixture f;
        f.useEdition("Korean");
        c.arrange(f);
        EXPECT_EQ(f.installer().InstallPack(QStringLiteral("0.74")), PackInstallResult::Refused) << c.label;
        EXPECT_EQ(f.told, QStringList{f.state.gUiText.text(kTextPackRefused, QStringLiteral("0.74")) + QStringLiteral("\n\n")
                                      + c.reason})
            << c.label;
        EXPECT_EQ(f.installed(QStringLiteral("Ver.txt")), QByteArray("180101")) << c.label;
    }
}

TEST(PackInstaller, ANameWithoutAnArchiveDeletesAndFetchesNothing)
{
    PackFixture f;
    f.home.write(QStringLiteral("Program/Executer/Tool/Ver.txt"), "old");
    EXPECT_EQ(f.installer().InstallPack(QStringLiteral("Tool")), PackInstallResult::NoArchive);
    EXPECT_EQ(f.home.read(QStringLiteral("Program/Executer/Tool/Ver.txt")), QByteArray("old"));
    EXPECT_EQ(f.server.totalHits(), 0);
}

TEST(PackInstaller, AnOutdatedPackIsReplacedOnlyAfterAYes)
{
    for (const bool yes : {false, true}) {
        PackFixture f;
        f.answer = yes;
        EXPECT_TRUE(f.installer().EnsureExecuterInstalled(QStringLiteral("0.74"), true));
        // DosTools is current: the only question is about 0.74.
        EXPECT_EQ(f.asked,
                  QStringList{
                      f.state.gUiText.text(kTextPackUpdate, QStringLiteral("0.74")) + QStringLiteral("\n\n")
                      + BuiltInText(BuiltIn::PackUpdateKeepsOwnFiles, f.state.gUiText).arg(QStringLiteral("Executer/0.74"))})
            << yes;
        EXPECT_EQ(f.installed(QStringLiteral("Ver.txt")), yes ? QByteArray("190309") : QByteArray("180101")) << yes;
    }
    // A current pack asks nothing and fetches nothing, whatever line break its Ver.txt ends in.
    for (const QByteArray& current : {QByteArray("190309"), QByteArray("190309\r\n"), QByteArray("190309\n")}) {
        PackFixture f;
        f.home.write(QStringLiteral("Program/Executer/0.74/Ver.txt"), current);
        EXPECT_TRUE(f.installer().EnsureExecuterInstalled(QStringLiteral("0.74"), true));
        EXPECT_TRUE(f.asked.isEmpty()) << current.toPercentEncoding().toStdString();
        EXPECT_EQ(f.server.totalHits(), 0) << current.toPercentEncoding().toStdString();
    }
}

// A run asks for a pack only when it cannot go on without it: the DOS tools never, the
// build only when no DOSBox of this system runs the game. A pack put in by hand without
// Ver.txt is there when its folder holds its program. Without a site, a needed pack that is
// missing is told once and the run stops; a missing page id is told as such.
TEST(PackInstaller, OnlyAPackTheRunCannotGoWithoutIsAskedFor)
{
    const QString noSite = QStringLiteral("[network]\n");
    const struct {
        const char* label;
        QString ini; // empty: the fixture's site and page
        bool buildThere;
        bool handInstalled; // the build's program without Ver.txt
        bool buildNeeded;
        bool goesOn;
        int said; // 0 nothing, 1 no site, 2 no page id
    } cases[] = {
        {"outdated build, no site", noSite, true, false, true, true, 0},
        {"missing build the system's DOSBox replaces", noSite, false, false, false, true, 0},
        {"hand-installed build, no site", noSite, false, true, true, true, 0},
        {"hand-installed build, a site", {}, false, true, true, true, 0},
        {"missing build that is needed, no site", noSite, false, false, true, false, 1},
        {"missing build that is needed, no page id", QStringLiteral("[network]\nsite=http://127.0.0.1:%1/\n"), false, false,
         true, false, 2},
    };
    for (const auto& c : cases) {
        PackFixture f;
        ASSERT_TRUE(QDir(f.home.path(QStringLiteral("Program/Dos"))).removeRecursively());
        if (!c.ini.isEmpty()) {
            const QString ini = c.ini.contains(QLatin1Char('%')) ? c.ini.arg(f.server.port()) : c.ini;
            f.home.write(QStringLiteral("Program/Kelvorunda.ini"), ini.toUtf8());
        }
        if (!c.buildThere) {
            ASSERT_TRUE(QDir(f.home.path(QStringLiteral("Program/Executer/0.74"))).removeRecursively());
        }
        if (c.handInstalled)
            f.home.write(QStringLiteral("Program/Executer/0.74/dosbox.exe"), "MZ");
        EXPECT_EQ(f.installer().EnsureExecuterInstalled(QStringLiteral("0.74"), c.buildNeeded), c.goesOn) << c.label;
        QStringList said;
        if (c.said == 1)
            said << f.state.gUiText.text(kTextNoSiteConfigured);
        if (c.said == 2)
            said << BuiltInText(BuiltIn::PackPageNotSet, f.state.gUiText).arg(QStringLiteral("0.74"));
        EXPECT_EQ(f.told, said) << c.label;
        EXPECT_TRUE(f.asked.isEmpty()) << c.label;
        EXPECT_EQ(f.server.totalHits(), 0) << c.label;
        EXPECT_FALSE(QFileInfo::exists(f.home.path(QStringLiteral("Program/Dos")))) << c.label;
        EXPECT_FALSE(f.leftovers()) << c.label;
    }
}

// Cancel while the size of the pack's archive is asked for ends the install there: nothing
// is downloaded and the pack that is there stays as it was, from the pack button and from a
// run, whether the pack was missing or outdated (after Yes to the update).
TEST(PackInstaller, CancelDuringTheSizeCheckEndsTheInstallWithNothingChanged)
{
    const struct {
        const char* road;
        bool buildThere;
        std::function<void(PackInstaller&)> install;
    } roads[] = {
        {"the pack button", true, [](PackInstaller& installer) { installer.cmdDownloadTools_Click(7); }},
        {"a run that needs the missing build", false,
         [](PackInstaller& installer) { EXPECT_FALSE(installer.EnsureExecuterInstalled(QStringLiteral("0.74"), true)); }},
        {"a run after Yes to the update", true,
         [](PackInstaller& installer) { EXPECT_TRUE(installer.EnsureExecuterInstalled(QStringLiteral("0.74"), true)); }},
    };
    for (const auto& road : roads) {
        PackFixture f;
        f.answer = true;
        if (!road.buildThere) {
            ASSERT_TRUE(QDir(f.home.path(QStringLiteral("Program/Executer/0.74"))).removeRecursively());
        }
        const QMap<QString, QByteArray> before = Snapshot(f.state.paths.programFolder());
        // The size check stalls; the user presses Cancel while it waits. Should anything go on
        // after it, the archive comes at once.
        WaitCancel cancel;
        std::atomic<int> sizeChecks{0};
        const QByteArray archive = f.archive;
        f.server.routeBy(QStringLiteral("/attachment/5/0.74.7z"), [&cancel, &sizeChecks, archive] {
            if (sizeChecks++ > 0)
                return HttpReply::Whole(archive);
            QMetaObject::invokeMethod(&cancel, &WaitCancel::cancel, Qt::QueuedConnection);
            return HttpReply::Silent();
        });
        PackInstaller installer = f.installer(&cancel);
        road.install(installer);

        EXPECT_TRUE(cancel.isCancelled()) << road.road;
        EXPECT_EQ(f.server.getHits(QStringLiteral("/attachment/5/0.74.7z")), 0) << road.road;
        EXPECT_EQ(Snapshot(f.state.paths.programFolder()), before) << road.road;
        EXPECT_TRUE(f.told.isEmpty()) << road.road << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(f.leftovers()) << road.road;
    }
}

// A pack in two volumes, made by the real 7-Zip tool, each volume with its own checksum.
TEST(SevenZipPackInstaller, InstallsAPackInVolumesOnlyWhenEveryVolumeMatches)
{
    const QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    SKIP_WITHOUT_TOOL(!sevenZip.isEmpty()) << "7zz is not installed";
    for (const bool matching : {false, true}) {
        PackFixture f;
        const ArchiveTool tool(sevenZip, DefaultArchivePassword());
        QByteArray build(150000, Qt::Uninitialized);
        QRandomGenerator random(74);
        for (char& byte : build)
            byte = static_cast<char>(random.bounded(256));
        f.home.write(QStringLiteral("made/pack/0.74/Ver.txt"), "190309");
        f.home.write(QStringLiteral("made/pack/0.74/dosbox.exe"), build);
        const ToolRun made = tool.create(f.state, f.home.path(QStringLiteral("made/volumes/0.74.7z")),
                                         f.home.path(QStringLiteral("made/pack")), {QStringLiteral("0.74")}, {}, 100000);
        ASSERT_TRUE(made.ok) << made.reason.toStdString();
        ASSERT_FALSE(QFileInfo::exists(f.home.path(QStringLiteral("made/volumes/0.74.7z.003"))));
        QString page = QStringLiteral("<ul>");
        QString sums;
        for (int n = 1; n <= 2; ++n) {
            const QString name = QStringLiteral("0.74.7z.00%1").arg(n);
            const QByteArray volume = f.home.read(QStringLiteral("made/volumes/") + name);
            f.server.route(QStringLiteral("/attachment/%1/").arg(n) + name, HttpReply::Whole(volume));
            page += QStringLiteral("<li><a href=\"/attachment/%1/%2\" class=\"attach\">%2</a></li>").arg(n).arg(name);
            sums += QStringLiteral(" sha256=") + PackFixture::sha(matching || n == 1 ? volume : volume + "x");
        }
        f.server.route(QStringLiteral("/101"), HttpReply::Whole((page + QStringLiteral("</ul>")).toUtf8()));
        f.writeVersions(sums);

        EXPECT_EQ(f.installer(tool).InstallPack(QStringLiteral("0.74")),
                  matching ? PackInstallResult::Installed : PackInstallResult::Refused)
            << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.installed(QStringLiteral("Ver.txt")), matching ? QByteArray("190309") : QByteArray("180101"));
        EXPECT_EQ(f.installed(QStringLiteral("dosbox.exe")), matching ? build : QByteArray());
        // A file of the folder the new pack does not bring stays either way.
        EXPECT_EQ(f.installed(QStringLiteral("old.exe")), QByteArray("old build"));
        EXPECT_FALSE(f.leftovers());
    }
}

// The emulator pack, made by the real 7-Zip tool and offered by the loopback site: Ver.txt,
// M88/M88.exe, M88/ReadMe.txt and SNES9X/License.txt under Emul.
struct EmulPackFixture : PackFixture {
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    ArchiveTool tool{sevenZip, DefaultArchivePassword()};

    // False (the case fails) when the pack cannot be made. `more`: files the pack brings
    // besides, relative to Emul.
    bool serveEmulPack(const QMap<QString, QByteArray>& more = {})
    {
        writeIni("pack.Emul=102\n");
        home.write(QStringLiteral("made/pack/Emul/Ver.txt"), "190309");
        home.write(QStringLiteral("made/pack/Emul/M88/M88.exe"), "pack's M88");
        home.write(QStringLiteral("made/pack/Emul/M88/ReadMe.txt"), "pack's notes");
        home.write(QStringLiteral("made/pack/Emul/SNES9X/License.txt"), "pack's licence");
        for (auto file = more.cbegin(); file != more.cend(); ++file)
            home.write(QStringLiteral("made/pack/Emul/") + file.key(), file.value());
        const ToolRun made = tool.create(state, home.path(QStringLiteral("made/volumes/Emul.7z")),
                                         home.path(QStringLiteral("made/pack")), {QStringLiteral("Emul")}, {}, 1 << 20);
        EXPECT_TRUE(made.ok) << made.reason.toStdString();
        const QByteArray volume = home.read(QStringLiteral("made/volumes/Emul.7z.001"));
        if (!made.ok || volume.isEmpty())
            return false;
        server.route(QStringLiteral("/attachment/7/Emul.7z.001"), HttpReply::Whole(volume));
        server.route(QStringLiteral("/102"),
                     HttpReply::Whole("<ul><li><a href=\"/attachment/7/Emul.7z.001\" class=\"attach\">Emul.7z.001</a>"
                                      "</li></ul>"));
        QStringList lines;
        for (int i = 0; i < kPackCount; ++i)
            lines << QStringLiteral("190309");
        lines[32] += QStringLiteral(" sha256=") + PackFixture::sha(volume);
        WriteUnicodeFile(lines.join(QStringLiteral("\r\n")), state.paths.file(QStringLiteral("Versions.txt")));
        return true;
    }
    // Nothing of an install beside the pack's folder.
    QStringList besideEmul() const
    {
        return QDir(state.paths.programFolder()).entryList({QStringLiteral(".Emul*")}, QDir::AllEntries | QDir::Hidden);
    }
};

// The emulator pack installed over a folder the user filled by hand: every file the pack
// does not bring stays where it was (an emulator, its settings, a BIOS image, a link), a
// file the pack brings (in any spelling) is the pack's, and nothing of the install is left
// beside it. The same from the pack button, from a run that needs a program of the pack,
// and after Yes to the update of an older pack.
TEST(SevenZipPackInstaller, AnInstallKeepsEveryFileOfTheFolderThePackDoesNotBring)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty()) << "7zz is not installed";
    const QByteArray bios = PatternBytes(4096, 3);
    const struct {
        const char* road;
        QByteArray olderVersion; // a Ver.txt in the folder before, when not empty
        std::function<void(PackInstaller&, const QString& emul)> install;
    } roads[] = {
        {"the pack button", {}, [](PackInstaller& installer, const QString&) { installer.cmdDownloadTools_Click(26); }},
        {"a run that needs a program of the pack",
         {},
         [](PackInstaller& installer, const QString& emul) {
             EXPECT_TRUE(installer.EnsureEmulInstalled(emul + QStringLiteral("/M88/M88.exe")));
         }},
        {"a run after Yes to the update", "180101",
         [](PackInstaller& installer, const QString& emul) {
             EXPECT_TRUE(installer.EnsureEmulInstalled(emul + QStringLiteral("/SNES9X/SNES9X.EXE")));
         }},
    };
    for (const auto& road : roads) {
        EmulPackFixture f;
        f.answer = true;
        ASSERT_TRUE(f.serveEmulPack());

        // What the user put there by hand.
        const QString emul = f.state.paths.file(QStringLiteral("Emul"));
        f.home.write(QStringLiteral("Program/Emul/SNES9X/SNES9X.EXE"), "user's SNES9X");
        f.home.write(QStringLiteral("Program/Emul/SNES9X/snes9x.conf"), "user's settings");
        f.home.write(QStringLiteral("Program/Emul/SFC/STBIOS.bin"), bios);
        f.home.write(QStringLiteral("Program/Emul/M88/readme.txt"), "user's notes");
        ASSERT_TRUE(QFile::link(QStringLiteral("STBIOS.bin"), emul + QStringLiteral("/SFC/bios")));
        if (!road.olderVersion.isEmpty())
            f.home.write(QStringLiteral("Program/Emul/Ver.txt"), road.olderVersion);

        PackInstaller installer = f.installer(f.tool);
        road.install(installer, emul);

        const QMap<QString, QByteArray> expected{
            {QStringLiteral("M88/"), {}},
            {QStringLiteral("M88/M88.exe"), "pack's M88"},
            {QStringLiteral("M88/ReadMe.txt"), "pack's notes"},
            {QStringLiteral("SFC/"), {}},
            {QStringLiteral("SFC/STBIOS.bin"), bios},
            {QStringLiteral("SFC/bios"), bios},
            {QStringLiteral("SNES9X/"), {}},
            {QStringLiteral("SNES9X/License.txt"), "pack's licence"},
            {QStringLiteral("SNES9X/SNES9X.EXE"), "user's SNES9X"},
            {QStringLiteral("SNES9X/snes9x.conf"), "user's settings"},
            {QStringLiteral("Ver.txt"), "190309"},
        };
        EXPECT_EQ(Snapshot(emul), expected) << road.road << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QFileInfo(emul + QStringLiteral("/SFC/bios")).symLinkTarget(), emul + QStringLiteral("/SFC/STBIOS.bin"))
            << road.road;
        EXPECT_TRUE(f.told.isEmpty()) << road.road;
        EXPECT_EQ(f.asked.size(), road.olderVersion.isEmpty() ? 0 : 1) << road.road;
        EXPECT_TRUE(f.besideEmul().isEmpty()) << road.road << ": " << f.besideEmul().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(f.leftovers()) << road.road;
    }
}

// The user's entries of another kind than the pack's entry of the same name: a file Emul/SFC
// where the pack brings a folder SFC, a folder Emul/SNES9X/snes9x-readme.txt where it brings a
// file, and a link Emul/Fusion that leads nowhere where it brings a folder Fusion. Into a
// folder of its own, the pack's entries take their places and the user's file and folder are
// kept beside them under a free name ("<name>.kept", "<name>.kept-2" when the user has a
// ".kept" of that name); the link keeps its place, the pack's Fusion is left out, and the
// older version file stays. Into the folder Emul leads to as a link, the pack's entries that
// meet them are left out, and the pack's version file is not written. Either way the window
// names each entry, the pack does not count as installed, and nothing of the user's is lost.
TEST(SevenZipPackInstaller, AnEntryOfAnotherKindThanThePacksIsKeptAndTold)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty()) << "7zz is not installed";
    const QMap<QString, QByteArray> packBrings{{QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
                                               {QStringLiteral("SNES9X/snes9x-readme.txt"), "pack's readme"},
                                               {QStringLiteral("Fusion/Fusion.exe"), "pack's Fusion"}};
    const QMap<QString, QByteArray> packsOwn{{QStringLiteral("M88/"), {}},
                                             {QStringLiteral("M88/M88.exe"), "pack's M88"},
                                             {QStringLiteral("M88/ReadMe.txt"), "pack's notes"},
                                             {QStringLiteral("SNES9X/"), {}},
                                             {QStringLiteral("SNES9X/License.txt"), "pack's licence"}};
    const QMap<QString, QByteArray> usersOwn{{QStringLiteral("Fusion"), {}}, // the link, leading nowhere
                                             {QStringLiteral("SNES9X/snes9x.conf"), "user's settings"}};
    const auto with = [](QMap<QString, QByteArray> tree, const QMap<QString, QByteArray>& more) {
        tree.insert(more);
        return tree;
    };
    const struct {
        const char* road;
        bool throughLink;   // Emul a link to Elsewhere/Emulators
        bool usersKeptName; // the user has an SFC.kept of his own
        PackInstallResult result;
        QMap<QString, QByteArray> after; // of the folder the pack went into
        QList<std::pair<QString, QString>> keptBeside;
        QStringList behindLinks, notFiles, notFolders; // relative to that folder
    } cases[] = {
        {"into a folder of its own",
         false,
         false,
         PackInstallResult::LeftOut,
         with(with(packsOwn, usersOwn), {{QStringLiteral("SFC/"), {}},
                                         {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
                                         {QStringLiteral("SFC.kept"), "user's SFC"},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt"), "pack's readme"},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt.kept/"), {}},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt.kept/keep.txt"), "user's note"},
                                         {QStringLiteral("Ver.txt"), "180101"}}),
         {{QStringLiteral("SNES9X/snes9x-readme.txt"), QStringLiteral("SNES9X/snes9x-readme.txt.kept")},
          {QStringLiteral("SFC"), QStringLiteral("SFC.kept")}},
         {QStringLiteral("Fusion")},
         {},
         {}},
        {"into a folder of its own, beside the user's own SFC.kept",
         false,
         true,
         PackInstallResult::LeftOut,
         with(with(packsOwn, usersOwn), {{QStringLiteral("SFC/"), {}},
                                         {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
                                         {QStringLiteral("SFC.kept"), "user's own SFC.kept"},
                                         {QStringLiteral("SFC.kept-2"), "user's SFC"},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt"), "pack's readme"},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt.kept/"), {}},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt.kept/keep.txt"), "user's note"},
                                         {QStringLiteral("Ver.txt"), "180101"}}),
         {{QStringLiteral("SNES9X/snes9x-readme.txt"), QStringLiteral("SNES9X/snes9x-readme.txt.kept")},
          {QStringLiteral("SFC"), QStringLiteral("SFC.kept-2")}},
         {QStringLiteral("Fusion")},
         {},
         {}},
        {"through a link",
         true,
         false,
         PackInstallResult::LeftOut,
         with(with(packsOwn, usersOwn), {{QStringLiteral("SFC"), "user's SFC"},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt/"), {}},
                                         {QStringLiteral("SNES9X/snes9x-readme.txt/keep.txt"), "user's note"},
                                         {QStringLiteral("Ver.txt"), "180101"}}),
         {},
         {QStringLiteral("Fusion")},
         {QStringLiteral("SNES9X/snes9x-readme.txt")},
         {QStringLiteral("SFC")}},
    };
    for (const auto& c : cases) {
        EmulPackFixture f;
        ASSERT_TRUE(f.serveEmulPack(packBrings));
        const QString emul = f.state.paths.file(QStringLiteral("Emul"));
        const QString user = c.throughLink ? f.home.makeFolder(QStringLiteral("Elsewhere/Emulators")) : emul;
        const QString inUser = c.throughLink ? QStringLiteral("Elsewhere/Emulators/") : QStringLiteral("Program/Emul/");
        f.home.write(inUser + QStringLiteral("Ver.txt"), "180101");
        f.home.write(inUser + QStringLiteral("SFC"), "user's SFC");
        f.home.write(inUser + QStringLiteral("SNES9X/snes9x-readme.txt/keep.txt"), "user's note");
        f.home.write(inUser + QStringLiteral("SNES9X/snes9x.conf"), "user's settings");
        if (c.usersKeptName)
            f.home.write(inUser + QStringLiteral("SFC.kept"), "user's own SFC.kept");
        const QString nowhere = f.home.path(QStringLiteral("Elsewhere/Fusion"));
        ASSERT_TRUE(QFile::link(nowhere, user + QStringLiteral("/Fusion")));
        if (c.throughLink) {
            ASSERT_TRUE(QFile::link(user, emul));
        }

        // The pack button.
        EXPECT_EQ(f.installer(f.tool).InstallPack(QStringLiteral("Emul")), c.result)
            << c.road << ": " << f.told.join(QLatin1Char('|')).toStdString();

        EXPECT_EQ(Snapshot(user), c.after) << c.road << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QFileInfo(user + QStringLiteral("/Fusion")).symLinkTarget(), nowhere) << c.road;
        if (c.throughLink) {
            EXPECT_EQ(QFileInfo(emul).symLinkTarget(), user) << c.road;
        }
        // The window names every entry by its path through the pack's folder.
        PackMergeNotes notes;
        const auto at = [&emul](const QString& relative) { return ChildPath(emul, relative); };
        for (const auto& [stood, kept] : c.keptBeside)
            notes.keptBeside.append({at(stood), at(kept)});
        for (const QString& path : c.behindLinks)
            notes.behindLinks << at(path);
        for (const QString& path : c.notFiles)
            notes.notFiles << at(path);
        for (const QString& path : c.notFolders)
            notes.notFolders << at(path);
        QString said = PackMergeNotesText(notes, QStringLiteral("Emul"));
        if (c.result == PackInstallResult::LeftOut)
            said += QStringLiteral("\n\n")
                    + BuiltInText(BuiltIn::PackVersionFileNotWritten, false)
                          .arg(QStringLiteral("Emul"), at(QStringLiteral("Ver.txt")));
        EXPECT_EQ(f.told, QStringList{said}) << c.road << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.besideEmul().isEmpty()) << c.road << ": " << f.besideEmul().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(f.leftovers()) << c.road;
    }
}

// A relative link of the user's in the pack's folder, Emul/SNES9X -> SFC, a folder the pack
// brings too. The link leads from where it stands after the install, so what the pack brings
// for SNES9X goes into Emul/SFC, not into the old folder that goes; a second press of the
// button finds it there again.
TEST(SevenZipPackInstaller, ARelativeLinkLeadsFromWhereItStandsAfterTheInstall)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty()) << "7zz is not installed";
    EmulPackFixture f;
    ASSERT_TRUE(f.serveEmulPack({{QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
                                 {QStringLiteral("SNES9X/SNES9X.EXE"), "pack's SNES9X"},
                                 {QStringLiteral("SNES9X/snes9x.cfg"), "pack's settings"}}));
    const QString emul = f.state.paths.file(QStringLiteral("Emul"));
    f.home.write(QStringLiteral("Program/Emul/Ver.txt"), "180101");
    f.home.write(QStringLiteral("Program/Emul/SFC/STBIOS.bin"), "user's BIOS");
    ASSERT_TRUE(QFile::link(QStringLiteral("SFC"), emul + QStringLiteral("/SNES9X")));
    const QMap<QString, QByteArray> expected{
        {QStringLiteral("M88/"), {}},
        {QStringLiteral("M88/M88.exe"), "pack's M88"},
        {QStringLiteral("M88/ReadMe.txt"), "pack's notes"},
        {QStringLiteral("SFC/"), {}},
        {QStringLiteral("SFC/License.txt"), "pack's licence"},
        {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
        {QStringLiteral("SFC/SNES9X.EXE"), "pack's SNES9X"},
        {QStringLiteral("SFC/STBIOS.bin"), "user's BIOS"},
        {QStringLiteral("SFC/snes9x.cfg"), "pack's settings"},
        {QStringLiteral("SNES9X/"), {}}, // the link
        {QStringLiteral("Ver.txt"), "190309"},
    };
    for (const int press : {1, 2}) {
        EXPECT_EQ(f.installer(f.tool).InstallPack(QStringLiteral("Emul")), PackInstallResult::Installed)
            << press << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Snapshot(emul), expected) << press;
        EXPECT_EQ(QFile::symLinkTarget(emul + QStringLiteral("/SNES9X")), emul + QStringLiteral("/SFC")) << press;
        EXPECT_TRUE(f.told.isEmpty()) << press << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.besideEmul().isEmpty()) << press << ": " << f.besideEmul().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(f.leftovers()) << press;
    }
}

// A run that needs Fusion, whose place in a folder Emul of the user's holds a link leading
// nowhere: the pack is fetched, its Fusion left out and named, no version file written, and
// the run stops after the message. The next run fetches the pack again, as it is still
// missing.
TEST(SevenZipPackInstaller, ARunStopsWhenThePackItNeedsHadAnEntryLeftOut)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty()) << "7zz is not installed";
    EmulPackFixture f;
    ASSERT_TRUE(f.serveEmulPack({{QStringLiteral("Fusion/Fusion.exe"), "pack's Fusion"}}));
    const QString emul = f.state.paths.file(QStringLiteral("Emul"));
    f.home.write(QStringLiteral("Program/Emul/SFC/STBIOS.bin"), "user's BIOS");
    const QString nowhere = f.home.path(QStringLiteral("Elsewhere/Fusion"));
    ASSERT_TRUE(QFile::link(nowhere, emul + QStringLiteral("/Fusion")));
    PackMergeNotes leftOut;
    leftOut.behindLinks << emul + QStringLiteral("/Fusion");
    const QString said = PackMergeNotesText(leftOut, QStringLiteral("Emul")) + QStringLiteral("\n\n")
                         + BuiltInText(BuiltIn::PackVersionFileNotWritten, false)
                               .arg(QStringLiteral("Emul"), emul + QStringLiteral("/Ver.txt"));
    for (const int run : {1, 2}) {
        f.told.clear();
        EXPECT_FALSE(f.installer(f.tool).EnsureEmulInstalled(emul + QStringLiteral("/Fusion/Fusion.exe"))) << run;
        EXPECT_EQ(f.told, QStringList{said}) << run << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.server.getHits(QStringLiteral("/attachment/7/Emul.7z.001")), run);
        EXPECT_FALSE(PathPresent(emul + QStringLiteral("/Ver.txt"))) << run;
        EXPECT_EQ(QFileInfo(emul + QStringLiteral("/Fusion")).symLinkTarget(), nowhere) << run;
        EXPECT_FALSE(PathPresent(nowhere)) << run;
        EXPECT_EQ(f.home.read(QStringLiteral("Program/Emul/SFC/STBIOS.bin")), QByteArray("user's BIOS")) << run;
        EXPECT_EQ(f.home.read(QStringLiteral("Program/Emul/M88/M88.exe")), QByteArray("pack's M88")) << run;
        EXPECT_TRUE(f.besideEmul().isEmpty()) << run << ": " << f.besideEmul().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(f.leftovers()) << run;
    }
}

// The user's links on the pack's folders: Emul itself, or Emul/SNES9X, a link to a folder
// elsewhere (another disk, a shared emulator setup). The install keeps each link as it was
// and puts what the pack brings into the folder it leads to; what the user keeps there
// stays, a file the pack brings replaces the one of its name.
TEST(SevenZipPackInstaller, AnInstallKeepsTheUsersLinksAndFillsTheFoldersTheyLeadTo)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty()) << "7zz is not installed";
    const struct {
        const char* link; // under the program folder
        QMap<QString, QByteArray> elsewhere;
        QMap<QString, QByteArray> emul; // the links not followed
    } cases[] = {
        {"Emul",
         {{QStringLiteral("M88/"), {}},
          {QStringLiteral("M88/M88.exe"), "pack's M88"},
          {QStringLiteral("M88/ReadMe.txt"), "pack's notes"},
          {QStringLiteral("SFC/"), {}},
          {QStringLiteral("SFC/STBIOS.bin"), "user's BIOS"},
          {QStringLiteral("SNES9X/"), {}},
          {QStringLiteral("SNES9X/License.txt"), "pack's licence"},
          {QStringLiteral("SNES9X/SNES9X.EXE"), "user's SNES9X"},
          {QStringLiteral("SNES9X/snes9x.conf"), "user's settings"},
          {QStringLiteral("Ver.txt"), "190309"}},
         {}},
        {"Emul/SNES9X",
         {{QStringLiteral("License.txt"), "pack's licence"},
          {QStringLiteral("SNES9X.EXE"), "user's SNES9X"},
          {QStringLiteral("snes9x.conf"), "user's settings"}},
         {{QStringLiteral("M88/"), {}},
          {QStringLiteral("M88/M88.exe"), "pack's M88"},
          {QStringLiteral("M88/ReadMe.txt"), "pack's notes"},
          {QStringLiteral("SFC/"), {}},
          {QStringLiteral("SFC/STBIOS.bin"), "user's BIOS"},
          {QStringLiteral("SNES9X/"), {}},
          {QStringLiteral("Ver.txt"), "190309"}}},
    };
    for (const auto& c : cases) {
        EmulPackFixture f;
        f.answer = true;
        ASSERT_TRUE(f.serveEmulPack());
        const QString link = f.state.paths.file(QLatin1String(c.link));
        const bool whole = QByteArray(c.link) == "Emul";
        // The folder the link leads to lies outside the program folder.
        const QString inside = whole ? QStringLiteral("SNES9X/") : QString();
        const QString elsewhere = f.home.makeFolder(QStringLiteral("Elsewhere/Emulators"));
        if (whole) {
            f.home.write(QStringLiteral("Elsewhere/Emulators/SFC/STBIOS.bin"), "user's BIOS");
            f.home.write(QStringLiteral("Elsewhere/Emulators/Ver.txt"), "180101");
        } else {
            f.home.write(QStringLiteral("Program/Emul/SFC/STBIOS.bin"), "user's BIOS");
            f.home.write(QStringLiteral("Program/Emul/Ver.txt"), "180101");
        }
        f.home.write(QStringLiteral("Elsewhere/Emulators/") + inside + QStringLiteral("SNES9X.EXE"), "user's SNES9X");
        f.home.write(QStringLiteral("Elsewhere/Emulators/") + inside + QStringLiteral("snes9x.conf"), "user's settings");
        f.home.write(QStringLiteral("Elsewhere/Emulators/") + inside + QStringLiteral("License.txt"), "older licence");
        ASSERT_TRUE(QFile::link(elsewhere, link));

        EXPECT_TRUE(f.installer(f.tool).EnsureEmulInstalled(f.state.paths.file(QStringLiteral("Emul/SNES9X/SNES9X.EXE"))))
            << c.link << ": " << f.told.join(QLatin1Char('|')).toStdString();
        // Yes to the update of the older pack, then nothing more to tell.
        EXPECT_EQ(f.asked.size(), 1) << c.link;
        EXPECT_TRUE(f.told.isEmpty()) << c.link << ": " << f.told.join(QLatin1Char('|')).toStdString();

        EXPECT_EQ(QFileInfo(link).symLinkTarget(), elsewhere) << c.link;
        EXPECT_EQ(Snapshot(elsewhere), c.elsewhere) << c.link;
        if (!whole) {
            EXPECT_EQ(Snapshot(f.state.paths.file(QStringLiteral("Emul"))), c.emul) << c.link;
        }
        EXPECT_TRUE(f.besideEmul().isEmpty()) << c.link << ": " << f.besideEmul().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(f.leftovers()) << c.link;
    }
}

} // namespace
