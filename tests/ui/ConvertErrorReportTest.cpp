// After a refresh, the games whose older settings could not be converted are named in
// frmErrOutput over the main window.
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "platform/UrlOpener.h"
#include "settings/frmErrOutput.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/ConvertErrorReport.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "ui/frmOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Opens nothing and returns false for any URL, so the report's links never reach the desktop.
struct NoUrlOpener : UrlOpener {
    bool open(const QUrl&) override { return false; }
};

// Index 0 holds the Korean title and index 1 the English one. The tests load the Korean texts, so
// index 0 is the one shown.
GameEntry Game(const QString& folder, const QString& korean, const QString& english)
{
    GameEntry entry;
    entry.record.Folder = folder;
    entry.record.Title[0] = korean;
    entry.record.Title[1] = english;
    return entry;
}

TEST(ConvertErrorReport, ListsTheFailedGamesByTheirShownTitlesWithoutTags)
{
    AppState state;
    // Loading the Korean texts makes Title[0] the shown title and defines the tag text used below.
    state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const QString tag = state.gUiText.text(kTextOwnSettingsTag);
    state.gGameRecords.reset(
        GameLibrary({Game(QStringLiteral("a"), QString::fromUtf8("가"), QStringLiteral("A")),
                     Game(QStringLiteral("b"), QString(), QStringLiteral("B")),
                     Game(QStringLiteral("c"), QString::fromUtf8("다") + QLatin1Char(' ') + tag, QStringLiteral("C"))}));
    // "a" has its own settings, whose tag the list shows; "c" only names the tag's words.
    GameRecord withTag = state.gGameRecords.find(QStringLiteral("a"))->record;
    withTag.Tags.hasOwnSettings = true;
    ASSERT_TRUE(state.gGameRecords.change(QStringLiteral("a"), withTag));
    // Filled beforehand so the check below proves the list is replaced, not appended to.
    state.gConvertErrors = QStringList{QStringLiteral("from before")};
    ScriptedPrompter prompter;
    state.prompter = &prompter;
    NoUrlOpener opener;
    QWidget owner;
    owner.show();

    QStringList shown;
    // A zero-delay timer fires only once the modal report's own event loop runs. It reads the rows
    // and presses OK so that ReportConvertErrors returns.
    QTimer::singleShot(0, [&] {
        auto* report = qobject_cast<frmErrOutput*>(QApplication::activeModalWidget());
        ASSERT_TRUE(report);
        for (int row = 0; row < report->List1()->count(); ++row)
            shown << report->List1()->item(row)->text();
        report->cmdOk()->click();
    });
    // "gone" names no game in the library; the order given is the order expected back.
    ReportConvertErrors(&owner, state,
                        {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("gone"), QStringLiteral("c")}, &opener);
    // Expected results: b has no Korean title, so its folder is used; a shows without its
    // own-settings tag; gone keeps its name; c keeps the tag's words, which are part of its title.
    const QStringList titles{QStringLiteral("b"), QString::fromUtf8("가"), QStringLiteral("gone"),
                             QString::fromUtf8("다") + QLatin1Char(' ') + tag};
    EXPECT_EQ(state.gConvertErrors, titles);
    // The four names are followed by an empty row; rows after the fifth are not checked here.
    EXPECT_EQ(shown.mid(0, 5), titles + QStringList{QString()});

    // Nothing failed: the list is emptied and no window opens.
    ReportConvertErrors(&owner, state, {}, &opener);
    // An empty failure list still clears the earlier names.
    EXPECT_TRUE(state.gConvertErrors.isEmpty());
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// A game file that did not convert is named once, in the edition's language and as what it
// is: after a refresh in the conversion report only (the list of problems leaves it out),
// after the start-up's scan, which shows no conversion report, in the list of problems.
TEST(ConvertErrorReport, AFileThatDidNotConvertIsNamedOnceInTheEditionsLanguage)
{
    const QString data = QStringLiteral(KELVORUNDA_DATA_DIR);
    TestFolder home;
    QFile::copy(data + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
    QFile::copy(data + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
    QDir().mkpath(home.path(QStringLiteral("Options")));
    for (const QString& name : QDir(data + QStringLiteral("/Options")).entryList(QDir::Files))
        QFile::copy(data + QStringLiteral("/Options/") + name, home.path(QStringLiteral("Options/") + name));
    for (const char* folder : {"Alpha", "Bravo"}) {
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(QString::fromLatin1(folder)), "MZ");
        home.write(QStringLiteral("Games/%1/DosBox/autoexec.conf").arg(QString::fromLatin1(folder)), "GAME.EXE\r\n");
    }
    // Alpha's edit.conf is in a form the conversion cannot read; Bravo has none, so only Alpha
    // fails.
    home.write(QStringLiteral("Games/Alpha/DosBox/edit.conf"), "made by another program\r\n0|0|1\r\n");
    AppState state;
    state.paths = AppPaths(home.root());
    ScriptedPrompter prompter;
    state.prompter = &prompter;
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QString said = BuiltInText(BuiltIn::ConvertFailedAt, state.gUiText);
    EXPECT_TRUE(said.contains(QString::fromUtf8("알 수 없는 버전"))) << said.toStdString();
    // At start-up the failure goes to the library's problems as "Alpha: " plus the conversion
    // message.
    EXPECT_EQ(window.libraryNotice().problems, QStringList{QStringLiteral("Alpha: ") + said});

    QStringList converted;
    QStringList problems;
    // Refresh can bring up the conversion report and the output window in either order. Polling
    // every 20 ms closes whichever one is modal and keeps its text.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* report = qobject_cast<frmErrOutput*>(QApplication::activeModalWidget())) {
            for (int row = 0; row < report->List1()->count(); ++row)
                converted << report->List1()->item(row)->text();
            report->cmdOk()->click();
        } else if (auto* output = qobject_cast<frmOutput*>(QApplication::activeModalWidget())) {
            problems << output->txtOutput()->toPlainText();
            output->cmdOk()->click();
        }
    });
    poll.start(20);
    window.cmdRefresh_Click();
    poll.stop();
    ASSERT_FALSE(converted.isEmpty());
    EXPECT_EQ(converted.first(), QStringLiteral("Alpha"));
    // Rows from the third on are the help text's lines, split at its CRLF breaks; the second row
    // is not checked.
    EXPECT_EQ(converted.mid(2), state.gUiText.text(kTextConvertFailedHelp).split(QStringLiteral("\r\n")));
    // After a refresh, Alpha is named only in the conversion report, never among the problems.
    for (const QString& text : problems)
        EXPECT_FALSE(text.contains(QStringLiteral("Alpha"))) << text.toStdString();
}

} // namespace
