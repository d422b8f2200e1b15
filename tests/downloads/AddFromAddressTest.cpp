#include "support/ArchiveFixture.h"
#include "support/AttachmentPage.h"
#include "support/LoopbackHttpServer.h"
#include "core/UiTextIds.h"
#include "downloads/AddByAddressWindow.h"
#include "downloads/AddFromAddress.h"

#include <gtest/gtest.h>

namespace {

// A program folder whose site is a loopback server serving one game page, and a user who
// types the page address.
struct AddFixture : ArchiveFixture {
    LoopbackHttpServer server;
    QByteArray previousHome = qgetenv("KELVORUNDA_HOME");
    QString typed;
    QStringList told;
    QStringList added;
    QList<bool> busy;
    QByteArray volume1;
    QByteArray volume2;

    AddFixture()
    {
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        qputenv("KELVORUNDA_HOME", state.paths.programFolder().toUtf8());
        home.write(QStringLiteral("Program/Kelvorunda.ini"),
                   "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\nstall=5\ntimeout=5\n");
        const QString password = DefaultArchivePassword();
        FakeSevenZip::writeArchive(home.path(QStringLiteral("made/Store.7z")), password,
                                   {{QStringLiteral("GAME.EXE"), false, {}, PatternBytes(90000, 4)}});
        const QByteArray store = home.read(QStringLiteral("made/Store.7z"));
        volume1 = store.left(50000);
        volume2 = store.mid(50000);
        server.route(QStringLiteral("/attachment/1/Doom.7z.001"), HttpReply::Whole(volume1));
        server.route(QStringLiteral("/attachment/2/Doom.7z.002"), HttpReply::Whole(volume2));
        typed = server.address(QStringLiteral("/board/doom#comment_17"));
    }
    ~AddFixture() { qputenv("KELVORUNDA_HOME", previousHome); }

    void serveConfig(const QList<FakeSevenZip::Entry>& entries)
    {
        FakeSevenZip::writeArchive(home.path(QStringLiteral("made/Doom_config.7z")), DefaultArchivePassword(), entries);
        server.route(QStringLiteral("/attachment/3/Doom_config.7z"),
                     HttpReply::Whole(home.read(QStringLiteral("made/Doom_config.7z"))));
    }

    void servePage(const QString& firstName = QStringLiteral("Doom.7z.001"))
    {
        const QString page =
            AttachmentPage({{QStringLiteral("/attachment/1/Doom.7z.001"), firstName},
                            {QStringLiteral("/attachment/2/Doom.7z.002"), QStringLiteral("Doom.7z.002")},
                            {QStringLiteral("/attachment/3/Doom_config.7z"), QStringLiteral("Doom_config.7z")}});
        server.route(QStringLiteral("/board/doom"), HttpReply::Whole(page.toUtf8()));
    }

    AddByAddressResult run()
    {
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
        return !temp.exists() || temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    }
    QStringList games() const { return QDir(state.gGamesFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST(AddFromAddress, AGamePageEndsWithTheGamePackedInItsFolderAndTempEmpty)
{
    AddFixture f;
    f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("둠\x03") + "Doom\r\n"},
                   {QStringLiteral("DosBox/edit.conf"), false, {}, QByteArrayLiteral("[cpu]\r\ncycles=max\r\n")}});
    f.servePage();
    EXPECT_EQ(f.run(), AddByAddressResult::GameAdded) << f.told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.added, QStringList{QStringLiteral("Doom")});
    EXPECT_EQ(f.home.read(QStringLiteral("Games/Doom/Store.7z")), f.volume1 + f.volume2);
    EXPECT_EQ(f.home.read(QStringLiteral("Games/Doom/DosBox/edit.conf")), QByteArray("[cpu]\r\ncycles=max\r\n"));
    EXPECT_TRUE(f.tempEmpty());
    EXPECT_EQ(f.busy, (QList<bool>{true, false}));
    EXPECT_TRUE(f.told.isEmpty());
}

TEST(AddFromAddress, RefusesWhatItCannotTrustWithNothingWritten)
{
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
        f.serveConfig({{QStringLiteral("DosBox/info.txt"), false, {}, QByteArrayLiteral("x")}});
        f.servePage();
        c.arrange(f);
        const QStringList existing = f.games();
        EXPECT_EQ(f.run(), c.result) << c.label << ": " << f.told.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.added.isEmpty()) << c.label;
        EXPECT_EQ(f.games(), existing) << c.label;
        EXPECT_TRUE(f.tempEmpty()) << c.label;
        EXPECT_TRUE(f.busy.isEmpty() || f.busy == (QList<bool>{true, false})) << c.label;
        if (c.result == AddByAddressResult::NoSite) {
            EXPECT_EQ(f.told, QStringList{f.state.gUiText.text(kTextNoSiteConfigured)});
            EXPECT_EQ(f.server.totalHits(), 0);
        }
        if (c.result == AddByAddressResult::NotAllowed) {
            EXPECT_EQ(f.server.totalHits(), 0) << c.label;
        }
    }
}

TEST(AddFromAddress, AddressesAreCutAndCheckedByTheirParsedHost)
{
    const QStringList hosts{QStringLiteral("site.example")};
    EXPECT_EQ(CutAddressTail(QStringLiteral("https://site.example/a#comment_5?category=2")),
              QStringLiteral("https://site.example/a"));
    EXPECT_EQ(CutAddressTail(QStringLiteral(" https://site.example/a?category=2#x ")),
              QStringLiteral("https://site.example/a"));
    EXPECT_EQ(SuggestedAddress(QStringLiteral("https://site.example/b#comment tail"), hosts),
              QStringLiteral("https://site.example/b"));
    EXPECT_EQ(SuggestedAddress(QStringLiteral("https://site.example.evil.net/b"), hosts), QString());
    EXPECT_EQ(SuggestedAddress(QStringLiteral("http://site.example/b"), hosts), QString());
    EXPECT_EQ(SuggestedAddress(QStringLiteral("some words"), hosts), QString());
}

} // namespace
