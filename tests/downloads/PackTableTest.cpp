/*
 * Tests the pack table and the download pages built from it. Each table row is checked for a
 * distinct version line and button, a place on one of four pages, an archive and folder that match
 * its version file, and a button colour. Other tests cover pack names turning into archives and
 * destinations, executers expanding into ordered pack lists, hand-installed packs being recognised
 * by the programs a run uses, version lines and installed states, and colours by kind. The last
 * test builds PackPages and checks each tab's buttons and the click signal.
 */
#include "downloads/PackTable.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Lines and buttons go into sets, so a duplicate makes them smaller than kPackCount. onPages is a
// list, so a button listed on two pages makes it larger than kPackCount.
TEST(PackTable, EveryRowIsOneOfThirtyFiveLinesButtonsAndFolders)
{
    QSet<int> lines;
    QSet<int> buttons;
    QList<int> onPages;
    // Pages run from 0 to 3. Each button a page lists must map back to a row that names that same
    // page.
    for (int page = 0; page < 4; ++page)
        for (const int button : PackButtonsOnPage(page)) {
            onPages << button;
            ASSERT_TRUE(PackOfButton(button)) << button;
            EXPECT_EQ(PackOfButton(button)->page, page) << button;
        }
    for (const PackRow& row : PackTable()) {
        lines.insert(row.versionLine);
        buttons.insert(row.button);
        const QString name = QLatin1String(row.name);
        ASSERT_TRUE(GetPackArchive(name)) << row.name;
        // The archive recreates the folder of the installed-version file.
        EXPECT_EQ(PackFolder(name) + QStringLiteral("/Ver.txt"), QLatin1String(row.versionFile)) << row.name;
        // Button 35, beyond the table, gets colour 0 (see ButtonColoursFollowTheirKind), so a
        // nonzero colour shows the row's button has a real one.
        EXPECT_NE(PackButtonColour(row.button), 0u) << row.name;
    }
    EXPECT_EQ(lines.size(), kPackCount);
    EXPECT_EQ(buttons.size(), kPackCount);
    EXPECT_EQ(onPages.size(), kPackCount);
    // With kPackCount distinct lines, a maximum of kPackCount - 1 means the lines fill 0 to
    // kPackCount - 1 with no gap, as long as none is negative.
    EXPECT_EQ(*std::max_element(lines.begin(), lines.end()), kPackCount - 1);
}

