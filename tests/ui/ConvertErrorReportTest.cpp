// After a refresh, the games whose older settings could not be converted are named in
// frmErrOutput over the main window.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "platform/UrlOpener.h"
#include "settings/frmErrOutput.h"
#include "support/ScriptedPrompter.h"
#include "ui/ConvertErrorReport.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct NoUrlOpener : UrlOpener {
    bool open(const QUrl&) override { return false; }
};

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
    state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const QString tag = state.gUiText.text(kTextOwnSettingsTag);
    state.gGameRecords.reset(
        GameLibrary({Game(QStringLiteral("a"), QString::fromUtf8("가") + QLatin1Char(' ') + tag, QStringLiteral("A")),
                     Game(QStringLiteral("b"), QString(), QStringLiteral("B"))}));
    state.gConvertErrors = QStringList{QStringLiteral("from before")};
    ScriptedPrompter prompter;
    state.prompter = &prompter;
    NoUrlOpener opener;
    QWidget owner;
    owner.show();

    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* report = qobject_cast<frmErrOutput*>(QApplication::activeModalWidget());
        ASSERT_TRUE(report);
        for (int row = 0; row < report->List1()->count(); ++row)
            shown << report->List1()->item(row)->text();
        report->cmdOk()->click();
    });
    ReportConvertErrors(&owner, state, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("gone")}, &opener);
    const QStringList titles{QStringLiteral("b"), QString::fromUtf8("가"), QStringLiteral("gone")};
    EXPECT_EQ(state.gConvertErrors, titles);
    EXPECT_EQ(shown.mid(0, 4), titles + QStringList{QString()});

    // Nothing failed: the list is emptied and no window opens.
    ReportConvertErrors(&owner, state, {}, &opener);
    EXPECT_TRUE(state.gConvertErrors.isEmpty());
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace
