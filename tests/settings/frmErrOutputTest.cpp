// The report of games whose older settings could not be converted, as a real dialog.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "platform/UrlOpener.h"
#include "settings/ConvertErrorList.h"
#include "settings/frmErrOutput.h"
#include "support/ScriptedPrompter.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Records each address instead of opening it and reports success, so the tests can read which
// searches a double-click started.
struct RecordingUrlOpener : UrlOpener {
    QList<QUrl> opened;
    bool open(const QUrl& address) override
    {
        opened << address;
        return true;
    }
};

// Loads an edition's language.dat from the shipped data folder; the edition name fills the folder
// part of the path.
UiTextTable Edition(const char* edition)
{
    return LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
}

TEST(ConvertErrorList, TitlesThenAnEmptyLineThenTheExplanationLineByLine)
{
    UiTextTable texts = Edition("English");
    // The titles keep the order given, B before A, and are not sorted; one empty line and the help
    // text split on CRLF follow.
    const QStringList lines = ConvertErrorLines({QStringLiteral("B"), QStringLiteral("A")}, texts);
    const QStringList help = texts.text(kTextConvertFailedHelp).split(QStringLiteral("\r\n"));
    // The help text must be five lines, which the dialog test below also counts on (2 + 1 + 5).
    ASSERT_EQ(help.size(), 5);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QString()} + help));
}

TEST(ConvertErrorList, TheSearchAddressEncodesTheTitleAsOnePathElement)
{
    // Each case gives a site, a title and the expected fully encoded address: the title becomes
    // one path element after /search with /, ?, #, space and % escaped, a trailing slash on the
    // site is not doubled, and the site's query is dropped while its path is kept.
    const struct {
        const char* site;
        const char* title;
        const char* address;
    } cases[] = {
        {"https://games.example", "Doom", "https://games.example/search/Doom"},
        {"https://games.example/", "A/B?C#D E", "https://games.example/search/A%2FB%3FC%23D%20E"},
        {"https://games.example/base?x=1", "\xeb\x91\xa0", "https://games.example/base/search/%EB%91%A0"},
        {"https://games.example", "50%", "https://games.example/search/50%25"},
    };
    for (const auto& c : cases) {
        const QUrl address = SiteSearchAddress(QUrl(QLatin1String(c.site)), QString::fromUtf8(c.title));
        EXPECT_EQ(address.toString(QUrl::FullyEncoded), QLatin1String(c.address)) << c.title;
        EXPECT_TRUE(address.isValid());
    }
}

TEST(ConvertErrorList, EveryTextOfTheSettingsEditorsIsInBothEditions)
{
    for (const char* edition : {"Korean", "English"}) {
        const UiTextTable texts = Edition(edition);
        // Every text number the settings editors use must have real text in both editions, neither
        // empty nor the reserved placeholder of either language.
        for (const int number : kSettingsEditorUiTexts) {
            EXPECT_FALSE(texts.text(number).isEmpty()) << edition << " " << number;
            EXPECT_NE(texts.text(number), QStringLiteral("(reserved)")) << edition << " " << number;
            EXPECT_NE(texts.text(number), QString::fromUtf8("(예비)")) << edition << " " << number;
        }
    }
}

struct frmErrOutputTest : ::testing::Test {
    UiTextTable texts = Edition("Korean");
    RecordingUrlOpener opener;
    ScriptedPrompter prompter;
    // One Korean title and one holding a slash, so the searches show both UTF-8 escaping and an
    // escaped slash.
    QStringList titles{QString::fromUtf8("둠 2"), QStringLiteral("Ultima/VII")};
};

TEST_F(frmErrOutputTest, ListsTheGamesAndTheExplanationUnderItsCaption)
{
    frmErrOutput report(titles, texts, QUrl(QStringLiteral("https://games.example")), opener, &prompter);
    EXPECT_EQ(report.windowTitle(), texts.text(kTextConvertFailedTitle));
    EXPECT_EQ(report.cmdOk()->text(), texts.text(kTextOk));
    EXPECT_TRUE(report.cmdOk()->isDefault());
    // Two titles, the empty separator line and five help lines.
    ASSERT_EQ(report.List1()->count(), 2 + 1 + 5);
    EXPECT_EQ(report.List1()->item(1)->text(), QStringLiteral("Ultima/VII"));
    EXPECT_TRUE(report.List1()->item(2)->text().isEmpty());
    EXPECT_EQ(report.size(), QSize(801, 453));
    // The list must end above the OK button, not overlap it.
    EXPECT_LE(report.List1()->geometry().bottom(), report.cmdOk()->geometry().top());
}

TEST_F(frmErrOutputTest, OnlyGameLinesSearchTheSite)
{
    frmErrOutput report(titles, texts, QUrl(QStringLiteral("https://games.example")), opener, &prompter);
    for (int row = 0; row < report.List1()->count(); ++row)
        report.List1_DblClick(row);
    // Row -1, like the separator and help rows above, must open nothing; only the two title rows
    // reach the opener.
    report.List1_DblClick(-1);
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded), QStringLiteral("https://games.example/search/%EB%91%A0%202"));
    EXPECT_EQ(opener.opened[1].toString(QUrl::FullyEncoded), QStringLiteral("https://games.example/search/Ultima%2FVII"));
    // With a site set, no message is shown.
    EXPECT_TRUE(prompter.told.isEmpty());
}

TEST_F(frmErrOutputTest, WithoutASiteADoubleClickTellsHowToSetOne)
{
    // With no site, a double-click on a title row (0) tells once how to set one, while one on a
    // help row (4) adds no message.
    frmErrOutput report(titles, texts, std::nullopt, opener, &prompter);
    report.List1_DblClick(0);
    report.List1_DblClick(4);
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(prompter.told, QStringList{texts.text(kTextNoSiteForSearch)});
}

TEST_F(frmErrOutputTest, OkClosesTheReport)
{
    frmErrOutput report(titles, texts, std::nullopt, opener, &prompter);
    report.show();
    report.cmdOk()->click();
    EXPECT_EQ(report.result(), QDialog::Accepted);
    EXPECT_FALSE(report.isVisible());
}

} // namespace