// Split archives end in .7z.001, and the DosTools archive is named Dos rather than after its pack.
// Executer packs unpack into Executer, the rest into the program folder ".". "Tool" and the empty
// name have no archive.
TEST(PackTable, NamesGiveTheirArchiveAndDestination)
{
    const struct {
        const char* name;
        const char* archive; // nullptr: none
        const char* destination;
    } cases[] = {
        {"0.74", "0.74.7z", "Executer"},
        {"DOSBox-x", "DOSBox-x.7z", "Executer"},
        {"W31EN", "W31EN.7z", "Executer"},
        {"W31KR", "W31KR.7z.001", "Executer"},
        {"W95EN_old", "W95EN_old.7z.001", "Executer"},
        {"W98JP-x", "W98JP-x.7z.001", "Executer"},
        {"Emul", "Emul.7z.001", "."},
        {"DosTools", "Dos.7z.001", "."},
        {"Tools", "Tools.7z", "."},
        {"Tool", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<PackArchive> archive = GetPackArchive(QString::fromLatin1(c.name));
        // The assertion stops the whole test at the first name whose archive presence is wrong, so
        // the field checks below never read an empty optional.
        ASSERT_EQ(archive.has_value(), c.archive != nullptr) << c.name;
        if (archive) {
            EXPECT_EQ(archive->archive, QLatin1String(c.archive)) << c.name;
            EXPECT_EQ(archive->destination, QLatin1String(c.destination)) << c.name;
        }
    }
    // A name without an archive has no folder, so an install of it can delete nothing.
    EXPECT_EQ(PackFolder(QStringLiteral("Tool")), QString());
    // The folder comes from the archive name, not the pack name: Dos.7z.001 gives Dos, the same
    // folder the first test expects in front of /Ver.txt.
    EXPECT_EQ(PackFolder(QStringLiteral("DosTools")), QStringLiteral("Dos"));
}

// The order is always DosTools, then the build the executer runs on, then the executer's own pack.
// The build depends on the name: 0.74_SVN for W95EN_old, 0.74_SVN_new for W31KR and W95KR_new,
// DOSBox-x for W98JP-x. A build pack needs only DosTools and itself, while Emul and Tool need just
// DosTools.
TEST(PackTable, AnExecuterNeedsTheDosToolsItsBuildAndItsOwnPackInOrder)
{
    const struct {
        const char* executer;
        QStringList packs;
    } cases[] = {
        {"W95EN_old", {"DosTools", "0.74_SVN", "W95EN_old"}},
        {"W31KR", {"DosTools", "0.74_SVN_new", "W31KR"}},
        {"W95KR_new", {"DosTools", "0.74_SVN_new", "W95KR_new"}},
        {"W98JP-x", {"DosTools", "DOSBox-x", "W98JP-x"}},
        {"0.74", {"DosTools", "0.74"}},
        {"DOSBox-x", {"DosTools", "DOSBox-x"}},
        {"Emul", {"DosTools"}},
        {"Tool", {"DosTools"}},
        {"W95XX_old", {"DosTools", "0.74_SVN"}}, // not a pack of ours: no own pack
    };
    for (const auto& c : cases)
        EXPECT_EQ(PacksForExecuter(QString::fromLatin1(c.executer)), c.packs) << c.executer;
}

// What shows a pack put in by hand: what the launch road starts or mounts from its folder.
TEST(PackTable, APackPutInByHandIsKnownByWhatTheRunUsesOfIt)
{
    // Each entry is a path inside the pack folder. Both dosbox.exe and dosbox count for a build,
    // the Windows 95 and 98 packs are known by their disk image, W31KR by WINDOWS/WIN.COM, and
    // DosTools by its Util folder.
    const struct {
        const char* pack;
        QStringList programs;
    } cases[] = {
        {"0.74", {"dosbox.exe", "dosbox"}},
        {"DOSBox-x", {"dosbox.exe", "dosbox"}},
        {"W95KR_new", {"Win95.img"}},
        {"W98EN-x", {"Win98.img"}},
        {"W31KR", {"WINDOWS/WIN.COM"}},
        {"DosTools", {"Util"}},
        {"Emul", {}}, // the run names its emulator
        {"Tools", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackPrograms(QString::fromLatin1(c.pack)), c.programs) << c.pack;
    // Only Emul and Tools may name no program; every other row must give at least one, or a
    // hand-installed copy of it could not be recognised.
    for (const PackRow& row : PackTable()) {
        const QString name = QLatin1String(row.name);
        if (name != QStringLiteral("Emul") && name != QStringLiteral("Tools")) {
            EXPECT_FALSE(PackPrograms(name).isEmpty()) << row.name;
        }
    }
}

TEST(PackTable, VersionLinesAndInstalledStates)
{
    // A SHA-256 digest written in hex is 64 characters long, so this is a well-formed digest.
    const QString hash(64, QLatin1Char('a'));
    // Only the first word is the version. Trailing text that holds no sha256= entry adds no hash.
    const PackVersion plain = ParsePackVersionLine(QStringLiteral("190309 anything after"));
    EXPECT_EQ(plain.version, QStringLiteral("190309"));
    EXPECT_TRUE(plain.sha256.isEmpty());
    // Several digests are separated by commas. Uppercase hex comes back lowercased, so 64 'B'
    // characters are expected as 64 'b'.
    const PackVersion hashed =
        ParsePackVersionLine(QStringLiteral("190309 sha256=%1,sha256=%2").arg(hash, QString(64, QLatin1Char('B'))));
    EXPECT_EQ(hashed.sha256, (QStringList{hash, QString(64, QLatin1Char('b'))}));
    // A digest that is not 64 characters long is dropped, leaving the list empty.
    EXPECT_TRUE(ParsePackVersionLine(QStringLiteral("190309 sha256=abc")).sha256.isEmpty());

    // When the file is not present, the state is Missing whatever its text says.
    EXPECT_EQ(PackStateOf({}, false, QStringLiteral("190309")), PackState::Missing);
    // A Ver.txt written on Windows ends in CR LF; only the version itself counts.
    const struct {
        const char* installed;
        PackState state;
    } cases[] = {
        {"190309", PackState::Current},       {"190309\r\n", PackState::Current}, {"190309\n", PackState::Current},
        {" 190309 \r\n", PackState::Current}, {"180101", PackState::Outdated},    {"180101\r\n", PackState::Outdated},
        {"1903090", PackState::Outdated},     {"", PackState::Outdated},
    };
    // The installed text is trimmed and then compared whole. So "1903090" is Outdated rather than
    // a prefix match, and an empty file that is present is Outdated, not Missing.
    for (const auto& c : cases) {
        // Percent-encoding makes the CR and LF of a failing case visible in the test output.
        EXPECT_EQ(PackStateOf(QString::fromLatin1(c.installed), true, QStringLiteral("190309")), c.state)
            << QByteArray(c.installed).toPercentEncoding().toStdString();
    }
}

// Each expected colour is paired with the pack and page of that button. Button 35 lies past the
// table and has no colour.
TEST(PackTable, ButtonColoursFollowTheirKind)
{
    EXPECT_EQ(PackButtonColour(7), 0xFFE0C0u);  // 0.74
    EXPECT_EQ(PackButtonColour(34), 0xFFE0C0u); // Tools
    EXPECT_EQ(PackButtonColour(0), 0xFFC0C0u);  // DosTools
    EXPECT_EQ(PackButtonColour(11), 0xFFFFC0u); // W31KR
    EXPECT_EQ(PackButtonColour(19), 0xC0C0FFu); // W95JP_old, page 2
    EXPECT_EQ(PackButtonColour(18), 0xFFC0FFu); // W95KR_new, page 2
    EXPECT_EQ(PackButtonColour(15), 0xFFC0FFu); // W98JP_old, page 3
    EXPECT_EQ(PackButtonColour(14), 0xC0C0FFu); // W98KR_new, page 3
    EXPECT_EQ(PackButtonColour(35), 0u);
}

} // namespace

#include "downloads/PackPages.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>

namespace {

// The widget is built from the UI text table. A tab strip with four tabs drives a stacked widget,
// and each page holds the buttons of its table page.
TEST(PackPages, HoldEveryButtonOnItsPageAndAnnounceClicks)
{
    PackPages pages{UiTextTable()};
    // The tab strip is found by its object name, and the stack as the only QStackedWidget child.
    auto* tabs = pages.findChild<QTabBar*>(QStringLiteral("TabStrip2"));
    auto* stack = pages.findChild<QStackedWidget*>();
    ASSERT_TRUE(tabs && stack);
    EXPECT_EQ(tabs->count(), 4);
    QSignalSpy clicks(&pages, &PackPages::packButtonClicked);
    for (int page = 0; page < 4; ++page) {
        // Changing the tab alone must switch the stack to the same page index.
        tabs->setCurrentIndex(page);
        EXPECT_EQ(stack->currentIndex(), page);
        // Buttons are compared by position, so each page must create them in the order
        // PackButtonsOnPage lists.
        const QList<QPushButton*> buttons = stack->currentWidget()->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), PackButtonsOnPage(page).size()) << page;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->objectName(), QStringLiteral("cmdDownloadTools_%1").arg(PackButtonsOnPage(page)[i]));
    }
    // The signal carries the button number from the object name's suffix, here 34.
    pages.findChild<QPushButton*>(QStringLiteral("cmdDownloadTools_34"))->click();
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 34);
}

} // namespace
